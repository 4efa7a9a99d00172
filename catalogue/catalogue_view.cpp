/*
 * Builds the catalogue's tab control from the catalogue data: a tab per page, and for each group a
 * white group box holding a SnippetRadioButton per entry at the catalogue's geometry. showPage()
 * shows only the current page's boxes. m_entries holds the buttons at number − 1 for pick() and
 * entryButton(), so the buttons must be appended in number order. A click runs activate(), and
 * pick() reuses that same path.
 */
#include "catalogue/catalogue_view.h"

#include "catalogue/catalogue.h"
#include "catalogue/snippet_radio_button.h"
#include "platform/accessible_tab_bar.h"
#include "platform/control_table.h"
#include "platform/look.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace quillo {

namespace {

// Both the tab bar's height and the top of the page area painted in paintEvent().
constexpr int kHeaderStripHeight = 20;

QString entryName(int number)
{
    return QStringLiteral("单选框%1").arg(number);
}

QString groupName(int number)
{
    return QStringLiteral("分组框%1").arg(number);
}

} // namespace

CatalogueView::CatalogueView(platform::OpenUrl openUrl, QWidget *parent)
    : QWidget(parent)
    , m_openUrl(std::move(openUrl))
    , m_tabBar(new QTabBar(this))
{
    platform::installAccessibleTabBar();
    m_tabBar->setFont(platform::font(platform::Font::Text));
    // No base line here, because paintEvent() draws the tab-widget frame under the tabs itself.
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    m_tabBar->setUsesScrollButtons(true);
    for (const CataloguePage &page : cataloguePages()) {
        const int index = m_tabBar->addTab(platform::toQString(page.caption));
        m_tabBar->setTabToolTip(index, platform::toQString(page.tooltip));
    }
    m_tabBar->setGeometry(0, 0, m_tabBar->sizeHint().width(), kHeaderStripHeight);

    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    for (const GroupBox &group : catalogueGroups()) {
        auto *box = new QGroupBox(platform::toQString(group.caption), this);
        box->setObjectName(groupName(group.number));
        box->setGeometry(group.place.left, group.place.top, group.place.width, group.place.height);
        // An opaque, auto-filled box lets SnippetRadioButton copy its indicators from the pixmap
        // cache instead of having the style draw each one.
        box->setPalette(white);
        box->setAutoFillBackground(true);
        for (const SnippetEntry &entry : group.entries) {
            auto *button = new SnippetRadioButton(platform::toQString(entry.caption), box);
            button->setObjectName(entryName(entry.number));
            if (entry.deprecated)
                button->setAccessibleDescription(platform::toQString(deprecationNote(entry)));
            button->setGeometry(entry.place.left, entry.place.top, entry.place.width,
                                entry.place.height);
            // The lambda keeps a reference to the catalogue's entry, so that data must stay in
            // place while the view lives.
            connect(button, &QAbstractButton::clicked, this, [this, &entry] { activate(entry); });
            m_entries.append(button);
        }
        m_groups.append({box, group.page});
    }
    connect(m_tabBar, &QTabBar::currentChanged, this, &CatalogueView::showPage);
    // The connection was made after the tabs went in, so the first page is shown here: index 0
    // shows the boxes of page 1.
    showPage(m_tabBar->currentIndex());
    addPageKeys();
}

void CatalogueView::addPageKeys()
{
    // A bare tab bar, unlike a tab widget, has no keys of its own for this.
    const struct {
        QList<QKeySequence> keys;
        int step;
    } turns[] = {
        {{QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, 1},
        {{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
          QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
         -1},
    };
    for (const auto &turn : turns) {
        auto *const action = new QAction(this);
        action->setShortcuts(turn.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, [this, step = turn.step] { turnPage(step); });
    }
}

void CatalogueView::turnPage(int step)
{
    // An entry with the focus is about to hide, and Qt would hand the focus
    // on to the code box; from the tab bar, Tab goes on into the new page.
    if (QWidget *const focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        m_tabBar->setFocus(Qt::ShortcutFocusReason);
    const int count = m_tabBar->count();
    // Adding count keeps a backward step positive: with 3 pages, step −1 from index 0 gives (0 − 1
    // + 3) % 3 = 2, the last page.
    m_tabBar->setCurrentIndex((m_tabBar->currentIndex() + step + count) % count);
}

void CatalogueView::pick(int number)
{
    const SnippetEntry *const entry = catalogueEntry(number);
    if (!entry)
        return;
    // Pages count from 1 and tabs from 0. The page turns first so the button's box is shown before
    // the button takes the focus.
    m_tabBar->setCurrentIndex(entry->page - 1);
    QAbstractButton *const button = m_entries.at(number - 1);
    // A click by the mouse gives the button the focus, and so does this.
    button->setFocus(Qt::OtherFocusReason);
    // click() checks the button and emits clicked, so activate() runs as for a mouse click, and
    // the group's Tab stop moves to this button.
    button->click();
}

QAbstractButton *CatalogueView::entryButton(int number) const
{
    return catalogueEntry(number) ? m_entries.at(number - 1) : nullptr;
}

int CatalogueView::currentPage() const
{
    return m_tabBar->currentIndex() + 1;
}

void CatalogueView::showPage(int index)
{
    for (const PageGroup &group : std::as_const(m_groups))
        group.box->setVisible(group.page == index + 1);
}

void CatalogueView::activate(const SnippetEntry &entry)
{
    // A link's text is an address for the opener, if one was given, and never goes to
    // snippetChosen(); an entry with empty text emits nothing.
    if (entry.kind == EntryKind::Link) {
        if (m_openUrl)
            m_openUrl(platform::toQString(entry.text));
        return;
    }
    if (!entry.text.empty())
        Q_EMIT snippetChosen(platform::toQString(entry.text));
}

void CatalogueView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect pageArea(0, kHeaderStripHeight, width(), height() - kHeaderStripHeight);
    painter.fillRect(pageArea, Qt::white);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = pageArea;
    frame.shape = QTabBar::RoundedNorth;
    // Given the bar's place and the selected tab's place, the style can join the frame to the
    // selected tab.
    frame.tabBarRect = m_tabBar->geometry();
    frame.selectedTabRect = m_tabBar->tabRect(m_tabBar->currentIndex());
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

void CatalogueView::mousePressEvent(QMouseEvent *event)
{
    // Taken here so a press on the catalogue never reaches the panel below
    // and moves the window.
    event->accept();
}

} // namespace quillo
