#include "desktop_search/request_channel.h"

#include "base/version.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <functional>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace quillo::desktop_search {

namespace {

// Long enough for a busy machine, short enough that a stuck window does not
// hold up quillo --open, nor a silent client the window.
constexpr int kConnectMs = 1000;
constexpr int kWriteMs = 2000;
constexpr int kReadMs = 2000;

bool isPrivateFolder(const QString &path)
{
    struct stat status {
    };
    if (path.isEmpty() || !QFileInfo(path).isAbsolute()
        || stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    return S_ISDIR(status.st_mode) && status.st_uid == geteuid() && (status.st_mode & 077) == 0;
}

// The display as a file name's part: ":0", "wayland-0" or "localhost:10.0".
QString displayKey(const QProcessEnvironment &environment)
{
    QString display = environment.value(QStringLiteral("WAYLAND_DISPLAY"));
    if (display.isEmpty())
        display = environment.value(QStringLiteral("DISPLAY"));
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9:._-]"));
    return display.replace(unsafe, QStringLiteral("_"));
}

} // namespace

QString requestChannelPath(const QProcessEnvironment &environment)
{
    const QString folder = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    const QString display = displayKey(environment);
    if (display.isEmpty() || !isPrivateFolder(folder))
        return {};
    return folder + QStringLiteral("/" QUILLO_APP_ID ".") + display;
}

namespace {

// A Unix socket's address for `path`; false when the path does not fit.
bool addressOf(const QString &path, sockaddr_un &address)
{
    const QByteArray name = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    return true;
}

// Waits for `events` on `descriptor`, `ms` at most, through interruptions.
bool waitFor(int descriptor, short events, int ms)
{
    QDeadlineTimer deadline(ms);
    pollfd entry{descriptor, events, 0};
    for (;;) {
        const int ready = ::poll(&entry, 1, int(deadline.remainingTime()));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// A connected socket to whoever listens at `path`, or -1.
int connectTo(const QString &path)
{
    sockaddr_un address;
    if (!addressOf(path, address))
        return -1;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0)
        return -1;
    if (::connect(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        return descriptor;
    int error = 0;
    socklen_t length = sizeof error;
    if (errno == EAGAIN && waitFor(descriptor, POLLOUT, kConnectMs)
        && ::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
        return descriptor;
    ::close(descriptor);
    return -1;
}

// One client of the window's socket: one line read, or dropped in time.
class Client : public QObject
{
public:
    Client(int descriptor, RequestListener *listener, std::function<void(const QByteArray &)> done)
        : QObject(listener)
        , m_descriptor(descriptor)
        , m_done(std::move(done))
    {
        auto *const notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &Client::read);
        auto *const timeout = new QTimer(this);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, this, [this] { finish({}); });
        timeout->start(kReadMs);
    }
    ~Client() override { ::close(m_descriptor); }

private:
    void read()
    {
        char chunk[1024];
        const ssize_t got = ::read(m_descriptor, chunk, sizeof chunk);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (got > 0)
            m_line.append(chunk, got);
        // A request is one line: what ends without a line end is dropped.
        const qsizetype end = m_line.indexOf('\n');
        if (end >= 0 && end < kMaxRequestBytes)
            finish(m_line.left(end + 1));
        else if (end >= 0 || got <= 0 || m_line.size() > kMaxRequestBytes)
            finish({});
    }

    void finish(const QByteArray &line)
    {
        if (m_finished)
            return;
        m_finished = true;
        // Closed first, so that quillo --open returns while the window acts.
        ::shutdown(m_descriptor, SHUT_RDWR);
        deleteLater();
        if (!line.isEmpty())
            m_done(line);
    }

    const int m_descriptor;
    const std::function<void(const QByteArray &)> m_done;
    QByteArray m_line;
    bool m_finished = false;
};

} // namespace

bool sendToRunningWindow(const QString &path, const WindowRequest &request)
{
    const int descriptor = path.isEmpty() ? -1 : connectTo(path);
    if (descriptor < 0)
        return false;
    QByteArray line = encode(request);
    bool written = true;
    while (written && !line.isEmpty()) {
        const ssize_t sent =
            ::send(descriptor, line.constData(), std::size_t(line.size()), MSG_NOSIGNAL);
        if (sent > 0)
            line.remove(0, sent);
        else if (sent < 0 && errno != EINTR)
            written = (errno == EAGAIN) && waitFor(descriptor, POLLOUT, kWriteMs);
    }
    // The window closes its end once it has read the line.
    if (written && waitFor(descriptor, POLLIN, kWriteMs)) {
        char rest;
        while (::read(descriptor, &rest, 1) > 0) {
        }
    }
    ::close(descriptor);
    return written;
}

RequestListener::RequestListener(QObject *parent)
    : QObject(parent)
{
}

RequestListener::~RequestListener()
{
    if (m_descriptor < 0)
        return;
    ::close(m_descriptor);
    ::unlink(QFile::encodeName(m_path).constData());
}

bool RequestListener::listen(const QString &path)
{
    sockaddr_un address;
    if (m_descriptor >= 0 || path.isEmpty() || !addressOf(path, address))
        return false;
    // A window already listening keeps its socket.
    if (const int probe = connectTo(path); probe >= 0) {
        ::close(probe);
        return false;
    }
    // What is left there is a socket of a program that ended.
    ::unlink(address.sun_path);
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0)
        return false;
    if (::bind(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(descriptor, 8) != 0) {
        ::close(descriptor);
        return false;
    }
    m_descriptor = descriptor;
    m_path = path;
    m_notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &RequestListener::accept);
    return true;
}

void RequestListener::accept()
{
    for (;;) {
        const int client = ::accept4(m_descriptor, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0)
            return;
        new Client(client, this, [this](const QByteArray &line) {
            if (const std::optional<WindowRequest> request = decode(line))
                Q_EMIT requested(*request);
        });
    }
}

} // namespace quillo::desktop_search
