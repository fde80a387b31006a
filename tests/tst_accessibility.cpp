// Every window as a screen reader meets it, in English and in Chinese: each control a
// user reaches with the keyboard has a name to speak. And on a 1024x768 screen with the
// tree shown, the windows of the tree and Batch Edit open inside the main window's work
// area.
#include "mainwindowsupport.h"
#include "editors/channelgrid.h"
#include "editors/modeldialog.h"
#include "editors/portdialog.h"
#include "editors/programminglogdialog.h"
#include "editors/readdialog.h"
#include "editors/readseveraldialog.h"
#include "editors/tonepicker.h"
#include "editors/writedialog.h"
#include "editors/writeseveraldialog.h"
#include "report/reportrows.h"
#include "shell/aboutbox.h"
#include "shell/helpwindow.h"
#include "shell/languagedialog.h"
#include "shell/printreport.h"
#include "shell/reportpreview.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// The windows the main window opens in its work area, by their commands.
const struct
{
    const char *name;
    int code;
} ChildWindowCodes[] = {
    {"Memory Channel", cmd::MemoryChannel}, {"Channel Edit", cmd::ChannelEdit},
    {"Freq. Channel", cmd::FreqChannel},     {"Radio Information", cmd::RadioInformation},
    {"Fm Information", cmd::FmInformation},  {"Vox Function", cmd::VoxFunction},
    {"Scan Information", cmd::ScanInformation}, {"Optional Function", cmd::OptionalFunction},
    {"Key Function", cmd::KeyFunction},      {"Batch Edit", cmd::BatchEdit},
};

// The windows of their own, made on the main window's context and image.
const char *const DialogNames[] = {"Model Information", "Read From Radio", "Write To Radio",
                                   "Write To Several Radios", "Read From Several Radios", "Programming Log",
                                   "Communication Port", "Language File Setup", "Help", "Tone", "Print Preview", "About"};

const char *const LanguageNames[] = {"English", "Chinese"};

} // namespace

class TestAccessibility : public QObject, public testsupport::MainWindowTest
{
    Q_OBJECT
    std::unique_ptr<QWidget> m_dialog;
    int m_language = -1;
    QSize m_startSize;

    // The program in a language (0 English, 1 Chinese), its main window up; its port is
    // a device that is not there, so a read or write stops at once. The program of the
    // row before serves again when it is in that language, as it was at its start: its
    // size, and the grid its only window.
    bool startIn(int language)
    {
        if (m_window && language == m_language) {
            m_window->windows().reopen();
            m_window->resize(m_startSize);
            return true;
        }
        endProgram();
        newFolder();
        if (!testsupport::writeWindowSettings(m_dir->path(), language, m_dir->filePath(QStringLiteral("no-port"))))
            return false;
        startProgram();
        if (!showWindow())
            return false;
        m_language = language;
        m_startSize = m_window->size();
        return true;
    }

    QWidget *makeDialog(const QString &name)
    {
        WindowContext &c = *m_context;
        QWidget *parent = m_window.get();
        if (name == QLatin1String("Model Information"))
            return new TfModel(image(), c, parent);
        if (name == QLatin1String("Read From Radio"))
            return new TfReadRadio(image(), c, parent);
        if (name == QLatin1String("Write To Radio"))
            return new TfWriteRadio(document(), c, parent);
        if (name == QLatin1String("Write To Several Radios"))
            return new TfWriteSeveral(document(), c, parent);
        if (name == QLatin1String("Read From Several Radios"))
            return new TfReadSeveral(c, parent);
        if (name == QLatin1String("Programming Log"))
            return new TfProgrammingLog(m_dir->filePath(QStringLiteral("programming-log.csv")), c, parent);
        if (name == QLatin1String("Communication Port"))
            return new TfSetPort(c, parent);
        if (name == QLatin1String("Language File Setup"))
            return new TfSetLanguage(c, parent);
        if (name == QLatin1String("Help"))
            return new TfHelp(c, parent);
        if (name == QLatin1String("Tone"))
            return new TfToneOption(c, parent);
        if (name == QLatin1String("About"))
            return new TfFrmAbout(c, parent);
        if (name == QLatin1String("Print Preview"))
            return new TfPreview(MakePrintout(image(), CurrentReportTexts(c)), QDateTime::currentDateTime(), c, parent);
        return nullptr;
    }

    // The window of a row, open as the user opens it.
    QWidget *open(const QString &name)
    {
        if (name == QLatin1String("Main Window"))
            return m_window.get();
        for (const auto &child : ChildWindowCodes) {
            if (name == QLatin1String(child.name)) {
                m_window->ExecCommand(child.code);
                return m_window->child(child.code);
            }
        }
        m_dialog.reset(makeDialog(name));
        if (m_dialog) {
            // Without a parent's modality, so that a test goes on while it is up.
            m_dialog->setWindowModality(Qt::NonModal);
            m_dialog->show();
        }
        return m_dialog.get();
    }

    // The window of a row, open and shown, in a program in that language; null when it
    // did not come up.
    QWidget *openShown(int language, const QString &window)
    {
        if (!startIn(language))
            return nullptr;
        QWidget *w = open(window);
        return w && QTest::qWaitForWindowExposed(w->window()) ? w : nullptr;
    }

private slots:
    void cleanup()
    {
        m_dialog.reset();
        // A row that failed may leave the program in any state: the next starts anew.
        if (QTest::currentTestFailed())
            endProgram();
    }
    void cleanupTestCase() { endProgram(); }

    void controlsNamed_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("window");
        for (int language : {0, 1}) {
            const auto row = [language](const char *window) {
                QTest::addRow("%s, %s", window, LanguageNames[language]) << language << QString::fromLatin1(window);
            };
            row("Main Window");
            for (const auto &child : ChildWindowCodes)
                row(child.name);
            for (const char *dialog : DialogNames)
                row(dialog);
        }
    }
    // Each control a user tabs to has a name, in the window's own language; the progress
    // of a transfer is a named bar with its value.
    void controlsNamed()
    {
        QFETCH(int, language);
        QFETCH(QString, window);
        QWidget *w = openShown(language, window);
        QVERIFY(w);
        QCOMPARE(testsupport::unnamedInAccessibleTree(w), QString());
        QCOMPARE(testsupport::unnamedControls(w), QString());
        // Every page of it, too.
        for (QTabWidget *pages : w->findChildren<QTabWidget *>()) {
            for (int i = 0; i < pages->count(); ++i) {
                pages->setCurrentIndex(i);
                QVERIFY2(testsupport::unnamedControls(w).isEmpty(),
                         qPrintable(pages->tabText(i) + QStringLiteral(": ") + testsupport::unnamedControls(w)));
            }
        }
        // A window of its own fits a 1024x768 screen as well (the help takes a share
        // of the screen it opens on, whatever its size).
        if (w == m_dialog.get() && window != QLatin1String("Help"))
            QVERIFY2(testsupport::fitsSmallScreen(w), qPrintable(QStringLiteral("%1x%2, at least %3x%4").arg(w->width()).arg(w->height()).arg(w->minimumSizeHint().width()).arg(w->minimumSizeHint().height())));
        // A list is read out by its value on Linux, its label linked to it: every list,
        // hidden ones too (the tree of a screen reader holds them), has a label or a name.
        QStringList unlabelled;
        for (QComboBox *list : w->findChildren<QComboBox *>()) {
            bool labelled = !list->accessibleName().isEmpty();
            for (const QLabel *label : w->findChildren<QLabel *>())
                labelled = labelled || label->buddy() == list;
            if (!labelled)
                unlabelled << list->objectName();
        }
        QCOMPARE(unlabelled.join(QLatin1Char(' ')), QString());
        for (QProgressBar *bar : w->findChildren<QProgressBar *>()) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(bar);
            QVERIFY2(!face->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(bar->objectName()));
            QVERIFY(face->valueInterface());
            QCOMPARE(face->valueInterface()->currentValue().toInt(), bar->value());
        }
    }

    void namesFollowCaptions_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");   // object name; "list/edit": the text part of the list
        QTest::addColumn<QString>("name");
        const struct
        {
            const char *window, *control, *english, *chinese;
        } rows[] = {
            {"Radio Information", "cxModel", "Model Type", "机型"},
            {"Radio Information", "cxRadioTime", "Write Time", "写频时间"},
            {"Channel Edit", "cxRxDcts/edit", "QT/DQT Deconde", "QT/DQT 解码"},
            {"Channel Edit", "pcInfo", "Information", "信息"},
            {"Fm Information", "gvData", "Memoney Channel", "存储频道"},
            {"Batch Edit", "cxExc_Freq", "Excursion Freq.(MHz)", "频差(MHz)"},
            {"Read From Radio", "pBar", "Read data From radio", "从对讲机读取数据"},
        };
        for (const auto &row : rows) {
            QTest::addRow("%s %s, English", row.window, row.control)
                << 0 << QString::fromLatin1(row.window) << QString::fromLatin1(row.control) << QString::fromUtf8(row.english);
            QTest::addRow("%s %s, Chinese", row.window, row.control)
                << 1 << QString::fromLatin1(row.window) << QString::fromLatin1(row.control) << QString::fromUtf8(row.chinese);
        }
    }
    // A control with no label of its own is named by the caption it goes with (the
    // choice before it, its label, its page, its window), in the window's language.
    void namesFollowCaptions()
    {
        QFETCH(int, language);
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        QWidget *w = openShown(language, window);
        QVERIFY(w);
        QWidget *part = nullptr;
        if (control.endsWith(QLatin1String("/edit")))
            part = testsupport::part<QComboBox>(w, control.section(QLatin1Char('/'), 0, 0))->lineEdit();
        else
            part = testsupport::part(w, control);
        QVERIFY(part);
        QCOMPARE(QAccessible::queryAccessibleInterface(part)->text(QAccessible::Name), name);
    }

    void mainWindowPartsNamed_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("toolbar");
        QTest::newRow("English") << 0 << QStringLiteral("Tree View") << QStringLiteral("Channel Information")
                                 << QStringLiteral("Toolbar");
        QTest::newRow("Chinese") << 1 << QStringLiteral("树形视图") << QStringLiteral("信道信息")
                                 << QStringLiteral("工具栏");
    }
    // The tree and the grid by the names the window shows them with (the tree's menu
    // item without its mnemonic, the grid's title), and each status bar field that shows
    // something by what it shows.
    void mainWindowPartsNamed()
    {
        QFETCH(int, language);
        QFETCH(QString, tree);
        QFETCH(QString, grid);
        QFETCH(QString, toolbar);
        QVERIFY(startIn(language));
        // The tool bar's button for the buttons that do not fit, which a screen reader
        // finds even while it is hidden.
        auto *more = m_window->findChild<QToolBar *>()->findChild<QWidget *>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY(more);
        QCOMPARE(QAccessible::queryAccessibleInterface(more)->text(QAccessible::Name), toolbar);
        QCOMPARE(QAccessible::queryAccessibleInterface(m_window->tree())->text(QAccessible::Name), tree);
        auto *table = m_window->child(cmd::MemoryChannel)->findChild<QTableView *>(QStringLiteral("gvData"));
        QCOMPARE(QAccessible::queryAccessibleInterface(table)->text(QAccessible::Name), grid);
        for (int i : {1, 2, 3, 4, 5}) {
            QAccessibleInterface *panel = QAccessible::queryAccessibleInterface(m_window->statusPanel(i));
            QCOMPARE(panel->text(QAccessible::Name), m_window->statusPanel(i)->text());
            QVERIFY2(!panel->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(QString::number(i)));
        }
    }

    void treeWindowsFit_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("code");
        for (int language : {0, 1}) {
            for (const auto &child : ChildWindowCodes)
                QTest::addRow("%s, %s", child.name, LanguageNames[language]) << language << child.code;
        }
    }
    // Opened in a 1024x768 main window with the tree shown, the window lies whole inside
    // the work area, none of it to be scrolled to.
    void treeWindowsFit()
    {
        QFETCH(int, language);
        QFETCH(int, code);
        QVERIFY(startIn(language));
        m_window->resize(1024, 768 - 80);
        QVERIFY(m_window->tree()->isVisible());
        QTRY_COMPARE(m_window->size(), QSize(1024, 768 - 80));
        m_window->ExecCommand(code);
        QWidget *child = m_window->child(code);
        QVERIFY(child);
        auto *sub = qobject_cast<QMdiSubWindow *>(child->parentWidget());
        QVERIFY(sub);
        QMdiArea *area = m_window->windows().area();
        const QRect inside = area->viewport()->rect();
        QVERIFY2(inside.contains(sub->geometry()),
                 qPrintable(QStringLiteral("%1x%2+%3+%4 in %5x%6")
                                .arg(sub->width()).arg(sub->height()).arg(sub->x()).arg(sub->y())
                                .arg(inside.width()).arg(inside.height())));
    }

    void previewShowsEveryButton_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 0;
        QTest::newRow("Chinese") << 1;
    }
    // The preview opens at most of a 1024x768 screen, and there every command has its
    // button in sight, none behind a toolbar's extension.
    void previewShowsEveryButton()
    {
        QFETCH(int, language);
        QVERIFY(startIn(language));
        auto *preview = qobject_cast<TfPreview *>(open(QStringLiteral("Print Preview")));
        QVERIFY(preview);
        preview->resize(QSize(1024, 768) * 0.85);
        QTRY_COMPARE(preview->width(), int(1024 * 0.85));
        for (int c = TfPreview::Print; c <= TfPreview::Close; ++c) {
            QAction *action = preview->action(TfPreview::Command(c));
            QWidget *button = nullptr;
            for (QToolBar *bar : preview->findChildren<QToolBar *>()) {
                if (QWidget *w = bar->widgetForAction(action))
                    button = w;
            }
            QVERIFY2(button && button->isVisible(), qPrintable(action->objectName()));
            const QRect shown(button->mapTo(preview, QPoint()), button->size());
            QVERIFY2(preview->rect().contains(shown), qPrintable(action->objectName()));
        }
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
