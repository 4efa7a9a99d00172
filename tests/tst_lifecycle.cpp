// The end of the program: it quits with 0 exactly when its last window has
// been destroyed while the event loop runs, and the exit routines run once.
#include "app/exit_routines.h"
#include "base/program_texts.h"
#include "base/window_list.h"
#include "tests/support/test_support.h"

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

using namespace quillo;

// Each test builds its own WindowList or ExitRoutines, so no state carries from one test to the
// next.
class TestLifecycle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endsWhenTheLastWindowGoes_data();
    void endsWhenTheLastWindowGoes();
    void noWindowNoLoop();
    void destroyLaterWaitsForTheHandler();
    void systemCloseDestroys();
    void exitRoutinesRunOnceInOrder();
    void releaseEmptiesTheTexts();
};

void TestLifecycle::endsWhenTheLastWindowGoes_data()
{
    QTest::addColumn<bool>("mainFirst");
    QTest::addColumn<bool>("minimizeOne");
    QTest::newRow("main window first") << true << false;
    QTest::newRow("notice first") << false << false;
    QTest::newRow("a minimized window still counts") << true << true;
}

void TestLifecycle::endsWhenTheLastWindowGoes()
{
    QFETCH(bool, mainFirst);
    QFETCH(bool, minimizeOne);

    WindowList windows;
    QPointer<QWidget> main = new QWidget;
    QPointer<QWidget> notice = new QWidget;
    windows.add(main);
    windows.add(notice);
    main->show();
    notice->show();
    // The first window goes at once and the second 50 ms later, so the loop must keep running
    // between the two destructions.
    QWidget *first = mainFirst ? main.data() : notice.data();
    QWidget *second = mainFirst ? notice.data() : main.data();

    // Hiding must not end anything; only destruction does.
    bool ranOnAfterFirst = false;
    // Even when the other window is minimized and this one hidden, so that nothing is shown
    // normally, exec must keep running while the second window exists.
    QTimer::singleShot(0, first, [&] {
        if (minimizeOne)
            second->showMinimized();
        first->hide();
        destroyLater(first);
    });
    // Runs only if the loop survived the first destruction. By then the list must hold just the
    // second window.
    QTimer::singleShot(50, second, [&] {
        ranOnAfterFirst = true;
        QCOMPARE(windows.count(), 1);
        destroyLater(second);
    });
    const test::LoopGuard guard;

    // Both QPointers must read null afterwards, which proves the widgets were destroyed and not
    // merely hidden.
    QCOMPARE(windows.exec(), 0);
    QVERIFY(ranOnAfterFirst);
    QVERIFY(!main);
    QVERIFY(!notice);
    QCOMPARE(windows.count(), 0);
}

void TestLifecycle::noWindowNoLoop()
{
    WindowList windows;
    // With no window listed, exec returns 0 at once instead of starting a loop that nothing would
    // end.
    QCOMPARE(windows.exec(), 0);
}

void TestLifecycle::destroyLaterWaitsForTheHandler()
{
    WindowList windows;
    QPointer<QWidget> window = new QWidget;
    windows.add(window);
    // Right after the call, the window still exists and is still counted. It goes only once events
    // are processed, which QTRY_VERIFY's waiting allows.
    destroyLater(window);
    QVERIFY(window);
    QCOMPARE(windows.count(), 1);
    QTRY_VERIFY(!window);
    QCOMPARE(windows.count(), 0);
}

void TestLifecycle::systemCloseDestroys()
{
    WindowList windows;
    QPointer<QWidget> window = new QWidget;
    windows.add(window);
    window->show();
    // close() by itself leads to destruction; nothing here calls destroyLater.
    window->close();
    QTRY_VERIFY(!window);
}

void TestLifecycle::exitRoutinesRunOnceInOrder()
{
    QStringList ran;
    ExitRoutines routines;
    // The two routines are told apart by the addresses of a and b, not by their equal values.
    const int a = 0;
    const int b = 0;
    routines.add(&a, [&] { ran << QStringLiteral("a"); });
    routines.add(&b, [&] { ran << QStringLiteral("b"); });
    routines.add(&a, [&] { ran << QStringLiteral("a again"); }); // already listed
    routines.run();
    // The second run must call nothing again.
    routines.run();
    // Routines run in the order they were added. The repeated key for a added no "a again".
    QCOMPARE(ran, (QStringList{"a", "b"}));
}

void TestLifecycle::releaseEmptiesTheTexts()
{
    ProgramTexts texts{"page", "1.1"};
    texts.release();
    // release empties both strings.
    QVERIFY(texts.pageText.empty());
    QVERIFY(texts.latestVersion.empty());
    texts.release(); // empty texts need no release, and may get one
}

QTEST_MAIN(TestLifecycle)
#include "tst_lifecycle.moc"
