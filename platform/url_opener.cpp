#include "platform/url_opener.h"

#include "platform/companion_file.h"
#include "platform/html_handler.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

#include <optional>

namespace quillo::platform {

namespace {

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
constexpr int kHelperLimitMs = 10000;

} // namespace

bool openWithDesktop(const QString &address)
{
    const std::optional<QUrl> url = webAddress(address);
    return url && QDesktopServices::openUrl(*url);
}

bool openWithHtmlHandler(const QString &address)
{
    // Only a helper that nobody else could have put there runs.
    const std::string folder = runningProgramFolder();
    const std::string helper = folder.empty()
                                   ? std::string()
                                   : trustedCompanionFile(folder, kHtmlHandlerHelperFromProgram);
    return !helper.empty() && openWithHtmlHandlerBy(QString::fromStdString(helper), address);
}

bool openWithHtmlHandlerBy(const QString &helperPath, const QString &address)
{
    const std::optional<QUrl> url = webAddress(address);
    if (!url)
        return false;
    QProcess helper;
    helper.setProgram(helperPath);
    // Percent-encoded, the address holds no blank or quote that the Exec
    // line's own quoting could take apart.
    helper.setArguments({QString::fromLatin1(url->toEncoded())});
    helper.setStandardInputFile(QProcess::nullDevice());
    helper.setProcessChannelMode(QProcess::ForwardedChannels);
    helper.start();
    if (!helper.waitForFinished(kHelperLimitMs)) {
        helper.kill();
        helper.waitForFinished();
        return false;
    }
    return helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0;
}

} // namespace quillo::platform
