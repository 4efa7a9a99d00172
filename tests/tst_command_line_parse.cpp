// Reading the command line, in this process and without any output: what
// each list of arguments asks for (an answer, the window with its options,
// or what is wrong with them, word for word, in Chinese and in English), and
// which of the two the environment asks for. The runs of the real program
// are tst_command_line's.
#include "app/command_line.h"
#include "app/command_line_text.h"

#include <QTest>

using namespace quillo;
using Action = CommandLine::Action;

// Registering CommandLine and Language as metatypes lets QTest data columns hold them, so
// addColumn and QFETCH can take them in the data-driven slots below.
Q_DECLARE_METATYPE(quillo::CommandLine)
Q_DECLARE_METATYPE(quillo::Language)

namespace QTest {

// On a QCOMPARE mismatch between two CommandLine values, QTest prints this text for each side, so
// a failing row shows every field side by side instead of only the fact that they differ.
template <>
char *toString(const CommandLine &commandLine)
{
    // The single .arg(platform, display) call fills %3 and %4 together. The three request fields
    // are first formatted into their own small string, in the same entry, copy, find order as the
    // aggregate in opening(), and that string fills %9.
    const QString text =
        QStringLiteral("action %1, entry %2, platform \"%3\", display \"%4\", update check %5, "
                       "problem \"%6\", language %7, query \"%8\", request %9")
            .arg(int(commandLine.action))
            .arg(commandLine.entry)
            .arg(commandLine.start.platform, commandLine.start.display)
            .arg(commandLine.start.updateCheck)
            .arg(commandLine.problem)
            .arg(int(commandLine.language))
            .arg(commandLine.query)
            .arg(QStringLiteral("%1 %2 \"%3\"")
                     .arg(commandLine.start.request.entry)
                     .arg(commandLine.start.request.copy)
                     .arg(commandLine.start.request.find));
    // qPrintable's buffer lives only until the end of this statement, so qstrdup copies it onto
    // the heap. QTest takes that copy and frees it after printing.
    return qstrdup(qPrintable(text));
}

} // namespace QTest

namespace {

// In Chinese, unless said otherwise.
CommandLine answer(Action action, int entry = 0)
{
    // The default-constructed CommandLine supplies every field a row does not set. So each
    // expected value also states that parse leaves those fields at their defaults.
    CommandLine commandLine;
    commandLine.action = action;
    commandLine.entry = entry;
    // Each row of parse_data is parsed with Language::Chinese, and the rows expect that language
    // carried into the result.
    commandLine.language = Language::Chinese;
    return commandLine;
}

// The expected result for arguments that open the main window. With the defaults it means no
// -platform or -display was given and the update check stays on. For example, "-platform xcb
// -display :3" expects window("xcb", ":3").
CommandLine window(const QString &platform = {}, const QString &display = {},
                   bool updateCheck = true)
{
    CommandLine commandLine = answer(Action::OpenWindow);
    commandLine.start.platform = platform;
    commandLine.start.display = display;
    commandLine.start.updateCheck = updateCheck;
    return commandLine;
}

// A window that also carries a start request. The --find rows use entry 0 together with a find
// text, and "--copy --open=5" expects opening(5, true).
CommandLine opening(int entry, bool copy = false, const QString &find = {})
{
    CommandLine commandLine = window();
    commandLine.start.request = {entry, copy, find};
    return commandLine;
}

// The problem arrives as a char literal and is decoded as UTF-8 because the expected Chinese
// messages sit in the source as literals. The language parameter lets inEnglish_data reuse this
// for its rows.
CommandLine wrong(const char *problem, Language language = Language::Chinese)
{
    CommandLine commandLine = answer(Action::Wrong);
    commandLine.problem = QString::fromUtf8(problem);
    commandLine.language = language;
    return commandLine;
}

// Defaults to Action::Search. The --json rows pass Action::SearchJson instead. The query is stored
// exactly as given.
CommandLine search(const QString &query, Action action = Action::Search)
{
    CommandLine commandLine = answer(action);
    commandLine.query = query;
    return commandLine;
}

// Starts from an empty QProcessEnvironment, so the machine's own LANG and LC_* variables never
// reach languageOf. section(0, 0) takes the name before the first '=', and section(1) takes
// everything after it. So "LC_ALL=" yields an empty value, and a value that itself contains '='
// stays whole.
QProcessEnvironment environmentOf(const QStringList &variables)
{
    QProcessEnvironment environment;
    for (const QString &variable : variables)
        environment.insert(variable.section(QLatin1Char('='), 0, 0),
                           variable.section(QLatin1Char('='), 1));
    return environment;
}

} // namespace

// Each _data slot fills a table of rows, and its twin slot runs once per row through QFETCH. No
// QApplication is created (see QTEST_APPLESS_MAIN), so parsing and the choice of language must
// work without one.
class TestCommandLineParse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void argumentsShownOnOneLine_data();
    void argumentsShownOnOneLine();
    void inEnglish_data();
    void inEnglish();
    void languageOfTheEnvironment_data();
    void languageOfTheEnvironment();
};

void TestCommandLineParse::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine>("expected");

    // The lists hold only what follows the program name: an empty list is the plain window, and
    // "3" alone is treated as a stray argument.
    QTest::newRow("nothing: the window") << QStringList{} << window();
    QTest::newRow("--no-update-check") << QStringList{"--no-update-check"} << window({}, {}, false);
    // Qt's own -platform and -display are taken into start rather than rejected. Other Qt options
    // such as -style and -reverse are accepted but leave no trace in the result.
    QTest::newRow("Qt's -platform and -display reach the window")
        << QStringList{"-platform", "xcb", "-display", ":3"} << window("xcb", ":3");
    QTest::newRow("-platform=value") << QStringList{"-platform=offscreen"} << window("offscreen");
    QTest::newRow("Qt's other options pass")
        << QStringList{"-style", "fusion", "-reverse"} << window();
    // The Qt option is also accepted with two dashes, and it combines with --no-update-check.
    QTest::newRow("all at once") << QStringList{"--platform", "wayland", "--no-update-check"}
                                 << window("wayland", {}, false);
    // A lone "--" still gives the window. Compare the last row, where an option after "--" becomes
    // a stray argument.
    QTest::newRow("-- alone") << QStringList{"--"} << window();

    QTest::newRow("--help") << QStringList{"--help"} << answer(Action::Help);
    QTest::newRow("-h") << QStringList{"-h"} << answer(Action::Help);
    QTest::newRow("-help, one dash") << QStringList{"-help"} << answer(Action::Help);
    // Precedence as these rows fix it: --help beats any other request, even a --list/--print
    // conflict that would be Wrong on its own. An unknown option, however, beats --version, and a
    // stray argument beats --help.
    QTest::newRow("--help wins over the rest")
        << QStringList{"--print", "1", "--version", "--help"} << answer(Action::Help);
    QTest::newRow("--help wins over a conflict")
        << QStringList{"--list", "--print", "3", "--help"} << answer(Action::Help);
    QTest::newRow("--version") << QStringList{"--version"} << answer(Action::Version);
    QTest::newRow("-v") << QStringList{"-v"} << answer(Action::Version);
    QTest::newRow("--version wins over --list")
        << QStringList{"--list", "--version"} << answer(Action::Version);
    QTest::newRow("--list") << QStringList{"--list"} << answer(Action::List);
    // Repeating a switch is not an error. --json turns List into ListJson whichever comes first.
    QTest::newRow("--list twice") << QStringList{"--list", "--list"} << answer(Action::List);
    QTest::newRow("--list --json") << QStringList{"--list", "--json"} << answer(Action::ListJson);
    QTest::newRow("--json --list") << QStringList{"--json", "--list"} << answer(Action::ListJson);
    // Numbers allow a leading '+' and leading zeros ("+5" gives 5, "007" gives 7), and a later
    // --print replaces an earlier one.
    QTest::newRow("--print N") << QStringList{"--print", "80"} << answer(Action::Print, 80);
    QTest::newRow("--print=N") << QStringList{"--print=2"} << answer(Action::Print, 2);
    QTest::newRow("-print N") << QStringList{"-print", "3"} << answer(Action::Print, 3);
    QTest::newRow("--print +N") << QStringList{"--print", "+5"} << answer(Action::Print, 5);
    QTest::newRow("--print 007") << QStringList{"--print", "007"} << answer(Action::Print, 7);
    QTest::newRow("--print, the last one counts")
        << QStringList{"--print", "1", "--print", "2"} << answer(Action::Print, 2);
    // A caption resolves to its entry number. The next row expects surrounding spaces to be
    // trimmed and case to be ignored, so " sidebar.php内容 " finds entry 25.
    QTest::newRow("--print by caption")
        << QStringList{"--print", "禁用表情"} << answer(Action::Print, 80);
    QTest::newRow("--print by caption, other case, spaces around")
        << QStringList{"--print", " sidebar.php内容 "} << answer(Action::Print, 25);
    // A part of a caption resolves only when it matches exactly one caption. "博客" matches five and
    // is Wrong further down.
    QTest::newRow("--print by the one caption with a part")
        << QStringList{"--print", "表情"} << answer(Action::Print, 80);
    QTest::newRow("--print of the link entry")
        << QStringList{"--print", "99"} << answer(Action::Print, 99);
    // With --print, the window options are accepted and then dropped: the result is the bare Print
    // answer.
    QTest::newRow("--print with the window's options")
        << QStringList{"-platform", "xcb", "--print", "4"} << answer(Action::Print, 4);

    QTest::newRow("--search") << QStringList{"--search", "jybq"} << search("jybq");
    QTest::newRow("--search=QUERY")
        << QStringList{"--search=get calendar"} << search("get calendar");
    // Unlike --print captions and --find, the query is not trimmed.
    QTest::newRow("--search keeps the query as given")
        << QStringList{"--search", " Jy表情 "} << search(" Jy表情 ");
    QTest::newRow("--search --json")
        << QStringList{"--search", "plph", "--json"} << search("plph", Action::SearchJson);
    QTest::newRow("--json --search")
        << QStringList{"--json", "--search", "plph"} << search("plph", Action::SearchJson);
    // 256 characters is accepted and 257 is rejected further down. The Chinese row shows the limit
    // counts characters, not UTF-8 bytes: 256 × U+8868 takes 768 bytes and still passes.
    QTest::newRow("--search, as long a query as the field takes")
        << QStringList{"--search", QString(256, QLatin1Char('x'))}
        << search(QString(256, QLatin1Char('x')));
    QTest::newRow("--search, the field's longest query in Chinese")
        << QStringList{"--search", QString(256, QChar(0x8868))}
        << search(QString(256, QChar(0x8868)));
    // An empty query alone would be Wrong, yet --help still wins.
    QTest::newRow("--help wins over --search")
        << QStringList{"--search", "", "--help"} << answer(Action::Help);

    QTest::newRow("--open N") << QStringList{"--open", "98"} << opening(98);
    QTest::newRow("--open by caption") << QStringList{"--open", "评论排行"} << opening(98);
    // The order of --copy and --open does not matter.
    QTest::newRow("--open N --copy") << QStringList{"--copy", "--open=5"} << opening(5, true);
    // The --find value is trimmed ("-x get calendar " becomes "-x get calendar"). Given after '=',
    // a value starting with a dash stays a value. Entry 0 means no entry to open.
    QTest::newRow("--find, the query kept whole")
        << QStringList{"--find=-x get calendar "} << opening(0, false, "-x get calendar");
    // --find cuts an overlong text to 256 characters, where --search rejects it.
    QTest::newRow("--find, cut to the field's most length")
        << QStringList{"--find", QString(300, QLatin1Char('x'))}
        << opening(0, false, QString(256, QLatin1Char('x')));
    // A --find of blanks only leaves no request at all.
    QTest::newRow("--find of blanks: the plain window") << QStringList{"--find", "  "} << window();
    QTest::newRow("--search-provider")
        << QStringList{"--search-provider"} << answer(Action::SearchProvider);
    QTest::newRow("--copy without --open")
        << QStringList{"--copy"} << wrong("--copy 只能与 --open 一起用");
    // --open reports an out-of-range number with the same wording as --print.
    QTest::newRow("--open of no entry")
        << QStringList{"--open", "100"}
        << wrong("--open：没有编号为 100 的条目：编号从 1 到 99，最接近的是 99");

    // Option names are matched with case: "--Print" is unknown, though the nearest known option is
    // still suggested. A one-dash start such as "-pri" suggests --print, and a misspelt Qt option
    // suggests the Qt option.
    QTest::newRow("misspelt option")
        << QStringList{"--lst"} << wrong("未知的选项 --lst，最接近的是 --list");
    QTest::newRow("misspelt option, other case")
        << QStringList{"--Print", "1"} << wrong("未知的选项 --Print，最接近的是 --print");
    QTest::newRow("beginning of an option, one dash")
        << QStringList{"-pri", "3"} << wrong("未知的选项 -pri，最接近的是 --print");
    QTest::newRow("beginning of --no-update-check")
        << QStringList{"--no-update"}
        << wrong("未知的选项 --no-update，最接近的是 --no-update-check");
    QTest::newRow("misspelt Qt option")
        << QStringList{"-plaform", "xcb"} << wrong("未知的选项 -plaform，最接近的是 -platform");
    // The unknown option is reported even though --version alone would answer.
    QTest::newRow("unknown option before an answer")
        << QStringList{"--version", "--lst"} << wrong("未知的选项 --lst，最接近的是 --list");
    // Appended when no known option is near. It lists all eleven of quillo's own options in this
    // order, and no Qt options.
    const char *none = "；可用的选项有 --help、--version、--list、--json、--print、--search、"
                       "--no-update-check、--open、--copy、--find、--search-provider";
    QTest::newRow("option like none")
        << QStringList{"--frobnicate"}
        << wrong(qPrintable(QStringLiteral("未知的选项 --frobnicate") + QString::fromUtf8(none)));
    // Anything after '=' is left out of the message: "--bogus=3" is reported as --bogus.
    QTest::newRow("option like none, with a value")
        << QStringList{"--bogus=3"}
        << wrong(qPrintable(QStringLiteral("未知的选项 --bogus") + QString::fromUtf8(none)));
    // A single unknown letter gets the full list, not a nearest option.
    QTest::newRow("one letter like none")
        << QStringList{"-s"}
        << wrong(qPrintable(QStringLiteral("未知的选项 -s") + QString::fromUtf8(none)));
    // These are three distinct cases. A missing value gets an example. An empty value after '='
    // and a value of blanks share the "missing entry" message.
    QTest::newRow("--print without an entry")
        << QStringList{"--print"}
        << wrong("--print 后面缺少条目：编号（1 到 99）或标题，例如 --print 1");
    QTest::newRow("--print with an empty entry")
        << QStringList{"--print="} << wrong("--print：缺少条目：编号（1 到 99）或标题");
    QTest::newRow("--print with blanks")
        << QStringList{"--print", "   "} << wrong("--print：缺少条目：编号（1 到 99）或标题");
    // An out-of-range number names the nearest number in range: 100 gives 99, while 0 and -3 give
    // 1. A number too long for any integer type is echoed digit for digit, still with 99.
    QTest::newRow("number above the range")
        << QStringList{"--print", "100"}
        << wrong("--print：没有编号为 100 的条目：编号从 1 到 99，最接近的是 99");
    QTest::newRow("number past what fits")
        << QStringList{"--print", "99999999999999999999"}
        << wrong("--print：没有编号为 99999999999999999999 的条目：编号从 1 到 99，最接近的是 99");
    QTest::newRow("number zero") << QStringList{
        "--print", "0"} << wrong("--print：没有编号为 0 的条目：编号从 1 到 99，最接近的是 1");
    QTest::newRow("negative number")
        << QStringList{"--print", "-3"}
        << wrong("--print：没有编号为 -3 的条目：编号从 1 到 99，最接近的是 1");
    // A near miss suggests the closest caption with its number. With nothing close, the message
    // points to quillo --list.
    QTest::newRow("caption with a slip")
        << QStringList{"--print", "禁用表晴"}
        << wrong("--print：没有标题为“禁用表晴”的条目，最接近的是 80 “禁用表情”");
    QTest::newRow("caption matching nothing")
        << QStringList{"--print", "xyzzy"}
        << wrong("--print：没有标题为“xyzzy”的条目；全部标题见 quillo --list");
    // All five matches are listed in number order when they fit. inEnglish_data shows what happens
    // above five.
    QTest::newRow("caption matching several")
        << QStringList{"--print", "博客"}
        << wrong("--print：标题“博客”对应 5 个条目：1 “博客名称”、12 “博客域名”、35 "
                 "“显示一份博客的页面列表”、36 “显示一份博客的分类列表”、40 "
                 "“显示一份博客的日期存档列表”；请写完整的标题或编号");
    // Switches reject "=value", whether the switch has a long name or a single letter.
    QTest::newRow("value for a switch")
        << QStringList{"--list=yes"} << wrong("--list 不带值，请只写 --list");
    QTest::newRow("value for a one-letter switch")
        << QStringList{"-h=1"} << wrong("-h 不带值，请只写 -h");
    QTest::newRow("value for --no-update-check")
        << QStringList{"--no-update-check=1"}
        << wrong("--no-update-check 不带值，请只写 --no-update-check");
    QTest::newRow("Qt's option without its value")
        << QStringList{"-platform"} << wrong("-platform 后面缺少值");
    // --json needs --list or --search; --print does not satisfy it.
    QTest::newRow("--json alone") << QStringList{
        "--json"} << wrong("--json 只能与 --list 或 --search 一起用：quillo --list --json");
    QTest::newRow("--json with --print")
        << QStringList{"--json", "--print", "3"}
        << wrong("--json 只能与 --list 或 --search 一起用：quillo --list --json");
    QTest::newRow("--search without a query")
        << QStringList{"--search"} << wrong("--search 后面缺少查询词，例如 --search jybq");
    QTest::newRow("--search with an empty query")
        << QStringList{"--search="} << wrong("--search：查询词是空的");
    QTest::newRow("--search with blanks")
        << QStringList{"--search", " \t\n "} << wrong("--search：查询词是空的");
    QTest::newRow("--search with a query longer than the field takes")
        << QStringList{"--search", QString(257, QLatin1Char('x'))}
        << wrong("--search：查询词有 257 个字符，超过了搜索框的上限 256");
    // A conflict names its two options in the fixed order list, print, search, whatever order they
    // were typed in. With all three given, the pair --list and --print is reported.
    QTest::newRow("--search with --list") << QStringList{"--search", "a", "--list"}
                                          << wrong("--list 和 --search 不能一起用，请只选其一");
    QTest::newRow("--print with --search") << QStringList{"--print", "3", "--search", "a"}
                                           << wrong("--print 和 --search 不能一起用，请只选其一");
    QTest::newRow("all three answers") << QStringList{"--print", "3", "--search", "a", "--list"}
                                       << wrong("--list 和 --print 不能一起用，请只选其一");
    QTest::newRow("--list with --print") << QStringList{"--list", "--print", "3"}
                                         << wrong("--list 和 --print 不能一起用，请只选其一");
    // A stray argument that is a valid entry number gets a hint with --print. Anything else gets
    // the general hint.
    QTest::newRow("argument that is an entry")
        << QStringList{"3"} << wrong("多余的参数“3”：要打印这个条目，请写 --print 3");
    QTest::newRow("argument that is nothing")
        << QStringList{"xyzzy"} << wrong("多余的参数“xyzzy”：quillo 只接受选项，见 quillo --help");
    QTest::newRow("argument after --help")
        << QStringList{"--help", "xyzzy"}
        << wrong("多余的参数“xyzzy”：quillo 只接受选项，见 quillo --help");
    QTest::newRow("option after --")
        << QStringList{"--", "--list"}
        << wrong("多余的参数“--list”：quillo 只接受选项，见 quillo --help");
}

// What the user typed is shown in the one line of the complaint, every
// control and format character escaped.
void TestCommandLineParse::argumentsShownOnOneLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("problem");

    // Builds the stray-argument message around the escaped form, so each row gives only the
    // escaped text.
    const auto extra = [](const char *shown) {
        return QStringLiteral("多余的参数“%1”：quillo 只接受选项，见 quillo --help")
            .arg(QString::fromUtf8(shown));
    };
    QTest::newRow("line end") << QStringList{"a\nb"} << extra("a\\nb");
    QTest::newRow("tab and carriage return") << QStringList{"a\tb\rc"} << extra("a\\tb\\rc");
    QTest::newRow("terminal title sequence")
        << QStringList{"\x1b]0;title\a"} << extra("\\e]0;title\\x07");
    QTest::newRow("other C0 and DEL")
        << QStringList{QString::fromLatin1("a\x01\x7f", 3)} << extra("a\\x01\\x7f");
    QTest::newRow("C1 control sequence introducer")
        << QStringList{QStringLiteral("\u009b2J")} << extra("\\u009b2J");
    QTest::newRow("right-to-left override")
        << QStringList{QStringLiteral("abc\u202edef")} << extra("abc\\u202edef");
    QTest::newRow("isolates and marks") << QStringList{QStringLiteral("\u2067x\u2069\u200f\u061c")}
                                        << extra("\\u2067x\\u2069\\u200f\\u061c");
    QTest::newRow("line and paragraph separators")
        << QStringList{QStringLiteral("a\u2028b\u2029")} << extra("a\\u2028b\\u2029");
    QTest::newRow("format character beyond the BMP")
        << QStringList{QString::fromUcs4(U"a\U000E0041")} << extra("a\\U000e0041");
    QTest::newRow("Chinese and accents stay")
        << QStringList{QStringLiteral("表情é")} << extra("表情é");
    // Escaping also applies inside the other messages. "\x1b[2J" is not a number, so --print
    // treats it as a caption.
    QTest::newRow("in an unknown option")
        << QStringList{"--lst\n"} << QStringLiteral("未知的选项 --lst\\n，最接近的是 --list");
    QTest::newRow("in a caption for --print")
        << QStringList{"--print", "a\nb"}
        << QStringLiteral("--print：没有标题为“a\\nb”的条目；全部标题见 quillo --list");
    QTest::newRow("in a number for --print")
        << QStringList{"--print", "\x1b[2J"}
        << QStringLiteral("--print：没有标题为“\\e[2J”的条目；全部标题见 quillo --list");
}

void TestCommandLineParse::argumentsShownOnOneLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, problem);

    // Only action and problem are compared, so these rows need not spell out the other fields.
    const CommandLine commandLine = quillo::parse(arguments, Language::Chinese);
    QCOMPARE(commandLine.action, Action::Wrong);
    QCOMPARE(commandLine.problem, problem);
}

void TestCommandLineParse::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine, expected);

    // Fails with both sides printed by the toString specialization above.
    QCOMPARE(quillo::parse(arguments, Language::Chinese), expected);
}

// The same complaints under an English or C locale, word for word.
void TestCommandLineParse::inEnglish_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine>("expected");

    const auto english = [](const char *problem) { return wrong(problem, Language::English); };
    // An immediately invoked lambda, because answer() always sets Chinese and this row expects
    // English.
    QTest::newRow("an answer") << QStringList{"--print", "80"} << [] {
        CommandLine print = answer(Action::Print, 80);
        print.language = Language::English;
        return print;
    }();
    QTest::newRow("misspelt option")
        << QStringList{"--lst"} << english("unknown option --lst; the nearest is --list");
    QTest::newRow("option like none")
        << QStringList{"--frobnicate"}
        << english("unknown option --frobnicate; the options are --help, --version, --list, "
                   "--json, --print, --search, --no-update-check, --open, --copy, --find, "
                   "--search-provider");
    QTest::newRow("--print without an entry")
        << QStringList{"--print"}
        << english("--print wants an entry after it: a number (1 to 99) or a caption, for "
                   "example --print 1");
    QTest::newRow("--print with blanks")
        << QStringList{"--print", "  "}
        << english("--print: no entry given: a number (1 to 99) or a caption");
    QTest::newRow("number above the range")
        << QStringList{"--print", "100"}
        << english("--print: no entry has the number 100: they run from 1 to 99; the nearest "
                   "is 99");
    QTest::newRow("caption with a slip")
        << QStringList{"--print", "禁用表晴"}
        << english("--print: no entry has the caption “禁用表晴”; the nearest is 80 “禁用表情”");
    QTest::newRow("caption matching nothing")
        << QStringList{"--print", "xyzzy"}
        << english("--print: no entry has the caption “xyzzy”; quillo --list shows them all");
    QTest::newRow("caption matching several")
        << QStringList{"--print", "博客"}
        << english("--print: the caption “博客” fits 5 entries: 1 “博客名称”, 12 “博客域名”, 35 "
                   "“显示一份博客的页面列表”, 36 “显示一份博客的分类列表”, 40 "
                   "“显示一份博客的日期存档列表”; write the whole caption or the number");
    // Above five matches, only the first five are shown, followed by "…", while the total (19) is
    // still given.
    QTest::newRow("caption matching more than are shown")
        << QStringList{"--print", "的"}
        << english("--print: the caption “的” fits 19 entries: 16 “指定的导航菜单”, 17 "
                   "“基于分类的导航”, 19 “日志或页面的标题”, 21 “日志或页面的URL地址”, 29 "
                   "“日志的留言链接”, …; write the whole caption or the number");
    QTest::newRow("value for a switch")
        << QStringList{"--list=yes"} << english("--list takes no value; write just --list");
    QTest::newRow("Qt's option without its value")
        << QStringList{"-platform"} << english("-platform wants a value after it");
    QTest::newRow("--json alone") << QStringList{
        "--json"} << english("--json goes only with --list or --search: quillo --list --json");
    QTest::newRow("--search without a query")
        << QStringList{"--search"}
        << english("--search wants a query after it, for example "
                   "--search jybq");
    QTest::newRow("--search with blanks")
        << QStringList{"--search", "  "} << english("--search: the query is empty");
    // The message gives the actual length (300) next to the limit.
    QTest::newRow("--search with a query longer than the field takes")
        << QStringList{"--search", QString(300, QLatin1Char('x'))}
        << english("--search: the query has 300 characters, more than the search field's 256");
    QTest::newRow("--list with --print")
        << QStringList{"--list", "--print", "3"}
        << english("--list and --print do not go together; choose one");
    QTest::newRow("argument that is an entry")
        << QStringList{"3"} << english("extra argument “3”: to print that entry, write --print 3");
    QTest::newRow("argument that is nothing")
        << QStringList{"a\nb"}
        << english("extra argument “a\\nb”: quillo takes options only; see quillo --help");
}

void TestCommandLineParse::inEnglish()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine, expected);

    QCOMPARE(quillo::parse(arguments, Language::English), expected);
}

void TestCommandLineParse::languageOfTheEnvironment_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<Language>("language");

    // Only a "zh" language code picks Chinese; "zu" and any other language fall back to English.
    // LC_ALL outranks LC_MESSAGES, which outranks LANG. An empty LC_ALL counts as unset, and other
    // LC_ categories are ignored.
    QTest::newRow("nothing set") << QStringList{} << Language::English;
    QTest::newRow("LANG=C.UTF-8") << QStringList{"LANG=C.UTF-8"} << Language::English;
    QTest::newRow("LANG=POSIX") << QStringList{"LANG=POSIX"} << Language::English;
    QTest::newRow("LANG=en_US.UTF-8") << QStringList{"LANG=en_US.UTF-8"} << Language::English;
    QTest::newRow("LANG=de_DE.UTF-8") << QStringList{"LANG=de_DE.UTF-8"} << Language::English;
    QTest::newRow("LANG=zh_CN.UTF-8") << QStringList{"LANG=zh_CN.UTF-8"} << Language::Chinese;
    QTest::newRow("LANG=zh_TW.UTF-8") << QStringList{"LANG=zh_TW.UTF-8"} << Language::Chinese;
    QTest::newRow("LANG=zh_CN") << QStringList{"LANG=zh_CN"} << Language::Chinese;
    QTest::newRow("LANG=zh") << QStringList{"LANG=zh"} << Language::Chinese;
    QTest::newRow("LANG=zu_ZA, not Chinese")
        << QStringList{"LANG=zu_ZA.UTF-8"} << Language::English;
    QTest::newRow("LC_MESSAGES over LANG")
        << QStringList{"LANG=en_US.UTF-8", "LC_MESSAGES=zh_CN.UTF-8"} << Language::Chinese;
    QTest::newRow("LC_ALL over LC_MESSAGES")
        << QStringList{"LC_ALL=C", "LC_MESSAGES=zh_CN.UTF-8", "LANG=zh_CN.UTF-8"}
        << Language::English;
    QTest::newRow("LC_ALL over LANG")
        << QStringList{"LC_ALL=zh_CN.UTF-8", "LANG=C.UTF-8"} << Language::Chinese;
    QTest::newRow("an empty LC_ALL counts as unset")
        << QStringList{"LC_ALL=", "LANG=zh_CN.UTF-8"} << Language::Chinese;
    QTest::newRow("other categories do not count")
        << QStringList{"LC_CTYPE=zh_CN.UTF-8", "LC_TIME=zh_CN.UTF-8", "LANG=C.UTF-8"}
        << Language::English;
}

void TestCommandLineParse::languageOfTheEnvironment()
{
    QFETCH(QStringList, environment);
    QFETCH(Language, language);

    // environmentOf keeps the test independent of the environment it runs in.
    QCOMPARE(text::languageOf(environmentOf(environment)), language);
}

QTEST_APPLESS_MAIN(TestCommandLineParse)
#include "tst_command_line_parse.moc"
