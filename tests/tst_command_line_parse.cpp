// Reading the command line, in this process and without any output: what
// each list of arguments asks for (an answer, the window with its options,
// or what is wrong with them, word for word). The runs of the real program
// are tst_command_line's.
#include "app/command_line.h"

#include <QTest>

using namespace quillo;
using Action = CommandLine::Action;

Q_DECLARE_METATYPE(quillo::CommandLine)

namespace QTest {

template <>
char *toString(const CommandLine &commandLine)
{
    return qstrdup(
        qPrintable(QStringLiteral("action %1, entry %2, platform \"%3\", display "
                                  "\"%4\", update check %5, problem \"%6\", request %7 %8 \"%9\"")
                       .arg(int(commandLine.action))
                       .arg(commandLine.entry)
                       .arg(commandLine.start.platform, commandLine.start.display)
                       .arg(commandLine.start.updateCheck)
                       .arg(commandLine.problem)
                       .arg(commandLine.start.request.entry)
                       .arg(commandLine.start.request.copy)
                       .arg(commandLine.start.request.find)));
}

} // namespace QTest

namespace {

CommandLine answer(Action action, int entry = 0)
{
    CommandLine commandLine;
    commandLine.action = action;
    commandLine.entry = entry;
    return commandLine;
}

CommandLine window(const QString &platform = {}, const QString &display = {},
                   bool updateCheck = true)
{
    CommandLine commandLine = answer(Action::OpenWindow);
    commandLine.start.platform = platform;
    commandLine.start.display = display;
    commandLine.start.updateCheck = updateCheck;
    return commandLine;
}

CommandLine opening(int entry, bool copy = false, const QString &find = {})
{
    CommandLine commandLine = window();
    commandLine.start.request = {entry, copy, find};
    return commandLine;
}

CommandLine wrong(const char *problem)
{
    CommandLine commandLine = answer(Action::Wrong);
    commandLine.problem = QString::fromUtf8(problem);
    return commandLine;
}

} // namespace

class TestCommandLineParse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
};

void TestCommandLineParse::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine>("expected");

    QTest::newRow("nothing: the window") << QStringList{} << window();
    QTest::newRow("--no-update-check") << QStringList{"--no-update-check"} << window({}, {}, false);
    QTest::newRow("Qt's -platform and -display reach the window")
        << QStringList{"-platform", "xcb", "-display", ":3"} << window("xcb", ":3");
    QTest::newRow("-platform=value") << QStringList{"-platform=offscreen"} << window("offscreen");
    QTest::newRow("Qt's other options pass")
        << QStringList{"-style", "fusion", "-reverse"} << window();
    QTest::newRow("all at once") << QStringList{"--platform", "wayland", "--no-update-check"}
                                 << window("wayland", {}, false);
    QTest::newRow("-- alone") << QStringList{"--"} << window();

    QTest::newRow("--help") << QStringList{"--help"} << answer(Action::Help);
    QTest::newRow("-h") << QStringList{"-h"} << answer(Action::Help);
    QTest::newRow("-help, one dash") << QStringList{"-help"} << answer(Action::Help);
    QTest::newRow("--help wins over the rest")
        << QStringList{"--print", "1", "--version", "--help"} << answer(Action::Help);
    QTest::newRow("--help wins over a conflict")
        << QStringList{"--list", "--print", "3", "--help"} << answer(Action::Help);
    QTest::newRow("--version") << QStringList{"--version"} << answer(Action::Version);
    QTest::newRow("-v") << QStringList{"-v"} << answer(Action::Version);
    QTest::newRow("--version wins over --list")
        << QStringList{"--list", "--version"} << answer(Action::Version);
    QTest::newRow("--list") << QStringList{"--list"} << answer(Action::List);
    QTest::newRow("--list twice") << QStringList{"--list", "--list"} << answer(Action::List);
    QTest::newRow("--list --json") << QStringList{"--list", "--json"} << answer(Action::ListJson);
    QTest::newRow("--json --list") << QStringList{"--json", "--list"} << answer(Action::ListJson);
    QTest::newRow("--print N") << QStringList{"--print", "80"} << answer(Action::Print, 80);
    QTest::newRow("--print=N") << QStringList{"--print=2"} << answer(Action::Print, 2);
    QTest::newRow("-print N") << QStringList{"-print", "3"} << answer(Action::Print, 3);
    QTest::newRow("--print +N") << QStringList{"--print", "+5"} << answer(Action::Print, 5);
    QTest::newRow("--print 007") << QStringList{"--print", "007"} << answer(Action::Print, 7);
    QTest::newRow("--print, the last one counts")
        << QStringList{"--print", "1", "--print", "2"} << answer(Action::Print, 2);
    QTest::newRow("--print by caption")
        << QStringList{"--print", "禁用表情"} << answer(Action::Print, 80);
    QTest::newRow("--print by caption, other case, spaces around")
        << QStringList{"--print", " sidebar.php内容 "} << answer(Action::Print, 25);
    QTest::newRow("--print by the one caption with a part")
        << QStringList{"--print", "表情"} << answer(Action::Print, 80);
    QTest::newRow("--print of the link entry")
        << QStringList{"--print", "99"} << answer(Action::Print, 99);
    QTest::newRow("--print with the window's options")
        << QStringList{"-platform", "xcb", "--print", "4"} << answer(Action::Print, 4);

    QTest::newRow("--open N") << QStringList{"--open", "98"} << opening(98);
    QTest::newRow("--open by caption") << QStringList{"--open", "评论排行"} << opening(98);
    QTest::newRow("--open N --copy") << QStringList{"--copy", "--open=5"} << opening(5, true);
    QTest::newRow("--find, the query kept whole")
        << QStringList{"--find=-x get calendar "} << opening(0, false, "-x get calendar");
    QTest::newRow("--find of blanks: the plain window") << QStringList{"--find", "  "} << window();
    QTest::newRow("--search-provider")
        << QStringList{"--search-provider"} << answer(Action::SearchProvider);

    QTest::newRow("--copy without --open")
        << QStringList{"--copy"} << wrong("--copy 只能与 --open 一起用：quillo --open N --copy");
    QTest::newRow("--open of no entry")
        << QStringList{"--open", "100"}
        << wrong("--open：没有编号为 100 的条目：编号从 1 到 99，最接近的是 99");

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
    QTest::newRow("unknown option before an answer")
        << QStringList{"--version", "--lst"} << wrong("未知的选项 --lst，最接近的是 --list");
    const char *none =
        "；可用的选项有 --help、--version、--list、--json、--print、--no-update-check、--open、"
        "--copy、--find、--search-provider";
    QTest::newRow("option like none")
        << QStringList{"--frobnicate"}
        << wrong(qPrintable(QStringLiteral("未知的选项 --frobnicate") + QString::fromUtf8(none)));
    QTest::newRow("option like none, with a value")
        << QStringList{"--bogus=3"}
        << wrong(qPrintable(QStringLiteral("未知的选项 --bogus") + QString::fromUtf8(none)));
    QTest::newRow("one letter like none")
        << QStringList{"-s"}
        << wrong(qPrintable(QStringLiteral("未知的选项 -s") + QString::fromUtf8(none)));
    QTest::newRow("--print without an entry")
        << QStringList{"--print"}
        << wrong("--print 后面缺少条目：编号（1 到 99）或标题，例如 --print 1");
    QTest::newRow("--print with an empty entry")
        << QStringList{"--print="} << wrong("--print：缺少条目：编号（1 到 99）或标题");
    QTest::newRow("--print with blanks")
        << QStringList{"--print", "   "} << wrong("--print：缺少条目：编号（1 到 99）或标题");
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
    QTest::newRow("caption with a slip")
        << QStringList{"--print", "禁用表晴"}
        << wrong("--print：没有标题为“禁用表晴”的条目，最接近的是 80 “禁用表情”");
    QTest::newRow("caption matching nothing")
        << QStringList{"--print", "xyzzy"}
        << wrong("--print：没有标题为“xyzzy”的条目；全部标题见 quillo --list");
    QTest::newRow("caption matching several")
        << QStringList{"--print", "博客"}
        << wrong("--print：标题“博客”对应 5 个条目：1 “博客名称”、12 “博客域名”、35 "
                 "“显示一份博客的页面列表”、36 “显示一份博客的分类列表”、40 "
                 "“显示一份博客的日期存档列表”；请写完整的标题或编号");
    QTest::newRow("value for a switch")
        << QStringList{"--list=yes"} << wrong("--list 不带值，请只写 --list");
    QTest::newRow("value for a one-letter switch")
        << QStringList{"-h=1"} << wrong("-h 不带值，请只写 -h");
    QTest::newRow("value for --no-update-check")
        << QStringList{"--no-update-check=1"}
        << wrong("--no-update-check 不带值，请只写 --no-update-check");
    QTest::newRow("Qt's option without its value")
        << QStringList{"-platform"} << wrong("-platform 后面缺少值");
    QTest::newRow("--json alone") << QStringList{"--json"}
                                  << wrong("--json 只能与 --list 一起用：quillo --list --json");
    QTest::newRow("--json with --print")
        << QStringList{"--json", "--print", "3"}
        << wrong("--json 只能与 --list 一起用：quillo --list --json");
    QTest::newRow("--list with --print") << QStringList{"--list", "--print", "3"}
                                         << wrong("--list 和 --print 不能一起用，请只选其一");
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

void TestCommandLineParse::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine, expected);

    QCOMPARE(quillo::parse(arguments), expected);
}

QTEST_APPLESS_MAIN(TestCommandLineParse)
#include "tst_command_line_parse.moc"
