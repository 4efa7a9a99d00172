// The windows at twice the pixel density (QT_SCALE_FACTOR=2, set before the
// application starts): every image button paints its @2x image pixel for
// pixel, and every image the layouts name has such a twin.
#include "platform/image_button.h"
#include "platform/look.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_layout.h"
#include "update/update_notice.h"
#include "update/update_notice_layout.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace quillo;
using State = platform::ImageButton::State;

// Registering State lets it serve as a QTest data column.
Q_DECLARE_METATYPE(State)

namespace {

QImage rgb(const QImage &image)
{
    // Both images are brought to one opaque format, so grabbed and loaded pictures compare by
    // colour alone, whatever format each arrived in.
    return image.convertToFormat(QImage::Format_RGB32);
}

QString twinOf(const QString &path)
{
    return QString(path).replace(QStringLiteral(".png"), QStringLiteral("@2x.png"));
}

// Puts the button into the state as the pointer would.
void drive(platform::ImageButton *button, State state)
{
    const QPoint inside(12, 12);
    // Hover comes from a move with no button held, and Pressed from a press that is never
    // released; Normal needs no event.
    if (state == State::Hover) {
        QMouseEvent move(QEvent::MouseMove, inside, button->mapToGlobal(inside), Qt::NoButton,
                         Qt::NoButton, {});
        QApplication::sendEvent(button, &move);
    } else if (state == State::Pressed) {
        QTest::mousePress(button, Qt::LeftButton, {}, inside);
    }
}

QList<QString> layoutImages()
{
    QList<QString> paths;
    // The four control rows whose images are checked; empty state slots are skipped.
    for (const platform::ControlRow &row : {main_window::kFeedback, main_window::kMinimize,
                                            main_window::kClose, update_notice::kClose}) {
        for (std::string_view path :
             {row.look.images.normal, row.look.images.hover, row.look.images.pressed}) {
            if (!path.empty())
                paths << platform::toQString(path);
        }
    }
    return paths;
}

} // namespace

class TestHiDpi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void buttonsPaintTheirTwins_data();
    void buttonsPaintTheirTwins();
    void everyLayoutImageHasATwin();
    void loadImage_data();
    void loadImage();

private:
    // Both windows are rebuilt by init before each test and destroyed by cleanup after it.
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<UpdateNotice> m_notice;
};

void TestHiDpi::initTestCase()
{
    // QT_SCALE_FACTOR, set in main, must already be in effect.
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    platform::prepareLook();
}

void TestHiDpi::init()
{
    // The open callback always succeeds, and both windows share it.
    const auto opens = [](const QString &) { return true; };
    m_main = std::make_unique<MainWindow>(opens, nullptr);
    m_notice = std::make_unique<UpdateNotice>(opens);
}

void TestHiDpi::cleanup()
{
    m_notice.reset();
    m_main.reset();
}

void TestHiDpi::buttonsPaintTheirTwins_data()
{
    QTest::addColumn<bool>("onNotice");
    QTest::addColumn<QString>("button");
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("image");

    const auto row = [](bool onNotice, const char *button, State state, const char *image) {
        QTest::addRow("%s %s %s", onNotice ? "notice" : "main", button, image + 9)
            << onNotice << QString::fromUtf8(button) << state << QString::fromLatin1(image);
    };
    row(false, "关闭", State::Normal, ":/images/close@2x.png");
    row(false, "关闭", State::Hover, ":/images/close_hover@2x.png");
    row(false, "关闭", State::Pressed, ":/images/close_pressed@2x.png");
    row(false, "最小化", State::Normal, ":/images/minimize@2x.png");
    row(false, "最小化", State::Hover, ":/images/minimize_hover@2x.png");
    row(false, "反馈", State::Normal, ":/images/feedback@2x.png");
    row(false, "反馈", State::Hover, ":/images/feedback_hover@2x.png");
    row(true, "关闭", State::Normal, ":/images/notice_close@2x.png");
    row(true, "关闭", State::Hover, ":/images/notice_close_hover@2x.png");
    row(true, "关闭", State::Pressed, ":/images/notice_close_pressed@2x.png");
}

void TestHiDpi::buttonsPaintTheirTwins()
{
    QFETCH(bool, onNotice);
    QFETCH(QString, button);
    QFETCH(State, state);
    QFETCH(QString, image);

    // The static_cast gives both branches of the conditional the same pointer type.
    QWidget *window = onNotice ? static_cast<QWidget *>(m_notice.get()) : m_main.get();
    window->show();
    // The test waits until the window is exposed before driving or grabbing the button.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *imageButton = window->findChild<platform::ImageButton *>(button);
    QVERIFY(imageButton);
    drive(imageButton, state);
    // The button has to have reached the state before its picture is taken.
    QCOMPARE(imageButton->state(), state);

    const QImage expected(image);
    // 48 × 48 device pixels is a 24 × 24 button at ratio 2, so both the twin and the grab have to
    // be that size.
    QCOMPARE(expected.size(), QSize(48, 48));
    const QImage shown = imageButton->grab().toImage();
    QCOMPARE(shown.size(), QSize(48, 48));
    QCOMPARE(rgb(shown), rgb(expected));
}

void TestHiDpi::everyLayoutImageHasATwin()
{
    const QList<QString> paths = layoutImages();
    // The list must not be empty, or the loop below would pass without checking anything.
    QVERIFY(!paths.isEmpty());
    for (const QString &path : paths) {
        const QImage plain(path);
        const QImage twin(twinOf(path));
        QVERIFY2(!plain.isNull(), qPrintable(path));
        QVERIFY2(!twin.isNull(), qPrintable(twinOf(path) + QStringLiteral(" is missing")));
        // The twin has to be exactly twice the plain image on each side.
        QCOMPARE(twin.size(), plain.size() * 2);
        // Drawn afresh, yet the same picture: the backgrounds agree.
        QCOMPARE(twin.pixelColor(0, 0), plain.pixelColor(0, 0));
    }
}

void TestHiDpi::loadImage_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("devicePixels"); // of a 24 x 24 button; empty: no image

    // Asking for a 24 × 24 pixmap at ratio 2 asks for 48 × 48, which the twin of close.png
    // supplies.
    QTest::newRow("with a twin") << QStringLiteral(":/images/close.png") << QSize(48, 48);
    // Without a twin the plain image is all there is; Qt scales it.
    QTest::newRow("without a twin") << QStringLiteral(":/icons/quillo.png") << QSize(16, 16);
    // An empty path and a missing file both give a null icon.
    QTest::newRow("empty path") << QString() << QSize();
    QTest::newRow("no such file") << QStringLiteral(":/images/nothing.png") << QSize();
}

void TestHiDpi::loadImage()
{
    QFETCH(QString, path);
    QFETCH(QSize, devicePixels);

    const QIcon image = platform::loadImage(path);
    // The icon is null exactly when the row expects no size.
    QCOMPARE(image.isNull(), devicePixels.isEmpty());
    if (!image.isNull())
        QCOMPARE(image.pixmap(QSize(24, 24), 2.0).size(), devicePixels);
}

int main(int argc, char *argv[])
{
    // Before the application reads it; CTest keeps the offscreen platform.
    qputenv("QT_SCALE_FACTOR", "2");
    // The application is built only after the variable is set, so it reads the scale factor.
    QApplication application(argc, argv);
    TestHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
