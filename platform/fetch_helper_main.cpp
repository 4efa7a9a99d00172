// quillo-fetch ADDRESS USER_AGENT CONNECT_MS TOTAL_MS MAX_REDIRECTS MAX_BODY_BYTES ASKED_AT_MS
//              PARENT_PID
//
// Our HTTP client as a program (see fetch_helper.h): one GET, the body on
// standard output, nothing else. Quillo starts it; it is not meant for users.
#include "platform/fetch_helper.h"
#include "platform/http_client.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace {

int fetchToStandardOutput(int argc, char *argv[])
{
    using namespace quillo::platform;
    const auto request =
        parseFetchHelperArguments(std::vector<std::string_view>(argv + 1, argv + argc));
    if (!request) {
        std::fputs("usage: quillo-fetch ADDRESS USER_AGENT CONNECT_MS TOTAL_MS MAX_REDIRECTS "
                   "MAX_BODY_BYTES ASKED_AT_MS PARENT_PID\n",
                   stderr);
        return 2;
    }
    // Started by a program that has ended already: nobody reads the answer.
    if (getppid() != request->parent)
        return 1;
    const std::string body =
        fetchBody({.address = request->address, .userAgent = request->userAgent},
                  limitsLeft(request->limits, request->askedAt, monotonicNow()));
    const bool written = std::fwrite(body.data(), 1, body.size(), stdout) == body.size();
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Ends with the program, however it ends; a program that ended before
    // this line is caught by the check of the parent below.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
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
