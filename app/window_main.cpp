// The window's start-up, step by step, and its end: the version page is
// fetched while the main window is built, the notice opens before the main
// window shows (after it on Wayland), and the program ends when its last
// window is gone.
// --no-update-check, or a build without the check (QUILLO_UPDATE_CHECK off),
// goes straight to the main window.
#include "app/window_main.h"

#include "app/command_line.h"
#include "app/exit_routines.h"
#include "app/window_requests.h"
#include "base/program_texts.h"
#include "base/startup_trace.h"
#include "base/version.h"
#include "base/window_list.h"
#include "platform/look.h"
#include "platform/qt_translations.h"
#include "platform/url_opener.h"
#include "platform/window_system.h"
#include "ui/main_window/main_window.h"
#if QUILLO_UPDATE_CHECK
#include "platform/fetch_helper.h"
#include "update/update_notice.h"
#include "update/version_check.h"
#include "update/version_text.h"
#endif

#include <QApplication>
#include <QIcon>

#include <optional>

namespace quillo {

int runWindow(int &argc, char **argv, [[maybe_unused]] bool updateCheck,
              const desktop_search::WindowRequest &request)
{
    platform::chooseWindowSystem();
#if QUILLO_UPDATE_CHECK
    // Before Qt starts: the user then waits for the network alone, and its
    // time-outs count from the start. The helper's environment is copied
    // here too, before QApplication changes it on this thread.
    std::optional<update::VersionCheck> versionCheck;
    if (updateCheck) {
        versionCheck.emplace([start = platform::fetchHelperStartNow()](std::string_view address) {
            return update::fetchVersionPage(platform::fetchHelper(), start, address);
        });
    }
    traceStep("version check started");
#endif

    platform::WindowSystemStart windowSystemStart(noDisplayLine(), kExitFailure);
    QApplication application(argc, argv);
    windowSystemStart.done();
    traceStep("QApplication constructed");
    // Docks and compositors match the windows to the desktop entry by this.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUILLO_APP_ID));
    platform::prepareLook();
    traceStep("fonts listed, style and GUI font set");
    platform::installQtTranslations(application);
    traceStep("Qt's translations installed");
    // Every window without an icon of its own shows the program's.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quillo.png")));
    traceStep("window icon set");

    ProgramTexts texts;
    ExitRoutines exitRoutines;
    exitRoutines.add(&texts, [&texts] { texts.release(); });

    const platform::OpenUrl openUrl = platform::openWithDesktop;
    const platform::OpenUrlLater fallbackOpenUrl = platform::openWithHtmlHandler;
    WindowList windows;
    // Built hidden, with its tooltips; no window shows until the version is in.
    auto *const mainWindow = new MainWindow(openUrl, fallbackOpenUrl);
    windows.add(mainWindow);
    traceStep("main window built");
    traceFirstEvent(mainWindow, QEvent::Paint, "main window: first paint");

#if QUILLO_UPDATE_CHECK
    bool noticeDue = false;
    if (versionCheck) {
        texts = versionCheck->result();
        traceStep("version check's answer taken");
        noticeDue = !update::isOwnVersion(texts.latestVersion);
    }
    // A Wayland compositor puts the window mapped last on top and lets no
    // program raise one: there the notice comes after the main window.
    const bool noticeLast = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    QWidget *notice = nullptr;
    if (noticeDue && !noticeLast) {
        notice = openUpdateNotice(windows, openUrl);
        traceStep("update notice shown");
    }
#endif
    mainWindow->showCentred();
#if QUILLO_UPDATE_CHECK
    // Without a window manager that keeps it on top, the window mapped last
    // would cover it.
    if (notice)
        notice->raise();
#endif
    traceStep("main window shown");
    if (!request.isEmpty())
        showRequest(*mainWindow, request);
#if QUILLO_UPDATE_CHECK
    if (noticeDue && noticeLast) {
        openUpdateNotice(windows, openUrl);
        traceStep("update notice shown");
    }
#endif
    listenForRequestsOnceDrawn(*mainWindow);

    const int code = windows.exec();
    exitRoutines.run();
    return code;
}

} // namespace quillo
