/*
 * Serves requests from other processes to the main window. listenForRequestsOnceDrawn leaves a
 * FirstPaint, a child of the window, that filters every event of the application until some widget
 * of that window paints. One event-loop turn later it opens a RequestListener on the channel path
 * taken from the environment. Each request then brings the window forward and goes through
 * showRequest, the same path the start-up takes for the command line's request.
 */
#include "app/window_requests.h"

#include "catalogue/catalogue_view.h"
#include "catalogue/code_box.h"
#include "desktop_search/request_channel.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/search_popup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QTimer>

namespace quillo {

namespace {

// Waits for the first paint of anything in the window (its panel covers
// it whole, so the window itself may get none), then leaves the event loop
// one turn before the channel opens.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(MainWindow &window)
        : QObject(&window)
        , m_window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == &m_window) {
            // The filter comes off at once, so paints that arrive before deleteLater takes effect
            // cannot open a second listener; it returns false in every case, so painting goes on
            // unchanged.
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, &m_window, [window = &m_window] { listen(*window); });
            deleteLater();
        }
        return false;
    }

private:
    static void listen(MainWindow &window)
    {
        auto *const listener = new desktop_search::RequestListener(&window);
        QObject::connect(listener, &desktop_search::RequestListener::requested, &window,
                         [&window](const desktop_search::WindowRequest &request) {
                             if (window.isMinimized())
                                 window.showNormal();
                             window.raise();
                             window.activateWindow();
                             showRequest(window, request);
                         });
        // A channel that cannot be opened leaves the window without requests: the listener is
        // deleted and nothing is said.
        if (!listener->listen(
                desktop_search::requestChannelPath(QProcessEnvironment::systemEnvironment())))
            delete listener;
    }

    MainWindow &m_window;
};

} // namespace

void showRequest(MainWindow &window, const desktop_search::WindowRequest &request)
{
    // Entry 0 asks for no entry, and the copy applies only to a picked entry.
    if (request.entry != 0) {
        window.catalogue()->pick(request.entry);
        if (request.copy)
            window.codeBox()->copyAll();
    }
    if (!request.find.isEmpty()) {
        window.openSearch();
        window.search()->field()->setText(request.find);
    }
}

void listenForRequestsOnceDrawn(MainWindow &window)
{
    new FirstPaint(window);
}

} // namespace quillo
