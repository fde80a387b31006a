#pragma once
// The program's messages in Qt message boxes: the message seam of the window program.
#include <QString>

// Kind 1 (MsgInformation): information with OK, returns MsgOk. Kind 2 (MsgQuestion):
// a Yes/No question, returns MsgYes or MsgNo.
int RunMessageBox(const QString &caption, const QString &text, int kind);
