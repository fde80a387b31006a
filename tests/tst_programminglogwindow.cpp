// Program > Programming Log: the log's lines newest first, narrowed by serial number
// and date as the user types and picks, the lines shown exported, the data file of a
// line handed back to be opened, and a log that cannot be read said so.
#include "windowsupport.h"
#include "core/programminglog.h"
#include "editors/programminglogdialog.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

ProgrammingLogEntry entry(const char *time, const char *operation, const char *port, const char *serial,
                          const char *result, const QString &file)
{
    return {QLatin1String(time),   QLatin1String(operation), QLatin1String(port), QStringLiteral("4k45"),
            QLatin1String(serial), QLatin1String(result),    QString(64, QLatin1Char('a')), file};
}

} // namespace

class TestProgrammingLogWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<WindowContext> m_context;
    std::unique_ptr<testsupport::MessageRecorder> m_messages;
    std::unique_ptr<TfProgrammingLog> m_dialog;
    QString m_kept;   // a data file that is there

    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString logPath() const { return path(QStringLiteral("programming-log.csv")); }

    TfProgrammingLog *openDialog(const QString &log)
    {
        m_dialog = std::make_unique<TfProgrammingLog>(log, *m_context);
        m_dialog->show();
        return m_dialog.get();
    }
    // The times of the lines the table shows, top to bottom.
    static QStringList shownTimes(QWidget *dialog)
    {
        auto *table = testsupport::part<QTableWidget>(dialog, QStringLiteral("gvLog"));
        QStringList times;
        for (int r = 0; r < table->rowCount(); ++r)
            times << table->item(r, 0)->text();
        return times;
    }
    // The line of the table whose time is given made the current one, as a click does.
    static void pick(QWidget *dialog, const QString &time)
    {
        auto *table = testsupport::part<QTableWidget>(dialog, QStringLiteral("gvLog"));
        const int row = int(shownTimes(dialog).indexOf(time));
        QVERIFY(row >= 0);
        const QRect cell = table->visualRect(table->model()->index(row, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(table->currentRow(), row);
    }

private slots:
    // Four lines, the third made earlier than the second (somewhere else on earth), the
    // fourth of a radio without a serial number whose read failed.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_context = testsupport::freshContext(m_dir->path());
        m_messages = std::make_unique<testsupport::MessageRecorder>(*m_context);
        m_kept = path(QStringLiteral("SN0001.dat"));
        QVERIFY(testsupport::writeFile(m_kept, "kept"));
        QString error;
        for (const ProgrammingLogEntry &line :
             {entry("2026-12-01T09:00:00+01:00", "read", "COM5", "SN0001", "ok", m_kept),
              entry("2026-12-05T10:00:00+01:00", "write", "/dev/ttyUSB1", "SN0002", "ok", path(QStringLiteral("gone.dat"))),
              entry("2026-12-03T08:00:00-05:00", "verify", "COM5", "SN0001", "ok", QString()),
              entry("2026-12-10T12:00:00+01:00", "read", "COM7", "", "Model Type Wrong.", QString())})
            QVERIFY2(ProgrammingLog::append(logPath(), line, &error), qPrintable(error));
    }
    void cleanup()
    {
        m_dialog.reset();
        m_messages.reset();
        m_context.reset();
        m_dir.reset();
    }

    // Newest first, by the moment each line was made; a serial number typed (any part,
    // any letter case) and a date ticked narrow the lines as they change.
    void newestFirstAndFiltered_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QDate>("since");   // invalid: not ticked
        QTest::addColumn<QStringList>("times");
        QTest::addColumn<QString>("count");
        const QString t1 = QStringLiteral("2026-12-01T09:00:00+01:00"), t2 = QStringLiteral("2026-12-05T10:00:00+01:00");
        const QString t3 = QStringLiteral("2026-12-03T08:00:00-05:00"), t4 = QStringLiteral("2026-12-10T12:00:00+01:00");
        QTest::newRow("every line") << QString() << QDate() << QStringList{t4, t2, t3, t1} << QStringLiteral("4 of 4 lines shown.");
        QTest::newRow("one radio") << QStringLiteral("sn0001") << QDate() << QStringList{t3, t1} << QStringLiteral("2 of 4 lines shown.");
        QTest::newRow("part of a number") << QStringLiteral("0002") << QDate() << QStringList{t2} << QStringLiteral("1 of 4 lines shown.");
        QTest::newRow("since a date") << QString() << QDate(2026, 12, 4) << QStringList{t4, t2} << QStringLiteral("2 of 4 lines shown.");
        QTest::newRow("the day a line was made, where it was made")
            << QString() << QDate(2026, 12, 3) << QStringList{t4, t2, t3} << QStringLiteral("3 of 4 lines shown.");
        QTest::newRow("both") << QStringLiteral("SN0001") << QDate(2026, 12, 2) << QStringList{t3} << QStringLiteral("1 of 4 lines shown.");
        QTest::newRow("none") << QStringLiteral("SN9") << QDate() << QStringList() << QStringLiteral("0 of 4 lines shown.");
    }
    void newestFirstAndFiltered()
    {
        QFETCH(QString, serial);
        QFETCH(QDate, since);
        QFETCH(QStringList, times);
        QFETCH(QString, count);
        TfProgrammingLog *dialog = openDialog(logPath());
        QTest::keyClicks(testsupport::part<QLineEdit>(dialog, QStringLiteral("edSerial")), serial);
        auto *date = testsupport::part<QDateEdit>(dialog, QStringLiteral("dtSince"));
        QVERIFY(!date->isEnabled());
        if (since.isValid()) {
            QTest::mouseClick(testsupport::part<QCheckBox>(dialog, QStringLiteral("cxSince")), Qt::LeftButton, {},
                              QPoint(8, 8));
            QVERIFY(date->isEnabled());
            date->setDate(since);
        }
        QCOMPARE(shownTimes(dialog), times);
        QCOMPARE(testsupport::part<QLabel>(dialog, QStringLiteral("lbShown"))->text(), count);
        QCOMPARE(testsupport::part<QPushButton>(dialog, QStringLiteral("btnExport"))->isEnabled(), !times.isEmpty());
        QVERIFY(m_messages->messages.isEmpty());
    }

    // Export writes the lines shown, in the log's own form and in the order shown; a
    // file that cannot be written is said so and nothing is left behind.
    void exportWritesWhatIsShown()
    {
        TfProgrammingLog *dialog = openDialog(logPath());
        QTest::keyClicks(testsupport::part<QLineEdit>(dialog, QStringLiteral("edSerial")), QStringLiteral("SN0001"));
        QString target = path(QStringLiteral("shown.csv"));
        m_context->saveCsvFile = [&target](QWidget *) { return target; };
        auto *exportButton = testsupport::part<QPushButton>(dialog, QStringLiteral("btnExport"));
        QTest::mouseClick(exportButton, Qt::LeftButton);
        QVERIFY(m_messages->messages.isEmpty());
        QByteArray expected = ProgrammingLog::header();
        for (const ProgrammingLogEntry &line : dialog->shown())
            expected += ProgrammingLog::line(line);
        QCOMPARE(dialog->shown().size(), 2);
        QCOMPARE(testsupport::readFile(target), expected);
        QVERIFY(expected.contains("\n2026-12-03T08:00:00-05:00,verify,COM5,4k45,SN0001,ok,"));

        target = path(QStringLiteral("no such folder/shown.csv"));
        QTest::mouseClick(exportButton, Qt::LeftButton);
        QCOMPARE(m_messages->messages.size(), 1);
        QVERIFY2(m_messages->messages[0].text.startsWith(QStringLiteral("The lines shown cannot be written to ")
                                                        + QDir::toNativeSeparators(target)),
                 qPrintable(m_messages->messages[0].text));
        QVERIFY(!QFileInfo::exists(target));
    }

    // Open Data File closes the dialog naming the file of the line picked; a file that
    // has gone is said so and the dialog stays; a line without a file offers none.
    void openDataFile_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("outcome");   // 0 opened, 1 gone, 2 no file
        QTest::newRow("there") << QStringLiteral("2026-12-01T09:00:00+01:00") << 0;
        QTest::newRow("gone") << QStringLiteral("2026-12-05T10:00:00+01:00") << 1;
        QTest::newRow("none") << QStringLiteral("2026-12-03T08:00:00-05:00") << 2;
    }
    void openDataFile()
    {
        QFETCH(QString, time);
        QFETCH(int, outcome);
        TfProgrammingLog *dialog = openDialog(logPath());
        pick(dialog, time);
        auto *open = testsupport::part<QPushButton>(dialog, QStringLiteral("btnOpen"));
        QCOMPARE(open->isEnabled(), outcome != 2);
        QTest::mouseClick(open, Qt::LeftButton);
        switch (outcome) {
        case 0:
            QCOMPARE(dialog->result(), int(QDialog::Accepted));
            QVERIFY(!dialog->isVisible());
            QCOMPARE(dialog->fileToOpen(), m_kept);
            break;
        case 1:
            QCOMPARE(m_messages->messages.size(), 1);
            QCOMPARE(m_messages->messages[0].text, QStringLiteral("The data file %1 is not there any more.")
                                                       .arg(QDir::toNativeSeparators(path(QStringLiteral("gone.dat")))));
            [[fallthrough]];
        case 2:
            QVERIFY(dialog->isVisible());
            QVERIFY(dialog->fileToOpen().isEmpty());
            break;
        }
    }

    // A log that cannot be read is said so; the window opens without lines.
    void unreadableLog()
    {
        TfProgrammingLog *dialog = openDialog(m_dir->path());
        QCOMPARE(m_messages->messages.size(), 1);
        QVERIFY2(m_messages->messages[0].text.startsWith(QStringLiteral("The programming log %1 cannot be read: ")
                                                             .arg(QDir::toNativeSeparators(m_dir->path()))),
                 qPrintable(m_messages->messages[0].text));
        QCOMPARE(shownTimes(dialog), QStringList());
        QVERIFY(!testsupport::part<QPushButton>(dialog, QStringLiteral("btnExport"))->isEnabled());
    }

    // The window fits a 1024x768 screen and names every control for a screen reader, in
    // both languages.
    void fitsAndNamed_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << 0 << QStringLiteral("Programming Log");
        QTest::newRow("Chinese") << 1 << QStringLiteral("编程日志");
    }
    void fitsAndNamed()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QVERIFY(testsupport::writeWindowSettings(m_dir->path(), language, path(QStringLiteral("none"))));
        m_messages.reset();
        m_context = testsupport::freshContext(m_dir->path());
        TfProgrammingLog *dialog = openDialog(logPath());
        QCOMPARE(dialog->windowTitle(), title);
        QVERIFY(testsupport::fitsSmallScreen(dialog));
        QCOMPARE(testsupport::unnamedControls(dialog), QString());
    }
};

QTEST_MAIN(TestProgrammingLogWindow)
#include "tst_programminglogwindow.moc"
