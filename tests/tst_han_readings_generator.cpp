// quillo-han-readings on a damaged Unicode Han database: the build must stop
// with the file, the line and what is wrong, as an ordinary failure rather
// than an abort, and write no table.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestHanReadingsGenerator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void damagedDatabase_data();
    void damagedDatabase();
};

void TestHanReadingsGenerator::damagedDatabase_data()
{
    // The database file's name, which a row can also use to give it a .bz2 suffix.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    // 0 when the message names the file only.
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");

    const QString txt = "Unihan_Readings.txt";
    const QByteArray head = "# Unihan_Readings.txt\n#\n"
                            "U+884C\tkMandarin\tháng\n";
    QTest::newRow("bad code point") << txt << head + "U+88ZC\tkMandarin\tháng\n"
                                    << 4 << "bad code point \"U+88ZC\"";
    QTest::newRow("empty code point") << txt << head + "U+\tkMandarin\tháng\n"
                                      << 4 << "bad code point";
    QTest::newRow("code point beyond Unicode") << txt << head + "U+110000\tkMandarin\tháng\n"
                                               << 4 << "code point U+110000 is beyond U+10FFFF";
    // A code point too large for any integer must still be reported as beyond U+10FFFF, not as an
    // overflow.
    QTest::newRow("code point beyond any integer")
        << txt << head + "U+FFFFFFFFFFFFFFFFFFFFFFFF\tkMandarin\tháng\n"
        << 4 << "code point U+FFFFFFFFFFFFFFFFFFFFFFFF is beyond U+10FFFF";
    QTest::newRow("no field") << txt << head + "U+884C\n" << 4 << "no field name";
    QTest::newRow("no value") << txt << head + "U+884C\tkMandarin\n" << 4 << "no value after";
    QTest::newRow("empty value") << txt << head + "U+884C\tkMandarin\t\n"
                                 << 4 << "no value for kMandarin";
    QTest::newRow("not a record") << txt << head + "\nhang\n" << 5 << "not a record";
    QTest::newRow("last line cut short") << txt << head + "U+8" << 4 << "no field name";
    QTest::newRow("empty file") << txt << QByteArray() << 0 << "holds no reading records";
    QTest::newRow("comments only")
        << txt << QByteArray("# Unihan_Readings.txt\n") << 0 << "holds no reading records";

    QFile real(QUILLO_UNIHAN_READINGS);
    QVERIFY(real.open(QIODevice::ReadOnly));
    const QByteArray compressed = real.readAll();
    const QString bz2 = QUILLO_UNIHAN_READINGS;
    // The truncated-bzip2 row exists only when the real database is bzip2; it keeps the first half
    // of its bytes.
    if (bz2.endsWith(".bz2")) {
        QTest::newRow("bzip2 cut short")
            << "Unihan_Readings.txt.bz2" << compressed.left(compressed.size() / 2) << 0
            << "cannot read it, or its bzip2 data is damaged or cut short";
    }
}

void TestHanReadingsGenerator::damagedDatabase()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, line);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString database = dir.filePath(name);
    QFile file(database);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // The table must never be written for any of these rows.
    const QString table = dir.filePath("table.cpp");

    QProcess generator;
    // The generator takes the database path, then the table path.
    generator.start(QUILLO_HAN_READINGS, {database, table});
    QVERIFY(generator.waitForFinished(60000));
    const QString errors = QString::fromUtf8(generator.readAllStandardError());
    // A normal exit with code 1 is what separates an ordinary failure from a crash or abort.
    QCOMPARE(generator.exitStatus(), QProcess::NormalExit);
    QCOMPARE(generator.exitCode(), 1);
    // The prefix is "path:line: ", or "path: " when the line is 0.
    const QString where = line ? QString("%1:%2: ").arg(database).arg(line) : database + ": ";
    QVERIFY2(errors.contains(where + message), qPrintable(errors));
    QVERIFY(!QFile::exists(table));
}

QTEST_GUILESS_MAIN(TestHanReadingsGenerator)
#include "tst_han_readings_generator.moc"
