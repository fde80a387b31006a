#pragma once
// Whether this desktop has a program that shows web pages.
#include <QProcessEnvironment>

// Where Qt hands a page to xdg-open, it counts starting xdg-open as success whether
// or not a program then shows the page. There the answer is looked up the way
// xdg-open looks for a program: $BROWSER, the desktop's program for HTML files
// (xdg-mime), then the browsers it falls back to by name. Where there is no xdg-open
// (Windows, macOS, a bare system) it is true: Qt's own answer to opening holds there.
bool DesktopShowsWebPages(const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
