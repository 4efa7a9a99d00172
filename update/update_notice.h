// The update notice: a small always-on-top window without a title bar that
// says a newer version exists. Its button hands the product page to the
// desktop and then closes it; its close button and Esc only close it. It has
// no owner, so it outlives the main window, and it cannot be dragged.
#pragma once

#include "platform/url_opener.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace quillo {

class WindowList;
namespace platform {
class GradientLabel;
class ImageButton;
} // namespace platform

class UpdateNotice : public QFrame
{
    Q_OBJECT

public:
    explicit UpdateNotice(platform::OpenUrl openUrl);

    // Centres the notice on the primary screen, shows it and gives it the
    // focus; returns at once.
    void open();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void openProductPage();

    const platform::OpenUrl m_openUrl;
    // Made in the order declared, which is the stacking order, bottom first.
    QWidget *const m_clientArea;
    QWidget *const m_panel;
    QWidget *const m_divider;
    platform::GradientLabel *const m_header;
    platform::ImageButton *const m_close;
    QLabel *const m_message;
    QPushButton *const m_update;
};

// Creates the notice, adds it to the program's windows and opens it.
UpdateNotice *openUpdateNotice(WindowList &windows, platform::OpenUrl openUrl);

} // namespace quillo
