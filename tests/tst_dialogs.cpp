// The model dialog, the language dialog and the about box, driven as a user would.
#include "windowsupport.h"
#include "modaldriver.h"
#include "core/langtexts.h"
#include "editors/modeldialog.h"
#include "image/models.h"
#include "shell/aboutbox.h"
#include "shell/languagedialog.h"
#include "shell/messagebox.h"
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

// These are the model texts the "cbCopmut" combo offers and that RadioImage::ModelName holds.
// StartImage leaves the image on Uhf with band code 0xF5, as modelResults checks at its end.
const QString Uhf = QStringLiteral("ZE-4K(UHF)");
const QString Mhf = QStringLiteral("ZE-4K(MHF)");

// Finds a named child widget of type T. A missing name aborts the whole run with qFatal instead of
// failing one test, because every caller dereferences the result at once. T defaults to QWidget,
// so aboutClosesOnMousePress can look up the icon, labels and panel by name alone.
template<typename T = QWidget>
T *part(const QObject *window, const char *name)
{
    T *p = window->findChild<T *>(QLatin1String(name));
    if (!p)
        qFatal("%s has no %s", qPrintable(window->objectName()), name);
    return p;
}

// Collects every item text in order so a whole list can be compared in one QCOMPARE. A combo with
// no items gives an empty list.
QStringList comboItems(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// QComboBox::findText matches the whole text, case-sensitively, by default. A text the combo lacks
// returns false, so the caller's QVERIFY fails instead of the test going on with whatever item was
// already current. Setting the index fires the same change signals a user's choice would.
bool pick(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    if (i < 0)
        return false;
    box->setCurrentIndex(i);
    return true;
}

// Types into a field as a user does and leaves it, which validates it.
void typeLimit(QLineEdit *edit, const QString &text)
{
    // Focus comes first so the key events land in this field. Select-all plus Delete clears the
    // old text, so the typed value replaces it rather than being appended, and an empty text
    // leaves the field cleared. The Tab moves focus away, and that focus loss is what makes the
    // dialog check the value. This only happens in an active window, which is why openModelDialog
    // waits for activation.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

} // namespace

// Each test starts from a fresh temporary directory, context and image built in init. Tests that
// need particular settings or language files write them into the directory and then rebuild
// m_context so it reads them.
class TestDialogs : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<WindowContext> m_context;
    // The image the model dialog opens on.
    RadioImage m_image;

    // On failure the QVERIFY returns only from this helper, not from the calling test. The QFile
    // closes when it goes out of scope, so the bytes are on disk before a later freshContext reads
    // the directory.
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A model dialog shown over the current state, active so that fields lose focus.
    std::unique_ptr<TfModel> openModelDialog()
    {
        // The dialog is shown non-modally so the test can type into it and still inspect it after
        // Ok or Cancel hides it. A window that never becomes active only produces a warning, but
        // the Tab in typeLimit would then trigger no validation.
        auto dialog = std::make_unique<TfModel>(m_image, *m_context);
        dialog->show();
        if (!QTest::qWaitForWindowActive(dialog.get()))
            qWarning("model dialog not active");
        return dialog;
    }

private slots:
    // A new directory per test keeps settings and language files written by one test from reaching
    // the next. Resetting m_image to StartImage gives the ModelName and BandCode that modelResults
    // checks stay unchanged.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_context = testsupport::freshContext(m_dir->path());
        m_image = StartImage();
    }

    void cleanup()
    {
        // The context is destroyed before the directory whose path it was built on.
        m_context.reset();
        m_dir.reset();
    }

    // ---- model dialog ----

    void modelResults_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // In "user limits", 410 and 450 lie inside 400 - 520MHz, so Ok reports code 0xA6 and a
        // text built from the limits with three decimals. With "one limit only" the band's own
        // code 0xF6 and text are reported. Equal or reversed limits are refused, so their code and
        // text columns are unused (0 and empty).
        QTest::newRow("user limits") << Mhf << "400 - 520MHz" << "410" << "450" << true << 0xA6
                                     << "410.000 - 450.000MHz";
        QTest::newRow("one limit only") << Mhf << "400 - 520MHz" << "410" << "" << true << 0xF6 << "400 - 520MHz";
        QTest::newRow("no limits") << Uhf << "400 - 470MHz" << "" << "" << true << 0xF5 << "400 - 470MHz";
        QTest::newRow("equal limits") << Mhf << "400 - 520MHz" << "450" << "450" << false << 0 << "";
        QTest::newRow("upper below lower") << Mhf << "400 - 520MHz" << "460" << "420" << false << 0 << "";
    }

    void modelResults()
    {
        QFETCH(QString, model);
        QFETCH(QString, band);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(bool, confirmed);
        QFETCH(int, code);
        QFETCH(QString, text);
        // Records the messages the dialog raises through the context, so the refusal message can
        // be checked without a box on screen.
        testsupport::MessageRecorder recorder(*m_context);
        auto dialog = openModelDialog();
        QVERIFY(pick(part<QComboBox>(dialog.get(), "cbCopmut"), model));
        QVERIFY(pick(part<QComboBox>(dialog.get(), "cbPd"), band));
        typeLimit(part<QLineEdit>(dialog.get(), "cxLow"), low);
        typeLimit(part<QLineEdit>(dialog.get(), "cxHigh"), high);
        QTest::mouseClick(part<QPushButton>(dialog.get(), "btnOk"), Qt::LeftButton);

        // A refused Ok leaves the dialog open; an accepted one hides it. The model text is
        // reported in both cases.
        QCOMPARE(dialog->confirmed(), confirmed);
        QCOMPARE(dialog->isVisible(), !confirmed);
        QCOMPARE(dialog->modelText(), model);
        if (confirmed) {
            QVERIFY(recorder.messages.isEmpty());
            QCOMPARE(int(dialog->resultBandCode()), code);
            QCOMPARE(dialog->resultBandText(), text);
        } else {
            // Each refusal raises exactly one information message with this caption and text.
            QCOMPARE(recorder.messages.size(), 1);
            QCOMPARE(recorder.messages[0].caption, QStringLiteral("Confirmation"));
            QCOMPARE(recorder.messages[0].text, QStringLiteral("The frequecy number come amiss!"));
            QCOMPARE(recorder.messages[0].kind, int(MsgInformation));
            // The user's values stay for correcting.
            QCOMPARE(part<QLineEdit>(dialog.get(), "cxLow")->text(), low);
            QCOMPARE(part<QLineEdit>(dialog.get(), "cxHigh")->text(), high);
        }
        // The dialog only reports; the main window makes the choice current.
        QCOMPARE(m_image.ModelName, Uhf);
        QCOMPARE(int(m_image.BandCode), 0xF5);
    }

    void modelCancel()
    {
        testsupport::MessageRecorder recorder(*m_context);
        auto dialog = openModelDialog();
        QVERIFY(pick(part<QComboBox>(dialog.get(), "cbCopmut"), Mhf));
        typeLimit(part<QLineEdit>(dialog.get(), "cxLow"), QStringLiteral("140"));
        typeLimit(part<QLineEdit>(dialog.get(), "cxHigh"), QStringLiteral("150"));
        QTest::mouseClick(part<QPushButton>(dialog.get(), "btnCancel"), Qt::LeftButton);
        // Cancel hides the dialog unconfirmed and raises no message, even though limits were
        // typed.
        QVERIFY(!dialog->confirmed());
        QVERIFY(!dialog->isVisible());
        QVERIFY(recorder.messages.isEmpty());
    }

    // Typed limits are held to the band selected last, not the one first shown.
    void limitsHeldToBand_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // On leaving the field, a value outside the band is replaced by the nearer bound. For the
        // 400 - 520MHz band, 600 typed into cxHigh shows 520, 100 typed into cxLow shows 400, and
        // 455 stays as typed.
        QTest::newRow("above the band") << "cxHigh" << "600" << "520";
        QTest::newRow("below the band") << "cxLow" << "100" << "400";
        QTest::newRow("inside the band") << "cxHigh" << "455" << "455";
    }

    void limitsHeldToBand()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        auto dialog = openModelDialog();
        QVERIFY(pick(part<QComboBox>(dialog.get(), "cbCopmut"), Mhf));
        QVERIFY(pick(part<QComboBox>(dialog.get(), "cbPd"), QStringLiteral("400 - 520MHz")));
        auto *edit = part<QLineEdit>(dialog.get(), qPrintable(field));
        typeLimit(edit, typed);
        QCOMPARE(edit->text(), shown);
    }

    void modelChangeResetsBandAndLimits()
    {
        // Starting on the second model with user limits 410 - 450 makes the fields open filled
        // (checked next), so the clearing caused by a model change can be seen.
        SelectModelAndBand(m_image, QStringLiteral("4k46"), QStringLiteral("410.000 - 450.000MHz"), 0xA6, true);
        auto dialog = openModelDialog();
        auto *cbCopmut = part<QComboBox>(dialog.get(), "cbCopmut");
        auto *cbPd = part<QComboBox>(dialog.get(), "cbPd");
        auto *cxLow = part<QLineEdit>(dialog.get(), "cxLow");
        auto *cxHigh = part<QLineEdit>(dialog.get(), "cxHigh");
        QCOMPARE(cxLow->text(), QStringLiteral("410"));

        // The first model offers a single band, which becomes current, and its limits are cleared.
        QVERIFY(pick(cbCopmut, Uhf));
        QCOMPARE(comboItems(cbPd), QStringList{QStringLiteral("400 - 470MHz")});
        QCOMPARE(cbPd->currentText(), QStringLiteral("400 - 470MHz"));
        QCOMPARE(cxLow->text(), QString());
        QCOMPARE(cxHigh->text(), QString());

        QVERIFY(pick(cbCopmut, Mhf));
        // Back on the second model, the combo shows that model's full band list from ModelList,
        // with its first band, 134 - 174MHz, current.
        QCOMPARE(comboItems(cbPd), ModelList.ByName(Mhf)->bands());
        QCOMPARE(cbPd->currentText(), QStringLiteral("134 - 174MHz"));

        // Another band drops the limits typed for the previous one.
        typeLimit(cxLow, QStringLiteral("140"));
        typeLimit(cxHigh, QStringLiteral("150"));
        QVERIFY(pick(cbPd, QStringLiteral("200 - 260MHz")));
        QCOMPARE(cxLow->text(), QString());
        QCOMPARE(cxHigh->text(), QString());
    }

    // What the dialog shows on opening, and what Ok reports when nothing was touched.
    void modelOpensOnCurrentBand_data()
    {
        QTest::addColumn<QString>("modelCode");
        QTest::addColumn<QString>("bandText");
        QTest::addColumn<int>("bandCode");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<int>("okCode");
        QTest::addColumn<QString>("okText");
        QTest::newRow("user limits") << "4k45" << "410.000 - 450.000MHz" << 0xA5 << Uhf << "400 - 470MHz"
                                     << "410" << "450" << 0xA5 << "410.000 - 450.000MHz";
        QTest::newRow("standard band") << "4k46" << "200 - 260MHz" << 0xF3 << Mhf << "200 - 260MHz" << ""
                                       << "" << 0xF3 << "200 - 260MHz";
        // A radio of the second model may come back with a band its list lacks.
        QTest::newRow("band not in the model's list") << "4k46" << "400 - 470MHz" << 0xF5 << Mhf
                                                      << "134 - 174MHz" << "" << "" << 0xF2 << "134 - 174MHz";
        // Limits read from a radio are shown in whole MHz but kept exact.
        QTest::newRow("limits with a fraction") << "4k46" << "410.006 - 449.994MHz" << 0xA6 << Mhf
                                                << "400 - 520MHz" << "410" << "450" << 0xA6
                                                << "410.006 - 449.994MHz";
    }

    void modelOpensOnCurrentBand()
    {
        QFETCH(QString, modelCode);
        QFETCH(QString, bandText);
        QFETCH(int, bandCode);
        QFETCH(QString, model);
        QFETCH(QString, band);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(int, okCode);
        QFETCH(QString, okText);
        // The selection must succeed for the opening state below to mean anything.
        QVERIFY(SelectModelAndBand(m_image, modelCode, bandText, quint8(bandCode), true));
        auto dialog = openModelDialog();
        QCOMPARE(dialog->modelText(), model);
        QCOMPARE(part<QComboBox>(dialog.get(), "cbPd")->currentText(), band);
        QCOMPARE(part<QLineEdit>(dialog.get(), "cxLow")->text(), low);
        QCOMPARE(part<QLineEdit>(dialog.get(), "cxHigh")->text(), high);
        // Opening alone does not confirm; only the Ok click below does.
        QVERIFY(!dialog->confirmed());

        QTest::mouseClick(part<QPushButton>(dialog.get(), "btnOk"), Qt::LeftButton);
        QVERIFY(dialog->confirmed());
        QCOMPARE(int(dialog->resultBandCode()), okCode);
        QCOMPARE(dialog->resultBandText(), okText);
    }

    // ---- translation of the two dialogs ----

    void dialogsTranslatedAboveIndexZero_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("languageIndex");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("firstItem");
        // At index 0 the built-in captions stay even though the language file has a caption for
        // them. At index 1 the file's caption is used. The first combo item stays built-in at both
        // indexes.
        QTest::newRow("model, index 0") << "fModel" << 0 << "Model Type: " << "400 - 470MHz";
        QTest::newRow("model, index 1") << "fModel" << 1 << "Modell:" << "400 - 470MHz";
        QTest::newRow("language, index 0") << "fSetLanguage" << 0 << "Language Mode: " << "English";
        QTest::newRow("language, index 1") << "fSetLanguage" << 1 << "Sprache:" << "English";
    }

    void dialogsTranslatedAboveIndexZero()
    {
        QFETCH(QString, dialog);
        QFETCH(int, languageIndex);
        QFETCH(QString, label);
        QFETCH(QString, firstItem);
        TEST_STEP(writeFile(QStringLiteral("SysInfo.Ini"), "[SysInfo]\r\nDefaultLanguage=" + QByteArray::number(languageIndex)
                                                     + "\r\nLanguage=English|German\r\n"
                                                       "English=English|German\r\nGerman=English|German\r\n"));
        // Both files translate, so only the language index decides.
        const QByteArray texts = "[fModel]\r\nLabel1.Caption=Modell:\r\ncbPd.0=Band\r\n"
                                 "[fSetLanguage]\r\nlbName.Caption=Sprache:\r\ncbLanguage.0=Englisch\r\n";
        TEST_STEP(writeFile(QStringLiteral("English.Ini"), texts));
        TEST_STEP(writeFile(QStringLiteral("German.Ini"), texts));
        // The context is rebuilt so that it reads the settings and language files just written.
        m_context = testsupport::freshContext(m_dir->path());

        // Held as a QDialog so either dialog can be created from the row's name and then checked
        // through the same code.
        std::unique_ptr<QDialog> window;
        if (dialog == QLatin1String("fModel"))
            window = std::make_unique<TfModel>(m_image, *m_context);
        else
            window = std::make_unique<TfSetLanguage>(*m_context);
        window->show();
        const char *labelName = dialog == QLatin1String("fModel") ? "Label1" : "lbName";
        const char *comboName = dialog == QLatin1String("fModel") ? "cbPd" : "cbLanguage";
        QCOMPARE(part<QLabel>(window.get(), labelName)->text(), label);
        // Item lists are never translated here.
        QCOMPARE(part<QComboBox>(window.get(), comboName)->itemText(0), firstItem);
    }

    // ---- language dialog ----

    void languageLists_data()
    {
        QTest::addColumn<int>("languageIndex");
        QTest::addColumn<QStringList>("displayNames");
        // The display names come from the SysInfo line named after the language in use: the
        // English= line at index 0 and the Chinese= line at index 1. The current combo index
        // matches DefaultLanguage.
        QTest::newRow("English in use") << 0 << QStringList{QStringLiteral("English"), QStringLiteral("Chinese")};
        QTest::newRow("Chinese in use") << 1 << QStringList{QString::fromUtf8("英文"), QString::fromUtf8("中文")};
    }

    void languageLists()
    {
        QFETCH(int, languageIndex);
        QFETCH(QStringList, displayNames);
        TEST_STEP(writeFile(QStringLiteral("SysInfo.Ini"), "[SysInfo]\r\nDefaultLanguage=" + QByteArray::number(languageIndex)
                                                     + "\r\nLanguage=English|Chinese\r\nEnglish=English|Chinese\r\n"
                                                       "Chinese=\xD3\xA2\xCE\xC4|\xD6\xD0\xCE\xC4\r\n"));
        m_context = testsupport::freshContext(m_dir->path());
        TfSetLanguage dialog(*m_context);
        dialog.show();
        auto *cbLanguage = part<QComboBox>(&dialog, "cbLanguage");
        QCOMPARE(comboItems(cbLanguage), displayNames);
        QCOMPARE(cbLanguage->currentIndex(), languageIndex);
        // The hidden list "Language" holds the file names from the Language= line, one entry per
        // name, in order.
        auto *files = part<QListWidget>(&dialog, "Language");
        QVERIFY(files->isHidden());
        QCOMPARE(files->count(), 2);
        QCOMPARE(files->item(1)->text(), QStringLiteral("Chinese"));
        // Showing the dialog without a choice does not count as a change.
        QVERIFY(!dialog.LanguageChanged());
    }

    void languageChoice_data()
    {
        QTest::addColumn<QByteArray>("files");
        QTest::addColumn<QByteArray>("displayNames");
        QTest::addColumn<int>("startIndex");
        QTest::addColumn<int>("picked");   // -1: the user picks nothing
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        const QByteArray two = "English|Chinese";
        QTest::newRow("same language") << two << two << 0 << 0 << "btnOk" << false << "English" << 0;
        QTest::newRow("another language") << two << two << 0 << 1 << "btnOk" << true << "Chinese" << 1;
        QTest::newRow("another language, cancelled") << two << two << 0 << 1 << "btnCancel" << false << "English" << 0;
        // With DefaultLanguage=5 and only two languages, nothing is selected when the dialog
        // opens. Ok without a pick keeps index 5 and the empty name, and saves nothing. Picking
        // item 0 then counts as a change, to English at index 0.
        QTest::newRow("index beyond the list") << two << two << 5 << -1 << "btnOk" << false << "" << 5;
        QTest::newRow("index beyond the list, one picked") << two << two << 5 << 0 << "btnOk" << true << "English" << 0;
        // A display name at index 2 has no file behind it, and an empty file name at index 1 names
        // nothing. In both cases Ok is refused as a change, and the setting stays on English at 0.
        QTest::newRow("display name without a file") << two << QByteArray("English|Chinese|German") << 0 << 2
                                                     << "btnOk" << false << "English" << 0;
        QTest::newRow("empty file name") << QByteArray("English||Chinese") << QByteArray("English|Blank|Chinese")
                                         << 0 << 1 << "btnOk" << false << "English" << 0;
    }

    void languageChoice()
    {
        QFETCH(QByteArray, files);
        QFETCH(QByteArray, displayNames);
        QFETCH(int, startIndex);
        QFETCH(int, picked);
        QFETCH(QString, button);
        QFETCH(bool, changed);
        QFETCH(QString, name);
        QFETCH(int, index);
        // A choice is saved at once; every other line of the file stays as it was.
        const QByteArray settings = "; languages\r\n[SysInfo]\r\nDefaultLanguage=" + QByteArray::number(startIndex)
                                    + "\r\nLanguage=" + files + "\r\nEnglish=" + displayNames
                                    + "\r\nPicID = 007\r\n\r\n[Mine]\r\nDefaultLanguage=9\r\n";
        // The file carries a comment line, a spaced "PicID = 007", a blank line and a second
        // section with its own DefaultLanguage. The saved file must match it byte for byte apart
        // from the one value that changes.
        TEST_STEP(writeFile(QStringLiteral("SysInfo.Ini"), settings));
        m_context = testsupport::freshContext(m_dir->path());
        // An index beyond the list names no language (the display names are then
        // the built-in ones, still two).
        if (startIndex >= 2)
            QCOMPARE(m_context->settings.LanguageName, QString());

        TfSetLanguage dialog(*m_context);
        dialog.show();
        auto *cbLanguage = part<QComboBox>(&dialog, "cbLanguage");
        // With no pick, the only check is that the dialog opened with nothing selected.
        if (picked < 0)
            QCOMPARE(cbLanguage->currentIndex(), -1);
        else
            cbLanguage->setCurrentIndex(picked);
        QTest::mouseClick(part<QPushButton>(&dialog, qPrintable(button)), Qt::LeftButton);

        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.LanguageChanged(), changed);
        QCOMPARE(m_context->settings.LanguageName, name);
        QCOMPARE(m_context->settings.LanguageIndex, index);
        // The expected file is anchored on "\r\nLanguage", so only the [SysInfo] line changes and
        // DefaultLanguage=9 in [Mine] does not. For a start of 0 and a pick of 1,
        // "DefaultLanguage=0\r\nLanguage" becomes "DefaultLanguage=1\r\nLanguage". Without a
        // change, even when cancelled or refused, the file must be unchanged.
        QByteArray saved = settings;
        if (changed)
            saved.replace("DefaultLanguage=" + QByteArray::number(startIndex) + "\r\nLanguage",
                          "DefaultLanguage=" + QByteArray::number(index) + "\r\nLanguage");
        QCOMPARE(testsupport::readFile(m_dir->filePath(QStringLiteral("SysInfo.Ini"))), saved);
    }

    // ---- about box ----

    void aboutPlaceholders()
    {
        TfFrmAbout about(*m_context);
        about.show();
        QCOMPARE(about.windowTitle(), QStringLiteral("ZE-4K V1.2"));
        // These labels are listed from top to bottom. The loop checks each label's placeholder
        // caption and that its y is strictly greater than the one before, so the six must appear
        // in this vertical order. Label2 gets " V1.2" appended.
        const char *const order[] = {"Label1", "Label2", "Label3", "Label8", "Label4", "Label9"};
        const QStringList captions{"1", "2 V1.2", "3", "4", "5", "6"};
        // Starting at -1 lets a first label at y 0 pass.
        int above = -1;
        for (int i = 0; i < 6; ++i) {
            auto *label = part<QLabel>(&about, order[i]);
            QCOMPARE(label->text(), captions[i]);
            QVERIFY2(label->y() > above, order[i]);
            above = label->y();
        }
        // The 32 by 32 icon must carry a pixmap and sit to the left of the first label. Label5 is
        // not shown, and the read-only memo holds placeholders 7, 8 and 9 with a blank line before
        // 9.
        auto *icon = part<QLabel>(&about, "ImApp");
        QVERIFY(!icon->pixmap().isNull());
        QCOMPARE(icon->size(), QSize(32, 32));
        QVERIFY(icon->x() < part<QLabel>(&about, "Label1")->x());
        QVERIFY(!part<QLabel>(&about, "Label5")->isVisible());
        auto *memo = part<QPlainTextEdit>(&about, "Memo1");
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')), (QStringList{"7", "8", "", "9"}));
    }

    // The placeholders mean nothing, so the box is translated even at index 0.
    void aboutTextsFromLanguageFile()
    {
        // At index 0 the file named by LanguageName is still read for this box. The file's caption
        // for the box is ignored, so the title stays. Label2's text keeps " V1.2" appended, and
        // Label3, which the file lacks, keeps its placeholder. The Label5, Label6 and Label7 texts
        // replace the memo's three lines, and the blank line stays.
        QCOMPARE(m_context->settings.LanguageIndex, 0);
        TEST_STEP(writeFile(m_context->settings.LanguageName + QStringLiteral(".Ini"),
                  "[fFrmAbout]\r\nfFrmAbout.Caption=Ignored\r\nLabel1.Caption=\xD6\xD0\xCE\xC4\r\n"
                  "Label2.Caption=Version\r\nLabel5.Caption=Channel programmer\r\n"
                  "Label6.Caption=for ZE-4K radios\r\nLabel7.Caption=All rights reserved\r\n"));
        TfFrmAbout about(*m_context);
        about.show();
        QCOMPARE(about.windowTitle(), QStringLiteral("ZE-4K V1.2"));
        QCOMPARE(part<QLabel>(&about, "Label1")->text(), QString::fromUtf8("中文"));
        QCOMPARE(part<QLabel>(&about, "Label2")->text(), QStringLiteral("Version V1.2"));
        QCOMPARE(part<QLabel>(&about, "Label3")->text(), QStringLiteral("3"));
        QCOMPARE(part<QPlainTextEdit>(&about, "Memo1")->toPlainText().split(QLatin1Char('\n')),
                 (QStringList{"Channel programmer", "for ZE-4K radios", "", "All rights reserved"}));
    }

    // ---- message box ----

    void messageBox_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        // A negative answer means Escape is pressed first. For information, -1 is pressed and
        // nothing more. For a question, the negated button is the one clicked after Escape and
        // close have failed to end the box.
        QTest::addColumn<int>("answer");   // the button pressed, -1 for Escape
        QTest::addColumn<int>("result");
        // Tags, backslashes and an entity, all of which must be shown literally rather than
        // rendered.
        const QString markup = QStringLiteral("<b>C:\\radio\\<i>1</i>.dat</b> &amp; more");
        QTest::newRow("information") << int(MsgInformation) << QStringLiteral("Reading Completed.")
                                     << int(QMessageBox::Ok) << int(MsgOk);
        QTest::newRow("question, yes") << int(MsgQuestion) << QStringLiteral("Do you wish to exit program?")
                                       << int(QMessageBox::Yes) << int(MsgYes);
        QTest::newRow("question, no") << int(MsgQuestion) << QStringLiteral("Do you wish to exit program?")
                                      << int(QMessageBox::No) << int(MsgNo);
        // Escape and the close box do not answer a question: only Yes or No does.
        QTest::newRow("question, escape, then yes") << int(MsgQuestion) << QStringLiteral("Do you wish to Clear Data?")
                                                    << -int(QMessageBox::Yes) << int(MsgYes);
        QTest::newRow("question, escape, then no") << int(MsgQuestion) << QStringLiteral("Do you wish to save the changes?")
                                                   << -int(QMessageBox::No) << int(MsgNo);
        QTest::newRow("information, escape") << int(MsgInformation) << QStringLiteral("Writing Completed.")
                                             << -1 << int(MsgOk);
        QTest::newRow("text that looks like markup") << int(MsgInformation) << markup << int(QMessageBox::Ok)
                                                     << int(MsgOk);
        QTest::newRow("question that looks like markup") << int(MsgQuestion) << markup << int(QMessageBox::Yes)
                                                         << int(MsgYes);
    }

    // The real box: caption and text exactly as given, only the buttons of its kind.
    void messageBox()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(int, answer);
        QFETCH(int, result);
        QString caption, shown;
        bool plain = false, stillAsking = true;
        QList<int> buttons;
        // The lambda receives the box, records its caption, label text, text format and standard
        // buttons, then answers it as the row says.
        const testsupport::ModalDriver<QMessageBox> driver(QStringLiteral("the message box"), [&](QMessageBox *box) {
            caption = box->windowTitle();
            // qt_msgbox_label is the object name QMessageBox gives its text label. If the label is
            // missing, shown stays empty and plain stays false, so the checks fail.
            const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            shown = label ? label->text() : QString();
            // The text counts as plain when the label's format is PlainText, or AutoText with text
            // that Qt would not take for rich text.
            plain = label && (label->textFormat() == Qt::PlainText
                              || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text())));
            // standardButton maps each button back to its enum value so the set can be compared
            // with Yes/No or Ok.
            for (QAbstractButton *b : box->buttons())
                buttons << int(box->standardButton(b));
            if (answer < 0) {
                QTest::keyClick(box, Qt::Key_Escape);
                // On an information box, Escape alone must close it with Ok. A question must stay
                // visible after both Escape and close(), and must offer no close button. The
                // button named by -answer is then clicked so the box still ends.
                if (kind == MsgQuestion) {
                    // Still asking after Escape and after the window is told to close.
                    box->close();
                    stillAsking = box->isVisible()
                                  && !(box->windowFlags() & Qt::WindowCloseButtonHint);
                    box->button(QMessageBox::StandardButton(-answer))->click();
                }
            } else {
                box->button(QMessageBox::StandardButton(answer))->click();
            }
        });
        // The Msg result code must match the row's expected result, whichever way the box was
        // answered.
        const int got = RunMessageBox(QStringLiteral("Confirmation"), text, kind);
        QCOMPARE(got, result);
        QVERIFY2(stillAsking, "Escape or the close box answered the question");
        QCOMPARE(caption, QStringLiteral("Confirmation"));
        QCOMPARE(shown, text);
        QVERIFY2(plain, "the text is shown as markup");
        // Sorted so the comparison does not depend on the order in which the box lists its
        // buttons.
        std::sort(buttons.begin(), buttons.end());
        if (kind == MsgQuestion)
            QCOMPARE(buttons, (QList<int>{int(QMessageBox::Yes), int(QMessageBox::No)}));
        else
            QCOMPARE(buttons, QList<int>{int(QMessageBox::Ok)});
    }

    void aboutClosesOnMousePress_data()
    {
        QTest::addColumn<QString>("target");
        // A press on the box itself or on any part of it, including the hidden panel and a hidden
        // label, must close the box as rejected.
        QTest::newRow("the box") << "";
        QTest::newRow("a label") << "Label3";
        QTest::newRow("the icon") << "ImApp";
        QTest::newRow("the hidden panel") << "Panel1";
        QTest::newRow("a hidden label") << "Label6";
    }

    void aboutClosesOnMousePress()
    {
        QFETCH(QString, target);
        TfFrmAbout about(*m_context);
        about.show();
        QWidget *where = target.isEmpty() ? &about : part(&about, qPrintable(target));
        // The box itself is pressed at (3,3) and a named part at (1,1), each in its own
        // coordinates.
        QTest::mousePress(where, Qt::LeftButton, {}, target.isEmpty() ? QPoint(3, 3) : QPoint(1, 1));
        QVERIFY(!about.isVisible());
        QCOMPARE(about.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
