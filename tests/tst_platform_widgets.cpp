// Our widget layer: the image button's states, the hyperlink label's
// visited state and fallback, the tooltip's place, drag-to-move, the
// gradient's columns, and text shown as written wherever a label shows it.
#include "platform/control_table.h"
#include "platform/drag_mover.h"
#include "platform/flash_note.h"
#include "platform/gradient_label.h"
#include "platform/hyperlink_label.h"
#include "platform/image_button.h"
#include "platform/look.h"
#include "platform/tooltip_service.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace quillo::platform;
using State = ImageButton::State;

// Declared so that State and OwnMoves can serve as QTest data columns.
Q_DECLARE_METATYPE(State)
Q_DECLARE_METATYPE(OwnMoves)

namespace {

// The blues as they must be drawn, written out so that a changed constant
// shows here.
const QColor kDrawnBrandBlue(3, 155, 229);
// Used as the gradient's end colour, reached only by a column past its last segment.
const QColor kDrawnLightBlue(62, 191, 253);

// A solid image the size of the buttons, so any one pixel tells which of the button's images is
// being drawn.
QPixmap filled(const QColor &colour)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(colour);
    return pixmap;
}

QColor shownColour(QWidget *widget)
{
    // Pixel (1, 1) of a grab is enough because every image these tests draw is a single solid
    // colour.
    return widget->grab().toImage().pixelColor(1, 1);
}

// The labels of our layer that show a text they are given.
enum class Shown { FlashNote, LayoutLabel, TransparentLabel, Tooltip };

// The steps of a pointer gesture over a 24 x 24 button inside a host.
enum class Step { MoveIn, MoveOut, Press, Release, Leave };

} // namespace

// Declared so that a list of steps and a Shown value can be QTest data columns.
Q_DECLARE_METATYPE(QList<Step>)
Q_DECLARE_METATYPE(Shown)

class TestPlatformWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void imageButton_data();
    void imageButton();
    void imageButtonShowsNormalImageWithoutOwnImage();

    void hyperlink_data();
    void hyperlink();
    void hyperlinkColours();

    void tooltipCentredBelow();
    void tooltipShowsAfterDelay();
    void tooltipIgnoresNullControl();

    void dragMovesTheWindow();
    void ownMovesVerdict_data();
    void ownMovesVerdict();
    void pressEndsWhenTheReleaseIsLost_data();
    void pressEndsWhenTheReleaseIsLost();

    void textShownAsWritten_data();
    void textShownAsWritten();
    void tapWithJitterMovesNothing_data();
    void tapWithJitterMovesNothing();

    void gradient_data();
    void gradient();
};

void TestPlatformWidgets::initTestCase()
{
    // Runs once, before any test builds a widget.
    prepareLook();
}

void TestPlatformWidgets::imageButton_data()
{
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<State>("state");
    QTest::addColumn<int>("clicks");

    using enum Step;
    // Expected state and clicked count after the steps. For example, "slide back in while held"
    // goes Hover, Pressed, Normal once off the button, then Pressed again on return, with no click
    // until a release inside.
    QTest::newRow("pointer over") << QList<Step>{MoveIn} << State::Hover << 0;
    QTest::newRow("pointer leaves") << QList<Step>{MoveIn, Leave} << State::Normal << 0;
    QTest::newRow("press") << QList<Step>{MoveIn, Press} << State::Pressed << 0;
    QTest::newRow("release inside clicks")
        << QList<Step>{MoveIn, Press, Release} << State::Normal << 1;
    QTest::newRow("slide off while held")
        << QList<Step>{MoveIn, Press, MoveOut} << State::Normal << 0;
    QTest::newRow("release outside fires nothing")
        << QList<Step>{MoveIn, Press, MoveOut, Release} << State::Normal << 0;
    QTest::newRow("slide back in while held")
        << QList<Step>{MoveIn, Press, MoveOut, MoveIn} << State::Pressed << 0;
    QTest::newRow("slide back in and release")
        << QList<Step>{MoveIn, Press, MoveOut, MoveIn, Release} << State::Normal << 1;
    QTest::newRow("two clicks") << QList<Step>{MoveIn, Press, Release, Press, Release}
                                << State::Normal << 2;
}

void TestPlatformWidgets::imageButton()
{
    QFETCH(QList<Step>, steps);
    QFETCH(State, state);
    QFETCH(int, clicks);

    QWidget host;
    host.resize(100, 100);
    // Blue is the normal image, yellow the hover image and magenta the pressed one, matching the
    // expected colour chosen after the steps.
    auto *button =
        new ImageButton(filled(Qt::blue), filled(Qt::yellow), filled(Qt::magenta), &host);
    // Centred in the 100 x 100 host (38 + 24 + 38 = 100). The outside point (-30, -30) is then
    // host (8, 8): still in the host but off the button.
    button->setGeometry(38, 38, 24, 24);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QSignalSpy clicked(button, &ImageButton::clicked);

    const QPoint inside(12, 12);
    const QPoint outside(-30, -30);
    // Tracks the left button, so that moves made while it is down carry it in their buttons field
    // as a real drag would.
    bool held = false;
    QPoint at = inside;
    for (Step step : steps) {
        switch (step) {
        case Step::MoveIn:
        case Step::MoveOut: {
            at = step == Step::MoveIn ? inside : outside;
            // A hand-built event, so that the held buttons are exactly the ones tracked above.
            QMouseEvent move(QEvent::MouseMove, at, button->mapToGlobal(at), Qt::NoButton,
                             held ? Qt::LeftButton : Qt::NoButton, {});
            QApplication::sendEvent(button, &move);
            break;
        }
        case Step::Press:
            held = true;
            QTest::mousePress(button, Qt::LeftButton, {}, at);
            break;
        case Step::Release:
            held = false;
            QTest::mouseRelease(button, Qt::LeftButton, {}, at);
            break;
        // A bare Leave with no move, as when the pointer leaves the window altogether.
        case Step::Leave: {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(button, &leave);
            break;
        }
        }
    }
    QCOMPARE(button->state(), state);
    QCOMPARE(clicked.count(), clicks);
    const QColor expected = state == State::Pressed ? QColor(Qt::magenta)
                            : state == State::Hover ? QColor(Qt::yellow)
                                                    : QColor(Qt::blue);
    QCOMPARE(shownColour(button), expected);
}

void TestPlatformWidgets::imageButtonShowsNormalImageWithoutOwnImage()
{
    // The feedback and minimize buttons have no pressed image.
    QWidget host;
    // A null pixmap for the pressed image. The state still becomes Pressed, but the blue normal
    // image stays on screen.
    auto *button = new ImageButton(filled(Qt::blue), filled(Qt::yellow), QPixmap(), &host);
    button->setGeometry(0, 0, 24, 24);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(button->state(), State::Pressed);
    QCOMPARE(shownColour(button), QColor(Qt::blue));
}

void TestPlatformWidgets::hyperlink_data()
{
    QTest::addColumn<QList<bool>>("desktopResults");  // one per press
    QTest::addColumn<QList<bool>>("fallbackResults"); // one per fallback call
    QTest::addColumn<int>("fallbackCalls");
    QTest::addColumn<bool>("visited");

    QTest::newRow("desktop opens") << QList<bool>{true} << QList<bool>{} << 0 << true;
    // The fallback is asked only after the desktop opener refuses, which is why its call count is
    // 1 in every row with a false desktop result.
    QTest::newRow("desktop refuses, fallback opens")
        << QList<bool>{false} << QList<bool>{true} << 1 << true;
    QTest::newRow("both refuse") << QList<bool>{false} << QList<bool>{false} << 1 << false;
    // First press: the desktop opens and the label becomes visited. Second press: the desktop
    // refuses and so does the fallback, so visited ends false.
    QTest::newRow("a later failure clears visited")
        << QList<bool>{true, false} << QList<bool>{false} << 1 << false;
    QTest::newRow("a later success sets it again")
        << QList<bool>{false, true} << QList<bool>{false} << 1 << true;
}

void TestPlatformWidgets::hyperlink()
{
    QFETCH(QList<bool>, desktopResults);
    QFETCH(QList<bool>, fallbackResults);
    QFETCH(int, fallbackCalls);
    QFETCH(bool, visited);

    const QString address = QStringLiteral("http://www.quillo.example/qq-group.html");
    QStringList desktopGot;
    QStringList fallbackGot;
    // The fallback's answers, held back until the test hands them over.
    QList<std::function<void()>> fallbackAnswers;
    QWidget host;
    // The desktop opener answers at once with a bool. The fallback answers later through the
    // report it is handed.
    auto *link = new HyperlinkLabel(
        QStringLiteral("加入我们"), address,
        [&](const QString &a) {
            desktopGot << a;
            // value() gives false past the end of the list, so a press with no listed result
            // counts as refused.
            return desktopResults.value(desktopGot.size() - 1);
        },
        [&](const QString &a, QObject *, const OpenedReport &report) {
            fallbackGot << a;
            const bool opened = fallbackResults.value(fallbackGot.size() - 1);
            // The report is stored, not called, so that the label's visited state can be checked
            // before the fallback's answer arrives.
            fallbackAnswers << [report, opened] { report(opened); };
        },
        &host);
    link->setGeometry(0, 0, 60, 16);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    // One press per desktop result. After each release, any pending fallback answer is delivered
    // before the next press.
    for (qsizetype i = 0; i < desktopResults.size(); ++i) {
        const bool wasVisited = link->isVisited();
        // The press opens, not the release.
        QTest::mousePress(link, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(desktopGot.size(), i + 1);
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(5, 5));
        if (!fallbackAnswers.isEmpty()) {
            // Nothing is taken for opened before the fallback has said so.
            QCOMPARE(link->isVisited(), wasVisited);
            // Runs the oldest held answer, which calls report with the row's result for that
            // fallback call.
            fallbackAnswers.takeFirst()();
        }
    }
    // Every press passed the same address to the desktop opener.
    QCOMPARE(desktopGot, QStringList(desktopResults.size(), address));
    QCOMPARE(fallbackGot.size(), fallbackCalls);
    QCOMPARE(link->isVisited(), visited);
}

void TestPlatformWidgets::hyperlinkColours()
{
    QWidget host;
    auto *link = new HyperlinkLabel(
        QStringLiteral("加入我们"), QStringLiteral("http://x.example/"),
        [](const QString &) { return true; }, {}, &host);
    link->setGeometry(0, 0, 60, 16);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QEvent leave(QEvent::Leave); // wherever an earlier test left the pointer
    QApplication::sendEvent(link, &leave);
    // Neither hovered nor visited: the brand blue.
    QCOMPARE(link->captionColour(), kDrawnBrandBlue);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(link, &enter);
    QCOMPARE(link->captionColour(), QColor(51, 153, 255));
    QTest::mousePress(link, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(link->captionColour(), QColor(51, 153, 255)); // hover wins over visited
    QApplication::sendEvent(link, &leave);
    // The earlier press opened the link (the opener always returns true), so after the pointer
    // leaves, the visited colour shows.
    QCOMPARE(link->captionColour(), QColor(128, 0, 0));
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
}

void TestPlatformWidgets::tooltipCentredBelow()
{
    QWidget host;
    host.setGeometry(100, 100, 300, 200);
    auto *button = new QWidget(&host);
    button->setGeometry(40, 20, 24, 24);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QPoint origin = host.mapToGlobal(QPoint(0, 0));
    const QPoint at = TooltipService::tipPosition(button, QSize(40, 18));
    // Centred below the control. x = 40 + 24 / 2 - 40 / 2 = 32, and y = 20 + 24 = 44, both
    // relative to the host's global origin.
    QCOMPARE(at, origin + QPoint(40 + 12 - 20, 20 + 24));
}

void TestPlatformWidgets::tooltipShowsAfterDelay()
{
    QWidget host;
    host.resize(200, 100);
    auto *button = new QWidget(&host);
    button->setGeometry(40, 20, 24, 24);
    TooltipService tooltips(&host);
    QVERIFY(!tooltips.tipWindow()); // made by the first request
    tooltips.add(button, QStringLiteral("&关闭"));
    QVERIFY(tooltips.tipWindow());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    QTest::mouseMove(button, QPoint(12, 12));
    // QTRY_COMPARE polls, five seconds by default, which covers the show delay.
    QTRY_COMPARE(tooltips.shownFor(), button);
    // Literal text: no access-key prefix processing.
    QCOMPARE(tooltips.tipWindow()->text(), QStringLiteral("&关闭"));
    const QSize size = tooltips.tipWindow()->size();
    // The tip stands where tipPosition puts it for the size it actually took.
    QCOMPARE(tooltips.tipWindow()->pos(), TooltipService::tipPosition(button, size));

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(12, 12));
    // Checked without polling: the press hides the tip at once.
    QVERIFY(!tooltips.shownFor());
}

void TestPlatformWidgets::tooltipIgnoresNullControl()
{
    QObject owner;
    TooltipService tooltips(&owner);
    tooltips.add(nullptr, QStringLiteral("x"));
    // A null control is dropped before the tip window is ever made.
    QVERIFY(!tooltips.tipWindow());
}

void TestPlatformWidgets::textShownAsWritten_data()
{
    QTest::addColumn<Shown>("shown");
    QTest::addColumn<QString>("text");

    // Rendered as rich text, the tag would vanish and the entity would show as "<", so both differ
    // from the plain text.
    const QString bold = QStringLiteral("<b>x</b>");
    const QString entity = QStringLiteral("a &lt; b");
    QTest::newRow("flash note, tag") << Shown::FlashNote << bold;
    QTest::newRow("flash note, entity") << Shown::FlashNote << entity;
    QTest::newRow("layout label") << Shown::LayoutLabel << bold;
    QTest::newRow("transparent layout label") << Shown::TransparentLabel << bold;
    QTest::newRow("tooltip") << Shown::Tooltip << bold;
}

void TestPlatformWidgets::textShownAsWritten()
{
    QFETCH(Shown, shown);
    QFETCH(QString, text);

    QWidget host;
    host.resize(300, 100);
    const QByteArray utf8 = text.toUtf8();
    // utf8 lives until the end of the test, so the text view inside row stays valid while the
    // labels are built from it.
    const ControlRow row{"label",
                         "label",
                         10,
                         10,
                         200,
                         24,
                         {.text = std::string_view(utf8.constData(), std::size_t(utf8.size()))}};
    TooltipService tooltips(&host);
    auto *const button = new QWidget(&host);
    button->setGeometry(40, 50, 24, 24);
    QLabel *label = nullptr;
    switch (shown) {
    case Shown::FlashNote: {
        auto *const note = new FlashNote(&host);
        // Shown for a minute so that the note is still up when its text and drawing are checked.
        note->flash(text, QPoint(290, 10), std::chrono::minutes(1));
        label = note;
        break;
    }
    case Shown::LayoutLabel:
        label = makeLabel(row, &host);
        break;
    case Shown::TransparentLabel:
        label = makeTransparentLabel(row, &host);
        break;
    case Shown::Tooltip:
        tooltips.add(button, text);
        // The tip window exists once a control has been added, so label is not null here.
        label = tooltips.tipWindow();
        break;
    }
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    if (shown == Shown::Tooltip) {
        QTest::mouseMove(button, QPoint(12, 12));
        QTRY_COMPARE(tooltips.shownFor(), button);
    }
    QCOMPARE(label->text(), text);
    // Drawn as the same label draws it when told it is plain text.
    const QImage drawn = label->grab().toImage();
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    QCOMPARE(label->grab().toImage(), drawn);
}

void TestPlatformWidgets::dragMovesTheWindow()
{
    // Offscreen there is no window manager to take the move, so the window
    // follows the pointer itself.
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 300, 200);
    auto *surface = new QWidget(&window);
    surface->setGeometry(0, 0, 300, 100);
    auto *button = new QPushButton(&window);
    button->setGeometry(10, 150, 80, 24);
    auto *mover = new DragMover(&window);
    mover->addSurface(surface);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();

    // Press at (50, 50) and move to (80, 70), a delta of (30, 20), so the window must end at start
    // + (30, 20).
    QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(50, 50));
    // Built by hand so that the move carries the held left button.
    QMouseEvent move(QEvent::MouseMove, QPointF(80, 70), surface->mapToGlobal(QPointF(80, 70)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(surface, &move);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(80, 70));
    QCOMPARE(window.pos(), start + QPoint(30, 20));

    // A button is no surface.
    const QPoint before = window.pos();
    // Only the surface was handed to the mover, so a press and drag on the button leaves the
    // window where it was.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent buttonMove(QEvent::MouseMove, QPointF(50, 50), button->mapToGlobal(QPointF(50, 50)),
                           Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(button, &buttonMove);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(window.pos(), before);
}

void TestPlatformWidgets::ownMovesVerdict_data()
{
    QTest::addColumn<QPoint>("placeNow");
    QTest::addColumn<int>("sinceMs");
    QTest::addColumn<OwnMoves>("verdict");

    // The window stood at (100, 100) when its first own move went out.
    const int patience = int(kOwnMovePatience.count());
    // Any change of place, even one pixel and however late, counts as Followed. An unchanged place
    // is Unknown up to patience - 1 ms and Ignored from patience on.
    QTest::newRow("moved at once") << QPoint(130, 120) << 5 << OwnMoves::Followed;
    QTest::newRow("moved by a pixel") << QPoint(101, 100) << 5 << OwnMoves::Followed;
    QTest::newRow("moved late") << QPoint(130, 120) << patience * 4 << OwnMoves::Followed;
    QTest::newRow("still there, early") << QPoint(100, 100) << 5 << OwnMoves::Unknown;
    QTest::newRow("still there, just before patience ends")
        << QPoint(100, 100) << patience - 1 << OwnMoves::Unknown;
    QTest::newRow("still there once patience ends")
        << QPoint(100, 100) << patience << OwnMoves::Ignored;
}

void TestPlatformWidgets::ownMovesVerdict()
{
    QFETCH(QPoint, placeNow);
    QFETCH(int, sinceMs);
    QFETCH(OwnMoves, verdict);
    // Given the place when the first own move went out, the place now and the time since.
    QCOMPARE(judgeOwnMoves(QPoint(100, 100), placeNow, std::chrono::milliseconds(sinceMs)),
             verdict);
}

void TestPlatformWidgets::pressEndsWhenTheReleaseIsLost_data()
{
    QTest::addColumn<bool>("dragged");

    // After a move that the compositor carried out (Wayland) or a release
    // the window manager kept, Qt sees no release: the next move comes
    // without a button.
    QTest::newRow("after a drag") << true;
    QTest::newRow("after a press that did not drag") << false;
}

void TestPlatformWidgets::pressEndsWhenTheReleaseIsLost()
{
    QFETCH(bool, dragged);

    // Events as the window system hands them to Qt, so that Qt's own hold
    // on the pressed widget is in play.
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 300, 200);
    auto *surface = new QWidget(&window);
    surface->setGeometry(0, 0, 300, 100);
    auto *button =
        new ImageButton(filled(Qt::blue), filled(Qt::yellow), filled(Qt::magenta), &window);
    button->setGeometry(200, 150, 24, 24);
    TooltipService tooltips(&window);
    tooltips.add(button, QStringLiteral("关闭"));
    auto *mover = new DragMover(&window);
    mover->addSurface(surface);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWindow *const handle = window.windowHandle();
    QSignalSpy clicked(button, &ImageButton::clicked);

    // Feeds each event in as the window system would and delivers it at once. Qt then does its own
    // pressed-widget tracking, which sendEvent to a widget would bypass.
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held,
                          Qt::MouseButton button) {
        qt_handleMouseEvent(handle, at, handle->mapToGlobal(at), held, button, type, {},
                            QDateTime::currentMSecsSinceEpoch() & 0x7fffffff);
        QCoreApplication::processEvents();
    };
    // Gives Qt a pointer position over the surface before the press.
    send(QEvent::MouseMove, QPoint(50, 50), Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, QPoint(50, 50), Qt::LeftButton, Qt::LeftButton);
    // In the dragged row the held move goes over the surface. In both rows no release is ever sent
    // for this press.
    if (dragged)
        send(QEvent::MouseMove, QPoint(80, 70), Qt::LeftButton, Qt::NoButton);
    // The pointer comes back over the button, no button held.
    send(QEvent::MouseMove, QPoint(205, 155), Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseMove, QPoint(210, 160), Qt::NoButton, Qt::NoButton);

    // Hover, not Pressed: the lost press is over, and the tooltip may show.
    QCOMPARE(button->state(), State::Hover);
    QTRY_COMPARE(tooltips.shownFor(), button);
    // A fresh press and release on the button must give exactly one click.
    send(QEvent::MouseButtonPress, QPoint(210, 160), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(210, 160), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

void TestPlatformWidgets::tapWithJitterMovesNothing_data()
{
    // Where the pointer goes between press and release, as a finger on a
    // touchpad wanders; each short of the drag distance.
    QTest::addColumn<QPoint>("jitter");

    QTest::newRow("1 px right") << QPoint(1, 0);
    QTest::newRow("1 px right and down") << QPoint(1, 1);
    QTest::newRow("2 px up") << QPoint(0, -2);
    QTest::newRow("1 px left and up, then back") << QPoint(-1, -1);
}

void TestPlatformWidgets::tapWithJitterMovesNothing()
{
    QFETCH(QPoint, jitter);
    // Guards the rows themselves: each jitter must be shorter than the platform's drag distance.
    QVERIFY(jitter.manhattanLength() < QApplication::startDragDistance());

    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 300, 200);
    auto *surface = new QWidget(&window);
    surface->setGeometry(0, 0, 300, 100);
    auto *mover = new DragMover(&window);
    mover->addSurface(surface);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();

    const QPoint pressed(50, 50);
    QTest::mousePress(surface, Qt::LeftButton, {}, pressed);
    // Out to the jitter point, then back to the press point. The window must not move at either
    // step.
    for (const QPoint at : {pressed + jitter, pressed}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), surface->mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(surface, &move);
        QCOMPARE(window.pos(), start);
    }
    QTest::mouseRelease(surface, Qt::LeftButton, {}, pressed);
    // The release, too, moves nothing.
    QCOMPARE(window.pos(), start);
}

void TestPlatformWidgets::gradient_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("width");
    QTest::addColumn<QColor>("colour");

    // The update notice's header: plain blue on the left half, shading to
    // light blue on the right.
    QTest::newRow("first column") << 0 << 60 << kDrawnBrandBlue;
    QTest::newRow("end of left half") << 29 << 60 << kDrawnBrandBlue;
    QTest::newRow("start of right half") << 30 << 60 << kDrawnBrandBlue;
    // 10 and 29 thirtieths of the way to the light blue, rounded down.
    QTest::newRow("right half, one third") << 40 << 60 << QColor(22, 167, 237);
    // Twenty-nine thirtieths of (59, 36, 24), rounded down, is (57, 34, 23), giving (60, 189,
    // 252).
    QTest::newRow("last column") << 59 << 60 << QColor(60, 189, 252);
    // With 61 columns the segments are still 30 wide, as the row name implies, so column 60 lies
    // beyond both and takes the final stop exactly.
    QTest::newRow("odd width, past the last segment") << 60 << 61 << kDrawnLightBlue;
}

void TestPlatformWidgets::gradient()
{
    QFETCH(int, x);
    QFETCH(int, width);
    QFETCH(QColor, colour);
    // Repeating kBrandBlue makes the first half flat. The Rgb constants must draw as the
    // written-out colours above.
    constexpr Rgb stops[] = {kBrandBlue, kBrandBlue, kLightBlue};
    QCOMPARE(gradientColumn(x, width, stops).toColor(), colour);
}

QTEST_MAIN(TestPlatformWidgets)
#include "tst_platform_widgets.moc"
