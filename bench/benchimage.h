#pragma once
// The image the window benchmarks work on.
#include "image/channelcodec.h"
#include "image/channeledit.h"
#include "image/radioimage.h"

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
