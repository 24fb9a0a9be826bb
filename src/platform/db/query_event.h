#pragma once

// One event of a query (after insert, before post, ...). The windows bind
// their handlers by name, as their description does (Q_Tipo_BaixaBeforePost),
// and a derived window replaces a base window's handler by declaring one of
// the same name, calling the base handler where it wants the base behaviour.
// That is the one mechanism here:
//
//   query.beforePost.bind("Q_Tipo_BaixaBeforePost", baseHandler);     // base window
//   query.beforePost.replace("Q_Tipo_BaixaBeforePost",                  // derived window
//       [](Query& q, const QueryEvent::Handler& inherited) {
//           inherited(q); // the base behaviour, where the derived one wants it
//           ...
//       });
//
// replace() under the bound name hands the replaced handler over as
// `inherited`; under another name (or with nothing bound) `inherited` does
// nothing, as calling a base handler that does not exist does nothing.
// Assigning a plain function binds it without a name.

#include <QString>

#include <functional>

namespace norva::db {

class Query;

class QueryEvent {
public:
    using Handler = std::function<void(Query&)>;
    using Replacement = std::function<void(Query&, const Handler& inherited)>;

    QueryEvent() = default;
    QueryEvent(Handler handler) : handler_(std::move(handler)) {}
    QueryEvent& operator=(Handler handler)
    {
        handler_ = std::move(handler);
        name_.clear();
        return *this;
    }

    void bind(const QString& name, Handler handler)
    {
        handler_ = std::move(handler);
        name_ = name;
    }

    void replace(const QString& name, Replacement replacement)
    {
        Handler inherited = name_.compare(name, Qt::CaseInsensitive) == 0 && handler_ ? handler_ : Handler([](Query&) {});
        handler_ = [inherited = std::move(inherited), replacement = std::move(replacement)](Query& query) {
            replacement(query, inherited);
        };
        name_ = name;
    }

    void clear()
    {
        handler_ = nullptr;
        name_.clear();
    }

    // The name of the bound handler; empty for none or an unnamed one.
    const QString& handlerName() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(handler_); }
    void operator()(Query& query) const
    {
        if (handler_)
            handler_(query);
    }

private:
    Handler handler_;
    QString name_;
};

} // namespace norva::db
