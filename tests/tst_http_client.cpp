// Our HTTP client against a real server on 127.0.0.1: the request it sends,
// which bytes count as the body (error pages, breaks, the size limit), the
// redirects it follows and refuses, and that a silent or slow server cannot
// hold it past its time limit. Every case runs twice: in this process, and
// through the fetch helper as the program makes it. Then a write callback
// that fails to allocate, and the helper's own cases: where it is found, its
// command line, the state it starts in, and helpers that misbehave.
#include "platform/fetch_helper.h"
#include "platform/http_client.h"

#include "local_http_server.h"
#include "support/test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <new>

// Declared here because posix_spawn in helperClosesDescriptorsItDidNotOpen passes the test's
// current environment to the real helper.
extern char **environ;

using namespace quillo::platform;
using test::Answer;
using test::LocalHttpServer;

namespace {

// Every request in these tests carries this User-Agent, and requestProperties checks that the
// server received exactly this string.
constexpr std::string_view kAgent = "Quillo test agent/1.0";

// Chooses the path that fetch() takes. main builds one TestHttpClient for each value, so every
// HTTP case runs once in process and once through the helper.
enum class Way { InProcess, Helper };

// Builds the request from the address and kAgent. Way::Helper runs the helper binary at
// QUILLO_FETCH_HELPER, and Way::InProcess calls fetchBody directly. Default limits are whatever
// HttpLimits starts with.
std::string fetch(Way way, std::string_view address, const HttpLimits &limits = {})
{
    const HttpGet request{.address = address, .userAgent = kAgent};
    return way == Way::Helper ? fetchBodyWithHelper(QUILLO_FETCH_HELPER, request, limits)
                              : fetchBody(request, limits);
}

// Copies with an explicit length so embedded zero bytes survive; a plain const char* copy would
// stop at the first zero, and the "binary body with zero bytes" row would compare two bytes
// instead of four.
QByteArray bytes(const std::string &s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// Gives a predictable body: byte i is 'a' + i % 26. For example, pattern(28) is
// "abcdefghijklmnopqrstuvwxyzab". A cut body can then be checked as an exact prefix of pattern(n).
std::string pattern(std::size_t size)
{
    std::string out(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        out[i] = static_cast<char>('a' + i % 26);
    return out;
}

} // namespace

// Each test class calls this in initTestCase, before any fetch or helper start. Proxy variables
// are therefore gone both for the in-process client and for the environment the helper inherits.
void clearProxyVariables()
{
    // Straight to the test's own server, whatever the environment says.
    for (const char *name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                             "ALL_PROXY", "no_proxy", "NO_PROXY"})
        unsetenv(name);
}

// HTTP cases against a LocalHttpServer on 127.0.0.1. m_way decides whether the exchange happens in
// this process or in the spawned helper, and the expectations are the same for both.
class TestHttpClient : public QObject
{
    Q_OBJECT

public:
    explicit TestHttpClient(Way way)
        : m_way(way)
    {
    }

private Q_SLOTS:
    void initTestCase();
    void init();

    void body_data();
    void body();
    void requestProperties();
    void redirects_data();
    void redirects();
    void redirectedRequestCarriesNoReferrerOrCookie();
    void slowServerIsCutAtTheTimeLimitKeepingWhatArrived();
    void silentServerGivesEmptyBytes();
    void refusedConnectionGivesEmptyBytes();

private:
    // Appends the path to the server's origin and fetches it the way this instance was built for.
    std::string get(const LocalHttpServer &server, std::string_view path,
                    const HttpLimits &limits = {}) const
    {
        return fetch(m_way, server.origin() + std::string(path), limits);
    }

    const Way m_way;
    // Replaced in init(), which QtTest calls before every test function and every data row. As a
    // result, requests() and connections() count only the current case's exchanges.
    std::unique_ptr<LocalHttpServer> m_server;
};

void TestHttpClient::initTestCase()
{
    clearProxyVariables();
}

void TestHttpClient::init()
{
    m_server = std::make_unique<LocalHttpServer>();
    // A port of 0 means the server could not listen, and every later check would then fail for an
    // unrelated reason.
    QVERIFY(m_server->port() != 0);
}

// Each row gives the raw bytes the server sends, the maxBodyBytes to use and the exact body
// expected back. Status lines, headers and framing must never appear in the result.
void TestHttpClient::body_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<QByteArray>("expected");

    // Contains bytes above 0x7F, so the body must come back byte for byte, with no re-encoding.
    const std::string page = "<p>\xE7\x89\x88 1.0</p>";
    const std::string big = pattern(3000);
    const auto row = [](const char *name, const std::string &answer, std::size_t limit,
                        const std::string &expected) {
        QTest::newRow(name) << bytes(answer) << qsizetype(limit) << bytes(expected);
    };
    // 1 << 20 = 1048576 bytes; the rows that do not test the size limit use this value.
    const std::size_t mib = std::size_t{1} << 20;
    row("ok page", test::httpAnswer(200, page), mib, page);
    // The client returns the body whatever the status, so 404 and 500 pages read the same as 200.
    row("404 page is still a body", test::httpAnswer(404, page), mib, page);
    row("500 page is still a body", test::httpAnswer(500, page), mib, page);
    row("empty body", test::httpAnswer(200, ""), mib, "");
    row("binary body with zero bytes", test::httpAnswer(200, std::string("a\0b\0", 4)), mib,
        std::string("a\0b\0", 4));
    row("cut short keeps what arrived", test::httpAnswer(200, page, {}, 1000), mib, page);
    // HTTP/1.0 with no Content-Length: the body is everything up to the server's close, so all of
    // the page is expected.
    row("no length, ends when the server closes",
        "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n" + page, mib, page);
    // The server closes without sending anything: no body, and no failure beyond empty bytes.
    row("closed before any answer", "", mib, "");
    row("garbage instead of an answer", "not http at all\r\n\r\n", mib, "");
    // big is 3000 bytes. With a limit of exactly 3000 nothing is cut; with 1000 the result is the
    // first 1000 bytes, "abc…" up to byte 999.
    row("body at the limit is whole", test::httpAnswer(200, big), 3000, big);
    row("body over the limit is cut there", test::httpAnswer(200, big), 1000, big.substr(0, 1000));
    // With no length header the cut still happens at the limit, not at the server's close.
    row("over the limit, no length given", "HTTP/1.0 200 OK\r\n\r\n" + big, 1000,
        big.substr(0, 1000));
    // 1048576 + 4096 = 1052672 bytes; only the first 1048576 are expected.
    const std::string overMib = pattern(mib + 4096);
    row("default limit is one MiB", test::httpAnswer(200, overMib), mib, overMib.substr(0, mib));
}

void TestHttpClient::body()
{
    QFETCH(QByteArray, answer);
    QFETCH(qsizetype, limit);
    QFETCH(QByteArray, expected);

    // Kind::Bytes sends the row's bytes as given, which is what lets the garbage and empty rows
    // reach the client unchanged.
    m_server->setAnswer({Answer::Kind::Bytes, answer.toStdString()});
    HttpLimits limits;
    // body() always sets maxBodyBytes from the row; every other limit keeps its default.
    limits.maxBodyBytes = static_cast<std::size_t>(limit);
    const std::string got = get(*m_server, "/page.html", limits);
    // Comparing sizes first makes a mismatch print the two lengths rather than two long byte
    // dumps.
    QCOMPARE(qsizetype(got.size()), expected.size());
    QCOMPARE(bytes(got), expected);
}

// Checks the exact request the client writes: an HTTP/1.0 request line, the fixed headers, and the
// absence of headers that would reveal state or ask for conditional, ranged or compressed answers.
void TestHttpClient::requestProperties()
{
    m_server->setAnswer({Answer::Kind::Bytes, test::httpAnswer(200, "x")});
    QCOMPARE(get(*m_server, "/quillo-tessaly.html"), std::string("x"));

    const auto requests = m_server->requests();
    // Exactly one request: no retry, and nothing sent before the GET.
    QCOMPARE(requests.size(), std::size_t{1});
    const test::Request &request = requests.front();
    QCOMPARE(request.line, std::string("GET /quillo-tessaly.html HTTP/1.0"));
    QCOMPARE(request.header("User-Agent"), std::optional<std::string>(kAgent));
    QCOMPARE(request.header("Accept"), std::optional<std::string>("*/*"));
    QCOMPARE(request.header("Pragma"), std::optional<std::string>("no-cache"));
    QCOMPARE(request.header("Cache-Control"), std::optional<std::string>("no-cache"));
    // Host must include the port, because the server does not listen on 80.
    const std::string host = "127.0.0.1:" + std::to_string(m_server->port());
    QCOMPARE(request.header("Host"), std::optional<std::string>(host));
    // QVERIFY2 prints the header's name, so a failure shows which one was sent.
    for (const char *absent : {"Referer", "Authorization", "Cookie", "If-Modified-Since",
                               "If-None-Match", "Accept-Encoding", "Range"})
        QVERIFY2(!request.header(absent), absent);
}

// Hops count redirects before the page, and connections counts the exchanges the server saw. For
// example, 6 hops means /hop/0 to /hop/5 all redirect. The client follows five of them, fetches
// /hop/5, gets a sixth redirect and stops: 6 connections, empty result.
void TestHttpClient::redirects_data()
{
    QTest::addColumn<int>("hops");              // redirects before the page
    QTest::addColumn<QString>("finalLocation"); // where the last redirect goes; empty: the page
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("connections"); // each exchange has a connection of its own

    QTest::newRow("one redirect") << 1 << QString() << QByteArray("page") << 2;
    QTest::newRow("five redirects are followed") << 5 << QString() << QByteArray("page") << 6;
    QTest::newRow("a sixth is not") << 6 << QString() << QByteArray() << 6;
    // The rows with other schemes redirect once, to a location that is not HTTP. A connection
    // count of 1 shows the client did not go on to it.
    QTest::newRow("to a file") << 1 << QStringLiteral("file:///etc/hostname") << QByteArray() << 1;
    // %1 becomes the server's own port in redirects(), so a listener exists there, yet the
    // expected count stays at 1.
    QTest::newRow("to ftp") << 1 << QStringLiteral("ftp://127.0.0.1:%1/page") << QByteArray() << 1;
    QTest::newRow("to a scheme nobody knows")
        << 1 << QStringLiteral("quillo://page") << QByteArray() << 1;
}

void TestHttpClient::redirects()
{
    QFETCH(int, hops);
    QFETCH(QString, finalLocation);
    QFETCH(QByteArray, expected);
    QFETCH(int, connections);

    // Only rows that contain %1 are formatted, so the other locations pass through unchanged.
    const std::string last = finalLocation.contains(QLatin1String("%1"))
                                 ? finalLocation.arg(m_server->port()).toStdString()
                                 : finalLocation.toStdString();
    // The callback answers each request from the number at the end of its target.
    m_server->setAnswers([hops, last](const test::Request &request) {
        // /hop/0 -> /hop/1 -> ... -> /hop/<hops> which is the page; each
        // redirect's own body must not end up in the result.
        const std::string target = request.target();
        // Reads the digits after the last '/': "/hop/3" gives 3. Any target without a number gives
        // 0 from atoi.
        const int hop = std::atoi(target.substr(target.rfind('/') + 1).c_str());
        if (hop < hops) {
            const bool isLast = hop + 1 == hops && !last.empty();
            // Each redirect carries the body "moved", so a client that kept redirect bodies would
            // return "moved" instead of "page" or nothing.
            return Answer{
                Answer::Kind::Bytes,
                test::redirectTo(isLast ? last : "/hop/" + std::to_string(hop + 1), "moved")};
        }
        return Answer{Answer::Kind::Bytes, test::httpAnswer(200, "page")};
    });
    const std::string got = get(*m_server, "/hop/0");
    QCOMPARE(bytes(got), expected);
    // Connections and requests must match: one request per connection, no reuse.
    QCOMPARE(m_server->connections(), connections);
    QCOMPARE(int(m_server->requests().size()), connections);
}

// The first answer sets a cookie and redirects. The second request must carry neither that cookie
// nor a Referer, and must still ask for no caching.
void TestHttpClient::redirectedRequestCarriesNoReferrerOrCookie()
{
    m_server->setAnswers([](const test::Request &request) {
        if (request.target() == "/first")
            return Answer{Answer::Kind::Bytes,
                          test::redirectTo("/second", {}, "Set-Cookie: session=1; Path=/\r\n")};
        return Answer{Answer::Kind::Bytes, test::httpAnswer(200, "second")};
    });
    QCOMPARE(get(*m_server, "/first"), std::string("second"));
    const auto requests = m_server->requests();
    QCOMPARE(requests.size(), std::size_t{2});
    // The relative location "/second" is resolved against the same origin.
    QCOMPARE(requests[1].line, std::string("GET /second HTTP/1.0"));
    QVERIFY(!requests[1].header("Referer"));
    QVERIFY(!requests[1].header("Cookie"));
    QCOMPARE(requests[1].header("Cache-Control"), std::optional<std::string>("no-cache"));
}

void TestHttpClient::slowServerIsCutAtTheTimeLimitKeepingWhatArrived()
{
    // One byte every 50 ms, 30 s in all: never idle, so only a limit on the
    // whole exchange stops it.
    m_server->setAnswer({Answer::Kind::Drip, test::httpAnswer(200, pattern(600))});
    // 1000 ms for the whole exchange against a 30 s drip. The bytes that arrived in that time make
    // up the result.
    HttpLimits limits;
    limits.totalTimeout = std::chrono::milliseconds(1000);
    const std::string got = get(*m_server, "/slow", limits);
    QVERIFY2(!got.empty(), "the bytes that arrived count");
    // Fewer than 600 bytes, because all 600 would take about 30 s.
    QVERIFY(got.size() < 600);
    // The result must be a prefix of the body, so no header bytes are mixed in and no bytes are
    // skipped.
    QCOMPARE(got, pattern(600).substr(0, got.size()));
}

void TestHttpClient::silentServerGivesEmptyBytes()
{
    m_server->setAnswer(Answer::silence());
    HttpLimits limits;
    // 500 ms total; the server sends nothing at all.
    limits.totalTimeout = std::chrono::milliseconds(500);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(get(*m_server, "/silent", limits), std::string());
    // Bounds the wait only: the server gives up long after this.
    const auto silence = std::chrono::milliseconds(LocalHttpServer::kSilenceAtMost);
    // Half of kSilenceAtMost gives a wide margin over the 500 ms limit, while still being far
    // below the server's own give-up time.
    QVERIFY(timer.elapsed() < silence.count() / 2);
}

// Uses a port that was just held and then released, so no listener is expected there and the
// connection should be refused.
void TestHttpClient::refusedConnectionGivesEmptyBytes()
{
    int port = 0;
    {
        // The server is destroyed at the end of this block, which closes its listening socket
        // before the fetch.
        LocalHttpServer closed;
        port = closed.port();
    }
    const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/";
    QCOMPARE(fetch(m_way, address), std::string());
}

namespace {

// A write callback that throws on its first call, so nothing is ever appended.
void failAtOnce(std::string &, std::string_view)
{
    throw std::bad_alloc();
}

// Throws once the body would go past 5 bytes. Trace with a drip: bytes arrive one by one, "abcde"
// is appended, and the sixth call sees 5 + 1 > 5 and throws, leaving "abcde".
void failAfterFiveBytes(std::string &body, std::string_view bytes)
{
    if (body.size() + bytes.size() > 5)
        throw std::bad_alloc();
    body.append(bytes);
}

} // namespace

// fetchBody's third argument replaces how arriving bytes are added to the body. These cases check
// that a bad_alloc thrown from it ends the transfer, does not escape fetchBody, and leaves what
// was already appended.
class TestWriteCallback : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { clearProxyVariables(); }
    void failedAllocationEndsTheTransfer_data();
    void failedAllocationEndsTheTransfer();
};

void TestWriteCallback::failedAllocationEndsTheTransfer_data()
{
    QTest::addColumn<bool>("drip"); // the body one byte at a time
    QTest::addColumn<bool>("failAtOnce");
    QTest::addColumn<QByteArray>("expected");

    // Without a drip the first chunk can be larger than 5 bytes, which is why that row uses
    // failAtOnce and expects nothing.
    QTest::newRow("at the first bytes") << false << true << QByteArray();
    QTest::newRow("after five bytes, keeping them") << true << false << QByteArray("abcde");
}

void TestWriteCallback::failedAllocationEndsTheTransfer()
{
    QFETCH(bool, drip);
    QFETCH(bool, failAtOnce);
    QFETCH(QByteArray, expected);

    LocalHttpServer server;
    server.setAnswer(
        {drip ? Answer::Kind::Drip : Answer::Kind::Bytes, test::httpAnswer(200, pattern(600))});
    const std::string address = server.origin() + "/page";
    std::string got;
    QElapsedTimer timer;
    timer.start();
    try {
        // The qualified name ::failAtOnce is needed because the local bool failAtOnce, fetched
        // above, hides the function.
        got = fetchBody({.address = address, .userAgent = kAgent}, {},
                        failAtOnce ? &::failAtOnce : &failAfterFiveBytes);
    } catch (...) {
        QFAIL("an exception came through libcurl");
    }
    QCOMPARE(bytes(got), expected);
    // Aborted there: the drip would take 30 s to the end.
    QVERIFY(timer.elapsed() < 20000);
}

// Checks the helper itself: how its path is chosen and checked, its argument format and time
// arithmetic, and how fetchBodyWithHelper handles helpers that hang, crash, write too much, close
// their output or inherit state from the caller.
class TestFetchHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { clearProxyVariables(); }

    void foundFor_data();
    void foundFor();
    void commandLine_data();
    void commandLine();
    void limitsLeftAfterTheHelpersStart_data();
    void limitsLeftAfterTheHelpersStart();
    void missingHelperGivesEmptyBytes();
    void helperPastTheTimeLimitIsStoppedKeepingWhatItWrote();
    void hungHelperIsKilledAtTheDeadline_data();
    void hungHelperIsKilledAtTheDeadline();
    void helperThatClosedItsOutputIsWaitedForUntilTheDeadlineOnly();
    void helperEndsBeforeTheProgramsDeadline();
    void helperCrashingAfterPartOfTheBodyLeavesThoseBytes();
    void helperWritingPastTheSizeLimitIsCutThere();
    void helperRefusesAMalformedCommandLine();
    void helperGetsTheEnvironmentTakenAtTheStart();
    void helperStartsWithDefaultSignalsAndNoStrayDescriptor();
    void helperClosesDescriptorsItDidNotOpen();

private:
    // A helper of the test's own: a shell script in a fresh folder.
    std::string fakeHelper(const QByteArray &script);
    // A file in the test's folder, for a helper to write its process id to.
    std::string pidFile();

    // Holds the fake helper scripts and pid files; QTemporaryDir removes the folder with the
    // object.
    QTemporaryDir m_dir;
};

namespace {

// Another user than root, the one who runs the test and nobody (65534).
constexpr uid_t kAnotherUser = 4242;
// Also written out as 65534 in the setpriv arguments below; the two must agree.
constexpr uid_t kNobody = 65534;

using Modes = QMap<QString, uint>;
using Links = QMap<QString, QString>;

// Where the trees lie. As root, a fresh /tmp as Debian makes it (root's,
// sticky) on a tmpfs in a mount namespace of this thread's own, which goes
// with the process however it ends and leaves nothing behind; the thread is
// back in its own namespace when this ends. Otherwise the temporary folder.
class TreeBase
{
public:
    // Only root can make a mount namespace here; anyone else keeps the default temporary folder.
    TreeBase()
    {
        if (geteuid() != 0)
            return;
        m_outside = open("/proc/self/ns/mnt", O_RDONLY | O_CLOEXEC);
        // If the current namespace cannot be opened, nothing has changed, and m_outside staying -1
        // makes the destructor do nothing.
        if (m_outside < 0)
            return;
        // On failure the handle is closed and m_outside reset, so the destructor does not try to
        // switch namespaces.
        if (unshare(CLONE_NEWNS) != 0) {
            close(m_outside);
            m_outside = -1;
            return;
        }
        // "/" is made recursively private first so the tmpfs mounted on /tmp stays inside this
        // namespace. m_private is true only if both mounts succeed; otherwise path() falls back to
        // QDir::tempPath().
        m_private =
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
            && mount("quillo-test", "/tmp", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") == 0;
    }
    // Detaches the tmpfs, then switches the thread back. Staying in the private namespace would
    // leave every later test seeing the wrong /tmp, which is why a failure here is fatal.
    ~TreeBase()
    {
        if (m_outside < 0)
            return;
        if (m_private)
            umount2("/tmp", MNT_DETACH);
        if (setns(m_outside, CLONE_NEWNS) != 0)
            qFatal("cannot go back to the test's mount namespace");
        close(m_outside);
    }
    // Copying is deleted because two copies would each close the same descriptor and switch
    // namespaces twice.
    TreeBase(const TreeBase &) = delete;
    TreeBase &operator=(const TreeBase &) = delete;

    QString path() const { return m_private ? QStringLiteral("/tmp") : QDir::tempPath(); }

private:
    int m_outside = -1;
    bool m_private = false;
};

// The folder is root's and sticky, in root's folders that nobody else may
// write, as /tmp is on Debian: helpers there are trusted by that rule alone.
bool isRootsStickyFolder(const QString &path)
{
    // The folder itself must be root's and sticky, and it may be writable by anyone. Each folder
    // above it, up to /, must be root's and writable by neither group nor others (mode & 022). For
    // example, /tmp at 1777 passes, and so does / at 0755.
    std::filesystem::path folder = path.toStdString();
    struct stat status {
    };
    if (stat(folder.c_str(), &status) != 0 || status.st_uid != 0 || !(status.st_mode & S_ISVTX))
        return false;
    // parent_path of "/" is "/", so the loop ends at the root.
    while (folder != folder.root_path()) {
        folder = folder.parent_path();
        if (stat(folder.c_str(), &status) != 0 || status.st_uid != 0 || (status.st_mode & 022))
            return false;
    }
    return true;
}

// Whether root can start a program as nobody here, and why not.
QString cannotStartAsNobody()
{
    // Returns an empty string when `setpriv` can run a program as 65534; otherwise it returns a
    // reason that foundFor passes to QSKIP.
    if (geteuid() != 0)
        return QStringLiteral("needs root to start the probe as another user");
    QProcess probe;
    probe.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                 QStringLiteral("--clear-groups"), QStringLiteral("id"), QStringLiteral("-u")});
    // The probe is `id -u` run with the new ids and no extra groups. It must finish within 10 s,
    // exit 0 and print 65534; any other result is a reason to skip.
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit
        || probe.exitCode() != 0 || probe.readAllStandardOutput().trimmed() != "65534")
        return QStringLiteral("setpriv cannot start a program as uid 65534: ")
               + QString::fromLocal8Bit(probe.readAllStandardError());
    return {};
}

// Gives every entry under `top`, and top, to `user`, links as links.
bool giveTree(const std::filesystem::path &top, uid_t user)
{
    // lchown changes links themselves rather than their targets. recursive_directory_iterator does
    // not follow directory links by default, so the walk stays inside the tree.
    if (lchown(top.c_str(), user, user) != 0)
        return false;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(top)) {
        if (lchown(entry.path().c_str(), user, user) != 0)
            return false;
    }
    return true;
}

} // namespace

void TestFetchHelper::foundFor_data()
{
    // Who starts the program: "me" (this test, in its own process) or
    // "nobody" (uid 65534, through a probe that root starts with setpriv).
    QTest::addColumn<QString>("runner");
    // Who owns the tree: "runner" or "root".
    QTest::addColumn<QString>("treeOwner");
    // Where helpers lie, relative to the tree: the program is in bin/, and
    // its helper's one place is libexec/quillo/quillo-fetch.
    QTest::addColumn<QStringList>("helpers");
    // Links made in the tree (place, where it leads), before the owners.
    QTest::addColumn<Links>("links");
    // Entries given to another user than root and the runner.
    QTest::addColumn<QStringList>("othersOwn");
    // Modes set last; "." is the tree's top.
    QTest::addColumn<Modes>("modes");
    // An empty expectation means the lookup must find no helper. When one is expected it is a path
    // relative to the tree's top.
    QTest::addColumn<QString>("expected"); // empty: none

    const QString me = QStringLiteral("me");
    const QString nobody = QStringLiteral("nobody");
    const QString runner = QStringLiteral("runner");
    const QString root = QStringLiteral("root");
    const QString helper = QStringLiteral("libexec/quillo/quillo-fetch");
    const QStringList installed{helper};
    const QString folder = QStringLiteral("libexec/quillo");
    const QString libexec = QStringLiteral("libexec");
    // A row's expectation is the installed helper path when found, foundAt when given (the
    // resolved file in the link rows), and empty otherwise. The links argument comes last so that
    // most rows can leave it out.
    const auto row = [&](const char *name, const QString &who, const QString &owner,
                         const QStringList &helpers, const QStringList &othersOwn,
                         const Modes &modes, bool found, const Links &links = {},
                         const QString &foundAt = {}) {
        QTest::newRow(name) << who << owner << helpers << links << othersOwn << modes
                            << (found ? (foundAt.isEmpty() ? helper : foundAt) : QString());
    };

    // Where the helper lies, and what it is.
    row("installed", me, runner, installed, {}, {}, true);
    row("only one planted beside the program", me, runner, {"bin/quillo-fetch"}, {}, {}, false);
    row("installed, not the one planted beside it", me, runner, {helper, "bin/quillo-fetch"}, {},
        {}, true);
    // 0600 has no execute bit for anyone.
    row("not executable", me, runner, installed, {}, {{helper, 0600}}, false);
    row("a folder by that name", me, runner, {helper + "/x"}, {}, {}, false);
    row("nowhere", me, runner, {}, {}, {}, false);

    // Who else may write.
    row("helper writable by its group", me, runner, installed, {}, {{helper, 0775}}, false);
    row("helper writable by anyone", me, runner, installed, {}, {{helper, 0757}}, false);
    row("its folder writable by its group", me, runner, installed, {}, {{folder, 0775}}, false);
    row("its folder writable by anyone", me, runner, installed, {}, {{folder, 0777}}, false);
    row("a folder above writable by anyone", me, runner, installed, {}, {{".", 0777}}, false);
    // Per these rows, a sticky bit makes a writable folder acceptable, as long as the entries in
    // it belong to root or the runner.
    row("its folder sticky and writable by anyone, as /tmp", me, runner, installed, {},
        {{folder, 01777}}, true);
    row("a folder above sticky and writable by its group", me, runner, installed, {},
        {{libexec, 01775}}, true);

    // Who owns what.
    row("helper of another user", me, runner, installed, {helper}, {}, false);
    row("its folder of another user", me, runner, installed, {libexec}, {}, false);
    // The sticky folder itself belonging to another user is refused, even though it is sticky.
    row("a sticky folder of another user", me, runner, installed, {folder}, {{folder, 01777}},
        false);
    row("helper of another user in a sticky folder", me, runner, installed, {helper},
        {{folder, 01777}}, false);
    row("a folder of another user in a sticky folder", me, runner, installed, {folder},
        {{libexec, 01777}}, false);

    // Links on the way: the resolved file runs; a link that someone else
    // can replace does not.
    const Links linked{{folder, QStringLiteral("../real")}};
    const QString real = QStringLiteral("real/quillo-fetch");
    row("reached through a link", me, runner, {real}, {}, {}, true, linked, real);
    row("a link in a folder anyone may write", me, runner, {real}, {}, {{libexec, 0777}}, false,
        linked);
    row("our link in a sticky folder", me, runner, {real}, {}, {{libexec, 01777}}, true, linked,
        real);
    // The link itself is lchown'd to another user inside a sticky folder. Per this row, that user
    // could replace it, so it is refused.
    row("another user's link in a sticky folder", me, runner, {real}, {folder}, {{libexec, 01777}},
        false, linked);
    row("a link into a folder anyone may write", me, runner, {real}, {}, {{"real", 0777}}, false,
        linked);

    // Started by an ordinary user.
    row("nobody starts root's installation", nobody, root, installed, {}, {}, true);
    row("nobody starts its own", nobody, runner, installed, {}, {}, true);
    row("nobody, helper of another user", nobody, root, installed, {helper}, {}, false);
    row("nobody, its folder of another user", nobody, root, installed, {folder}, {}, false);
    row("nobody, root's folder writable by anyone", nobody, root, installed, {}, {{folder, 0777}},
        false);
    row("nobody, another user's helper in root's sticky folder", nobody, root, installed, {helper},
        {{folder, 01777}}, false);
}

void TestFetchHelper::foundFor()
{
    QFETCH(QString, runner);
    QFETCH(QString, treeOwner);
    QFETCH(QStringList, helpers);
    QFETCH(Links, links);
    QFETCH(QStringList, othersOwn);
    QFETCH(Modes, modes);
    QFETCH(QString, expected);

    // Nobody rows need root, setpriv and a copy of the probe; other rows call fetchHelperFor in
    // this process.
    const bool asNobody = runner == QLatin1String("nobody");
    // The probe is read before a private /tmp may hide the build tree.
    QByteArray probeBytes;
    if (asNobody) {
        QFile built(QStringLiteral(QUILLO_COMPANION_PROBE));
        QVERIFY(built.open(QIODevice::ReadOnly));
        // Kept in memory and written into the tree's base further down.
        probeBytes = built.readAll();
    }
    // base lives until this function returns, including returns through QSKIP or a failed check,
    // so the thread always gets its namespace back.
    const TreeBase base;
    // The lookup rules are tested relative to a base that itself passes them, so a base that fails
    // would make every row fail for that reason alone.
    if (!isRootsStickyFolder(base.path()))
        QSKIP("the temporary folder is not root's and sticky, in root's folders, as /tmp is");
    if (asNobody) {
        if (const QString why = cannotStartAsNobody(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }
    const bool mine = treeOwner == QLatin1String("runner");
    // Giving a tree to root or to kAnotherUser needs root, unless the nobody path runs, which
    // already needs root.
    if ((!mine || !othersOwn.isEmpty()) && !asNobody && geteuid() != 0)
        QSKIP("needs root to give files to another user");

    const ::quillo::test::ProgramFolderTree tree(base.path());
    QVERIFY(tree.root.isValid());
    const std::filesystem::path &top = tree.top;
    std::vector<std::filesystem::path> places;
    for (const QString &place : helpers)
        places.push_back(top / place.toStdString());
    // Each listed place gets a helper with mode 0755. Rows that list a folder-looking path, such
    // as helper + "/x", put a folder where the helper should be.
    QVERIFY(tree.plant(places, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                   | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup
                                   | QFile::ExeGroup));
    // Links are made after planting and before any owner or mode changes, so those changes can
    // target links too. A relative target such as ../real is resolved from the link's own folder:
    // top/libexec/../real gives top/real.
    for (auto link = links.cbegin(); link != links.cend(); ++link) {
        const std::filesystem::path place = top / link.key().toStdString();
        std::filesystem::create_directories(place.parent_path());
        std::filesystem::create_directory_symlink(link.value().toStdString(), place);
    }
    // When nobody runs a tree of the "runner", the runner is 65534, so the whole tree is handed
    // over. A root-owned tree stays as root made it.
    if (asNobody && mine)
        QVERIFY(giveTree(top, kNobody));
    // lchown, so an entry that is a link changes owner itself, as the link rows need.
    for (const QString &entry : othersOwn)
        QCOMPARE(lchown((top / entry.toStdString()).c_str(), kAnotherUser, kAnotherUser), 0);
    // chmod follows links, so a mode set on a link's path lands on the folder it leads to.
    for (auto mode = modes.cbegin(); mode != modes.cend(); ++mode)
        QCOMPARE(chmod((top / mode.key().toStdString()).c_str(), mode.value()), 0);
    // Absolute path expected from the lookup; top / "libexec/quillo/quillo-fetch" for most found
    // rows.
    const std::string want =
        expected.isEmpty() ? std::string() : (top / expected.toStdString()).string();

    if (!asNobody) {
        QCOMPARE(fetchHelperFor(tree.bin.string()), want);
        return;
    }
    // The probe is copied into the tree's base, where nobody may run it
    // wherever the build lies.
    QTemporaryDir probeFolder(base.path() + QStringLiteral("/probe-XXXXXX"));
    QVERIFY(probeFolder.isValid());
    QVERIFY(QFile::setPermissions(probeFolder.path(), QFile::ReadOwner | QFile::WriteOwner
                                                          | QFile::ExeOwner | QFile::ReadOther
                                                          | QFile::ExeOther));
    const QString probe = probeFolder.filePath(QStringLiteral("companion_probe"));
    QFile copy(probe);
    QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write(probeBytes) == probeBytes.size());
    copy.close();
    QVERIFY(copy.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                | QFile::ReadOther | QFile::ExeOther));
    QProcess asOther;
    // The probe runs as 65534 with the tree's bin folder as its argument. Its standard output must
    // be exactly the expected path, or empty.
    asOther.start(QStringLiteral("setpriv"),
                  {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                   QStringLiteral("--clear-groups"), probe, QString::fromStdString(tree.bin)});
    QVERIFY(asOther.waitForFinished(10000));
    QCOMPARE(asOther.exitStatus(), QProcess::NormalExit);
    QVERIFY2(asOther.exitCode() == 0, asOther.readAllStandardError().constData());
    QCOMPARE(asOther.readAllStandardOutput().toStdString(), want);
}

void TestFetchHelper::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("valid");

    // The eight arguments in order are: address, agent, connect ms, total ms, redirect limit, body
    // limit, asked-at ms and parent pid. The agent contains a space, so each argument must stay
    // one argv element.
    const QStringList good{"http://a/", "agent x", "3000",      "8000",
                           "5",         "1048576", "123456789", "4321"};
    QTest::newRow("as the program writes it") << good << true;
    const auto changed = [&good](int index, const QString &value) {
        QStringList arguments = good;
        arguments[index] = value;
        return arguments;
    };
    QTest::newRow("negative time") << changed(2, QStringLiteral("-1")) << false;
    QTest::newRow("a unit after the number") << changed(3, QStringLiteral("8s")) << false;
    QTest::newRow("empty number") << changed(5, QString()) << false;
    QTest::newRow("asked at no time") << changed(6, QStringLiteral("soon")) << false;
    // A parent pid of 0 is rejected.
    QTest::newRow("no parent") << changed(7, QStringLiteral("0")) << false;
    // One argument short and one argument extra are both rejected; the count must be exactly
    // eight.
    QTest::newRow("one missing") << good.mid(0, 7) << false;
    QTest::newRow("one too many") << (QStringList(good) << QStringLiteral("x")) << false;
}

void TestFetchHelper::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, valid);

    // Owns the strings so the string_views passed to the parser stay valid for the whole call.
    std::vector<std::string> owned;
    for (const QString &argument : arguments)
        owned.push_back(argument.toStdString());
    const auto request =
        parseFetchHelperArguments(std::vector<std::string_view>(owned.begin(), owned.end()));
    QCOMPARE(request.has_value(), valid);
    if (!valid)
        return;
    QCOMPARE(request->limits.connectTimeout.count(), 3000);
    QCOMPARE(request->limits.totalTimeout.count(), 8000);
    QCOMPARE(request->limits.maxRedirects, 5L);
    QCOMPARE(request->limits.maxBodyBytes, std::size_t{1} << 20);
    QCOMPARE(request->askedAt.count(), 123456789);
    QCOMPARE(request->parent, 4321);
    // What the program writes reads back as the same request.
    QCOMPARE(fetchHelperArguments({.address = request->address, .userAgent = request->userAgent},
                                  request->limits, request->askedAt, request->parent),
             owned);
}

void TestFetchHelper::limitsLeftAfterTheHelpersStart_data()
{
    // Worked with connect 3000 and total 8000. After 20 ms both lose 20 (2980, 7980). After 3000
    // ms connect drops to its floor of 1 and total to 5000. After 9000 ms both are 1, never 0. A
    // time in the future leaves both whole.
    QTest::addColumn<int>("gone"); // ms from the program's asking to the helper's start
    QTest::addColumn<int>("connect");
    QTest::addColumn<int>("total");

    QTest::newRow("at once") << 0 << 3000 << 8000;
    QTest::newRow("after 20 ms") << 20 << 2980 << 7980;
    QTest::newRow("connect time gone") << 3000 << 1 << 5000;
    QTest::newRow("all time gone") << 9000 << 1 << 1;
    QTest::newRow("asked in the future") << -50 << 3000 << 8000;
}

void TestFetchHelper::limitsLeftAfterTheHelpersStart()
{
    QFETCH(int, gone);
    QFETCH(int, connect);
    QFETCH(int, total);

    HttpLimits limits;
    limits.maxRedirects = 3;
    limits.maxBodyBytes = 77;
    // An arbitrary point on the monotonic clock; only the difference matters.
    const std::chrono::milliseconds askedAt(1'000'000);
    const HttpLimits left = limitsLeft(limits, askedAt, askedAt + std::chrono::milliseconds(gone));
    QCOMPARE(left.connectTimeout.count(), connect);
    QCOMPARE(left.totalTimeout.count(), total);
    // Only the timeouts shrink; the redirect and size limits pass through unchanged.
    QCOMPARE(left.maxRedirects, 3L);
    QCOMPARE(left.maxBodyBytes, std::size_t{77});
}

void TestFetchHelper::missingHelperGivesEmptyBytes()
{
    LocalHttpServer server;
    server.setAnswer({Answer::Kind::Bytes, test::httpAnswer(200, "page")});
    const std::string address = server.origin() + "/";
    const HttpGet request{.address = address, .userAgent = kAgent};
    // Both a path with no file behind it and an empty path give empty bytes. The zero connection
    // count shows no fetch was tried in process instead.
    QCOMPARE(fetchBodyWithHelper(m_dir.filePath(QStringLiteral("none")).toStdString(), request),
             std::string());
    QCOMPARE(fetchBodyWithHelper({}, request), std::string());
    QCOMPARE(server.connections(), 0);
}

std::string TestFetchHelper::fakeHelper(const QByteArray &script)
{
    // The counter is shared by all calls in the process, so each script gets a fresh name:
    // helper1, helper2 and so on.
    static int count = 0;
    const QString path = m_dir.filePath(QStringLiteral("helper%1").arg(++count));
    QFile file(path);
    // A helper that cannot be written makes every later check meaningless, so the whole run stops.
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + script) < 0)
        qFatal("cannot write a helper");
    // 0500: the owner may read and run the script.
    file.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    return path.toStdString();
}

void TestFetchHelper::helperPastTheTimeLimitIsStoppedKeepingWhatItWrote()
{
    // printf writes "early" with no newline. exec then turns the same process into a 60 s sleep,
    // so the helper stays alive with its output still open.
    const std::string helper = fakeHelper("printf early\nexec sleep 60\n");
    HttpLimits limits;
    limits.totalTimeout = std::chrono::milliseconds(100);
    QElapsedTimer timer;
    timer.start();
    // Port 9 is never contacted: the fake helper ignores its arguments.
    QCOMPARE(fetchBodyWithHelper(helper, {.address = "http://127.0.0.1:9/", .userAgent = kAgent},
                                 limits),
             std::string("early"));
    // The time limit and the helper's start allowance, far from the sleep.
    QVERIFY(timer.elapsed() >= 100);
    QVERIFY(timer.elapsed() < 30000);
}

std::string TestFetchHelper::pidFile()
{
    static int count = 0;
    // Same numbering scheme as fakeHelper: pid1, pid2 and so on inside m_dir.
    return m_dir.filePath(QStringLiteral("pid%1").arg(++count)).toStdString();
}

namespace {

// The helper's process id as it wrote it; 0 when it did not.
pid_t writtenPid(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    // A missing or unreadable file gives 0, which isGone treats as not gone, so the check fails.
    return file.open(QIODevice::ReadOnly) ? pid_t(file.readAll().trimmed().toInt()) : 0;
}

// Reaped: no process of that id is left, not even a zombie.
bool isGone(pid_t pid)
{
    // kill with signal 0 only tests existence, and it still succeeds on a zombie. ESRCH therefore
    // means the helper was also waited for. pid > 0 keeps kill away from 0 and negative ids, which
    // address process groups.
    return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

void TestFetchHelper::hungHelperIsKilledAtTheDeadline_data()
{
    QTest::addColumn<int>("gone"); // ms between the asking and the fetch's call

    // With 7500 ms gone, only 500 ms of the default 8000 remain at the call. The finish must still
    // land between 7998 and 8300 ms after the asking.
    QTest::newRow("asked just now, the whole 8 s") << 0;
    QTest::newRow("asked 7.5 s before the call") << 7500;
}

void TestFetchHelper::hungHelperIsKilledAtTheDeadline()
{
    QFETCH(int, gone);

    const std::string pid = pidFile();
    // echo $$ records the shell's pid. exec sleep keeps that same pid, so the written id is the
    // process that has to be killed.
    const std::string helper =
        fakeHelper("echo $$ > '" + QByteArray::fromStdString(pid) + "'\nexec sleep 60\n");
    FetchHelperStart start = fetchHelperStartNow();
    // Moves the asking time into the past, so the deadline is counted from askedAt and not from
    // the call.
    start.askedAt -= std::chrono::milliseconds(gone);
    const HttpLimits limits;
    // The default total of 8000 ms is what both bounds below are built on.
    QCOMPARE(limits.totalTimeout.count(), 8000);
    QCOMPARE(fetchBodyWithHelper(helper, {.address = "http://127.0.0.1:9/", .userAgent = kAgent},
                                 limits, start),
             std::string());
    // The deadline counts from the asking; a small margin for the kill and
    // the reaping, far from the helper's own minute.
    const auto sinceAsked = monotonicNow() - start.askedAt;
    QVERIFY2(sinceAsked >= limits.totalTimeout - std::chrono::milliseconds(2),
             std::to_string(sinceAsked.count()).c_str());
    QVERIFY2(sinceAsked <= limits.totalTimeout + std::chrono::milliseconds(300),
             std::to_string(sinceAsked.count()).c_str());
    QVERIFY(isGone(writtenPid(pid)));
}

void TestFetchHelper::helperThatClosedItsOutputIsWaitedForUntilTheDeadlineOnly()
{
    const std::string pid = pidFile();
    // exec >&- closes standard output while the process keeps running, so the reader sees the end
    // long before the 20 s sleep. The pid is written after the close, to the file rather than to
    // the output.
    const std::string helper = fakeHelper("printf early\nexec >&-\necho $$ > '"
                                          + QByteArray::fromStdString(pid) + "'\nexec sleep 20\n");
    HttpLimits limits;
    limits.totalTimeout = std::chrono::milliseconds(300);
    const FetchHelperStart start = fetchHelperStartNow();
    QCOMPARE(fetchBodyWithHelper(helper, {.address = "http://127.0.0.1:9/", .userAgent = kAgent},
                                 limits, start),
             std::string("early"));
    // Output ended early, but the process was still running. The fetch may wait for it only until
    // the 300 ms deadline, plus margin, and must reap it.
    const auto sinceAsked = monotonicNow() - start.askedAt;
    QVERIFY2(sinceAsked <= limits.totalTimeout + std::chrono::milliseconds(300),
             std::to_string(sinceAsked.count()).c_str());
    QVERIFY(isGone(writtenPid(pid)));
}

void TestFetchHelper::helperEndsBeforeTheProgramsDeadline()
{
    // The real helper against a server that never answers: it is given less
    // time than the program waits, so it gives up by itself and is not killed.
    LocalHttpServer server;
    server.setAnswer(Answer::silence());
    const std::string address = server.origin() + "/";
    HttpLimits limits;
    // 4000 ms goes to the helper on its command line. Ending before that, with exactly one
    // connection, shows the helper used the time it was given.
    limits.totalTimeout = std::chrono::milliseconds(4000);
    const FetchHelperStart start = fetchHelperStartNow();
    QCOMPARE(fetchBodyWithHelper(QUILLO_FETCH_HELPER, {.address = address, .userAgent = kAgent},
                                 limits, start),
             std::string());
    const auto sinceAsked = monotonicNow() - start.askedAt;
    QVERIFY2(sinceAsked < limits.totalTimeout, std::to_string(sinceAsked.count()).c_str());
    QCOMPARE(server.connections(), 1);
}

void TestFetchHelper::helperCrashingAfterPartOfTheBodyLeavesThoseBytes()
{
    // The shell kills itself with SIGSEGV after printing, so sleep 60 never runs. The bytes
    // written before the crash are the result.
    const std::string helper = fakeHelper("printf 'part of it'\nkill -SEGV $$\nsleep 60\n");
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(fetchBodyWithHelper(helper, {.address = "http://127.0.0.1:9/", .userAgent = kAgent}),
             std::string("part of it"));
    // Also well under the default 8 s deadline, so the crash, not the deadline, ended the wait.
    QVERIFY(timer.elapsed() < 30000);
}

void TestFetchHelper::helperWritingPastTheSizeLimitIsCutThere()
{
    // Writes 5000 'a' bytes and then sleeps for a minute with its output open. With a 60 s limit,
    // only the 1000-byte size limit can end the fetch within 30 s.
    const std::string helper = fakeHelper("head -c 5000 /dev/zero | tr '\\0' a\nexec sleep 60\n");
    HttpLimits limits;
    limits.maxBodyBytes = 1000;
    limits.totalTimeout = std::chrono::seconds(60);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(fetchBodyWithHelper(helper, {.address = "http://127.0.0.1:9/", .userAgent = kAgent},
                                 limits),
             std::string(1000, 'a'));
    // Stopped at the limit, not at the deadline.
    QVERIFY(timer.elapsed() < 30000);
}

void TestFetchHelper::helperRefusesAMalformedCommandLine()
{
    LocalHttpServer server;
    server.setAnswer({Answer::Kind::Bytes, test::httpAnswer(200, "page")});
    const QString origin = QString::fromStdString(server.origin());
    // The lists have 0, 1, 7 and 6 arguments, against the 8 a valid call needs. The 7-argument
    // list also ends in a non-number.
    const QList<QStringList> malformed{
        {}, {origin}, {origin, "a", "1", "2", "3", "4", "x"}, {origin, "a", "1", "2", "3", "4"}};
    for (const QStringList &arguments : malformed) {
        QProcess helper;
        helper.start(QStringLiteral(QUILLO_FETCH_HELPER), arguments);
        QVERIFY(helper.waitForFinished(10000));
        // Exit code 2, with nothing on standard output and no connection to the server.
        QCOMPARE(helper.exitCode(), 2);
        QVERIFY(helper.readAllStandardOutput().isEmpty());
    }
    QCOMPARE(server.connections(), 0);
}

void TestFetchHelper::helperGetsTheEnvironmentTakenAtTheStart()
{
    // Qt's start changes the environment while the fetch runs on a thread of
    // its own; the helper sees the environment as it was when asked.
    const std::string helper =
        fakeHelper("printf '%s|%s' \"$QUILLO_TEST_BEFORE\" \"${QUILLO_TEST_AFTER-unset}\"\n");
    setenv("QUILLO_TEST_BEFORE", "as it was", 1);
    unsetenv("QUILLO_TEST_AFTER");
    // The environment is captured here; the setenv calls after this line must not reach the
    // helper.
    const FetchHelperStart start = fetchHelperStartNow();
    setenv("QUILLO_TEST_BEFORE", "changed", 1);
    setenv("QUILLO_TEST_AFTER", "set later", 1);
    const std::string got = fetchBodyWithHelper(
        helper, {.address = "http://127.0.0.1:9/", .userAgent = kAgent}, {}, start);
    // Cleared before comparing, so a failed check does not leave the variables set for later
    // cases.
    unsetenv("QUILLO_TEST_BEFORE");
    unsetenv("QUILLO_TEST_AFTER");
    QCOMPARE(got, std::string("as it was|unset"));
}

namespace {

// One "Name:\tvalue" line of /proc/<pid>/status text, as a number.
unsigned long long statusMask(const std::string &status, const std::string &name)
{
    // Lines in /proc/<pid>/status look like "SigBlk:\t0000000000000000". The hex value starts
    // name.size() + 2 characters after the match, skipping ":\t".
    const auto at = status.find(name + ":\t");
    if (at == std::string::npos)
        return ~0ULL;
    return std::strtoull(status.c_str() + at + name.size() + 2, nullptr, 16);
}

} // namespace

void TestFetchHelper::helperStartsWithDefaultSignalsAndNoStrayDescriptor()
{
    // The caller's thread blocks a signal and ignores SIGPIPE, and holds a
    // descriptor without close-on-exec, as another thread's library might.
    sigset_t blocked;
    // Keeps the thread's old mask so it can be restored before any check can return.
    sigset_t before;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    sigaddset(&blocked, SIGTERM);
    QCOMPARE(pthread_sigmask(SIG_BLOCK, &blocked, &before), 0);
    struct sigaction ignore = {};
    struct sigaction pipeBefore = {};
    ignore.sa_handler = SIG_IGN;
    QCOMPARE(sigaction(SIGPIPE, &ignore, &pipeBefore), 0);
    // Opened without O_CLOEXEC, and F_DUPFD does not set it either, so both descriptors would
    // survive an exec unless the helper's start closes them.
    const int stray = open("/dev/null", O_RDONLY);
    const int strayHigh = fcntl(stray, F_DUPFD, 100); // no close-on-exec on the copy

    // $$ is the shell's pid. The grep that follows through exec is the same process, so
    // /proc/self/status shows the signal state the helper started with.
    const std::string helper = fakeHelper("if [ -e /proc/$$/fd/" + QByteArray::number(strayHigh)
                                          + " ]; then echo stray; else echo none; fi\n"
                                            "exec grep -E '^Sig(Blk|Ign):' /proc/self/status\n");
    const std::string got =
        fetchBodyWithHelper(helper, {.address = "http://127.0.0.1:9/", .userAgent = kAgent});

    // Everything is restored before the checks, because a failed QCOMPARE returns from the
    // function and would leave this thread blocking signals for later tests.
    close(strayHigh);
    close(stray);
    sigaction(SIGPIPE, &pipeBefore, nullptr);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);

    // The output must begin with "none": descriptor strayHigh was not open in the helper.
    QVERIFY2(got.rfind("none\n", 0) == 0, got.c_str());
    // No signal blocked at all, although SIGUSR1 and SIGTERM were blocked in the calling thread.
    QCOMPARE(statusMask(got, "SigBlk"), 0ULL);
    // Bit n - 1 of the mask stands for signal n, so this isolates SIGPIPE in the ignored set.
    const unsigned long long pipeBit = 1ULL << (SIGPIPE - 1);
    QVERIFY2((statusMask(got, "SigIgn") & pipeBit) == 0, got.c_str());
}

void TestFetchHelper::helperClosesDescriptorsItDidNotOpen()
{
    // The real helper, started with the write end of a pipe it did not ask
    // for, while it waits for a server that never answers: the pipe's reader
    // sees the end long before the helper's time limit ends it.
    LocalHttpServer server;
    server.setAnswer(Answer::silence());
    int ends[2];
    // pipe() sets no close-on-exec, so both ends pass to the spawned helper.
    QCOMPARE(pipe(ends), 0);
    const std::string address = server.origin() + "/";
    HttpLimits limits;
    limits.totalTimeout = std::chrono::seconds(30);
    std::vector<std::string> arguments = fetchHelperArguments(
        {.address = address, .userAgent = kAgent}, limits, monotonicNow(), getpid());
    // argv[0] is the helper's path; the argument strings are non-const so data() gives the char *
    // that posix_spawn takes.
    std::vector<char *> argv{const_cast<char *>(QUILLO_FETCH_HELPER)};
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    // No file actions, so the helper starts holding every inherited descriptor, the pipe's write
    // end included.
    QCOMPARE(posix_spawn(&child, QUILLO_FETCH_HELPER, nullptr, nullptr, argv.data(), environ), 0);
    // After this, only the helper holds the write end, so the reader sees the end only once the
    // helper closes it.
    close(ends[1]);

    pollfd end{ends[0], POLLIN, 0};
    // 10 s to see the end, against the helper's 30 s limit.
    const int polled = poll(&end, 1, 10000);
    char byte = 0;
    // The pipe counts as closed when poll reports it ready and read returns 0 (end of file) rather
    // than data.
    const bool closed = polled == 1 && read(ends[0], &byte, 1) == 0;
    // Still running proves the end came from the helper closing descriptors, not from it exiting.
    const bool stillRunning = waitpid(child, nullptr, WNOHANG) == 0;
    close(ends[0]);
    // Kill and reap in every case, before the checks can return.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    QVERIFY(closed);
    QVERIFY(stillRunning);
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    TestHttpClient inProcess(Way::InProcess);
    TestHttpClient throughHelper(Way::Helper);
    TestWriteCallback writeCallback;
    TestFetchHelper helper;
    int failed = 0;
    // Runs the four test objects one after another with the same arguments. The result is the
    // total number of failures across all of them, so any failure makes the exit status non-zero.
    for (QObject *test :
         std::initializer_list<QObject *>{&inProcess, &throughHelper, &writeCallback, &helper})
        failed += QTest::qExec(test, argc, argv);
    return failed;
}
#include "tst_http_client.moc"
