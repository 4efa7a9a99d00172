// Handing addresses out: only http and https ones go to the desktop, and the
// join-us link's fallback starts the default text/html application of the
// freedesktop MIME associations without a shell. Each fallback case runs in
// a process of its own (html_handler_launch) with a home, config and data
// tree of its own, so the machine's associations never leak in, and a fake
// browser that records the arguments it was started with.
#include "platform/url_opener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

#include <optional>

using namespace quillo::platform;

namespace {

// Shell and URL syntax, all of it valid in an address as it stands.
const QString kAddress = QStringLiteral("http://x.example/a;b?c=$HOME&d='e'(f)*,+!");

// A temporary tree serving as home, config, data and runtime directories. It holds an environment
// that points every XDG variable into the tree, and a fake browser, rec, in bin (on PATH) and in
// "my browser" (a path with a blank). Each test builds its own tree, so nothing survives between
// rows.
class XdgTree
{
public:
    XdgTree()
    {
        for (const char *dir : {"home/.config", "home/.local/share/applications", "etc/xdg",
                                "share/applications", "bin", "my browser", "run"})
            QDir(m_root.path()).mkpath(QLatin1String(dir));
        // The XDG base directory rules require the runtime directory to be accessible by its owner
        // only.
        QFile::setPermissions(path("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The arguments, each ended by a zero byte; moved into place whole.
        const QByteArray record = path("record").toUtf8();
        // The script writes each argument with a zero byte to record.part, then renames it to
        // record. A reader polling for record therefore never sees a half-written file.
        const QByteArray recorder = "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + record + ".part'\nmv '"
                                    + record + ".part' '" + record + "'\n";
        for (const char *place : {"bin/rec", "my browser/rec"}) {
            write(place, recorder);
            QFile::setPermissions(path(place),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }

        // The child starts from the runner's environment, but with no display or desktop session
        // variables. The machine's own session then cannot influence which handler is chosen.
        m_env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP",
                                 "XDG_SESSION_DESKTOP", "DESKTOP_SESSION"})
            m_env.remove(QLatin1String(name));
        m_env.insert(QStringLiteral("HOME"), path("home"));
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("home/.config"));
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), path("home/.local/share"));
        m_env.insert(QStringLiteral("XDG_CONFIG_DIRS"), path("etc/xdg"));
        m_env.insert(QStringLiteral("XDG_DATA_DIRS"), path("share"));
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("run"));
        // bin comes first so that rec resolves to the fake browser. /usr/bin and /bin stay for sh,
        // printf, mv and sleep.
        m_env.insert(QStringLiteral("PATH"), path("bin") + QStringLiteral(":/usr/bin:/bin"));
        // No session bus to tell of the launch: GIO starts the program itself.
        m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                     QStringLiteral("unix:path=") + path("run/no-bus"));
    }

    QString path(const char *relative) const
    {
        return m_root.filePath(QString::fromUtf8(relative));
    }

    void write(const QString &relative, const QByteArray &content) const
    {
        QFile file(m_root.filePath(relative));
        // Any failed or short write aborts the run, since every later check would read the wrong
        // tree.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(relative));
    }

    // A desktop entry: its own keys, then an action whose Exec must never be
    // taken for the entry's.
    static QByteArray entry(const QByteArray &keys)
    {
        // The action's Exec would record "wrong" as the first argument. Taking it instead of the
        // entry's Exec makes every comparison fail.
        return "[Desktop Entry]\nType=Application\nName=Browser\n" + keys
               + "\n\n[Desktop Action new]\nName=New\nExec=rec wrong %u\n";
    }

    // Runs the fallback for address: exit status 0 when it says the handler
    // started, 1 when not; anything else (a crash, a sanitizer's report) is
    // shown.
    int open(const QString &address) const
    {
        // Runs the program whose path the QUILLO_HTML_HANDLER_LAUNCH macro gives, with the tree's
        // environment and the address as its only argument.
        return run(QStringLiteral(QUILLO_HTML_HANDLER_LAUNCH), address);
    }

    // The helper alone, given the address as it stands.
    int openByHelper(const QString &address) const
    {
        return run(QStringLiteral(QUILLO_OPEN_HTML_HELPER), address);
    }

    int run(const QString &program, const QString &address) const
    {
        QProcess launch;
        launch.setProcessEnvironment(m_env);
        launch.start(program, {address});
        // A hang past 30 s, or a crash, aborts the run. An exit code above 1 prints the child's
        // stderr, and the code is still returned so that the caller's comparison fails.
        if (!launch.waitForFinished(30000) || launch.exitStatus() != QProcess::NormalExit)
            qFatal("%s did not end", qPrintable(program));
        if (launch.exitCode() > 1)
            qWarning("%s", launch.readAllStandardError().constData());
        return launch.exitCode();
    }

    // The fake browser's arguments; kNotStarted when it has not run.
    QStringList recorded() const
    {
        QFile file(path("record"));
        // If record does not exist, rec never ran.
        if (!file.open(QIODevice::ReadOnly))
            return kNotStarted;
        QStringList arguments;
        for (const QByteArray &argument : file.readAll().split('\0'))
            arguments << QString::fromUtf8(argument);
        // For example, "a\0b\0" splits into a, b and an empty piece after the final zero byte.
        // That empty piece is dropped.
        arguments.removeLast(); // after the last zero byte
        return arguments;
    }

    // Waits for the fake browser, which GIO starts detached.
    QStringList awaitRecorded() const
    {
        // Either way what it shows is compared by the caller.
        [[maybe_unused]] const bool started =
            QTest::qWaitFor([this] { return recorded() != kNotStarted; }, 10000);
        return recorded();
    }

    // A marker no argument list in these tests produces, so an absent record compares unequal to
    // any expected arguments.
    static inline const QStringList kNotStarted{QStringLiteral("(not started)")};

private:
    QTemporaryDir m_root;
    QProcessEnvironment m_env;
};

using Files = QMap<QString, QByteArray>;

} // namespace

// Takes the addresses QDesktopServices would hand to the desktop.
class AddressCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> caught;

public Q_SLOTS:
    // QDesktopServices calls this method by name with the URL. It must be invocable, which is why
    // it is a slot.
    void catchAddress(const QUrl &url) { caught << url; }
};

class TestUrlOpener : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void desktopGetsWebAddressesOnly_data();
    void desktopGetsWebAddressesOnly();
    void execLine_data();
    void execLine();
    void chosenEntry_data();
    void chosenEntry();
    void fallbackGetsWebAddressesOnly_data();
    void fallbackGetsWebAddressesOnly();
    void helperTakesWebAddressesOnly_data();
    void helperTakesWebAddressesOnly();
    void missingHelperIsAFailure();
    void windowGoesOnWhileTheHelperRuns();
    void helperGetsNoOtherDescriptor();

private:
    // The member pointer chooses the route a row takes: the whole fallback, or the helper alone.
    void handsOutWebAddressesOnly(int (XdgTree::*open)(const QString &) const);
};

void TestUrlOpener::desktopGetsWebAddressesOnly_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("handedOut");

    QTest::newRow("http") << QStringLiteral("http://www.quillo.example/qq-group.html") << true;
    QTest::newRow("https") << QStringLiteral("https://www.quillo.example/") << true;
    QTest::newRow("a file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("ftp") << QStringLiteral("ftp://x.example/") << false;
    QTest::newRow("a script") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("http without a host") << QStringLiteral("http:///etc/passwd") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestUrlOpener::desktopGetsWebAddressesOnly()
{
    QFETCH(QString, address);
    QFETCH(bool, handedOut);

    AddressCatcher catcher;
    const QStringList schemes{"http", "https", "file", "ftp", "javascript", ""};
    // Handlers cover every scheme the rows use, including the empty one, so nothing is really
    // opened. They are removed before the QCOMPAREs, because a failing QCOMPARE returns early and
    // would leave them in place.
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &catcher, "catchAddress");
    const bool opened = openWithDesktop(address);
    for (const QString &scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);

    QCOMPARE(opened, handedOut);
    // When an address is handed out, it must arrive exactly once and unchanged.
    QCOMPARE(catcher.caught, handedOut ? QList<QUrl>{QUrl(address)} : QList<QUrl>{});
}

void TestUrlOpener::execLine_data()
{
    QTest::addColumn<QByteArray>("exec"); // as written in the file; @ROOT@ is the tree
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("arguments"); // what the fake browser got

    // Rows default to kAddress, with its shell and URL syntax.
    const auto row = [](const char *name, const char *exec, const QStringList &arguments,
                        const QString &address = kAddress) {
        QTest::newRow(name) << QByteArray(exec) << address << arguments;
    };
    row("the address as the one argument", "rec %u", {kAddress});
    row("options before it kept", "rec --new-window %U", {"--new-window", kAddress});
    row("arguments after it kept", "rec %u --after", {kAddress, "--after"});
    // @ROOT@ becomes the tree's path. The quotes keep the blank in "my browser" inside the program
    // path.
    row("quoted program path with a blank", R"("@ROOT@/my browser/rec" -x %u)", {"-x", kAddress});
    row("escaped quote inside quotes", R"(rec "a\\"b" %u)", {"a\"b", kAddress});
    // Traced the same way: a\\\\b becomes a\\b after string unescaping, and a\b after unquoting.
    row("escaped backslash inside quotes", R"(rec "a\\\\b" %u)", {"a\\b", kAddress});
    row("%% outside quotes", "rec --fmt=%%d %u", {"--fmt=%d", kAddress});
    row("%% inside quotes", R"(rec "--fmt=%%u" %u)", {"--fmt=%u", kAddress});
    row("field code inside an argument", "rec --url=%u", {"--url=" + kAddress});
    // sh receives "rec <address>" as one argument. The fake browser must still get kAddress
    // unchanged, so that shell must not act on its ;, $HOME, quotes or parentheses.
    row("the address inside the entry's own shell command", R"(sh -c "rec %u")", {kAddress});
    // In a desktop entry string, \s stands for a space, so it splits rec from --flag.
    row("\\s is a blank", R"(rec\s--flag %u)", {"--flag", kAddress});
    // Blanks, quotes and back quotes arrive percent-encoded, as one argument.
    const QString rough = QStringLiteral("http://x.example/a b\"c`id` d");
    const QString encoded = QStringLiteral("http://x.example/a%20b%22c%60id%60%20d");
    row("blanks and quotes in the address", "rec %u", {encoded}, rough);
    row("blanks and quotes in the address, through a shell", R"(sh -c "rec %u")", {encoded}, rough);
}

void TestUrlOpener::execLine()
{
    QFETCH(QByteArray, exec);
    QFETCH(QString, address);
    QFETCH(QStringList, arguments);

    XdgTree tree;
    tree.write("home/.config/mimeapps.list",
               "[Default Applications]\ntext/html=browser.desktop;\n");
    tree.write("share/applications/browser.desktop",
               XdgTree::entry("Exec=" + exec.replace("@ROOT@", tree.path("").toUtf8())));
    // Exit 0 means the fallback reported the handler as started.
    QCOMPARE(tree.open(address), 0);
    QCOMPARE(tree.awaitRecorded(), arguments);
}

void TestUrlOpener::chosenEntry_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QString>("chosen"); // the entry's mark; empty: nothing started

    // Each browser records its mark first, so the first recorded argument tells which entry ran.
    const auto browser = [](const char *mark, const QByteArray &keys = {}) {
        return XdgTree::entry("Exec=rec " + QByteArray(mark) + " %u\n" + keys);
    };
    const QByteArray html = "MimeType=text/html;\n";

    // missing.desktop does not exist and is skipped, and the text/plain line is ignored, so second
    // wins over third.
    QTest::newRow("the first installed default")
        << Files{{"etc/xdg/mimeapps.list",
                  "[Default Applications]\ntext/plain=editor.desktop\n"
                  "text/html=missing.desktop;second.desktop;third.desktop\n"},
                 {"share/applications/second.desktop", browser("second")},
                 {"share/applications/third.desktop", browser("third")}}
        << QStringLiteral("second");
    // The user's mimeapps.list in XDG_CONFIG_HOME outranks the one in XDG_CONFIG_DIRS.
    QTest::newRow("the user's default over the system's")
        << Files{{"etc/xdg/mimeapps.list", "[Default Applications]\ntext/html=system.desktop\n"},
                 {"home/.config/mimeapps.list", "[Default Applications]\ntext/html=user.desktop\n"},
                 {"share/applications/system.desktop", browser("system")},
                 {"share/applications/user.desktop", browser("user")}}
        << QStringLiteral("user");
    // Without any mimeapps.list default, the entries listed in the data directory's mimeinfo.cache
    // are tried.
    QTest::newRow("no default: an installed entry for text/html")
        << Files{{"share/applications/mimeinfo.cache", "[MIME Cache]\ntext/html=cached.desktop;\n"},
                 {"share/applications/cached.desktop", browser("cached", html)}}
        << QStringLiteral("cached");
    // TryExec names a program that is not on PATH, so that default is skipped in favour of the
    // next.
    QTest::newRow("a default whose TryExec is missing is passed over") << Files{
        {"home/.config/mimeapps.list",
         "[Default Applications]\ntext/html=tried.desktop;plain.desktop\n"},
        {"share/applications/tried.desktop", browser("tried", "TryExec=quillo-no-such-program\n")},
        {"share/applications/plain.desktop", browser("plain")}} << QStringLiteral("plain");
    // hidden.desktop is skipped both as a default and in the cache, which leaves plain.
    QTest::newRow("a hidden default is passed over")
        << Files{{"home/.config/mimeapps.list",
                  "[Default Applications]\ntext/html=hidden.desktop\n"},
                 {"share/applications/mimeinfo.cache",
                  "[MIME Cache]\ntext/html=hidden.desktop;plain.desktop;\n"},
                 {"share/applications/hidden.desktop", browser("hidden", "Hidden=true\n" + html)},
                 {"share/applications/plain.desktop", browser("plain", html)}}
        << QStringLiteral("plain");
    // The same desktop file ID in the data home shadows the one in XDG_DATA_DIRS, and Hidden=true
    // there hides both.
    QTest::newRow("the user's hidden copy deletes the system's entry") << Files{
        {"home/.config/mimeapps.list", "[Default Applications]\ntext/html=shared.desktop\n"},
        {"home/.local/share/applications/shared.desktop", browser("hidden-copy", "Hidden=true\n")},
        {"share/applications/mimeinfo.cache",
         "[MIME Cache]\ntext/html=shared.desktop;plain.desktop;\n"},
        {"share/applications/shared.desktop", browser("shared", html)},
        {"share/applications/plain.desktop", browser("plain", html)}} << QStringLiteral("plain");
    // Removed Associations drops removed.desktop from the cache's list for text/html.
    QTest::newRow("a removed association is not used")
        << Files{{"home/.config/mimeapps.list",
                  "[Removed Associations]\ntext/html=removed.desktop;\n"},
                 {"share/applications/mimeinfo.cache",
                  "[MIME Cache]\ntext/html=removed.desktop;kept.desktop;\n"},
                 {"share/applications/removed.desktop", browser("removed", html)},
                 {"share/applications/kept.desktop", browser("kept", html)}}
        << QStringLiteral("kept");
    // An Exec with only %f takes local files, not URLs, so files.desktop is passed over for
    // web.desktop.
    QTest::newRow("a default that takes files only is passed over")
        << Files{{"home/.config/mimeapps.list",
                  "[Default Applications]\ntext/html=files.desktop;web.desktop\n"},
                 {"share/applications/files.desktop", XdgTree::entry("Exec=rec files %f\n")},
                 {"share/applications/web.desktop", browser("web")}}
        << QStringLiteral("web");
    // The entry is chosen, but its program cannot start: exit 1 and no record.
    QTest::newRow("a default whose program is missing")
        << Files{{"home/.config/mimeapps.list", "[Default Applications]\ntext/html=gone.desktop\n"},
                 {"share/applications/gone.desktop",
                  XdgTree::entry("Exec=quillo-no-such-program %u\n")}}
        << QString();
    QTest::newRow("nothing registered") << Files{} << QString();
}

void TestUrlOpener::chosenEntry()
{
    QFETCH(Files, files);
    QFETCH(QString, chosen);

    XdgTree tree;
    // Files is a QMap, so files are written in key order. XdgTree has already created every
    // directory they need.
    for (auto file = files.cbegin(); file != files.cend(); ++file)
        tree.write(file.key(), file.value());
    // Exit 1, with nothing started, when no entry is expected. Otherwise exit 0, and the chosen
    // entry's mark precedes the address.
    QCOMPARE(tree.open(kAddress), chosen.isEmpty() ? 1 : 0);
    if (chosen.isEmpty())
        QCOMPARE(tree.recorded(), XdgTree::kNotStarted);
    else
        QCOMPARE(tree.awaitRecorded(), (QStringList{chosen, kAddress}));
}

// A browser is the default for text/html; the row's address is opened the
// given way, and reaches the browser only when it is a web address.
void TestUrlOpener::handsOutWebAddressesOnly(int (XdgTree::*open)(const QString &) const)
{
    QFETCH(QString, address);
    QFETCH(bool, handedOut);

    XdgTree tree;
    tree.write("home/.config/mimeapps.list",
               "[Default Applications]\ntext/html=browser.desktop;\n");
    tree.write("share/applications/browser.desktop", XdgTree::entry("Exec=rec %u"));
    // A non-web address must give exit 1, and rec must never run.
    QCOMPARE((tree.*open)(address), handedOut ? 0 : 1);
    if (handedOut)
        QCOMPARE(tree.awaitRecorded(), QStringList{address});
    else
        QCOMPARE(tree.recorded(), XdgTree::kNotStarted);
}

void TestUrlOpener::fallbackGetsWebAddressesOnly_data()
{
    // The same table as the desktop test, so both routes are judged by the same rows.
    desktopGetsWebAddressesOnly_data();
}

void TestUrlOpener::fallbackGetsWebAddressesOnly()
{
    handsOutWebAddressesOnly(&XdgTree::open);
}

void TestUrlOpener::helperTakesWebAddressesOnly_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("handedOut");

    QTest::newRow("http") << QStringLiteral("http://www.quillo.example/") << true;
    QTest::newRow("https") << QStringLiteral("https://www.quillo.example/") << true;
    QTest::newRow("a file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("a script") << QStringLiteral("javascript:alert(1)") << false;
    // An argument that looks like an option must not be passed on, just like a non-web scheme.
    QTest::newRow("an option") << QStringLiteral("--help") << false;
}

// Whoever starts the helper, it hands nothing but a web address on.
void TestUrlOpener::helperTakesWebAddressesOnly()
{
    handsOutWebAddressesOnly(&XdgTree::openByHelper);
}

// What an opener that answers later said; nothing until it has.
struct Report {
    // Empty until the opener answers. count shows the answer came exactly once.
    std::optional<bool> opened;
    int count = 0;

    OpenedReport take()
    {
        // The callback captures this, so the Report must outlive the pending call.
        return [this](bool answer) {
            opened = answer;
            ++count;
        };
    }
};

// A stand-in for quillo-open-html: a shell script with this body.
QString writeHelper(const QTemporaryDir &folder, const QByteArray &body)
{
    // Writes a shebang plus the body, executable by its owner only.
    const QString path = folder.filePath(QStringLiteral("helper"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body) < 0)
        qFatal("cannot write the helper");
    file.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

void TestUrlOpener::missingHelperIsAFailure()
{
    const QTemporaryDir empty;
    QObject context;
    Report report;
    // The helper path is in an empty directory, so it cannot start. The answer must still come as
    // a single false.
    openWithHtmlHandlerBy(empty.filePath(QStringLiteral("quillo-open-html")),
                          QStringLiteral("http://www.quillo.example/"), &context, report.take());
    QTRY_VERIFY(report.opened.has_value());
    QCOMPARE(*report.opened, false);
    QCOMPARE(report.count, 1);
}

// The helper waits until the test lets it go: the call has returned and the
// event loop turns meanwhile; the helper's end then comes as its report.
void TestUrlOpener::windowGoesOnWhileTheHelperRuns()
{
    const QTemporaryDir folder;
    const QString gate = folder.filePath(QStringLiteral("gate"));
    // The helper polls every 20 ms until the gate file exists, then exits 0.
    const QString helper = writeHelper(folder, "while [ ! -e '" + gate.toUtf8()
                                                   + "' ]; do sleep 0.02; done\nexit 0\n");
    QObject context;
    Report report;
    int ticks = 0;
    QTimer ticker;
    // The ticker counts 5 ms ticks. Three ticks before any report proves that the event loop keeps
    // running while the helper waits.
    QObject::connect(&ticker, &QTimer::timeout, &context, [&ticks] { ++ticks; });
    ticker.start(5);
    openWithHtmlHandlerBy(helper, QStringLiteral("http://www.quillo.example/"), &context,
                          report.take());
    QTRY_VERIFY(ticks >= 3);
    QVERIFY(!report.opened.has_value());
    // Creating the gate releases the helper. Its exit 0 is then reported as true.
    QFile(gate).open(QIODevice::WriteOnly);
    QTRY_VERIFY_WITH_TIMEOUT(report.opened.has_value(), 10000);
    QCOMPARE(*report.opened, true);
    QCOMPARE(report.count, 1);
}

// A descriptor this process opened without close-on-exec, as any library
// may, does not reach the helper; the helper lists what it holds.
void TestUrlOpener::helperGetsNoOtherDescriptor()
{
    const QTemporaryDir folder;
    const QString marker = folder.filePath(QStringLiteral("marker"));
    QVERIFY(QFile(marker).open(QIODevice::WriteOnly));
    // Opened without O_CLOEXEC, so exec would pass it on unless the opener closes it.
    const int opened = ::open(QFile::encodeName(marker).constData(), O_RDONLY);
    QVERIFY(opened >= 0);
    // A copy at 251 checks that descriptors far above the low numbers are closed as well.
    const int high = ::dup2(opened, 251);
    // Both descriptors are closed even when a check below returns early.
    const auto closeBoth = qScopeGuard([opened, high] {
        ::close(opened);
        if (high >= 0)
            ::close(high);
    });
    QCOMPARE(high, 251);
    const QByteArray listing = folder.filePath(QStringLiteral("listing")).toUtf8();
    // The helper writes each descriptor it holds, with its target, to listing.part, then renames
    // it. The listing also shows the descriptor used by that redirect.
    const QString helper = writeHelper(
        folder, "for fd in /proc/$$/fd/*; do echo \"${fd##*/} $(readlink $fd)\"; done > '" + listing
                    + ".part'\nmv '" + listing + ".part' '" + listing + "'\n");
    QObject context;
    Report report;
    openWithHtmlHandlerBy(helper, QStringLiteral("http://www.quillo.example/"), &context,
                          report.take());
    QTRY_VERIFY_WITH_TIMEOUT(report.opened.has_value(), 10000);
    QCOMPARE(*report.opened, true);
    QFile file(QString::fromUtf8(listing));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray held = file.readAll();
    // Descriptor 0 must be /dev/null, and no entry may point at the marker file.
    QVERIFY2(held.startsWith("0 /dev/null\n"), held.constData());
    QVERIFY2(!held.contains(QFile::encodeName(marker)), held.constData());
}

QTEST_GUILESS_MAIN(TestUrlOpener)
#include "tst_url_opener.moc"
