/*
 * Turns a WindowRequest into its wire form and back, and into options for starting a new window.
 * encode writes only the fields that differ from their defaults, and decode accepts only what
 * encode could have written. The query is capped on every path, so no side relies on the other's
 * length.
 */
#include "desktop_search/window_request.h"

#include "catalogue/catalogue.h"
#include "desktop_search/entry_finder.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quillo::desktop_search {

namespace {

const QString kEntryKey = QStringLiteral("entry");
const QString kCopyKey = QStringLiteral("copy");
const QString kFindKey = QStringLiteral("find");

} // namespace

QByteArray encode(const WindowRequest &request)
{
    QJsonObject object;
    if (request.entry != 0)
        object.insert(kEntryKey, request.entry);
    if (request.copy)
        object.insert(kCopyKey, true);
    if (!request.find.isEmpty())
        object.insert(kFindKey, cappedQuery(request.find).toString());
    // The newline ends one message on the request channel; decode trims it off again before
    // parsing.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<WindowRequest> decode(const QByteArray &message)
{
    // Checked before parsing, so an oversized message costs no JSON work.
    if (message.size() > kMaxRequestBytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(message.trimmed(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    WindowRequest request;
    if (object.contains(kEntryKey)) {
        const QJsonValue entry = object.value(kEntryKey);
        // JSON numbers arrive as doubles: isDouble refuses "12" as a string, the comparison with
        // its int cast refuses fractions such as 3.5, and catalogueEntry refuses numbers the
        // catalogue does not hold.
        const double number = entry.toDouble(0);
        if (!entry.isDouble() || number != static_cast<int>(number)
            || !catalogueEntry(static_cast<int>(number)))
            return std::nullopt;
        request.entry = static_cast<int>(number);
    }
    if (object.contains(kCopyKey)) {
        // Copy needs an entry, and entry is read first, so {"copy":true} alone is refused; copy
        // false is accepted and changes nothing.
        if (!object.value(kCopyKey).isBool() || request.entry == 0)
            return std::nullopt;
        request.copy = object.value(kCopyKey).toBool();
    }
    if (object.contains(kFindKey)) {
        if (!object.value(kFindKey).isString())
            return std::nullopt;
        request.find = cappedQuery(object.value(kFindKey).toString()).toString();
    }
    // Refuses {} and {"find":""}, which ask the window for nothing.
    if (request.isEmpty())
        return std::nullopt;
    return request;
}

QStringList windowArguments(const WindowRequest &request)
{
    QStringList arguments;
    if (request.entry != 0)
        arguments << QStringLiteral("--open") << QString::number(request.entry);
    if (request.copy)
        arguments << QStringLiteral("--copy");
    if (!request.find.isEmpty())
        // One argument, so that a query starting with "-" stays the value.
        arguments << QStringLiteral("--find=") + cappedQuery(request.find).toString();
    return arguments;
}

} // namespace quillo::desktop_search
