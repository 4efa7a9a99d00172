#include "app/command_line.h"

#include "base/version.h"
#include "catalogue/catalogue.h"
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

constexpr int kExitAnswered = 0;
constexpr int kShownCandidates = 5;

// Qt's own options, which QApplication reads when the window starts. They
// are known here so that they pass, and so that a misspelt one finds them.
struct QtOption {
    const char *name;
    bool takesValue;
};

constexpr QtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"geometry", true},
    {"qwindowicon", true},     {"icon", true},
    {"qwindowtitle", true},    {"title", true},
    {"session", true},         {"style", true},
    {"stylesheet", true},      {"qmljsdebugger", true},
    {"display", true},         {"name", true},
    {"visual", true},          {"reverse", false},
    {"testability", false},    {"widgetcount", false},
    {"dograb", false},         {"nograb", false},
};

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString pageOf(const SnippetEntry &entry)
{
    return fromUtf8(cataloguePages()[static_cast<std::size_t>(entry.page - 1)].caption);
}

QString groupOf(const SnippetEntry &entry)
{
    return fromUtf8(catalogueGroup(entry.group)->caption);
}

enum class Within { Whole, AnyPart };

// Levenshtein distance from a to b, or to the part of b nearest to a;
// ignoring case.
qsizetype editDistance(const QString &a, const QString &b, Within within = Within::Whole)
{
    const QString x = a.toCaseFolded();
    const QString y = b.toCaseFolded();
    std::vector<qsizetype> row(static_cast<std::size_t>(y.size()) + 1);
    for (qsizetype j = 0; j <= y.size(); ++j)
        row[static_cast<std::size_t>(j)] = within == Within::Whole ? j : 0;
    for (qsizetype i = 1; i <= x.size(); ++i) {
        qsizetype diagonal = row[0];
        row[0] = i;
        for (qsizetype j = 1; j <= y.size(); ++j) {
            const auto at = static_cast<std::size_t>(j);
            const qsizetype above = row[at];
            row[at] =
                std::min({above + 1, row[at - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return within == Within::Whole ? row.back() : *std::min_element(row.begin(), row.end());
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
        // A slip of a letter or two in a caption or a part of one.
        const auto distance = [&wanted](const SnippetEntry &entry) {
            return editDistance(wanted, fromUtf8(entry.caption), Within::AnyPart);
        };
        const auto nearest =
            std::min_element(entries.begin(), entries.end(),
                             [&distance](const SnippetEntry &a, const SnippetEntry &b) {
                                 return distance(a) < distance(b);
                             });
        if (distance(*nearest) <= std::max<qsizetype>(1, wanted.size() / 3))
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

struct Options {
    Options()
        : print(QStringLiteral("print"),
                QStringLiteral("输出第 N 个条目（%1 到 %2）的代码，UTF-8，与点击后代码框里的一样；"
                               "N 也可以是条目的标题。")
                    .arg(catalogueEntries().front().number)
                    .arg(catalogueEntries().back().number),
                QStringLiteral("N"))
    {
    }

    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("显示这份帮助。")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("显示版本。")};
    QCommandLineOption list{
        QStringLiteral("list"),
        QStringLiteral("列出全部条目，一行一个：编号、页、分组、标题，以制表符分隔。")};
    QCommandLineOption json{QStringLiteral("json"),
                            QStringLiteral("与 --list 同用：输出 JSON 数组，含每个条目的代码。")};
    QCommandLineOption print;
    QCommandLineOption noUpdateCheck{
        QStringLiteral("no-update-check"),
        QStringLiteral("打开窗口，但启动时不检查新版本：不联网，也不显示更新提示。")};

    // Ours as the user writes them, for the nearest choice.
    QStringList spelled() const
    {
        return {QStringLiteral("--help"),  QStringLiteral("--version"),
                QStringLiteral("--list"),  QStringLiteral("--json"),
                QStringLiteral("--print"), QStringLiteral("--no-update-check")};
    }
};

QString optionName(const QString &argument)
{
    QString name = argument.section(QLatin1Char('='), 0, 0);
    while (name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    return name;
}

// The nearest of our options and Qt's to a misspelt one: one it begins, or
// one a few letters away.
QString nearestOption(const QString &unknown, const Options &options)
{
    QStringList candidates = options.spelled();
    for (const QtOption &qt : kQtOptions)
        candidates << QLatin1Char('-') + QLatin1String(qt.name);
    const QString name = optionName(unknown);
    QStringList begun;
    for (const QString &candidate : std::as_const(candidates)) {
        if (name.size() >= 2 && optionName(candidate).startsWith(name, Qt::CaseInsensitive))
            begun << candidate;
    }
    if (begun.size() == 1)
        return begun.front();
    const auto nearest = std::min_element(
        candidates.cbegin(), candidates.cend(), [&name](const QString &a, const QString &b) {
            return editDistance(name, optionName(a)) < editDistance(name, optionName(b));
        });
    const qsizetype distance = editDistance(name, optionName(*nearest));
    return distance <= std::max<qsizetype>(2, optionName(*nearest).size() / 3) ? *nearest
                                                                               : QString();
}

// Says what QCommandLineParser refused, naming the nearest valid choice.
void complainAboutParse(const QCommandLineParser &parser, const QStringList &arguments,
                        const Options &options)
{
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString name = parser.unknownOptionNames().constFirst();
        QString written = QStringLiteral("--") + name;
        for (const QString &argument : arguments.mid(1)) {
            if (argument.startsWith(QLatin1Char('-')) && optionName(argument) == name) {
                written = argument.section(QLatin1Char('='), 0, 0);
                break;
            }
        }
        const QString nearest = nearestOption(written, options);
        if (!nearest.isEmpty())
            complain(QStringLiteral("未知的选项 %1，最接近的是 %2").arg(written, nearest));
        else
            complain(QStringLiteral("未知的选项 %1；可用的选项有 %2")
                         .arg(written, options.spelled().join(QStringLiteral("、"))));
        return;
    }
    // Either a value is missing at the end or one was given to a switch.
    const QString last = arguments.size() > 1 ? arguments.constLast() : QString();
    if (optionName(last) == options.print.names().constFirst()
        && !last.contains(QLatin1Char('='))) {
        complain(QStringLiteral("%1 后面%2，例如 %1 %3")
                     .arg(last, entryFor({}).problem)
                     .arg(catalogueEntries().front().number));
        return;
    }
    for (const QString &argument : arguments.mid(1)) {
        if (!argument.startsWith(QLatin1Char('-')) || !argument.contains(QLatin1Char('=')))
            continue;
        const QString name = optionName(argument);
        for (const QCommandLineOption *option : {&options.help, &options.version, &options.list,
                                                 &options.json, &options.noUpdateCheck}) {
            if (option->names().contains(name)) {
                const QString written = argument.section(QLatin1Char('='), 0, 0);
                complain(QStringLiteral("%1 不带值，请只写 %1").arg(written));
                return;
            }
        }
    }
    if (last.startsWith(QLatin1Char('-')))
        complain(QStringLiteral("%1 后面缺少值").arg(last));
    else
        complain(parser.errorText());
}

CommandLine windowStart(const StartOptions &start)
{
    if (!platform::hasDisplay(start.platform, start.display,
                              QProcessEnvironment::systemEnvironment())) {
        std::fputs(qUtf8Printable(noDisplayLine() + QLatin1Char('\n')), stderr);
        return {kExitFailure, start};
    }
    return {std::nullopt, start};
}

} // namespace

QString noDisplayLine()
{
    return QStringLiteral("quillo: 需要图形会话：没有可用的显示（DISPLAY 或 WAYLAND_DISPLAY）；"
                          "命令行的用法见 quillo --help");
}

CommandLine readCommandLine(int argc, char *argv[])
{
    if (argc <= 1)
        return windowStart({});

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    const Options options;
    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform), so ours read the same
    // with one dash or two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Quillo盒子：WordPress 主题代码目录。不带选项时打开窗口；"
                       "也接受 Qt 的标准选项，例如 -platform、-style。"));
    parser.addOptions({options.help, options.version, options.list, options.json, options.print,
                       options.noUpdateCheck});
    for (const QtOption &qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    if (!parser.parse(arguments)) {
        complainAboutParse(parser, arguments, options);
        return {kExitBadInput, {}};
    }
    if (!parser.positionalArguments().isEmpty()) {
        const QString extra = parser.positionalArguments().constFirst();
        if (entryFor(extra).entry)
            complain(QStringLiteral("多余的参数%1：要打印这个条目，请写 --print %2")
                         .arg(quoted(extra), extra));
        else
            complain(QStringLiteral("多余的参数%1：quillo 只接受选项，见 quillo --help")
                         .arg(quoted(extra)));
        return {kExitBadInput, {}};
    }
    const bool answers = parser.isSet(options.help) || parser.isSet(options.version)
                         || parser.isSet(options.list) || parser.isSet(options.json)
                         || parser.isSet(options.print);
    if (!answers)
        return windowStart({parser.value(QStringLiteral("platform")),
                            parser.value(QStringLiteral("display")),
                            !parser.isSet(options.noUpdateCheck)});

    int count = argc;
    QCoreApplication application(count, argv);
    if (parser.isSet(options.help)) {
        platform::installQtTranslations(application);
        return {answer(parser.helpText().toUtf8()), {}};
    }
    if (parser.isSet(options.version))
        return {answer(QByteArrayLiteral("quillo " QUILLO_VERSION "\n")), {}};
    if (parser.isSet(options.list) && parser.isSet(options.print)) {
        complain(QStringLiteral("--list 和 --print 不能一起用，请只选其一"));
        return {kExitBadInput, {}};
    }
    if (parser.isSet(options.json) && !parser.isSet(options.list)) {
        complain(QStringLiteral("--json 只能与 --list 一起用：quillo --list --json"));
        return {kExitBadInput, {}};
    }
    if (parser.isSet(options.list))
        return {answer(parser.isSet(options.json) ? listJson() : listText()), {}};

    const Lookup lookup = entryFor(parser.value(options.print));
    if (!lookup.entry) {
        complain(QStringLiteral("--print：") + lookup.problem);
        return {kExitBadInput, {}};
    }
    return {answer(printText(*lookup.entry)), {}};
}

} // namespace quillo
