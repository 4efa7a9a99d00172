#include "catalogue/catalogue_search.h"

namespace quillo {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CatalogueSearch::CatalogueSearch()
{
    for (const SnippetEntry &entry : catalogueEntries()) {
        m_entries.push_back({&entry, fromUtf8(entry.caption),
                             fromUtf8(catalogueGroup(entry.group)->caption), fromUtf8(entry.text)});
    }
}

std::vector<EntryMatch> CatalogueSearch::find(const QString &query) const
{
    const QString wanted = query.trimmed();
    std::vector<EntryMatch> matches;
    if (wanted.isEmpty())
        return matches;

    std::vector<EntryMatch> inGroups;
    std::vector<EntryMatch> inCode;
    for (const Searchable &searchable : m_entries) {
        if (searchable.caption.contains(wanted, Qt::CaseInsensitive)) {
            matches.push_back({searchable.entry, MatchPlace::Caption, -1, 0, {}});
        } else if (searchable.group.contains(wanted, Qt::CaseInsensitive)) {
            inGroups.push_back({searchable.entry, MatchPlace::Group, -1, 0, {}});
        } else if (searchable.entry->kind == EntryKind::Snippet) {
            const qsizetype at = searchable.text.indexOf(wanted, 0, Qt::CaseInsensitive);
            if (at < 0)
                continue;
            const qsizetype start = searchable.text.lastIndexOf(QLatin1Char('\n'), at) + 1;
            qsizetype end = searchable.text.indexOf(QLatin1Char('\n'), at);
            if (end < 0)
                end = searchable.text.size();
            inCode.push_back({searchable.entry, MatchPlace::Code, at, wanted.size(),
                              searchable.text.mid(start, end - start).trimmed()});
        }
    }
    matches.insert(matches.end(), inGroups.begin(), inGroups.end());
    matches.insert(matches.end(), inCode.begin(), inCode.end());
    return matches;
}

} // namespace quillo
