#pragma once
// The window program's seams filled with the real things: Qt's message box, the
// system's file and print dialogs, the modal run of the report preview and the
// system's opener of files and web pages, all in the context's language.
class WindowContext;

void UseSystemDialogs(WindowContext &context);
