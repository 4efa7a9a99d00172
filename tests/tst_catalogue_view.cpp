// The catalogue as the main window shows it: a radio button for every entry
// of the model, in its group box, with its caption and place, and clicks
// through those buttons that fill the code box.
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_view.h"
#include "catalogue/code_box.h"
#include "platform/control_table.h"
#include "platform/look.h"
#include "tests/support/test_support.h"
#include "ui/main_window/main_window.h"

#include <QGroupBox>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>

#include <memory>

using namespace quillo;

// Each slot runs against a fresh main window, since init builds one before every test function and
// every data row and cleanup destroys it; each _data function feeds its rows to the slot of the
// same name.
class TestCatalogueView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void radioButtonsShowTheEntries();
    void clicksFillTheCodeBox_data();
    void clicksFillTheCodeBox();
    void aLaterClickReplacesEverything_data();
    void aLaterClickReplacesEverything();
    void longestTextScrollsVerticallyOnly_data();
    void longestTextScrollsVerticallyOnly();
    void indicatorsAsTheStyleDrawsThem_data();
    void indicatorsAsTheStyleDrawsThem();

private:
    // Shows entry N's page and hands back its radio button.
    QRadioButton *showEntry(int number) const;
    QString textOf(int number) const;

    std::unique_ptr<MainWindow> m_window;
};

void TestCatalogueView::initTestCase()
{
    // Runs once before any test, so every window in this file is built after it.
    platform::prepareLook();
}

void TestCatalogueView::init()
{
    // The first argument accepts every string it is given, returning true.
    m_window = std::make_unique<MainWindow>([](const QString &) { return true; },
                                            platform::OpenUrlLater());
}

void TestCatalogueView::cleanup()
{
    m_window.reset();
}

QRadioButton *TestCatalogueView::showEntry(int number) const
{
    // Pages count from 1 and tab indexes from 0, so an entry on page 3 is shown by selecting tab
    // 2.
    m_window->catalogue()->tabBar()->setCurrentIndex(catalogueEntry(number)->page - 1);
    // The button can be null, so callers that depend on it check it first.
    return test::entryButton(*m_window, number);
}

QString TestCatalogueView::textOf(int number) const
{
    return platform::toQString(catalogueEntry(number)->text);
}

void TestCatalogueView::radioButtonsShowTheEntries()
{
    // Every entry needs a button that sits in its group's box, carries its caption and starts
    // unchecked.
    for (const SnippetEntry &entry : catalogueEntries()) {
        QRadioButton *const button = test::entryButton(*m_window, entry.number);
        QVERIFY2(button, qPrintable(QString::number(entry.number)));
        QCOMPARE(button->parentWidget(), test::groupBox(*m_window, entry.group));
        QCOMPARE(button->text(), platform::toQString(entry.caption));
        const Place &place = entry.place;
        // The place maps straight onto the geometry: left 10, top 20, width 100 and height 17 must
        // give a rect whose right edge is 109.
        QCOMPARE(button->geometry(), QRect(place.left, place.top, place.width, place.height));
        QVERIFY(!button->isChecked());
    }
}

void TestCatalogueView::clicksFillTheCodeBox_data()
{
    QTest::addColumn<QList<int>>("entries");
    QTest::newRow("header") << QList<int>{1, 14, 7};
    QTest::newRow("navigation") << QList<int>{18, 15, 17};
    QTest::newRow("template") << QList<int>{22, 23, 48, 28};
    QTest::newRow("conditional") << QList<int>{49, 61, 52};
    QTest::newRow("statistics") << QList<int>{71, 62, 65};
    QTest::newRow("first row of extensions") << QList<int>{82, 83, 84, 85, 86, 87};
    QTest::newRow("second row of extensions") << QList<int>{88, 89, 90, 91, 92, 93};
    QTest::newRow("third row of extensions") << QList<int>{94, 95, 96, 97, 98};
    // A second click on a button that is already checked must still fill the box.
    QTest::newRow("same entry twice") << QList<int>{97, 97};
    QTest::newRow("twins") << QList<int>{89, 95, 89};
    QTest::newRow("caller after callee") << QList<int>{82, 86};
}

void TestCatalogueView::clicksFillTheCodeBox()
{
    // Each click over the user's own edits.
    QFETCH(QList<int>, entries);
    // Selecting the first entry's page before showing the window means the window first appears on
    // that page.
    showEntry(entries.first());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    for (int number : std::as_const(entries)) {
        // The box is overwritten before each click, so the comparison below proves that the click
        // replaced the text rather than keeping or appending to it.
        m_window->codeBox()->setPlainText(QStringLiteral("the user's own edits"));
        QRadioButton *const button = showEntry(number);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->isChecked());
        QCOMPARE(m_window->codeBox()->toPlainText(), textOf(number));
    }
}

void TestCatalogueView::aLaterClickReplacesEverything_data()
{
    // Clicks one after another, with no edit in between, across pages where
    // the entries lie on different ones.
    QTest::addColumn<QList<int>>("entries");
    QTest::newRow("entry 1 twice") << QList<int>{1, 1};
    QTest::newRow("entry 49 twice") << QList<int>{49, 49};
    QTest::newRow("22 then 23") << QList<int>{22, 23};
    QTest::newRow("23 then 22") << QList<int>{23, 22};
    QTest::newRow("18 then 49") << QList<int>{18, 49};
    QTest::newRow("23 then 71") << QList<int>{23, 71};
    QTest::newRow("17 then 16") << QList<int>{17, 16};
    QTest::newRow("64 then 18") << QList<int>{64, 18};
}

void TestCatalogueView::aLaterClickReplacesEverything()
{
    QFETCH(QList<int>, entries);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    for (int number : std::as_const(entries)) {
        QRadioButton *const button = showEntry(number);
        // The tab switch must have made the button visible; a click on a hidden button would not
        // reach it.
        QVERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(m_window->codeBox()->toPlainText(), textOf(number));
    }
    const QString text = m_window->codeBox()->toPlainText();
    // A text of n lines holds n − 1 line breaks, so 3 lines give 2 '\n' plus 1; with the check
    // below, this shows that no break trails the last line.
    QCOMPARE(text.count(QLatin1Char('\n')) + 1,
             static_cast<int>(test::linesOf(entries.last()).size()));
    QVERIFY(!text.endsWith(QLatin1Char('\n')));
}

void TestCatalogueView::longestTextScrollsVerticallyOnly_data()
{
    QTest::addColumn<int>("shortEntry");
    QTest::newRow("avatar over SSL") << 96;
    QTest::newRow("HTTP 1.0 filter") << 91;
}

void TestCatalogueView::longestTextScrollsVerticallyOnly()
{
    QFETCH(int, shortEntry);
    QRadioButton *const longest = showEntry(98);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    CodeBox *const box = m_window->codeBox();

    QTest::mouseClick(longest, Qt::LeftButton);
    QCOMPARE(box->toPlainText(), textOf(98));
    // 140 lines and the empty one after the last line end.
    QCOMPARE(box->document()->blockCount(), 141);
    // Scroll bars appear only after the box has laid out the new text, hence the retrying check.
    QTRY_VERIFY(box->verticalScrollBar()->isVisible());
    QVERIFY(box->verticalScrollBar()->maximum() > 0);
    QVERIFY(!box->horizontalScrollBar()->isVisible());

    QTest::mouseClick(showEntry(shortEntry), Qt::LeftButton);
    QCOMPARE(box->toPlainText(), textOf(shortEntry));
    // The short entry must make the vertical bar go away again once its text is laid out.
    QTRY_VERIFY(!box->verticalScrollBar()->isVisible());
    QVERIFY(!box->horizontalScrollBar()->isVisible());
}

void TestCatalogueView::indicatorsAsTheStyleDrawsThem_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("off") << false << false << true;
    QTest::newRow("on") << true << false << true;
    QTest::newRow("pressed") << false << true << true;
    QTest::newRow("on, pressed") << true << true << true;
    QTest::newRow("off, disabled") << false << false << false;
    QTest::newRow("on, disabled") << true << false << false;
}

// Each button's indicator, drawn once per look and then copied, is the
// style's own drawing on the group box's background, pixel for pixel; two
// buttons in one look, and a second paint of each, show the same.
void TestCatalogueView::indicatorsAsTheStyleDrawsThem()
{
    QFETCH(bool, checked);
    QFETCH(bool, down);
    QFETCH(bool, enabled);

    for (const int number : {1, 2}) {
        QRadioButton *const button = showEntry(number);
        // A checked auto-exclusive radio button ignores setChecked(false), so exclusivity is
        // turned off to let the "off" rows uncheck a button that is already checked.
        button->setAutoExclusive(false);
        button->setChecked(checked);
        button->setDown(down);
        button->setEnabled(enabled);

        QStyleOptionButton option;
        // initFrom takes the enabled state from the button; the checked and pressed states are
        // added by hand below.
        option.initFrom(button);
        option.state |= checked ? QStyle::State_On : QStyle::State_Off;
        if (down)
            option.state |= QStyle::State_Sunken;
        const QStyle *const style = button->style();
        // The expected image is exactly the size of the style's radio indicator, with its origin
        // at 0, 0.
        option.rect = QRect(0, 0, style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth),
                            style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight));
        QImage expected(option.rect.size(), QImage::Format_RGB32);
        const QWidget *const box = button->parentWidget();
        // The image is filled with the group box's background first, because the indicator is
        // drawn over its parent and may not cover every pixel.
        expected.fill(box->palette().color(box->backgroundRole()));
        QPainter painter(&expected);
        style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter, button);
        painter.end();

        // The indicator sits at the button's left edge, centred vertically with integer division:
        // a button at y 40 and 20 high, with a 13-pixel indicator, gives y 40 + 3 = 43.
        const QRect indicator = option.rect.translated(
            button->x(), button->y() + (button->height() - option.rect.height()) / 2);
        // Each grab paints the parent again, so the second pass checks that a repeated paint shows
        // the same pixels.
        for (int paint = 1; paint <= 2; ++paint) {
            // The grab is converted to the same format as the expected image, since QImage
            // equality also compares formats.
            const QImage shown = button->parentWidget()->grab(indicator).toImage().convertToFormat(
                QImage::Format_RGB32);
            QVERIFY2(shown == expected,
                     qPrintable(QStringLiteral("entry %1, paint %2").arg(number).arg(paint)));
        }
    }
}

QTEST_MAIN(TestCatalogueView)
#include "tst_catalogue_view.moc"
