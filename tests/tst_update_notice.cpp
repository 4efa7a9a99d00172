// The update notice as built from its table: every control's kind, parent
// and place on the window, the frame and the colours as drawn, the window's
// settings, its buttons and keys, and how it lives beside the main window.
#include "base/makers_site.h"
#include "base/window_list.h"
#include "platform/control_table.h"
#include "platform/gradient_label.h"
#include "platform/image_button.h"
#include "platform/look.h"
#include "tests/support/test_support.h"
#include "ui/main_window/main_window.h"
#include "update/update_notice.h"
#include "update/update_notice_layout.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace quillo;

namespace {

// The brand blue as it must be drawn, written out so that a changed constant
// shows here.
const QColor kDrawnBrandBlue(3, 155, 229);

// Converts the product page constant to a QString so it can be compared directly with the
// addresses the fake opener records.
QString productPage()
{
    return platform::toQString(kProductPage.view());
}

// Owns one notice per test and acts as its URL opener. Each address the notice opens is appended
// to opened, and the opener answers openerSucceeds. The notice is held through a QPointer, so a
// test can watch it turn null once the notice deletes itself.
struct Notice {
    QStringList opened;
    bool openerSucceeds = true;
    bool aliveWhenOpened = false;
    QPointer<UpdateNotice> notice;

    Notice()
    {
        // The lambda captures this, so the Notice must outlive the notice. It checks visibility at
        // the moment of the call, which shows whether the page is opened before the notice goes
        // away.
        notice = new UpdateNotice([this](const QString &address) {
            opened << address;
            aliveWhenOpened = notice && notice->isVisible();
            return openerSucceeds;
        });
    }
    // When the notice has already deleted itself, the QPointer yields null and deleting null does
    // nothing.
    ~Notice() { delete notice.data(); }

    // Searches every descendant of the notice by object name. The result is null when no child of
    // type T has that name, and the callers dereference it unchecked.
    template <typename T = QWidget>
    T *find(const char *name) const
    {
        return notice->findChild<T *>(QString::fromUtf8(name));
    }
};

QColor pixel(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

} // namespace

class TestUpdateNotice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void controls_data();
    void controls();
    void stackingOrder();
    void windowSettings();
    void opensCentredWithTheFocusOnItsButton();
    void drawnFrameAndPanel();
    void header();
    void messageAndButtonUseTheDefaultFont();

    void updateButton_data();
    void updateButton();
    void closeButton();
    void closeButtonReleasedOutsideKeepsIt();
    void keys_data();
    void keys();
    void onlyTheButtonsTakeTabFocus();

    void livesBesideTheMainWindow_data();
    void livesBesideTheMainWindow();
};

// The look is set up before any notice is built, so the palette and fonts that the drawing tests
// read are the ones the notice really uses.
void TestUpdateNotice::initTestCase()
{
    platform::prepareLook();
}

void TestUpdateNotice::controls_data()
{
    test::addControlColumns();
    const auto row = test::addControlRow;
    // The client area starts 3 pixels in (the frame) and the panel 1 pixel
    // up and left of it, so every control lies 2 pixels from its place.
    row("图片框1", "QWidget", "", QRect(2, 2, 378, 248));
    row("标签1", "quillo::platform::GradientLabel", "图片框1", QRect(2, 2, 60, 32));
    // The divider is 340 pixels wide starting at x 2, so it covers x 2..341. drawnFrameAndPanel
    // relies on exactly that: grey at 341, white at 342.
    row("图片框2", "QWidget", "图片框1", QRect(2, 33, 340, 1));
    row("标签2", "QLabel", "图片框1", QRect(91, 91, 192, 64));
    row("按钮1", "QPushButton", "图片框1", QRect(131, 179, 120, 32));
    // The close button ends at x 349 + 24 = 373, inside the panel, whose right clipped edge is at
    // 377.
    row("关闭", "quillo::platform::ImageButton", "图片框1", QRect(349, 8, 24, 24));
}

// Runs once for each row of controls_data.
void TestUpdateNotice::controls()
{
    Notice n;
    test::verifyControlRow(*n.notice);
}

void TestUpdateNotice::stackingOrder()
{
    Notice n;
    QStringList bottomFirst;
    // For widgets, children() runs from bottom to top, because raising a widget moves it to the
    // end of this list. Non-widget children such as layouts are skipped.
    for (QObject *child : n.find("图片框1")->children()) {
        if (child->isWidgetType())
            bottomFirst << child->objectName();
    }
    // The divider comes first, below the header, which is why the header's bottom row covers it
    // where they overlap.
    QCOMPARE(bottomFirst, (QStringList{"图片框2", "标签1", "关闭", "标签2", "按钮1"}));
}

void TestUpdateNotice::windowSettings()
{
    Notice n;
    UpdateNotice *notice = n.notice;
    QVERIFY(notice->isWindow());
    QVERIFY(!notice->parentWidget());
    QCOMPARE(notice->windowType(), Qt::Window); // not a dialog: no owner, own taskbar button
    QVERIFY(notice->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(notice->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(notice->windowModality(), Qt::NonModal);
    // Minimum and maximum equal to the size fix the window at 380x250, so it cannot be resized.
    QCOMPARE(notice->size(), QSize(380, 250));
    QCOMPARE(notice->minimumSize(), QSize(380, 250));
    QCOMPARE(notice->maximumSize(), QSize(380, 250));
    QVERIFY(notice->windowTitle().isEmpty());
    // Delete-on-close is what lets the Notice's QPointer go null in the tests that close the
    // notice.
    QVERIFY(notice->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!notice->isVisible()); // created hidden
}

// The expected position on a 1920x1080 screen at the origin is x = (1920-380)/2 = 770 and y =
// (1080-250)/2 = 415. An odd remainder is floored by integer division.
void TestUpdateNotice::opensCentredWithTheFocusOnItsButton()
{
    Notice n;
    n.notice->open();
    QVERIFY(QTest::qWaitForWindowExposed(n.notice.data()));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(n.notice->pos(), QPoint(screen.x() + (screen.width() - 380) / 2,
                                     screen.y() + (screen.height() - 250) / 2));
    // QTRY_COMPARE is used because focus arrives only after the window is activated, a few
    // event-loop turns later.
    QTRY_COMPARE(n.notice->focusWidget(), n.find("按钮1"));
}

void TestUpdateNotice::drawnFrameAndPanel()
{
    Notice n;
    // grab() renders the notice without showing it, so every pixel check below reads the drawn
    // widget as it is.
    const QImage shot = n.notice->grab().toImage();
    const QColor white(255, 255, 255);
    const QColor face = n.notice->palette().color(QPalette::Window);
    // The face must differ from white. Otherwise the face-coloured third line could not be told
    // apart from the white panel.
    QVERIFY(face != white);

    // A raised frame: two lines, lighter at the top and left than at the
    // bottom and right, then one line of the dialog face.
    for (const auto &[outer, inner, third] :
         {std::tuple{QPoint(0, 125), QPoint(1, 125), QPoint(2, 125)},
          std::tuple{QPoint(190, 0), QPoint(190, 1), QPoint(190, 2)}}) {
        // One row tests the left edge at y 125, the other the top edge at x 190. At least one of
        // the two outer lines must be non-white, and the third line must be exactly the face
        // colour.
        QVERIFY(pixel(shot, outer.x(), outer.y()) != white
                || pixel(shot, inner.x(), inner.y()) != white);
        QCOMPARE(pixel(shot, third.x(), third.y()), face);
    }
    const auto lightness = [&](int x, int y) { return pixel(shot, x, y).lightness(); };
    // A raised frame is lighter at the left and top than at the right and bottom. Each outer and
    // inner line is compared with its mirror across the window.
    QVERIFY(lightness(0, 125) > lightness(379, 125));
    QVERIFY(lightness(1, 125) > lightness(378, 125));
    QVERIFY(lightness(190, 0) > lightness(190, 249));
    // x 377 and y 247 are the third lines from the right (379-2) and the bottom (249-2), so the
    // face line is on all four sides.
    QCOMPARE(pixel(shot, 377, 125), face);
    QCOMPARE(pixel(shot, 190, 247), face);

    // The panel covers the whole client area in white, to its clipped edges.
    for (const QPoint p : {QPoint(3, 200), QPoint(376, 200), QPoint(200, 246), QPoint(376, 246),
                           QPoint(100, 60), QPoint(370, 40)})
        QCOMPARE(pixel(shot, p.x(), p.y()), white);

    // The divider, covered by the header where they meet.
    QCOMPARE(pixel(shot, 100, 33), QColor(233, 233, 233));
    // This is the divider's last pixel (2 + 340 - 1). The next pixel, 342, must already be the
    // panel's white.
    QCOMPARE(pixel(shot, 341, 33), QColor(233, 233, 233));
    QCOMPARE(pixel(shot, 342, 33), white);
}

void TestUpdateNotice::header()
{
    Notice n;
    const QImage shot = n.notice->grab().toImage();
    // With three stops, the first two both brand blue, the left half of the header stays plain and
    // the blend to light blue covers only the right half.
    const std::array stops{platform::kBrandBlue, platform::kBrandBlue, platform::kLightBlue};
    // Row 4 of the header holds no text. Column 0 lies under the frame.
    for (int column = 1; column < 60; ++column) {
        // The label's origin is (2,2), so gradient column c sits at window x 2+c. Each column is
        // compared with gradientColumn over the label's 60-pixel width.
        const platform::Rgb expected = platform::gradientColumn(column, 60, stops);
        QCOMPARE(pixel(shot, 2 + column, 2 + 4), expected.toColor());
    }
    // Column 10 lies in the plain half. Checking it against the written-out constant catches a
    // changed kBrandBlue, which gradientColumn alone would follow silently.
    QCOMPARE(pixel(shot, 2 + 10, 2 + 4), kDrawnBrandBlue); // left half plain
    QCOMPARE(pixel(shot, 2 + 59, 2 + 4).blue(), 252);
    // Its bottom row lies over the divider's first 60 pixels.
    QCOMPARE(pixel(shot, 2 + 40, 33), platform::gradientColumn(40, 60, stops).toColor());

    // White text on it (far lighter than any gradient colour), and the
    // header's font.
    bool whiteText = false;
    // Scans the header area, x 3..61 and y 3..33, and stops at the first pixel lighter than 230.
    for (int y = 3; y < 34 && !whiteText; ++y) {
        for (int x = 3; x < 62 && !whiteText; ++x)
            whiteText = pixel(shot, x, y).lightness() > 230;
    }
    QVERIFY(whiteText);
    const QFont font = n.find("标签1")->font();
    QCOMPARE(font.pixelSize(), 12);
    QCOMPARE(font.weight(), QFont::Normal);
    // QFontInfo reports the family actually resolved, not the one requested. The family is printed
    // when the check fails.
    const QString family = QFontInfo(font).family();
    QVERIFY2(family.contains(QStringLiteral("Hei")), qPrintable(family));
}

void TestUpdateNotice::messageAndButtonUseTheDefaultFont()
{
    Notice n;
    auto *message = n.find<QLabel>("标签2");
    QCOMPARE(message->text(), QStringLiteral("Quillo盒子有新版本啦！"));
    QCOMPARE(message->alignment(), Qt::AlignCenter);
    QVERIFY(!message->wordWrap());
    // Both controls are compared with the application font, so the look must not set a font of its
    // own on them.
    QCOMPARE(message->font(), QApplication::font());
    auto *button = n.find<QPushButton>("按钮1");
    QCOMPARE(button->text(), QStringLiteral("点击更新"));
    QCOMPARE(button->font(), QApplication::font());
    // Neither default nor auto-default, so Return and Enter do not click the button. The keys test
    // relies on this.
    QVERIFY(!button->isDefault());
    QVERIFY(!button->autoDefault());

    // Red text on white.
    const QImage shot = message->grab().toImage();
    // Only fully saturated red counts: red 255 with green and blue below 80. Anti-aliased glyph
    // edges blend with the white background and would miss this.
    bool red = false;
    for (int y = 0; y < shot.height() && !red; ++y) {
        for (int x = 0; x < shot.width() && !red; ++x) {
            const QColor c = shot.pixelColor(x, y);
            red = c.red() == 255 && c.green() < 80 && c.blue() < 80;
        }
    }
    QVERIFY(red);
    // Pixel (2,2) of the label lies outside the centred text, so it shows the background.
    QCOMPARE(shot.pixelColor(2, 2), QColor(255, 255, 255));
}

void TestUpdateNotice::updateButton_data()
{
    QTest::addColumn<bool>("openerSucceeds");
    QTest::newRow("desktop takes the page") << true;
    QTest::newRow("desktop refuses it") << false;
}

// Whether the opener succeeds or fails, the notice opens the product page once and then closes.
void TestUpdateNotice::updateButton()
{
    QFETCH(bool, openerSucceeds);
    Notice n;
    n.openerSucceeds = openerSucceeds;
    n.notice->open();
    QVERIFY(QTest::qWaitForWindowExposed(n.notice.data()));
    QTest::mouseClick(n.find("按钮1"), Qt::LeftButton);
    QCOMPARE(n.opened, QStringList{productPage()});
    QVERIFY(n.aliveWhenOpened); // the page first, then the notice goes
    QVERIFY(n.notice);          // not inside the handler
    // QTRY_VERIFY waits for the deferred deletion to run in the event loop.
    QTRY_VERIFY(!n.notice);
    // Checked again so that closing does not open the page a second time.
    QCOMPARE(n.opened, QStringList{productPage()});
}

void TestUpdateNotice::closeButton()
{
    Notice n;
    n.notice->open();
    QVERIFY(QTest::qWaitForWindowExposed(n.notice.data()));
    QWidget *close = n.find("关闭");
    // Clicked at its centre: press and release both inside the button.
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    QVERIFY(n.notice);
    QTRY_VERIFY(!n.notice);
    QVERIFY(n.opened.isEmpty());
}

void TestUpdateNotice::closeButtonReleasedOutsideKeepsIt()
{
    Notice n;
    n.notice->open();
    QVERIFY(QTest::qWaitForWindowExposed(n.notice.data()));
    auto *close = n.find<platform::ImageButton>("关闭");
    // Pressed inside, then released at (-30,40), outside the button. The button must not act,
    // because only a release inside it counts.
    QTest::mousePress(close, Qt::LeftButton, {}, close->rect().center());
    QCOMPARE(close->state(), platform::ImageButton::State::Pressed);
    QTest::mouseRelease(close, Qt::LeftButton, {}, QPoint(-30, 40));
    // Gives any deferred close 50 ms to run before the notice is checked.
    QTest::qWait(50);
    QVERIFY(n.notice);
    QVERIFY(n.notice->isVisible());
}

void TestUpdateNotice::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << false;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << false;
}

void TestUpdateNotice::keys()
{
    // Esc closes the notice. Return and Enter do not, because the update button is neither default
    // nor auto-default; they leave focus where it is.
    QFETCH(int, key);
    QFETCH(bool, closes);
    Notice n;
    n.notice->open();
    QVERIFY(QTest::qWaitForWindowExposed(n.notice.data()));
    QWidget *button = n.find("按钮1");
    QTRY_COMPARE(n.notice->focusWidget(), button);
    // Keys go to the focused button first and reach the notice through it.
    QTest::keyClick(button, Qt::Key(key));
    if (closes) {
        QTRY_VERIFY(!n.notice);
    } else {
        QTest::qWait(50);
        QVERIFY(n.notice);
        QCOMPARE(n.notice->focusWidget(), button);
    }
    // None of the keys may open the product page.
    QVERIFY(n.opened.isEmpty());
}

void TestUpdateNotice::onlyTheButtonsTakeTabFocus()
{
    Notice n;
    for (QWidget *child : n.notice->findChildren<QWidget *>()) {
        // Tab focus is one bit of the policy, so StrongFocus counts as a tab stop as well.
        const bool tabStop = child->focusPolicy() & Qt::TabFocus;
        // Every descendant is checked: labels, panel and divider must not take Tab focus, and only
        // the two buttons may.
        QCOMPARE(tabStop, child->objectName() == QStringLiteral("按钮1")
                              || child->objectName() == QStringLiteral("关闭"));
    }
}

void TestUpdateNotice::livesBesideTheMainWindow_data()
{
    QTest::addColumn<bool>("mainFirst");
    QTest::newRow("main window closed first") << true;
    QTest::newRow("notice closed first") << false;
}

// Whichever window closes first, the other keeps running, and windows.exec() returns 0 only once
// both are gone.
void TestUpdateNotice::livesBesideTheMainWindow()
{
    QFETCH(bool, mainFirst);

    WindowList windows;
    QStringList opened;
    const platform::OpenUrl openUrl = [&opened](const QString &address) {
        opened << address;
        return true;
    };
    // The start-up's order: the main window built hidden, the notice opened,
    // then the main window shown behind it.
    QPointer<MainWindow> main = new MainWindow(openUrl, {});
    // The main window is registered before the notice, and it is still hidden when the notice
    // opens.
    windows.add(main);
    QPointer<UpdateNotice> notice = openUpdateNotice(windows, openUrl);
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QVERIFY(!main->isVisible());
    main->showCentred();
    // The count is two only if openUpdateNotice registered the notice in the same list.
    QCOMPARE(windows.count(), 2);

    // The cast is needed because the two operands of the conditional are pointers to different
    // types.
    QWidget *first = mainFirst ? static_cast<QWidget *>(main.data()) : notice.data();
    QWidget *second = mainFirst ? static_cast<QWidget *>(notice.data()) : main.data();
    bool secondAliveAfterFirst = false;
    // The timer uses the first window as its context, so it fires only once exec() is running, and
    // not at all if that window is already gone.
    QTimer::singleShot(0, first, [&] {
        auto *close = first->findChild<platform::ImageButton *>(QStringLiteral("关闭"));
        QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    });
    // The 100 ms delay lets the first window's close finish, so the second window's visibility
    // shows that it survived.
    QTimer::singleShot(100, second, [&] {
        secondAliveAfterFirst = second->isVisible();
        // The notice's own way out is its update button.
        if (second == notice.data())
            QTest::mouseClick(notice->findChild<QPushButton *>(QStringLiteral("按钮1")),
                              Qt::LeftButton);
        else
            destroyLater(second);
    });
    const test::LoopGuard guard;

    // exec() must return on its own once both windows are gone.
    QCOMPARE(windows.exec(), 0);
    QVERIFY(secondAliveAfterFirst);
    QVERIFY(!main);
    QVERIFY(!notice);
    // Only in the main-first row is the notice closed through its update button, which opens the
    // product page. In the other row it is closed with its close button, which opens nothing.
    QCOMPARE(opened, mainFirst ? QStringList{productPage()} : QStringList{});
}

QTEST_MAIN(TestUpdateNotice)
#include "tst_update_notice.moc"
