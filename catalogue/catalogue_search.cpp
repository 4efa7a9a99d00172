#include "catalogue/catalogue_search.h"

#include "catalogue/han_readings.h"

#include <QStringList>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

namespace quillo {

namespace {

using Unit = CatalogueSearch::Unit;
using Caption = CatalogueSearch::Caption;

// Simple case folding, one character for one, so that positions in the
// folded text are positions in the original.
QString folded(QString text)
{
    for (QChar &c : text)
        c = QChar(static_cast<char16_t>(QChar::toCaseFolded(c.unicode())));
    return text;
}

// In code, get_calendar and get-calendar read as "get calendar".
QString codeFolded(const QString &text)
{
    QString out = folded(text);
    for (QChar &c : out) {
        if (c == QLatin1Char('_') || c == QLatin1Char('-'))
            c = QLatin1Char(' ');
    }
    return out;
}

std::u32string withoutSpaces(const QString &text)
{
    std::u32string out;
    for (const char32_t c : text.toUcs4()) {
        if (!QChar::isSpace(c))
            out += c;
    }
    return out;
}

Caption readCaption(std::string_view utf8)
{
    const QString caption = QString::fromUtf8(utf8);
    Caption out{folded(caption), {}};
    for (qsizetype i = 0; i < caption.size();) {
        const QChar c = caption.at(i);
        char32_t point = c.unicode();
        qsizetype length = 1;
        if (c.isHighSurrogate() && i + 1 < caption.size() && caption.at(i + 1).isLowSurrogate()) {
            point = QChar::surrogateToUcs4(c, caption.at(i + 1));
            length = 2;
        }
        if (!QChar::isSpace(point))
            out.units.push_back({QChar::toCaseFolded(point), hanReadings(point), i, length});
        i += length;
    }
    return out;
}

void addMark(QList<MarkedSpan> &marks, qsizetype at, qsizetype length)
{
    if (length <= 0)
        return;
    for (MarkedSpan &mark : marks) {
        if (at <= mark.at + mark.length && mark.at <= at + length) {
            const qsizetype end = std::max(mark.at + mark.length, at + length);
            mark.at = std::min(mark.at, at);
            mark.length = end - mark.at;
            return;
        }
    }
    marks.append({at, length});
    std::sort(marks.begin(), marks.end(),
              [](const MarkedSpan &a, const MarkedSpan &b) { return a.at < b.at; });
}

// What the user typed, read once for every text it is compared with.
struct Query {
    struct Word {
        std::u32string spelled; // for captions: spaces between syllables left out
        QString code;           // for the code
    };
    QString whole;          // case folded, words one space apart
    std::u32string spelled; // the whole without spaces
    QString code;           // the whole with '_' and '-' as spaces
    std::vector<Word> words;
};

Query readQuery(QStringView typed)
{
    Query query;
    query.whole = folded(cappedQuery(typed).toString()).simplified();
    const QStringList parts = query.whole.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    query.spelled = withoutSpaces(query.whole);
    query.code = codeFolded(query.whole);
    if (parts.size() > 1) {
        for (const QString &part : parts)
            query.words.push_back({withoutSpaces(part), codeFolded(part)});
    }
    return query;
}

// How a unit stood for typed text.
enum class Reading {
    Itself,    // the character as typed
    Syllable,  // a whole syllable of its pinyin
    Beginning, // a syllable cut short
};

// Calls take(length, reading) for each way the unit can stand for typed
// text from `from` on, itself first, then each reading, the whole syllable
// before its beginnings; stops at the first take() that returns true.
template <typename Take>
bool anyWay(const Unit &unit, std::u32string_view typed, std::size_t from, Take &&take)
{
    if (typed[from] == unit.folded && take(std::size_t(1), Reading::Itself))
        return true;
    std::string_view readings = unit.readings;
    while (!readings.empty()) {
        const std::size_t space = readings.find(' ');
        const std::string_view reading = readings.substr(0, space);
        readings =
            space == std::string_view::npos ? std::string_view() : readings.substr(space + 1);
        std::size_t same = 0;
        while (same < reading.size() && from + same < typed.size()
               && typed[from + same] == static_cast<char32_t>(reading[same]))
            ++same;
        for (std::size_t length = same; length >= 1; --length) {
            if (take(length, length < reading.size() ? Reading::Beginning : Reading::Syllable))
                return true;
        }
    }
    return false;
}

// The most typed characters the units can stand for: a query longer than
// that spells nothing, and a long one is let go before the table is made.
std::size_t longestSpelling(const std::vector<Unit> &units)
{
    std::size_t most = 0;
    for (const Unit &unit : units) {
        std::size_t longest = 1;
        for (std::string_view readings = unit.readings; !readings.empty();) {
            const std::size_t space = std::min(readings.find(' '), readings.size());
            longest = std::max(longest, space);
            readings.remove_prefix(std::min(space + 1, readings.size()));
        }
        most += longest;
    }
    return most;
}

struct Spelled {
    std::size_t first; // the unit the run starts at
    bool abbreviated;  // a syllable cut short before the last one typed
    MatchKind kind;    // the weakest way a unit was read
    QList<MarkedSpan> marks;
};

// The first run of units that spells `typed`, each unit by itself or by a
// beginning of one of its readings. A table of which (unit, typed position)
// pairs can finish the spelling, filled from the back, finds it in one pass.
class Speller
{
public:
    std::optional<Spelled> spell(const std::vector<Unit> &units, std::u32string_view typed)
    {
        const std::size_t n = units.size();
        const std::size_t m = typed.size();
        if (m == 0 || m > longestSpelling(units))
            return std::nullopt;
        const std::size_t stride = m + 1;
        m_done.assign((n + 1) * stride, 0);
        const auto done = [&](std::size_t unit, std::size_t at) -> char & {
            return m_done[unit * stride + at];
        };
        for (std::size_t unit = 0; unit <= n; ++unit)
            done(unit, m) = 1;
        for (std::size_t unit = n; unit-- > 0;) {
            for (std::size_t at = m; at-- > 0;) {
                done(unit, at) = anyWay(units[unit], typed, at, [&](std::size_t length, Reading) {
                    return done(unit + 1, at + length) != 0;
                });
            }
        }
        std::size_t first = 0;
        while (first < n && !done(first, 0))
            ++first;
        if (first == n)
            return std::nullopt;

        Spelled out{first, false, MatchKind::Caption, {}};
        for (std::size_t unit = first, at = 0; at < m; ++unit) {
            std::size_t taken = 0;
            Reading read = Reading::Itself;
            anyWay(units[unit], typed, at, [&](std::size_t length, Reading way) {
                if (!done(unit + 1, at + length))
                    return false;
                taken = length;
                read = way;
                return true;
            });
            at += taken;
            // The last syllable typed may be cut short and still be pinyin
            // being typed.
            const bool cut = read == Reading::Beginning && at < m;
            out.abbreviated = out.abbreviated || cut;
            const MatchKind kind = read == Reading::Itself ? MatchKind::Caption
                                   : cut                   ? MatchKind::Initials
                                                           : MatchKind::Pinyin;
            out.kind = std::max(out.kind, kind);
            addMark(out.marks, units[unit].at, units[unit].length);
        }
        return out;
    }

private:
    std::vector<char> m_done;
};

// Where the query stands in a caption: the whole of it, and each of its
// words apart.
struct CaptionHits {
    std::optional<MatchFit> fit;         // the whole query's; none when it is not there
    MatchKind kind = MatchKind::Caption; // the whole query's
    QList<MarkedSpan> marks;             // the whole query's
    std::vector<std::optional<Spelled>> words;
};

CaptionHits hitsIn(const Caption &caption, const Query &query, Speller &speller)
{
    CaptionHits hits;
    if (caption.folded.startsWith(query.whole)) {
        hits.fit = MatchFit::Start;
        hits.marks = {{0, query.whole.size()}};
    } else if (auto spelled = speller.spell(caption.units, query.spelled)) {
        hits.fit = spelled->first > 0     ? MatchFit::Part
                   : spelled->abbreviated ? MatchFit::Initials
                                          : MatchFit::Pinyin;
        hits.kind = spelled->kind;
        hits.marks = std::move(spelled->marks);
    }
    for (const Query::Word &word : query.words)
        hits.words.push_back(speller.spell(caption.units, word.spelled));
    return hits;
}

bool allWords(const std::vector<std::optional<Spelled>> &words)
{
    return std::all_of(words.begin(), words.end(), [](const auto &word) { return bool(word); });
}

void addMarks(QList<MarkedSpan> &marks, const QList<MarkedSpan> &more)
{
    for (const MarkedSpan &mark : more)
        addMark(marks, mark.at, mark.length);
}

// A word read in the caption, added to a match whose kind is the weakest
// reading among its caption's words.
void addWord(EntryMatch &match, const Spelled &word)
{
    addMarks(match.captionMarks, word.marks);
    match.kind = std::max(match.kind, word.kind);
}

// The line of the code that holds `at`, without its indentation, with
// every occurrence of the needles on it marked.
void showLine(EntryMatch &match, const QString &text, const QString &foldedText,
              const QStringList &needles)
{
    const qsizetype start = text.lastIndexOf(QLatin1Char('\n'), match.at) + 1;
    qsizetype end = text.indexOf(QLatin1Char('\n'), match.at);
    if (end < 0)
        end = text.size();
    qsizetype indent = start;
    while (indent < end && text.at(indent).isSpace())
        ++indent;
    match.line = text.mid(indent, end - indent).trimmed();
    const QStringView line = QStringView(foldedText).mid(indent, match.line.size());
    for (const QString &needle : needles) {
        for (qsizetype at = line.indexOf(needle); at >= 0; at = line.indexOf(needle, at + 1))
            addMark(match.lineMarks, at, needle.size());
    }
}

} // namespace

std::vector<EntryMatch> searchCatalogue(QStringView query)
{
    static const CatalogueSearch search;
    return search.find(query);
}

QStringView cappedQuery(QStringView query)
{
    if (query.size() <= kMostQueryLength)
        return query;
    const bool splitsPair = query.at(kMostQueryLength - 1).isHighSurrogate()
                            && query.at(kMostQueryLength).isLowSurrogate();
    return query.first(splitsPair ? kMostQueryLength - 1 : kMostQueryLength);
}

CatalogueSearch::CatalogueSearch()
{
    for (const GroupBox &group : catalogueGroups())
        m_groups.push_back(readCaption(group.caption));
    for (const SnippetEntry &entry : catalogueEntries()) {
        // A link's text is its address, no code to search.
        const QString text =
            entry.kind == EntryKind::Snippet ? QString::fromUtf8(entry.text) : QString();
        m_entries.push_back({&entry, readCaption(entry.caption), text, codeFolded(text)});
    }
}

std::vector<EntryMatch> CatalogueSearch::find(QStringView typed) const
{
    std::vector<EntryMatch> matches;
    const Query query = readQuery(typed);
    if (query.whole.isEmpty())
        return matches;

    Speller speller;
    std::vector<CaptionHits> groups;
    for (const Caption &group : m_groups)
        groups.push_back(hitsIn(group, query, speller));

    for (const Searchable &searchable : m_entries) {
        const CaptionHits caption = hitsIn(searchable.caption, query, speller);
        const CaptionHits &group = groups[static_cast<std::size_t>(searchable.entry->group - 1)];
        std::vector<qsizetype> inCode;
        for (const Query::Word &word : query.words)
            inCode.push_back(searchable.foldedText.indexOf(word.code));

        EntryMatch match;
        match.entry = searchable.entry;
        // The whole query before its words apart, the caption before the
        // group box's caption before the code.
        const bool apart = !query.words.empty();
        if (caption.fit) {
            match.fit = *caption.fit;
            match.kind = caption.kind;
            match.captionMarks = caption.marks;
        } else if (apart && allWords(caption.words)) {
            match.fit = MatchFit::Apart;
            for (const auto &word : caption.words)
                addWord(match, *word);
        } else if (group.fit) {
            match.place = MatchPlace::Group;
            match.kind = MatchKind::Group;
            match.fit = *group.fit;
            match.groupMarks = group.marks;
        } else if (apart && allWords(group.words)) {
            match.place = MatchPlace::Group;
            match.kind = MatchKind::Group;
            match.fit = MatchFit::Apart;
            for (const auto &word : group.words)
                addMarks(match.groupMarks, word->marks);
        } else if (const qsizetype at = searchable.foldedText.indexOf(query.code); at >= 0) {
            match.place = MatchPlace::Code;
            match.kind = MatchKind::Code;
            match.at = at;
            match.length = query.code.size();
            showLine(match, searchable.text, searchable.foldedText, {query.code});
        } else if (apart) {
            // Each word somewhere: the match counts where its best word
            // stands, and the code shows where its first word there stands.
            match.place = MatchPlace::Code;
            match.fit = MatchFit::Apart;
            QStringList needles;
            for (std::size_t i = 0; i < query.words.size(); ++i) {
                if (caption.words[i]) {
                    match.place = MatchPlace::Caption;
                    addWord(match, *caption.words[i]);
                } else if (group.words[i]) {
                    match.place = std::min(match.place, MatchPlace::Group);
                    addMarks(match.groupMarks, group.words[i]->marks);
                } else if (inCode[i] >= 0) {
                    needles += query.words[i].code;
                    if (match.at < 0 || inCode[i] < match.at) {
                        match.at = inCode[i];
                        match.length = query.words[i].code.size();
                    }
                } else {
                    match.entry = nullptr;
                    break;
                }
            }
            if (!match.entry)
                continue;
            if (match.place == MatchPlace::Group)
                match.kind = MatchKind::Group;
            else if (match.place == MatchPlace::Code)
                match.kind = MatchKind::Code;
            if (match.at >= 0)
                showLine(match, searchable.text, searchable.foldedText, needles);
        } else {
            continue;
        }
        matches.push_back(std::move(match));
    }
    std::sort(matches.begin(), matches.end(), [](const EntryMatch &a, const EntryMatch &b) {
        return std::tuple(a.place, a.fit, a.entry->number)
               < std::tuple(b.place, b.fit, b.entry->number);
    });
    return matches;
}

} // namespace quillo
