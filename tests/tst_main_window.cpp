// The main window as built from its tables: every control's name, kind,
// parent and place on screen, what each title-bar and footer control does,
// and the catalogue's selection and click rules.
#include "base/makers_site.h"
#include "base/version.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_view.h"
#include "catalogue/code_box.h"
#include "catalogue/snippet_radio_button.h"
#include "platform/control_table.h"
#include "platform/flat_colour_button.h"
#include "platform/hyperlink_label.h"
#include "platform/image_button.h"
#include "platform/look.h"
#include "platform/tooltip_service.h"
#include "tests/support/test_support.h"
#include "ui/main_window/main_window.h"

#include <QClipboard>
#include <QGlyphRun>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QRawFont>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTextLayout>

#include <memory>

using namespace quillo;

namespace {

// The product page as a QString, the address the feedback and submit controls are expected to
// open.
QString productPage()
{
    return platform::toQString(kProductPage.view());
}

// Owns one main window and the address lists that its two open handlers fill. The handlers capture
// this, and window is declared last, so it is destroyed before the lists it writes to.
struct Window {
    QStringList opened;
    QStringList fallbackOpened;
    std::unique_ptr<MainWindow> window;

    Window()
    {
        window = std::make_unique<MainWindow>(
            [this](const QString &address) {
                opened << address;
                return true;
            },
            [this](const QString &address, QObject *, const platform::OpenedReport &report) {
                fallbackOpened << address;
                report(true);
            });
    }

    // Searches every descendant of the window and returns null when no child of type T has that
    // name.
    template <typename T = QWidget>
    T *find(const QString &name) const
    {
        return window->findChild<T *>(name);
    }

    QRadioButton *entry(int number) const { return test::entryButton(*window, number); }
};

} // namespace

// init builds a fresh Window for every test function and data row. That window stays hidden unless
// a test shows it.
class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void groupBoxes_data();
    void groupBoxes();
    void entriesSitInsideTheirGroupBoxes();
    void windowSettings();
    void codeBoxLiesAbovePanel();
    void codeBoxSettings();
    void builtHiddenWithItsTooltips();
    void titleBarTooltips_data();
    void titleBarTooltips();
    void deprecatedEntryTooltips_data();
    void deprecatedEntryTooltips();

    void titleBarButtons_data();
    void titleBarButtons();
    void closeDestroysAfterTheHandler();
    void minimizeAndRestoreKeepState();
    void escapeDoesNothing();

    void selectionStaysWithinItsGroupBox();
    void selectionsSurvivePageChanges();
    void pagesShowOnlyTheirGroupBoxes();
    void everyActivationFires();
    void linkEntryOpensTheArticleAndLeavesTheCodeBox();
    void snippetReplacesTheWholeCodeBox();
    void copyGivesPlainUtf8WithLinuxLineEnds();
    void selectionShowsOnlyWithFocus();

private:
    std::unique_ptr<Window> m_w;
};

void TestMainWindow::initTestCase()
{
    platform::prepareLook();
}

void TestMainWindow::init()
{
    m_w = std::make_unique<Window>();
}

void TestMainWindow::cleanup()
{
    m_w.reset();
}

void TestMainWindow::controls_data()
{
    test::addControlColumns();
    const auto row = test::addControlRow;
    // The panel overhangs the window by 8 pixels on the left, so every control
    // on it lies 8 pixels left of its panel place.
    row("图片框2", "QWidget", "", QRect(-8, 0, 800, 680));
    row("透明标签2", "QLabel", "图片框2", QRect(6, 14, 338, 24));
    row("反馈", "quillo::platform::ImageButton", "图片框2", QRect(687, 13, 24, 24));
    row("图片框4", "QWidget", "图片框2", QRect(716, 18, 1, 14));
    row("最小化", "quillo::platform::ImageButton", "图片框2", QRect(725, 13, 24, 24));
    row("关闭", "quillo::platform::ImageButton", "图片框2", QRect(755, 13, 24, 24));
    row("高级选择夹1", "quillo::CatalogueView", "图片框2", QRect(0, 56, 800, 392));
    // The code box covers y 448 to 616, directly below the tab control's bottom edge at 448.
    row("TXT", "quillo::CodeBox", "", QRect(0, 448, 790, 168));
    row("透明标签1", "QLabel", "图片框2", QRect(8, 633, 64, 16));
    row("超级按钮1", "quillo::platform::FlatColourButton", "图片框2", QRect(272, 632, 200, 24));
    row("超级链接框1", "quillo::platform::HyperlinkLabel", "图片框2", QRect(708, 633, 60, 16));
    // Group boxes are placed from the tab control's top-left corner, header
    // strip included, not from a page's origin.
    row("分组框1", "QGroupBox", "高级选择夹1", QRect(10, 86, 774, 66));
    row("分组框3", "QGroupBox", "高级选择夹1", QRect(8, 224, 774, 224));
    // Entries use the same tab-control coordinates. Entry 1 at y 103 to 120 lies inside group box
    // 1, which spans 86 to 152.
    row("单选框1", "quillo::SnippetRadioButton", "分组框1", QRect(15, 103, 73, 17));
    row("单选框48", "quillo::SnippetRadioButton", "分组框3", QRect(24, 400, 96, 24));
    row("单选框99", "quillo::SnippetRadioButton", "分组框7", QRect(664, 320, 96, 24));
}

void TestMainWindow::controls()
{
    test::verifyControlRow(*m_w->window);
}

void TestMainWindow::groupBoxes_data()
{
    // Each row gives a group box's number, caption, 1-based page and entry range. Together the
    // ranges run from 1 to 99 without gaps.
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    QTest::newRow("group 1") << 1 << "头部常用函数" << 1 << 1 << 14;
    QTest::newRow("group 2") << 2 << "导航函数" << 1 << 15 << 18;
    QTest::newRow("group 3") << 3 << "模板函数" << 1 << 19 << 48;
    QTest::newRow("group 4") << 4 << "判断标签" << 2 << 49 << 61;
    QTest::newRow("group 5") << 5 << "网站统计功能" << 2 << 62 << 71;
    QTest::newRow("group 6") << 6 << "网站优化" << 3 << 72 << 81;
    QTest::newRow("group 7") << 7 << "主题开发常用拓展功能" << 3 << 82 << 99;
}

void TestMainWindow::groupBoxes()
{
    QFETCH(int, group);
    QFETCH(QString, caption);
    QFETCH(int, page);
    QFETCH(int, first);
    QFETCH(int, last);

    QGroupBox *const box = test::groupBox(*m_w->window, group);
    QVERIFY(box);
    QCOMPARE(box->title(), caption);
    // The box's page is made current first, since isHidden reports the boxes of other pages as
    // hidden.
    m_w->window->catalogue()->tabBar()->setCurrentIndex(page - 1);
    QVERIFY(!box->isHidden());

    // Only direct children are counted, so every entry must sit in the box itself; group 1 must
    // give 14.
    const auto buttons = box->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(buttons.size(), last - first + 1);
    for (int number = first; number <= last; ++number) {
        QRadioButton *button = m_w->entry(number);
        QVERIFY2(button, qPrintable(QString::number(number)));
        QCOMPARE(button->parentWidget(), box);
        QCOMPARE(button->text(), platform::toQString(catalogueEntry(number)->caption));
    }
}

void TestMainWindow::entriesSitInsideTheirGroupBoxes()
{
    // Every caption must be readable: inside its group box, below the box's
    // caption line, and clear of every other entry of the box.
    for (const GroupBox &group : catalogueGroups()) {
        QGroupBox *const box = test::groupBox(*m_w->window, group.number);
        // Drops 1 pixel at the sides and the bottom and 10 at the top for the caption line. A box
        // 66 pixels high keeps y from 10 to 64.
        const QRect inside = box->rect().adjusted(1, 10, -1, -1);
        QList<QRect> taken;
        for (const SnippetEntry &entry : group.entries) {
            const QRect place = m_w->entry(entry.number)->geometry();
            QVERIFY2(inside.contains(place), qPrintable(QString::number(entry.number)));
            // Each entry is checked against all those placed before it in the box, which covers
            // every pair once.
            for (const QRect &other : std::as_const(taken))
                QVERIFY2(!other.intersects(place), qPrintable(QString::number(entry.number)));
            taken << place;
        }
        // Group boxes of one page do not overlap, and stay inside the tab
        // control.
        QVERIFY(QRect(0, 20, 800, 372).contains(box->geometry()));
    }
}

void TestMainWindow::windowSettings()
{
    MainWindow *window = m_w->window.get();
    QCOMPARE(window->size(), QSize(790, 679));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QCOMPARE(window->windowTitle(), QStringLiteral("Quillo - Tessaly"));
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(window->windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(m_w->find<QLabel>(QStringLiteral("透明标签2"))->text(),
             QStringLiteral("Quillo - Tessaly ") + QLatin1String(kMakersHost)
                 + QStringLiteral(" 出品"));
    QCOMPARE(m_w->find<QLabel>(QStringLiteral("透明标签1"))->text(),
             QStringLiteral("版本：") + QString::fromUtf8(kVersion));

    // Centred on the primary screen with integer halves. On a 1920 by 1080 screen the window lands
    // at (565, 200).
    window->showCentred();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(window->pos(), QPoint((screen.width() - 790) / 2, (screen.height() - 679) / 2));
    // Page 1 current, nothing selected, the code box empty.
    QCOMPARE(window->catalogue()->currentPage(), 1);
    for (const SnippetEntry &entry : catalogueEntries())
        QVERIFY(!m_w->entry(entry.number)->isChecked());
    QVERIFY(window->codeBox()->toPlainText().isEmpty());
}

void TestMainWindow::codeBoxLiesAbovePanel()
{
    MainWindow *window = m_w->window.get();
    // The point (400, 520) lies in the code box and also over the panel, so hitting the code box
    // proves it is on top.
    QWidget *hit = window->childAt(400, 520);
    QVERIFY(hit);
    QVERIFY(hit == window->codeBox() || window->codeBox()->isAncestorOf(hit));
    // The footer below it belongs to the panel again.
    QCOMPARE(window->childAt(200, 660)->objectName(), QStringLiteral("图片框2"));
}

void TestMainWindow::codeBoxSettings()
{
    CodeBox *box = m_w->window->codeBox();
    QVERIFY(!box->isReadOnly());
    QCOMPARE(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(box->frameShadow(), QFrame::Sunken);
    QCOMPARE(box->font().pixelSize(), 12);
    // "宋体": ASCII at one fixed width, Chinese from an installed Song face,
    // not from some Hei or Latin fallback.
    const QFontInfo ascii(box->font());
    QVERIFY2(ascii.fixedPitch(), qPrintable(ascii.family()));
    // Laying out only the two Han characters gives glyph runs whose raw font names the face
    // actually used, fallbacks included.
    QTextLayout han(QStringLiteral("宋体"), box->font());
    han.beginLayout();
    han.createLine();
    han.endLayout();
    const QList<QGlyphRun> runs = han.glyphRuns();
    // A single run means one face drew both characters.
    QCOMPARE(runs.size(), 1);
    const QString family = runs.first().rawFont().familyName();
    QVERIFY2(family.contains(QStringLiteral("UMing"))
                 || family.contains(QStringLiteral("Serif CJK")),
             qPrintable(family));
}

void TestMainWindow::builtHiddenWithItsTooltips()
{
    // The start-up checks the version between building and showing, so the
    // tooltips must be there already and nothing may show yet.
    MainWindow *window = m_w->window.get();
    QVERIFY(window->tooltips()->tipWindow());
    QVERIFY(!window->isVisible());
    QVERIFY(!window->tooltips()->tipWindow()->isVisible());
}

void TestMainWindow::titleBarTooltips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");
    QTest::newRow("close") << QStringLiteral("关闭") << QStringLiteral("关闭");
    QTest::newRow("minimize") << QStringLiteral("最小化") << QStringLiteral("最小化");
    QTest::newRow("feedback") << QStringLiteral("反馈") << QStringLiteral("反馈");
}

void TestMainWindow::titleBarTooltips()
{
    QFETCH(QString, name);
    QFETCH(QString, tip);
    MainWindow *window = m_w->window.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QWidget *button = m_w->find(name);
    // QTRY_COMPARE polls until the service reports this button, allowing for its delay before
    // showing.
    QTest::mouseMove(button, button->rect().center());
    QTRY_COMPARE(window->tooltips()->shownFor(), button);
    QCOMPARE(window->tooltips()->tipWindow()->text(), tip);
}

void TestMainWindow::deprecatedEntryTooltips_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("tip"); // empty: none
    QTest::newRow("17, an option")
        << 17 << "WordPress 2.2.0 起已弃用此写法，请改用 bloginfo('url')";
    QTest::newRow("36, a function")
        << 36 << "WordPress 2.1.0 起已弃用此写法，请改用 wp_list_categories()";
    QTest::newRow("35, current") << 35 << QString();
}

void TestMainWindow::deprecatedEntryTooltips()
{
    QFETCH(int, number);
    QFETCH(QString, tip);
    MainWindow *window = m_w->window.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QWidget *button = m_w->entry(number);
    // An entry's notice is also its accessible description, and entries that are still current
    // have an empty one.
    QCOMPARE(button->accessibleDescription(), tip);
    QTest::mouseMove(button, button->rect().center());
    if (tip.isEmpty()) {
        // Well past the wake-up delay that the titleBarTooltips rows wait for.
        QTest::qWait(2000);
        QVERIFY(window->tooltips()->shownFor() != button);
        return;
    }
    QTRY_COMPARE(window->tooltips()->shownFor(), button);
    QCOMPARE(window->tooltips()->tipWindow()->text(), tip);
}

void TestMainWindow::titleBarButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("opens");
    // Both controls open the same product page.
    QTest::newRow("feedback") << "反馈" << productPage();
    QTest::newRow("submit code") << "超级按钮1" << productPage();
}

void TestMainWindow::titleBarButtons()
{
    QFETCH(QString, name);
    QFETCH(QString, opens);
    m_w->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_w->window.get()));
    QWidget *button = m_w->find(name);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // Exactly one address is opened, and the window stays shown afterwards.
    QCOMPARE(m_w->opened, QStringList{opens});
    QVERIFY(m_w->window->isVisible());
}

void TestMainWindow::closeDestroysAfterTheHandler()
{
    // Released from the Window so that cleanup does not delete it a second time. The QPointer
    // shows when the window has destroyed itself.
    QPointer<MainWindow> window = m_w->window.release();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *close = window->findChild<platform::ImageButton *>(QStringLiteral("关闭"));
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    QVERIFY(window); // not inside the handler
    // The window is destroyed later by the event loop, after the click handler has returned.
    QTRY_VERIFY(!window);
}

void TestMainWindow::minimizeAndRestoreKeepState()
{
    MainWindow *window = m_w->window.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Entry 99's selection and the edited text must both survive minimizing and restoring.
    m_w->entry(99)->click();
    window->codeBox()->setPlainText(QStringLiteral("kept"));
    auto *minimize = m_w->find<platform::ImageButton>(QStringLiteral("最小化"));
    QTest::mouseClick(minimize, Qt::LeftButton, {}, minimize->rect().center());
    // QTRY_VERIFY waits, since the window system may apply the minimized state after the click
    // returns.
    QTRY_VERIFY(window->windowState() & Qt::WindowMinimized);
    window->showNormal();
    QVERIFY(!(window->windowState() & Qt::WindowMinimized));
    QCOMPARE(window->codeBox()->toPlainText(), QStringLiteral("kept"));
    QVERIFY(m_w->entry(99)->isChecked());
}

void TestMainWindow::escapeDoesNothing()
{
    QPointer<MainWindow> window = m_w->window.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::keyClick(window, Qt::Key_Escape);
    QTest::keyClick(window->codeBox(), Qt::Key_Escape);
    // Lets any queued reaction to the two Escape presses run before the checks.
    QCoreApplication::processEvents();
    QVERIFY(window);
    QVERIFY(window->isVisible());
}

void TestMainWindow::selectionStaysWithinItsGroupBox()
{
    m_w->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_w->window.get()));
    // Entries 1 and 2 share group 1 while 15 is in group 2. Picking 2 drops 1, and picking 15
    // leaves 2 selected.
    QTest::mouseClick(m_w->entry(1), Qt::LeftButton);
    QTest::mouseClick(m_w->entry(2), Qt::LeftButton);
    QTest::mouseClick(m_w->entry(15), Qt::LeftButton);
    QVERIFY(!m_w->entry(1)->isChecked());
    QVERIFY(m_w->entry(2)->isChecked());
    QVERIFY(m_w->entry(15)->isChecked());
}

void TestMainWindow::selectionsSurvivePageChanges()
{
    MainWindow *window = m_w->window.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTabBar *tabs = window->catalogue()->tabBar();
    // Entry 19 is on page 1, and entries 80 and 98 are in page 3's two boxes, so all three can
    // stay selected together.
    QTest::mouseClick(m_w->entry(19), Qt::LeftButton);
    tabs->setCurrentIndex(2);
    QTest::mouseClick(m_w->entry(80), Qt::LeftButton);
    QTest::mouseClick(m_w->entry(98), Qt::LeftButton);
    const QString text = window->codeBox()->toPlainText();
    // Visits every page and ends back on page 3.
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(2);
    QVERIFY(m_w->entry(19)->isChecked());
    QVERIFY(m_w->entry(80)->isChecked());
    QVERIFY(m_w->entry(98)->isChecked());
    QCOMPARE(window->codeBox()->toPlainText(), text);
}

void TestMainWindow::pagesShowOnlyTheirGroupBoxes()
{
    MainWindow *window = m_w->window.get();
    QTabBar *tabs = window->catalogue()->tabBar();
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("基础标签"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("拓展标签"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("基础功能"));
    // Only the first tab carries a tooltip.
    QCOMPARE(tabs->tabToolTip(0), QStringLiteral("常用全局标签，整站都可以用"));
    QVERIFY(tabs->tabToolTip(1).isEmpty());
    QVERIFY(tabs->tabToolTip(2).isEmpty());
    // The 20-pixel strip that the group box positions include.
    QCOMPARE(tabs->height(), 20);

    for (int page = 1; page <= tabs->count(); ++page) {
        tabs->setCurrentIndex(page - 1);
        for (const GroupBox &group : catalogueGroups()) {
            QGroupBox *const box = test::groupBox(*window, group.number);
            // isHidden is used rather than isVisible, because the window is never shown in this
            // test.
            QCOMPARE(!box->isHidden(), group.page == page);
        }
    }
}

void TestMainWindow::everyActivationFires()
{
    // The link entry shows each activation, as it needs no text: mouse
    // clicks, also on the selected entry, and Space.
    MainWindow *window = m_w->window.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->catalogue()->tabBar()->setCurrentIndex(2);
    QRadioButton *link = m_w->entry(99);
    QTest::mouseClick(link, Qt::LeftButton);
    QTest::mouseClick(link, Qt::LeftButton);
    link->setFocus();
    QTest::keyClick(link, Qt::Key_Space);
    // Three openings: two clicks, the second on the already selected entry, and one Space.
    QCOMPARE(m_w->opened.size(), 3);
    // A press that slides off before the release is no activation.
    QTest::mousePress(link, Qt::LeftButton);
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-30, -30));
    QCOMPARE(m_w->opened.size(), 3);
}

void TestMainWindow::linkEntryOpensTheArticleAndLeavesTheCodeBox()
{
    MainWindow *window = m_w->window.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->catalogue()->tabBar()->setCurrentIndex(2);
    window->codeBox()->setPlainText(QStringLiteral("user text"));
    // Entry 82 fills the code box and replaces the user's text. The result is the reference for
    // the next check.
    QTest::mouseClick(m_w->entry(82), Qt::LeftButton);
    const QString before = window->codeBox()->toPlainText();
    QTest::mouseClick(m_w->entry(99), Qt::LeftButton);
    // The link entry opens its article once and keeps the code box text. Because 82 and 99 share
    // group 7, the selection moves from 82 to 99.
    QCOMPARE(m_w->opened, QStringList{QStringLiteral(
                              "http://www.quillo.example/wordpress-5-0-javascript-local.html")});
    QCOMPARE(window->codeBox()->toPlainText(), before);
    QVERIFY(m_w->entry(99)->isChecked());
    QVERIFY(!m_w->entry(82)->isChecked());
}

void TestMainWindow::snippetReplacesTheWholeCodeBox()
{
    MainWindow *window = m_w->window.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const SnippetEntry *first = catalogueEntry(1);
    // A non-empty snippet is needed, or replacing the text could not be told apart from clearing
    // it.
    QVERIFY(!first->text.empty());
    window->codeBox()->setPlainText(QStringLiteral("edited by the user\nover two lines"));
    QTest::mouseClick(m_w->entry(1), Qt::LeftButton);
    QCOMPARE(window->codeBox()->toPlainText(), platform::toQString(first->text));
    window->codeBox()->appendPlainText(QStringLiteral("more"));
    // Clicking the entry that is already selected still rewrites the box and drops the appended
    // line.
    QTest::mouseClick(m_w->entry(1), Qt::LeftButton);
    QCOMPARE(window->codeBox()->toPlainText(), platform::toQString(first->text));
}

void TestMainWindow::copyGivesPlainUtf8WithLinuxLineEnds()
{
    CodeBox *box = m_w->window->codeBox();
    // Holds a tab, a full-width quote and Chinese text, with only newline line ends. Copying must
    // change neither the characters nor the line ends.
    const QString text = QStringLiteral("<?php\n\t// 注释，全角”\n}");
    box->setSnippet(text);
    box->selectAll();
    box->copy();
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied);
    QCOMPARE(copied->text(), text);
    // The raw text/plain bytes must be exactly the UTF-8 encoding of the text.
    QCOMPARE(copied->data(QStringLiteral("text/plain")), text.toUtf8());
}

void TestMainWindow::selectionShowsOnlyWithFocus()
{
    MainWindow *window = m_w->window.get();
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    CodeBox *box = window->codeBox();
    box->setSnippet(QStringLiteral("selected text selected text"));
    box->selectAll();
    // Pixels of exactly this Active-group colour mark a visible selection.
    const QColor highlight = box->palette().color(QPalette::Active, QPalette::Highlight);
    const auto showsHighlight = [&] {
        // Only the viewport is grabbed, so the frame and scroll bar add no pixels to the search.
        const QImage shot = box->viewport()->grab().toImage();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == highlight)
                    return true;
        return false;
    };
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QVERIFY(showsHighlight());
    // Moving the focus to the submit button takes it away from the code box.
    m_w->find(QStringLiteral("超级按钮1"))->setFocus();
    QTRY_VERIFY(!box->hasFocus());
    QVERIFY(!showsHighlight());
    QVERIFY(box->textCursor().hasSelection()); // hidden, not lost
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
