#pragma once
// Fixture pieces for tests of windows.
#include "statesupport.h"
#include "image/imagedocument.h"
#include <QRadioButton>
#include <QWidget>
#include <functional>

namespace testsupport {

// The document's image changed from outside, as an opened file changes it: no step
// of the history, modified as it was; the windows that show it load it anew.
inline void changeImage(ImageDocument &document, const std::function<void(RadioImage &)> &change)
{
    RadioImage image = document.image();
    change(image);
    document.replaceImage(image, document.isModified());
}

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
