// Finding entries by what the user remembers of them, as Chinese users type:
// a piece of the caption, of the group box's caption or of the code, case
// ignored; a caption's Chinese also by its pinyin, whole or by the
// syllables' initials, mixed with the characters themselves ("jinyong",
// "jybq", "jy表情"); words apart, each somewhere in the entry ("calendar
// get"), with an underscore or a hyphen in the code read as a space.
// Caption matches come first (the whole caption, its start, its pinyin from
// the start, its initials, then parts), then group box matches, then matches
// in the code; ties in number order. Each match says how the query was
// read (as typed, by pinyin, by initials) and which characters to
// mark. Qt Core only, so that whatever answers a query (the window's search
// field, the command line, the desktop's search) links it without widgets.
#pragma once

#include "catalogue/catalogue.h"

#include <QList>
#include <QString>

#include <string_view>
#include <vector>

namespace quillo {

// The longest query the search reads, in UTF-16 code units: far longer than
// any caption or piece of code a user looks for, short enough that every
// keystroke is answered within a frame. A longer query is cut to it.
inline constexpr qsizetype kMostQueryLength = 256;

// The query cut to kMostQueryLength, without leaving half a character.
QStringView cappedQuery(QStringView query);

enum class MatchPlace { Caption, Group, Code };

// How well a text matched, best first.
enum class MatchFit {
    Start,    // its start (or the whole of it), as typed
    Pinyin,   // from its start, by the characters' full pinyin
    Initials, // from its start, by initials or parts of syllables
    Part,     // a part further in (or a run of the code)
    Apart,    // the query's words, each somewhere
};

// How the query was read where the match stands. In a caption: as typed,
// by the characters' full pinyin (the last syllable typed may be cut short)
// or by initials (a syllable cut short before the last); a query that mixes
// these, or words apart, counts as its weakest reading in the caption,
// initials weakest, so "jy表情" is Initials and "表情" alone is Caption.
enum class MatchKind { Caption, Pinyin, Initials, Group, Code };

// Characters of a text to mark: `length` from `at`.
struct MarkedSpan {
    qsizetype at;
    qsizetype length;
    friend bool operator==(const MarkedSpan &, const MarkedSpan &) = default;
};

struct EntryMatch {
    const SnippetEntry *entry = nullptr;    // its number, caption, group and text
    MatchPlace place = MatchPlace::Caption; // the best place any part of the query matched
    MatchFit fit = MatchFit::Part;
    MatchKind kind = MatchKind::Caption;
    // For a match in the code: the first occurrence in the text as the code
    // box holds it, and the line it stands on, without its indentation.
    qsizetype at = -1;
    qsizetype length = 0;
    QString line;
    // What matched: characters of the caption, of the group box's caption
    // and of `line`.
    QList<MarkedSpan> captionMarks;
    QList<MarkedSpan> groupMarks;
    QList<MarkedSpan> lineMarks;
};

// The entries the query names, best first; none for a blank query. Reads
// the catalogue at the first call; any thread may call it.
std::vector<EntryMatch> searchCatalogue(QStringView query);

// What searchCatalogue() reads the catalogue into, for a caller that keeps
// its own.
class CatalogueSearch
{
public:
    // Reads the whole catalogue once, so each search only compares.
    CatalogueSearch();

    // The entries the query names, best first; none for a blank query.
    std::vector<EntryMatch> find(QStringView query) const;

    // One character of a caption: itself, case folded, and the pinyin of
    // a Han character.
    struct Unit {
        char32_t folded;
        std::string_view readings; // "hang heng xing"; empty for other characters
        qsizetype at;              // in the caption
        qsizetype length;          // 2 for a character beyond the BMP
    };
    // A caption as the search reads it.
    struct Caption {
        QString folded;
        std::vector<Unit> units; // spaces left out: they may be typed or not
    };

private:
    struct Searchable {
        const SnippetEntry *entry;
        Caption caption;
        QString text;       // as the code box holds it
        QString foldedText; // case folded, '_' and '-' as spaces; same length
    };
    std::vector<Searchable> m_entries;
    std::vector<Caption> m_groups; // group N is element N - 1
};

} // namespace quillo
