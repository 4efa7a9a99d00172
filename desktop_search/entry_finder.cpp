/*
 * Turns a query into entry numbers through the catalogue search, in the order of its matches. The
 * search is built on the first nonblank query and kept for later ones.
 */
#include "desktop_search/entry_finder.h"

#include "catalogue/catalogue_search.h"

namespace quillo::desktop_search {

EntryFinder::EntryFinder() = default;
EntryFinder::~EntryFinder() = default;

std::vector<int> EntryFinder::find(const QString &query) const
{
    if (query.trimmed().isEmpty())
        return {};
    // It is built here, inside a const method, which is why the member is mutable. A blank query
    // returns before this, so it never builds the search.
    if (!m_search)
        m_search = std::make_unique<const CatalogueSearch>();
    std::vector<int> numbers;
    for (const EntryMatch &match : m_search->find(query))
        numbers.push_back(match.entry->number);
    return numbers;
}

} // namespace quillo::desktop_search
