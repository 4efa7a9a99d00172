/*
 * Produces the command line's answers and messages. Answers (help, version, list, JSON, search
 * results, an entry's code) are UTF-8 bytes ready for standard output. Messages are QStrings
 * chosen between an English and a Chinese text through in(), with the user's words quoted and the
 * options spelled from the option table. The list and JSON forms are both built from listLine()
 * and jsonOf(), so --list and --search print an entry identically.
 */
#include "app/command_line_text.h"

#include "base/version.h"

#include <QCommandLineParser>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace quillo::text {

namespace {

// At most this many entries are named when a caption fits several; the rest are shown as an
// ellipsis.
constexpr std::size_t kShownCandidates = 5;

QString pageOf(const SnippetEntry &entry)
{
    // Page numbers start at 1: page 1 reads cataloguePages()[0].
    return QString::fromUtf8(cataloguePages()[static_cast<std::size_t>(entry.page - 1)].caption);
}

QString groupOf(const SnippetEntry &entry)
{
    return QString::fromUtf8(catalogueGroup(entry.group)->caption);
}

QString quoted(const QString &text)
{
    // Curly quotes, used in both languages; the Chinese texts put %1 straight against the words,
    // because the quotes already set it apart.
    return QStringLiteral("“%1”").arg(text);
}

QString entryNamed(const SnippetEntry &entry)
{
    // For example, entry 12 captioned X reads 12 “X”.
    return QStringLiteral("%1 %2").arg(entry.number).arg(quoted(QString::fromUtf8(entry.caption)));
}

int firstNumber()
{
    return catalogueEntries().front().number;
}

int lastNumber()
{
    return catalogueEntries().back().number;
}

// The text in the language asked for.
QString in(Language language, const char *english, const char *chinese)
{
    // Both texts are UTF-8 literals; the language picks one.
    return QString::fromUtf8(language == Language::Chinese ? chinese : english);
}

// The range is read from the catalogue's first and last entries.
QString noEntryGiven(Language language)
{
    return in(language, "no entry given: a number (%1 to %2) or a caption",
              "缺少条目：编号（%1 到 %2）或标题")
        .arg(firstNumber())
        .arg(lastNumber());
}

QByteArray listLine(const SnippetEntry &entry)
{
    // Four tab-separated fields (number, page, group, caption) ending in a newline.
    return QByteArray::number(entry.number) + '\t' + pageOf(entry).toUtf8() + '\t'
           + groupOf(entry).toUtf8() + '\t' + QString::fromUtf8(entry.caption).toUtf8() + '\n';
}

QJsonObject jsonOf(const SnippetEntry &entry)
{
    // "deprecated" is an object with "since" and "use" when the entry has that information,
    // otherwise JSON null.
    return {
        {QStringLiteral("number"), entry.number},
        {QStringLiteral("page"), pageOf(entry)},
        {QStringLiteral("group"), groupOf(entry)},
        {QStringLiteral("caption"), QString::fromUtf8(entry.caption)},
        {QStringLiteral("kind"),
         entry.kind == EntryKind::Link ? QStringLiteral("link") : QStringLiteral("snippet")},
        {QStringLiteral("text"), QString::fromUtf8(entry.text)},
        {QStringLiteral("deprecated"),
         entry.deprecated ? QJsonValue(
             QJsonObject{{QStringLiteral("since"), QString::fromUtf8(entry.deprecated->since)},
                         {QStringLiteral("use"), QString::fromUtf8(entry.deprecated->use)}})
                          : QJsonValue(QJsonValue::Null)},
    };
}

// One object a line, so the array still reads well in a terminal.
QByteArray jsonArray(const std::vector<QJsonObject> &objects)
{
    // An empty list prints "[]" on one line. Otherwise out starts as "[\n", two bytes, so a size
    // above 2 means an object has already been written and a comma comes before every object but
    // the first. Two objects give "[\n{…},\n{…}\n]\n".
    if (objects.empty())
        return "[]\n";
    QByteArray out = "[\n";
    for (const QJsonObject &object : objects) {
        if (out.size() > 2)
            out += ",\n";
        out += QJsonDocument(object).toJson(QJsonDocument::Compact);
    }
    return out + "\n]\n";
}

QString matchedKind(const EntryMatch &match)
{
    // Gives the name written into "matched"; a value outside the listed kinds gives an empty
    // string.
    switch (match.kind) {
    case MatchKind::Caption:
        return QStringLiteral("caption");
    case MatchKind::Pinyin:
        return QStringLiteral("pinyin");
    case MatchKind::Initials:
        return QStringLiteral("initials");
    case MatchKind::Group:
        return QStringLiteral("group");
    case MatchKind::Code:
        return QStringLiteral("code");
    }
    return {};
}

} // namespace

Language languageOf(const QProcessEnvironment &environment)
{
    // The first non-empty variable decides, in this order. LC_MESSAGES=C with LANG=zh_CN gives
    // English, and LANG=zh_CN.UTF-8 alone gives Chinese. Only "zh" itself or a "zh_" prefix counts
    // as Chinese.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = environment.value(QString::fromLatin1(name));
        if (value.isEmpty())
            continue;
        return value == QLatin1String("zh") || value.startsWith(QLatin1String("zh_"))
                   ? Language::Chinese
                   : Language::English;
    }
    return Language::English;
}

QByteArray help(Language language)
{
    // A fresh parser is built from the same table. Qt's headings are Chinese only if run()
    // installed the translations first.
    QCommandLineParser parser;
    describe(parser, language);
    return parser.helpText().toUtf8();
}

QByteArray version()
{
    // QUILLO_VERSION is joined to the literal when the code is compiled.
    return QByteArrayLiteral("quillo " QUILLO_VERSION "\n");
}

QByteArray list()
{
    QByteArray out;
    // Entries come out in catalogue order.
    for (const SnippetEntry &entry : catalogueEntries())
        out += listLine(entry);
    return out;
}

QByteArray listJson()
{
    std::vector<QJsonObject> objects;
    for (const SnippetEntry &entry : catalogueEntries())
        objects.push_back(jsonOf(entry));
    return jsonArray(objects);
}

QByteArray searchList(const std::vector<EntryMatch> &found)
{
    QByteArray out;
    // The order of the matches, best first, is kept.
    for (const EntryMatch &match : found)
        out += listLine(*match.entry);
    return out;
}

QByteArray searchJson(const std::vector<EntryMatch> &found)
{
    std::vector<QJsonObject> objects;
    for (const EntryMatch &match : found) {
        QJsonObject object = jsonOf(*match.entry);
        // Search results carry one extra field, the kind of match, which --list --json does not
        // have.
        object.insert(QStringLiteral("matched"), matchedKind(match));
        objects.push_back(object);
    }
    return jsonArray(objects);
}

QByteArray printed(const SnippetEntry &entry)
{
    // The code is copied byte for byte, and a newline is added when missing, so the output always
    // ends a line; an empty text prints just "\n".
    QByteArray out(entry.text.data(), static_cast<qsizetype>(entry.text.size()));
    if (!out.endsWith('\n'))
        out += '\n';
    return out;
}

// What the user typed may hold a line end, a terminal's escape sequence or a
// control that reorders the line on screen; shown as written, it would
// break the one line of the complaint or act on the terminal. Every control
// (Unicode's Cc: C0, DEL, C1), every format character (Cf: the bidirectional
// marks, embeddings, overrides and isolates, zero-width characters, the
// byte order mark) and the line and paragraph separators are written as
// escapes instead: \n, \t, \r and \e by name, the rest of C0 and DEL as
// \xHH, the others as \uXXXX (\UXXXXXXXX beyond the BMP).
QString oneLine(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    // The text is walked by code point, so a character outside the BMP becomes one \U escape
    // rather than two.
    for (const char32_t c : text.toUcs4()) {
        const auto category = QChar::category(c);
        if (category != QChar::Other_Control && category != QChar::Other_Format
            && category != QChar::Separator_Line && category != QChar::Separator_Paragraph) {
            shown += QString::fromUcs4(&c, 1);
            continue;
        }
        switch (c) {
        case U'\n':
            shown += QLatin1String("\\n");
            break;
        case U'\t':
            shown += QLatin1String("\\t");
            break;
        case U'\r':
            shown += QLatin1String("\\r");
            break;
        case U'\x1b':
            shown += QLatin1String("\\e");
            break;
        default:
            if (c < 0x80)
                shown += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
            else if (c <= 0xffff)
                shown += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
            else
                shown += QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'));
        }
    }
    return shown;
}

QString lookupMiss(Language language, const EntryLookup &lookup, const QString &given)
{
    const QString wanted = given.trimmed();
    switch (lookup.miss) {
    // These two cases give the generic message after the switch.
    case EntryLookup::Miss::None:
    case EntryLookup::Miss::Blank:
        break;
    case EntryLookup::Miss::NumberOutOfRange:
        // This case reads candidates.front(), so a lookup reporting it must carry at least one
        // candidate.
        return in(language, "no entry has the number %1: they run from %2 to %3; the nearest is %4",
                  "没有编号为 %1 的条目：编号从 %2 到 %3，最接近的是 %4")
            .arg(wanted)
            .arg(firstNumber())
            .arg(lastNumber())
            .arg(lookup.candidates.front()->number);
    case EntryLookup::Miss::NoCaption:
        if (!lookup.candidates.empty())
            return in(language, "no entry has the caption %1; the nearest is %2",
                      "没有标题为%1的条目，最接近的是 %2")
                .arg(quoted(wanted), entryNamed(*lookup.candidates.front()));
        // With no near caption, the message points to --list.
        return in(language, "no entry has the caption %1; quillo %2 shows them all",
                  "没有标题为%1的条目；全部标题见 quillo %2")
            .arg(quoted(wanted), spelled(Option::List));
    case EntryLookup::Miss::SeveralCaptions: {
        QStringList named;
        // With seven candidates, five are named followed by "…", while the count still says 7.
        for (std::size_t i = 0; i < lookup.candidates.size() && i < kShownCandidates; ++i)
            named << entryNamed(*lookup.candidates[i]);
        if (lookup.candidates.size() > kShownCandidates)
            named << in(language, "…", "……");
        return in(language,
                  "the caption %1 fits %2 entries: %3; write the whole caption or the number",
                  "标题%1对应 %2 个条目：%3；请写完整的标题或编号")
            .arg(quoted(wanted))
            .arg(lookup.candidates.size())
            .arg(named.join(in(language, ", ", "、")));
    }
    }
    return noEntryGiven(language);
}

QString entryMissingAfter(Language language, const QString &written)
{
    // The Chinese sentence reuses noEntryGiven(); the English one is worded on its own. Both use
    // the first number as the example.
    if (language == Language::Chinese)
        return QStringLiteral("%1 后面%2，例如 %1 %3")
            .arg(written, noEntryGiven(language))
            .arg(firstNumber());
    return QStringLiteral("%1 wants an entry after it: a number (%2 to %3) or a caption, for "
                          "example %1 %2")
        .arg(written)
        .arg(firstNumber())
        .arg(lastNumber());
}

QString valueMissingAfter(Language language, const QString &written)
{
    return in(language, "%1 wants a value after it", "%1 后面缺少值").arg(written);
}

QString valueForSwitch(Language language, const QString &written)
{
    return in(language, "%1 takes no value; write just %1", "%1 不带值，请只写 %1").arg(written);
}

QString queryMissingAfter(Language language, const QString &written)
{
    return in(language, "%1 wants a query after it, for example %1 jybq",
              "%1 后面缺少查询词，例如 %1 jybq")
        .arg(written);
}

QString queryBlank(Language language)
{
    return in(language, "the query is empty", "查询词是空的");
}

QString queryTooLong(Language language, qsizetype length, qsizetype most)
{
    return in(language, "the query has %1 characters, more than the search field's %2",
              "查询词有 %1 个字符，超过了搜索框的上限 %2")
        .arg(length)
        .arg(most);
}

QString unknownOption(Language language, const QString &written, const QString &nearest)
{
    // An empty nearest choice lists all of our options instead.
    if (!nearest.isEmpty())
        return in(language, "unknown option %1; the nearest is %2", "未知的选项 %1，最接近的是 %2")
            .arg(written, nearest);
    return in(language, "unknown option %1; the options are %2", "未知的选项 %1；可用的选项有 %2")
        .arg(written, ourOptionsSpelled().join(in(language, ", ", "、")));
}

QString extraArgument(Language language, const QString &extra, bool namesAnEntry)
{
    // The suggestion repeats the argument as typed after --print.
    if (namesAnEntry)
        return in(language, "extra argument %1: to print that entry, write %2 %3",
                  "多余的参数%1：要打印这个条目，请写 %2 %3")
            .arg(quoted(extra), spelled(Option::Print), extra);
    return in(language, "extra argument %1: quillo takes options only; see quillo %2",
              "多余的参数%1：quillo 只接受选项，见 quillo %2")
        .arg(quoted(extra), spelled(Option::Help));
}

QString notTogether(Language language, Option one, Option other)
{
    return in(language, "%1 and %2 do not go together; choose one",
              "%1 和 %2 不能一起用，请只选其一")
        .arg(spelled(one), spelled(other));
}

QString onlyWith(Language language, Option option, Option with, Option orWith)
{
    // The example usage puts the option after its first partner, for example "quillo --list
    // --json".
    return in(language, "%1 goes only with %2 or %3: quillo %2 %1",
              "%1 只能与 %2 或 %3 一起用：quillo %2 %1")
        .arg(spelled(option), spelled(with), spelled(orWith));
}

QString onlyWith(Language language, Option option, Option with)
{
    // The two-option form is used for --copy, which goes only with --open.
    return in(language, "%1 goes only with %2", "%1 只能与 %2 一起用")
        .arg(spelled(option), spelled(with));
}

QString aboutOption(Language language, Option option, const QString &problem)
{
    // Prefixes the option, giving for example "--print: the query…"-style lines.
    return spelled(option) + in(language, ": ", "：") + problem;
}

QString writeFailed(Language language, const QString &reason)
{
    // The reason is strerror's text, passed in by answer().
    return in(language, "cannot write to standard output: %1", "无法写入标准输出：%1").arg(reason);
}

QString noDisplay(Language language)
{
    // The text carries its own "quillo: " prefix because run() writes it without complain().
    return in(language,
              "quillo: needs a graphical session: no display is available (DISPLAY or "
              "WAYLAND_DISPLAY); for the command line see quillo %1",
              "quillo: 需要图形会话：没有可用的显示（DISPLAY 或 WAYLAND_DISPLAY）；"
              "命令行的用法见 quillo %1")
        .arg(spelled(Option::Help));
}

} // namespace quillo::text
