/*
 * Relays the change notices of one query to bound controls and decides whether they may write to
 * it. The query is held by a QPointer, which becomes null when the query is destroyed, so the
 * checks test it first.
 */
#include "data_source.h"

namespace norva::ui {

DataSource::DataSource(QObject* owner, db::Query* dataSet)
    : QObject(owner)
{
    setDataSet(dataSet);
}

void DataSource::setDataSet(db::Query* dataSet)
{
    if (dataSet_ == dataSet)
        return;
    // Without this the previous query would go on triggering dataChanged.
    disconnect(relay_);
    dataSet_ = dataSet;
    if (dataSet)
        relay_ = connect(dataSet, &db::Query::changed, this, &DataSource::dataChanged);
    emit dataSetChanged();
    emit dataChanged();
}

bool DataSource::hasRecord() const
{
    return dataSet_ && dataSet_->active() && dataSet_->hasCurrentRecord();
}

bool DataSource::canModify() const
{
    if (!dataSet_ || !dataSet_->active())
        return false;
    if (dataSet_->editing())
        return true;
    return autoEdit_ && dataSet_->hasCurrentRecord();
}

bool DataSource::startEditing()
{
    if (!canModify())
        return false;
    // A query already in edit state is left alone; the result is read back from the query, not
    // assumed.
    if (!dataSet_->editing())
        dataSet_->edit();
    return dataSet_->editing();
}

db::Field* DataSource::field(const QString& fieldName) const
{
    if (!dataSet_ || !dataSet_->active() || fieldName.isEmpty())
        return nullptr;
    return dataSet_->findField(fieldName);
}

} // namespace norva::ui
