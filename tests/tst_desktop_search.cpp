// The desktop's ways in, in this process: a request's message as the window
// reads it, the request channel with wrong input on it, and the answers
// GNOME Shell's provider and KRunner's runner give, called as the bus calls
// them. tests/desktop_search/ calls the real program over a real bus.
#include "base/version.h"
#include "catalogue/catalogue.h"
#include "desktop_search/gnome_search_provider.h"
#include "desktop_search/krunner_runner.h"
#include "desktop_search/request_channel.h"
#include "desktop_search/search_results.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <future>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace quillo;
using namespace quillo::desktop_search;

// Registering WindowRequest as a metatype is what lets it serve as a QTest data column and be read
// back from QSignalSpy's QVariant arguments with value<WindowRequest>().
Q_DECLARE_METATYPE(quillo::desktop_search::WindowRequest)

namespace {

// What the provider asked of the desktop.
struct Recorded {
    // Every window the provider or runner asked to open, in call order, so tests can compare whole
    // WindowRequest values.
    QList<WindowRequest> opened;
    // Entry numbers handed to the copy callback, added only while copies is true, so a refused
    // copy leaves nothing here.
    QList<int> copied;
    // The answer the copy callback gives; krunner sets it false to see how the runner acts when a
    // copy is refused.
    bool copies = true;

    // Returns the two callbacks in DesktopActions order, open then copy; both capture this, so the
    // Recorded must outlive any provider or runner built from them.
    DesktopActions actions()
    {
        return {[this](const WindowRequest &request) { opened << request; },
                [this](int entry) {
                    if (copies)
                        copied << entry;
                    // The bool returned tells the caller whether the copy took place.
                    return copies;
                }};
    }
};

} // namespace

// QTest runs the private slots in the order declared, and each _data slot fills the table for the
// slot of the same name, which then runs once per row.
class TestDesktopSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decode_data();
    void decode();
    void roundTrip_data();
    void roundTrip();
    void channelPath_data();
    void channelPath();
    void channelCarriesRequests();
    void channelSurvivesWrongInput_data();
    void channelSurvivesWrongInput();
    void channelReplacesStaleSocketOnly();
    void results_data();
    void results();
    void subsearchNarrows();
    void metas_data();
    void metas();
    void activateAndLaunch();
    void krunner();

private:
    // A single finder, default-built and only read, shared by the result, subsearch, metas and
    // runner tests.
    const EntryFinder m_finder;
};

void TestDesktopSearch::decode_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<WindowRequest>("expected");

    // A valid message decodes to {entry, copy, find}; copy is false and find is empty when the
    // message leaves them out.
    QTest::newRow("entry") << QByteArray(R"({"entry":98})") << true << WindowRequest{98, false, {}};
    // The trailing newline that ends a channel line still decodes.
    QTest::newRow("entry and copy, line end")
        << QByteArray("{\"entry\":98,\"copy\":true}\n") << true << WindowRequest{98, true, {}};
    // A find request carries entry 0, which marks it as a search rather than an entry.
    QTest::newRow("find") << QByteArray(R"({"find":"get calendar"})") << true
                          << WindowRequest{0, false, "get calendar"};
    // 1000 'a' characters decode to exactly kMostQueryLength 'a' characters, so an overlong query
    // is cut rather than refused.
    QTest::newRow("find cut to the query's length")
        << (QByteArray(R"({"find":")") + QByteArray(1000, 'a') + "\"}") << true
        << WindowRequest{0, false, QString(kMostQueryLength, QLatin1Char('a'))};
    // Every row from here on must decode to nothing; its expected value is never read.
    QTest::newRow("empty") << QByteArray() << false << WindowRequest{};
    QTest::newRow("not JSON") << QByteArray("open 98") << false << WindowRequest{};
    QTest::newRow("an array") << QByteArray("[98]") << false << WindowRequest{};
    QTest::newRow("empty object") << QByteArray("{}") << false << WindowRequest{};
    // Entry 0 is refused even though a find request holds that value, so an entry request must
    // name a positive number.
    QTest::newRow("entry 0") << QByteArray(R"({"entry":0})") << false << WindowRequest{};
    QTest::newRow("entry past the catalogue")
        << QByteArray(R"({"entry":100})") << false << WindowRequest{};
    // The entry must be a whole JSON number that fits in an int; "98", 98.5 and 1e300 each fail on
    // one of those rules.
    QTest::newRow("entry as text") << QByteArray(R"({"entry":"98"})") << false << WindowRequest{};
    QTest::newRow("entry not whole") << QByteArray(R"({"entry":98.5})") << false << WindowRequest{};
    QTest::newRow("entry too large for int")
        << QByteArray(R"({"entry":1e300})") << false << WindowRequest{};
    // copy is only accepted together with an entry.
    QTest::newRow("copy alone") << QByteArray(R"({"copy":true})") << false << WindowRequest{};
    QTest::newRow("copy not a bool")
        << QByteArray(R"({"entry":1,"copy":1})") << false << WindowRequest{};
    QTest::newRow("find not text") << QByteArray(R"({"find":3})") << false << WindowRequest{};
    // kMaxRequestBytes 'x' characters plus the surrounding JSON push the message past the limit,
    // so the valid entry inside it is refused as well.
    QTest::newRow("too long") << (QByteArray(R"({"entry":98,"x":")")
                                  + QByteArray(kMaxRequestBytes, 'x') + "\"}")
                              << false << WindowRequest{};
}

void TestDesktopSearch::decode()
{
    QFETCH(QByteArray, message);
    QFETCH(bool, valid);
    QFETCH(WindowRequest, expected);

    // The desktop_search:: prefix is needed because inside this slot the bare name decode would
    // resolve to the slot itself.
    const std::optional<WindowRequest> request = desktop_search::decode(message);
    QCOMPARE(request.has_value(), valid);
    // Only valid rows reach the comparison, which is why the invalid rows may carry any expected
    // value.
    if (valid)
        QCOMPARE(*request, expected);
}

void TestDesktopSearch::roundTrip_data()
{
    QTest::addColumn<WindowRequest>("request");
    QTest::newRow("entry") << WindowRequest{1, false, {}};
    QTest::newRow("entry, copy") << WindowRequest{99, true, {}};
    // Quotes, a backslash and a newline all need escaping in JSON; the round trip proves encode
    // escapes them so that decode gives back the same text.
    QTest::newRow("find with quotes and Chinese")
        << WindowRequest{0, false, QStringLiteral("\"评论\" \\排行\n")};
}

void TestDesktopSearch::roundTrip()
{
    QFETCH(WindowRequest, request);
    // Encoding and then decoding must give back an equal request, with entry, copy and find all
    // matching.
    QCOMPARE(desktop_search::decode(encode(request)), std::optional(request));
}

void TestDesktopSearch::channelPath_data()
{
    // Permission bits applied to the temporary runtime folder before the path is requested.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("expectedName"); // empty: no channel

    // With only DISPLAY set, the name is the app id, a dot and the display unchanged: ":3" gives
    // QUILLO_APP_ID ".:3".
    QTest::newRow("X display") << 0700 << ":3"
                               << "" << QUILLO_APP_ID ".:3";
    // When both variables are set, WAYLAND_DISPLAY wins over DISPLAY.
    QTest::newRow("Wayland first") << 0700 << ":3"
                                   << "wayland-1" << QUILLO_APP_ID ".wayland-1";
    // Slash and space become underscores while dots and the colon stay, so "../x y:1" turns into
    // ".._x_y:1" after the separating dot.
    QTest::newRow("a display's odd characters") << 0700 << "../x y:1"
                                                << "" << QUILLO_APP_ID "..._x_y:1";
    // With neither display variable set, there is no channel.
    QTest::newRow("no display") << 0700 << ""
                                << ""
                                << "";
    // 0755 lets group and others into the folder, and 0703 lets others write to it; both rows
    // expect no path.
    QTest::newRow("runtime folder others may enter") << 0755 << ":3"
                                                     << ""
                                                     << "";
    QTest::newRow("runtime folder others may write") << 0703 << ":3"
                                                     << ""
                                                     << "";
}

void TestDesktopSearch::channelPath()
{
    QFETCH(int, mode);
    QFETCH(QString, display);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, expectedName);

    QTemporaryDir folder;
    // The mode has to be in place before requestChannelPath looks at the folder, because the path
    // depends on who else can reach it.
    QVERIFY(chmod(QFile::encodeName(folder.path()).constData(), static_cast<mode_t>(mode)) == 0);
    // A fresh QProcessEnvironment holds only the variables inserted here, so the test's own
    // environment cannot leak into the result.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    if (!waylandDisplay.isEmpty())
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay);
    const QString path = requestChannelPath(environment);
    // The expected path is the folder, a slash and the name; an empty name stands for an empty
    // QString.
    QCOMPARE(path, expectedName.isEmpty() ? QString() : folder.path() + '/' + expectedName);

    // A relative runtime folder gives no path for every row, whatever the display variables say.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("relative"));
    QCOMPARE(requestChannelPath(environment), QString());
}

void TestDesktopSearch::channelCarriesRequests()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("channel"));
    RequestListener listener(nullptr);
    // listen creates the socket file at path inside the temporary folder.
    QVERIFY(listener.listen(path));
    QSignalSpy requested(&listener, &RequestListener::requested);

    // The sender waits for the window to read; it runs beside the event loop.
    const WindowRequest request{98, true, {}};
    // sendToRunningWindow blocks until the listener has read, and the listener reads only when the
    // event loop turns, so calling it on this thread would leave the two waiting on each other.
    auto sent = std::async(std::launch::async, [&] { return sendToRunningWindow(path, request); });
    QTRY_COMPARE(requested.size(), 1);
    // The signal's first argument is the decoded request, and it must equal the one sent, copy
    // flag included.
    QCOMPARE(requested.at(0).at(0).value<WindowRequest>(), request);
    // wait_for(0) checks the future without blocking, so QTRY_VERIFY keeps the event loop turning
    // until the sender returns.
    QTRY_VERIFY(sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
    QVERIFY(sent.get());

    // Only the user may connect.
    QFileInfo socket(path);
    // No read or write bit for group or others may be set on the socket file.
    QCOMPARE(socket.permissions()
                 & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
             QFile::Permissions());

    // A path with nothing at it, and an empty path, both make the send return false instead of
    // hanging.
    QVERIFY(!sendToRunningWindow(folder.filePath(QStringLiteral("nobody")), request));
    QVERIFY(!sendToRunningWindow(QString(), request));
}

void TestDesktopSearch::channelSurvivesWrongInput_data()
{
    QTest::addColumn<QByteArray>("sent");
    // Whether the client aborts right after writing instead of staying connected.
    QTest::addColumn<bool>("hangsUp");

    // A client that connects and says nothing has to be dropped by the listener on its own.
    QTest::newRow("nothing, then silence") << QByteArray() << false;
    QTest::newRow("nothing, then gone") << QByteArray() << true;
    // Six bytes that are not JSON, ended by a newline, make a whole line that fails to decode.
    QTest::newRow("garbage line") << QByteArray("\x01\xff{{{\n", 6) << false;
    // A valid request with no newline, followed by a hang-up, never counts as a request, because
    // only a finished line is decoded.
    QTest::newRow("no line end, then gone") << QByteArray(R"({"entry":98})") << true;
    // 1 << 20 is 1048576 bytes with no newline at all.
    QTest::newRow("far too long, no line end") << QByteArray(1 << 20, 'x') << false;
    // 65536 spaces before a valid request make that line too long, so the request at its end is
    // dropped along with it.
    QTest::newRow("far too long, then a request")
        << (QByteArray(1 << 16, ' ') + R"({"entry":98})" + '\n') << false;
}

void TestDesktopSearch::channelSurvivesWrongInput()
{
    QFETCH(QByteArray, sent);
    QFETCH(bool, hangsUp);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("channel"));
    RequestListener listener(nullptr);
    QVERIFY(listener.listen(path));
    QSignalSpy requested(&listener, &RequestListener::requested);

    QLocalSocket client;
    client.connectToServer(path);
    QVERIFY(client.waitForConnected(2000));
    // flush writes the bytes out now, without waiting for the event loop.
    client.write(sent);
    client.flush();
    if (hangsUp)
        client.abort();
    // Dropped, without a request, in a few seconds at most.
    QTRY_VERIFY_WITH_TIMEOUT(client.state() == QLocalSocket::UnconnectedState, 10000);
    // No row may have produced a request.
    QCOMPARE(requested.size(), 0);

    // And the next caller is heard.
    auto sent2 = std::async(std::launch::async, [&] {
        // Entry 3 sets this request apart from the entry 98 that some rows sent.
        return sendToRunningWindow(path, WindowRequest{3, false, {}});
    });
    QTRY_COMPARE(requested.size(), 1);
    // The request that arrived is the second caller's, which shows the listener still accepts
    // after dropping the bad client.
    QCOMPARE(requested.at(0).at(0).value<WindowRequest>().entry, 3);
    QTRY_VERIFY(sent2.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
}

void TestDesktopSearch::channelReplacesStaleSocketOnly()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("channel"));
    {
        // A socket file nobody answers at, as a window that was killed leaves it.
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // The address is zeroed first, so the memcpy below, which copies no terminator, still
        // leaves a NUL-terminated path as long as it fits in sun_path.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
        // bind creates the socket file; since the socket never listens and is then closed, the
        // file stays with nothing answering at it.
        QVERIFY(::bind(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address)
                == 0);
        ::close(descriptor);
    }
    // The file has to exist, so the listen that follows shows a stale file being taken over.
    QVERIFY(QFileInfo::exists(path));

    RequestListener first(nullptr);
    // The first listener succeeds even though the stale file is in its way.
    QVERIFY(first.listen(path));
    // A second window of the same session finds the first one listening.
    RequestListener second(nullptr);
    // The second listener is refused because a live listener answers at the path.
    QVERIFY(!second.listen(path));
    // An empty path is refused too.
    QVERIFY(!second.listen(QString()));
}

void TestDesktopSearch::results_data()
{
    QTest::addColumn<QStringList>("terms");
    QTest::addColumn<QString>("first"); // empty: no result

    // "fenlei" matches several entries, so no first result is fixed; results() checks this row on
    // its own.
    QTest::newRow("pinyin, several entries") << QStringList{"fenlei"} << "";
    // Initials alone put entry 98 first.
    QTest::newRow("initials") << QStringList{"plph"} << "98";
    // Two terms that each occur in an entry's code find it even when they are apart: 39 comes
    // first.
    QTest::newRow("words in the code, apart") << QStringList{"get", "calendar"} << "39";
    // No terms, or only blank ones, give no results.
    QTest::newRow("no terms") << QStringList{} << "";
    QTest::newRow("blank terms") << QStringList{"", "  "} << "";
    QTest::newRow("10 KB term") << QStringList{QString(10240, QLatin1Char('q'))} << "";
    // 500 copies of "plph" are cut down to the query limit, yet what is left still ranks 98 first.
    QTest::newRow("hundreds of terms") << QStringList(500, QStringLiteral("plph")) << "98";
    // A good term followed by a 10 KB one finds nothing, because the long term is not dropped to
    // save the good one.
    QTest::newRow("a long term after a good one")
        << QStringList{"plph", QString(10240, QLatin1Char('q'))} << "";
}

void TestDesktopSearch::results()
{
    QFETCH(QStringList, terms);
    QFETCH(QString, first);

    const QStringList ids = resultIds(m_finder, terms);
    // queryOf joins the terms into the query, and for every row it stays within kMostQueryLength.
    QVERIFY(queryOf(terms).size() <= kMostQueryLength);
    // value(0) gives an empty string on an empty list, so a missing result makes the compare fail
    // instead of reading past the end.
    if (!first.isEmpty())
        QCOMPARE(ids.value(0), first);
    // Only the pinyin row is told apart by its data tag; every other row with no first result must
    // give an empty list.
    if (QTest::currentDataTag() == QLatin1String("pinyin, several entries")) {
        // 分类 in captions: every entry with it.
        QVERIFY(ids.contains(QStringLiteral("36")));
        // The row asks for at least five results, entry 36 among them.
        QVERIFY(ids.size() >= 5);
    } else if (first.isEmpty()) {
        QCOMPARE(ids, QStringList());
    }
}

void TestDesktopSearch::subsearchNarrows()
{
    const QStringList before = resultIds(m_finder, {QStringLiteral("fenlei")});
    QVERIFY(before.size() > 1);
    // subsearchIds keeps only those earlier ids that the new terms still match; "fenleizongshu"
    // leaves 68 alone.
    const QStringList after = subsearchIds(m_finder, before, {QStringLiteral("fenleizongshu")});
    QCOMPARE(after, QStringList{QStringLiteral("68")});
    // What was not there before stays out, though the terms find it.
    QCOMPARE(subsearchIds(m_finder, {QStringLiteral("1")}, {QStringLiteral("plph")}),
             QStringList());
}

void TestDesktopSearch::metas_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("known");
    QTest::newRow("98") << "98" << true;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("36, deprecated") << "36" << true;
    // 0 and 100 both fall outside the ids the provider knows.
    QTest::newRow("0") << "0" << false;
    QTest::newRow("100") << "100" << false;
    // Only the plain decimal form counts, so a leading zero, a sign or a space is refused even
    // though each still names 98.
    QTest::newRow("leading zero") << "098" << false;
    QTest::newRow("sign") << "+98" << false;
    QTest::newRow("spaces") << " 98" << false;
    QTest::newRow("empty") << "" << false;
    // 10240 nines overflow any int and have to be refused rather than wrapped into a known id.
    QTest::newRow("huge") << QString(10240, QLatin1Char('9')) << false;
}

void TestDesktopSearch::metas()
{
    QFETCH(QString, id);
    QFETCH(bool, known);

    // Empty actions and no parent are enough here, since only metas are asked for.
    GnomeSearchProvider provider(m_finder, {}, nullptr);
    // A known id yields one map; an unknown id is left out rather than given an empty one.
    const QList<QVariantMap> metas = provider.GetResultMetas({id});
    QCOMPARE(metas.size(), known ? 1 : 0);
    if (!known)
        return;
    // catalogueEntry returns a pointer, which is dereferenced only after the id is known.
    const SnippetEntry &entry = *catalogueEntry(id.toInt());
    const QVariantMap meta = metas.front();
    QCOMPARE(meta.value("id").toString(), id);
    // fromUtf8 reads up to the terminator, and left() then bounds the name by the caption's size.
    QCOMPARE(
        meta.value("name").toString(),
        QString::fromUtf8(entry.caption.data()).left(static_cast<qsizetype>(entry.caption.size())));
    const QString description = meta.value("description").toString();
    // What WordPress says of a deprecated entry, then the group box.
    const QString note =
        entry.deprecated ? QString::fromStdString(deprecationNote(entry)) + QStringLiteral(" · ")
                         : QString();
    // For a deprecated entry the description begins with its note and " · ", then the group
    // caption and " · "; any other entry starts straight at the group caption.
    QVERIFY2(description.startsWith(note + QString::fromUtf8(catalogueGroup(entry.group)->caption)
                                    + QStringLiteral(" · ")),
             qPrintable(description));
    // The 弃用 mark appears exactly when the entry is deprecated.
    QCOMPARE(description.contains(QStringLiteral("弃用")), entry.deprecated.has_value());
    // The description must stay on a single line.
    QVERIFY(!description.contains(QLatin1Char('\n')));
    // gicon names the app id as its icon.
    QCOMPARE(meta.value("gicon").toString(), QStringLiteral(QUILLO_APP_ID));
}

void TestDesktopSearch::activateAndLaunch()
{
    Recorded recorded;
    // recorded has to outlive the provider, since the callbacks capture it.
    GnomeSearchProvider provider(m_finder, recorded.actions(), nullptr);
    // Activating a result opens its entry with copy set.
    provider.ActivateResult(QStringLiteral("98"), {QStringLiteral("plph")}, 0);
    // An unknown id opens nothing.
    provider.ActivateResult(QStringLiteral("no such"), {}, 0);
    // LaunchSearch joins the terms with single spaces into a find request.
    provider.LaunchSearch({QStringLiteral("get"), QStringLiteral("calendar")}, 0);
    // Blank terms open nothing.
    provider.LaunchSearch({QStringLiteral(" ")}, 0);
    provider.LaunchSearch(QStringList(500, QStringLiteral("abc")), 0);
    // Five calls open three windows: entry 98, the "get calendar" search and the 500-term search.
    QCOMPARE(recorded.opened.size(), 3);
    QCOMPARE(recorded.opened[0], (WindowRequest{98, true, {}}));
    QCOMPARE(recorded.opened[1], (WindowRequest{0, false, QStringLiteral("get calendar")}));
    QVERIFY(recorded.opened[2].find.size() <= kMostQueryLength);
    // The 500 "abc" terms are cut to kMostQueryLength while still starting with the joined terms.
    QVERIFY(recorded.opened[2].find.startsWith(QStringLiteral("abc abc")));
}

void TestDesktopSearch::krunner()
{
    Recorded recorded;
    KRunnerRunner runner(m_finder, recorded.actions(), nullptr);

    const QList<RunnerMatch> matches = runner.Match(QStringLiteral("fenlei"));
    QVERIFY(matches.size() > 1);
    // Relevance falls strictly from each match to the next, so no two matches tie.
    for (qsizetype i = 1; i < matches.size(); ++i)
        QVERIFY(matches[i].relevance < matches[i - 1].relevance);
    // value(0) gives a default match if nothing was found, and the id compare then fails.
    const RunnerMatch first = runner.Match(QStringLiteral("plph")).value(0);
    QCOMPARE(first.id, QStringLiteral("98"));
    QCOMPARE(first.text, QStringLiteral("评论排行"));
    QVERIFY(first.properties.value("subtext").toString().startsWith(QStringLiteral("主题开发")));
    // A 10240-character query matches nothing.
    QVERIFY(runner.Match(QString(10240, QLatin1Char('x'))).isEmpty());
    // The runner offers a single action, the copy.
    QCOMPARE(runner.Actions().size(), 1);
    QCOMPARE(runner.Actions().front().id, kCopyActionId);

    // Running with no action opens the entry with copy set, just as activating a GNOME result
    // does.
    runner.Run(QStringLiteral("98"), {});
    // The copy action calls the copy callback with 5; since the copy succeeds, no window opens.
    runner.Run(QStringLiteral("5"), kCopyActionId);
    // An unknown id, or an unknown action on a known id, does nothing at all.
    runner.Run(QStringLiteral("no such"), kCopyActionId);
    runner.Run(QStringLiteral("5"), QStringLiteral("no such action"));
    // Only entry 98 was opened, and only 5 was copied.
    QCOMPARE(recorded.opened, (QList<WindowRequest>{{98, true, {}}}));
    QCOMPARE(recorded.copied, QList<int>{5});

    // Where a window is needed to copy, the copy action opens one.
    recorded.copies = false;
    // When the copy callback refuses, the runner falls back to opening entry 7 with copy set.
    runner.Run(QStringLiteral("7"), kCopyActionId);
    QCOMPARE(recorded.opened.last(), (WindowRequest{7, true, {}}));
}

// Only a core application is started; none of these tests builds a widget.
QTEST_GUILESS_MAIN(TestDesktopSearch)
#include "tst_desktop_search.moc"
