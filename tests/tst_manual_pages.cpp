// The English and the Chinese manual page against what they describe: each
// documents exactly our options, in its synopsis and its list of options,
// and each explains every kind of match the search makes, with the same
// examples, each of which the search finds by that kind. (How the pages
// render is the install test's.)
#include "app/command_line_options.h"
#include "catalogue/catalogue_search.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace quillo;

// Declared so that MatchPlace and MatchFit can be QTest data columns and be read back with QFETCH
// in searchKinds.
Q_DECLARE_METATYPE(quillo::MatchPlace)
Q_DECLARE_METATYPE(quillo::MatchFit)

namespace {

// A page that cannot be opened yields an empty string. options() turns that into a failure naming
// the page. searchKinds() sees it only as a missing quoted example.
QString pageSource(const QString &name)
{
    QFile file(QStringLiteral(QUILLO_DIST_FOLDER "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // As typed: "\-\-list" is --list.
    return QString::fromUtf8(file.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
}

// The section headed `heading`, up to the next one.
QStringList section(const QString &source, const QString &heading)
{
    // Collects the lines after a .SH line whose title equals heading, up to the next .SH line. The
    // heading lines themselves are left out. Every .SH line resets inside, so a second section
    // with the same title would be collected too. A heading that never occurs gives an empty list.
    QStringList lines;
    bool inside = false;
    for (const QString &line : source.split(QLatin1Char('\n'))) {
        // mid(4) skips the four characters of ".SH ". trimmed() drops trailing spaces and a
        // carriage return, so ".SH OPTIONS\r" still matches "OPTIONS".
        if (line.startsWith(QLatin1String(".SH ")))
            inside = line.mid(4).trimmed() == heading;
        else if (inside)
            lines << line;
    }
    return lines;
}

QSet<QString> longOptionsIn(const QStringList &lines)
{
    // The lookbehind rejects a word character or hyphen before the two dashes, so "a--b" and
    // "---x" are not counted. A name starts with a lowercase letter, then letters and hyphens:
    // "--list-all" gives "list-all". Returning a set makes repeats and order irrelevant to the
    // comparisons.
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--([a-z][a-z-]*)"));
    QSet<QString> names;
    for (const QString &line : lines) {
        for (const QRegularExpressionMatch &match : option.globalMatch(line))
            names << match.captured(1);
    }
    return names;
}

// The tag line of each .TP item.
QStringList itemTags(const QStringList &lines)
{
    QStringList tags;
    // Stopping at i + 1 < size keeps lines[i + 1] in range. A .TP on the last line has no tag and
    // is skipped.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].trimmed() == QLatin1String(".TP"))
            tags << lines[i + 1];
    }
    return tags;
}

QSet<QString> ourLongOptions()
{
    QSet<QString> names;
    // Only rows that isOurs accepts count. Because the comparisons are set equality, a page naming
    // any other option fails just as one missing ours does.
    for (const OptionRow &row : kOptions) {
        if (isOurs(row))
            names << QString::fromLatin1(row.name);
    }
    return names;
}

QSet<QString> ourShortOptions()
{
    QSet<QString> names;
    for (const OptionRow &row : kOptions) {
        // A null shortName skips the row, so options without a letter add nothing to the expected
        // set.
        if (isOurs(row) && row.shortName)
            names << QString::fromLatin1(row.shortName);
    }
    return names;
}

} // namespace

class TestManualPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void options_data();
    void options();
    void searchKinds_data();
    void searchKinds();
};

void TestManualPages::options_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("synopsis");
    QTest::addColumn<QString>("options");

    // Each row names a page and the titles of its synopsis and options sections, which the Chinese
    // page writes in Chinese.
    QTest::newRow("English") << "quillo.1.in"
                             << "SYNOPSIS"
                             << "OPTIONS";
    QTest::newRow("Chinese") << "quillo.zh_CN.1.in"
                             << "概要"
                             << "选项";
}

void TestManualPages::options()
{
    QFETCH(QString, page);
    QFETCH(QString, synopsis);
    QFETCH(QString, options);

    const QString source = pageSource(page);
    QVERIFY2(!source.isEmpty(), qPrintable(page));
    // Set equality: the synopsis must name every long option of ours and no other.
    QCOMPARE(longOptionsIn(section(source, synopsis)), ourLongOptions());

    // Only the tag line after each .TP is searched, so an option mentioned only in an item's body
    // text does not count as documented.
    const QStringList tags = itemTags(section(source, options));
    QCOMPARE(longOptionsIn(tags), ourLongOptions());
    // A single lowercase letter after a dash, with neither a word character nor a hyphen on either
    // side. In the tag "-l, --list" only "l" matches. "--list" does not match, because its second
    // dash follows a hyphen and its first is followed by one.
    static const QRegularExpression oneLetter(QStringLiteral("(?<![\\w-])-([a-z])(?![\\w-])"));
    QSet<QString> letters;
    for (const QString &tag : tags) {
        for (const QRegularExpressionMatch &match : oneLetter.globalMatch(tag))
            letters << match.captured(1);
    }
    QCOMPARE(letters, ourShortOptions());
}

void TestManualPages::searchKinds_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("query"); // the example, quoted in the page
    QTest::addColumn<MatchPlace>("place");
    QTest::addColumn<MatchFit>("fit"); // of the first match

    struct Kind {
        const char *name;
        const char *query;
        MatchPlace place;
        MatchFit fit;
    };
    // Every kind is checked against both pages, so each page must quote all eight examples.
    const Kind kinds[] = {
        {"a piece of a caption", "表情", MatchPlace::Caption, MatchFit::Part},
        {"a piece of the code", "get_calendar", MatchPlace::Code, MatchFit::Part},
        {"pinyin", "jinyong", MatchPlace::Caption, MatchFit::Pinyin},
        {"pinyin with spaces", "jin yong biao qing", MatchPlace::Caption, MatchFit::Pinyin},
        {"a second reading, further in", "paihang", MatchPlace::Caption, MatchFit::Part},
        {"initials", "jybq", MatchPlace::Caption, MatchFit::Initials},
        {"initials and characters", "jy表情", MatchPlace::Caption, MatchFit::Initials},
        {"words apart", "calendar get", MatchPlace::Code, MatchFit::Apart},
    };
    // Two pages times eight kinds gives sixteen rows, named like "quillo.1.in, pinyin".
    for (const char *page : {"quillo.1.in", "quillo.zh_CN.1.in"}) {
        for (const Kind &kind : kinds) {
            QTest::addRow("%s, %s", page, kind.name)
                << QString::fromLatin1(page) << QString::fromUtf8(kind.query) << kind.place
                << kind.fit;
        }
    }
}

void TestManualPages::searchKinds()
{
    QFETCH(QString, page);
    QFETCH(QString, query);
    QFETCH(MatchPlace, place);
    QFETCH(MatchFit, fit);

    const QString source = pageSource(page);
    // \(lq and \(rq are the roff escapes for opening and closing quotes. The example must appear
    // between them exactly as the search is given it.
    QVERIFY2(source.contains(QStringLiteral("\\(lq") + query + QStringLiteral("\\(rq")),
             qPrintable(query));
    // Only the first match's place and fit are compared; later matches may be of any kind.
    const std::vector<EntryMatch> found = CatalogueSearch().find(query);
    QVERIFY(!found.empty());
    QCOMPARE(found.front().place, place);
    QCOMPARE(found.front().fit, fit);
}

QTEST_APPLESS_MAIN(TestManualPages)
#include "tst_manual_pages.moc"
