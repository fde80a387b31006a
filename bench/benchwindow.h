#pragma once
// What the window benchmarks share: the program state they start from, the image they
// work on, and a way to let the event loop finish queued work before a measurement.
#include "core/apppaths.h"
#include "core/showmsg.h"
#include "core/startup.h"
#include "image/channelcodec.h"
#include "image/channeledit.h"
#include "image/radioimage.h"
#include <QApplication>
#include <QTemporaryDir>

// The program's state with its settings in dir, every message answered at once (No
// to questions), and the editor windows registered.
inline void StartBenchProgram(const QTemporaryDir &dir)
{
    AppPaths::setBaseDir(dir.path());
    SetMsgHandler([](const QString &, const QString &, int kind) { return kind == MsgQuestion ? int(MsgNo) : int(MsgOk); });
    CreateDataModule();
}

// Lets the window finish what earlier steps left queued (paints, activation changes),
// so that a measurement counts only its own work.
inline void SettleEvents()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Every channel in use, each field different from the channel before, so that two
// images built with different seeds differ in every cell of the grid.
inline void FillBenchImage(RadioImage &image, int seed)
{
    for (int n = 1; n <= 108; ++n) {
        const int k = n + seed;
        SetChannelRx(image, n, 400.0 + 0.025 * k);
        SetChannelTx(image, n, 400.0 + 0.025 * k + (k % 3) * 5.0);
        WriteChannelField(image, n, FieldDecodeTone, QString::number(1 + k % 262));
        WriteChannelField(image, n, FieldEncodeTone, QString::number(2 + k % 261));
        for (int field : {FieldTxStop, FieldTxPower, FieldBandwidth, FieldScanDelete, FieldCompander,
                          FieldScrambler, FieldBusyLock, FieldEpilogue})
            WriteChannelField(image, n, field, QString::number((k + field) % 2));
        WriteChannelField(image, n, FieldName, QStringLiteral("CH%1").arg(k % 1000));
    }
}
