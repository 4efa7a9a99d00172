// Qt's own texts in Chinese: the code box's context menu and the names of
// shortcuts come from Debian's qtbase_zh_CN, whatever the locale; without
// the file they stay English and nothing else changes.
#include "catalogue/code_box.h"
#include "platform/look.h"
#include "platform/qt_translations.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

using namespace quillo;

namespace {

// The menu's texts without the shortcuts Qt writes after a tab, separators
// left out.
QStringList menuTexts(CodeBox &box)
{
    const std::unique_ptr<QMenu> menu(box.createContextMenu(QPoint(1, 1)));
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
    }
    return texts;
}

} // namespace

class TestQtTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void contextMenuInChinese_data();
    void contextMenuInChinese();
    void missingFileIsNoError();
};

void TestQtTranslations::initTestCase()
{
    platform::prepareLook();
}

void TestQtTranslations::cleanup()
{
    // A translator takes itself out of the application when it goes.
    qDeleteAll(qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly));
}

void TestQtTranslations::contextMenuInChinese_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");

    QTest::newRow("undo") << "&Undo"
                          << "撤消(&U)";
    QTest::newRow("cut") << "Cu&t"
                         << "剪切(&T)";
    QTest::newRow("copy") << "&Copy"
                          << "复制(&C)";
    QTest::newRow("paste") << "&Paste"
                           << "粘贴(&P)";
    QTest::newRow("select all") << "Select All"
                                << "全选";
}

void TestQtTranslations::contextMenuInChinese()
{
    QFETCH(QString, english);
    QFETCH(QString, chinese);

    CodeBox box(nullptr);
    box.setPlainText(QStringLiteral("<?php wp_head(); ?>"));
    box.selectAll();
    QVERIFY(menuTexts(box).contains(english));
    QVERIFY(platform::installQtTranslations(*qApp));
    const QStringList texts = menuTexts(box);
    QVERIFY2(texts.contains(chinese), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(!texts.contains(english));
    // The program's own action is Chinese either way.
    QCOMPARE(texts.constLast(), QStringLiteral("复制全部代码"));
}

void TestQtTranslations::missingFileIsNoError()
{
    const QTemporaryDir empty;
    QVERIFY(empty.isValid());
    QVERIFY(!platform::installQtTranslations(*qApp, empty.path()));
    QVERIFY(qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly).isEmpty());
    CodeBox box(nullptr);
    box.setPlainText(QStringLiteral("text"));
    box.selectAll();
    QVERIFY(menuTexts(box).contains(QStringLiteral("&Copy")));
}

QTEST_MAIN(TestQtTranslations)
#include "tst_qt_translations.moc"
