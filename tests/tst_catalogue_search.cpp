// Finding entries without widgets: which entries a query names and in what
// order (captions, then group boxes, then code, each in number order), and
// for a match in the code where it stands and on which line.
#include "catalogue/catalogue_search.h"

#include <QTest>

using namespace quillo;

Q_DECLARE_METATYPE(MatchPlace)

namespace {

QString textOf(const SnippetEntry &entry)
{
    return QString::fromUtf8(entry.text.data(), static_cast<qsizetype>(entry.text.size()));
}

} // namespace

class TestCatalogueSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void order_data();
    void order();
    void codeMatchPointsAtTheFirstOccurrence_data();
    void codeMatchPointsAtTheFirstOccurrence();
    void eachEntryAtMostOnce();

private:
    const CatalogueSearch m_search;
};

void TestCatalogueSearch::order_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<int>>("first");         // the first entries found, in order
    QTest::addColumn<QList<MatchPlace>>("places"); // where each of those matched
    QTest::addColumn<int>("count");                // how many in all; -1: not checked

    using P = MatchPlace;
    QTest::newRow("caption") << "禁用表情" << QList<int>{80} << QList<P>{P::Caption} << 1;
    QTest::newRow("part of captions, then the code")
        << "百度" << QList<int>{93, 83} << QList<P>{P::Caption, P::Code} << 2;
    QTest::newRow("group box caption")
        << "网站优化" << QList<int>{72, 73, 74, 75, 76, 77, 78, 79, 80, 81}
        << QList<P>(10, P::Group) << 10;
    QTest::newRow("function only one entry calls")
        << "disable_emojis_tinymce" << QList<int>{80} << QList<P>{P::Code} << 1;
    QTest::newRow("mixed case") << "DISABLE_Emojis_TinyMCE" << QList<int>{80} << QList<P>{P::Code}
                                << 1;
    QTest::newRow("caption in other case")
        << "smtp" << QList<int>{92} << QList<P>{P::Caption} << -1;
    QTest::newRow("Chinese in the code, caption first")
        << "维护模式" << QList<int>{90} << QList<P>{P::Caption} << 1;
    QTest::newRow("Chinese only in the code")
        << "百度翻译" << QList<int>{83} << QList<P>{P::Code} << 1;
    QTest::newRow("many: captions first")
        << "php" << QList<int>{24, 25, 26, 27, 1}
        << QList<P>{P::Caption, P::Caption, P::Caption, P::Caption, P::Code} << -1;
    QTest::newRow("spaces around")
        << "  disable_emojis_tinymce  " << QList<int>{80} << QList<P>{P::Code} << 1;
    QTest::newRow("nothing") << "xyzzy" << QList<int>{} << QList<P>{} << 0;
    QTest::newRow("blank") << "   " << QList<int>{} << QList<P>{} << 0;
    QTest::newRow("empty") << "" << QList<int>{} << QList<P>{} << 0;
}

void TestCatalogueSearch::order()
{
    QFETCH(QString, query);
    QFETCH(QList<int>, first);
    QFETCH(QList<MatchPlace>, places);
    QFETCH(int, count);

    const std::vector<EntryMatch> found = m_search.find(query);
    if (count >= 0)
        QCOMPARE(int(found.size()), count);
    QVERIFY(found.size() >= std::size_t(first.size()));
    for (qsizetype i = 0; i < first.size(); ++i) {
        QCOMPARE(found[std::size_t(i)].entry->number, first[i]);
        QCOMPARE(found[std::size_t(i)].place, places[i]);
    }
    // Within each place, number order.
    for (std::size_t i = 1; i < found.size(); ++i) {
        if (found[i].place == found[i - 1].place)
            QVERIFY(found[i].entry->number > found[i - 1].entry->number);
        else
            QVERIFY(found[i].place > found[i - 1].place);
    }
}

void TestCatalogueSearch::codeMatchPointsAtTheFirstOccurrence_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("line");

    QTest::newRow("one line") << "get_sidebar" << 25 << "<?php get_sidebar(); ?>";
    QTest::newRow("indented line, other case")
        << "REMOVE_ACTION('admin_print_scripts'" << 80
        << "remove_action('admin_print_scripts', 'print_emoji_detection_script');";
    QTest::newRow("Chinese") << "百度翻译" << 83 << "";
}

void TestCatalogueSearch::codeMatchPointsAtTheFirstOccurrence()
{
    QFETCH(QString, query);
    QFETCH(int, number);
    QFETCH(QString, line);

    const std::vector<EntryMatch> found = m_search.find(query);
    const auto match = std::find_if(found.begin(), found.end(), [number](const EntryMatch &m) {
        return m.entry->number == number;
    });
    QVERIFY(match != found.end());
    QCOMPARE(match->place, MatchPlace::Code);
    const QString text = textOf(*match->entry);
    QCOMPARE(match->at, text.indexOf(query, 0, Qt::CaseInsensitive));
    QCOMPARE(match->length, query.size());
    QCOMPARE(text.mid(match->at, match->length).compare(query, Qt::CaseInsensitive), 0);
    if (!line.isEmpty())
        QCOMPARE(match->line, line);
    QVERIFY(match->line.contains(query, Qt::CaseInsensitive));
    QVERIFY(!match->line.contains(QLatin1Char('\n')));
}

void TestCatalogueSearch::eachEntryAtMostOnce()
{
    // "the" stands in captions, group boxes' captions and code alike.
    for (const char *query : {"the", "e", "标签"}) {
        const std::vector<EntryMatch> found = m_search.find(QString::fromUtf8(query));
        QVERIFY(!found.empty());
        QSet<int> numbers;
        for (const EntryMatch &match : found) {
            QVERIFY2(!numbers.contains(match.entry->number), query);
            numbers.insert(match.entry->number);
        }
    }
}

QTEST_GUILESS_MAIN(TestCatalogueSearch)
#include "tst_catalogue_search.moc"
