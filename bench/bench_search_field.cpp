// In-process benchmarks of the search field with the longest query it takes:
// pasting 10 MB into it, and a keystroke on a query of the most length made
// of plain letters, of alternating right-to-left override and right-to-left
// marks (what makes Qt's text shaping slowest), of emoji and of lone
// surrogates. Each keystroke is timed with the Backspace that undoes it and
// both repaints, so a row is two keystrokes. Run on the offscreen platform;
// not a test, asserts no times.
#include "catalogue/catalogue_search.h"
#include "platform/look.h"
#include "ui/main_window/search_popup.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace quillo;

class BenchSearchField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void paste10Megabytes();
    void keystrokeOnLongestQuery_data();
    void keystrokeOnLongestQuery();

private:
    std::unique_ptr<QWidget> m_window;
    SearchPopup *m_search = nullptr;
};

void BenchSearchField::initTestCase()
{
    platform::prepareLook();
}

void BenchSearchField::init()
{
    // The popup over a window of the main window's size, on screen.
    m_window = std::make_unique<QWidget>();
    m_window->resize(816, 679);
    m_search = new SearchPopup(m_window.get());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_search->open();
}

void BenchSearchField::cleanup()
{
    m_window.reset();
}

void BenchSearchField::paste10Megabytes()
{
    const QString pasted(10 * 1024 * 1024, QLatin1Char('q'));
    QApplication::clipboard()->setText(pasted);
    QLineEdit *const field = m_search->field();
    QBENCHMARK {
        field->clear();
        field->paste();
        m_search->repaint();
    }
    QCOMPARE(field->text().size(), kMostQueryLength);
}

void BenchSearchField::keystrokeOnLongestQuery_data()
{
    QTest::addColumn<QString>("unit"); // repeated to the most length

    QTest::newRow("plain letters") << QStringLiteral("q");
    QTest::newRow("alternating U+202E U+200F") << QStringLiteral("\u202e\u200f");
    QTest::newRow("emoji") << QStringLiteral("😀");
    // Low halves: two of them never make a pair.
    QTest::newRow("lone surrogates") << QString(QChar(0xdc00));
}

void BenchSearchField::keystrokeOnLongestQuery()
{
    QFETCH(QString, unit);

    QLineEdit *const field = m_search->field();
    // One character short of the most length; the keystroke fills it.
    const QString typed = unit.right(unit.size() == 2 && unit.at(0).isHighSurrogate() ? 2 : 1);
    QString query = unit.repeated(kMostQueryLength / unit.size() + 1);
    query.truncate(kMostQueryLength - typed.size());
    field->setText(query);
    QInputMethodEvent keystroke;
    keystroke.setCommitString(typed);
    QBENCHMARK {
        QApplication::sendEvent(field, &keystroke);
        m_search->repaint();
        QTest::keyClick(field, Qt::Key_Backspace);
        m_search->repaint();
    }
    QCOMPARE(field->text(), query);
    QApplication::sendEvent(field, &keystroke);
    QCOMPARE(field->text().size(), kMostQueryLength);
}

QTEST_MAIN(BenchSearchField)
#include "bench_search_field.moc"
