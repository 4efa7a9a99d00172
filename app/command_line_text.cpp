#include "app/command_line_text.h"

#include "base/version.h"

#include <QCommandLineParser>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillo::text {

namespace {

constexpr std::size_t kShownCandidates = 5;

QString pageOf(const SnippetEntry &entry)
{
    return QString::fromUtf8(cataloguePages()[static_cast<std::size_t>(entry.page - 1)].caption);
}

QString groupOf(const SnippetEntry &entry)
{
    return QString::fromUtf8(catalogueGroup(entry.group)->caption);
}

QString quoted(const QString &text)
{
    return QStringLiteral("“%1”").arg(text);
}

QString entryNamed(const SnippetEntry &entry)
{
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

QString noEntryGiven()
{
    return QStringLiteral("缺少条目：编号（%1 到 %2）或标题").arg(firstNumber()).arg(lastNumber());
}

} // namespace

QByteArray help()
{
    QCommandLineParser parser;
    describe(parser);
    return parser.helpText().toUtf8();
}

QByteArray version()
{
    return QByteArrayLiteral("quillo " QUILLO_VERSION "\n");
}

QByteArray list()
{
    QByteArray out;
    for (const SnippetEntry &entry : catalogueEntries()) {
        out += QByteArray::number(entry.number) + '\t' + pageOf(entry).toUtf8() + '\t'
               + groupOf(entry).toUtf8() + '\t' + QString::fromUtf8(entry.caption).toUtf8() + '\n';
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
            {QStringLiteral("caption"), QString::fromUtf8(entry.caption)},
            {QStringLiteral("kind"),
             entry.kind == EntryKind::Link ? QStringLiteral("link") : QStringLiteral("snippet")},
            {QStringLiteral("text"), QString::fromUtf8(entry.text)},
        };
        if (out.size() > 2)
            out += ",\n";
        out += QJsonDocument(object).toJson(QJsonDocument::Compact);
    }
    return out + "\n]\n";
}

QByteArray printed(const SnippetEntry &entry)
{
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

QString lookupMiss(const EntryLookup &lookup, const QString &given)
{
    const QString wanted = given.trimmed();
    switch (lookup.miss) {
    case EntryLookup::Miss::None:
    case EntryLookup::Miss::Blank:
        break;
    case EntryLookup::Miss::NumberOutOfRange:
        return QStringLiteral("没有编号为 %1 的条目：编号从 %2 到 %3，最接近的是 %4")
            .arg(wanted)
            .arg(firstNumber())
            .arg(lastNumber())
            .arg(lookup.candidates.front()->number);
    case EntryLookup::Miss::NoCaption:
        if (!lookup.candidates.empty())
            return QStringLiteral("没有标题为%1的条目，最接近的是 %2")
                .arg(quoted(wanted), entryNamed(*lookup.candidates.front()));
        return QStringLiteral("没有标题为%1的条目；全部标题见 quillo %2")
            .arg(quoted(wanted), spelled(Option::List));
    case EntryLookup::Miss::SeveralCaptions: {
        QStringList named;
        for (std::size_t i = 0; i < lookup.candidates.size() && i < kShownCandidates; ++i)
            named << entryNamed(*lookup.candidates[i]);
        if (lookup.candidates.size() > kShownCandidates)
            named << QStringLiteral("……");
        return QStringLiteral("标题%1对应 %2 个条目：%3；请写完整的标题或编号")
            .arg(quoted(wanted))
            .arg(lookup.candidates.size())
            .arg(named.join(QStringLiteral("、")));
    }
    }
    return noEntryGiven();
}

QString entryMissingAfter(const QString &written)
{
    return QStringLiteral("%1 后面%2，例如 %1 %3").arg(written, noEntryGiven()).arg(firstNumber());
}

QString valueMissingAfter(const QString &written)
{
    return QStringLiteral("%1 后面缺少值").arg(written);
}

QString valueForSwitch(const QString &written)
{
    return QStringLiteral("%1 不带值，请只写 %1").arg(written);
}

QString unknownOption(const QString &written, const QString &nearest)
{
    if (!nearest.isEmpty())
        return QStringLiteral("未知的选项 %1，最接近的是 %2").arg(written, nearest);
    return QStringLiteral("未知的选项 %1；可用的选项有 %2")
        .arg(written, ourOptionsSpelled().join(QStringLiteral("、")));
}

QString extraArgument(const QString &extra, bool namesAnEntry)
{
    if (namesAnEntry)
        return QStringLiteral("多余的参数%1：要打印这个条目，请写 %2 %3")
            .arg(quoted(extra), spelled(Option::Print), extra);
    return QStringLiteral("多余的参数%1：quillo 只接受选项，见 quillo %2")
        .arg(quoted(extra), spelled(Option::Help));
}

QString notTogether(Option one, Option other)
{
    return QStringLiteral("%1 和 %2 不能一起用，请只选其一").arg(spelled(one), spelled(other));
}

QString onlyWith(Option option, Option with)
{
    return QStringLiteral("%1 只能与 %2 一起用：quillo %2 %1").arg(spelled(option), spelled(with));
}

QString aboutOption(Option option, const QString &problem)
{
    return spelled(option) + QStringLiteral("：") + problem;
}

QString writeFailed(const QString &reason)
{
    return QStringLiteral("无法写入标准输出：%1").arg(reason);
}

QString noDisplay()
{
    return QStringLiteral("quillo: 需要图形会话：没有可用的显示（DISPLAY 或 WAYLAND_DISPLAY）；"
                          "命令行的用法见 quillo %1")
        .arg(spelled(Option::Help));
}

} // namespace quillo::text
