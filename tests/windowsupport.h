#pragma once
// Fixture pieces for tests of windows.
#include "statesupport.h"
#include <QRadioButton>
#include <QWidget>

namespace testsupport {

// A named part of a window; the test stops at once when the window has none.
template<typename T = QWidget>
T *part(const QObject *window, const QString &name)
{
    T *p = window->findChild<T *>(name);
    if (!p)
        qFatal("%s has no %s", qPrintable(window->objectName()), qPrintable(name));
    return p;
}

// The port dialog's button for COMn.
inline QRadioButton *portButton(const QObject *dialog, int n)
{
    return part<QRadioButton>(dialog, QStringLiteral("cxPort%1").arg(n));
}

} // namespace testsupport
