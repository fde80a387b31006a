#pragma once
// Where the help page tells of a window: the anchor of its section, by the window's
// object name (a message box: the part on what the messages mean); empty for a window
// the page has no section of its own for.
#include <QString>

class QWidget;

QString HelpSectionOf(const QWidget *window);
// The window F1 asks about: the dialog in front, else the active window; in the main
// window, its active child window.
const QWidget *WindowAskedAbout(const QWidget *mainWindow, const QWidget *activeChild);
