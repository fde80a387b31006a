// Program > Read From Radio, Write To Radio, Write To and Read From Several Radios and
// Programming Log of the main window (Verify Radio is with the comparisons).
#include "shell/mainwindow.h"
#include "core/apppaths.h"
#include "editors/programminglogdialog.h"
#include "editors/readdialog.h"
#include "editors/readseveraldialog.h"
#include "editors/writedialog.h"
#include "editors/writeseveraldialog.h"
#include "image/imagedocument.h"

void TfMainFrm::readFromRadio()
{
    // What is read replaces the image: unsaved changes are offered for saving first,
    // and a save that does not happen cancels the read.
    if (!askSaveBeforeDiscarding())
        return;
    TfReadRadio dialog(m_document->image(), m_context, this);
    dialog.exec();
    // The radio's memory becomes the image (backed up as it came); no file holds it.
    if (dialog.readCompleted())
        startImage(dialog.image(), QString(), true);
}

void TfMainFrm::writeToRadio()
{
    TfWriteRadio dialog(*m_document, m_context, this);
    dialog.setLogFile(currentFile());
    dialog.exec();
}

void TfMainFrm::writeToSeveralRadios()
{
    TfWriteSeveral dialog(*m_document, m_context, this);
    dialog.setLogFile(currentFile());
    dialog.exec();
}

void TfMainFrm::readFromSeveralRadios()
{
    // The radios go to files of their own; the image being edited stays.
    TfReadSeveral dialog(m_context, this);
    dialog.exec();
}

void TfMainFrm::showProgrammingLog()
{
    TfProgrammingLog dialog(AppPaths::programmingLog(), m_context, this);
    if (dialog.exec() == QDialog::Accepted && !dialog.fileToOpen().isEmpty())
        DoOpen(dialog.fileToOpen());
}
