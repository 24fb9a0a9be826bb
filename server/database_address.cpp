/*
 * Builds addresses of either kind and gives the form of one that is shown to users.
 */
#include "database_address.h"

#include <QUrl>
#include <QUrlQuery>

namespace norva::server {

DatabaseAddress DatabaseAddress::folder(const QString& path)
{
    return DatabaseAddress(Kind::Folder, path);
}

DatabaseAddress DatabaseAddress::server(const QString& uri)
{
    return DatabaseAddress(Kind::Server, uri);
}

QString DatabaseAddress::shown() const
{
    if (kind_ == Kind::Folder)
        return location_;
    QUrl url(location_);
    QUrlQuery query(url);
    // libpq also accepts the password as a query item, which RemovePassword does not touch.
    query.removeAllQueryItems(QStringLiteral("password"));
    url.setQuery(query);
    return url.toString(QUrl::RemovePassword);
}

} // namespace norva::server
