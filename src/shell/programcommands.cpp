// Program > Read From Radio, Write To Radio and Write To Several Radios of the main
// window (Verify Radio is with the comparisons).
#include "shell/mainwindow.h"
#include "editors/readdialog.h"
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
