// The main window by keyboard alone: Ctrl+Tab, Ctrl+Shift+Tab,
// Ctrl+PageDown and Ctrl+PageUp turn the pages wherever the focus is; Tab
// goes from the tab bar to each group box's selected entry (its first while
// none is), on to the code box and out of it to the footer and the title
// bar's buttons, which Enter and Space press and which show the focus only
// when it came from the keyboard; the arrows move within a group box and
// pick as they go, as a click does.
#include "base/makers_site.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_view.h"
#include "catalogue/code_box.h"
#include "platform/image_button.h"
#include "platform/look.h"
#include "support/test_support.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <memory>

using namespace quillo;

namespace {

// Builds the object name of the catalogue entry with the given number. Numbering runs across all
// pages rather than restarting in each group box, so the result compares directly with what
// focused() returns.
QString entryName(int number)
{
    return QStringLiteral("单选框%1").arg(number);
}

// The snippet stored for an entry, decoded from UTF-8. Tests compare the code box with it after an
// entry is picked.
QString entryText(int number)
{
    return QString::fromUtf8(catalogueEntry(number)->text);
}

} // namespace

// Each test function and data row gets a new main window from init that is shown and active, so
// focus and key events reach real widgets. cleanup destroys it, so no focus or selection carries
// into the next row.
class TestKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void pageKeys_data();
    void pageKeys();
    void turningFromAnEntryKeepsTheFocusOnTheCatalogue();
    void tabVisitsSelectedEntries_data();
    void tabVisitsSelectedEntries();
    void arrowsStayInTheirGroupBox_data();
    void arrowsStayInTheirGroupBox();
    void tabLeavesTheCodeBox_data();
    void tabLeavesTheCodeBox();
    void tabWalksTheWholeWindow();
    void enterAndSpacePress_data();
    void enterAndSpacePress();
    void focusShowsOnlyFromTheKeyboard_data();
    void focusShowsOnlyFromTheKeyboard();

private:
    // Looked up in the current window on each call, so it stays valid after init builds a new
    // window.
    QRadioButton *entry(int number) const { return test::entryButton(*m_window, number); }
    QTabBar *tabBar() const { return m_window->catalogue()->tabBar(); }
    // The name of the focused control; the tab bar has none of its own.
    static QString focused()
    {
        QWidget *const widget = QApplication::focusWidget();
        if (!widget)
            return QString();
        // Checked by type before the name is read, so any QTabBar reports the rows' key "tab bar".
        if (qobject_cast<QTabBar *>(widget))
            return QStringLiteral("tab bar");
        // Empty for an unnamed widget. No expected list contains an empty name, so an unnamed stop
        // fails the comparison.
        return widget->objectName();
    }

    // Rebuilt by init for every test function and data row.
    std::unique_ptr<MainWindow> m_window;
    QStringList m_opened; // addresses handed to the desktop
};

void TestKeyboard::initTestCase()
{
    // Runs once, before init builds the first window.
    platform::prepareLook();
}

void TestKeyboard::init()
{
    // Cleared so that each row sees only the addresses opened by its own keys.
    m_opened.clear();
    // Records every address the window asks to open and returns true as the success result.
    // enterAndSpacePress compares this list with the address it expects.
    const auto record = [this](const QString &address) {
        m_opened << address;
        return true;
    };
    m_window = std::make_unique<MainWindow>(record, nullptr);
    m_window->show();
    // focused() and the tests read QApplication::focusWidget(), which only reports a widget in the
    // active window. The window is therefore made active, and the test waits for it, before any
    // row runs.
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestKeyboard::cleanup()
{
    // Destroyed here rather than at the next init, so no widget from one row can hold the focus
    // during the next.
    m_window.reset();
}

void TestKeyboard::pageKeys_data()
{
    // Each row gives where the focus starts ("tab bar" or an object name), the key with its
    // modifiers, and the 1-based page before and after the key.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("from"); // pages 1 to 3
    QTest::addColumn<int>("to");

    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+Tab") << "tab bar" << int(Qt::Key_Tab) << ctrl << 1 << 2;
    // Turning wraps: Ctrl+Tab on page 3 of 3 goes to page 1.
    QTest::newRow("Ctrl+Tab from the last page") << "tab bar" << int(Qt::Key_Tab) << ctrl << 3 << 1;
    // X11 sends Shift+Tab as Backtab; other ways send Tab with Shift.
    QTest::newRow("Ctrl+Shift+Tab as Backtab")
        << "tab bar" << int(Qt::Key_Backtab) << ctrlShift << 2 << 1;
    QTest::newRow("Ctrl+Shift+Tab as Tab") << "tab bar" << int(Qt::Key_Tab) << ctrlShift << 2 << 1;
    // The backward wrap: Ctrl+Shift+Tab on page 1 lands on page 3.
    QTest::newRow("Ctrl+Shift+Tab from the first page")
        << "tab bar" << int(Qt::Key_Backtab) << ctrlShift << 1 << 3;
    QTest::newRow("Ctrl+PageDown") << "tab bar" << int(Qt::Key_PageDown) << ctrl << 2 << 3;
    QTest::newRow("Ctrl+PageUp") << "tab bar" << int(Qt::Key_PageUp) << ctrl << 3 << 2;
    // Ctrl+PageUp wraps the same way, from page 1 to page 3.
    QTest::newRow("Ctrl+PageUp from the first page")
        << "tab bar" << int(Qt::Key_PageUp) << ctrl << 1 << 3;
    // The code box is an editable text box that could take Tab as text. These rows check that the
    // page keys still turn the page from inside it.
    QTest::newRow("Ctrl+Tab in the code box") << "TXT" << int(Qt::Key_Tab) << ctrl << 1 << 2;
    QTest::newRow("Ctrl+PageDown in the code box")
        << "TXT" << int(Qt::Key_PageDown) << ctrl << 1 << 2;
    QTest::newRow("Ctrl+Shift+Tab in the code box")
        << "TXT" << int(Qt::Key_Backtab) << ctrlShift << 1 << 3;
    // Entry 20 is on page 1, so it is visible and can take the focus when the row starts on page
    // 1.
    QTest::newRow("Ctrl+Tab on an entry") << entryName(20) << int(Qt::Key_Tab) << ctrl << 1 << 2;
    QTest::newRow("Ctrl+PageUp on the submit button")
        << "超级按钮1" << int(Qt::Key_PageUp) << ctrl << 1 << 3;
}

void TestKeyboard::pageKeys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, from);
    QFETCH(int, to);

    // Tab indices count from 0 while the rows count pages from 1, so page 3 is index 2.
    tabBar()->setCurrentIndex(from - 1);
    // The key "tab bar" maps to the bar itself. Any other focus value is an object name searched
    // for among the window's descendants.
    QWidget *const target =
        focus == QLatin1String("tab bar") ? tabBar() : m_window->findChild<QWidget *>(focus);
    QVERIFY(target);
    target->setFocus();
    // Read before the key is sent, so the comparison afterwards shows the key left the text
    // unchanged.
    const QString text = m_window->codeBox()->toPlainText();
    QTest::keyClick(target, Qt::Key(key), modifiers);
    QCOMPARE(m_window->catalogue()->currentPage(), to);
    // The key turned a page and did nothing else: no tab in the code box.
    QCOMPARE(m_window->codeBox()->toPlainText(), text);
    // Only the page's own group boxes show.
    for (const GroupBox &group : catalogueGroups()) {
        QGroupBox *const box = test::groupBox(*m_window, group.number);
        // isVisible is true only when the box and all its ancestors are shown, so this checks the
        // page switching and not just the box's own flag.
        QCOMPARE(box->isVisible(), group.page == to);
    }
}

void TestKeyboard::turningFromAnEntryKeepsTheFocusOnTheCatalogue()
{
    // Ctrl+Tab from an entry hands the focus to the tab bar. The next plain Tab therefore enters
    // the new page at its first stop, entry 49, which is also page 2's first stop in
    // tabVisitsSelectedEntries.
    entry(20)->setFocus();
    QTest::keyClick(entry(20), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(focused(), QStringLiteral("tab bar"));
    // The key goes to whatever holds the focus now. That is not entry 20, which is on a hidden
    // page after the turn.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focused(), entryName(49));

    // From the code box the focus stays where it is.
    m_window->codeBox()->setFocus();
    QTest::keyClick(m_window->codeBox(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(focused(), QStringLiteral("TXT"));
}

void TestKeyboard::tabVisitsSelectedEntries_data()
{
    // stops lists where the focus lands after each Tab from the tab bar, ending on the code box.
    QTest::addColumn<int>("page");
    QTest::addColumn<QList<int>>("checked"); // entries clicked first
    QTest::addColumn<QStringList>("stops");  // after the tab bar

    // With nothing picked, each group box is entered at its first entry: 1, 15 and 19 begin the
    // three boxes of page 1.
    QTest::newRow("nothing selected")
        << 1 << QList<int>{} << QStringList{entryName(1), entryName(15), entryName(19), "TXT"};
    // Entry 40 lies in the box that starts at 19, so that box is entered at 40. The untouched
    // middle box is still entered at 15.
    QTest::newRow("selected entries")
        << 1 << QList<int>{3, 40} << QStringList{entryName(3), entryName(15), entryName(40), "TXT"};
    // Entries 3 and 9 share the first box. The later click wins, so that box's stop is 9.
    QTest::newRow("selection changed in a group box")
        << 1 << QList<int>{3, 9} << QStringList{entryName(9), entryName(15), entryName(19), "TXT"};
    // Page 2 has two boxes. Entry 62 is picked in the second, while the first is still entered at
    // 49.
    QTest::newRow("second page") << 2 << QList<int>{62}
                                 << QStringList{entryName(49), entryName(62), "TXT"};
    // Entry 99 opens an address rather than filling the code box, yet as a selected entry it is
    // still where Tab enters its box.
    QTest::newRow("third page, link entry selected")
        << 3 << QList<int>{80, 99} << QStringList{entryName(80), entryName(99), "TXT"};
}

void TestKeyboard::tabVisitsSelectedEntries()
{
    QFETCH(int, page);
    QFETCH(QList<int>, checked);
    QFETCH(QStringList, stops);

    tabBar()->setCurrentIndex(page - 1);
    // click() emits the same clicked signal that a user's click does, so selection goes through
    // the normal path.
    for (int number : checked)
        entry(number)->click();
    // The walk starts from the tab bar, just before the first group box in the tab order.
    tabBar()->setFocus();

    QStringList forward;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        // Each key goes to the current focus widget, as a real key press would. A stop that
        // swallowed Tab would therefore show up twice in the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << focused();
    }
    QCOMPARE(forward, stops);

    // Shift+Tab leaves the code box and goes back the same way.
    QStringList backward;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backward << focused();
    }
    // Going back from the code box visits the same entries in reverse and ends on the tab bar. For
    // stops 1, 15, 19 and TXT, the expected list is 19, 15, 1 and then the tab bar.
    QStringList expected = stops.mid(0, stops.size() - 1);
    std::reverse(expected.begin(), expected.end());
    expected << QStringLiteral("tab bar");
    QCOMPARE(backward, expected);
}

void TestKeyboard::arrowsStayInTheirGroupBox_data()
{
    // start is the entry clicked and focused first; landing is the entry expected to hold the
    // focus after one arrow key.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("landing");

    QTest::newRow("right in the header tags") << 3 << int(Qt::Key_Right) << 4;
    QTest::newRow("left in the header tags") << 3 << int(Qt::Key_Left) << 2;
    // Entry 14 is the last of the first box, which holds 1 to 14. Down does not move on to 15 in
    // the next box, so both the focus and the pick stay on 14.
    QTest::newRow("down from the last header tag stays in its box")
        << 14 << int(Qt::Key_Down) << 14;
    QTest::newRow("right in the navigation functions") << 15 << int(Qt::Key_Right) << 16;
    // Entry 19 opens the third box, so Up does not reach 18 in the box above it.
    QTest::newRow("up from the first template function stays in its box")
        << 19 << int(Qt::Key_Up) << 19;
}

void TestKeyboard::arrowsStayInTheirGroupBox()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, landing);

    QRadioButton *const first = entry(start);
    // The start entry is picked first, so a row whose focus stays put still finds its entry
    // checked and the code box filled.
    first->click();
    first->setFocus();
    QTest::keyClick(first, Qt::Key(key));
    QCOMPARE(focused(), entryName(landing));
    // A shared parent widget means the arrow kept the focus in the same group box.
    QCOMPARE(QApplication::focusWidget()->parentWidget(), first->parentWidget());
    // Moving picks, as a click does.
    QVERIFY(entry(landing)->isChecked());
    // The landing entry's snippet replaces the code box text, exactly as a click would.
    QCOMPARE(m_window->codeBox()->toPlainText(), entryText(landing));
}

void TestKeyboard::tabLeavesTheCodeBox_data()
{
    // landing is where one key press from the code box puts the focus.
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("landing");

    // Tab from the code box reaches the submit button, the first footer stop in
    // tabWalksTheWholeWindow.
    QTest::newRow("Tab on to the footer")
        << int(Qt::Key_Tab) << Qt::KeyboardModifiers() << "超级按钮1";
    // Into a group box with no selected entry, Shift+Tab comes at its end.
    QTest::newRow("Shift+Tab back to the last group box")
        << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << entryName(48);
}

void TestKeyboard::tabLeavesTheCodeBox()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, landing);

    // Entry 1 is picked so that the code box holds a known text to compare against afterwards.
    entry(1)->click();
    m_window->codeBox()->setFocus();
    QTest::keyClick(m_window->codeBox(), Qt::Key(key), modifiers);
    QCOMPARE(focused(), landing);
    // What is typed next goes elsewhere: the code stays as the click put it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
    QCOMPARE(m_window->codeBox()->toPlainText(), entryText(1));
}

void TestKeyboard::tabWalksTheWholeWindow()
{
    // The window opens with the focus on the pages.
    QCOMPARE(focused(), QStringLiteral("tab bar"));
    // This is the whole cycle from the tab bar, ten stops in all. It covers page 1's three group
    // boxes at their first entries, the code box, the two footer controls, the title bar's three
    // buttons, and then back to the tab bar.
    const QStringList stops{entryName(1),  entryName(15), entryName(19), "TXT",  "超级按钮1",
                            "超级链接框1", "反馈",        "最小化",      "关闭", "tab bar"};
    QStringList walked;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << focused();
    }
    QCOMPARE(walked, stops);
}

void TestKeyboard::enterAndSpacePress_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    // Rows that open an address name it here. Rows for image buttons count the clicked signal
    // instead.
    QTest::addColumn<QString>("opens"); // empty: an image button's click

    // The feedback and submit controls both open the product page. The link control opens the
    // chat-group invitation.
    const QString product = QString::fromUtf8(kProductPage.view());
    const QString group = QString::fromUtf8(kChatGroupInvitation.view());
    // Return, keypad Enter and Space each produce one row per control, so 3 keys by 5 controls
    // gives 15 rows.
    const struct {
        const char *name;
        int key;
    } keys[] = {
        {"Enter", Qt::Key_Return}, {"keypad Enter", Qt::Key_Enter}, {"Space", Qt::Key_Space}};
    for (const auto &k : keys) {
        QTest::addRow("feedback, %s", k.name) << "反馈" << k.key << product;
        QTest::addRow("submit, %s", k.name) << "超级按钮1" << k.key << product;
        QTest::addRow("join us, %s", k.name) << "超级链接框1" << k.key << group;
        QTest::addRow("minimise, %s", k.name) << "最小化" << k.key << QString();
        QTest::addRow("close, %s", k.name) << "关闭" << k.key << QString();
    }
}

void TestKeyboard::enterAndSpacePress()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QString, opens);

    QWidget *const target = m_window->findChild<QWidget *>(control);
    QVERIFY(target);
    // Reached by Tab from where the window opens, as a user would.
    for (int i = 0; i < 20 && QApplication::focusWidget() != target; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), target);

    // Only image buttons get a spy. The other controls are checked through the recorded addresses.
    auto *const image = qobject_cast<platform::ImageButton *>(target);
    std::unique_ptr<QSignalSpy> clicked;
    if (image)
        clicked = std::make_unique<QSignalSpy>(image, &platform::ImageButton::clicked);
    QTest::keyClick(target, Qt::Key(key));
    if (opens.isEmpty())
        QCOMPARE(clicked ? clicked->count() : -1, 1);
    else
        QCOMPARE(m_opened, QStringList{opens});
}

void TestKeyboard::focusShowsOnlyFromTheKeyboard_data()
{
    QTest::addColumn<QString>("control");
    for (const char *name : {"反馈", "最小化", "关闭", "超级按钮1", "超级链接框1"})
        QTest::newRow(name) << QString::fromUtf8(name);
}

void TestKeyboard::focusShowsOnlyFromTheKeyboard()
{
    QFETCH(QString, control);

    QWidget *const target = m_window->findChild<QWidget *>(control);
    QVERIFY(target);
    // The control's look without focus, the reference for every grab that follows.
    const QImage unfocused = target->grab().toImage();

    // Focus given with the mouse reason must leave the control looking exactly as it did without
    // focus.
    target->setFocus(Qt::MouseFocusReason);
    QVERIFY(target->hasFocus());
    QCOMPARE(target->grab().toImage(), unfocused);

    // Tabbing from the tab bar gives the focus a keyboard reason, which must change the control's
    // look.
    tabBar()->setFocus();
    for (int i = 0; i < 20 && !target->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(target->hasFocus());
    QVERIFY(target->grab().toImage() != unfocused);

    // Gone with the focus.
    tabBar()->setFocus(Qt::TabFocusReason);
    QCOMPARE(target->grab().toImage(), unfocused);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
