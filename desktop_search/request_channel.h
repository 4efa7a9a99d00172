// The running window's door for requests from quillo --open and from the
// search provider: a local socket in the user's runtime folder
// ($XDG_RUNTIME_DIR, which only the user may enter), one per display, so a
// request finds the window of the same user and session. The window opens
// it once it is drawn; a request reads one line and gets no answer. Plain
// Unix sockets under Qt Core's event loop: Qt's own local sockets would load
// Qt Network and its Kerberos and proxy libraries into every start.
#pragma once

#include "desktop_search/window_request.h"

#include <QObject>
#include <QProcessEnvironment>
#include <QString>

class QSocketNotifier;

namespace quillo::desktop_search {

// The socket's path for this user and display; empty where there is no
// runtime folder that the user alone owns and may enter, or no display.
QString requestChannelPath(const QProcessEnvironment &environment);

// True when a window took the request; false when none listens at the path.
// Waits a short while at most.
bool sendToRunningWindow(const QString &path, const WindowRequest &request);

class RequestListener : public QObject
{
    Q_OBJECT

public:
    explicit RequestListener(QObject *parent);
    ~RequestListener() override;

    // False when the path is empty or another window already listens there.
    // A socket left by a program that ended is replaced.
    bool listen(const QString &path);

Q_SIGNALS:
    void requested(const quillo::desktop_search::WindowRequest &request);

private:
    void accept();

    int m_descriptor = -1;
    QString m_path;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace quillo::desktop_search
