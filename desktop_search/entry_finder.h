// The one place the desktop search asks the catalogue's search engine, the
// same one Ctrl+F uses: the numbers of the entries a query names, best
// first.
#pragma once

#include "catalogue/catalogue_search.h"

#include <QString>

#include <memory>
#include <vector>

namespace quillo {

namespace desktop_search {

class EntryFinder
{
public:
    EntryFinder();
    ~EntryFinder();

    // None for a blank query. The search cuts the query to kMostQueryLength.
    std::vector<int> find(const QString &query) const;

private:
    // Made by the first query, so that the provider answers the bus's
    // activation before it reads the catalogue.
    mutable std::unique_ptr<const CatalogueSearch> m_search;
};

} // namespace desktop_search
} // namespace quillo
