/*
 * Registers with the main window a factory for each editor window, keyed by the command code that
 * opens it. Each factory builds its window from the image document alone. These are the same ten
 * codes that ChildWindows::create switches on.
 */
#include "shell/editorwindows.h"
#include "editors/batchedit.h"
#include "editors/channeleditor.h"
#include "editors/channelgrid.h"
#include "editors/fmfun.h"
#include "editors/freqeditor.h"
#include "editors/keyfun.h"
#include "editors/optfun.h"
#include "editors/radioinfo.h"
#include "editors/scanfun.h"
#include "editors/voxfun.h"
#include "shell/mainwindow.h"

void RegisterEditorWindows()
{
    // One line per window: the command that opens it, and how it is made on a document.
    TfMainFrm::RegisterChildWindow(cmd::MemoryChannel, [](ImageDocument &d) { return new TfChInfo(d); });
    TfMainFrm::RegisterChildWindow(cmd::RadioInformation, [](ImageDocument &d) { return new TfInfoMsg(d); });
    TfMainFrm::RegisterChildWindow(cmd::OptionalFunction, [](ImageDocument &d) { return new TfOptFun(d); });
    TfMainFrm::RegisterChildWindow(cmd::KeyFunction, [](ImageDocument &d) { return new TfKeyFun(d); });
    TfMainFrm::RegisterChildWindow(cmd::VoxFunction, [](ImageDocument &d) { return new TfVoxFun(d); });
    TfMainFrm::RegisterChildWindow(cmd::ScanInformation, [](ImageDocument &d) { return new TfScanFun(d); });
    TfMainFrm::RegisterChildWindow(cmd::FmInformation, [](ImageDocument &d) { return new TfFmFun(d); });
    TfMainFrm::RegisterChildWindow(cmd::ChannelEdit, [](ImageDocument &d) { return new TfInfoEdit(d); });
    TfMainFrm::RegisterChildWindow(cmd::FreqChannel, [](ImageDocument &d) { return new TfFreqEdit(d); });
    TfMainFrm::RegisterChildWindow(cmd::BatchEdit, [](ImageDocument &d) { return new TfBatch(d); });
}
