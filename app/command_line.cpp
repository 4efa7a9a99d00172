#include "app/command_line.h"

#include "app/nearest_choice.h"
#include "base/version.h"
#include "catalogue/catalogue.h"
#include "desktop_search/entry_finder.h"
#include "desktop_search/request_channel.h"
#include "desktop_search/search_provider_main.h"
#include "platform/qt_translations.h"
#include "platform/window_system.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace quillo {

namespace {

using Action = CommandLine::Action;

constexpr int kExitAnswered = 0;
constexpr int kShownCandidates = 5;

enum class Option {
    Help,
    Version,
    List,
    Json,
    Print,
    NoUpdateCheck,
    Open,
    Copy,
    Find,
    SearchProvider,
    Platform,
    Display,
    OtherQt
};

// Every option the program takes, ours first, in the order --help shows
// them. Ours read the same with one dash or two, as Qt's single-dash words
// (-platform) do. Qt's own rows have no help: QApplication reads them when
// the window starts; they are here so that they pass, and so that a
// misspelt one finds them.
struct OptionRow {
    Option option;
    const char *name;
    const char *shortName = nullptr; // one letter, or none
    const char *valueName = nullptr; // none: a switch
    const char *help = nullptr;      // none: one of Qt's
};

// clang-format off
constexpr OptionRow kOptions[] = {
    {Option::Help, "help", "h", nullptr, "显示这份帮助。"},
    {Option::Version, "version", "v", nullptr, "显示版本。"},
    {Option::List, "list", nullptr, nullptr,
     "列出全部条目，一行一个：编号、页、分组、标题，以制表符分隔。"},
    {Option::Json, "json", nullptr, nullptr, "与 --list 同用：输出 JSON 数组，含每个条目的代码。"},
    {Option::Print, "print", nullptr, "N",
     "输出第 N 个条目（%1 到 %2）的代码，UTF-8，与点击后代码框里的一样；N 也可以是条目的标题。"},
    {Option::NoUpdateCheck, "no-update-check", nullptr, nullptr,
     "打开窗口，但启动时不检查新版本：不联网，也不显示更新提示。"},
    {Option::Open, "open", nullptr, "N",
     "打开窗口并选中第 N 个条目（N 也可以是标题）；本会话已有窗口时，由那个窗口选中并来到前面。"},
    {Option::Copy, "copy", nullptr, nullptr, "与 --open 同用：同时把该条目的代码复制到剪贴板。"},
    {Option::Find, "find", nullptr, "TERMS", "打开窗口的搜索（Ctrl+F），并填入 TERMS。"},
    {Option::SearchProvider, "search-provider", nullptr, nullptr,
     "不开窗口，在会话总线上为 GNOME 概览和 KRunner 提供搜索；由 D-Bus 启动。"},

    {Option::Platform, "platform", nullptr, "value"},
    {Option::OtherQt, "platformpluginpath", nullptr, "value"},
    {Option::OtherQt, "platformtheme", nullptr, "value"},
    {Option::OtherQt, "plugin", nullptr, "value"},
    {Option::OtherQt, "qwindowgeometry", nullptr, "value"},
    {Option::OtherQt, "geometry", nullptr, "value"},
    {Option::OtherQt, "qwindowicon", nullptr, "value"},
    {Option::OtherQt, "icon", nullptr, "value"},
    {Option::OtherQt, "qwindowtitle", nullptr, "value"},
    {Option::OtherQt, "title", nullptr, "value"},
    {Option::OtherQt, "session", nullptr, "value"},
    {Option::OtherQt, "style", nullptr, "value"},
    {Option::OtherQt, "stylesheet", nullptr, "value"},
    {Option::OtherQt, "qmljsdebugger", nullptr, "value"},
    {Option::Display, "display", nullptr, "value"},
    {Option::OtherQt, "name", nullptr, "value"},
    {Option::OtherQt, "visual", nullptr, "value"},
    {Option::OtherQt, "reverse"},
    {Option::OtherQt, "testability"},
    {Option::OtherQt, "widgetcount"},
    {Option::OtherQt, "dograb"},
    {Option::OtherQt, "nograb"},
};
// clang-format on

bool isOurs(const OptionRow &row)
{
    return row.help != nullptr;
}

const OptionRow &rowOf(Option option)
{
    return *std::find_if(std::begin(kOptions), std::end(kOptions),
                         [option](const OptionRow &row) { return row.option == option; });
}

QString nameOf(Option option)
{
    return QString::fromLatin1(rowOf(option).name);
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QCommandLineOption optionOf(const OptionRow &row)
{
    QStringList names;
    if (row.shortName)
        names << QString::fromLatin1(row.shortName);
    names << QString::fromLatin1(row.name);
    QCommandLineOption option(names);
    if (row.valueName)
        option.setValueName(QString::fromLatin1(row.valueName));
    if (!isOurs(row)) {
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        return option;
    }
    QString help = QString::fromUtf8(row.help);
    if (row.option == Option::Print)
        help = help.arg(catalogueEntries().front().number).arg(catalogueEntries().back().number);
    option.setDescription(help);
    return option;
}

void describe(QCommandLineParser &parser)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Quillo盒子：WordPress 主题代码目录。不带选项时打开窗口；"
                       "也接受 Qt 的标准选项，例如 -platform、-style。"));
    for (const OptionRow &row : kOptions)
        parser.addOption(optionOf(row));
}

// Ours as the user writes them, for the nearest choice and the list of all.
QStringList ourOptionsSpelled()
{
    QStringList spelled;
    for (const OptionRow &row : kOptions) {
        if (isOurs(row))
            spelled << QStringLiteral("--") + QString::fromLatin1(row.name);
    }
    return spelled;
}

QStringList everyOptionSpelled()
{
    QStringList spelled = ourOptionsSpelled();
    for (const OptionRow &row : kOptions) {
        if (!isOurs(row))
            spelled << QLatin1Char('-') + QString::fromLatin1(row.name);
    }
    return spelled;
}

QString pageOf(const SnippetEntry &entry)
{
    return fromUtf8(cataloguePages()[static_cast<std::size_t>(entry.page - 1)].caption);
}

QString groupOf(const SnippetEntry &entry)
{
    return fromUtf8(catalogueGroup(entry.group)->caption);
}

QString quoted(const QString &text)
{
    return QStringLiteral("“%1”").arg(text);
}

QString entryNamed(const SnippetEntry &entry)
{
    return QStringLiteral("%1 %2").arg(entry.number).arg(quoted(fromUtf8(entry.caption)));
}

// The entry --print names, by number or by caption, or what is wrong with
// the name.
struct Lookup {
    const SnippetEntry *entry = nullptr;
    QString problem;
};

Lookup entryFor(const QString &given)
{
    const std::span<const SnippetEntry> entries = catalogueEntries();
    const QString wanted = given.trimmed();
    const int first = entries.front().number;
    const int last = entries.back().number;
    if (wanted.isEmpty())
        return {nullptr, QStringLiteral("缺少条目：编号（%1 到 %2）或标题").arg(first).arg(last)};

    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    if (number.match(wanted).hasMatch()) {
        bool fits = false;
        const qlonglong n = wanted.toLongLong(&fits);
        if (fits && n >= first && n <= last)
            return {catalogueEntry(static_cast<int>(n)), {}};
        const bool below = wanted.startsWith(QLatin1Char('-')) || (fits && n < first);
        return {nullptr, QStringLiteral("没有编号为 %1 的条目：编号从 %2 到 %3，最接近的是 %4")
                             .arg(wanted)
                             .arg(first)
                             .arg(last)
                             .arg(below ? first : last)};
    }

    // A whole caption first, then a part of one; both ignore case.
    std::vector<const SnippetEntry *> found;
    for (const SnippetEntry &entry : entries) {
        if (fromUtf8(entry.caption).compare(wanted, Qt::CaseInsensitive) == 0)
            found.push_back(&entry);
    }
    if (found.empty()) {
        for (const SnippetEntry &entry : entries) {
            if (fromUtf8(entry.caption).contains(wanted, Qt::CaseInsensitive))
                found.push_back(&entry);
        }
    }
    if (found.size() == 1)
        return {found.front(), {}};

    if (found.empty()) {
        if (const SnippetEntry *nearest = nearestCaption(wanted, entries))
            return {nullptr, QStringLiteral("没有标题为%1的条目，最接近的是 %2")
                                 .arg(quoted(wanted), entryNamed(*nearest))};
        return {nullptr,
                QStringLiteral("没有标题为%1的条目；全部标题见 quillo --list").arg(quoted(wanted))};
    }
    QStringList named;
    for (std::size_t i = 0; i < found.size() && i < kShownCandidates; ++i)
        named << entryNamed(*found[i]);
    if (found.size() > kShownCandidates)
        named << QStringLiteral("……");
    return {nullptr, QStringLiteral("标题%1对应 %2 个条目：%3；请写完整的标题或编号")
                         .arg(quoted(wanted))
                         .arg(found.size())
                         .arg(named.join(QStringLiteral("、")))};
}

CommandLine asking(Action action, int entry = 0)
{
    CommandLine commandLine;
    commandLine.action = action;
    commandLine.entry = entry;
    return commandLine;
}

CommandLine wrong(const QString &problem)
{
    CommandLine commandLine = asking(Action::Wrong);
    commandLine.problem = problem;
    return commandLine;
}

// What QCommandLineParser refused, naming the nearest valid choice.
QString parseProblem(const QCommandLineParser &parser, const QStringList &arguments)
{
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString name = parser.unknownOptionNames().constFirst();
        QString written = QStringLiteral("--") + name;
        for (const QString &argument : arguments) {
            if (argument.startsWith(QLatin1Char('-')) && optionName(argument) == name) {
                written = argument.section(QLatin1Char('='), 0, 0);
                break;
            }
        }
        const QString nearest = nearestOption(written, everyOptionSpelled());
        if (!nearest.isEmpty())
            return QStringLiteral("未知的选项 %1，最接近的是 %2").arg(written, nearest);
        return QStringLiteral("未知的选项 %1；可用的选项有 %2")
            .arg(written, ourOptionsSpelled().join(QStringLiteral("、")));
    }
    // Either a value is missing at the end or one was given to a switch.
    const QString last = arguments.constLast();
    if (optionName(last) == nameOf(Option::Print) && !last.contains(QLatin1Char('='))) {
        return QStringLiteral("%1 后面%2，例如 %1 %3")
            .arg(last, entryFor({}).problem)
            .arg(catalogueEntries().front().number);
    }
    for (const QString &argument : arguments) {
        if (!argument.startsWith(QLatin1Char('-')) || !argument.contains(QLatin1Char('=')))
            continue;
        const QString name = optionName(argument);
        for (const OptionRow &row : kOptions) {
            if (isOurs(row) && !row.valueName && optionOf(row).names().contains(name)) {
                const QString written = argument.section(QLatin1Char('='), 0, 0);
                return QStringLiteral("%1 不带值，请只写 %1").arg(written);
            }
        }
    }
    if (last.startsWith(QLatin1Char('-')))
        return QStringLiteral("%1 后面缺少值").arg(last);
    return parser.errorText();
}

void complain(const QString &line)
{
    std::fputs(qUtf8Printable(QStringLiteral("quillo: ") + line + QLatin1Char('\n')), stderr);
}

// Everything at once; a failed write (a full disk, a closed pipe) is said,
// never passed over as success.
int answer(const QByteArray &bytes)
{
    if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout)
            != static_cast<std::size_t>(bytes.size())
        || std::fflush(stdout) != 0) {
        complain(QStringLiteral("无法写入标准输出：%1")
                     .arg(QString::fromLocal8Bit(std::strerror(errno))));
        return kExitFailure;
    }
    return kExitAnswered;
}

QByteArray helpText()
{
    QCommandLineParser parser;
    describe(parser);
    return parser.helpText().toUtf8();
}

QByteArray listText()
{
    QByteArray out;
    for (const SnippetEntry &entry : catalogueEntries()) {
        out += QByteArray::number(entry.number) + '\t' + pageOf(entry).toUtf8() + '\t'
               + groupOf(entry).toUtf8() + '\t' + fromUtf8(entry.caption).toUtf8() + '\n';
    }
    return out;
}

// One object a line, so the list still reads well in a terminal.
QByteArray listJson()
{
    QByteArray out = "[\n";
    for (const SnippetEntry &entry : catalogueEntries()) {
        const QJsonObject object{
            {QStringLiteral("number"), entry.number},
            {QStringLiteral("page"), pageOf(entry)},
            {QStringLiteral("group"), groupOf(entry)},
            {QStringLiteral("caption"), fromUtf8(entry.caption)},
            {QStringLiteral("kind"),
             entry.kind == EntryKind::Link ? QStringLiteral("link") : QStringLiteral("snippet")},
            {QStringLiteral("text"), fromUtf8(entry.text)},
        };
        if (out.size() > 2)
            out += ",\n";
        out += QJsonDocument(object).toJson(QJsonDocument::Compact);
    }
    return out + "\n]\n";
}

// The text as the code box holds it after a click, ending in one line end.
QByteArray printText(const SnippetEntry &entry)
{
    QByteArray out(entry.text.data(), static_cast<qsizetype>(entry.text.size()));
    if (!out.endsWith('\n'))
        out += '\n';
    return out;
}

} // namespace

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

CommandLine parse(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return {};

    QCommandLineParser parser;
    describe(parser);
    if (!parser.parse(QStringList{QStringLiteral("quillo")} + arguments))
        return wrong(parseProblem(parser, arguments));
    if (!parser.positionalArguments().isEmpty()) {
        const QString extra = parser.positionalArguments().constFirst();
        if (entryFor(extra).entry)
            return wrong(QStringLiteral("多余的参数%1：要打印这个条目，请写 --print %2")
                             .arg(quoted(extra), extra));
        return wrong(
            QStringLiteral("多余的参数%1：quillo 只接受选项，见 quillo --help").arg(quoted(extra)));
    }

    const auto isSet = [&parser](Option option) { return parser.isSet(nameOf(option)); };
    if (isSet(Option::Help))
        return asking(Action::Help);
    if (isSet(Option::Version))
        return asking(Action::Version);
    if (isSet(Option::List) && isSet(Option::Print))
        return wrong(QStringLiteral("--list 和 --print 不能一起用，请只选其一"));
    if (isSet(Option::Json) && !isSet(Option::List))
        return wrong(QStringLiteral("--json 只能与 --list 一起用：quillo --list --json"));
    if (isSet(Option::List))
        return asking(isSet(Option::Json) ? Action::ListJson : Action::List);
    if (isSet(Option::Print)) {
        const Lookup lookup = entryFor(parser.value(nameOf(Option::Print)));
        if (!lookup.entry)
            return wrong(QStringLiteral("--print：") + lookup.problem);
        return asking(Action::Print, lookup.entry->number);
    }
    if (isSet(Option::SearchProvider))
        return asking(Action::SearchProvider);
    CommandLine window = asking(Action::OpenWindow);
    window.start.platform = parser.value(nameOf(Option::Platform));
    window.start.display = parser.value(nameOf(Option::Display));
    window.start.updateCheck = !isSet(Option::NoUpdateCheck);
    if (isSet(Option::Copy) && !isSet(Option::Open))
        return wrong(QStringLiteral("--copy 只能与 --open 一起用：quillo --open N --copy"));
    if (isSet(Option::Open)) {
        const Lookup lookup = entryFor(parser.value(nameOf(Option::Open)));
        if (!lookup.entry)
            return wrong(QStringLiteral("--open：") + lookup.problem);
        window.start.request.entry = lookup.entry->number;
        window.start.request.copy = isSet(Option::Copy);
    }
    window.start.request.find =
        parser.value(nameOf(Option::Find)).trimmed().left(desktop_search::kMaxQueryLength);
    return window;
}

std::optional<int> run(const CommandLine &commandLine)
{
    switch (commandLine.action) {
    case Action::OpenWindow:
        if (!platform::hasDisplay(commandLine.start.platform, commandLine.start.display,
                                  QProcessEnvironment::systemEnvironment())) {
            std::fputs(qUtf8Printable(noDisplayLine() + QLatin1Char('\n')), stderr);
            return kExitFailure;
        }
        if (!commandLine.start.request.isEmpty()) {
            // A window of this session takes the request; otherwise this
            // process opens one.
            char name[] = "quillo";
            char *argv[] = {name, nullptr};
            int argc = 1;
            const QCoreApplication application(argc, argv);
            if (desktop_search::sendToRunningWindow(
                    desktop_search::requestChannelPath(QProcessEnvironment::systemEnvironment()),
                    commandLine.start.request))
                return kExitAnswered;
        }
        return std::nullopt;
    case Action::SearchProvider:
        return desktop_search::runSearchProvider();
    case Action::Wrong:
        complain(commandLine.problem);
        return kExitBadInput;
    default:
        break;
    }

    // The help's usage line names the program as the user calls it, not by
    // the path it was started from.
    char name[] = "quillo";
    char *argv[] = {name, nullptr};
    int argc = 1;
    QCoreApplication application(argc, argv);
    switch (commandLine.action) {
    case Action::Help:
        platform::installQtTranslations(application);
        return answer(helpText());
    case Action::Version:
        return answer(QByteArrayLiteral("quillo " QUILLO_VERSION "\n"));
    case Action::List:
        return answer(listText());
    case Action::ListJson:
        return answer(listJson());
    case Action::Print:
        return answer(printText(*catalogueEntry(commandLine.entry)));
    default:
        return kExitFailure;
    }
}

QString noDisplayLine()
{
    return QStringLiteral("quillo: 需要图形会话：没有可用的显示（DISPLAY 或 WAYLAND_DISPLAY）；"
                          "命令行的用法见 quillo --help");
}

} // namespace quillo
