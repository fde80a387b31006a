#pragma once
// Fixture pieces for the windows that talk to several radios at once: the ports they
// list, and their rows (check box, bar, status line) as a user reaches them.
#include "windowsupport.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace testsupport {

// SysInfo.Ini in dir with COM5 the current port, COM5, COM6 and so on over the devices
// given and every other port up to COM20 mapped to a device that is not there.
inline bool writePortSettings(const QString &dir, const QStringList &devices)
{
    QByteArray ini = "[SysInfo]\r\nCom=COM5\r\n\r\n[Ports]\r\n";
    for (int n = 1; n <= 20; ++n) {
        const QString device = devices.value(n - 5, dir + QStringLiteral("/missing%1").arg(n));
        ini += "COM" + QByteArray::number(n) + '=' + device.toLocal8Bit() + "\r\n";
    }
    return writeFile(dir + QStringLiteral("/SysInfo.Ini"), ini);
}

inline QPushButton *startButton(QWidget *dialog)
{
    return part<QPushButton>(dialog, QStringLiteral("btnStart"));
}

inline bool ticked(QWidget *dialog, int port)
{
    return part<QCheckBox>(dialog, QStringLiteral("cxPort%1").arg(port))->isChecked();
}

// COM5 and COM6 ticked with the mouse, then Start.
inline void tickAndStart(QWidget *dialog)
{
    for (const char *name : {"cxPort5", "cxPort6"}) {
        auto *box = dialog->findChild<QCheckBox *>(QLatin1String(name));
        QVERIFY(box);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QVERIFY(box->isChecked());
    }
    QVERIFY(startButton(dialog)->isEnabled());
    QTest::mouseClick(startButton(dialog), Qt::LeftButton);
    QVERIFY(!startButton(dialog)->isEnabled());
}

// The check box (0), bar (1) or status line (2) of COMn's row.
template<typename T>
T *rowPart(QWidget *dialog, int port, int column)
{
    auto *box = part<QCheckBox>(dialog, QStringLiteral("cxPort%1").arg(port));
    auto *grid = qobject_cast<QGridLayout *>(box->parentWidget()->layout());
    int row = 0, at = 0, span = 0;
    grid->getItemPosition(grid->indexOf(box), &row, &at, &span, &span);
    return qobject_cast<T *>(grid->itemAtPosition(row, column)->widget());
}

// The status lines of COM5 and COM6, top to bottom.
inline QStringList statuses(QWidget *dialog)
{
    QStringList texts;
    for (int port : {5, 6})
        texts << rowPart<QLabel>(dialog, port, 2)->text();
    return texts;
}

} // namespace testsupport
