#include "desktop_search/request_channel.h"

#include "base/version.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTimer>

#include <sys/stat.h>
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

bool sendToRunningWindow(const QString &path, const WindowRequest &request)
{
    if (path.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(path, QIODevice::ReadWrite);
    if (!socket.waitForConnected(kConnectMs))
        return false;
    socket.write(encode(request));
    if (!socket.waitForBytesWritten(kWriteMs))
        return false;
    // The window closes its end once it has read the line.
    if (socket.state() == QLocalSocket::ConnectedState)
        socket.waitForDisconnected(kWriteMs);
    return true;
}

RequestListener::RequestListener(QObject *parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &RequestListener::accept);
}

RequestListener::~RequestListener() = default;

bool RequestListener::listen(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Qt puts its socket in place by renaming it over whatever is there, so
    // a window already listening is asked first.
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(kConnectMs))
        return false;
    // What is left there is a socket of a program that ended.
    QLocalServer::removeServer(path);
    return m_server->listen(path);
}

void RequestListener::accept()
{
    while (QLocalSocket *const socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        socket->setReadBufferSize(kMaxRequestBytes + 1);
        // A client that sends nothing, or no line end, is dropped in time.
        auto *const timeout = new QTimer(socket);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, socket, &QLocalSocket::abort);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine() && socket->bytesAvailable() <= kMaxRequestBytes)
                return;
            const QByteArray line = socket->readLine(kMaxRequestBytes + 1);
            socket->disconnectFromServer();
            if (const std::optional<WindowRequest> request = decode(line))
                Q_EMIT requested(*request);
        });
        timeout->start(kReadMs);
    }
}

} // namespace quillo::desktop_search
