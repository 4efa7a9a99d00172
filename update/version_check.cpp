#include "update/version_check.h"

#include "base/makers_site.h"
#include "platform/fetch_helper.h"
#include "update/version_text.h"

namespace quillo::update {

std::string fetchVersionPage(const std::string &fetchHelper,
                             const platform::FetchHelperStart &start, std::string_view address)
{
    return platform::fetchBodyWithHelper(fetchHelper, {.address = address, .userAgent = kUserAgent},
                                         {}, start);
}

VersionCheck::VersionCheck(FetchPage fetch)
    : m_page(platform::fetchInBackground(
        [fetch = std::move(fetch)] { return fetch(kProductPage.view()); }))
{
}

ProgramTexts VersionCheck::result()
{
    // The page is read here rather than on the fetch's thread: the converter
    // reads the locale, which the caller's toolkit may be setting meanwhile.
    ProgramTexts found;
    found.pageText = pageTextFrom(m_page.get());
    found.latestVersion = latestVersionIn(found.pageText);
    return found;
}

} // namespace quillo::update
