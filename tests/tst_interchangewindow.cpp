// File > Import Channels and Export Channels in the main window: the report comes
// before the image changes, Cancel changes nothing, Ok changes it and reloads.
#include "mainwindowsupport.h"
#include "modaldriver.h"
#include "image/imagedocument.h"
#include "image/channelcodec.h"
#include "image/imageedit.h"
#include "shell/filedialogs.h"
#include "shell/importreport.h"
#include "shell/mainwindow.h"
#include "statesupport.h"
#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTableView>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QListWidget>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

using testsupport::readFile;
using testsupport::writeFile;

// Runs check on the report once it is up, then presses the named button.
testsupport::ModalDriver<TfImportReport> answerReport(std::function<void(TfImportReport *)> check, const char *button)
{
    return testsupport::ModalDriver<TfImportReport>(QStringLiteral("the import report"), [check, button](TfImportReport *report) {
        check(report);
        report->findChild<QPushButton *>(QLatin1String(button))->click();
    });
}

} // namespace

// Each test function gets a fresh program in a new folder, with channel 5 set to 440.0 and the
// document marked unmodified; m_answer is the path that the import and export file prompts hand
// back, so each test sets it before running a command.
class TestInterchangeWindow : public QObject, public testsupport::MainWindowTest
{
    Q_OBJECT
    QString m_answer;

    // The grid's rows, as it shows them.
    const QAbstractItemModel *gridRows() const
    {
        // Reads the model behind the memory channel window's gvData table, so checks see what the
        // grid shows rather than what the image holds.
        return testsupport::part<QTableView>(m_window->child(cmd::MemoryChannel), QStringLiteral("gvData"))->model();
    }
    // Channels are 1-based and rows 0-based, so gridRx(5) reads row 4; column 1 holds the receive
    // frequency as displayed text.
    QString gridRx(int channel) const { return gridRows()->index(channel - 1, 1).data().toString(); }

private slots:
    // The steps run in this order: the folder comes before the program that uses it, and the hook
    // is replaced before the window shows.
    void init()
    {
        newFolder();
        startProgram();
        // Every file prompt now returns m_answer without opening a dialog; the widget and the bool
        // are ignored.
        m_context->interchangeFile = [this](QWidget *, bool) { return m_answer; };
        QVERIFY(showWindow());
        testsupport::changeImage(*m_window->document(), [](RadioImage &image) {
            ApplyEdit(image, QStringLiteral("ch5.RxFrequency"), QStringLiteral("440.0"));
        });
        // Clearing the flag here lets tests tell a Cancel, which must leave it false, from an Ok,
        // which sets it.
        m_window->document()->setModified(false);
    }

    // Each test ends its own program, so the next init starts from nothing.
    void cleanup() { endProgram(); }

    void menuItemsFollowSaveAs()
    {
        QStringList names;
        for (QAction *a : m_window->findChild<QMenu *>(QStringLiteral("mFile"))->actions())
            names << a->objectName();
        const int saveAs = int(names.indexOf(QStringLiteral("nSaveAs")));
        // The three names must sit next to each other, in this order, starting at nSaveAs.
        QCOMPARE(names.mid(saveAs, 3), QStringList({"nSaveAs", "nImport", "nExport"}));
    }

    void reportBeforeChange()
    {
        m_answer = m_dir->filePath(QStringLiteral("list.csv"));
        // Only channels 1 and 2 come from the file, so channel 5 is one the import does not write.
        QVERIFY(writeFile(m_answer, "Location,Frequency,Mode\n1,441.0,FM\n2,442.0,AM\n"));
        const ImageBytes before = m_window->document()->image().Bytes;

        bool unchangedWhileShown = false;
        // Counts reloads of the grid model; Cancel must leave it at 0.
        QSignalSpy gridChanged(gridRows(), &QAbstractItemModel::dataChanged);
        {
            const auto report = answerReport(
                [&](TfImportReport *) { unchangedWhileShown = m_window->document()->image().Bytes == before; }, "btnCancel");
            m_window->ExecCommand(cmd::ImportChannels);
        }
        QVERIFY(unchangedWhileShown);
        QVERIFY(m_window->document()->image().Bytes == before);
        QVERIFY(!m_window->document()->isModified());
        QCOMPARE(gridChanged.size(), 0);
        // 440.0 is shown with five decimals, as in init's edit.
        QCOMPARE(gridRx(5), QStringLiteral("440.00000"));

        {
            const auto report = answerReport([](TfImportReport *report) {
                // With the other channels cleared, channel 5 is missing from the file and is
                // emptied, while channel 1 is filled.
                report->findChild<QCheckBox *>(QStringLiteral("cxClearOthers"))->setChecked(true);
            }, "btnOk");
            m_window->ExecCommand(cmd::ImportChannels);
        }
        QVERIFY(!IsChannelEmpty(m_window->document()->image(), 1));
        QVERIFY(IsChannelEmpty(m_window->document()->image(), 5));
        QVERIFY(m_window->document()->isModified());
        // The grid reloads once for the whole import, not once for each channel it writes.
        QCOMPARE(gridChanged.size(), 1);
        QCOMPARE(gridRx(1), QStringLiteral("441.00000"));
        // An empty channel shows no frequency text at all.
        QCOMPARE(gridRx(5), QString());
        QVERIFY(m_messages->messages.isEmpty());
    }

    // The report lists each channel the import writes with what it holds now and what
    // it will hold, in the windows' language: one empty now shows as empty, one it
    // overwrites shows both; with the other channels cleared, those it empties join.
    void reportListsTheChannelsItWrites_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("clearOthers");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QList<QStringList>>("rows");
        const QStringList english{"Channel", "Now", "After import"}, chinese{"信道", "现在", "导入后"};
        // A row reads receive frequency, then " / transmit" when the file gives a duplex, then two
        // spaces and the name; channel 5 with "+" and offset 0.5 gives 446.09375 / 446.59375.
        QTest::newRow("English") << 0 << false << english
                                 << QList<QStringList>{{"1", "empty", "446.00625  PMR 1"},
                                                       {"5", "440.00000", "446.09375 / 446.59375  PMR 5"}};
        // Channel 9 is not in the file, so it is listed only when the import clears the others;
        // its new value is then empty.
        QTest::newRow("English, others cleared") << 0 << true << english
                                                 << QList<QStringList>{{"1", "empty", "446.00625  PMR 1"},
                                                                       {"5", "440.00000", "446.09375 / 446.59375  PMR 5"},
                                                                       {"9", "445.00000  HOME", "empty"}};
        QTest::newRow("Chinese") << 1 << false << chinese
                                 << QList<QStringList>{{"1", "空", "446.00625  PMR 1"},
                                                       {"5", "440.00000", "446.09375 / 446.59375  PMR 5"}};
        QTest::newRow("Chinese, others cleared") << 1 << true << chinese
                                                 << QList<QStringList>{{"1", "空", "446.00625  PMR 1"},
                                                                       {"5", "440.00000", "446.09375 / 446.59375  PMR 5"},
                                                                       {"9", "445.00000  HOME", "空"}};
    }
    void reportListsTheChannelsItWrites()
    {
        QFETCH(int, language);
        QFETCH(bool, clearOthers);
        QFETCH(QStringList, headers);
        QFETCH(QList<QStringList>, rows);
        // Language 0 keeps the program from init; any other writes the language to the settings
        // and restarts, so the new program is set up as init set up the first one, with the hook
        // and channel 5 set again.
        if (language) {
            QVERIFY(testsupport::writeWindowSettings(m_dir->path(), language, QString()));
            startProgram();
            m_context->interchangeFile = [this](QWidget *, bool) { return m_answer; };
            QVERIFY(showWindow());
            testsupport::changeImage(*m_window->document(), [](RadioImage &image) {
                ApplyEdit(image, QStringLiteral("ch5.RxFrequency"), QStringLiteral("440.0"));
            });
        }
        testsupport::changeImage(*m_window->document(), [](RadioImage &image) {
            // Gives channel 9 a name, which shows after its frequency as "445.00000  HOME".
            ApplyEdit(image, QStringLiteral("ch9.RxFrequency"), QStringLiteral("445.0"));
            ApplyEdit(image, QStringLiteral("ch9.Name"), QStringLiteral("HOME"));
        });
        m_answer = m_dir->filePath(QStringLiteral("pmr.csv"));
        QVERIFY(writeFile(m_answer, "Location,Name,Frequency,Duplex,Offset,Mode\n"
                                    "1,PMR 1,446.00625,,0,NFM\n"
                                    "5,PMR 5,446.09375,+,0.5,NFM\n"));
        const ImageBytes before = m_window->document()->image().Bytes;
        QStringList shownHeaders;
        QList<QStringList> shown;
        {
            const auto report = answerReport([&](TfImportReport *report) {
                // The box is set first, because the rows read next depend on it.
                report->findChild<QCheckBox *>(QStringLiteral("cxClearOthers"))->setChecked(clearOthers);
                const auto *table = report->findChild<QTableWidget *>(QStringLiteral("gvChannels"));
                for (int c = 0; c < table->columnCount(); ++c)
                    shownHeaders << table->horizontalHeaderItem(c)->text();
                for (int r = 0; r < table->rowCount(); ++r)
                    shown.append({table->item(r, 0)->text(), table->item(r, 1)->text(), table->item(r, 2)->text()});
            }, "btnCancel");
            m_window->ExecCommand(cmd::ImportChannels);
        }
        QCOMPARE(shownHeaders, headers);
        QCOMPARE(shown, rows);
        // The report is only looked at; Cancel must leave the image as it was.
        QVERIFY(m_window->document()->image().Bytes == before);
    }

    // A file of every channel, with many lines left out as well: the report lists all
    // the channels in a list that scrolls, and still fits a small screen.
    void longReportScrollsAndFits()
    {
        QByteArray csv = "Location,Frequency,Mode\n";
        // Writes 108 valid locations, one for each channel, then 40 lines at location 200, which
        // lies outside 1 to 108 and so is left out.
        for (int n = 1; n <= 108; ++n)
            csv += QByteArray::number(n) + ",446.00625,NFM\n";
        for (int n = 0; n < 40; ++n)
            csv += "200,446.00625,NFM\n";
        m_answer = m_dir->filePath(QStringLiteral("full.csv"));
        QVERIFY(writeFile(m_answer, csv));
        int rows = 0;
        bool scrolls = false, fits = false;
        {
            const auto report = answerReport([&](TfImportReport *report) {
                const auto *table = report->findChild<QTableWidget *>(QStringLiteral("gvChannels"));
                rows = table->rowCount();
                // A maximum above 0 means the rows take more height than the view has.
                scrolls = table->verticalScrollBar()->maximum() > 0;
                fits = testsupport::fitsSmallScreen(report);
            }, "btnCancel");
            m_window->ExecCommand(cmd::ImportChannels);
        }
        // One row for each of the 108 channels; the 40 lines left out add none.
        QCOMPARE(rows, 108);
        QVERIFY(scrolls);
        QVERIFY(fits);
    }

    void nothingUsableSaysSo()
    {
        m_answer = m_dir->filePath(QStringLiteral("bad.csv"));
        // Frequency 9999 with no mode gives no usable channel, so no report is shown.
        QVERIFY(writeFile(m_answer, "Location,Frequency\n1,9999\n"));
        const ImageBytes before = m_window->document()->image().Bytes;
        m_window->ExecCommand(cmd::ImportChannels);   // no report: a message instead
        QCOMPARE(m_messages->messages.size(), 1);
        QVERIFY(m_messages->messages[0].text.contains(QLatin1String("line 2:")));
        QVERIFY(m_window->document()->image().Bytes == before);
        QVERIFY(!m_window->document()->isModified());
    }

    // The import report shows a value that looks like a placeholder of its message as it is.
    void skipReasonShowsTheValueAsItIs()
    {
        m_answer = m_dir->filePath(QStringLiteral("odd.csv"));
        // "%2" looks like a QString::arg placeholder; the skip reason must keep it as written
        // rather than replace it.
        QVERIFY(writeFile(m_answer, "Location,Frequency\n1,446.5\n%2,446.5\n"));
        QStringList shown;
        {
            const auto report = answerReport([&shown](TfImportReport *report) {
                // Collects the text of every list in the report, so the check does not depend on
                // which list holds the skip reasons.
                for (const QListWidget *list : report->findChildren<QListWidget *>()) {
                    for (int i = 0; i < list->count(); ++i)
                        shown << list->item(i)->text();
                }
            }, "btnCancel");
            m_window->ExecCommand(cmd::ImportChannels);
        }
        QVERIFY2(shown.join(QLatin1Char('\n')).contains(QLatin1String("Location '%2' is not a channel from 1 to 108")),
                 qPrintable(shown.join(QLatin1Char('\n')) + QStringLiteral(" | ")
                            + (m_messages->messages.isEmpty() ? QString() : m_messages->messages.first().text)));
    }

    void exportByExtension()
    {
        // The format follows the answer's extension: a .json file starts with '{' once trimmed.
        m_answer = m_dir->filePath(QStringLiteral("out.json"));
        m_window->ExecCommand(cmd::ExportChannels);
        QVERIFY(readFile(m_answer).trimmed().startsWith('{'));
        m_answer = m_dir->filePath(QStringLiteral("out.csv"));
        m_window->ExecCommand(cmd::ExportChannels);
        // A .csv file starts with this header row.
        QVERIFY(readFile(m_answer).startsWith("Location,Name,Frequency,"));
        QVERIFY(m_messages->messages.isEmpty());
        // Exporting writes only the file, and the document stays unmodified.
        QVERIFY(!m_window->document()->isModified());
    }
};

// Runs every private slot as a test, with init before each one and cleanup after it.
QTEST_MAIN(TestInterchangeWindow)
#include "tst_interchangewindow.moc"
