// The whole version check against a real HTTP server on 127.0.0.1, reached
// as the proxy for the version page's address: the page texts it finds,
// whether the version is ours, and the request the server receives. Then a
// fetch that fails on its thread.
#include "base/program_texts.h"
#include "platform/fetch_helper.h"
#include "update/transcode.h"
#include "update/version_check.h"
#include "update/version_text.h"

#include "local_http_server.h"

#include <QElapsedTimer>
#include <QTest>

#include <cstdlib>
#include <new>
#include <stdexcept>

using namespace quillo;
using test::Answer;
using test::LocalHttpServer;
using namespace std::string_view_literals;

namespace {

// Size of the page limit the over-the-limit rows expect. A body longer than this is read only up
// to its first kMiB bytes, so a marker lying wholly beyond them is never seen.
constexpr std::size_t kMiB = std::size_t{1} << 20;

// GBK of UTF-8 source text, never silently empty.
std::string g(std::string_view utf8)
{
    // Expected page texts are compared as GBK bytes, so each UTF-8 test row is transcoded here. A
    // failed transcoding aborts the run instead of leaving a row that silently expects an empty
    // page.
    const std::string out = transcode(utf8, "UTF-8", "GBK");
    if (out.empty() && !utf8.empty())
        qFatal("no GBK for a test row");
    return out;
}

// The explicit size keeps embedded zero bytes, which the zero-byte rows need. Building a
// QByteArray from the bare pointer would stop at the first zero.
QByteArray bytes(std::string_view s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

std::string ok(std::string_view body)
{
    return test::httpAnswer(200, body);
}

// A successful page whose version between the markers is exactly kOwnVersion. It serves the tests
// that need a working fetch but check something other than the page text.
std::string ownVersionPage()
{
    return ok("<p>版本号:" + std::string(update::kOwnVersion) + "。</p>");
}

// For Answer rows the server replies with the row's bytes. For Silence rows it never replies, so
// the check must give up at its deadline.
enum class Way { Answer, Silence };

// Every VersionCheck in these tests goes through the real fetch, started with QUILLO_FETCH_HELPER
// and platform::fetchHelperStartNow(). It reaches the test server only through the http_proxy set
// in init().
std::string fetchPage(std::string_view address)
{
    return update::fetchVersionPage(QUILLO_FETCH_HELPER, platform::fetchHelperStartNow(), address);
}

} // namespace

class TestVersionCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void check_data();
    void check();
    void request();
    void replacesEarlierTexts();
    void fetchBeginsBeforeTheResultIsAsked();
    void fetchThatThrowsGivesAnEmptyPage_data();
    void fetchThatThrowsGivesAnEmptyPage();

private:
    // Rebuilt in init() for each test and each data row, so the counts from requests() and
    // connections() start from nothing every time.
    std::unique_ptr<LocalHttpServer> m_server;
};

// Only the lowercase http_proxy, which init() sets, is meant to decide where requests go. Proxies
// or no_proxy exclusions inherited from the user's environment could send the request elsewhere or
// bypass the server.
void TestVersionCheck::initTestCase()
{
    // The page's own host is never looked up: libcurl sends the request to
    // the proxy, which is the test's server.
    for (const char *name : {"HTTP_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
        unsetenv(name);
}

void TestVersionCheck::init()
{
    // A port of 0 means the server could not listen, and the test stops at the QVERIFY below.
    // setenv with overwrite 1 then replaces the previous row's proxy with this server's origin.
    m_server = std::make_unique<LocalHttpServer>();
    QVERIFY(m_server->port() != 0);
    setenv("http_proxy", m_server->origin().c_str(), 1);
}

void TestVersionCheck::check_data()
{
    QTest::addColumn<QByteArray>("answer");      // to the version page
    QTest::addColumn<QByteArray>("movedAnswer"); // to any other address
    QTest::addColumn<int>("way");
    QTest::addColumn<QByteArray>("pageText"); // GBK
    QTest::addColumn<QByteArray>("latest");   // GBK
    QTest::addColumn<bool>("notice");

    // moved defaults to empty, so in rows without a redirect any other address is answered with
    // nothing.
    const auto row = [](const char *name, const std::string &answer, const std::string &pageText,
                        const std::string &latest, bool notice, const std::string &moved = {}) {
        QTest::newRow(name) << bytes(answer) << bytes(moved) << int(Way::Answer) << bytes(pageText)
                            << bytes(latest) << notice;
    };
    // Serves the UTF-8 text as a 200 answer and expects its GBK transcoding back as the page text.
    const auto page = [&row](const char *name, const std::string &utf8, const std::string &latest,
                             bool notice) { row(name, ok(utf8), g(utf8), latest, notice); };
    // The page cannot be turned into GBK, so both texts are expected empty and the notice shown,
    // even though the marker and our version are present.
    const auto failing = [&row](const char *name, const std::string &utf8) {
        row(name, ok(utf8), "", "", true);
    };

    // Pages naming our own version, in the forms the check must accept or refuse.
    const std::string own(update::kOwnVersion);
    page("our version", "<p>版本号:" + own + "。</p>", own, false);
    page("spaces around it", "<p>版本号: " + own + " 。</p>", own, false);
    page("full-width space before it", "<p>版本号:　" + own + "。</p>", own, false);
    page("mixed spaces", "版本号:　 " + own + " 　。", own, false);
    page("newer version", "<p>版本号:" + own + ".1。</p>", own + ".1", true);
    page("older version", "<p>版本号:0.0.1。</p>", "0.0.1", true);
    // Only ASCII and full-width spaces are skipped before the version. A tab or line break stays
    // in latestVersion, which then differs from ours.
    page("tab before it", "<p>版本号:\t" + own + "。</p>", "\t" + own, true);
    page("line break before it", "<p>版本号:\r\n" + own + "。</p>", "\r\n" + own, true);
    // The marker's colon is the ASCII one. A full-width colon does not match, so nothing is found.
    page("full-width colon", "<p>版本号：" + own + "。</p>", "", true);
    page("markup between the markers", "<p>版本号:<b>" + own + "</b>。</p>", "<b>" + own + "</b>",
         true);
    page("no full stop after it", "<p>版本号:" + own + "</p>", "", true);
    page("nothing between the markers", "<p>版本号:。</p>", "", true);
    page("first marker counts", "版本号:" + own + "。版本号:1.1。", own, false);
    page("full stops before the marker", "。。版本号:" + own + "。", own, false);
    page("no marker at all", "<html><body>Quillo</body></html>", "", true);
    failing("emoji elsewhere on the page", "<!-- 🙂 --><p>版本号:" + own + "。</p>");
    failing("character outside GB2312", "<p>體</p><p>版本号:" + own + "。</p>");
    failing("not UTF-8", "\xFF<p>版本号:" + own + "。</p>");
    // The page text ends at the first zero byte, leaving just "a". The marker after it is lost.
    row("zero byte before the marker", ok(std::string("a\0版本号:"sv) + own + "。"), "a", "", true);
    // Bytes after the zero are dropped from the page text, but the version before it is still
    // found.
    row("zero byte after the version", ok("版本号:" + own + std::string("。\0x"sv)),
        g("版本号:" + own + "。"), own, false);

    const std::string marked = "<p>版本号:" + own + "。</p>";
    // The status code is not checked: a 404 body holding the marker still yields our version.
    row("404 page holding the marker", test::httpAnswer(404, marked), g(marked), own, false);
    row("500 page without the marker", test::httpAnswer(500, "<h1>Error</h1>"), "<h1>Error</h1>",
        "", true);
    // The redirect is followed. Its target is not the version page's address, so the server
    // answers it with movedAnswer.
    row("redirect", test::redirectTo("http://www.quillo.example/moved.html"), g(marked), own, false,
        ok(marked));
    row("relative redirect", test::redirectTo("/moved.html"), g(marked), own, false, ok(marked));
    // Every address other than the version page redirects to /moved.html again. The fetch gives up
    // and both texts stay empty.
    row("redirect loop", test::redirectTo("/moved.html"), "", "", true,
        test::redirectTo("/moved.html"));
    row("empty body", ok(""), "", "", true);
    // No bytes at all: the server closes the connection without an answer.
    row("closed without an answer", "", "", "", true);

    const std::string cut = marked + "<p>more";
    row("body cut short after the version", test::httpAnswer(200, cut, {}, 4096), g(cut), own,
        false);
    const std::string brokenChar = marked + "\xE6\x9B";
    // The body ends in the middle of a three-byte UTF-8 character, so transcoding fails and the
    // whole page is dropped.
    row("body cut inside a character", test::httpAnswer(200, brokenChar, {}, 4096), "", "", true);

    const std::string versionFirst = marked + std::string(2 * kMiB, 'x');
    // Only the first kMiB bytes are kept, and the marker lies inside them. The expected text is
    // those bytes transcoded.
    row("body over the limit, version before it", ok(versionFirst), g(versionFirst.substr(0, kMiB)),
        own, false);
    const std::string versionAfter = std::string(kMiB, 'x') + marked;
    // The first kMiB bytes are all 'x' and the marker starts right after them, so it is cut off.
    // Plain ASCII is the same in GBK, so no g() is needed.
    row("body over the limit, version beyond it", ok(versionAfter), std::string(kMiB, 'x'), "",
        true);

    // The answer columns are unused for a silent server.
    QTest::newRow("server that never answers") << QByteArray() << QByteArray() << int(Way::Silence)
                                               << QByteArray() << QByteArray() << true;
}

void TestVersionCheck::check()
{
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, movedAnswer);
    QFETCH(int, way);
    QFETCH(QByteArray, pageText);
    QFETCH(QByteArray, latest);
    QFETCH(bool, notice);

    if (Way(way) == Way::Silence) {
        m_server->setAnswer(Answer::silence());
    } else {
        const Answer page{Answer::Kind::Bytes, answer.toStdString()};
        const Answer moved{Answer::Kind::Bytes, movedAnswer.toStdString()};
        // Requests arrive in proxy form with the absolute URL as target. Only the version page's
        // address gets the row's page; redirect targets and any other address get movedAnswer.
        m_server->setAnswers([page, moved](const test::Request &request) {
            return request.target() == "http://www.quillo.example/quillo-tessaly.html" ? page
                                                                                       : moved;
        });
    }

    // The timing covers both constructing the check and result(), so it measures the whole wait
    // the start-up would see.
    QElapsedTimer timer;
    timer.start();
    const ProgramTexts texts = update::VersionCheck(fetchPage).result();

    const qint64 took = timer.elapsed();
    if (Way(way) == Way::Silence) {
        // A server that never answers is given up at the deadline, 8 s after
        // the asking: not much before it, nor after it.
        constexpr qint64 deadline = 8000;
        // With the 8000 ms deadline, this accepts anything from 7300 to 8300 ms.
        QVERIFY2(took > deadline - 700 && took < deadline + 300,
                 qPrintable(QStringLiteral("gave up after %1 ms").arg(took)));
    } else {
        // Bounds the wait only: the server's silence lasts far longer.
        const auto silence = std::chrono::milliseconds(LocalHttpServer::kSilenceAtMost);
        // A row that wrongly waited for the server would take at least kSilenceAtMost, so it fails
        // here.
        QVERIFY(took < silence.count() / 2);
    }
    // Lengths are compared first, so a truncated or padded text shows up as a size mismatch before
    // the byte comparison.
    QCOMPARE(qsizetype(texts.pageText.size()), pageText.size());
    QCOMPARE(bytes(texts.pageText), pageText);
    QCOMPARE(bytes(texts.latestVersion), latest);
    // The notice is expected exactly when latestVersion is not our own version.
    QCOMPARE(update::isOwnVersion(texts.latestVersion), !notice);
    // Even the closed and silent rows must have reached the server. Redirect rows may open more
    // than one connection.
    QVERIFY(m_server->connections() >= 1);
}

void TestVersionCheck::request()
{
    m_server->setAnswer({Answer::Kind::Bytes, ownVersionPage()});
    update::VersionCheck(fetchPage).result();

    const auto requests = m_server->requests();
    // Exactly one request: a check that retries or repeats the fetch fails here.
    QCOMPARE(requests.size(), std::size_t{1});
    const test::Request &r = requests.front();
    // The request line has the absolute form a proxy receives, and uses HTTP/1.0.
    QCOMPARE(r.line, std::string("GET http://www.quillo.example/quillo-tessaly.html HTTP/1.0"));
    QCOMPARE(r.header("Host"), std::optional<std::string>("www.quillo.example"));
    QCOMPARE(r.header("User-Agent"),
             std::optional<std::string>("Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)"));
    QCOMPARE(r.header("Accept"), std::optional<std::string>("*/*"));
    QCOMPARE(r.header("Pragma"), std::optional<std::string>("no-cache"));
    QCOMPARE(r.header("Cache-Control"), std::optional<std::string>("no-cache"));
    for (const char *absent : {"Referer", "Authorization", "Proxy-Authorization", "Cookie",
                               "If-Modified-Since", "If-None-Match"})
        QVERIFY2(!r.header(absent), absent);
}

void TestVersionCheck::replacesEarlierTexts()
{
    m_server->setAnswer({Answer::Kind::Bytes, ok("<p>版本号:1.1。</p>")});
    // Starting from non-empty texts shows that assigning the result replaces both fields.
    ProgramTexts texts{"old page", "0.1"};
    texts = update::VersionCheck(fetchPage).result();
    QCOMPARE(texts.pageText, g("<p>版本号:1.1。</p>"));
    QCOMPARE(texts.latestVersion, std::string("1.1"));
}

void TestVersionCheck::fetchBeginsBeforeTheResultIsAsked()
{
    // The start-up builds its window meanwhile; the request must not wait
    // for it.
    m_server->setAnswer({Answer::Kind::Bytes, ownVersionPage()});
    update::VersionCheck check(fetchPage);
    // The server sees the request while result() has not yet been called. QTRY_COMPARE polls until
    // the request arrives or it times out.
    QTRY_COMPARE(m_server->requests().size(), std::size_t{1});
    QCOMPARE(check.result().latestVersion, std::string(update::kOwnVersion));
}

void TestVersionCheck::fetchThatThrowsGivesAnEmptyPage_data()
{
    QTest::addColumn<int>("thrown");
    QTest::newRow("out of memory") << 0;
    QTest::newRow("a standard exception") << 1;
    QTest::newRow("something that is not an exception class") << 2;
}

void TestVersionCheck::fetchThatThrowsGivesAnEmptyPage()
{
    // What the fetch's thread throws must not leave result(), which the
    // start-up calls with the main window built: it is a failed fetch.
    QFETCH(int, thrown);
    // thrown picks the exception: 0 is std::bad_alloc, 1 is std::runtime_error, and any other
    // value throws the int 42, which derives from no exception class.
    update::VersionCheck check([thrown](std::string_view) -> std::string {
        switch (thrown) {
        case 0:
            throw std::bad_alloc();
        case 1:
            throw std::runtime_error("no page");
        default:
            throw 42;
        }
    });
    // The old values show that a failed fetch empties both fields rather than keeping them.
    ProgramTexts texts{"old page", "0.1"};
    try {
        texts = check.result();
    } catch (...) {
        QFAIL("the fetch's exception came out of result()");
    }
    QCOMPARE(texts.pageText, std::string());
    QCOMPARE(texts.latestVersion, std::string());
    QVERIFY(!update::isOwnVersion(texts.latestVersion));
}

QTEST_GUILESS_MAIN(TestVersionCheck)
#include "tst_version_check.moc"
