// Every text is drawn in the faces of platform/fonts.txt, which the package
// depends on, and never in a fallback face the machine happens to have:
// each font role, and each text the two windows show, laid out in its
// control's font.
#include "catalogue/catalogue.h"
#include "catalogue/code_box.h"
#include "platform/look.h"
#include "ui/main_window/main_window.h"
#include "update/update_notice.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QRawFont>
#include <QTabBar>
#include <QTest>
#include <QTextLayout>

#include <memory>

using namespace quillo;

Q_DECLARE_METATYPE(platform::Font)

namespace {

// A sample of what every role draws: Latin, digits, signs and Han.
const QString kSample =
    QStringLiteral("Quillo盒子 版本：1.0 提交更多代码 $comments_template(); // 当前文章评论");

// The faces that draw `text` in `font`, one per glyph run.
QStringList drawingFaces(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun &run : layout.glyphRuns())
        faces << run.rawFont().familyName();
    return faces;
}

// The texts a control shows: its own, and for drawn controls without a text
// property the ones it gives screen readers.
QStringList shownTexts(QWidget *control)
{
    QStringList texts;
    if (auto *label = qobject_cast<QLabel *>(control))
        texts << label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        texts << button->text();
    if (auto *box = qobject_cast<QGroupBox *>(control))
        texts << box->title();
    if (auto *tabs = qobject_cast<QTabBar *>(control)) {
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    }
    if (auto *code = qobject_cast<QPlainTextEdit *>(control))
        texts << code->toPlainText();
    if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control))
        texts << accessible->text(QAccessible::Name) << accessible->text(QAccessible::Description);
    texts.removeAll(QString());
    return texts;
}

} // namespace

class TestFonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rolesDrawInListedFaces_data();
    void rolesDrawInListedFaces();
    void windowsDrawInListedFaces_data();
    void windowsDrawInListedFaces();
};

void TestFonts::initTestCase()
{
    platform::prepareLook();
    QVERIFY(!platform::listedFaces().isEmpty());
}

void TestFonts::rolesDrawInListedFaces_data()
{
    QTest::addColumn<platform::Font>("role");
    QTest::newRow("text") << platform::Font::Text;
    QTest::newRow("title") << platform::Font::Title;
    QTest::newRow("caption") << platform::Font::Caption;
    QTest::newRow("code") << platform::Font::Code;
}

void TestFonts::rolesDrawInListedFaces()
{
    QFETCH(platform::Font, role);

    const QStringList listed = platform::listedFaces();
    const QFont font = platform::font(role);
    const QString family = QFontInfo(font).family();
    QVERIFY2(listed.contains(family), qPrintable(family));
    for (const QString &face : drawingFaces(kSample, font))
        QVERIFY2(listed.contains(face), qPrintable(face));
}

void TestFonts::windowsDrawInListedFaces_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << QStringLiteral("main");
    QTest::newRow("update notice") << QStringLiteral("notice");
}

void TestFonts::windowsDrawInListedFaces()
{
    QFETCH(QString, window);

    std::unique_ptr<QWidget> shown;
    if (window == QLatin1String("main")) {
        auto main = std::make_unique<MainWindow>(nullptr, nullptr);
        // An entry whose code has Han in it, as a click shows it.
        const std::string_view code = catalogueEntry(98)->text;
        main->codeBox()->setSnippet(
            QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size())));
        shown = std::move(main);
    } else {
        shown = std::make_unique<UpdateNotice>(nullptr);
    }

    const QStringList listed = platform::listedFaces();
    int texts = 0;
    for (QWidget *control : shown->findChildren<QWidget *>()) {
        for (const QString &text : shownTexts(control)) {
            ++texts;
            for (const QString &face : drawingFaces(text, control->font())) {
                QVERIFY2(listed.contains(face),
                         qPrintable(QStringLiteral("%1 draws “%2” in %3")
                                        .arg(control->objectName(), text, face)));
            }
        }
    }
    QVERIFY(texts > 0);
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
