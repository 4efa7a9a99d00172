// What a screen reader hears. A control that shows a text is called by that
// text, and what it is for (标题, 版本) is its description; one without a
// text is called by what it is for (代码框, 关闭, each page by its caption),
// never by its layout name such as 图片框2. The image buttons are buttons
// that can be pressed. Only the page tab that has the focus says so.
#include "base/makers_site.h"
#include "base/version.h"
#include "catalogue/catalogue_view.h"
#include "platform/hyperlink_label.h"
#include "platform/image_button.h"
#include "platform/look.h"
#include "ui/main_window/main_window.h"
#include "update/update_notice.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

#include <memory>

using namespace quillo;

namespace {

// Asks Qt's accessibility layer for the control's interface and reads its Name text. When no
// interface comes back, the result is a null QString, so a name check against a non-empty
// expectation fails rather than crashing.
QString spokenName(QObject *control)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The controls a user can press, pick or type into.
QList<QWidget *> workableControls(QWidget *window)
{
    QList<QWidget *> controls;
    // findChildren searches all descendants, not only direct children, and ignores visibility, so
    // hidden controls in either window are checked too.
    for (QWidget *child : window->findChildren<QWidget *>()) {
        // The two platform classes are tested by their own types alongside the Qt ones, so they
        // count as workable whatever they derive from. A widget that passes several casts is still
        // added once.
        if (qobject_cast<platform::ImageButton *>(child)
            || qobject_cast<platform::HyperlinkLabel *>(child)
            || qobject_cast<QAbstractButton *>(child) || qobject_cast<QTextEdit *>(child)
            || qobject_cast<QTabBar *>(child))
            controls << child;
    }
    return controls;
}

} // namespace

// Each test runs against a main window and an update notice built afresh in init() and destroyed
// in cleanup(), so focus, shown state or tab changes made by one test never reach the next.
class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void names_data();
    void names();
    void labelsTellWhatTheyAreFor_data();
    void labelsTellWhatTheyAreFor();
    void noControlIsCalledByItsLayoutName_data();
    void noControlIsCalledByItsLayoutName();
    void everyWorkableControlHasAName_data();
    void everyWorkableControlHasAName();
    void everyCataloguePageHasAName();
    void onlyTheFocusedPageSaysSo();
    void imageButtonsAreButtons_data();
    void imageButtonsAreButtons();
    void pressActionClicksOnce();

private:
    QWidget *window(const QString &which) const;

    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<UpdateNotice> m_notice;
};

void TestAccessibility::initTestCase()
{
    // Runs once, before the first window is built in init(), so both windows are created after it.
    platform::prepareLook();
}

void TestAccessibility::init()
{
    // The same callback, which answers true for any string, is handed to both windows.
    const auto opens = [](const QString &) { return true; };
    m_main = std::make_unique<MainWindow>(opens, nullptr);
    m_notice = std::make_unique<UpdateNotice>(opens);
}

void TestAccessibility::cleanup()
{
    // The windows are destroyed in the reverse of the order init() made them.
    m_notice.reset();
    m_main.reset();
}

QWidget *TestAccessibility::window(const QString &which) const
{
    // Any string other than "main" selects the notice. The cast gives both branches of the
    // conditional the common QWidget pointer type.
    return which == QLatin1String("main") ? static_cast<QWidget *>(m_main.get()) : m_notice.get();
}

void TestAccessibility::names_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");

    // Names each row "window control", e.g. "main 关闭", and turns the UTF-8 literals into QStrings.
    // The title row below is added by hand because its expected name comes from kTitleText rather
    // than a literal.
    const auto row = [](const char *window, const char *control, const char *name) {
        QTest::addRow("%s %s", window, control)
            << QString::fromUtf8(window) << QString::fromUtf8(control) << QString::fromUtf8(name);
    };
    row("main", "图片框2", "面板");
    QTest::newRow("main 透明标签2") << "main"
                                    << "透明标签2" << QString::fromUtf8(kTitleText.view());
    row("main", "图片框4", "分隔线");
    row("main", "高级选择夹1", "代码目录");
    row("main", "TXT", "代码框");
    // The prefix and the version macro are joined by literal concatenation, so the macro has to
    // expand to a string literal. The expected name is "版本：" followed directly by the version.
    row("main", "透明标签1", "版本：" QUILLO_VERSION);
    row("main", "关闭", "关闭");
    row("main", "最小化", "最小化");
    row("main", "反馈", "反馈");
    row("main", "超级链接框1", "加入我们");
    row("main", "超级按钮1", "提交更多代码，一起完善Quillo盒子");
    row("main", "单选框80", "禁用表情");
    row("notice", "图片框1", "面板");
    row("notice", "图片框2", "分隔线");
    row("notice", "标签1", "更新");
    row("notice", "标签2", "Quillo盒子有新版本啦！");
    row("notice", "关闭", "关闭");
    row("notice", "按钮1", "点击更新");
}

void TestAccessibility::names()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);

    // findChild matches the objectName at any depth. The QVERIFY stops the row with a clear
    // failure if a control is renamed, instead of passing a null pointer on.
    QWidget *widget = this->window(window)->findChild<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(spokenName(widget), name);
}

void TestAccessibility::labelsTellWhatTheyAreFor_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("description");

    QTest::newRow("main title") << "main"
                                << "透明标签2" << QStringLiteral("标题");
    QTest::newRow("main version") << "main"
                                  << "透明标签1" << QStringLiteral("版本");
    QTest::newRow("notice header") << "notice"
                                   << "标签1" << QStringLiteral("标题");
    QTest::newRow("notice message") << "notice"
                                    << "标签2" << QStringLiteral("消息");
    // A text that says what it is for needs no description.
    QTest::newRow("main join us") << "main"
                                  << "超级链接框1" << QString();
}

void TestAccessibility::labelsTellWhatTheyAreFor()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, description);

    QWidget *widget = this->window(window)->findChild<QWidget *>(control);
    QVERIFY(widget);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    // QCOMPARE treats a null and an empty QString as equal, so the "join us" row passes whether
    // the description is unset or set to an empty text.
    QCOMPARE(accessible->text(QAccessible::Description), description);
}

void TestAccessibility::noControlIsCalledByItsLayoutName_data()
{
    // Borrows the single window column, so this test covers the same two windows as the
    // workable-control check.
    everyWorkableControlHasAName_data();
}

void TestAccessibility::noControlIsCalledByItsLayoutName()
{
    QFETCH(QString, window);

    // The layout's numbered names, and the code box's TXT.
    static const QRegularExpression layoutName(
        QStringLiteral("^((图片框|透明标签|标签|按钮|超级按钮|超级链接框|高级选择夹|分组框|单选框)"
                       "[0-9]+|TXT)$"));
    int named = 0;
    for (QWidget *control : this->window(window)->findChildren<QWidget *>()) {
        // Only whole names match: "图片框2" and "TXT" are checked, while "关闭", or "标签" without a
        // number, are skipped.
        if (!layoutName.match(control->objectName()).hasMatch())
            continue;
        ++named;
        const QString spoken = spokenName(control);
        // Fails when the spoken name is blank or is itself a layout name, e.g. a control still
        // called "标签1".
        QVERIFY2(
            !spoken.trimmed().isEmpty() && !layoutName.match(spoken).hasMatch(),
            qPrintable(QStringLiteral("%1 is called “%2”").arg(control->objectName(), spoken)));
    }
    // Without this, a window from which every layout name had gone would pass with nothing
    // checked.
    QVERIFY(named > 0);
}

void TestAccessibility::everyWorkableControlHasAName_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << QStringLiteral("main");
    QTest::newRow("update notice") << QStringLiteral("notice");
}

void TestAccessibility::everyWorkableControlHasAName()
{
    QFETCH(QString, window);

    const QList<QWidget *> controls = workableControls(this->window(window));
    // An empty list would mean the type filter found nothing, and the loop below would prove
    // nothing.
    QVERIFY(!controls.isEmpty());
    for (QWidget *control : controls) {
        // Stops at the first nameless control, reporting its object name and class.
        if (spokenName(control).trimmed().isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 (%2) has no accessible name")
                                 .arg(control->objectName(),
                                      QString::fromLatin1(control->metaObject()->className()))));
    }
}

void TestAccessibility::everyCataloguePageHasAName()
{
    // Takes the first QTabBar found anywhere under the main window.
    auto *tabs = m_main->findChild<QTabBar *>();
    QVERIFY(tabs);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(tabs);
    QVERIFY(accessible);
    // The tabs come first; the bar's scroll buttons follow them.
    QVERIFY(accessible->childCount() >= tabs->count());
    for (int i = 0; i < tabs->count(); ++i) {
        // Without this, a tab with empty text would pass against an empty accessible name.
        QVERIFY(!tabs->tabText(i).isEmpty());
        QCOMPARE(accessible->child(i)->text(QAccessible::Name), tabs->tabText(i));
    }
}

void TestAccessibility::onlyTheFocusedPageSaysSo()
{
    // The window is shown and made active because a tab reports focus only while its window holds
    // it. The wait makes sure activation has happened before focus is set.
    m_main->show();
    QApplication::setActiveWindow(m_main.get());
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    QTabBar *const tabs = m_main->catalogue()->tabBar();
    QAccessibleInterface *const bar = QAccessible::queryAccessibleInterface(tabs);
    QVERIFY(bar);
    // Returns the 1-based numbers of the tabs whose accessible state says focused, so the second
    // tab shows up as 2.
    const auto focusedPages = [&] {
        QList<int> pages;
        for (int i = 0; i < tabs->count(); ++i) {
            if (bar->child(i)->state().focused)
                pages << i + 1;
        }
        return pages;
    };

    // Needs at least two tabs. The second tab is current when the bar takes focus.
    tabs->setCurrentIndex(1);
    tabs->setFocus(Qt::TabFocusReason);
    QCOMPARE(focusedPages(), QList<int>{2});
    // Tab moves keyboard focus out of the bar. After that no tab may still claim focus, even
    // though the second tab stays current.
    QTest::keyClick(tabs, Qt::Key_Tab);
    QVERIFY(!tabs->hasFocus());
    QCOMPARE(focusedPages(), QList<int>{});
}

void TestAccessibility::imageButtonsAreButtons_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");

    QTest::newRow("main close") << QStringLiteral("main") << QStringLiteral("关闭");
    QTest::newRow("main minimize") << QStringLiteral("main") << QStringLiteral("最小化");
    QTest::newRow("main feedback") << QStringLiteral("main") << QStringLiteral("反馈");
    QTest::newRow("notice close") << QStringLiteral("notice") << QStringLiteral("关闭");
}

void TestAccessibility::imageButtonsAreButtons()
{
    QFETCH(QString, window);
    QFETCH(QString, control);

    // Looking the control up as platform::ImageButton also checks its type. A control of that name
    // but another class gives null and fails the row.
    auto *button = this->window(window)->findChild<platform::ImageButton *>(control);
    QVERIFY(button);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QVERIFY(accessible->actionInterface());
    QVERIFY(accessible->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
}

void TestAccessibility::pressActionClicksOnce()
{
    QWidget host;
    // A bare button with three empty icons, on a host that is never shown. The host owns it and
    // deletes it when the test returns.
    auto *button = new platform::ImageButton(QIcon(), QIcon(), QIcon(), &host);
    // Counts clicked emissions, so a press that emitted twice would show as 2.
    QSignalSpy clicked(button, &platform::ImageButton::clicked);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible && accessible->actionInterface());

    // One press action must give exactly one click.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.count(), 1);
    // Other actions are no press.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
