// The search in the main window: Ctrl+F opens a field over the content
// without moving any control, each keystroke lists the matches, and picking
// one by keyboard or mouse does what a click on its radio button does; a
// match in the code is scrolled to and marked. Esc gives the focus back.
// Each row marks what matched, and every text of the search reaches 4.5:1
// against its background as drawn, on the plain and on the selected row.
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_view.h"
#include "catalogue/code_box.h"
#include "platform/look.h"
#include "support/test_support.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/search_popup.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillo;

namespace {

// Decodes the UTF-8 text stored for catalogue entry `number`, so it can be compared directly with
// what the code box shows or with the address passed to the opener.
QString textOf(int number)
{
    return QString::fromUtf8(catalogueEntry(number)->text);
}

// Decodes the entry's caption the same way; every row the search lists is expected to begin with
// it.
QString captionOf(int number)
{
    return QString::fromUtf8(catalogueEntry(number)->caption);
}

// Every control's place in the window, the search's own left out.
QHash<QWidget *, QRect> places(const MainWindow &window)
{
    // While the search is closed this is null, and then every child of the window is recorded.
    const QWidget *const search = window.search();
    QHash<QWidget *, QRect> out;
    // findChildren searches the whole tree, so nested controls count too; positions are mapped to
    // window coordinates, so a control that moves inside an unmoved parent still shows up as
    // changed.
    for (QWidget *child : window.findChildren<QWidget *>()) {
        // The search and everything inside it are left out, so opening it and filling its list can
        // change the hash only if some other control moves, appears or goes.
        if (!search || (child != search && !search->isAncestorOf(child)))
            out.insert(child, QRect(child->mapTo(&window, QPoint(0, 0)), child->size()));
    }
    return out;
}

// WCAG 2's relative luminance and contrast ratio.
double luminance(const QColor &colour)
{
    // Turns an sRGB channel in 0..1 into linear light: 0.5 gives ((0.5 + 0.055) / 1.055)^2.4 ≈
    // 0.214, and values at or below the threshold are simply scaled.
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The three weights add up to 1, so white has luminance 1 and black 0.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
           + 0.0722 * linear(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    // The ratio runs from 1 for two equal colours to 21 for black on white ((1 + 0.05) / (0 +
    // 0.05)); the order of the arguments does not matter.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// What a line of drawn text reaches: the strongest contrast of any pixel
// against the background around it, at the core of the strokes. Inside the
// marks, their own background counts.
struct Drawn {
    // Starts at 1, the lowest possible ratio, so an area with no ink reports 1 and fails a 4.5
    // check.
    double text = 1;
    double mark = 1;
    // True when any pixel in the area has exactly the mark's background colour.
    bool marked = false;
};

// Makes two passes. The first finds every column holding a mark-background pixel and the rows
// those pixels span. The second measures pixels in the other columns against `background`, and
// pixels inside the mark's box against the mark background; taking the maximum means anti-aliased
// edges cannot lower the result.
Drawn measure(const QImage &shot, const QRect &area, const QColor &background)
{
    const QColor markBackground = kSearchColours.markBackground;
    QSet<int> markColumns;
    // Starts inverted so that the first mark pixel sets both bounds; with no mark, markColumns
    // stays empty and the range is never used.
    int markTop = area.bottom();
    int markBottom = area.top();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Only exact matches count, so blended pixels at the mark's edges do not widen it.
            if (shot.pixelColor(x, y) == markBackground) {
                markColumns.insert(x);
                markTop = std::min(markTop, y);
                markBottom = std::max(markBottom, y);
            }
        }
    }
    Drawn drawn;
    drawn.marked = !markColumns.isEmpty();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            // A mark column is left out entirely, so its pixels above or below the mark's band are
            // measured against neither background.
            if (!markColumns.contains(x))
                drawn.text = std::max(drawn.text, contrast(pixel, background));
            else if (y >= markTop && y <= markBottom)
                drawn.mark = std::max(drawn.mark, contrast(pixel, markBackground));
        }
    }
    return drawn;
}

// A FIFO that no one writes: whoever opens it to read waits for good. The
// watch opens its other end whenever a reader waits, so that the reader goes
// on at once, and remembers that one did.
class FifoWatch
{
public:
    // The FIFO is created with mode 0600; made() reports false if mkfifo fails, for example when
    // the path already exists. The thread starts only after every other member is initialised, so
    // it never sees them half built.
    explicit FifoWatch(const QString &path)
        : m_path(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        // Polls about every 2 ms until the destructor sets m_stop.
        m_thread = std::thread([this] {
            while (!m_stop) {
                // By POSIX, a non-blocking open of a FIFO for writing fails while nobody has it
                // open for reading, so success means a reader is waiting. Closing straight away
                // gives that reader end-of-file, so it returns at once instead of hanging.
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    // Stays set once true; nothing resets it.
                    m_readerWaited = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    // Sets the flag and joins, so the thread ends within one poll interval; the FIFO file is left
    // for its directory's owner to remove.
    ~FifoWatch()
    {
        m_stop = true;
        m_thread.join();
    }
    bool made() const { return m_made; }
    bool readerWaited() const { return m_readerWaited; }

private:
    // The path is kept as encoded bytes for the POSIX calls and is fixed before the thread reads
    // it.
    const QByteArray m_path;
    bool m_made = false;
    // Both flags are atomic because the polling thread and the test's thread use them at the same
    // time.
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_readerWaited{false};
    std::thread m_thread;
};

// Which columns of an area hold ink, drawn in any colour on `background`,
// and how far down each run of them reaches.
struct InkRun {
    // left and right are the first and last inky columns of the run, inclusive; bottom is the
    // lowest inky pixel row in any of its columns.
    int left;
    int right;
    int bottom;
};

// A row of the list as drawn: the list's picture, the row's place in it and
// the row's background.
struct DrawnRow {
    QImage shot;
    QRect rect;
    QColor background;
};

// Grabs the list's viewport, so the item rect from visualItemRect is already in the picture's
// coordinates. The background is sampled one pixel in from the row's top-right corner.
DrawnRow drawnRow(QListWidget *list, int row)
{
    const QImage shot = list->viewport()->grab().toImage();
    const QRect rect = list->visualItemRect(list->item(row));
    return {shot, rect, shot.pixelColor(rect.right() - 1, rect.top() + 1)};
}

// A pixel is ink when its red, green and blue distances from the background add up to more than
// 150 out of 765. On white, (200, 200, 200) gives 165 and counts, while (220, 220, 220) gives 105
// and does not. Adjacent inky columns join into one run, and runs come back in left-to-right
// order.
QList<InkRun> inkRuns(const QImage &shot, const QRect &area, const QColor &background)
{
    const auto ink = [&](int x, int y) {
        const QColor pixel = shot.pixelColor(x, y);
        return std::abs(pixel.red() - background.red())
                   + std::abs(pixel.green() - background.green())
                   + std::abs(pixel.blue() - background.blue())
               > 150;
    };
    QList<InkRun> runs;
    bool inRun = false;
    for (int x = area.left(); x <= area.right(); ++x) {
        // -1 marks a column with no ink, which ends any open run.
        int bottom = -1;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (ink(x, y))
                bottom = y;
        }
        if (bottom < 0) {
            inRun = false;
            continue;
        }
        // A new run starts at x; the two lines after it stretch the current run to x and deepen
        // its bottom.
        if (!inRun)
            runs.append({x, x, bottom});
        runs.last().right = x;
        runs.last().bottom = std::max(runs.last().bottom, bottom);
        inRun = true;
    }
    return runs;
}

} // namespace

class TestSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void closedSearchIsNoControl();
    void ctrlFOpensOverTheContent_data();
    void ctrlFOpensOverTheContent();
    void matchesListed_data();
    void matchesListed();
    void pickByKeyboard_data();
    void pickByKeyboard();
    void pickByMouse();
    void markShowsWithoutFocusAndScrolls();
    void escapeGivesTheFocusBack();
    void linkEntryOpensItsPage();
    void leavingClosesIt();
    void queryShownAsWritten_data();
    void queryShownAsWritten();
    void pasteCutToTheMostLength_data();
    void pasteCutToTheMostLength();
    void coloursReachTheirContrast_data();
    void coloursReachTheirContrast();
    void rowsDrawnLegibleAndMarked_data();
    void rowsDrawnLegibleAndMarked();
    void placeholderAndNothingFoundLegible();
    void deprecatedRowsSayWhatToUse_data();
    void deprecatedRowsSayWhatToUse();
    void groupMarkLiesOnTheGroupCaption_data();
    void groupMarkLiesOnTheGroupCaption();
    void dollarReadsAsDollar();
    void hintIsLegible();

private:
    // Sends Ctrl+F to `from`, or else to the focused widget, or else to the window. It returns the
    // window's search, which is null if none has been opened.
    SearchPopup *openSearch(QWidget *from = nullptr);
    // Sends one character at a time into the field, so the list is rebuilt after each one as it
    // would be while typing.
    void type(const QString &text);
    QRadioButton *entry(int number) const { return test::entryButton(*m_window, number); }

    // Addresses handed to the window's opener, in call order.
    QStringList m_opened;
    // Rebuilt for every test function by init and cleanup, so focus, the last query and the marks
    // never carry from one test to the next.
    std::unique_ptr<MainWindow> m_window;
};

void TestSearch::initTestCase()
{
    platform::prepareLook();
}

void TestSearch::init()
{
    m_opened.clear();
    // The opener only records the address and returns true, so picking a link entry opens nothing
    // outside the process.
    m_window = std::make_unique<MainWindow>(
        [this](const QString &address) {
            m_opened << address;
            return true;
        },
        nullptr);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    // Key events and focus changes need an active window; without this wait, Ctrl+F could arrive
    // before the window can take the focus.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestSearch::cleanup()
{
    m_window.reset();
}

void TestSearch::hintIsLegible()
{
    // The field's hint is ours, so it meets WCAG AA: 4.5 : 1 on the field.
    const QLineEdit *field = openSearch()->field();
    // A hint must be set for its colour to matter.
    QVERIFY(!field->placeholderText().isEmpty());
    const QColor base = field->palette().color(QPalette::Base);
    QColor hint = field->palette().color(QPalette::PlaceholderText);
    // The placeholder colour may be translucent, so it is blended over the field's base before
    // measuring. Half-transparent black on white becomes grey 0.5, with luminance about 0.214,
    // giving 1.05 / 0.264 ≈ 3.98, which fails.
    const double alpha = hint.alphaF();
    hint = QColor::fromRgbF(hint.redF() * alpha + base.redF() * (1 - alpha),
                            hint.greenF() * alpha + base.greenF() * (1 - alpha),
                            hint.blueF() * alpha + base.blueF() * (1 - alpha));
    const double ratio = contrast(hint, base);
    QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
}

SearchPopup *TestSearch::openSearch(QWidget *from)
{
    QWidget *const target = from ? from : QApplication::focusWidget();
    QTest::keyClick(target ? target : m_window.get(), Qt::Key_F, Qt::ControlModifier);
    // This is the same pointer closedSearchIsNoControl expects to be null before any Ctrl+F.
    return m_window->search();
}

void TestSearch::type(const QString &text)
{
    QLineEdit *const field = m_window->search()->field();
    for (const QChar c : text) {
        // ASCII goes through key clicks. Anything else is committed one QChar at a time, so the
        // two halves of a surrogate pair arrive separately, as do the lone surrogates of
        // queryShownAsWritten.
        if (c.unicode() < 0x80) {
            QTest::keyClicks(field, QString(c));
        } else {
            // As a Chinese input method hands over what was composed.
            QInputMethodEvent composed;
            composed.setCommitString(QString(c));
            QApplication::sendEvent(field, &composed);
        }
    }
}

void TestSearch::closedSearchIsNoControl()
{
    // The search is created when it is first asked for rather than hidden in advance, so before
    // Ctrl+F the window holds no line edit at all.
    QVERIFY(!m_window->search());
    QVERIFY(m_window->findChildren<QLineEdit *>().isEmpty());
}

void TestSearch::ctrlFOpensOverTheContent_data()
{
    // Either "tab bar", which has its own lookup, or the object name of a widget that findChild
    // can find.
    QTest::addColumn<QString>("focus");

    QTest::newRow("tab bar") << "tab bar";
    QTest::newRow("entry") << "单选框20";
    QTest::newRow("code box") << "TXT";
}

void TestSearch::ctrlFOpensOverTheContent()
{
    QFETCH(QString, focus);

    QWidget *const target = focus == QLatin1String("tab bar")
                                ? static_cast<QWidget *>(m_window->catalogue()->tabBar())
                                : m_window->findChild<QWidget *>(focus);
    target->setFocus();
    // Recorded before Ctrl+F, so that opening and then typing can each be compared against it.
    const QHash<QWidget *, QRect> before = places(*m_window);

    SearchPopup *const search = openSearch(target);
    QVERIFY(search);
    QVERIFY(search->isVisible());
    // Ctrl+F must move the keyboard focus into the field, whichever widget held it before.
    QCOMPARE(QApplication::focusWidget(), search->field());
    QVERIFY(search->field()->placeholderText().contains(QStringLiteral("代码")));
    QCOMPARE(places(*m_window), before);
    // Within the window, above the catalogue.
    QVERIFY(m_window->rect().contains(search->geometry()));
    QVERIFY(search->geometry().intersects(m_window->catalogue()->geometry()));

    type(QStringLiteral("wp_head"));
    QCOMPARE(places(*m_window), before);
}

void TestSearch::matchesListed_data()
{
    QTest::addColumn<QString>("query");
    // Entry numbers expected in the list's top rows, in this order; later rows are not checked.
    QTest::addColumn<QList<int>>("first"); // the first matches, in order
    QTest::addColumn<bool>("codeLine");    // the first match shows a line of code

    QTest::newRow("caption word") << "表情" << QList<int>{80} << false;
    QTest::newRow("group box caption") << "网站统计" << QList<int>{62, 63, 64} << false;
    QTest::newRow("function in one entry's code") << "array_multisort" << QList<int>{98} << true;
    QTest::newRow("mixed case") << "Array_MultiSort" << QList<int>{98} << true;
    QTest::newRow("Chinese in code") << "百度翻译" << QList<int>{83} << true;
    QTest::newRow("many, captions first") << "php" << QList<int>{24, 25, 26, 27, 1} << false;
}

void TestSearch::matchesListed()
{
    QFETCH(QString, query);
    QFETCH(QList<int>, first);
    QFETCH(bool, codeLine);

    SearchPopup *const search = openSearch();
    type(query);
    QListWidget *const list = search->matchList();
    QVERIFY(list->isVisible());
    QVERIFY(!search->nothingFound()->isVisible());
    // There may be more matches than listed here; only the leading rows are compared.
    QVERIFY(list->count() >= first.size());
    for (qsizetype i = 0; i < first.size(); ++i) {
        const QString shown = list->item(int(i))->text();
        QVERIFY2(shown.startsWith(captionOf(first[i])), qPrintable(shown));
        QVERIFY(shown.contains(
            QString::fromUtf8(catalogueGroup(catalogueEntry(first[i])->group)->caption)));
    }
    // A code match adds a second line to its row; everything after the first newline must contain
    // the query, ignoring case.
    const QString top = list->item(0)->text();
    QCOMPARE(top.contains(QLatin1Char('\n')), codeLine);
    if (codeLine)
        QVERIFY(top.section(QLatin1Char('\n'), 1).contains(query, Qt::CaseInsensitive));
    // The first row starts out current, so Return with no arrow key picks it.
    QCOMPARE(list->currentRow(), 0);
}

void TestSearch::pickByKeyboard_data()
{
    QTest::addColumn<QString>("query");
    // The number of Down presses; -1 means one Down and then one Up, which must land back on the
    // first row.
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("picked");
    // Whether the code box should carry one extra selection around the query.
    QTest::addColumn<bool>("marked");

    QTest::newRow("first, by caption") << "禁用表情" << 0 << 80 << false;
    QTest::newRow("third of a group box") << "网站统计" << 2 << 64 << false;
    QTest::newRow("down and up again") << "网站统计" << -1 << 62 << false;
    QTest::newRow("in the code, page 1") << "get_sidebar" << 0 << 25 << true;
    QTest::newRow("in the code, page 3") << "array_multisort" << 0 << 98 << true;
    QTest::newRow("past the end stays on the last") << "百度" << 5 << 83 << true;
}

void TestSearch::pickByKeyboard()
{
    QFETCH(QString, query);
    QFETCH(int, downs);
    QFETCH(int, picked);
    QFETCH(bool, marked);

    SearchPopup *const search = openSearch();
    type(query);
    // For -1 the loop below runs zero times, so only this Down/Up pair moves the selection.
    if (downs < 0) {
        QTest::keyClick(search->field(), Qt::Key_Down);
        QTest::keyClick(search->field(), Qt::Key_Up);
    }
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(search->field(), Qt::Key_Down);
    QTest::keyClick(search->field(), Qt::Key_Return);

    // Return closes the search, turns to the entry's page, checks its radio button, moves the
    // focus to it and loads its text.
    QVERIFY(!search->isVisible());
    const SnippetEntry *const entry = catalogueEntry(picked);
    QCOMPARE(m_window->catalogue()->currentPage(), entry->page);
    QVERIFY(this->entry(picked)->isChecked());
    QCOMPARE(QApplication::focusWidget(), this->entry(picked));
    CodeBox *const box = m_window->codeBox();
    QCOMPARE(box->toPlainText(), textOf(picked));
    const QList<QTextEdit::ExtraSelection> marks = box->extraSelections();
    QCOMPARE(marks.size(), marked ? 1 : 0);
    if (marked) {
        // The single mark covers the first case-insensitive occurrence of the query in the entry's
        // text: same characters, same start.
        QCOMPARE(marks.first().cursor.selectedText().compare(query, Qt::CaseInsensitive), 0);
        QCOMPARE(marks.first().cursor.selectionStart(),
                 textOf(picked).indexOf(query, 0, Qt::CaseInsensitive));
    }
}

void TestSearch::pickByMouse()
{
    SearchPopup *const search = openSearch();
    type(QStringLiteral("网站统计"));
    QListWidget *const list = search->matchList();
    // Row 3 is the fourth row, so at least four rows are needed.
    QVERIFY(list->count() > 3);
    const QRect third = list->visualItemRect(list->item(3));
    // A click on the row's centre must act as Return does.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
    QVERIFY(!search->isVisible());
    QCOMPARE(m_window->catalogue()->currentPage(), 2);
    QVERIFY(entry(65)->isChecked());
    QCOMPARE(m_window->codeBox()->toPlainText(), textOf(65));
}

void TestSearch::markShowsWithoutFocusAndScrolls()
{
    SearchPopup *const search = openSearch();
    type(QStringLiteral("array_multisort"));
    QTest::keyClick(search->field(), Qt::Key_Return);

    CodeBox *const box = m_window->codeBox();
    // After a pick the focus goes to the radio button, so the mark has to be drawn while the code
    // box is unfocused.
    QVERIFY(!box->hasFocus());
    // Far down entry 98: scrolled there, and the caret's line in view.
    QVERIFY(box->verticalScrollBar()->value() > 0);
    // cursorRect is in viewport coordinates, so containment means the marked line is on screen.
    QVERIFY(box->viewport()->rect().contains(box->cursorRect()));
    const QColor mark = box->extraSelections().first().format.background().color();
    const QImage shot = box->viewport()->grab().toImage();
    bool seen = false;
    // The mark counts as drawn if at least one pixel in the viewport has exactly its background
    // colour.
    for (int y = 0; y < shot.height() && !seen; ++y)
        for (int x = 0; x < shot.width() && !seen; ++x)
            seen = shot.pixelColor(x, y) == mark;
    QVERIFY(seen);

    // The next click's text comes without the mark.
    entry(97)->click();
    QVERIFY(box->extraSelections().isEmpty());
}

void TestSearch::escapeGivesTheFocusBack()
{
    // Gives the code box entry 20's text and leaves entry 20 focused, so the Esc below has a known
    // focus and text to restore.
    entry(20)->click();
    entry(20)->setFocus();
    SearchPopup *const search = openSearch();
    type(QStringLiteral("禁用表情"));
    QTest::keyClick(search->field(), Qt::Key_Escape);
    QVERIFY(!search->isVisible());
    // Esc hands the focus back to the widget that held it, and leaves the page, the checked entry
    // and the code box as they were.
    QCOMPARE(QApplication::focusWidget(), entry(20));
    QCOMPARE(m_window->catalogue()->currentPage(), 1);
    QVERIFY(!entry(80)->isChecked());
    QCOMPARE(m_window->codeBox()->toPlainText(), textOf(20));

    // Open again: the last query is there, selected, to type over.
    openSearch();
    // Reopening with openSearch() goes to the restored focus widget; the old query comes back
    // selected, so the next keystroke replaces it.
    QCOMPARE(search->field()->selectedText(), QStringLiteral("禁用表情"));
}

void TestSearch::linkEntryOpensItsPage()
{
    // Loads entry 80 first, so it can be checked that picking a link entry leaves the code box
    // alone.
    entry(80)->click();
    SearchPopup *const search = openSearch();
    type(QStringLiteral("本地翻译"));
    QTest::keyClick(search->field(), Qt::Key_Return);
    // The link entry's whole text is passed to the opener as its address; it is checked, but its
    // text is never shown.
    QCOMPARE(m_opened, QStringList{textOf(99)});
    QVERIFY(entry(99)->isChecked());
    QCOMPARE(m_window->codeBox()->toPlainText(), textOf(80));
}

void TestSearch::leavingClosesIt()
{
    SearchPopup *const search = openSearch();
    type(QStringLiteral("xyzzy"));
    QVERIFY(search->nothingFound()->isVisible());
    QVERIFY(search->nothingFound()->text().contains(QStringLiteral("xyzzy")));
    QVERIFY(!search->matchList()->isVisible());
    m_window->codeBox()->setFocus();
    // Moving the focus away from the field closes the search, with no key pressed.
    QVERIFY(!search->isVisible());
}

void TestSearch::queryShownAsWritten_data()
{
    QTest::addColumn<QString>("query"); // %1: a FIFO no one writes

    QTest::newRow("tag") << "<b>x</b>";
    QTest::newRow("entity") << "a &lt; b";
    // %1 is replaced with the FIFO's path; if the label treated the text as rich text, loading the
    // image would block on the FIFO.
    QTest::newRow("image read from a FIFO") << "<img src=\"%1\">";
    // A high surrogate, "a", a low surrogate and a trailing high surrogate: UTF-16 in which no
    // pair is well formed.
    QTest::newRow("lone surrogates")
        << QString(QChar(0xd83d)) + QStringLiteral("a") + QChar(0xdc00) + QChar(0xd800);
}

void TestSearch::queryShownAsWritten()
{
    QFETCH(QString, query);

    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Declared after `folder`, so its thread is joined before the directory and the FIFO in it are
    // removed.
    const FifoWatch fifo(folder.filePath(QStringLiteral("fifo")));
    QVERIFY(fifo.made());
    if (query.contains(QLatin1String("%1")))
        query = query.arg(folder.filePath(QStringLiteral("fifo")));

    SearchPopup *const search = openSearch();
    type(query);
    QLabel *const nothing = search->nothingFound();
    QVERIFY(nothing->isVisible());
    // The label must contain the query character for character, so tags and entities are shown as
    // typed.
    QVERIFY2(nothing->text().contains(query), qPrintable(nothing->text()));
    const QImage drawn = nothing->grab().toImage();
    // Checked after grab(), which makes the label draw; a reader that had waited on the FIFO would
    // have set the flag.
    QVERIFY(!fifo.readerWaited());

    // Drawn as the same label draws it when told it is plain text.
    const QString text = nothing->text();
    // The label is refilled as explicit plain text; identical pixels mean it already drew the
    // query as plain text.
    nothing->setTextFormat(Qt::PlainText);
    nothing->setText(text);
    QCOMPARE(nothing->grab().toImage(), drawn);

    // The window still answers.
    QTest::keyClick(search->field(), Qt::Key_Escape);
    // Esc must still be handled, so nothing that ran above left the event loop stuck.
    QVERIFY(!search->isVisible());
}

void TestSearch::pasteCutToTheMostLength_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<qsizetype>("kept");

    // 10 × 1024 × 1024 = 10485760 UTF-16 units; half as many emoji, two units each, come to the
    // same length.
    const qsizetype tenMegabytes = 10 * 1024 * 1024;
    QTest::newRow("letters") << QString(tenMegabytes, QLatin1Char('q')) << kMostQueryLength;
    // After one letter, the limit falls between an emoji's two halves.
    QTest::newRow("emoji cut in two")
        << QStringLiteral("q") + QStringLiteral("😀").repeated(tenMegabytes / 2)
        << kMostQueryLength - 1;
    QTest::newRow("emoji") << QStringLiteral("😀").repeated(tenMegabytes / 2) << kMostQueryLength;
}

void TestSearch::pasteCutToTheMostLength()
{
    QFETCH(QString, pasted);
    QFETCH(qsizetype, kept);

    SearchPopup *const search = openSearch();
    QApplication::clipboard()->setText(pasted);
    // Pasted through the clipboard, so the limit must hold for pasted text as well as typed text.
    search->field()->paste();
    QCOMPARE(search->field()->text(), pasted.left(kept));
    QVERIFY(search->nothingFound()->isVisible());
    // The nothing-found label repeats the truncated query, not the full pasted text.
    QVERIFY(search->nothingFound()->text().contains(pasted.left(kept)));
}

void TestSearch::coloursReachTheirContrast_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");

    const SearchColours &c = kSearchColours;
    QTest::newRow("caption, plain row") << c.text << c.background;
    QTest::newRow("caption, selected row") << c.selectedText << c.selection;
    QTest::newRow("code line, plain row") << c.quiet << c.background;
    QTest::newRow("code line, selected row") << c.selectedQuiet << c.selection;
    QTest::newRow("mark, either row") << c.markText << c.markBackground;
    // The placeholder uses the same pair as a plain row's code line.
    QTest::newRow("no match, placeholder") << c.quiet << c.background;
}

void TestSearch::coloursReachTheirContrast()
{
    QFETCH(QColor, text);
    QFETCH(QColor, background);

    // Checks the declared colours; rowsDrawnLegibleAndMarked checks the same colours as they come
    // out on screen.
    const double ratio = contrast(text, background);
    qInfo("%s on %s: %.2f:1", qPrintable(text.name()), qPrintable(background.name()), ratio);
    QVERIFY2(ratio >= 4.5, QByteArray::number(ratio, 'f', 2));
}

void TestSearch::rowsDrawnLegibleAndMarked_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("row");
    // Which line of the row, split at its newlines, must hold the mark; every other line must hold
    // none.
    QTest::addColumn<int>("markedLine"); // 0: the caption's, 1: the code's

    QTest::newRow("initials, selected row") << "jy" << 0 << 0;
    QTest::newRow("initials, plain row") << "jy" << 1 << 0;
    QTest::newRow("group box, plain row") << "wzyh" << 1 << 0;
    QTest::newRow("code, selected row") << "array" << 0 << 1;
    QTest::newRow("code, plain row") << "array" << 1 << 1;
    QTest::newRow("words apart in the code") << "calendar get" << 0 << 1;
    QTest::newRow("code and a deprecation note") << "wp_list_cats" << 0 << 1;
}

void TestSearch::rowsDrawnLegibleAndMarked()
{
    QFETCH(QString, query);
    QFETCH(int, row);
    QFETCH(int, markedLine);

    SearchPopup *const search = openSearch();
    type(query);
    QListWidget *const list = search->matchList();
    QVERIFY(list->count() > row);
    const auto [shot, rect, background] = drawnRow(list, row);
    // Whether this row is the current one decides which declared background it should have.
    const bool selected = row == list->currentRow();

    // The row is split into one equal horizontal band per text line. With a 40-pixel row and two
    // lines, the bands are rows 0..19 and 20..39 of the item rect.
    const int lines = int(list->item(row)->text().count(QLatin1Char('\n'))) + 1;
    QVERIFY(lines > markedLine);
    for (int line = 0; line < lines; ++line) {
        const QRect area(rect.left(), rect.top() + line * rect.height() / lines, rect.width(),
                         rect.height() / lines);
        const Drawn drawn = measure(shot, area, background);
        qInfo("line %d as drawn: text %.2f:1, mark %.2f:1", line, drawn.text, drawn.mark);
        QVERIFY2(drawn.text >= 4.5,
                 qPrintable(QStringLiteral("line %1: %2:1").arg(line).arg(drawn.text)));
        // A band is marked only if it holds at least one exact mark-background pixel, so exactly
        // the expected line must have one.
        QCOMPARE(drawn.marked, line == markedLine);
        if (drawn.marked)
            QVERIFY2(drawn.mark >= 4.5, qPrintable(QString::number(drawn.mark)));
    }
    // What was measured is the row as the colours say.
    QCOMPARE(background, selected ? kSearchColours.selection : kSearchColours.background);
}

void TestSearch::placeholderAndNothingFoundLegible()
{
    SearchPopup *const search = openSearch();
    QLineEdit *const field = search->field();
    QVERIFY(field->text().isEmpty());
    const QImage empty = field->grab().toImage();
    // Inside the frame, where the placeholder stands.
    const QRect inside = field->rect().adjusted(4, 4, -4, -4);
    const QColor base = empty.pixelColor(inside.right(), inside.center().y());
    QCOMPARE(base, kSearchColours.background);
    const Drawn placeholder = measure(empty, inside, base);
    QVERIFY2(placeholder.text >= 4.5, qPrintable(QString::number(placeholder.text)));

    type(QStringLiteral("xyzzy"));
    QLabel *const nothing = search->nothingFound();
    QVERIFY(nothing->isVisible());
    const QImage label = nothing->grab().toImage();
    // The label's rightmost pixel column, halfway down, is taken as its background.
    const QColor behind = label.pixelColor(label.width() - 1, label.height() / 2);
    QCOMPARE(behind, kSearchColours.background);
    const Drawn text = measure(label, label.rect(), behind);
    QVERIFY2(text.text >= 4.5, qPrintable(QString::number(text.text)));
}

void TestSearch::deprecatedRowsSayWhatToUse_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("caption"); // of the row looked at
    // When empty, the row must not mention "弃用" anywhere; otherwise its text's last line must
    // equal this note exactly.
    QTest::addColumn<QString>("note");    // its last line; empty: none

    QTest::newRow("deprecated, found by its code")
        << "wp_list_cats"
        << "显示一份博客的分类列表"
        << "WordPress 2.1.0 起已弃用此写法，请改用 wp_list_categories()";
    QTest::newRow("deprecated, found by its caption, selected")
        << "基于分类"
        << "基于分类的导航"
        << "WordPress 2.2.0 起已弃用此写法，请改用 bloginfo('url')";
    QTest::newRow("deprecated, found by its caption, plain")
        << "fenlei"
        << "基于分类的导航"
        << "WordPress 2.2.0 起已弃用此写法，请改用 bloginfo('url')";
    QTest::newRow("not deprecated, found by its caption") << "表情"
                                                          << "禁用表情" << QString();
    QTest::newRow("not deprecated, found by its code") << "get_calendar"
                                                       << "调用日历" << QString();
}

void TestSearch::deprecatedRowsSayWhatToUse()
{
    QFETCH(QString, query);
    QFETCH(QString, caption);
    QFETCH(QString, note);

    SearchPopup *const search = openSearch();
    type(query);
    QListWidget *const list = search->matchList();
    int row = 0;
    // The first row whose text starts with the caption is the one examined.
    while (row < list->count() && !list->item(row)->text().startsWith(caption))
        ++row;
    QVERIFY(row < list->count());
    // What a screen reader says of the row holds the note.
    const QString said = list->item(row)->text();
    if (note.isEmpty())
        QVERIFY2(!said.contains(QStringLiteral("弃用")), qPrintable(said));
    else
        QCOMPARE(said.section(QLatin1Char('\n'), -1), note);

    // The note is drawn as a line of its own below the others: the row
    // holds as many bands of ink as its text has lines.
    list->scrollToItem(list->item(row));
    const auto [shot, rect, background] = drawnRow(list, row);
    int bands = 0;
    bool inBand = false;
    // Scans the row one pixel row at a time; a band starts wherever a row with ink follows one
    // without, so three lines of text separated by blank rows give 3.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const bool ink =
            !inkRuns(shot, QRect(rect.left(), y, rect.width(), 1), background).isEmpty();
        bands += ink && !inBand;
        inBand = ink;
    }
    QCOMPARE(bands, int(said.count(QLatin1Char('\n'))) + 1);
}

void TestSearch::groupMarkLiesOnTheGroupCaption_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("marked"); // the group box caption's marked characters

    QTest::newRow("initials, selected row") << "wzyh" << 0 << "网站优化";
    QTest::newRow("initials, plain row") << "wzyh" << 1 << "网站优化";
    QTest::newRow("characters, start of the caption") << "网站统计" << 1 << "网站统计";
}

void TestSearch::groupMarkLiesOnTheGroupCaption()
{
    QFETCH(QString, query);
    QFETCH(int, row);
    QFETCH(QString, marked);

    SearchPopup *const search = openSearch();
    type(query);
    QListWidget *const list = search->matchList();
    QVERIFY(list->count() > row);
    const auto [shot, rect, background] = drawnRow(list, row);

    // The group box's caption ends the row's first line. The mark is as wide
    // as the marked characters in bold, and right of it, on its line, no
    // more is drawn than the rest of that caption.
    QString group;
    // The first line of the row, which ends with the group box's caption.
    const QString first = list->item(row)->text().section(QLatin1Char('\n'), 0, 0);
    // Picks the group whose caption ends that line; if several match, the last one in the list
    // wins.
    for (const GroupBox &box : catalogueGroups()) {
        if (first.endsWith(QString::fromUtf8(box.caption)))
            group = QString::fromUtf8(box.caption);
    }
    QVERIFY(group.contains(marked));
    // The characters after the marked part: with group "网站统计" and marked "网站统计", rest is empty.
    const QString rest = group.mid(group.indexOf(marked) + marked.size());
    // Starts inverted so the first mark pixel sets all three bounds; right > left then confirms
    // that a mark was found.
    int left = rect.right();
    int right = rect.left();
    int bottom = rect.top();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (shot.pixelColor(x, y) == kSearchColours.markBackground) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    QVERIFY(right > left);
    QFont bold = list->font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(marked);
    // The mark's width counts both edge columns (right + 1 − left). With the mark spanning 10 to
    // 57 it is 48 pixels wide, so a bold width of 47 passes and 51 fails.
    QVERIFY2(std::abs(right + 1 - left - width) <= 2,
             qPrintable(
                 QStringLiteral("mark %1 to %2, %3 wide in bold").arg(left).arg(right).arg(width)));
    // Looks for ink from the column after the mark down to the mark's lowest row. drawnBeyond is
    // the distance from the mark's right edge to the last inky column, and it may not exceed the
    // plain-weight width of `rest`; when `rest` is empty, no ink at all may appear there.
    const QList<InkRun> beyond = inkRuns(
        shot, QRect(QPoint(right + 1, rect.top()), QPoint(rect.right() - 1, bottom)), background);
    const int drawnBeyond = beyond.isEmpty() ? 0 : beyond.last().right - right;
    QVERIFY2(drawnBeyond <= QFontMetrics(list->font()).horizontalAdvance(rest),
             qPrintable(QStringLiteral("%1 pixels drawn right of the mark").arg(drawnBeyond)));
}

void TestSearch::dollarReadsAsDollar()
{
    // The Song face draws "$" as an "S"; code's "$" has a bar that reaches
    // below the line, where no letter of "Sname" goes.
    SearchPopup *const search = openSearch();
    QLineEdit *const field = search->field();
    // The space after the "S" keeps the cursor's ink apart from the letter's.
    type(QStringLiteral("$ S "));
    const QImage typed = field->grab().toImage();
    // Inset by 3 pixels to stay off the frame. The background is sampled at the inner right edge,
    // halfway down, where the short text does not reach.
    const QRect inside = field->rect().adjusted(3, 3, -3, -3);
    const QList<InkRun> inField =
        inkRuns(typed, inside, typed.pixelColor(inside.right(), inside.center().y()));
    // Run 0 is the "$" and run 1 the "S"; the "$" must reach lower than the "S".
    QVERIFY2(inField.size() >= 2, qPrintable(QString::number(inField.size())));
    QVERIFY2(inField[0].bottom > inField[1].bottom,
             qPrintable(
                 QStringLiteral("$ to %1, S to %2").arg(inField[0].bottom).arg(inField[1].bottom)));

    // The code line of a match: "$name = date('YmdHis') ...".
    field->clear();
    type(QStringLiteral("ymdhis"));
    QListWidget *const list = search->matchList();
    QVERIFY(list->count() >= 1);
    QVERIFY(list->item(0)->text().section(QLatin1Char('\n'), 1).startsWith(QLatin1Char('$')));
    const QImage shot = list->viewport()->grab().toImage();
    const QRect rect = list->visualItemRect(list->item(0));
    // Only the left half of the row's lower half is scanned, where the code line starts with "$"
    // followed by "name".
    const QRect codeLine(rect.left(), rect.center().y(), rect.width() / 2,
                         rect.bottom() - rect.center().y());
    const QList<InkRun> inRow =
        inkRuns(shot, codeLine, shot.pixelColor(rect.right() - 1, rect.top() + 1));
    QVERIFY2(inRow.size() >= 2, qPrintable(QString::number(inRow.size())));
    QVERIFY2(
        inRow[0].bottom > inRow[1].bottom,
        qPrintable(QStringLiteral("$ to %1, n to %2").arg(inRow[0].bottom).arg(inRow[1].bottom)));
}

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
