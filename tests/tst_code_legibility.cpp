// Code in the code box reads as written: every glyph of a line lies inside
// that line, so the next line's highlight cannot paint over an underscore or
// a descender, and no stroke drawn on the plain box is lost under the
// selection or under the search's mark. Each catalogue text, page by page,
// in the box at its size in the window. Han reads as firmly as the ASCII
// beside it, not as a pale grey.
#include "catalogue/catalogue.h"
#include "catalogue/code_box.h"
#include "platform/control_table.h"
#include "platform/look.h"

#include <QApplication>
#include <QGlyphRun>
#include <QRawFont>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <cmath>
#include <memory>

using namespace quillo;

namespace {

constexpr QSize kBoxSize(790, 168);

int distance(QRgb a, QRgb b)
{
    const int red = qRed(a) - qRed(b);
    const int green = qGreen(a) - qGreen(b);
    const int blue = qBlue(a) - qBlue(b);
    return static_cast<int>(std::sqrt(red * red + green * green + blue * blue));
}

} // namespace

class TestCodeLegibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void glyphsStayInsideTheirLine_data();
    void glyphsStayInsideTheirLine();
    void highlightKeepsEveryStroke_data();
    void highlightKeepsEveryStroke();
    void hanIsAsDarkAsItsAscii();

private:
    // The vertical scroll positions that show the whole text, page by page.
    QList<int> pages() const;
    // The viewport as painted at scroll position `at`.
    QImage shot(int at) const;

    std::unique_ptr<CodeBox> m_box;
};

void TestCodeLegibility::initTestCase()
{
    platform::prepareLook();
}

void TestCodeLegibility::init()
{
    m_box = std::make_unique<CodeBox>(nullptr);
    m_box->resize(kBoxSize);
    m_box->show();
    QApplication::setActiveWindow(m_box.get());
    QVERIFY(QTest::qWaitForWindowActive(m_box.get()));
}

void TestCodeLegibility::cleanup()
{
    m_box.reset();
}

QList<int> TestCodeLegibility::pages() const
{
    const QScrollBar *bar = m_box->verticalScrollBar();
    QList<int> at;
    for (int value = 0; value < bar->maximum(); value += qMax(1, bar->pageStep()))
        at << value;
    at << bar->maximum();
    return at;
}

QImage TestCodeLegibility::shot(int at) const
{
    m_box->verticalScrollBar()->setValue(at);
    return m_box->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

static void addEntryRows()
{
    QTest::addColumn<int>("number");
    for (const SnippetEntry &entry : catalogueEntries()) {
        if (entry.kind == EntryKind::Snippet)
            QTest::addRow("entry %d", entry.number) << entry.number;
    }
}

void TestCodeLegibility::glyphsStayInsideTheirLine_data()
{
    addEntryRows();
}

void TestCodeLegibility::glyphsStayInsideTheirLine()
{
    QFETCH(int, number);
    m_box->setSnippet(platform::toQString(catalogueEntry(number)->text));

    for (QTextBlock block = m_box->document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qreal top = line.y();
            const qreal bottom = line.y() + line.height();
            for (const QGlyphRun &run : layout->glyphRuns(line.textStart(), line.textLength())) {
                const QRawFont font = run.rawFont();
                const QList<quint32> glyphs = run.glyphIndexes();
                const QList<QPointF> positions = run.positions();
                for (qsizetype g = 0; g < glyphs.size(); ++g) {
                    // Hinted boxes lie on whole pixels, and the glyph is
                    // drawn on the pixel row nearest its baseline.
                    const QPointF origin(positions[g].x(), std::round(positions[g].y()));
                    const QRectF ink = font.boundingRect(glyphs[g]).translated(origin);
                    if (ink.isEmpty())
                        continue;
                    QVERIFY2(ink.top() >= std::floor(top) && ink.bottom() <= std::ceil(bottom),
                             qPrintable(QStringLiteral("line %1 of \"%2\": ink %3 to %4, line "
                                                       "%5 to %6 (%7)")
                                            .arg(i)
                                            .arg(block.text().left(60))
                                            .arg(ink.top())
                                            .arg(ink.bottom())
                                            .arg(top)
                                            .arg(bottom)
                                            .arg(font.familyName())));
                }
            }
        }
    }
}

void TestCodeLegibility::highlightKeepsEveryStroke_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("selection"); // else the search's mark
    for (const SnippetEntry &entry : catalogueEntries()) {
        if (entry.kind != EntryKind::Snippet)
            continue;
        QTest::addRow("entry %d selected", entry.number) << entry.number << true;
        QTest::addRow("entry %d marked", entry.number) << entry.number << false;
    }
}

void TestCodeLegibility::highlightKeepsEveryStroke()
{
    QFETCH(int, number);
    QFETCH(bool, selection);
    const QString text = platform::toQString(catalogueEntry(number)->text);
    m_box->setSnippet(text);
    m_box->clearFocus();
    const QPalette look = m_box->palette();
    const QRgb plainInk = look.color(QPalette::Active, QPalette::Text).rgb();
    const QRgb plainGround = look.color(QPalette::Active, QPalette::Base).rgb();

    const QList<int> at = pages();
    QList<QImage> plain;
    for (int value : at)
        plain << shot(value);

    QRgb ink = 0;
    QRgb ground = 0;
    if (selection) {
        m_box->setFocus();
        QVERIFY(m_box->hasFocus());
        m_box->selectAll();
        ink = look.color(QPalette::Active, QPalette::HighlightedText).rgb();
        ground = look.color(QPalette::Active, QPalette::Highlight).rgb();
    } else {
        m_box->markFound(0, text.size());
        ink = plainInk;
        ground = m_box->extraSelections().constFirst().format.background().color().rgb();
    }
    QVERIFY(distance(ink, ground) > 128);

    // A stroke shows when it stands out from what lies around it: the
    // highlighted rendering's colour at the nearest pixels of the same row,
    // left and right, that are paper in the plain one (one may lie beyond
    // the highlight's edge).
    const int paperToInk = distance(plainInk, plainGround);
    for (qsizetype page = 0; page < at.size(); ++page) {
        const QImage highlighted = shot(at[page]);
        const QImage &before = plain[page];
        QCOMPARE(highlighted.size(), before.size());
        const auto paper = [&](int x, int y) {
            return distance(before.pixel(x, y), plainGround) < 16;
        };
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x) {
                // A stroke at a third of the ink's strength or more must keep
                // at least half its contrast.
                const int strength = distance(before.pixel(x, y), plainGround);
                if (strength * 3 < paperToInk)
                    continue;
                const int enough = strength * distance(ink, ground) / (2 * paperToInk);
                int left = x - 1;
                while (left >= 0 && !paper(left, y))
                    --left;
                int right = x + 1;
                while (right < before.width() && !paper(right, y))
                    ++right;
                const QRgb now = highlighted.pixel(x, y);
                int contrast = 0;
                QRgb around = now;
                for (int side : {left, right}) {
                    if (side < 0 || side >= before.width())
                        continue;
                    const QRgb there = highlighted.pixel(side, y);
                    if (distance(now, there) >= contrast) {
                        contrast = distance(now, there);
                        around = there;
                    }
                }
                QVERIFY2(contrast >= enough,
                         qPrintable(QStringLiteral("stroke at %1, %2 of page %3 lost: #%4 "
                                                   "beside #%5")
                                        .arg(x)
                                        .arg(y)
                                        .arg(page)
                                        .arg(now & 0xffffff, 6, 16, QLatin1Char('0'))
                                        .arg(around & 0xffffff, 6, 16, QLatin1Char('0'))));
            }
        }
    }
}

void TestCodeLegibility::hanIsAsDarkAsItsAscii()
{
    // A comment of entry 98 and the line below it.
    const QString comment = QStringLiteral("// 当前文章评论");
    m_box->setSnippet(comment + QStringLiteral("\n$comments = get_comments( 'status=approve' );"));
    const QImage shot = this->shot(0);

    // Of the pixels with any ink, the share that is dark.
    const auto darkShare = [&shot](const QRect &area) {
        int ink = 0;
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const int grey = qGray(shot.pixel(x, y));
                ink += grey < 255;
                dark += grey < 100;
            }
        }
        return ink > 0 ? double(dark) / ink : 0.0;
    };
    QTextCursor at(m_box->document());
    at.setPosition(3);
    const QRect hanStart = m_box->cursorRect(at);
    at.setPosition(static_cast<int>(comment.size()));
    const QRect hanEnd = m_box->cursorRect(at);
    const QRect han(hanStart.topLeft(), QPoint(hanEnd.left() - 1, hanStart.bottom()));
    at.movePosition(QTextCursor::NextBlock);
    const QRect asciiStart = m_box->cursorRect(at);
    at.movePosition(QTextCursor::EndOfBlock);
    const QRect ascii(asciiStart.topLeft(),
                      QPoint(m_box->cursorRect(at).left() - 1, asciiStart.bottom()));

    const double hanShare = darkShare(han);
    const double asciiShare = darkShare(ascii);
    QVERIFY(asciiShare > 0.2);
    QVERIFY2(hanShare >= 0.6 * asciiShare,
             qPrintable(QStringLiteral("dark: %1 of the Han's ink, %2 of the ASCII's")
                            .arg(hanShare, 0, 'f', 2)
                            .arg(asciiShare, 0, 'f', 2)));
}

QTEST_MAIN(TestCodeLegibility)
#include "tst_code_legibility.moc"
