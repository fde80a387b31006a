// The printed report: its rows as the print commands gather them from the windows,
// open or not, the pages they fill, the preview window, printing through the print
// dialog, and the PDF that ze4k-cli print writes.
#include "mainwindowsupport.h"
#include "image/imagedocument.h"
#include "core/langtexts.h"
#include "report/printtables.h"
#include "image/channelcodec.h"
#include "image/channeledit.h"
#include "image/datafile.h"
#include "image/image.h"
#include "image/settingsblock.h"
#include "image/tones.h"
#include "editors/batchedit.h"
#include "editors/channelform.h"
#include "editors/channelgrid.h"
#include "editors/settingslist.h"
#include "report/reportlayout.h"
#include "shell/childwindows.h"
#include "shell/filedialogs.h"
#include "shell/mainwindow.h"
#include "shell/printcontents.h"
#include "shell/reportpreview.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <memory>

namespace {

// The five window commands whose contents make up the report. verifyNoReportWindow checks each
// code against the main window's children to prove that printing opened none of them.
const int ReportWindows[] = {cmd::RadioInformation, cmd::KeyFunction, cmd::VoxFunction, cmd::OptionalFunction,
                             cmd::MemoryChannel};

// One of the editor windows the main window opens as its children.
bool isEditorWindow(const QWidget *w)
{
    // Covers the four editor window classes, so a stray editor that a print command might create
    // as a top-level widget is caught whatever kind it is.
    return qobject_cast<const SettingsForm *>(w) || qobject_cast<const ChannelForm *>(w)
           || qobject_cast<const TfChInfo *>(w) || qobject_cast<const TfBatch *>(w);
}

// The text of a PDF, page by page, as pdftotext reads it; empty without the tool.
QStringList pdfPages(const QString &path)
{
    // If pdftotext is not installed, start fails and waitForFinished returns false, so the
    // function returns an empty list rather than failing.
    QProcess p;
    // With -layout the text keeps its columns, which the regular expressions below rely on. The
    // output path "-" sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Waits up to 60 s. A timeout or a nonzero exit gives an empty list, so a caller comparing
    // page counts fails instead of reading partial text.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    // pdftotext ends each page with a form feed, so splitting on it yields one piece per page plus
    // a trailing piece after the last feed.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    // Drops that trailing piece when it holds only whitespace; otherwise a two-page PDF would
    // count as three.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

bool havePdfToText()
{
    // Callers use this to QSKIP the text checks on machines without the tool, after the checks
    // that need no text have already run.
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Rows of a group for the page tests; only the group number matters there.
QList<PrintItemRow> groups(const QList<QPair<int, int>> &groupAndCount)
{
    // Only TypeID is set; the other fields keep their defaults. For example, {{9, 2}, {8, 3}}
    // gives two rows of group 9 followed by three of group 8, in that order.
    QList<PrintItemRow> rows;
    for (const auto &[group, count] : groupAndCount) {
        for (int i = 0; i < count; ++i) {
            PrintItemRow row;
            row.TypeID = group;
            rows.append(row);
        }
    }
    return rows;
}

QStringList fieldsOf(const PrintItemRow &row)
{
    // The four cells of a row in print order: A field, A value, B field, B value. Turning them
    // into a list lets a whole row be compared in one QCOMPARE.
    return {row.AField, row.AValue, row.BField, row.BValue};
}

// Every channel in use, with a name: channel n on 440 MHz + n x 12.5 kHz, named CHn.
void fillNamedChannels(RadioImage &image)
{
    // Runs to image.ChannelCount, not a fixed count. The tests that use this expect 108 channels
    // and a last line for channel 108.
    for (int n = 1; n <= image.ChannelCount; ++n) {
        SetChannelRx(image, n, 440.0 + n * 0.0125);
        WriteChannelField(image, n, FieldName, QStringLiteral("CH%1").arg(n));
    }
}

// Channel n's line of the channel table as pdftotext lays it out.
QRegularExpression tableLine(int n)
{
    // Channel n's RX frequency with five decimals, with its dot escaped for the pattern. For n =
    // 7: 440.0 + 7 × 0.0125 = 440.0875, written "440.08750".
    const QString rx = QString::number(440.0 + n * 0.0125, 'f', 5).replace(QLatin1Char('.'), QLatin1String("\\."));
    // QString::arg replaces every %1 and every %2. The number and the name CHn therefore share n,
    // and the RX and TX columns share the same frequency. The closing columns are the defaults a
    // named channel prints with.
    return QRegularExpression(QStringLiteral("^\\s*%1\\s+CH%1\\s+%2\\s+%2\\s+None\\s+None\\s+High\\s+Wide\\s+Del\\s*$")
                                  .arg(n)
                                  .arg(rx),
                              QRegularExpression::MultilineOption);
}

using Run = testsupport::ToolRun;

// The tool as a script on a server runs it: no display, no desktop session.
Run cli(const QStringList &args)
{
    // Each call gets its own process, so the environment changes below affect only the tool and
    // not the test.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing these variables leaves the tool with no display server, no platform override and no
    // runtime directory. The print command must therefore work without any GUI session.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        env.remove(QLatin1String(name));
    p.setProcessEnvironment(env);
    // Gives the tool 120 s and an empty standard input. The returned run carries the exit status
    // and standard error for the checks.
    return testsupport::runTool(p, testsupport::cliProgram(), args, QByteArray(), 120000);
}

} // namespace

// Each test starts from a fresh folder and a running program with its main window shown (init),
// and ends the program afterwards (cleanup). The test reaches the print code through hooks on
// m_context that stand in for the dialogs.
class TestPrinting : public QObject, public testsupport::MainWindowTest
{
    Q_OBJECT
    // The rows of the last preview.
    PrintTables m_printed;

    // Every file a test writes or reads goes through here, so it lands in the per-test folder that
    // newFolder creates.
    QString path(const char *name) const { return m_dir->filePath(QLatin1String(name)); }

    // No window of the report is open, in the main window or anywhere else.
    void verifyNoReportWindow()
    {
        // Checks every report window by command code. The failure message names the code whose
        // window was left open.
        for (int code : ReportWindows)
            QVERIFY2(!m_window->child(code), qPrintable(QString::number(code)));
        // Also scans every top-level widget, because an editor created without the main window as
        // its parent would not appear among its children.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!isEditorWindow(w), qPrintable(w->objectName()));
    }

    // Runs the preview command; check looks at the preview window while it is up.
    void preview(const std::function<void(TfPreview &)> &check)
    {
        // Remains false unless the command actually reaches the preview hook. The QVERIFY after
        // the command catches a command that returns early.
        bool shown = false;
        // The command passes its preview dialog to this hook rather than running it modally. That
        // lets check inspect and drive the window while it is up, then return.
        m_context->runPreview = [&](QDialog &dialog) {
            shown = true;
            auto *window = qobject_cast<TfPreview *>(&dialog);
            // A QVERIFY inside the lambda returns only from the lambda. A failure is still
            // recorded, and the test ends at its next check.
            QVERIFY(window);
            // Copies the tables before check runs, so the rows remain available to the test after
            // the dialog is gone.
            m_printed = window->tables();
            check(*window);
        };
        m_window->ExecCommand(cmd::PrintPreview);
        QVERIFY(shown);
    }

private slots:
    // Each test gets a new folder, so language files and PDFs written by one test cannot leak into
    // the next.
    void init()
    {
        newFolder();
        startProgram();
        QVERIFY(showWindow());
    }

    void cleanup() { endProgram(); }

    // With every window closed: the rows of the five windows in the report's order,
    // the VOX and optional rows in the key function's group, the channels after
    // them in their own; a second print gives the same rows, and no window is left.
    void reportRowsFromClosedWindows()
    {
        // Channels 3 and 12 are put in use, and channel 12 gets encode tone value 9. That value
        // prints as 88.5 in rows[24].
        testsupport::changeImage(*m_window->document(), [](RadioImage &image) {
            SetChannelRx(image, 3, 440.0);
            SetChannelRx(image, 12, 445.125);
            WriteChannelField(image, 12, FieldEncodeTone, QStringLiteral("9"));
            image[setting::Volume] = 7;
            image[setting::VoxGainLevel] = 2;
        });
        // Closes every window first, so all rows must come from the image and none from an open
        // form.
        m_window->windows().closeAll();
        // Clears the modified flag, so the final check can show that gathering rows from closed
        // windows does not mark the document changed.
        m_window->document()->setModified(false);

        QList<QStringList> rows;
        // Runs the preview twice. The second round must give the same rows as the first and leave
        // no window behind, so the first print cannot change what the second one reads.
        for (int round = 0; round < 2; ++round) {
            preview([](TfPreview &) {});
            TEST_STEP(verifyNoReportWindow());
            QCOMPARE(m_printed.myMain.size(), 1);
            QCOMPARE(m_printed.myMain[0].Title, QStringLiteral("ZE-4K"));
            QCOMPARE(m_printed.myMain[0].AValue, QStringLiteral("ZE-4K(UHF)"));
            QList<QStringList> got;
            for (const PrintItemRow &row : std::as_const(m_printed.myAdo))
                got.append(QStringList{QString::number(row.TypeID), row.TypeName} + fieldsOf(row));
            if (round == 1)
                QCOMPARE(got, rows);
            rows = got;
        }
        // 28 rows: 1 key function row, 2 VOX rows, 10 optional rows, 1 channel heading row, then 7
        // rows for each of the two channels in use (3 and 12).
        QCOMPARE(rows.size(), 1 + 2 + 10 + 1 + 2 * 7);
        QCOMPARE(rows[0], (QStringList{"9", "Key Function", "Key - 1", "Electricity", "", ""}));
        QCOMPARE(rows[1], (QStringList{"9", "Vox Function", "VOX Gain Level", "2", "", ""}));
        QCOMPARE(rows[2], (QStringList{"9", "Vox Function", "VOX Delay Time[s]", "1.0", "", ""}));
        QCOMPARE(rows[3], (QStringList{"9", "Optional Function", "Volume", "7", "", ""}));
        QCOMPARE(rows[12][2], QStringLiteral("APO [Min]"));
        // rows[13] is the channel group's own row, with empty cells. It sits right after the 13
        // rows of group 9.
        QCOMPARE(rows[13], (QStringList{"8", "Channel Information", "", "", "", ""}));
        QCOMPARE(rows[14][2], QStringLiteral("No.3"));
        // Each channel takes seven rows, so channel 12 begins at 14 + 7 = 21. Its tone row is the
        // fourth of its seven, at 24.
        QCOMPARE(rows[21][2], QStringLiteral("No.12"));
        QCOMPARE(rows[24], (QStringList{"8", "Channel Information", "QT/DQT Enc", "88.5", "TX Power", "High"}));

        // One heading for the three settings windows, then the channels from a new page.
        const QList<report::Page> pages = report::paginate(m_printed.myAdo);
        QCOMPARE(pages.size(), 2);
        // A group heading is a band whose row is the first row of its group. Page 1 has exactly
        // one: the rows of the three settings windows share a single heading.
        QCOMPARE(pages[0].first(), (report::Band{report::Band::GroupHeader, 0}));
        QCOMPARE(pages[0].count(report::Band{report::Band::GroupHeader, 0}), 1);
        // The heading plus rows 0 to 12 fit on page 1. Channel group 8 starts page 2 with its own
        // heading at row 13, as each new group does.
        QCOMPARE(pages[0].size(), 1 + 13);
        QCOMPARE(pages[1].first(), (report::Band{report::Band::GroupHeader, 13}));
        // Printing read the closed windows' data without marking the document modified.
        QVERIFY(!m_window->document()->isModified());
    }

    // Open windows stay open and print what they show: the image as every change
    // keeps them, a pending cell edit committed first.
    void openWindowsShowWhatIsPrinted()
    {
        // The test expects the channel grid to be open already once init has shown the main
        // window.
        QWidget *grid = m_window->child(cmd::MemoryChannel);
        QVERIFY(grid);
        m_window->ExecCommand(cmd::OptionalFunction);
        QWidget *opt = m_window->child(cmd::OptionalFunction);
        QVERIFY(opt);
        ImageDocument &document = *m_window->document();
        // Both changes go through the document, not through the forms. The checks then show the
        // open windows and the printed rows agree with the image.
        document.changeChannel(5, EditName::wholeChannel(5), [](RadioImage &image) { SetChannelRx(image, 5, 441.0); });
        document.changeSettings(EditName::of(EditName::Paste), [](RadioImage &image) { image[setting::Volume] = 3; });

        preview([](TfPreview &) {});
        // The same window pointers remain afterwards: printing reused the open windows and did not
        // close and recreate them.
        QCOMPARE(m_window->child(cmd::MemoryChannel), grid);
        QCOMPARE(m_window->child(cmd::OptionalFunction), opt);
        QCOMPARE(m_printed.myAdo.last().TypeID, PrintChannelGroup);
        // The last channel block starts seven rows from the end. The test expects that block to be
        // channel 5's, whose RX was set above.
        QCOMPARE(m_printed.myAdo.at(m_printed.myAdo.size() - 7).AField, QStringLiteral("No.5"));
        // myAdo[3] is the Volume row, as in reportRowsFromClosedWindows. It and the cxVol combo
        // box both show 3.
        QCOMPARE(m_printed.myAdo[3].AValue, QStringLiteral("3"));
        QCOMPARE(opt->findChild<QComboBox *>(QStringLiteral("cxVol"))->currentText(), QStringLiteral("3"));
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!isEditorWindow(w));
    }

    // A value longer than its field is cut to the field's size.
    void valuesAreCutToTheirFields()
    {
        // 25 characters against a 20-character type name field, and 120 against a 100-character
        // label field. Both go past their limits, so the cut is visible.
        const QString caption(25, QLatin1Char('K'));
        const QString label(120, QLatin1Char('L'));
        // The language file is written as Latin-1 into the test folder. Its fKeyFun section
        // supplies the key function group's caption and its first label.
        QVERIFY(testsupport::writeFile(path("Test.Ini"), QStringLiteral("[fKeyFun]\nfKeyFun.Caption=%1\nLabel1.Caption=%2\n")
                                                             .arg(caption, label)
                                                             .toLatin1()));
        // With LanguageName "Test", the print command takes its texts from the Test.Ini written
        // just above.
        m_context->settings.LanguageName = QStringLiteral("Test");
        m_context->settings.LanguageIndex = 1;
        preview([](TfPreview &) {});
        // The caption shows up as the first row's type name, cut to its first 20 characters.
        QCOMPARE(m_printed.myAdo[0].TypeName, caption.left(20));
        QCOMPARE(m_printed.myAdo[0].AField, label.left(100));
    }

    // In Chinese, from the shipped language file: the rows and the preview window.
    void followsTheLanguage()
    {
        // Copies the language file shipped beside the test program into the test folder, where the
        // program looks it up by name.
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Chinese.Ini"), path("Chinese.Ini")));
        m_context->settings.LanguageName = QStringLiteral("Chinese");
        m_context->settings.LanguageIndex = 1;
        // Reloads the messages as well as the settings, so the preview window's own texts switch
        // language along with the report rows.
        m_context->texts = ReadMessages(m_context->settings.LanguageName);
        // Closes the windows, so the rows take their words from the language settings rather than
        // from forms opened in English.
        m_window->windows().closeAll();
        preview([](TfPreview &window) {
            QCOMPARE(window.windowTitle(), QStringLiteral("打印预览"));
            QCOMPARE(window.action(TfPreview::NextPage)->text(), QStringLiteral("下一页"));
            QCOMPARE(window.contents()->findChild<QRadioButton *>(QStringLiteral("rbTable"))->text(),
                     QStringLiteral("信道表"));
        });
        QCOMPARE(m_printed.myMain[0].AField, QStringLiteral("机型"));
        QCOMPARE(m_printed.myAdo.first().TypeName, QStringLiteral("按键功能"));
        QCOMPARE(m_printed.myAdo.last().TypeName, QStringLiteral("信道信息"));
    }

    void pagination_data()
    {
        QTest::addColumn<QList<PrintItemRow>>("rows");
        QTest::addColumn<QList<int>>("bandsPerPage");
        // 224.4 mm between the page header and the page footer: 32 bands of 7 mm.
        QTest::newRow("no rows") << QList<PrintItemRow>() << QList<int>{0};
        // 13 rows of one group plus one heading make 14 bands on one page.
        QTest::newRow("settings only") << groups({{9, 13}}) << QList<int>{14};
        // 31 rows plus the heading fill exactly 32 bands, since 224.4 / 7 = 32.06.
        QTest::newRow("a full page") << groups({{9, 31}}) << QList<int>{32};
        // 32 rows plus the heading are 33 bands, so the last row spills to a second page. That
        // page has 1 band and no heading, because its group does not change there.
        QTest::newRow("one row more") << groups({{9, 32}}) << QList<int>{32, 1};
        // Each new group starts a new page: 1 + 2 = 3 bands for group 9, then 1 + 3 = 4 for group
        // 8.
        QTest::newRow("each group a page") << groups({{9, 2}, {8, 3}}) << QList<int>{3, 4};
        // Groups are taken in the given order, without sorting. Group 9 coming back after 8 counts
        // as a new group, with its own heading and its own page.
        QTest::newRow("not sorted") << groups({{9, 1}, {8, 1}, {9, 1}}) << QList<int>{2, 2, 2};
        QList<int> channels{14};
        for (int i = 0; i < 23; ++i)
            channels.append(32);
        // The channel group has 1 + 108 × 7 = 757 rows plus a heading, making 758 bands. 23 full
        // pages take 736, leaving 22 for the last page, so there are 25 pages in all.
        channels.append(758 - 23 * 32);
        QTest::newRow("108 channels") << groups({{9, 13}, {8, 1 + 108 * 7}}) << channels;
    }
    void pagination()
    {
        QFETCH(QList<PrintItemRow>, rows);
        QFETCH(QList<int>, bandsPerPage);
        const QList<report::Page> pages = report::paginate(rows);
        QList<int> sizes;
        for (const report::Page &page : pages)
            sizes.append(int(page.size()));
        QCOMPARE(sizes, bandsPerPage);
        // A heading wherever the group changes, and only there.
        for (const report::Page &page : pages) {
            for (const report::Band &band : page) {
                // A row starts a group when it is the first row or its TypeID differs from the row
                // before it.
                const bool starts = band.row == 0 || rows[band.row].TypeID != rows[band.row - 1].TypeID;
                // A heading band may appear only where a group starts. A group-starting row that
                // is printed must have its heading on the same page.
                if (band.kind == report::Band::GroupHeader)
                    QVERIFY(starts);
                else if (starts)
                    QVERIFY(page.contains(report::Band{report::Band::GroupHeader, band.row}));
            }
        }
    }

    // The preview of all 108 channels: 25 pages, shown at 100 % from the first page;
    // the navigation moves through them, and the export writes the PDF.
    void previewWindow()
    {
        // 108 channels in use give the 25 report pages worked out in pagination_data.
        testsupport::changeImage(*m_window->document(), [](RadioImage &image) {
            for (int n = 1; n <= 108; ++n)
                SetChannelRx(image, n, 440.0 + n * 0.0125);
        });
        // Reopens the windows, so the change made above is what the open forms show when the
        // preview reads them.
        m_window->windows().reopen();
        const QString pdf = path("report.pdf");
        // The hook returns a name without ".pdf", and the test reads report.pdf afterwards, so the
        // export must add the suffix.
        m_context->savePdfFile = [&](QWidget *) { return m_dir->filePath(QStringLiteral("report")); };
        int printDialogs = 0;
        // Counts each call and returns false, as though the print dialog were cancelled. The Print
        // action must therefore reach the dialog exactly once.
        m_context->printDialog = [&](QPrinter &, QWidget *, const QList<QWidget *> &) { return ++printDialogs, false; };
        preview([&](TfPreview &window) {
            QCOMPARE(window.pageCount(), 25);
            QCOMPARE(window.currentPage(), 1);
            QCOMPARE(window.zoomFactor(), 1.0);
            // On page 1 the back action is disabled; on page 25 the forward action is. This checks
            // both ends of the navigation.
            QVERIFY(!window.action(TfPreview::PriorPage)->isEnabled());
            window.action(TfPreview::NextPage)->trigger();
            QCOMPARE(window.currentPage(), 2);
            window.action(TfPreview::LastPage)->trigger();
            QCOMPARE(window.currentPage(), 25);
            QVERIFY(!window.action(TfPreview::NextPage)->isEnabled());
            window.action(TfPreview::PriorPage)->trigger();
            QCOMPARE(window.currentPage(), 24);
            window.action(TfPreview::FirstPage)->trigger();
            QCOMPARE(window.currentPage(), 1);
            window.action(TfPreview::ZoomIn)->trigger();
            QVERIFY(window.zoomFactor() > 1.0);
            window.action(TfPreview::ActualSize)->trigger();
            QCOMPARE(window.zoomFactor(), 1.0);
            window.action(TfPreview::ExportPdf)->trigger();
            window.action(TfPreview::Print)->trigger();
        });
        QCOMPARE(printDialogs, 1);
        // Neither the export nor the cancelled print produced a message for the user.
        QVERIFY(m_messages->messages.isEmpty());
        QVERIFY(testsupport::readFile(pdf).startsWith("%PDF"));
        if (!havePdfToText())
            QSKIP("pdftotext is not installed");
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 25);
        QVERIFY(pages[24].contains(QLatin1String("No.108")));
        // The last page ends with its page number, 25, after channel 108's rows.
        QVERIFY(pages[24].trimmed().endsWith(QLatin1String("25")));
    }

    // The print command asks the print dialog first; cancelled, nothing is printed.
    // The dialog's tab offers the channel table instead of the report.
    void printThroughTheDialog_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("table");
        // Each case gives the dialog's answer and whether the dialog's tab is switched to the
        // channel table.
        QTest::newRow("printed") << true << false;
        QTest::newRow("cancelled") << false << false;
        QTest::newRow("channel table chosen") << true << true;
        QTest::newRow("channel table cancelled") << false << true;
    }
    void printThroughTheDialog()
    {
        QFETCH(bool, accept);
        QFETCH(bool, table);
        // Only channel 1 is in use. The report then has two pages (settings, then channels), and
        // the table needs one.
        testsupport::changeImage(*m_window->document(), [](RadioImage &image) { SetChannelRx(image, 1, 440.0); });
        m_window->windows().reopen();
        const QString pdf = path("printed.pdf");
        QList<QPageLayout> asked;
        QList<int> offered;
        // Stands in for the print dialog. It records the page layout the printer arrives with and
        // the contents kind its first tab offers. It then sends any accepted print to a PDF file
        // so the output can be read.
        m_context->printDialog = [&](QPrinter &printer, QWidget *, const QList<QWidget *> &tabs) {
            asked.append(printer.pageLayout());
            // tabs.value(0) returns null when no tab was passed. The cast then fails, nothing is
            // recorded, and the comparison with offered below fails.
            if (auto *choice = qobject_cast<PrintContentsChoice *>(tabs.value(0))) {
                offered.append(choice->kind());
                if (table)
                    choice->setKind(Printout::Table);
            }
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return accept;
        };
        m_window->ExecCommand(cmd::Print);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(offered, QList<int>{Printout::Report});
        // The printer comes to the dialog already set to Letter, portrait, with margins of 10, 2,
        // 10 and 10 mm in left, top, right, bottom order.
        QCOMPARE(asked[0].pageSize().id(), QPageSize::Letter);
        QCOMPARE(asked[0].orientation(), QPageLayout::Portrait);
        QCOMPARE(asked[0].margins(QPageLayout::Millimeter), QMarginsF(10, 2, 10, 10));
        // The PDF exists only when the dialog was accepted. A cancelled dialog prints nothing.
        QCOMPARE(QFileInfo::exists(pdf), accept);
        if (accept && havePdfToText()) {
            const QStringList pages = pdfPages(pdf);
            // With the table chosen, the output is one page: the channel table with an RX
            // Frequency caption followed by channel 1's line, and no Channel Information group.
            QCOMPARE(pages.size(), table ? 1 : 2);
            QCOMPARE(pages.last().contains(QLatin1String("Channel Information")), !table);
            const QRegularExpression line(QStringLiteral("RX Frequency.*\\n\\s*1\\s+440\\.00000\\s+440\\.00000"));
            QCOMPARE(line.match(pages.last()).hasMatch(), table);
        }
    }

    // ze4k-cli print writes the same report as a PDF, without a display.
    void cliWritesThePdf()
    {
        // Built in memory and written to a data file, so the command-line tool reads it with no
        // main window involved.
        RadioImage image = StartImage();
        SetChannelRx(image, 12, 445.125);
        WriteChannelField(image, 12, FieldEncodeTone, QStringLiteral("9"));
        EncodeSerialNumber(image, QStringLiteral("SN42"));
        const QString data = path("radio.dat");
        QVERIFY(WriteDataFile(image, data).ok());
        const QString pdf = path("radio.pdf");
        // The date is taken before the run and again after it. A run that crosses midnight passes
        // with either date in the page header.
        const QDate before = QDate::currentDate();
        // The command line is print, the data file, -o and the output path.
        const Run r = cli({QStringLiteral("print"), data, QStringLiteral("-o"), pdf});
        QCOMPARE(r.status, 0);
        // The run must write nothing to standard error, not just exit with 0.
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QVERIFY(testsupport::readFile(pdf).startsWith("%PDF"));
        if (!havePdfToText())
            QSKIP("pdftotext is not installed");
        const QStringList pages = pdfPages(pdf);
        // Two pages: the settings groups, then the channel group on its own page, as in the main
        // window's report.
        QCOMPARE(pages.size(), 2);
        const QRegularExpression title(QStringLiteral("^\\s*ZE-4K\\s*$"), QRegularExpression::MultilineOption);
        const QRegularExpression serial(QStringLiteral("Serial Number\\s+SN42"));
        const QRegularExpression tone(QStringLiteral("QT/DQT Enc\\s+88\\.5\\s+TX Power\\s+High"));
        const QRegularExpression pageTwo(QStringLiteral("^\\s*2\\s*$"), QRegularExpression::MultilineOption);
        // The model title, the serial number and the date appear on every page, because they
        // belong to the page header.
        for (const QString &page : pages) {
            QVERIFY(title.match(page).hasMatch());
            QVERIFY(serial.match(page).hasMatch());
            QVERIFY(page.contains(before.toString(QStringLiteral("yyyy/MM/dd")))
                    || page.contains(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))));
        }
        QVERIFY(pages[0].contains(QLatin1String("Key Function")));
        QVERIFY(pages[1].contains(QLatin1String("No.12")));
        QVERIFY2(tone.match(pages[1]).hasMatch(), qPrintable(pages[1]));
        // A line holding only "2" is the page number at the foot of page 2.
        QVERIFY(pageTwo.match(pages[1]).hasMatch());
    }

    // --table: one line per channel, 108 named channels on at most three pages, under
    // the report's page header; the channels not in use have no line.
    void cliWritesTheChannelTable()
    {
        RadioImage image = StartImage();
        fillNamedChannels(image);
        // Clearing channel 50's RX frequency takes it out of use. The table must then have no line
        // for it and keep lines for all the others.
        WriteChannelField(image, 50, FieldRxFrequency, QString());
        EncodeSerialNumber(image, QStringLiteral("SN42"));
        const QString data = path("radio.dat");
        QVERIFY(WriteDataFile(image, data).ok());
        const QString pdf = path("table.pdf");
        const Run r = cli({QStringLiteral("print"), data, QStringLiteral("-o"), pdf, QStringLiteral("--table")});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QVERIFY(testsupport::readFile(pdf).startsWith("%PDF"));
        if (!havePdfToText())
            QSKIP("pdftotext is not installed");
        const QStringList pages = pdfPages(pdf);
        // 107 lines must fit on three pages or fewer.
        QVERIFY2(pages.size() <= 3, qPrintable(QString::number(pages.size())));
        const QString text = pages.join(QLatin1Char('\n'));
        for (int n = 1; n <= 108; ++n)
            QVERIFY2(tableLine(n).match(text).hasMatch() == (n != 50), qPrintable(QString::number(n)));
        const QRegularExpression captions(
            QStringLiteral("No\\.\\s+Name\\s+RX Frequency\\s+TX Frequency\\s+QT/DQT Dec\\s+QT/DQT Enc\\s+TX Power\\s+W/N\\s+Scan Add"));
        for (const QString &page : pages) {
            // Each page repeats the column captions and the page header with the serial number.
            QVERIFY(captions.match(page).hasMatch());
            QVERIFY(QRegularExpression(QStringLiteral("Serial Number\\s+SN42")).match(page).hasMatch());
        }
        // The table holds no settings groups from the report.
        QVERIFY(!text.contains(QLatin1String("Key Function")));
    }

    // The table in the windows' words: the grid's captions and list items, in the
    // language the windows are shown in.
    void channelTableInTheWindowsWords_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("line");
        // An empty language means the default English texts; no language file is copied.
        QTest::newRow("English") << QString()
                                 << QStringList{"No.", "Name", "RX Frequency", "TX Frequency", "QT/DQT Dec",
                                                "QT/DQT Enc", "TX Power", "W/N", "Scan Add"}
                                 << QStringList{"7", "CH7", "440.08750", "440.08750", "D023N", "None", "Low",
                                                "Narrow", "Add"};
        // The same channel 7 line, with the list items in the words of the shipped Chinese file.
        QTest::newRow("Chinese") << QStringLiteral("Chinese")
                                 << QStringList{"序号", "名称", "接收频率", "发射频率", "QT/DQT 解码", "QT/DQT 编码",
                                                "发射功率", "宽/窄带", "扫描添加"}
                                 << QStringList{"7", "CH7", "440.08750", "440.08750", "D023N", "无", "低", "窄带",
                                                "添加"};
    }
    void channelTableInTheWindowsWords()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, line);
        if (!language.isEmpty()) {
            QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Chinese.Ini"),
                                path("Chinese.Ini")));
            m_context->settings.LanguageName = language;
            m_context->settings.LanguageIndex = 1;
        }
        testsupport::changeImage(*m_window->document(), [](RadioImage &image) {
            SetChannelRx(image, 7, 440.0875);
            WriteChannelField(image, 7, FieldName, QStringLiteral("CH7"));
            // The decode tone is stored as its index in toneList, so it prints back as "D023N".
            WriteChannelField(image, 7, FieldDecodeTone, QString::number(toneList().indexOf(QStringLiteral("D023N"))));
            // Power, bandwidth and scan are set to 0. The expected line shows them as Low, Narrow
            // and Add.
            WriteChannelField(image, 7, FieldTxPower, QStringLiteral("0"));
            WriteChannelField(image, 7, FieldBandwidth, QStringLiteral("0"));
            WriteChannelField(image, 7, FieldScanDelete, QStringLiteral("0"));
            // Channel 9 is given only a frequency, so it becomes a second table row after channel
            // 7.
            SetChannelRx(image, 9, 441.0);
        });
        m_window->windows().reopen();
        // Given without a suffix; the export adds ".pdf", which is why the file is read as pdf +
        // ".pdf".
        const QString pdf = path("table");
        m_context->savePdfFile = [&](QWidget *) { return pdf; };
        Printout shown;
        preview([&](TfPreview &window) {
            // The preview always opens on the report. Switching its contents to the table changes
            // what it shows, prints and exports.
            QCOMPARE(window.contents()->kind(), Printout::Report);
            window.contents()->setKind(Printout::Table);
            shown = window.printout();
            // Two channel lines fit on one page.
            QCOMPARE(window.pageCount(), 1);
            window.action(TfPreview::ExportPdf)->trigger();
        });
        QCOMPARE(shown.kind, Printout::Table);
        QCOMPARE(shown.table.captions, captions);
        QCOMPARE(shown.table.rows.size(), 2);
        QCOMPARE(shown.table.rows[0], line);
        QCOMPARE(shown.table.rows[1].value(0), QStringLiteral("9"));
        // The table keeps the report's page header, whose model value is ZE-4K(UHF).
        QCOMPARE(shown.table.header.AValue, QStringLiteral("ZE-4K(UHF)"));
        if (!havePdfToText())
            QSKIP("pdftotext is not installed");
        const QStringList pages = pdfPages(pdf + QStringLiteral(".pdf"));
        QCOMPARE(pages.size(), 1);
        for (const QString &caption : std::as_const(captions))
            QVERIFY2(pages[0].contains(caption), qPrintable(caption));
    }

    // The preview switches between the report and the table and back; what it
    // prints and exports is what it shows.
    void previewChoosesTheTable()
    {
        testsupport::changeImage(*m_window->document(), fillNamedChannels);
        m_window->windows().reopen();
        const QString pdf = path("shown.pdf");
        m_context->savePdfFile = [&](QWidget *) { return pdf; };
        QList<int> offered;
        m_context->printDialog = [&](QPrinter &, QWidget *, const QList<QWidget *> &tabs) {
            if (auto *choice = qobject_cast<PrintContentsChoice *>(tabs.value(0)))
                offered.append(choice->kind());
            return false;
        };
        preview([&](TfPreview &window) {
            // 108 named channels give 25 report pages, but only 3 table pages.
            QCOMPARE(window.pageCount(), 25);
            window.action(TfPreview::NextPage)->trigger();
            window.contents()->setKind(Printout::Table);
            QCOMPARE(window.pageCount(), 3);
            // Switching the contents goes back to page 1, even though page 2 was showing before
            // the switch.
            QCOMPARE(window.currentPage(), 1);
            window.action(TfPreview::ExportPdf)->trigger();
            window.action(TfPreview::Print)->trigger();
            window.contents()->setKind(Printout::Report);
            QCOMPARE(window.pageCount(), 25);
        });
        // The print dialog was reached only once, while the table was showing, and its tab offered
        // the table, not the report.
        QCOMPARE(offered, QList<int>{Printout::Table});
        QVERIFY(m_messages->messages.isEmpty());
        if (!havePdfToText())
            QSKIP("pdftotext is not installed");
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 3);
        // Channel 108's line is on the third and last table page.
        QVERIFY(tableLine(108).match(pages[2]).hasMatch());
    }

    void cliErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("named");
        // A missing -o or a missing data file is a usage error: status 2, with the usage line on
        // standard error.
        QTest::newRow("no output") << QStringList{"print", "DATA"} << 2 << "usage: ze4k-cli";
        QTest::newRow("no file") << QStringList{"print", "-o", "OUT"} << 2 << "usage: ze4k-cli";
        // An unreadable data file or output path exits with status 1 and names the file.
        QTest::newRow("missing file") << QStringList{"print", "missing.dat", "-o", "OUT"} << 1 << "missing.dat";
        // short.dat is written below with 100 bytes. That is too short to be read as a data file.
        QTest::newRow("short file") << QStringList{"print", "short.dat", "-o", "OUT"} << 1 << "short.dat";
        QTest::newRow("no such folder") << QStringList{"print", "DATA", "-o", "nowhere/out.pdf"} << 1 << "out.pdf";
    }
    void cliErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, named);
        const QString data = path("radio.dat");
        // The data file is written from the document's current image, so the DATA cases start from
        // a valid file.
        RadioImage image = m_window->document()->image();
        QVERIFY(WriteDataFile(image, data).ok());
        QVERIFY(testsupport::writeFile(path("short.dat"), QByteArray(100, 'x')));
        // A refused print leaves an existing output file as it was.
        const QString out = path("out.pdf");
        // out.pdf already holds "before". Every case, including usage errors, must leave it
        // unchanged.
        QVERIFY(testsupport::writeFile(out, "before"));
        // DATA and OUT are replaced by the real paths. Other .dat names and paths with a slash are
        // placed in the test folder, so the "nowhere" folder named there does not exist.
        for (QString &a : args) {
            if (a == QLatin1String("DATA"))
                a = data;
            else if (a == QLatin1String("OUT"))
                a = out;
            else if (a.endsWith(QLatin1String(".dat")) || a.contains(QLatin1Char('/')))
                a = m_dir->filePath(a);
        }
        const Run r = cli(args);
        QCOMPARE(r.status, status);
        // The message to standard error must contain the expected text: either the usage line or
        // the name of the file at fault.
        QVERIFY2(r.err.contains(named.toUtf8()), r.err.constData());
        QCOMPARE(testsupport::readFile(out), QByteArray("before"));
    }
};

// QTEST_MAIN creates the application and runs every private slot of TestPrinting as a test,
// calling init before each one and cleanup after.
QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
