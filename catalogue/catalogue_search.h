// Finding entries by what the user remembers of them: a piece of the
// caption, of the group box's caption or of the code, case ignored. Caption
// matches come first, then group box matches, then matches in the code, each
// in number order. No widgets here.
#pragma once

#include "catalogue/catalogue.h"

#include <QString>

#include <vector>

namespace quillo {

enum class MatchPlace { Caption, Group, Code };

struct EntryMatch {
    const SnippetEntry *entry;
    MatchPlace place;
    // For a match in the code: the first occurrence in the text as the code
    // box holds it, and the line it stands on, without its indentation.
    qsizetype at = -1;
    qsizetype length = 0;
    QString line;
};

class CatalogueSearch
{
public:
    // Reads the whole catalogue once, so each search only compares.
    CatalogueSearch();

    // The entries the query names, best first; none for a blank query.
    std::vector<EntryMatch> find(const QString &query) const;

private:
    struct Searchable {
        const SnippetEntry *entry;
        QString caption;
        QString group;
        QString text;
    };
    std::vector<Searchable> m_entries;
};

} // namespace quillo
