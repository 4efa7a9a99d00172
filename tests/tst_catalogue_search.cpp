// Finding entries without widgets: which entries a query names and in what
// order (captions, then group boxes, then code; within each the fit, then
// number order), by characters, pinyin, initials and words apart; which
// characters each match marks; for a match in the code where it stands and
// on which line; and that every caption's Han characters have their pinyin.
#include "catalogue/catalogue_search.h"
#include "catalogue/han_readings.h"

#include <QTest>

using namespace quillo;

// Registers the three enums with the meta-type system so they can be test-data columns and QList
// elements read by QFETCH.
Q_DECLARE_METATYPE(MatchPlace)
Q_DECLARE_METATYPE(MatchFit)
Q_DECLARE_METATYPE(MatchKind)

namespace {

QString textOf(const SnippetEntry &entry)
{
    // Entry texts are UTF-8. Match positions are compared against this decoded QString, so they
    // count UTF-16 units.
    return QString::fromUtf8(entry.text);
}

// The marked pieces of a text, in order.
QStringList marked(const QString &text, const QList<MarkedSpan> &marks)
{
    // Each mark is a start and a length into text. The pieces come out in the order of the marks
    // list, so the expected lists below also fix the order of the marks.
    QStringList out;
    for (const MarkedSpan &mark : marks)
        out << text.mid(mark.at, mark.length);
    return out;
}

const EntryMatch *matchOf(const std::vector<EntryMatch> &found, int number)
{
    // Returns the first match for the entry number, or null when the entry was not found, which
    // the caller turns into a failure.
    const auto match = std::find_if(found.begin(), found.end(), [number](const EntryMatch &m) {
        return m.entry->number == number;
    });
    return match == found.end() ? nullptr : &*match;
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
    void longQueryCut_data();
    void longQueryCut();
    void asChineseUsersType_data();
    void asChineseUsersType();
    void readsTheQueryAs_data();
    void readsTheQueryAs();
    void marksWhatMatched_data();
    void marksWhatMatched();
    void everyCaptionHasItsPinyin();
    void noCaptionStartsAnother();
    void polyphonesHaveEveryReading_data();
    void polyphonesHaveEveryReading();

private:
    // Built once with the test object and shared by every test. Being const, only its const
    // members such as find() can be called.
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
    // The query stands in entry 93's caption and only in entry 83's code, so the caption match
    // comes first although 83 has the lower number.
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
    // "php" stands in four captions (24 to 27), which come first, followed by the code match of
    // entry 1. A count of -1 leaves the total unchecked.
    QTest::newRow("many: captions first")
        << "php" << QList<int>{24, 25, 26, 27, 1}
        << QList<P>{P::Caption, P::Caption, P::Caption, P::Caption, P::Code} << -1;
    QTest::newRow("spaces around")
        << "  disable_emojis_tinymce  " << QList<int>{80} << QList<P>{P::Code} << 1;
    // The query is the function name, then kMostQueryLength spaces, then "xyzzy". The cut keeps
    // the name and some spaces, which are trimmed, so only entry 80 is found. If "xyzzy" were
    // read, as a word apart matching nowhere it would leave nothing.
    QTest::newRow("what lies beyond the longest query is not read")
        << QStringLiteral("disable_emojis_tinymce") + QString(kMostQueryLength, QLatin1Char(' '))
               + QStringLiteral("xyzzy")
        << QList<int>{80} << QList<P>{P::Code} << 1;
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
    // The catalogue's own search answers the same.
    const std::vector<EntryMatch> again = searchCatalogue(query);
    // The free function must give the same entries in the same order as the member search.
    QCOMPARE(again.size(), found.size());
    for (std::size_t i = 0; i < found.size(); ++i)
        QCOMPARE(again[i].entry, found[i].entry);
    // The indexing below needs at least as many matches as expected first entries.
    QVERIFY(found.size() >= std::size_t(first.size()));
    for (qsizetype i = 0; i < first.size(); ++i) {
        QCOMPARE(found[std::size_t(i)].entry->number, first[i]);
        QCOMPARE(found[std::size_t(i)].place, places[i]);
    }
    // Within each place, number order.
    for (std::size_t i = 1; i < found.size(); ++i) {
        // Neighbours in the same place must rise strictly in number, which also rules out an entry
        // twice in one place. A change of place must go up in the enum's order, so caption matches
        // never follow group or code ones.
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
    // The empty line skips the exact line compare, and only the containment checks below run for
    // this row.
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
    // at must be the first occurrence in the full text ignoring case, and length the query's
    // length. For example, the upper-case query of the second row must land on its lower-case
    // text.
    QCOMPARE(match->at, text.indexOf(query, 0, Qt::CaseInsensitive));
    QCOMPARE(match->length, query.size());
    QCOMPARE(text.mid(match->at, match->length).compare(query, Qt::CaseInsensitive), 0);
    if (!line.isEmpty())
        QCOMPARE(match->line, line);
    // The line must be a single line holding the query. The second row's expected line has no
    // leading whitespace, so the line comes back without its indentation.
    QVERIFY(match->line.contains(query, Qt::CaseInsensitive));
    QVERIFY(!match->line.contains(QLatin1Char('\n')));
}

void TestCatalogueSearch::eachEntryAtMostOnce()
{
    // "the" stands in captions, group boxes' captions and code alike.
    for (const char *query : {"the", "e", "标签"}) {
        // These queries stand in several places at once, so an entry hit both by caption and by
        // code must still be listed once.
        const std::vector<EntryMatch> found = m_search.find(QString::fromUtf8(query));
        QVERIFY(!found.empty());
        QSet<int> numbers;
        for (const EntryMatch &match : found) {
            QVERIFY2(!numbers.contains(match.entry->number), query);
            numbers.insert(match.entry->number);
        }
    }
}

void TestCatalogueSearch::longQueryCut_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("read"); // what the search reads of it

    // The emoji is two UTF-16 units, so a cut counted in units can fall in the middle of it.
    const QString most(kMostQueryLength, QLatin1Char('q'));
    const QString emoji = QStringLiteral("😀");
    QTest::newRow("short") << "get_sidebar"
                           << "get_sidebar";
    QTest::newRow("at the limit") << most << most;
    QTest::newRow("beyond the limit") << most + "get_sidebar" << most;
    // The query is "q" followed by kMostQueryLength emoji. With an even limit such as 8, the first
    // 8 units are "q", three emoji and half of a fourth. The half is dropped, leaving "q" and 8 /
    // 2 - 1 = 3 emoji.
    QTest::newRow("limit inside a character")
        << QStringLiteral("q") + emoji.repeated(kMostQueryLength)
        << QStringLiteral("q") + emoji.repeated(kMostQueryLength / 2 - 1);
    // Without a leading "q" the limit falls between emoji: 8 units are exactly 4 of them.
    QTest::newRow("limit after a character")
        << emoji.repeated(kMostQueryLength) << emoji.repeated(kMostQueryLength / 2);
}

void TestCatalogueSearch::longQueryCut()
{
    QFETCH(QString, query);
    QFETCH(QString, read);

    QCOMPARE(cappedQuery(query).toString(), read);
}

void TestCatalogueSearch::asChineseUsersType_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<int>>("found"); // every entry found, in order
    QTest::addColumn<QList<MatchPlace>>("places");
    QTest::addColumn<QList<MatchFit>>("fits");

    using P = MatchPlace;
    using F = MatchFit;
    QTest::newRow("full pinyin") << "jinyongbiaoqing" << QList<int>{80} << QList<P>{P::Caption}
                                 << QList<F>{F::Pinyin};
    QTest::newRow("syllables apart")
        << "jin yong biao qing" << QList<int>{80} << QList<P>{P::Caption} << QList<F>{F::Pinyin};
    QTest::newRow("initials") << "jybq" << QList<int>{80} << QList<P>{P::Caption}
                              << QList<F>{F::Initials};
    QTest::newRow("initials, then characters")
        << "jy表情" << QList<int>{80} << QList<P>{P::Caption} << QList<F>{F::Initials};
    QTest::newRow("upper case pinyin")
        << "JYBQ" << QList<int>{80} << QList<P>{P::Caption} << QList<F>{F::Initials};
    QTest::newRow("a syllable still being typed")
        << "jinyongbiaoq" << QList<int>{80} << QList<P>{P::Caption} << QList<F>{F::Pinyin};
    // All five captions starting with 禁用 come back in number order, with the same fit.
    QTest::newRow("the start of five captions")
        << "jinyong" << QList<int>{74, 75, 76, 78, 80} << QList<P>(5, P::Caption)
        << QList<F>(5, F::Pinyin);
    // Entry 68 starts with fenlei and so comes first despite its number. The other four hold it
    // further in and follow in number order, which shows that fit sorts before number.
    QTest::newRow("from the start first, then parts")
        << "fenlei" << QList<int>{68, 17, 30, 36, 53} << QList<P>(5, P::Caption)
        << QList<F>{F::Pinyin, F::Part, F::Part, F::Part, F::Part};
    QTest::newRow("characters as typed before pinyin")
        << "禁用" << QList<int>{74, 75, 76, 78, 80} << QList<P>(5, P::Caption)
        << QList<F>(5, F::Start);
    // Entry 96 starts with 评论头像, while 81 holds it after 随机, so 96 comes first.
    QTest::newRow("the whole caption first")
        << "评论头像" << QList<int>{96, 81} << QList<P>(2, P::Caption)
        << QList<F>{F::Start, F::Part};
    QTest::newRow("polyphone: 行 read hang")
        << "pinglunpaihang" << QList<int>{98} << QList<P>{P::Caption} << QList<F>{F::Pinyin};
    // Here 重 sits in the middle of entry 94's caption, hence the fit is Part. It is found only
    // because the readings include chong.
    QTest::newRow("polyphone: 重 read chong, further in")
        << "chongmingming" << QList<int>{94} << QList<P>{P::Caption} << QList<F>{F::Part};
    QTest::newRow("polyphone: 调 read diao")
        << "diaoyongrili" << QList<int>{39} << QList<P>{P::Caption} << QList<F>{F::Pinyin};
    QTest::newRow("polyphone: 调 read tiao")
        << "tiaoyong" << QList<int>{39} << QList<P>{P::Caption} << QList<F>{F::Pinyin};
    QTest::newRow("group box caption by pinyin")
        << "wangzhanyouhua" << QList<int>{72, 73, 74, 75, 76, 77, 78, 79, 80, 81}
        << QList<P>(10, P::Group) << QList<F>(10, F::Pinyin);
    QTest::newRow("words in the caption, any order")
        << "tupian wenzhang" << QList<int>{82} << QList<P>{P::Caption} << QList<F>{F::Apart};
    // The code's underscore is read as a space, and a typed hyphen stands for it too, so "get
    // calendar" and "get-calendar" both reach get_calendar.
    QTest::newRow("underscore in the code as a space")
        << "get calendar" << QList<int>{39} << QList<P>{P::Code} << QList<F>{F::Part};
    QTest::newRow("words in the code, any order")
        << "calendar get" << QList<int>{39} << QList<P>{P::Code} << QList<F>{F::Apart};
    QTest::newRow("hyphen typed for the underscore")
        << "get-calendar" << QList<int>{39} << QList<P>{P::Code} << QList<F>{F::Part};
    // "emoji" matches only in entry 80's code and 禁用 in its caption. The match is reported at the
    // caption with fit Apart.
    QTest::newRow("one word in the caption, one in the code")
        << "emoji 禁用" << QList<int>{80} << QList<P>{P::Caption} << QList<F>{F::Apart};
    QTest::newRow("one word matches nowhere")
        << "calendar xyzzy" << QList<int>{} << QList<P>{} << QList<F>{};
    QTest::newRow("no pinyin spells it") << "qqqq" << QList<int>{} << QList<P>{} << QList<F>{};
}

void TestCatalogueSearch::asChineseUsersType()
{
    QFETCH(QString, query);
    QFETCH(QList<int>, found);
    QFETCH(QList<MatchPlace>, places);
    QFETCH(QList<MatchFit>, fits);

    const std::vector<EntryMatch> matches = m_search.find(query);
    QList<int> numbers;
    for (const EntryMatch &match : matches)
        numbers << match.entry->number;
    // Compares the whole list, so an extra or missing entry fails even when the first ones agree.
    QCOMPARE(numbers, found);
    for (qsizetype i = 0; i < found.size(); ++i) {
        QCOMPARE(matches[std::size_t(i)].place, places[i]);
        QCOMPARE(matches[std::size_t(i)].fit, fits[i]);
    }
}

void TestCatalogueSearch::readsTheQueryAs_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("first"); // the best match's entry
    QTest::addColumn<MatchKind>("kind");

    using K = MatchKind;
    QTest::newRow("a piece of the caption") << "表情" << 80 << K::Caption;
    // Five captions start with 禁用, and the lowest number, 74, is best.
    QTest::newRow("the caption's start") << "禁用" << 74 << K::Caption;
    QTest::newRow("characters with spaces between") << "禁用 表情" << 80 << K::Caption;
    QTest::newRow("pinyin from the start") << "jinyong" << 74 << K::Pinyin;
    QTest::newRow("syllables apart") << "jin yong biao qing" << 80 << K::Pinyin;
    QTest::newRow("pinyin further in") << "paihang" << 98 << K::Pinyin;
    QTest::newRow("pinyin further in, before the start of others") << "fenlei" << 68 << K::Pinyin;
    // "biaoq" starts entry 66's caption, read biao qian, but reaches entry 80's only further in,
    // so 66 wins.
    QTest::newRow("the last syllable still being typed") << "biaoq" << 66 << K::Pinyin;
    QTest::newRow("initials") << "jybq" << 80 << K::Initials;
    // "dh" are the initials of entry 15's last two characters, 导航.
    QTest::newRow("initials further in") << "dh" << 15 << K::Initials;
    QTest::newRow("initials, then characters") << "jy表情" << 80 << K::Initials;
    QTest::newRow("pinyin, then characters") << "jinyong表情" << 80 << K::Pinyin;
    QTest::newRow("words apart: characters and pinyin") << "wenzhang 图片" << 82 << K::Pinyin;
    QTest::newRow("words apart: pinyin and initials") << "tupian wz" << 82 << K::Initials;
    QTest::newRow("words apart: one in the caption, one in the code")
        << "emoji 禁用" << 80 << K::Caption;
    QTest::newRow("a group box's caption") << "网站优化" << 72 << K::Group;
    QTest::newRow("a group box's caption by initials") << "wzyh" << 72 << K::Group;
    QTest::newRow("the code") << "get_calendar" << 39 << K::Code;
    QTest::newRow("words apart in the code") << "calendar get" << 39 << K::Code;
}

void TestCatalogueSearch::readsTheQueryAs()
{
    QFETCH(QString, query);
    QFETCH(int, first);
    QFETCH(MatchKind, kind);

    // Uses the free search and checks only the best match's entry and kind.
    const std::vector<EntryMatch> found = searchCatalogue(query);
    QVERIFY(!found.empty());
    QCOMPARE(found.front().entry->number, first);
    QCOMPARE(found.front().kind, kind);
}

void TestCatalogueSearch::marksWhatMatched_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("caption"); // the caption's marked pieces
    QTest::addColumn<QStringList>("group");   // the group box caption's
    QTest::addColumn<QStringList>("line");    // the code line's

    // Each row has three lists, and an empty list means nothing there may be marked.
    QTest::newRow("initials") << "jybq" << 80 << QStringList{"禁用表情"} << QStringList{}
                              << QStringList{};
    // Only 排行 in 评论排行 is marked, not the whole caption.
    QTest::newRow("pinyin of a part")
        << "paihang" << 98 << QStringList{"排行"} << QStringList{} << QStringList{};
    // The marks cover the characters the typed pinyin reaches, 禁用表, and leave 情 unmarked.
    QTest::newRow("a syllable's beginning")
        << "jinyongbiao" << 80 << QStringList{"禁用表"} << QStringList{} << QStringList{};
    QTest::newRow("mixed") << "jy表情" << 80 << QStringList{"禁用表情"} << QStringList{}
                           << QStringList{};
    QTest::newRow("characters") << "表情" << 80 << QStringList{"表情"} << QStringList{}
                                << QStringList{};
    QTest::newRow("Latin letters of a caption")
        << "alt" << 88 << QStringList{"alt"} << QStringList{} << QStringList{};
    // The marks follow the caption's order, 文章 before 图片, not the order in which the words were
    // typed.
    QTest::newRow("words apart in a caption")
        << "tupian wenzhang" << 82 << QStringList{"文章", "图片"} << QStringList{} << QStringList{};
    // The caption has a space between pingback and 链接. The space stays unmarked, splitting the
    // mark in two though it was never typed.
    QTest::newRow("a space in the caption need not be typed")
        << "pingback链接" << 7 << QStringList{"pingback", "链接"} << QStringList{} << QStringList{};
    QTest::newRow("group box") << "wzyh" << 72 << QStringList{} << QStringList{"网站优化"}
                               << QStringList{};
    QTest::newRow("words apart in the code")
        << "calendar get" << 39 << QStringList{} << QStringList{} << QStringList{"get", "calendar"};
    // One piece spans the underscore that the typed space stood for.
    QTest::newRow("underscore read as a space")
        << "get calendar" << 39 << QStringList{} << QStringList{} << QStringList{"get_calendar"};
    // Each word is marked where it matched: 禁用 in the caption, emoji in the code line.
    QTest::newRow("caption and code")
        << "emoji 禁用" << 80 << QStringList{"禁用"} << QStringList{} << QStringList{"emoji"};
}

void TestCatalogueSearch::marksWhatMatched()
{
    QFETCH(QString, query);
    QFETCH(int, number);
    QFETCH(QStringList, caption);
    QFETCH(QStringList, group);
    QFETCH(QStringList, line);

    const std::vector<EntryMatch> found = m_search.find(query);
    const EntryMatch *const match = matchOf(found, number);
    QVERIFY(match);
    QCOMPARE(marked(QString::fromUtf8(match->entry->caption), match->captionMarks), caption);
    QCOMPARE(
        marked(QString::fromUtf8(catalogueGroup(match->entry->group)->caption), match->groupMarks),
        group);
    QCOMPARE(marked(match->line, match->lineMarks), line);
}

void TestCatalogueSearch::everyCaptionHasItsPinyin()
{
    QStringList captions;
    for (const GroupBox &group : catalogueGroups())
        captions << QString::fromUtf8(group.caption);
    for (const SnippetEntry &entry : catalogueEntries())
        captions << QString::fromUtf8(entry.caption);
    for (const QString &caption : captions) {
        for (const char32_t c : caption.toUcs4()) {
            // Only Han characters are checked. Latin letters, digits and punctuation in captions
            // are skipped.
            if (QChar::script(c) != QChar::Script_Han)
                continue;
            const std::string_view readings = hanReadings(c);
            QVERIFY2(!readings.empty(), qPrintable(caption));
            // Readings must be lowercase ASCII letters separated by spaces, the form that
            // polyphonesHaveEveryReading splits apart.
            for (const char r : readings)
                QVERIFY2((r >= 'a' && r <= 'z') || r == ' ', qPrintable(caption));
        }
    }
}

void TestCatalogueSearch::noCaptionStartsAnother()
{
    // Typing a whole caption lists that entry first only while no other
    // caption starts with it: both would match from their start.
    QStringList entries;
    for (const SnippetEntry &entry : catalogueEntries())
        entries << QString::fromUtf8(entry.caption).toCaseFolded();
    QStringList groups;
    for (const GroupBox &group : catalogueGroups())
        groups << QString::fromUtf8(group.caption).toCaseFolded();
    // Entry captions are compared only with each other, and group captions likewise.
    for (const QStringList &captions : {entries, groups}) {
        for (const QString &caption : captions) {
            for (const QString &other : captions) {
                // A caption compared with itself passes through the equality test.
                QVERIFY2(other == caption || !other.startsWith(caption),
                         qPrintable(caption + QStringLiteral(" starts ") + other));
            }
        }
    }
}

void TestCatalogueSearch::polyphonesHaveEveryReading_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QStringList>("readings"); // at least these

    // 行 must read hang for "pinglunpaihang" to find entry 98 above.
    QTest::newRow("行 in 排行") << "行" << QStringList{"hang", "xing"};
    QTest::newRow("重 in 重命名") << "重" << QStringList{"chong", "zhong"};
    QTest::newRow("调 in 调用") << "调" << QStringList{"diao", "tiao"};
    QTest::newRow("的") << "的" << QStringList{"de", "di"};
}

void TestCatalogueSearch::polyphonesHaveEveryReading()
{
    QFETCH(QString, character);
    QFETCH(QStringList, readings);

    // Takes the first code point of the one-character string, so a character outside the BMP would
    // still be read whole.
    const std::string_view all = hanReadings(character.toUcs4().at(0));
    // Readings are split on single spaces. The listed readings must all be among them, and others
    // may be present too.
    const QStringList have = QString::fromLatin1(all.data(), qsizetype(all.size())).split(' ');
    for (const QString &reading : readings)
        QVERIFY2(have.contains(reading), qPrintable(have.join(' ')));
}

// Starts a QCoreApplication only, as no test here builds a widget.
QTEST_GUILESS_MAIN(TestCatalogueSearch)
#include "tst_catalogue_search.moc"
