// The start-up version check: fetch the version page and read the latest
// version from it. The check says what it found; the caller keeps the texts
// and opens the update notice when the version is not ours. Every failure
// ends in an empty latest version, which is never ours; nothing is shown or
// logged.
#pragma once

#include "base/program_texts.h"

#include <functional>
#include <future>
#include <string>
#include <string_view>

namespace quillo::platform {
struct FetchHelperStart;
}

namespace quillo::update {

inline constexpr std::string_view kUserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";

// The page's bytes, or empty bytes when it could not be fetched.
using FetchPage = std::function<std::string(std::string_view address)>;

// The check's request, made by the fetch helper (platform/fetch_helper.h)
// with the environment and the time taken at start.
std::string fetchVersionPage(const std::string &fetchHelper,
                             const platform::FetchHelperStart &start, std::string_view address);

class VersionCheck
{
public:
    // Begins fetching the version page on a thread of its own and returns at
    // once, so the network overlaps whatever the caller does next. A fetch
    // that throws gives an empty page, as a failed one does.
    explicit VersionCheck(FetchPage fetch);

    // Waits until the page has come or the fetch has failed, then reads it
    // on the calling thread: the page as GBK text and the latest version
    // found on it. Call it once.
    ProgramTexts result();

private:
    std::future<std::string> m_page;
};

} // namespace quillo::update
