// quillo-fetch ADDRESS USER_AGENT CONNECT_MS TOTAL_MS MAX_REDIRECTS MAX_BODY_BYTES ASKED_AT_MS
//
// Our HTTP client as a program (see fetch_helper.h): one GET, the body on
// standard output, nothing else. Quillo starts it; it is not meant for users.
#include "platform/fetch_helper.h"
#include "platform/http_client.h"

#include <unistd.h>

#include <cstdio>

namespace {

int fetchToStandardOutput(int argc, char *argv[])
{
    using namespace quillo::platform;
    const auto request =
        parseFetchHelperArguments(std::vector<std::string_view>(argv + 1, argv + argc));
    if (!request) {
        std::fputs("usage: quillo-fetch ADDRESS USER_AGENT CONNECT_MS TOTAL_MS MAX_REDIRECTS "
                   "MAX_BODY_BYTES ASKED_AT_MS\n",
                   stderr);
        return 2;
    }
    const std::string body =
        fetchBody({.address = request->address, .userAgent = request->userAgent},
                  limitsLeft(request->limits, request->askedAt, monotonicNow()));
    const bool written = std::fwrite(body.data(), 1, body.size(), stdout) == body.size();
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // A descriptor we did not open is someone else's: holding it, say the
    // write end of another pipe, would keep its reader waiting for us.
    closefrom(STDERR_FILENO + 1);
    try {
        return fetchToStandardOutput(argc, argv);
    } catch (const std::exception &) {
        // Out of memory before the body was written: the program sees none.
        return 1;
    }
}
