#pragma once

// The statements that apply a query's cached changes: one each to insert,
// modify and delete a row. A parameter :COL takes the column's new value,
// :OLD_COL the value as loaded. An empty statement applies nothing.

#include <QObject>
#include <QString>

namespace norva::db {

class UpdateSql : public QObject {
    Q_OBJECT
public:
    explicit UpdateSql(QObject* parent = nullptr) : QObject(parent) {}

    const QString& insertSql() const { return insertSql_; }
    const QString& modifySql() const { return modifySql_; }
    const QString& deleteSql() const { return deleteSql_; }
    void setInsertSql(const QString& sql) { insertSql_ = sql; }
    void setModifySql(const QString& sql) { modifySql_ = sql; }
    void setDeleteSql(const QString& sql) { deleteSql_ = sql; }

private:
    QString insertSql_;
    QString modifySql_;
    QString deleteSql_;
};

} // namespace norva::db
