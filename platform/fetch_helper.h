// The HTTP exchange in a process of its own. quillo-fetch is our HTTP client
// as a small program: it takes one request on its command line and writes
// the body to its standard output. libcurl and the thirty-odd libraries under
// it load in that process, on another core, while Qt starts here; linked into
// the program they would cost every start some 15 ms before main().
//
// The program's wait is bounded by its own deadline, the total time limit
// counted from the moment it asked; the helper is given less, so that it ends
// the exchange and writes what it has before a hung helper is killed.
#pragma once

#include "platform/companion_file.h"
#include "platform/http_client.h"

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillo::platform {

// The helper's installed place, relative to the program's own folder.
inline constexpr std::string_view kFetchHelperFromProgram = QUILLO_FETCH_FROM_BINDIR;

// The helper for a program in programFolder: the one at its installed place
// relative to it, when it can be trusted (companion_file.h); empty otherwise.
std::string fetchHelperFor(const std::string &programFolder, uid_t user = geteuid());

// fetchHelperFor() the running program.
std::string fetchHelper();

// The time limits count from the moment the program asks, not from the
// helper's own start: the helper is told when that was, on the system-wide
// monotonic clock, in milliseconds.
std::chrono::milliseconds monotonicNow();

// What the helper's start takes from this process, read on the thread that
// asks: Qt changes the environment on the main thread while the fetch runs on
// another, and the deadline counts from this moment.
struct FetchHelperStart {
    std::vector<std::string> environment; // "NAME=value", as environ held them
    std::chrono::milliseconds askedAt{0}; // monotonicNow()
};

FetchHelperStart fetchHelperStartNow();

struct FetchHelperRequest {
    std::string address;
    std::string userAgent;
    HttpLimits limits;
    std::chrono::milliseconds askedAt{0};
    // The program that started it: a helper whose parent is another has
    // outlived the program and must not fetch.
    pid_t parent = 0;
};

// The helper's command line for one request from the process `parent`.
std::vector<std::string> fetchHelperArguments(const HttpGet &request, const HttpLimits &limits,
                                              std::chrono::milliseconds askedAt, pid_t parent);

// Reads the request back from that command line (without the program name);
// empty when it is not one.
std::optional<FetchHelperRequest> parseFetchHelperArguments(
    const std::vector<std::string_view> &arguments);

// The limits the helper is given for the program's: the total time shortened
// by the helper's margin to end and write before the program's deadline.
HttpLimits helperLimits(const HttpLimits &limits);

// The limits left at `now` for a request asked at `askedAt`: both time-outs
// shortened by the time gone, never below a millisecond (zero would mean
// none to libcurl).
HttpLimits limitsLeft(const HttpLimits &limits, std::chrono::milliseconds askedAt,
                      std::chrono::milliseconds now);

// fetchBody() through the helper: the same bytes, the same limits. Empty when
// the helper cannot be started. At the deadline, limits.totalTimeout after
// start.askedAt, a helper that has not ended is killed, and what it wrote
// until then counts.
std::string fetchBodyWithHelper(const std::string &helper, const HttpGet &request,
                                const HttpLimits &limits = {},
                                const FetchHelperStart &start = fetchHelperStartNow());

// Runs fetch on a thread of its own from now on. The future never holds an
// exception: one thrown by fetch gives empty bytes; without a thread, fetch
// runs when the future is asked.
std::future<std::string> fetchInBackground(std::function<std::string()> fetch);

} // namespace quillo::platform
