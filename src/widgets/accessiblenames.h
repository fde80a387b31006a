#pragma once
// The names a screen reader speaks for controls with no label of their own beside
// them: a box after a radio button or a check box, a list or grid that is the whole
// of a window or a page, a page control with its one page, the text part of an
// editable list. A label made the control's buddy names it without this.
//
// The name follows its caption: set when asked for, and anew each time the window's
// texts are set (WindowContext::translate), in whichever language.
class QObject;
class QToolBar;
class QWidget;

// The control is named by the text of caption (a button, label, group box, action,
// page control (its page shown), page (its tab) or window; mnemonics left out). The
// caption lives at least as long as the control.
void nameAfter(QWidget *control, const QObject *caption);

// Every control of the window named by a caption is named anew from it; the text
// part of each editable list takes the list's name.
void nameControls(QWidget *window);

// The button a tool bar shows when its buttons do not all fit, which Qt makes without a
// name, is named by the text of caption.
void nameToolbarMore(QToolBar *bar, const QObject *caption);
