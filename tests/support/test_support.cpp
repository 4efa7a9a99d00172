/*
 * Helpers shared by the test suites: conversions of snippet texts, lookups into the catalogue and
 * into a window's widgets by object name, a data-driven check of control placement, a timer that
 * ends a stuck event loop, and a temporary program folder. addControlColumns() and addControlRow()
 * fill a Qt Test data table in a _data function. verifyControlRow() reads that table's current
 * row, so it works only inside the matching test function.
 */
#include "tests/support/test_support.h"

#include "update/transcode.h"

#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

namespace quillo::test {

std::string withCrLf(std::string_view text)
{
    std::string out;
    for (char c : text) {
        // Example: "a\nb\n" becomes "a\r\nb\r\n".
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string gbkCrLf(std::string_view utf8)
{
    // The CR LF form is made first and then converted, matching how the catalogue was written.
    return transcode(withCrLf(utf8), "UTF-8", "GBK");
}

std::vector<std::string> linesOf(std::string_view text)
{
    std::vector<std::string> lines;
    // Only one final line end is dropped: "a\n\nb\n" gives "a", "", "b", and "a\n\n" gives "a",
    // "". An empty text gives one empty line.
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        // When end is npos the substring runs to the end of the text.
        lines.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return lines;
        start = end + 1;
    }
}

std::vector<std::string> linesOf(int entry)
{
    const SnippetEntry *const row = catalogueEntry(entry);
    // An entry number with no catalogue row gives an empty list.
    return row ? linesOf(row->text) : std::vector<std::string>{};
}

std::string indentOf(std::string_view line)
{
    // A line of only blanks and tabs is all indent: find_first_not_of gives npos and substr takes
    // the whole line.
    return std::string(line.substr(0, line.find_first_not_of(" \t")));
}

bool isBlank(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

int countGbkCharacter(std::string_view gbk, std::string_view character)
{
    int count = 0;
    for (std::size_t i = 0; i < gbk.size();) {
        // Bytes from 0x81 up open a two-byte character. Example: searching "a\xA3\xACb" for
        // kGbkComma steps over a, then the pair, then b, and counts 1.
        const std::size_t size = static_cast<unsigned char>(gbk[i]) < 0x81 ? 1 : 2;
        if (gbk.substr(i, size) == character)
            ++count;
        i += size;
    }
    return count;
}

const GroupBox *groupCaptioned(std::string_view caption)
{
    for (const GroupBox &group : catalogueGroups()) {
        if (group.caption == caption)
            return &group;
    }
    return nullptr;
}

QRadioButton *entryButton(const QWidget &window, int number)
{
    // Found by object name, a fixed prefix followed by the entry number, anywhere under the
    // window.
    return window.findChild<QRadioButton *>(QStringLiteral("单选框%1").arg(number));
}

QGroupBox *groupBox(const QWidget &window, int number)
{
    return window.findChild<QGroupBox *>(QStringLiteral("分组框%1").arg(number));
}

void addControlColumns()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("onWindow");
}

void addControlRow(const char *name, const char *className, const char *parentName,
                   const QRect &onWindow)
{
    // The control's name doubles as the row's tag; names are read as UTF-8, class names as
    // Latin-1.
    QTest::newRow(name) << QString::fromUtf8(name) << QString::fromLatin1(className)
                        << QString::fromUtf8(parentName) << onWindow;
}

void verifyControlRow(const QWidget &window)
{
    // A failed QFETCH, QVERIFY2 or QCOMPARE returns from this function and marks the current test
    // row failed.
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parentName);
    QFETCH(QRect, onWindow);

    const QWidget *const control = window.findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
    const QWidget *const parent = control->parentWidget();
    // A control placed directly on the window is expected with an empty parent name.
    QCOMPARE(parent == &window ? QString() : parent->objectName(), parentName);
    // mapTo gives the control's top-left in the window's coordinates, so nesting depth does not
    // matter.
    QCOMPARE(QRect(control->mapTo(&window, QPoint(0, 0)), control->size()), onWindow);
}

LoopGuard::LoopGuard(std::chrono::milliseconds limit)
{
    m_timer.setSingleShot(true);
    // exit(99) ends the running event loop with that code; the timer is the connection's context,
    // so destroying the guard disconnects it.
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [] { QCoreApplication::exit(99); });
    m_timer.start(limit);
}

ProgramFolderTree::ProgramFolderTree(const QString &base)
    : root(base + QStringLiteral("/program-tree-XXXXXX"))
    , top(root.path().toStdString())
    , bin(top / "bin")
{
    // Without an error_code argument, create_directories throws on failure.
    std::filesystem::create_directories(bin);
    // QTemporaryDir keeps its folder to its owner; a tree under it is read by
    // others too, as an installation is.
    std::filesystem::permissions(top, std::filesystem::perms(0755));
}

bool ProgramFolderTree::plant(const std::vector<std::filesystem::path> &places,
                              QFileDevice::Permissions permissions) const
{
    for (const auto &place : places) {
        std::filesystem::create_directories(place.parent_path());
        QFile file(QString::fromStdString(place.string()));
        // WriteOnly creates or empties the file. The first failure returns false and leaves the
        // files already planted in place.
        if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(permissions))
            return false;
    }
    return true;
}

} // namespace quillo::test
