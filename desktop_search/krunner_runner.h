// KDE's KRunner interface for D-Bus runners (org.kde.krunner1), typed as
// KRunner calls it. A match is an entry; running it opens the window with
// the entry picked and its code copied; the "copy" action copies without a
// window where the session allows it, and opens the window otherwise.
#pragma once

#include "desktop_search/gnome_search_provider.h"

#include <QDBusArgument>
#include <QDBusContext>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace quillo::desktop_search {

// a(sssida{sv}): one row of Match()'s answer.
struct RunnerMatch {
    QString id;
    QString text;
    QString iconName;
    int type = 0; // KRunner's match type
    double relevance = 0;
    QVariantMap properties; // "subtext" under the text
};

// a(sss): one row of Actions()'s answer.
struct RunnerAction {
    QString id;
    QString text;
    QString iconName;
};

QDBusArgument &operator<<(QDBusArgument &argument, const RunnerMatch &match);
const QDBusArgument &operator>>(const QDBusArgument &argument, RunnerMatch &match);
QDBusArgument &operator<<(QDBusArgument &argument, const RunnerAction &action);
const QDBusArgument &operator>>(const QDBusArgument &argument, RunnerAction &action);

inline constexpr int kPossibleMatch = 30; // KRunner's QueryMatch::PossibleMatch
inline const QString kCopyActionId = QStringLiteral("copy");

class KRunnerRunner : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.krunner1")

public:
    KRunnerRunner(const EntryFinder &finder, DesktopActions actions, QObject *parent);

    static void registerTypes();

public Q_SLOTS:
    QList<quillo::desktop_search::RunnerAction> Actions();
    QList<quillo::desktop_search::RunnerMatch> Match(const QString &query);
    void Run(const QString &matchId, const QString &actionId);

Q_SIGNALS:
    void used();

private:
    const EntryFinder &m_finder;
    const DesktopActions m_actions;
};

} // namespace quillo::desktop_search

Q_DECLARE_METATYPE(quillo::desktop_search::RunnerMatch)
Q_DECLARE_METATYPE(quillo::desktop_search::RunnerAction)
