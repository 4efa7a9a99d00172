/*
 * Builds the frameless, fixed-size main window and wires its parts together. Choosing a snippet in
 * the catalogue hands it straight to the code box, while the title-bar feedback button and the
 * footer's submit button both open the product page through the shared URL opener. Ctrl+F makes
 * the search popup on first use; a pick there selects the entry in the catalogue and may mark the
 * found text in the code box. Tooltips go on the title-bar buttons and on every deprecated entry's
 * button.
 */
#include "ui/main_window/main_window.h"

#include "base/makers_site.h"
#include "base/window_list.h"
#include "catalogue/catalogue_view.h"
#include "catalogue/code_box.h"
#include "platform/drag_mover.h"
#include "platform/flat_colour_button.h"
#include "platform/hyperlink_label.h"
#include "platform/image_button.h"
#include "platform/tooltip_service.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/main_window/search_popup.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTabBar>

namespace quillo {

using namespace main_window;

// Members are initialised in their declared order, so m_openUrl is set before the catalogue and
// the join-us link copy it, and m_panel exists before the controls parented to it; reordering the
// header's members would break this.
MainWindow::MainWindow(platform::OpenUrl openUrl, platform::OpenUrlLater fallbackOpenUrl)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint)
    , m_openUrl(std::move(openUrl))
    , m_tooltips(new platform::TooltipService(this))
    , m_panel(platform::makePictureBox(kPanel, this))
    , m_title(platform::makeTransparentLabel(kTitle, m_panel))
    , m_feedback(platform::makeImageButton(kFeedback, m_panel))
    , m_separator(platform::makePictureBox(kSeparator, m_panel))
    , m_minimize(platform::makeImageButton(kMinimize, m_panel))
    , m_close(platform::makeImageButton(kClose, m_panel))
    , m_catalogue(platform::placed(new CatalogueView(m_openUrl, m_panel), kCatalogue))
    , m_codeBox(platform::placed(new CodeBox(this), kCodeBox))
    , m_versionText(platform::makeTransparentLabel(kVersionText, m_panel))
    , m_submitCode(platform::makeFlatColourButton(kSubmitCode, m_panel))
    , m_joinUs(
          platform::makeHyperlinkLabel(kJoinUs, m_openUrl, std::move(fallbackOpenUrl), m_panel))
{
    setWindowTitle(QString::fromLatin1(kWindowTitle));
    setFixedSize(kWidth, kHeight);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    // With no system title bar, the panel and the separator are the surfaces handed to the drag
    // mover.
    auto *const mover = new platform::DragMover(this);
    mover->addSurface(m_panel);
    mover->addSurface(m_separator);

    connect(m_close, &platform::ImageButton::clicked, this, [this] { destroyLater(this); });
    connect(m_minimize, &platform::ImageButton::clicked, this, &QWidget::showMinimized);
    connect(m_feedback, &platform::ImageButton::clicked, this, &MainWindow::openProductPage);
    connect(m_submitCode, &QAbstractButton::clicked, this, &MainWindow::openProductPage);
    // The window adds nothing between the catalogue's choice and the code box.
    connect(m_catalogue, &CatalogueView::snippetChosen, m_codeBox, &CodeBox::setSnippet);

    m_tooltips->add(m_close, platform::toQString(kClose.look.tooltip));
    m_tooltips->add(m_minimize, platform::toQString(kMinimize.look.tooltip));
    m_tooltips->add(m_feedback, platform::toQString(kFeedback.look.tooltip));
    // What WordPress says of an entry's code, for whoever points at it.
    for (const SnippetEntry &entry : catalogueEntries()) {
        // Only deprecated entries get a tooltip; the button is found by the entry's number.
        if (entry.deprecated) {
            m_tooltips->add(m_catalogue->entryButton(entry.number),
                            platform::toQString(deprecationNote(entry)));
        }
    }

    auto *const find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    // WindowShortcut lets Ctrl+F fire wherever the focus is inside this window.
    find->setShortcutContext(Qt::WindowShortcut);
    addAction(find);
    connect(find, &QAction::triggered, this, &MainWindow::openSearch);

    // Tab walks the title bar's buttons, the pages, the group boxes, the code
    // box and the footer, in the order they are made; the window opens with
    // the focus on the pages all the same.
    m_catalogue->tabBar()->setFocus();
}

void MainWindow::openSearch()
{
    // Made when first asked for, so a window that is never searched is the
    // same as before, control for control.
    if (!m_search) {
        m_search = new SearchPopup(this);
        // Connected only when the popup is first made, so later openings add no second connection.
        connect(m_search, &SearchPopup::picked, this, &MainWindow::pick);
    }
    m_search->open();
}

void MainWindow::pick(const EntryMatch &match)
{
    m_catalogue->pick(match.entry->number);
    // A negative position leaves the code box unmarked; the entry is still picked.
    if (match.at >= 0)
        m_codeBox->markFound(match.at, match.length);
}

void MainWindow::showCentred()
{
    // With no primary screen the window is shown where it already is. For a 1920×1080 screen at
    // (0, 0): x = (1920 − 790) / 2 = 565, y = (1080 − 679) / 2 = 200 by integer division.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - kWidth) / 2, area.y() + (area.height() - kHeight) / 2);
    }
    show();
}

void MainWindow::openProductPage()
{
    // With an empty opener, both buttons wired here do nothing.
    if (m_openUrl)
        m_openUrl(platform::toQString(kProductPage.view()));
}

} // namespace quillo
