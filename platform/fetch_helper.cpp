/*
 * Runs one HTTP GET in a child process and takes its standard output as the body, within a
 * deadline counted from when the caller asked. fetchBodyWithHelper opens a pipe, starts the helper
 * with arguments from fetchHelperArguments and limits shortened by helperLimits, and drops its own
 * write end. It then reads until the output ends, the deadline passes or the size limit is
 * reached, and waits for the child or kills it before reaping it. On the other side, the helper
 * reads the arguments back with parseFetchHelperArguments and shrinks its time-outs with
 * limitsLeft. Both sides use monotonicNow as their clock.
 */
#include "platform/fetch_helper.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <ctime>
#include <system_error>
#include <thread>

namespace quillo::platform {

namespace {

using std::chrono::milliseconds;

// The helper's time to end its exchange, write what it has and exit before
// the program's deadline; a quarter of the time for short limits.
constexpr milliseconds kHelperMargin{500};

// Accepts only text that is wholly a decimal number within Number's range and not negative; "",
// "12x" and "-1" all fail.
template <typename Number>
bool parseNumber(std::string_view text, Number &value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

// Both ends are close-on-exec, so an exec elsewhere in the process does not carry them into
// another program. If pipe2 fails, both ends are -1 and isOpen() is false.
class Pipe
{
public:
    Pipe()
    {
        if (pipe2(m_ends, O_CLOEXEC) != 0)
            m_ends[0] = m_ends[1] = -1;
    }
    ~Pipe()
    {
        // closeWriteEnd may already have run, so it checks for -1 and closes nothing twice.
        closeWriteEnd();
        if (m_ends[0] >= 0)
            close(m_ends[0]);
    }
    Pipe(const Pipe &) = delete;
    Pipe &operator=(const Pipe &) = delete;

    bool isOpen() const { return m_ends[0] >= 0; }
    int readEnd() const { return m_ends[0]; }
    int writeEnd() const { return m_ends[1]; }
    void closeWriteEnd()
    {
        if (m_ends[1] >= 0)
            close(m_ends[1]);
        m_ends[1] = -1;
    }

private:
    int m_ends[2];
};

// Reads the helper's output into body until it ends (true), or the deadline
// passes or the size limit is reached (false).
bool readOutput(int from, milliseconds deadline, std::size_t limit, std::string &body)
{
    char buffer[16384];
    while (body.size() < limit) {
        // The time left is taken again from the absolute deadline on each turn, so interrupted
        // polls and short reads never stretch the total wait.
        const milliseconds left = deadline - monotonicNow();
        if (left.count() <= 0)
            return false;
        pollfd ready{from, POLLIN, 0};
        // poll takes an int timeout, so a longer wait is cut to INT_MAX milliseconds.
        const int polled =
            poll(&ready, 1, static_cast<int>(std::min<long long>(left.count(), INT_MAX)));
        if (polled < 0 && errno == EINTR)
            continue;
        // Zero means the deadline came with nothing to read; any other failure also leaves the
        // body unfinished.
        if (polled <= 0)
            return false;
        // Reads no more than the room left, so body never passes limit; with limit 20000 and 16384
        // bytes held, the next read asks for at most 3616.
        const ssize_t count = read(from, buffer, std::min(sizeof buffer, limit - body.size()));
        if (count < 0 && errno == EINTR)
            continue;
        // A read of zero is the helper closing its output: the body is complete.
        if (count <= 0)
            return count == 0;
        body.append(buffer, static_cast<std::size_t>(count));
    }
    return false;
}

// Waits for the helper to end until the deadline, then kills it; either way
// it is reaped. How it ended does not change the answer: a helper that
// crashed after writing part of the body still leaves those bytes.
void endHelper(pid_t child, milliseconds deadline)
{
    // Polls without blocking and sleeps 1, 2, 4, 8, then 16 ms between tries, so a helper that
    // ends soon is reaped soon without spinning.
    milliseconds pause{1};
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(child, &status, WNOHANG);
        // Done once the child is reaped, or when waitpid fails for a reason other than a signal
        // and there is nothing to wait for.
        if (ended == child || (ended < 0 && errno != EINTR))
            return;
        const milliseconds left = deadline - monotonicNow();
        // A deadline that has already passed, as with monotonicNow(), kills right after the first
        // check.
        if (left.count() <= 0)
            break;
        if (ended == 0) {
            std::this_thread::sleep_for(std::min(pause, left));
            pause = std::min(pause * 2, milliseconds(16));
        }
    }
    // SIGKILL cannot be caught, so the blocking waitpid below returns, and the child leaves no
    // zombie.
    kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

std::string fetchHelperFor(const std::string &programFolder, uid_t user)
{
    return trustedCompanionFile(programFolder, kFetchHelperFromProgram, user);
}

std::string fetchHelper()
{
    return fetchHelperFor(runningProgramFolder());
}

std::chrono::milliseconds monotonicNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    using namespace std::chrono;
    // Whole seconds plus the nanoseconds cut to milliseconds; 5 s and 999,999,999 ns give 5999 ms.
    return seconds(now.tv_sec) + duration_cast<milliseconds>(nanoseconds(now.tv_nsec));
}

FetchHelperStart fetchHelperStartNow()
{
    FetchHelperStart start;
    start.askedAt = monotonicNow();
    start.environment = currentEnvironment();
    return start;
}

std::vector<std::string> fetchHelperArguments(const HttpGet &request, const HttpLimits &limits,
                                              std::chrono::milliseconds askedAt, pid_t parent)
{
    // parseFetchHelperArguments reads these back by position, so the order of the fields must
    // match there.
    return {std::string(request.address),
            std::string(request.userAgent),
            std::to_string(limits.connectTimeout.count()),
            std::to_string(limits.totalTimeout.count()),
            std::to_string(limits.maxRedirects),
            std::to_string(limits.maxBodyBytes),
            std::to_string(askedAt.count()),
            std::to_string(parent)};
}

std::optional<FetchHelperRequest> parseFetchHelperArguments(
    const std::vector<std::string_view> &arguments)
{
    if (arguments.size() != 8)
        return std::nullopt;
    long long connectMs = 0;
    long long totalMs = 0;
    long long askedAtMs = 0;
    FetchHelperRequest request;
    // One bad field rejects the whole request. A parent of zero is rejected as well, because the
    // helper compares it with getppid().
    if (!parseNumber(arguments[2], connectMs) || !parseNumber(arguments[3], totalMs)
        || !parseNumber(arguments[4], request.limits.maxRedirects)
        || !parseNumber(arguments[5], request.limits.maxBodyBytes)
        || !parseNumber(arguments[6], askedAtMs) || !parseNumber(arguments[7], request.parent)
        || request.parent <= 0)
        return std::nullopt;
    request.address = arguments[0];
    request.userAgent = arguments[1];
    request.limits.connectTimeout = std::chrono::milliseconds(connectMs);
    request.limits.totalTimeout = std::chrono::milliseconds(totalMs);
    request.askedAt = std::chrono::milliseconds(askedAtMs);
    return request;
}

HttpLimits helperLimits(const HttpLimits &limits)
{
    HttpLimits given = limits;
    // Takes off the smaller of 500 ms and a quarter of the total: 2000 ms becomes 1500, and 1000
    // ms becomes 750.
    given.totalTimeout -= std::min(kHelperMargin, limits.totalTimeout / 4);
    return given;
}

HttpLimits limitsLeft(const HttpLimits &limits, std::chrono::milliseconds askedAt,
                      std::chrono::milliseconds now)
{
    // Held at zero, so a clock reading before askedAt cannot lengthen the limits. With a total of
    // 750 ms and 800 ms gone, 1 ms is left.
    const milliseconds gone = std::max(now - askedAt, milliseconds(0));
    HttpLimits left = limits;
    left.connectTimeout = std::max(limits.connectTimeout - gone, milliseconds(1));
    left.totalTimeout = std::max(limits.totalTimeout - gone, milliseconds(1));
    return left;
}

std::string fetchBodyWithHelper(const std::string &helper, const HttpGet &request,
                                const HttpLimits &limits, const FetchHelperStart &start)
{
    if (helper.empty())
        return {};
    // askedAt is cut to the millisecond; a millisecond more keeps the
    // deadline from coming before the limit.
    const milliseconds deadline = start.askedAt + limits.totalTimeout + milliseconds(1);
    Pipe out;
    if (!out.isOpen())
        return {};
    const pid_t child = startCompanion(
        helper, fetchHelperArguments(request, helperLimits(limits), start.askedAt, getpid()),
        start.environment, out.writeEnd());
    // As long as this process holds the write end, read never sees the end of the output.
    out.closeWriteEnd();
    if (child < 0)
        return {};

    std::string body;
    const bool ended = readOutput(out.readEnd(), deadline, limits.maxBodyBytes, body);
    // Past the size limit the helper has no more to say; a helper that closed
    // its output early is waited for until the deadline only.
    endHelper(child, ended ? deadline : monotonicNow());
    return body;
}

std::future<std::string> fetchInBackground(std::function<std::string()> fetch)
{
    auto guarded = [fetch = std::move(fetch)]() noexcept -> std::string {
        try {
            return fetch();
        } catch (...) {
            return {};
        }
    };
    try {
        // std::async throws system_error when no thread can be made; the deferred fallback runs
        // guarded on the thread that calls get() or wait().
        return std::async(std::launch::async, guarded);
    } catch (const std::system_error &) {
        return std::async(std::launch::deferred, std::move(guarded));
    }
}

} // namespace quillo::platform
