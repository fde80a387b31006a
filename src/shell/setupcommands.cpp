// Setup > Model Information, Communication Port and Language File Setup, and Help >
// Help Topics and About of the main window.
#include "shell/mainwindow.h"
#include "widgets/windowcontext.h"
#include "core/apppaths.h"
#include "core/langtexts.h"
#include "editors/modeldialog.h"
#include "editors/portdialog.h"
#include "image/image.h"
#include "image/imagedocument.h"
#include "image/models.h"
#include "shell/aboutbox.h"
#include "shell/childwindows.h"
#include "shell/helpwindow.h"
#include "shell/languagedialog.h"
#include "shell/qttranslations.h"
#include "shell/undoactions.h"
#include "widgets/accessiblenames.h"
#include "widgets/translateform.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

void TfMainFrm::changeModel()
{
    TfModel dialog(m_document->image(), m_context, this);
    dialog.exec();
    if (!dialog.confirmed())
        return;
    if (m_document->isModified()
        && !m_context.ask(m_context.texts.ClearData))
        return;
    const TMacType *model = ModelList.ByName(dialog.modelText());
    if (!model)
        return;
    // The changes are saved, if the user wants that, while they still carry the old
    // model; a save that does not happen cancels the change.
    if (!askSaveBeforeDiscarding())
        return;
    RadioImage image;
    SelectModelAndBand(image, model->code(), dialog.resultBandText(), dialog.resultBandCode(), true);
    NewImage(image);
    // A step that can be undone, but like New otherwise: no file holds the new image,
    // and it counts as saved.
    m_windows->openAnew([&] { m_document->replaceAsStep(EditName::of(EditName::ModelChange), image); });
}

void TfMainFrm::choosePort()
{
    TfSetPort dialog(m_context, this);
    dialog.exec();
    UpdateStatus();
}

void TfMainFrm::changeLanguage()
{
    TfSetLanguage dialog(m_context, this);
    dialog.exec();
    if (!dialog.LanguageChanged())
        return;
    m_context.texts = ReadMessages(m_context.settings.LanguageName);
    LoadQtTranslations(m_context.settings.LanguageName);
    TranslateForm(this, m_context.settings.LanguageName, true);
    nameControls(this);
    m_undo->retranslate();
    UpdateStatus();
    SetTreeTexts();
    m_windows->reopen();
    // The help window opens anew in the new language.
    delete m_help;
    // The image is the same as before, so unsaved changes stay unsaved: the exit
    // still asks to save them.
}

void TfMainFrm::showHelp(const QString &section)
{
    const QString file = AppPaths::helpFile(m_context.settings.HelpPrefix, m_context.settings.LanguageName);
    const auto missing = [this, &file] {
        m_context.tell(m_context.texts.HelpMissing.arg(QDir::toNativeSeparators(file)));
    };
    if (!QFileInfo::exists(file)) {
        missing();
        return;
    }
    QUrl page = QUrl::fromLocalFile(file);
    if (!section.isEmpty())
        page.setFragment(section);
    if (m_context.openUrl(page))
        return;
    // No program for web pages: the program's own help window shows the page. Asked
    // from a dialog, it belongs to the dialog, which would otherwise keep its keys.
    QWidget *owner = QApplication::activeModalWidget();
    if (!owner)
        owner = this;
    if (m_help && m_help->parentWidget() != owner)
        delete m_help;
    if (!m_help)
        m_help = new TfHelp(m_context, owner);
    if (!m_help->showFile(file, section)) {
        delete m_help;
        missing();
        return;
    }
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void TfMainFrm::showAbout()
{
    TfFrmAbout about(m_context, this);
    about.exec();
}
