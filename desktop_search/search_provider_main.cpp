/*
 * Runs the search provider as its own D-Bus service. It builds a core application, or a GUI one on
 * X11, exports the GNOME and KRunner objects that share one finder and one set of actions, takes
 * the bus name and runs the event loop. Two single-shot timers decide when it ends: idle restarts
 * on every call, and hold keeps the process alive after a copy while it still owns the clipboard.
 * Opening a window first tries a running window's socket and starts a new process only when no
 * window takes the request.
 */
#include "desktop_search/search_provider_main.h"

#include "base/version.h"
#include "catalogue/catalogue.h"
#include "desktop_search/gnome_search_provider.h"
#include "desktop_search/krunner_runner.h"
#include "desktop_search/request_channel.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace quillo::desktop_search {

namespace {

// Only an X11 session lets a program with no focused window own the
// clipboard; under Wayland it needs a window of its own, so the window
// opens instead.
bool canCopyWithoutWindow(const QProcessEnvironment &environment)
{
    // Needs an X display and no sign of Wayland, neither in WAYLAND_DISPLAY nor in the session
    // type.
    return !environment.value(QStringLiteral("DISPLAY")).isEmpty()
           && environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty()
           && environment.value(QStringLiteral("XDG_SESSION_TYPE")) != QLatin1String("wayland");
}

void openWindow(const WindowRequest &request)
{
    // An empty path from requestChannelPath makes the send fail at once, so a new process is
    // started.
    if (sendToRunningWindow(requestChannelPath(QProcessEnvironment::systemEnvironment()), request))
        return;
    // The program itself, as it was started: /proc/self/exe.
    QProcess::startDetached(QCoreApplication::applicationFilePath(), windowArguments(request));
}

bool ownsClipboard()
{
    const QClipboard *const clipboard = QGuiApplication::clipboard();
    // Either one counts, since copy sets both the clipboard and the X selection.
    return clipboard->ownsClipboard() || clipboard->ownsSelection();
}

QString appIdPath()
{
    // For example, an app id a.b.c gives /a/b/c.
    return QLatin1Char('/')
           + QStringLiteral(QUILLO_APP_ID).replace(QLatin1Char('.'), QLatin1Char('/'));
}

} // namespace

QString providerBusName()
{
    return QStringLiteral(QUILLO_APP_ID ".SearchProvider");
}

QString gnomeProviderPath()
{
    return appIdPath() + QStringLiteral("/SearchProvider");
}

QString krunnerPath()
{
    return appIdPath() + QStringLiteral("/Runner");
}

int runSearchProvider()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const bool copies = canCopyWithoutWindow(environment);
    char name[] = "quillo";
    char platform[] = "-platform";
    char xcb[] = "xcb";
    char *argv[] = {name, platform, xcb, nullptr};
    // An argc of 3 passes -platform xcb so that the GUI application uses X11; an argc of 1 passes
    // only the name.
    int argc = copies ? 3 : 1;
    // A window system only where it lets the provider copy: X11.
    std::unique_ptr<QCoreApplication> application;
    if (copies)
        application = std::make_unique<QGuiApplication>(argc, argv);
    else
        application = std::make_unique<QCoreApplication>(argc, argv);

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fputs("quillo: 无法连接会话总线（D-Bus）\n", stderr);
        return 1;
    }

    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(kIdleQuitMs);
    QTimer hold;
    hold.setSingleShot(true);
    hold.setInterval(kClipboardHoldMs);
    // When idle times out, the process stays only while a copy's hold is running and the clipboard
    // is still owned; hold's own timeout then ends it.
    const auto quitUnlessHolding = [copies, &hold] {
        if (!copies || !hold.isActive() || !ownsClipboard())
            QCoreApplication::quit();
    };
    QObject::connect(&idle, &QTimer::timeout, application.get(), quitUnlessHolding);
    // Quits when the hold ends, unless a call has restarted idle, in which case idle's timeout
    // decides.
    QObject::connect(&hold, &QTimer::timeout, application.get(), [&idle] {
        if (!idle.isActive())
            QCoreApplication::quit();
    });
    if (copies) {
        // Another program took it: nothing left to serve.
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, application.get(),
                         [&idle, &hold] {
                             // Fires for any clipboard change, so it checks ownership before
                             // stopping the hold.
                             if (!ownsClipboard()) {
                                 hold.stop();
                                 if (!idle.isActive())
                                     QCoreApplication::quit();
                             }
                         });
    }

    DesktopActions actions;
    actions.openWindow = openWindow;
    // Returns false without copying outside X11 or for an unknown number, which makes Run open the
    // window instead.
    actions.copy = [copies, &hold](int number) {
        const SnippetEntry *const entry = catalogueEntry(number);
        if (!copies || !entry)
            return false;
        const QString text =
            QString::fromUtf8(entry->text.data(), static_cast<qsizetype>(entry->text.size()));
        QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        // Each copy restarts the hold, so the last copy sets how long the process stays.
        hold.start();
        return true;
    };

    const EntryFinder finder;
    GnomeSearchProvider::registerTypes();
    KRunnerRunner::registerTypes();
    GnomeSearchProvider gnome(finder, actions, nullptr);
    KRunnerRunner krunner(finder, actions, nullptr);
    QObject::connect(&gnome, &GnomeSearchProvider::used, &idle, qOverload<>(&QTimer::start));
    QObject::connect(&krunner, &KRunnerRunner::used, &idle, qOverload<>(&QTimer::start));
    // The objects are exported before the name is taken, so a call that arrives through the name
    // already finds them.
    if (!bus.registerObject(gnomeProviderPath(), &gnome, QDBusConnection::ExportAllSlots)
        || !bus.registerObject(krunnerPath(), &krunner, QDBusConnection::ExportAllSlots)
        || !bus.registerService(providerBusName())) {
        std::fputs("quillo: 搜索服务的总线名称已被占用\n", stderr);
        return 1;
    }
    // Started before exec, so a process that gets no call at all ends after kIdleQuitMs.
    idle.start();
    return QCoreApplication::exec();
}

} // namespace quillo::desktop_search
