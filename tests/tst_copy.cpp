// Copying the whole code box: Ctrl+Shift+C wherever the focus is in the main
// window, and the same action at the end of the code box's context menu. The
// clipboard gets the box's text with "\n" line ends, a note near the box says
// so for a moment, and an empty box copies and says nothing.
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_view.h"
#include "catalogue/code_box.h"
#include "platform/flash_note.h"
#include "platform/look.h"
#include "support/test_support.h"
#include "ui/main_window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <memory>

using namespace quillo;

namespace {

// Put on the clipboard by init before each test, so still finding it afterwards shows that nothing
// was copied.
const QString kBefore = QStringLiteral("on the clipboard before");

// The catalogue holds each entry's text as UTF-8. After clicking an entry, this is what the box
// and the clipboard are expected to hold.
QString entryText(int number)
{
    return QString::fromUtf8(catalogueEntry(number)->text);
}

} // namespace

// Each test function gets a fresh MainWindow from init, so box text and note state do not carry
// over between functions.
class TestCopy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void shortcutCopiesFromAnywhere_data();
    void shortcutCopiesFromAnywhere();
    void copiesWhatTheBoxHolds_data();
    void copiesWhatTheBoxHolds();
    void contextMenuEndsWithTheAction();
    void emptyBoxCopiesNothing();
    void noteGoesByItself();

private:
    MainWindow *window() const { return m_window.get(); }
    // Can be null before the first copy, which is why emptyBoxCopiesNothing checks !note() first.
    platform::FlashNote *note() const
    {
        return window()->codeBox()->findChild<platform::FlashNote *>();
    }
    void click(int number) const { test::entryButton(*window(), number)->click(); }

    std::unique_ptr<MainWindow> m_window;
};

void TestCopy::initTestCase()
{
    platform::prepareLook();
}

void TestCopy::init()
{
    // The window must be active before key clicks, because the shortcut is looked up from the
    // focused widget of the active window.
    m_window = std::make_unique<MainWindow>(nullptr, nullptr);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QGuiApplication::clipboard()->setText(kBefore);
}

void TestCopy::cleanup()
{
    m_window.reset();
}

void TestCopy::shortcutCopiesFromAnywhere_data()
{
    QTest::addColumn<QString>("focus"); // the object name, or a class

    QTest::newRow("tab bar") << "QTabBar";
    QTest::newRow("entry") << "单选框98";
    QTest::newRow("code box") << "TXT";
    QTest::newRow("submit button") << "超级按钮1";
    QTest::newRow("window itself") << QString();
}

void TestCopy::shortcutCopiesFromAnywhere()
{
    QFETCH(QString, focus);

    window()->catalogue()->tabBar()->setCurrentIndex(2);
    click(98);
    QWidget *target = window();
    // An empty name leaves the focus on the window itself, and QTabBar is found through the
    // catalogue because it is looked up by class.
    if (focus == QLatin1String("QTabBar"))
        target = window()->catalogue()->tabBar();
    else if (!focus.isEmpty())
        target = window()->findChild<QWidget *>(focus);
    // Guards against findChild returning null for a mistyped object name.
    QVERIFY(target);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);

    QCOMPARE(QGuiApplication::clipboard()->text(), entryText(98));
    QVERIFY(note()->isVisible());
    QCOMPARE(note()->text(), QStringLiteral("已复制全部代码"));
    // Near the box: inside it, at its top right.
    const QRect box = window()->codeBox()->rect();
    QVERIFY(box.contains(note()->geometry()));
    QVERIFY(note()->geometry().right() > box.center().x());
    QVERIFY(note()->geometry().top() < box.center().y());
    // Copying does not change what the box holds.
    QCOMPARE(window()->codeBox()->toPlainText(), entryText(98));
}

void TestCopy::copiesWhatTheBoxHolds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("copied");

    QTest::newRow("one line") << "<?php wp_head(); ?>"
                              << "<?php wp_head(); ?>";
    QTest::newRow("Chinese and tabs") << "// 注释\n\tif (is_home()) {\n\t}"
                                      << "// 注释\n\tif (is_home()) {\n\t}";
    QTest::newRow("ends with a line end") << "a\nb\n"
                                          << "a\nb\n";
    // Text pasted with CR LF still reaches the clipboard with "\n" line ends.
    QTest::newRow("CR LF pasted in") << "a\r\nb\r\nc"
                                     << "a\nb\nc";
    QTest::newRow("only spaces") << "   "
                                 << "   ";
}

void TestCopy::copiesWhatTheBoxHolds()
{
    QFETCH(QString, text);
    QFETCH(QString, copied);

    CodeBox *const box = window()->codeBox();
    box->setFocus();
    box->insertPlainText(text); // as the user's own typing or pasting
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    // Only platforms with a selection clipboard (such as X11) get the selection checked as well.
    if (QGuiApplication::clipboard()->supportsSelection())
        QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection), copied);
}

void TestCopy::contextMenuEndsWithTheAction()
{
    CodeBox *const box = window()->codeBox();
    click(80);
    // The test owns the returned menu, and the unique_ptr deletes it at the end of the function.
    const std::unique_ptr<QMenu> menu(box->createContextMenu(QPoint(5, 5)));
    QAction *const last = menu->actions().constLast();
    QCOMPARE(last, box->copyAllAction());
    QCOMPARE(last->text(), QStringLiteral("复制全部代码"));
    QCOMPARE(last->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    QVERIFY(last->isEnabled());
    last->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), entryText(80));
    QVERIFY(note()->isVisible());
}

void TestCopy::emptyBoxCopiesNothing()
{
    CodeBox *const box = window()->codeBox();
    QVERIFY(box->toPlainText().isEmpty());
    // Both the shortcut and a direct copyAll() leave kBefore in place. So copyAll() itself refuses
    // an empty box, not only the disabled action.
    QVERIFY(!box->copyAllAction()->isEnabled());
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    box->copyAll();
    QCOMPARE(QGuiApplication::clipboard()->text(), kBefore);
    QVERIFY(!note() || !note()->isVisible());

    // Emptied again by the user: the same.
    click(1);
    QVERIFY(box->copyAllAction()->isEnabled());
    // Emptying the box by editing disables the action again, so the action follows the text as it
    // changes.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QVERIFY(!box->copyAllAction()->isEnabled());
    box->copyAll();
    QCOMPARE(QGuiApplication::clipboard()->text(), kBefore);
}

void TestCopy::noteGoesByItself()
{
    click(1);
    window()->codeBox()->copyAll();
    QVERIFY(note()->isVisible());
    // QTRY polls until the note hides itself, failing after 5 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!note()->isVisible(), 5000);
    // It never stood in the way of a click.
    QVERIFY(note()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

QTEST_MAIN(TestCopy)
#include "tst_copy.moc"
