/*
 * Answers KRunner's D-Bus runner calls. Match turns the same ranked result ids the GNOME provider
 * uses into RunnerMatch rows, and Actions offers a single copy action. Run maps a match id back to
 * an entry and either copies it or opens the window, through the injected actions. The streaming
 * operators give RunnerMatch and RunnerAction their D-Bus struct layout, and registerTypes has to
 * run before the object is exported. Every call emits used.
 */
#include "desktop_search/krunner_runner.h"

#include "base/version.h"
#include "catalogue/catalogue.h"

#include <QDBusError>
#include <QDBusMetaType>

namespace quillo::desktop_search {

QDBusArgument &operator<<(QDBusArgument &argument, const RunnerMatch &match)
{
    argument.beginStructure();
    // The field order here is the wire signature sssida{sv}; the reading operator below must keep
    // the same order.
    argument << match.id << match.text << match.iconName << match.type << match.relevance
             << match.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, RunnerMatch &match)
{
    argument.beginStructure();
    argument >> match.id >> match.text >> match.iconName >> match.type >> match.relevance
        >> match.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument &operator<<(QDBusArgument &argument, const RunnerAction &action)
{
    argument.beginStructure();
    argument << action.id << action.text << action.iconName;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, RunnerAction &action)
{
    argument.beginStructure();
    argument >> action.id >> action.text >> action.iconName;
    argument.endStructure();
    return argument;
}

KRunnerRunner::KRunnerRunner(const EntryFinder &finder, DesktopActions actions, QObject *parent)
    : QObject(parent)
    , m_finder(finder)
    , m_actions(std::move(actions))
{
}

void KRunnerRunner::registerTypes()
{
    qDBusRegisterMetaType<RunnerMatch>();
    qDBusRegisterMetaType<QList<RunnerMatch>>();
    qDBusRegisterMetaType<RunnerAction>();
    qDBusRegisterMetaType<QList<RunnerAction>>();
}

QList<RunnerAction> KRunnerRunner::Actions()
{
    Q_EMIT used();
    // Its id is kCopyActionId, which is the only action id Run accepts.
    return {{kCopyActionId, QStringLiteral("复制代码"), QStringLiteral("edit-copy")}};
}

QList<RunnerMatch> KRunnerRunner::Match(const QString &query)
{
    Q_EMIT used();
    // The whole KRunner query is passed as a single term.
    const QStringList ids = resultIds(m_finder, {query});
    QList<RunnerMatch> matches;
    for (qsizetype rank = 0; rank < ids.size(); ++rank) {
        const QVariantMap meta = resultMeta(ids[rank]);
        // Best first, as the search ranks them; KRunner sorts by relevance.
        const double relevance = 1.0 - static_cast<double>(rank) / static_cast<double>(ids.size());
        matches << RunnerMatch{
            ids[rank],
            meta.value(QStringLiteral("name")).toString(),
            QStringLiteral(QUILLO_APP_ID),
            kPossibleMatch,
            relevance,
            {{QStringLiteral("subtext"), meta.value(QStringLiteral("description"))}}};
    }
    return matches;
}

void KRunnerRunner::Run(const QString &matchId, const QString &actionId)
{
    Q_EMIT used();
    const SnippetEntry *const entry = entryOfId(matchId);
    // An empty action id means the match itself was run; any action id other than copy is refused.
    if (!entry || (!actionId.isEmpty() && actionId != kCopyActionId)) {
        if (calledFromDBus())
            sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("no such match or action"));
        return;
    }
    // When copy reports false, for example outside X11, this falls through to opening the window.
    if (actionId == kCopyActionId && m_actions.copy(entry->number))
        return;
    m_actions.openWindow({entry->number, true, {}});
}

} // namespace quillo::desktop_search
