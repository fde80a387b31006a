// New, Open, Save and Save As of the main window, the file named at start, and the
// unsaved changes a crash left.
#include "shell/mainwindow.h"
#include "widgets/windowcontext.h"
#include "core/langtexts.h"
#include "image/datafile.h"
#include "image/image.h"
#include "image/imagedocument.h"
#include "shell/childwindows.h"
#include "shell/filedialogs.h"
#include "shell/recentfilesmenu.h"
#include "shell/recoverykeeper.h"
#include <QFileInfo>

namespace {

void showFileError(const WindowContext &context, const DataFileResult &result)
{
    context.tell(result.message(context.texts.ModError));
}

} // namespace

// Before the image is replaced: offer to save the changes. False when the user
// wanted them saved and the save did not happen (cancelled or failed): the command
// that asked is then cancelled and the changes stay.
bool TfMainFrm::askSaveBeforeDiscarding()
{
    if (!m_document->isModified())
        return true;
    if (!m_context.ask(m_context.texts.SaveProgram))
        return true;
    return DoSave();
}

void TfMainFrm::startNewImage()
{
    RadioImage image = m_document->image();
    NewImage(image);
    startImage(image, QString(), false);
}

void TfMainFrm::startImage(const RadioImage &image, const QString &fileName, bool modified)
{
    m_windows->openAnew([&] {
        m_document->replaceImage(image, modified);
        m_document->setFileName(fileName);
    });
    m_document->setModified(modified);
}

void TfMainFrm::restoreLeftChanges()
{
    m_recovery->offerLeftCopy([this](const RecoveryCopy &copy) { startImage(copy.image, copy.fileName, true); });
}

bool TfMainFrm::DoNew()
{
    if (!askSaveBeforeDiscarding())
        return false;
    startNewImage();
    return true;
}

bool TfMainFrm::DoOpen(const QString &file)
{
    if (!askSaveBeforeDiscarding())
        return false;
    const QString path = file.isEmpty() ? AskOpenDataFile(m_context, this) : file;
    if (path.isEmpty())
        return false;
    m_document->setFileName(path);
    RadioImage image = m_document->image();
    const DataFileResult result = ReadDataFile(path, image);
    if (!result.ok()) {
        m_document->setFileName(QString());
        showFileError(m_context, result);
        return false;
    }
    startImage(image, path, false);
    m_recentFiles->add(path);
    return true;
}

void TfMainFrm::openAtStart(const QString &file)
{
    // A relative name counts from the working folder; the title and Save keep the
    // whole path, as the open dialog gives it.
    if (!file.isEmpty())
        m_startFile = QFileInfo(file).absoluteFilePath();
}

bool TfMainFrm::writeCurrentFile()
{
    // Saving refreshes the image's ident block, which is no edit.
    DataFileResult result;
    m_document->refresh([&](RadioImage &image) { result = WriteDataFile(image, m_document->fileName()); });
    if (!result.ok()) {
        showFileError(m_context, result);
        return false;
    }
    m_document->setModified(false);
    m_recentFiles->add(m_document->fileName());
    return true;
}

bool TfMainFrm::DoSave()
{
    bool saved = false;
    if (!m_document->fileName().isEmpty()) {
        saved = writeCurrentFile();
    } else {
        const QString path = AskSaveDataFile(m_context, this);
        if (!path.isEmpty()) {
            m_document->setFileName(path);
            if (!QFileInfo::exists(path)
                || m_context.ask(m_context.texts.FileExists))
                saved = writeCurrentFile();
            else
                m_document->setFileName(QString());
        }
    }
    UpdateStatus();
    return saved;
}

bool TfMainFrm::DoSaveAs()
{
    m_document->setFileName(QString());
    return DoSave();
}
