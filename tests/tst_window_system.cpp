// The choice between XWayland and native Wayland, and whether there is a
// display at all, made from the environment before QApplication exists.
#include "platform/window_system.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using quillo::platform::chooseWindowSystem;
using quillo::platform::hasDisplay;
using quillo::platform::shouldRunOnXWayland;

using Variables = QList<std::pair<QString, QString>>;
// Registers Variables as a metatype so it can be used as a QTest data column.
Q_DECLARE_METATYPE(Variables)

namespace {

// The variables these tests change in the real process environment. initTestCase() saves them and
// cleanup() restores them. XDG_RUNTIME_DIR is not listed because display() sets it only in its own
// QProcessEnvironment.
const QStringList kNames{QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("WAYLAND_DISPLAY"),
                         QStringLiteral("DISPLAY"), QStringLiteral("QT_QPA_PLATFORM")};

} // namespace

class TestWindowSystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void decision_data();
    void decision();
    void choiceReachesQt_data();
    void choiceReachesQt();
    void display_data();
    void display();

private:
    // Holds only the names set when the run starts. A name missing here is unset again by
    // cleanup().
    QHash<QString, QByteArray> m_saved;
};

void TestWindowSystem::initTestCase()
{
    for (const QString &name : kNames) {
        if (qEnvironmentVariableIsSet(qPrintable(name)))
            m_saved.insert(name, qgetenv(qPrintable(name)));
    }
}

// QTest calls this after each test function and each data row, so what choiceReachesQt() writes
// never reaches the next row.
void TestWindowSystem::cleanup()
{
    for (const QString &name : kNames) {
        if (m_saved.contains(name))
            qputenv(qPrintable(name), m_saved.value(name));
        else
            qunsetenv(qPrintable(name));
    }
}

void TestWindowSystem::decision_data()
{
    QTest::addColumn<Variables>("variables");
    QTest::addColumn<bool>("xwayland");

    const std::pair<QString, QString> waylandSession{"XDG_SESSION_TYPE", "wayland"};
    const std::pair<QString, QString> waylandDisplay{"WAYLAND_DISPLAY", "wayland-0"};
    const std::pair<QString, QString> xDisplay{"DISPLAY", ":0"};

    // The rows expect XWayland only when Wayland is indicated by a session type or a Wayland
    // display, a non-empty DISPLAY is present, and QT_QPA_PLATFORM is unset or empty.
    QTest::newRow("Wayland session with XWayland")
        << Variables{waylandSession, waylandDisplay, xDisplay} << true;
    QTest::newRow("Wayland display without a session type")
        << Variables{waylandDisplay, xDisplay} << true;
    // The session type alone is enough to count as Wayland.
    QTest::newRow("Wayland session type without a Wayland display")
        << Variables{waylandSession, xDisplay} << true;
    QTest::newRow("Wayland without XWayland") << Variables{waylandSession, waylandDisplay} << false;
    // An empty DISPLAY counts as no X server.
    QTest::newRow("Wayland with an empty DISPLAY")
        << Variables{waylandSession, waylandDisplay, {"DISPLAY", ""}} << false;
    QTest::newRow("user chose wayland")
        << Variables{waylandSession, waylandDisplay, xDisplay, {"QT_QPA_PLATFORM", "wayland"}}
        << false;
    // Any non-empty user choice is kept, including a list that names xcb.
    QTest::newRow("user chose a list of platforms")
        << Variables{waylandSession, waylandDisplay, xDisplay, {"QT_QPA_PLATFORM", "wayland;xcb"}}
        << false;
    QTest::newRow("an empty QT_QPA_PLATFORM is no choice")
        << Variables{waylandSession, waylandDisplay, xDisplay, {"QT_QPA_PLATFORM", ""}} << true;
    QTest::newRow("X11 session") << Variables{{"XDG_SESSION_TYPE", "x11"}, xDisplay} << false;
    QTest::newRow("X11 session, no session type") << Variables{xDisplay} << false;
    QTest::newRow("text console") << Variables{{"XDG_SESSION_TYPE", "tty"}} << false;
    QTest::newRow("empty environment") << Variables{} << false;
}

void TestWindowSystem::decision()
{
    QFETCH(Variables, variables);
    QFETCH(bool, xwayland);

    // Only the row's variables are in this environment, so the real process environment cannot
    // sway the decision.
    QProcessEnvironment environment;
    for (const auto &[name, value] : variables)
        environment.insert(name, value);
    QCOMPARE(shouldRunOnXWayland(environment), xwayland);
}

void TestWindowSystem::choiceReachesQt_data()
{
    QTest::addColumn<QByteArray>("chosenBefore"); // empty: QT_QPA_PLATFORM unset
    QTest::addColumn<QByteArray>("platformAfter");

    // A stale DISPLAY beside a working Wayland must not end the program.
    QTest::newRow("nothing chosen: xcb, then wayland") << QByteArray() << QByteArray("xcb;wayland");
    QTest::newRow("the user's choice stays") << QByteArray("wayland") << QByteArray("wayland");
}

void TestWindowSystem::choiceReachesQt()
{
    QFETCH(QByteArray, chosenBefore);
    QFETCH(QByteArray, platformAfter);

    // chooseWindowSystem() takes no environment argument, so the test writes the real one.
    // cleanup() restores it afterwards.
    qputenv("XDG_SESSION_TYPE", "wayland");
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    qputenv("DISPLAY", ":0");
    if (chosenBefore.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    else
        qputenv("QT_QPA_PLATFORM", chosenBefore);

    chooseWindowSystem();
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), platformAfter);
}

void TestWindowSystem::display_data()
{
    QTest::addColumn<QString>("platformOption"); // Qt's -platform
    QTest::addColumn<QString>("displayOption");  // Qt's -display
    QTest::addColumn<Variables>("variables");
    QTest::addColumn<bool>("waylandSocket"); // wayland-0 in XDG_RUNTIME_DIR
    QTest::addColumn<bool>("display");

    const std::pair<QString, QString> xDisplay{"DISPLAY", ":0"};
    const std::pair<QString, QString> waylandDisplay{"WAYLAND_DISPLAY", "wayland-1"};
    // Builds a QT_QPA_PLATFORM entry for a row.
    const auto platform = [](const char *name) {
        return std::pair<QString, QString>{"QT_QPA_PLATFORM", name};
    };

    QTest::newRow("console") << ""
                             << "" << Variables{} << false << false;
    QTest::newRow("empty DISPLAY") << ""
                                   << "" << Variables{{"DISPLAY", ""}} << false << false;
    QTest::newRow("X11") << ""
                         << "" << Variables{xDisplay} << false << true;
    QTest::newRow("Wayland") << ""
                             << "" << Variables{waylandDisplay} << false << true;
    // With no WAYLAND_DISPLAY set, a wayland-0 in XDG_RUNTIME_DIR still counts as a display.
    QTest::newRow("Wayland's default socket") << ""
                                              << "" << Variables{} << true << true;
    QTest::newRow("-display") << ""
                              << ":1" << Variables{} << false << true;
    // With xcb chosen, only DISPLAY matters, and a Wayland display does not help.
    QTest::newRow("xcb without DISPLAY")
        << ""
        << "" << Variables{waylandDisplay, platform("xcb")} << false << false;
    QTest::newRow("-platform xcb without DISPLAY")
        << "xcb"
        << "" << Variables{waylandDisplay} << false << false;
    // The -platform option is judged instead of QT_QPA_PLATFORM. Here xcb finds DISPLAY, so there
    // is a display.
    QTest::newRow("-platform wins over the variable")
        << "xcb"
        << "" << Variables{xDisplay, platform("wayland")} << false << true;
    // wayland is chosen, but there is neither WAYLAND_DISPLAY nor a socket. DISPLAY does not help.
    QTest::newRow("wayland without a socket")
        << ""
        << "" << Variables{xDisplay, platform("wayland")} << false << false;
    QTest::newRow("wayland-egl with a socket") << "wayland-egl"
                                               << "" << Variables{} << true << true;
    // In a list, one platform whose display exists is enough.
    QTest::newRow("list, second one there")
        << ""
        << "" << Variables{xDisplay, platform("wayland;xcb")} << false << true;
    QTest::newRow("list, none there") << "wayland;xcb"
                                      << "" << Variables{} << false << false;
    // The text after the colon is ignored, so this is judged as xcb.
    QTest::newRow("xcb with plugin options") << "xcb:nograb"
                                             << "" << Variables{xDisplay} << false << true;
    QTest::newRow("offscreen needs none") << "offscreen"
                                          << "" << Variables{} << false << true;
    // A platform the check does not know is assumed to have a display.
    QTest::newRow("a platform we cannot judge")
        << ""
        << "" << Variables{platform("vnc")} << false << true;
}

void TestWindowSystem::display()
{
    QFETCH(QString, platformOption);
    QFETCH(QString, displayOption);
    QFETCH(Variables, variables);
    QFETCH(bool, waylandSocket);
    QFETCH(bool, display);

    // The temporary directory serves as XDG_RUNTIME_DIR, so a wayland-0 on the real system cannot
    // change the outcome.
    const QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    if (waylandSocket) {
        // QFile creates an empty file named wayland-0. The socket rows expect its presence alone
        // to count. It stays on disk after the QFile closes, until the temporary directory is
        // removed.
        QFile socket(QDir(runtime.path()).filePath(QStringLiteral("wayland-0")));
        QVERIFY(socket.open(QIODevice::WriteOnly));
    }
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    for (const auto &[name, value] : variables)
        environment.insert(name, value);
    QCOMPARE(hasDisplay(platformOption, displayOption, environment), display);
}

QTEST_GUILESS_MAIN(TestWindowSystem)
#include "tst_window_system.moc"
