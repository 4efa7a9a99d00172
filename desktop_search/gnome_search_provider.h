// GNOME Shell's search provider interface (org.gnome.Shell.SearchProvider2),
// its methods named and typed as the shell calls them. A result is an
// entry; activating it opens the window with the entry picked and its code
// copied; "more results" opens the window's search with the terms.
#pragma once

#include "desktop_search/search_results.h"
#include "desktop_search/window_request.h"

#include <QDBusContext>
#include <QList>
#include <QObject>
#include <QVariantMap>

#include <functional>

namespace quillo::desktop_search {

// What a provider does outside the bus; a test gives its own.
struct DesktopActions {
    std::function<void(const WindowRequest &)> openWindow;
    // The entry's code to the clipboard, without a window; false where the
    // session does not let a program without a focused window do that.
    std::function<bool(int entry)> copy;
};

class GnomeSearchProvider : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell.SearchProvider2")

public:
    GnomeSearchProvider(const EntryFinder &finder, DesktopActions actions, QObject *parent);

    static void registerTypes();

public Q_SLOTS:
    QStringList GetInitialResultSet(const QStringList &terms);
    QStringList GetSubsearchResultSet(const QStringList &previous, const QStringList &terms);
    QList<QVariantMap> GetResultMetas(const QStringList &ids);
    void ActivateResult(const QString &id, const QStringList &terms, uint timestamp);
    void LaunchSearch(const QStringList &terms, uint timestamp);

Q_SIGNALS:
    // Any call: the provider is in use and stays a while longer.
    void used();

private:
    const EntryFinder &m_finder;
    const DesktopActions m_actions;
};

} // namespace quillo::desktop_search
