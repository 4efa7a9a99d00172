// The one place the desktop search asks the catalogue's search engine, the
// same one Ctrl+F uses: the numbers of the entries a query names, best
// first.
#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace quillo {

class CatalogueSearch;

namespace desktop_search {

// The longest query the search takes; longer ones are cut here.
// TODO(lead): the search field's maximum length, once the search header has it.
inline constexpr qsizetype kMaxQueryLength = 256;

class EntryFinder
{
public:
    EntryFinder();
    ~EntryFinder();

    // None for a blank query. The query is cut to kMaxQueryLength first.
    std::vector<int> find(const QString &query) const;

private:
    // Made by the first query, so that the provider answers the bus's
    // activation before it reads the catalogue.
    mutable std::unique_ptr<const CatalogueSearch> m_search;
};

} // namespace desktop_search
} // namespace quillo
