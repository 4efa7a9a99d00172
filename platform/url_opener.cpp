#include "platform/url_opener.h"

#include "platform/companion_file.h"
#include "platform/html_handler.h"

#include <QDesktopServices>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>

namespace quillo::platform {

namespace {

using std::chrono::milliseconds;

// An http or https address with a host, or nothing: no file, script or
// other scheme reaches a handler from here.
std::optional<QUrl> webAddress(const QString &address)
{
    const QUrl url(address);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return url;
}

// GIO's lookup and launch take milliseconds; a helper still running after
// this is stuck, and counts as a failure.
constexpr milliseconds kHelperLimit{10000};

// Looks in on a started helper from the event loop until it ends, then
// reports how. Gone with its context; a helper still running then is reaped
// by a thread of its own, so it leaves no zombie.
class HelperWatch : public QObject
{
public:
    HelperWatch(pid_t helper, QObject *context, OpenedReport report)
        : QObject(context)
        , m_helper(helper)
        , m_report(std::move(report))
        , m_deadline(std::chrono::steady_clock::now() + kHelperLimit)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &HelperWatch::look);
        m_timer.start(m_pause);
    }

    ~HelperWatch() override
    {
        if (m_helper > 0) {
            std::thread([helper = m_helper] {
                int status = 0;
                while (waitpid(helper, &status, 0) < 0 && errno == EINTR) {
                }
            }).detach();
        }
    }

    HelperWatch(const HelperWatch &) = delete;
    HelperWatch &operator=(const HelperWatch &) = delete;

private:
    void look()
    {
        int status = 0;
        pid_t ended = waitpid(m_helper, &status, WNOHANG);
        while (ended < 0 && errno == EINTR)
            ended = waitpid(m_helper, &status, WNOHANG);
        if (ended == 0 && std::chrono::steady_clock::now() >= m_deadline) {
            kill(m_helper, SIGKILL);
            while (waitpid(m_helper, &status, 0) < 0 && errno == EINTR) {
            }
            finish(false);
            return;
        }
        if (ended != 0) {
            finish(ended == m_helper && WIFEXITED(status) && WEXITSTATUS(status) == 0);
            return;
        }
        m_timer.start(m_pause);
        m_pause = std::min(m_pause * 2, milliseconds(50));
    }

    void finish(bool opened)
    {
        m_helper = -1;
        m_report(opened);
        deleteLater();
    }

    pid_t m_helper;
    const OpenedReport m_report;
    const std::chrono::steady_clock::time_point m_deadline;
    QTimer m_timer;
    milliseconds m_pause{2};
};

void reportLater(QObject *context, OpenedReport report, bool opened)
{
    QMetaObject::invokeMethod(
        context, [report = std::move(report), opened] { report(opened); }, Qt::QueuedConnection);
}

} // namespace

bool openWithDesktop(const QString &address)
{
    const std::optional<QUrl> url = webAddress(address);
    return url && QDesktopServices::openUrl(*url);
}

void openWithHtmlHandler(const QString &address, QObject *context, OpenedReport report)
{
    // Only a helper that nobody else could have put there runs.
    const std::string folder = runningProgramFolder();
    const std::string helper = folder.empty()
                                   ? std::string()
                                   : trustedCompanionFile(folder, kHtmlHandlerHelperFromProgram);
    if (helper.empty()) {
        reportLater(context, std::move(report), false);
        return;
    }
    openWithHtmlHandlerBy(QString::fromStdString(helper), address, context, std::move(report));
}

void openWithHtmlHandlerBy(const QString &helperPath, const QString &address, QObject *context,
                           OpenedReport report)
{
    const std::optional<QUrl> url = webAddress(address);
    // Percent-encoded, the address holds no blank or quote that the Exec
    // line's own quoting could take apart.
    const pid_t helper =
        url ? startCompanion(helperPath.toStdString(), {url->toEncoded().toStdString()},
                             currentEnvironment())
            : -1;
    if (helper < 0) {
        reportLater(context, std::move(report), false);
        return;
    }
    new HelperWatch(helper, context, std::move(report));
}

} // namespace quillo::platform
