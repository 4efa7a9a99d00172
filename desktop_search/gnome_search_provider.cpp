/*
 * Answers GNOME Shell's search provider calls on the bus. Result ids come from the shared result
 * helpers run over the finder, and metas come from resultMeta. Activating a result or asking for
 * more results becomes a window request through the injected actions. Every call emits used first,
 * so whoever holds the provider can restart an idle timer.
 */
#include "desktop_search/gnome_search_provider.h"

#include "catalogue/catalogue.h"

#include <QDBusError>
#include <QDBusMetaType>

namespace quillo::desktop_search {

namespace {

// GNOME Shell asks for a few metas at a time; a caller asking for more gets
// the first this many.
constexpr qsizetype kMaxMetas = 200;

} // namespace

GnomeSearchProvider::GnomeSearchProvider(const EntryFinder &finder, DesktopActions actions,
                                         QObject *parent)
    : QObject(parent)
    , m_finder(finder)
    , m_actions(std::move(actions))
{
}

void GnomeSearchProvider::registerTypes()
{
    // Registers the list-of-maps type so that GetResultMetas' answer can be marshalled; this has
    // to happen before the object is exported.
    qDBusRegisterMetaType<QList<QVariantMap>>();
}

QStringList GnomeSearchProvider::GetInitialResultSet(const QStringList &terms)
{
    Q_EMIT used();
    return resultIds(m_finder, terms);
}

QStringList GnomeSearchProvider::GetSubsearchResultSet(const QStringList &previous,
                                                       const QStringList &terms)
{
    Q_EMIT used();
    return subsearchIds(m_finder, previous, terms);
}

QList<QVariantMap> GnomeSearchProvider::GetResultMetas(const QStringList &ids)
{
    Q_EMIT used();
    QList<QVariantMap> metas;
    for (const QString &id : ids.mid(0, kMaxMetas)) {
        QVariantMap meta = resultMeta(id);
        // An id that resultMeta cannot resolve gives an empty map and is skipped, so the answer
        // can be shorter than the ids asked for.
        if (!meta.isEmpty())
            metas << meta;
    }
    return metas;
}

void GnomeSearchProvider::ActivateResult(const QString &id, const QStringList &, uint)
{
    Q_EMIT used();
    const SnippetEntry *const entry = entryOfId(id);
    if (!entry) {
        // Only a call that came over the bus has a reply to fail; a direct call just returns.
        if (calledFromDBus())
            sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("no such result"));
        return;
    }
    m_actions.openWindow({entry->number, true, {}});
}

void GnomeSearchProvider::LaunchSearch(const QStringList &terms, uint)
{
    Q_EMIT used();
    const QString query = queryOf(terms).trimmed();
    if (query.isEmpty()) {
        if (calledFromDBus())
            sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("no terms"));
        return;
    }
    // Entry 0 with false means no entry is picked, and the window searches for the trimmed query
    // instead.
    m_actions.openWindow({0, false, query});
}

} // namespace quillo::desktop_search
