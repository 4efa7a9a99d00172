// The real program's command line, run with no display at all: what it
// answers on standard output, the one line and exit code 2 for each kind of
// wrong input, the one line and exit code 1 where there is no display, each
// in the locale's language, and that no answer asks the network. --search
// finds what the window's search finds, in its order. --print N gives what a click on
// entry N puts into the code box, for every entry.
#include "local_http_server.h"

#include "base/makers_site.h"
#include "base/version.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_search.h"
#include "catalogue/code_box.h"
#include "platform/look.h"
#include "support/test_support.h"
#include "ui/main_window/main_window.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <memory>

using namespace quillo;

namespace {

// The outcome of one run of the program. The defaults -1 and CrashExit stay when run() times out
// and kills the process, so any caller that compares the exit code or status then fails.
struct Run {
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QByteArray out;
    QByteArray err;
};

// What --print is expected to write for an entry's text.
QByteArray printed(const QString &text)
{
    // Adds a line end only where the text has none. For example, "abc" becomes "abc\n", while
    // "abc\n" stays as it is. Entry 85's row checks that the program adds no second one.
    QByteArray bytes = text.toUtf8();
    if (!bytes.endsWith('\n'))
        bytes += '\n';
    return bytes;
}

// Gives an empty array when catalogueEntry finds no entry for the number. In answers() an empty
// expected output switches to the help check, so a number without an entry would not be compared
// byte for byte.
QByteArray printedEntry(int number)
{
    const SnippetEntry *const entry = catalogueEntry(number);
    return entry ? printed(QString::fromUtf8(entry->text)) : QByteArray();
}

// A display number that no X server on this machine holds.
QString unusedDisplay()
{
    // Counts up from 900 with no upper bound until neither the socket file nor the lock file
    // exists. For example, if only X900's files are present, the answer is ":901".
    for (int n = 900;; ++n) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
            && !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return QStringLiteral(":%1").arg(n);
    }
}

// Whether a process lives whose environment holds `variable` ("NAME=value").
[[maybe_unused]] bool processWithVariableLives(const std::string &variable)
{
    // Every /proc entry is tried. A plain file, or an environ that cannot be opened, leaves the
    // stream failed, gives an empty string and so never matches.
    for (const auto &entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream environ(entry.path() / "environ", std::ios::binary);
        const std::string all{std::istreambuf_iterator<char>(environ),
                              std::istreambuf_iterator<char>()};
        // The environ block separates entries with NUL. A match in the middle therefore has a NUL
        // on both sides, and the first entry has none before it, which the starts_with case
        // covers.
        if (all.find('\0' + variable + '\0') != std::string::npos
            || all.starts_with(variable + '\0'))
            return true;
    }
    return false;
}

// Copies `from` to `to`, folders made as needed, keeping it executable.
[[maybe_unused]] bool copyProgram(const std::filesystem::path &from,
                                  const std::filesystem::path &to)
{
    // The error_code overloads report failures without throwing. copy_file sets error again, so
    // the result rests on the copy itself, and a folder that could not be made shows up as a
    // failed copy.
    std::error_code error;
    std::filesystem::create_directories(to.parent_path(), error);
    // copy_file copies the source's permission bits along with its contents, which is what keeps
    // the copy executable.
    return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing,
                                      error)
           && !error;
}

// The environment with every proxy variable set to origin, so the program's
// version page goes to a server of the test's own.
QProcessEnvironment throughProxy(QProcessEnvironment environment, const std::string &origin)
{
    // Both spellings of both schemes are set because either case may be read, and the version page
    // may be asked for over http or https.
    for (const char *name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY"})
        environment.insert(QString::fromLatin1(name), QString::fromStdString(origin));
    return environment;
}

} // namespace

// QTest runs initTestCase first and then each other private slot in declaration order.
// initTestCase builds m_environment, which every run() without its own environment uses.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void answers_data();
    void answers();
    void helpNamesEveryOption();
    void helpCallsTheProgramQuillo();
    void listIsOneTabSeparatedLinePerEntry();
    void jsonReadsBackAsTheCatalogue();
    void printGivesWhatAClickPutsInTheCodeBox();
    void searchFindsWhatTheWindowFinds_data();
    void searchFindsWhatTheWindowFinds();
    void wrongInput_data();
    void wrongInput();
    void failedWriteIsNoSuccess_data();
    void failedWriteIsNoSuccess();
    void noDisplay_data();
    void noDisplay();
    void inTheLocalesLanguage_data();
    void inTheLocalesLanguage();
    void answersNeverAskTheNetwork_data();
    void answersNeverAskTheNetwork();
    void onlyATrustedHelperIsRun_data();
    void onlyATrustedHelperIsRun();
    void helperEndsWithTheProgram();

private:
    // An empty environment stands for m_environment, so a caller cannot start the program with a
    // truly empty one.
    Run run(const QStringList &arguments,
            const QProcessEnvironment &environment = QProcessEnvironment()) const;

    QTemporaryDir m_runtime;         // an XDG_RUNTIME_DIR without a Wayland socket
    ::test::LocalHttpServer m_proxy; // where a request for the version page would go
    // The system environment with no display, platform, proxy-bypass or language overrides, LANG
    // set to zh_CN.UTF-8 and all proxies pointing at m_proxy. It is built once in initTestCase.
    QProcessEnvironment m_environment;
};

void TestCommandLine::initTestCase()
{
    platform::prepareLook();
    // QUILLO_BINARY is a path fixed at build time; every run starts the program from there.
    QVERIFY(QFile::exists(QStringLiteral(QUILLO_BINARY)));
    QVERIFY(m_runtime.isValid());
    // A zero port is taken as a server that did not start listening.
    QVERIFY(m_proxy.port() != 0);

    m_environment = QProcessEnvironment::systemEnvironment();
    // Without DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM and XDG_SESSION_TYPE the program finds no
    // display. Without no_proxy and all_proxy, the proxy variables alone decide where requests go.
    // Without LC_ALL, LC_MESSAGES and LANGUAGE, which would take precedence over LANG, LANG alone
    // picks the language.
    for (const char *name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "no_proxy",
          "NO_PROXY", "all_proxy", "ALL_PROXY", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        m_environment.remove(QString::fromLatin1(name));
    // The answers' words are checked in Chinese; inTheLocalesLanguage() sets
    // its own.
    m_environment.insert(QStringLiteral("LANG"), QStringLiteral("zh_CN.UTF-8"));
    // m_runtime lives as long as the test object, so this folder exists for every run.
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    m_environment = throughProxy(m_environment, m_proxy.origin());
}

Run TestCommandLine::run(const QStringList &arguments, const QProcessEnvironment &environment) const
{
    QProcess process;
    // A per-row environment replaces m_environment whole rather than adding to it.
    process.setProcessEnvironment(environment.isEmpty() ? m_environment : environment);
    process.start(QStringLiteral(QUILLO_BINARY), arguments);
    Run result;
    // The timeout is 30 seconds. On timeout the process is killed and waited for so that it does
    // not outlive the test, and the Run comes back with its failing defaults and empty outputs.
    if (!process.waitForFinished(30'000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitCode();
    result.exitStatus = process.exitStatus();
    // Both channels are read only after the process has ended; QProcess keeps what was written
    // until then.
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// Each row gives the arguments and the exact bytes expected on standard output. An empty
// expectation means the help text, which is checked only for the word --list.
void TestCommandLine::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("out");

    // For the link entry, --print writes the article page address, kArticlePage, followed by a
    // line end.
    const QByteArray article = printed(QString::fromUtf8(kArticlePage.view()));
    const QByteArray version("quillo " QUILLO_VERSION "\n");
    QTest::newRow("--version") << QStringList{"--version"} << version;
    QTest::newRow("-v") << QStringList{"-v"} << version;
    QTest::newRow("-version, one dash") << QStringList{"-version"} << version;
    QTest::newRow("--print by number") << QStringList{"--print", "1"} << printedEntry(1);
    QTest::newRow("--print=N") << QStringList{"--print=2"} << printedEntry(2);
    QTest::newRow("-print, one dash") << QStringList{"-print", "3"} << printedEntry(3);
    // The leading zeros are ignored, so "007" selects entry 7.
    QTest::newRow("--print with a leading zero")
        << QStringList{"--print", "007"} << printedEntry(7);
    QTest::newRow("--print of a text with its own line end")
        << QStringList{"--print", "85"} << printedEntry(85);
    QTest::newRow("--print of the link entry") << QStringList{"--print", "99"} << article;
    // Captions are looked up exactly, regardless of case, with surrounding spaces trimmed, and as
    // a part when only one caption contains it. "表情" is in entry 80's caption alone, while "博客"
    // matches several and fails in wrongInput_data.
    QTest::newRow("--print by caption") << QStringList{"--print", "禁用表情"} << printedEntry(80);
    QTest::newRow("--print by caption, other case")
        << QStringList{"--print", "SIDEBAR.PHP内容"} << printedEntry(25);
    QTest::newRow("--print by caption, spaces around")
        << QStringList{"--print", " 禁用表情 "} << printedEntry(80);
    QTest::newRow("--print by the one caption with a part")
        << QStringList{"--print", "表情"} << printedEntry(80);
    QTest::newRow("--print of the link by caption")
        << QStringList{"--print", "WP5.0+JS本地翻译(国际化)"} << article;
    // --help comes last here yet still wins, so the output is the help text rather than entry 1.
    QTest::newRow("--help wins over the rest")
        << QStringList{"--print", "1", "--help"} << QByteArray();
}

void TestCommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, out);

    // Every row must also leave standard error empty, so a warning printed along the way fails the
    // row.
    const Run result = run(arguments);
    QCOMPARE(result.exitStatus, QProcess::NormalExit);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    if (out.isEmpty())
        QVERIFY(result.out.contains("--list"));
    else
        QCOMPARE(result.out, out);
}

void TestCommandLine::helpNamesEveryOption()
{
    const Run result = run({QStringLiteral("--help")});
    QCOMPARE(result.exitCode, 0);
    const QString help = QString::fromUtf8(result.out);
    // Each string is looked up as it appears in the help text, and QVERIFY2 names the option that
    // is missing.
    for (const char *option : {"-h, --help", "-v, --version", "--list", "--json", "--print <N>",
                               "--search <QUERY>", "--no-update-check"})
        QVERIFY2(help.contains(QLatin1String(option)), option);
    // Qt's own options are taken, not advertised.
    QVERIFY(!help.contains(QLatin1String("platform ")));
    // Qt's part of the text comes in Chinese as well.
    QVERIFY2(help.startsWith(QStringLiteral("用法：")), qPrintable(help));
    QVERIFY(help.contains(QStringLiteral("选项：")));
}

void TestCommandLine::helpCallsTheProgramQuillo()
{
    // Started by its full path, as a launcher or this test does: the usage
    // line still shows what the user types.
    QVERIFY(QFileInfo(QStringLiteral(QUILLO_BINARY)).isAbsolute());
    const Run result = run({QStringLiteral("--help")});
    QCOMPARE(result.exitCode, 0);
    const QString help = QString::fromUtf8(result.out);
    // section(..., 0, 0) takes the text before the first line end, that is, the usage line. It
    // must show the bare name quillo even though the program was started by its absolute path.
    QCOMPARE(help.section(QLatin1Char('\n'), 0, 0), QStringLiteral("用法：quillo [选项]"));
    QVERIFY2(!help.contains(QStringLiteral(QUILLO_BINARY)), qPrintable(help));
}

void TestCommandLine::listIsOneTabSeparatedLinePerEntry()
{
    const Run result = run({QStringLiteral("--list")});
    QCOMPARE(result.exitCode, 0);
    // chopped(1) drops the final line end so that split() gives no empty last element. For
    // example, "a\nb\n" becomes ["a", "b"].
    QVERIFY(result.out.endsWith('\n'));
    const QStringList lines = QString::fromUtf8(result.out.chopped(1)).split(QLatin1Char('\n'));

    QStringList expected;
    for (const GroupBox &group : catalogueGroups()) {
        // group.page counts from 1, so page - 1 indexes cataloguePages(). The first page is at
        // index 0.
        const QString page =
            QString::fromUtf8(cataloguePages()[static_cast<std::size_t>(group.page - 1)].caption);
        for (const SnippetEntry &entry : group.entries) {
            // The first arg() fills %1 with the number, and the three-argument arg() then fills %2
            // to %4 in a single pass. A caption that itself holds "%1" is therefore not
            // substituted again.
            expected << QStringLiteral("%1\t%2\t%3\t%4")
                            .arg(entry.number)
                            .arg(page, QString::fromUtf8(group.caption),
                                 QString::fromUtf8(entry.caption));
        }
    }
    // The expected lines run through groups in catalogueGroups() order and through entries within
    // each group, so any reordering by --list fails here.
    QCOMPARE(lines, expected);
    // The first line is fixed outright, so a catalogue and a --list that changed in the same way
    // would still be caught.
    QCOMPARE(lines.constFirst(), QStringLiteral("1\t基础标签\t头部常用函数\t博客名称"));
}

void TestCommandLine::jsonReadsBackAsTheCatalogue()
{
    const Run result = run({QStringLiteral("--list"), QStringLiteral("--json")});
    QCOMPARE(result.exitCode, 0);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(result.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(document.isArray());
    const QJsonArray array = document.array();

    // at walks the array in the same catalogue order as --list.
    qsizetype at = 0;
    for (const GroupBox &group : catalogueGroups()) {
        const QString page =
            QString::fromUtf8(cataloguePages()[static_cast<std::size_t>(group.page - 1)].caption);
        for (const SnippetEntry &entry : group.entries) {
            // Checked before at(at++), so an array shorter than the catalogue fails here by name.
            QVERIFY(at < array.size());
            const QJsonObject object = array.at(at++).toObject();
            const QString where = QStringLiteral("entry %1").arg(entry.number);
            // QJsonObject::keys() returns the keys sorted, so the expected list is sorted too.
            // Exactly these seven keys must be present, no more and no fewer.
            QCOMPARE(object.keys(), (QStringList{"caption", "deprecated", "group", "kind", "number",
                                                 "page", "text"}));
            QVERIFY2(object.value(QStringLiteral("number")).toInt() == entry.number,
                     qPrintable(where));
            QCOMPARE(object.value(QStringLiteral("page")).toString(), page);
            QCOMPARE(object.value(QStringLiteral("group")).toString(),
                     QString::fromUtf8(group.caption));
            QCOMPARE(object.value(QStringLiteral("caption")).toString(),
                     QString::fromUtf8(entry.caption));
            QCOMPARE(object.value(QStringLiteral("kind")).toString(),
                     entry.kind == EntryKind::Link ? QStringLiteral("link")
                                                   : QStringLiteral("snippet"));
            QCOMPARE(object.value(QStringLiteral("text")).toString(),
                     QString::fromUtf8(entry.text));
            // The key is always there. It holds an object with since and use for a deprecated
            // entry and is JSON null otherwise.
            const QJsonValue deprecated = object.value(QStringLiteral("deprecated"));
            if (entry.deprecated) {
                QCOMPARE(deprecated.toObject(),
                         (QJsonObject{{"since", QString::fromUtf8(entry.deprecated->since)},
                                      {"use", QString::fromUtf8(entry.deprecated->use)}}));
            } else {
                QVERIFY2(deprecated.isNull(), qPrintable(where));
            }
        }
    }
    // The array may hold nothing beyond the catalogue's entries.
    QCOMPARE(at, array.size());
    // Position 35, the 36th element in catalogue order, is fixed outright, independently of the
    // catalogue data read above.
    QCOMPARE(array.at(35).toObject().value(QStringLiteral("deprecated")).toObject(),
             (QJsonObject{{"since", "2.1.0"}, {"use", "wp_list_categories()"}}));
    // The last element is the link entry, and its text must be the article page address.
    QCOMPARE(array.last().toObject().value(QStringLiteral("text")).toString(),
             QString::fromUtf8(kArticlePage.view()));
}

void TestCommandLine::printGivesWhatAClickPutsInTheCodeBox()
{
    QStringList opened;
    // The opener records each address it is asked to open and reports success. A click on a link
    // entry goes to the opener instead of into the code box.
    MainWindow window(
        [&opened](const QString &address) {
            opened << address;
            return true;
        },
        nullptr);
    CodeBox *const box = window.codeBox();

    int entries = 0;
    for (const GroupBox &group : catalogueGroups()) {
        for (const SnippetEntry &entry : group.entries) {
            ++entries;
            // The box and the list are cleared before each click, so what is read next comes from
            // this click alone.
            box->clear();
            opened.clear();
            QRadioButton *const button = quillo::test::entryButton(window, entry.number);
            QVERIFY(button);
            button->click();
            // value(0) gives an empty string when nothing was opened, and the next check then
            // fails for this entry.
            const QString clicked =
                entry.kind == EntryKind::Link ? opened.value(0) : box->toPlainText();
            const QString where = QStringLiteral("entry %1").arg(entry.number);
            QVERIFY2(!clicked.isEmpty(), qPrintable(where));

            // One process is started per entry, so this test starts the program once for each
            // entry it clicks.
            const Run result = run({QStringLiteral("--print"), QString::number(entry.number)});
            QVERIFY2(result.exitCode == 0,
                     qPrintable(where + QLatin1Char(' ') + QString::fromUtf8(result.err)));
            // The clicked text gets the same single line end that --print adds.
            QVERIFY2(result.out == printed(clicked), qPrintable(where));
        }
    }
    // The number of entries clicked must be exactly 99, the range that --print accepts.
    QCOMPARE(entries, 99);
}

// The second column names what the best match matched. An empty value means the search finds
// nothing and the program exits with 1.
void TestCommandLine::searchFindsWhatTheWindowFinds_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("first"); // what the best match matched; empty: nothing found

    QTest::newRow("pinyin further in") << "fenlei"
                                       << "pinyin";
    QTest::newRow("initials, a character read two ways") << "plph"
                                                         << "initials";
    QTest::newRow("initials") << "jybq"
                              << "initials";
    QTest::newRow("pinyin from the start") << "jinyong"
                                           << "pinyin";
    QTest::newRow("words apart in the code") << "get calendar"
                                             << "code";
    QTest::newRow("a word of the code") << "wp_head"
                                        << "code";
    QTest::newRow("a piece of the caption") << "表情"
                                            << "caption";
    QTest::newRow("words apart, one in the caption, one in the code") << "emoji 禁用"
                                                                      << "caption";
    QTest::newRow("a group box's caption") << "网站优化"
                                           << "group";
    QTest::newRow("nothing found") << "xyzzyq" << QString();
}

void TestCommandLine::searchFindsWhatTheWindowFinds()
{
    QFETCH(QString, query);
    QFETCH(QString, first);

    // What the window's search lists, in its order, as --list writes it.
    const std::vector<EntryMatch> found = CatalogueSearch().find(query);
    // An empty expectation and an empty result must agree, so a row that expects a match but finds
    // none fails here.
    QCOMPARE(found.empty(), first.isEmpty());
    QByteArray lines;
    for (const EntryMatch &match : found) {
        const SnippetEntry &entry = *match.entry;
        // Formatted like a --list line. entry.page counts from 1, and the group is looked up from
        // the entry itself rather than from a walk over the groups.
        lines += QStringLiteral("%1\t%2\t%3\t%4\n")
                     .arg(entry.number)
                     .arg(QString::fromUtf8(
                              cataloguePages()[static_cast<std::size_t>(entry.page - 1)].caption),
                          QString::fromUtf8(catalogueGroup(entry.group)->caption),
                          QString::fromUtf8(entry.caption))
                     .toUtf8();
    }
    // Exit code 1 with empty output when nothing matches, 0 otherwise.
    const int exitCode = found.empty() ? 1 : 0;

    const Run plain = run({QStringLiteral("--search"), query});
    QCOMPARE(plain.err, QByteArray());
    QCOMPARE(plain.exitCode, exitCode);
    QCOMPARE(plain.out, lines);

    // --json is added after the query, so the same search must also come out in JSON.
    const Run json = run({QStringLiteral("--search"), query, QStringLiteral("--json")});
    QCOMPARE(json.err, QByteArray());
    QCOMPARE(json.exitCode, exitCode);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray array = document.array();
    // The JSON array must have exactly as many elements as the in-process search finds, and in the
    // same order, as the number check below shows.
    QCOMPARE(array.size(), qsizetype(found.size()));
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonObject object = array.at(i).toObject();
        // The same keys as the --list JSON, plus "matched".
        QCOMPARE(object.keys(), (QStringList{"caption", "deprecated", "group", "kind", "matched",
                                             "number", "page", "text"}));
        QCOMPARE(object.value(QStringLiteral("number")).toInt(),
                 found[static_cast<std::size_t>(i)].entry->number);
        // Each element's "matched" must be one of these five kinds, though only the first
        // element's is compared with the row.
        QVERIFY(QStringList({"caption", "pinyin", "initials", "group", "code"})
                    .contains(object.value(QStringLiteral("matched")).toString()));
    }
    if (!array.isEmpty())
        QCOMPARE(array.first().toObject().value(QStringLiteral("matched")).toString(), first);
}

// Each row must produce a single line on standard error that contains both the wrong piece and the
// hint. The hints are in Chinese because of LANG.
void TestCommandLine::wrongInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("wrong");   // the line names what was wrong
    QTest::addColumn<QString>("nearest"); // and the nearest valid choice

    QTest::newRow("misspelt option") << QStringList{"--lst"} << "--lst"
                                     << "最接近的是 --list";
    QTest::newRow("misspelt version") << QStringList{"--vesion"} << "--vesion"
                                      << "最接近的是 --version";
    QTest::newRow("beginning of an option, one dash") << QStringList{"-pri", "3"} << "-pri"
                                                      << "最接近的是 --print";
    QTest::newRow("misspelt Qt option") << QStringList{"-plaform", "xcb"} << "-plaform"
                                        << "最接近的是 -platform";
    QTest::newRow("option like none") << QStringList{"--frobnicate"} << "--frobnicate"
                                      << "--help、--version、--list、--json、--print";
    QTest::newRow("--print without an entry") << QStringList{"--print"} << "--print"
                                              << "例如 --print 1";
    QTest::newRow("--print with an empty entry") << QStringList{"--print="} << "--print"
                                                 << "编号（1 到 99）或标题";
    // 100 is one above the last entry, so the hint names 99 as the nearest.
    QTest::newRow("number above the range") << QStringList{"--print", "100"} << "100"
                                            << "最接近的是 99";
    // A number too large for any integer must still be reported as it was written, with 99 as the
    // nearest, rather than wrapping around into the range.
    QTest::newRow("number far above the range")
        << QStringList{"--print", "99999999999999999999"} << "99999999999999999999"
        << "最接近的是 99";
    QTest::newRow("number zero") << QStringList{"--print", "0"} << "编号为 0 "
                                 << "最接近的是 1";
    // "-3" follows --print, so it is taken as its value, not as an option, and is answered with 1
    // as the nearest.
    QTest::newRow("negative number") << QStringList{"--print", "-3"} << "-3"
                                     << "最接近的是 1";
    // One wrong character in the caption of entry 80 still leads to entry 80 being named with its
    // correct caption.
    QTest::newRow("caption with a slip") << QStringList{"--print", "禁用表晴"} << "禁用表晴"
                                         << "最接近的是 80 “禁用表情”";
    QTest::newRow("caption matching nothing") << QStringList{"--print", "xyzzy"} << "“xyzzy”"
                                              << "quillo --list";
    // A part found in several captions names each candidate with its number.
    QTest::newRow("caption matching several") << QStringList{"--print", "博客"} << "“博客”"
                                              << "1 “博客名称”、12 “博客域名”";
    QTest::newRow("value for a switch") << QStringList{"--list=yes"} << "--list"
                                        << "请只写 --list";
    QTest::newRow("value for --no-update-check")
        << QStringList{"--no-update-check=1"} << "--no-update-check"
        << "请只写 --no-update-check";
    QTest::newRow("beginning of --no-update-check") << QStringList{"--no-update"} << "--no-update"
                                                    << "最接近的是 --no-update-check";
    QTest::newRow("--json alone") << QStringList{"--json"} << "--json"
                                  << "quillo --list --json";
    QTest::newRow("--list with --print") << QStringList{"--list", "--print", "3"} << "--list"
                                         << "--print";
    QTest::newRow("argument that is an entry") << QStringList{"3"} << "“3”"
                                               << "--print 3";
    QTest::newRow("argument that is nothing") << QStringList{"xyzzy"} << "“xyzzy”"
                                              << "quillo --help";
    QTest::newRow("--search without a query") << QStringList{"--search"} << "--search"
                                              << "例如 --search jybq";
    QTest::newRow("--search with an empty query") << QStringList{"--search="} << "--search"
                                                  << "查询词是空的";
    QTest::newRow("--search with blanks") << QStringList{"--search", " \t "} << "--search"
                                          << "查询词是空的";
    // A 257-character query is refused, and the line must name both its length and the limit of
    // 256.
    QTest::newRow("--search with a query longer than the field takes")
        << QStringList{"--search", QString(257, QLatin1Char('a'))} << "257"
        << "256";
    QTest::newRow("--search with --print")
        << QStringList{"--search", "a", "--print", "3"} << "--print"
        << "--search";
    // The line end, ESC and BEL must appear as \n, \e and \x07, so that the message stays on one
    // line and no raw control character reaches the terminal.
    QTest::newRow("argument with a line end and a terminal's escape")
        << QStringList{"a\nb\x1b]0;title\a"} << "“a\\nb\\e]0;title\\x07”"
        << "quillo --help";
}

// Every wrong-input row must give a normal exit with code 2, nothing on standard output and
// exactly one line on standard error.
void TestCommandLine::wrongInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, wrong);
    QFETCH(QString, nearest);

    const Run result = run(arguments);
    QCOMPARE(result.exitStatus, QProcess::NormalExit);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QByteArray());
    const QString err = QString::fromUtf8(result.err);
    QVERIFY2(err.startsWith(QLatin1String("quillo: ")), qPrintable(err));
    // Ending with a line end and containing only one line end together mean a single complete
    // line.
    QVERIFY2(err.endsWith(QLatin1Char('\n')) && err.count(QLatin1Char('\n')) == 1, qPrintable(err));
    QVERIFY2(err.contains(wrong), qPrintable(err));
    QVERIFY2(err.contains(nearest), qPrintable(err));
}

// Writes to /dev/full fail for lack of space, and writes to a closed descriptor fail outright. In
// both cases the program must report the failure rather than exit with 0.
void TestCommandLine::failedWriteIsNoSuccess_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("closed"); // standard output closed, else /dev/full

    QTest::newRow("--print to a full disk") << QStringList{"--print", "98"} << false;
    QTest::newRow("--print, output closed") << QStringList{"--print", "80"} << true;
    QTest::newRow("--list, output closed") << QStringList{"--list"} << true;
    QTest::newRow("--list --json, output closed") << QStringList{"--list", "--json"} << true;
    QTest::newRow("--help, output closed") << QStringList{"--help"} << true;
    QTest::newRow("--version, output closed") << QStringList{"--version"} << true;
}

void TestCommandLine::failedWriteIsNoSuccess()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, closed);

    QProcess process;
    process.setProcessEnvironment(m_environment);
    if (closed)
        process.setChildProcessModifier([] { close(STDOUT_FILENO); });
    else
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(QUILLO_BINARY), arguments);
    // The wait must succeed within 30 seconds; a program that hangs on a failed write fails here.
    QVERIFY(process.waitForFinished(30'000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // Exit code 1 here, unlike the 2 for wrong input, and exactly one line on standard error.
    QCOMPARE(process.exitCode(), 1);
    const QByteArray err = process.readAllStandardError();
    QVERIFY2(err.startsWith("quillo: ") && err.count('\n') == 1, err.constData());
}

// Each row starts the window in its own way with no display reachable. An empty variable means
// nothing is added to the environment.
void TestCommandLine::noDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");

    QTest::newRow("nothing set") << QStringList{} << QString() << QString();
    QTest::newRow("xcb asked for") << QStringList{"-platform", "xcb"} << QString() << QString();
    QTest::newRow("xcb through the environment") << QStringList{} << "QT_QPA_PLATFORM"
                                                 << "xcb";
    QTest::newRow("wayland asked for")
        << QStringList{"-platform", "wayland"} << QString() << QString();
    // DISPLAY is set to a number with no socket and no lock file, so connecting to it fails.
    QTest::newRow("X display that is not there") << QStringList{} << "DISPLAY" << unusedDisplay();
}

void TestCommandLine::noDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, variable);
    QFETCH(QString, value);

    // A copy, so one row's variable does not carry over into later tests.
    QProcessEnvironment environment = m_environment;
    if (!variable.isEmpty())
        environment.insert(variable, value);
    const Run result = run(arguments, environment);
    // Not Qt's abort: a normal exit with 1 and one line.
    QCOMPARE(result.exitStatus, QProcess::NormalExit);
    QCOMPARE(result.exitCode, 1);
    const QString err = QString::fromUtf8(result.err);
    QVERIFY2(err.startsWith(QLatin1String("quillo: ")) && err.count(QLatin1Char('\n')) == 1,
             qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("图形会话")), qPrintable(err));
}

// The rows show that C.UTF-8 and en_US.UTF-8 both give the English wording and zh_CN.UTF-8 gives
// the Chinese.
void TestCommandLine::inTheLocalesLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("usage");   // the help's first line
    QTest::addColumn<QString>("wrong");   // quillo --lst
    QTest::addColumn<QString>("display"); // in the line said without a display

    QTest::newRow("C.UTF-8") << "C.UTF-8"
                             << "Usage: quillo [options]"
                             << "quillo: unknown option --lst; the nearest is --list\n"
                             << "needs a graphical session";
    QTest::newRow("en_US.UTF-8") << "en_US.UTF-8"
                                 << "Usage: quillo [options]"
                                 << "quillo: unknown option --lst; the nearest is --list\n"
                                 << "needs a graphical session";
    QTest::newRow("zh_CN.UTF-8") << "zh_CN.UTF-8"
                                 << "用法：quillo [选项]"
                                 << "quillo: 未知的选项 --lst，最接近的是 --list\n"
                                 << "需要图形会话";
}

void TestCommandLine::inTheLocalesLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QString, usage);
    QFETCH(QString, wrong);
    QFETCH(QString, display);

    QProcessEnvironment environment = m_environment;
    // Replaces the zh_CN.UTF-8 set in initTestCase for this row alone.
    environment.insert(QStringLiteral("LANG"), lang);

    const Run help = run({QStringLiteral("--help")}, environment);
    QCOMPARE(help.exitCode, 0);
    QCOMPARE(QString::fromUtf8(help.out).section(QLatin1Char('\n'), 0, 0), usage);

    const Run misspelt = run({QStringLiteral("--lst")}, environment);
    QCOMPARE(misspelt.exitCode, 2);
    // The whole standard error text is compared, including its single final line end.
    QCOMPARE(QString::fromUtf8(misspelt.err), wrong);

    // With no arguments the program tries to start its window, and without a display it exits with
    // 1 and a line in the locale's language.
    const Run window = run({}, environment);
    QCOMPARE(window.exitCode, 1);
    QVERIFY2(QString::fromUtf8(window.err).contains(display), window.err.constData());
}

// The first seven rows must end without any connection to the proxy. The two offscreen rows start
// a real window and show whether the check asks when it should.
void TestCommandLine::answersNeverAskTheNetwork_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("--version") << QStringList{"--version"};
    QTest::newRow("--list") << QStringList{"--list"};
    QTest::newRow("--list --json") << QStringList{"--list", "--json"};
    QTest::newRow("--print") << QStringList{"--print", "98"};
    QTest::newRow("wrong input") << QStringList{"--lst"};
    QTest::newRow("no display") << QStringList{};
    // The control: the window's start does ask, through the same proxy, and
    // Qt's -platform reaches Qt.
    QTest::newRow("window") << QStringList{"-platform", "offscreen"};
    QTest::newRow("window without the check")
        << QStringList{"-platform", "offscreen", "--no-update-check"};
}

void TestCommandLine::answersNeverAskTheNetwork()
{
    QFETCH(QStringList, arguments);

    // A proxy of this row's own: a helper left over from another test may
    // still knock at the shared one.
    ::test::LocalHttpServer proxy;
    // Only proxy.connections() is read here, so what the proxy answers matters only in that the
    // program is not sent anything useful.
    proxy.setAnswer(::test::Answer::silence());
    QVERIFY(proxy.port() != 0);
    QProcessEnvironment environment = throughProxy(m_environment, proxy.origin());

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUILLO_BINARY), arguments);
    QVERIFY(process.waitForStarted());
    // Only the offscreen rows start a window; every other row is expected to end by itself.
    const bool window = arguments.contains(QLatin1String("offscreen"));
    // With QUILLO_UPDATE_CHECK false at build time, no row expects a request, and the first window
    // row takes the no-request branch.
    const bool asks =
        QUILLO_UPDATE_CHECK && !arguments.contains(QLatin1String("--no-update-check"));
    if (window && asks) {
        // QTRY_VERIFY_WITH_TIMEOUT keeps processing events while it polls, for up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(proxy.connections() > 0, 20'000);
        // The request was made while the window stayed up; asking must not end the program.
        QCOMPARE(process.state(), QProcess::Running);
        process.kill();
        QVERIFY(process.waitForFinished());
        return;
    }
    if (window) {
        // The window is up and stays, and nothing has asked.
        QTest::qWait(1500);
        QCOMPARE(process.state(), QProcess::Running);
        QCOMPARE(proxy.connections(), 0);
        process.kill();
        QVERIFY(process.waitForFinished());
        return;
    }
    // Rows without a window must end by themselves within 30 seconds.
    QVERIFY(process.waitForFinished(30'000));
    // A helper started on the way would ask at once; give it that time.
    QTest::qWait(300);
    QCOMPARE(proxy.connections(), 0);
}

void TestCommandLine::onlyATrustedHelperIsRun_data()
{
    // Copies of the program and of the helper, at places relative to a fresh
    // tree in the build folder, or to the build folder itself where
    // inBuildFolder is set.
    QTest::addColumn<bool>("inBuildFolder");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("helper");
    // Made a folder that anyone may write, as /tmp is (mode 1777).
    QTest::addColumn<QString>("shared");
    // Given to another user, with the folders above it up to `shared`.
    QTest::addColumn<bool>("othersHelper");
    QTest::addColumn<bool>("asks");

    // Program and helper are placed as bin/quillo and libexec/quillo/quillo-fetch. The other rows
    // change where the helper is, who owns it, or the folder above it.
    QTest::newRow("at its installed place (the control)")
        << false << "bin/quillo"
        << "libexec/quillo/quillo-fetch" << QString() << false << true;
    // A helper in the program's own folder is not run, so no request is made.
    QTest::newRow("planted beside the program")
        << false << "bin/quillo"
        << "bin/quillo-fetch" << QString() << false << false;
    QTest::newRow("beside a copy at the build folder's top")
        << true << "quillo"
        << "quillo-fetch" << QString() << false << false;
    // S is made writable by anyone with the sticky bit set, but every file is the test's own, and
    // the helper is still run.
    QTest::newRow("ours under a sticky folder anyone may write") << false << "S/bin/quillo"
                                                                 << "S/libexec/quillo/quillo-fetch"
                                                                 << "S" << false << true;
    // The program sits at S/victim/quillo, so the helper is at the same relative place as in the
    // control row. Its folders below S, however, belong to user 65534, and it must not be run.
    QTest::newRow("planted by another user under a folder anyone may write")
        << false << "S/victim/quillo"
        << "S/libexec/quillo/quillo-fetch"
        << "S" << true << false;
}

void TestCommandLine::onlyATrustedHelperIsRun()
{
#if !QUILLO_UPDATE_CHECK
    QSKIP("built without the update check");
#else
    QFETCH(bool, inBuildFolder);
    QFETCH(QString, program);
    QFETCH(QString, helper);
    QFETCH(QString, shared);
    QFETCH(bool, othersHelper);
    QFETCH(bool, asks);
    // lchown to another user needs root, so without root only this row is skipped.
    if (othersHelper && geteuid() != 0)
        QSKIP("needs root to give the helper to another user");

    // The tree lies in the build folder, whose folders are as trusted as the
    // build's own programs.
    const QTemporaryDir tree(QStringLiteral(QUILLO_TRUSTED_FOLDER "/planted-XXXXXX"));
    QVERIFY(tree.isValid());
    // In the build-folder row the copies go straight into QUILLO_BUILD_FOLDER, and the tree is
    // left empty.
    const std::filesystem::path top =
        std::filesystem::path(inBuildFolder ? QUILLO_BUILD_FOLDER : tree.path().toStdString());
    // Read by others too, as an installation is.
    std::filesystem::permissions(tree.path().toStdString(), std::filesystem::perms(0755));
    const std::filesystem::path programCopy = top / program.toStdString();
    const std::filesystem::path helperCopy = top / helper.toStdString();
    QVERIFY(copyProgram(QUILLO_BINARY, programCopy));
    QVERIFY(copyProgram(QUILLO_FETCH_HELPER, helperCopy));
    // The guard removes both copies on every way out of the test, failed checks included. This
    // matters in the build-folder row, whose copies lie outside the temporary tree.
    const auto removeCopies = qScopeGuard([&] {
        std::filesystem::remove(programCopy);
        std::filesystem::remove(helperCopy);
    });
    if (!shared.isEmpty())
        QCOMPARE(chmod((top / shared.toStdString()).c_str(), 01777), 0);
    if (othersHelper) {
        const std::filesystem::path stop = top / shared.toStdString();
        // The walk goes upward from the helper file and stops before S. In the last row it changes
        // S/libexec/quillo/quillo-fetch, S/libexec/quillo and S/libexec, and leaves S as it is.
        // lchown does not follow symbolic links.
        for (auto place = helperCopy; place != stop; place = place.parent_path())
            QCOMPARE(lchown(place.c_str(), 65534, 65534), 0);
    }

    ::test::LocalHttpServer proxy;
    QVERIFY(proxy.port() != 0);
    QProcessEnvironment environment = throughProxy(m_environment, proxy.origin());
    QProcess process;
    process.setProcessEnvironment(environment);
    // The copy is started by its own path, so it starts from the copied layout rather than from
    // QUILLO_BINARY.
    process.start(QString::fromStdString(programCopy.string()),
                  {QStringLiteral("-platform"), QStringLiteral("offscreen")});
    QVERIFY(process.waitForStarted());
    // The program is killed on every way out, including a failed poll.
    const auto end = qScopeGuard([&process] {
        process.kill();
        process.waitForFinished();
    });
    if (asks) {
        QTRY_VERIFY_WITH_TIMEOUT(proxy.connections() > 0, 20'000);
        return;
    }
    // A helper that runs asks at once; without one, the check has failed and
    // the windows are up.
    QTest::qWait(2000);
    QCOMPARE(process.state(), QProcess::Running);
    QCOMPARE(proxy.connections(), 0);
#endif
}

void TestCommandLine::helperEndsWithTheProgram()
{
#if !QUILLO_UPDATE_CHECK
    QSKIP("built without the update check");
#else
    // A display that takes the connection and drops it once the helper has
    // asked for the version page: Qt cannot start, and the program ends
    // early while its helper waits for a server that never answers.
    const int display = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    QVERIFY(display >= 0);
    const auto closeDisplay = qScopeGuard([display] { close(display); });
    // X display N listens on TCP port 6000 + N. Numbers 60 to 199 are tried until one binds; for
    // example, if 6060 is taken, display 61 on port 6061 is used.
    int number = 60;
    for (; number < 200; ++number) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(6000 + number));
        if (bind(display, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
            break;
    }
    // A number of 200 means that no port could be bound.
    QVERIFY(number < 200 && listen(display, 4) == 0);
    ::test::LocalHttpServer proxy;
    proxy.setAnswer(::test::Answer::silence());
    QVERIFY(proxy.port() != 0);
    QProcessEnvironment environment = throughProxy(m_environment, proxy.origin());
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral("127.0.0.1:%1").arg(number));
    // The helper takes the program's environment: this marks it.
    const QString mark = QStringLiteral("QUILLO_TEST_MARK=%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QDateTime::currentMSecsSinceEpoch());
    // section() splits the mark at its single '=', giving the name QUILLO_TEST_MARK and the
    // pid-time value. Only the child's environment gets it, so the test process never matches
    // itself.
    environment.insert(mark.section(QLatin1Char('='), 0, 0), mark.section(QLatin1Char('='), 1));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUILLO_BINARY), QStringList());
    QVERIFY(process.waitForStarted());
    // The accepted display connections are held open until the proxy has been asked, which keeps
    // the program running until its helper has made its request.
    std::vector<int> connections;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // Accepts every connection that is waiting and stops once accept4 returns -1.
            for (int one; (one = accept4(display, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
                connections.push_back(one);
            return proxy.connections() > 0 && !connections.empty();
        }(),
        20'000);
    // Closing the connections drops the display, so the program ends while its helper still waits
    // on the proxy.
    for (const int connection : connections)
        close(connection);
    QVERIFY(process.waitForFinished(20'000));
    QCOMPARE(process.exitCode(), 1);

    // The mark is unique per run through the pid and the time, so a process still holding it can
    // only have been started by this run's program.
    QTRY_VERIFY_WITH_TIMEOUT(!processWithVariableLives(mark.toStdString()), 1000);
#endif
}

// QTEST_MAIN creates the application object and runs the test slots; the MainWindow built in
// printGivesWhatAClickPutsInTheCodeBox needs that object.
QTEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"
