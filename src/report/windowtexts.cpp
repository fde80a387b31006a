/*
 * Holds the built-in captions, component names and list items of the windows the report mirrors,
 * as constants and as function-local statics built on first call. In every list, item i stands for
 * settings byte value i, so a window and a report row give the same text for a byte. SettingLabels
 * matches the optional-function and VOX rows to the setting table (settingAt) by byte offset, then
 * adds fixed labels for the other settings, and SettingLabelOf looks names up in that list. The
 * channel grid's titles, widths and alignments are packed into one string and split.
 */
#include "report/windowtexts.h"
#include "core/formtexts.h"
#include "image/settingsblock.h"
#include "image/tones.h"

namespace {

// Counts up from first while n <= last, so last appears only when a step lands on it. For example,
// numbers(0, 15) gives 16 items, numbers(30, 100, 30) gives "30", "60", "90", and first > last
// gives an empty list.
QStringList numbers(int first, int last, int step = 1)
{
    QStringList items;
    for (int n = first; n <= last; n += step)
        items << QString::number(n);
    return items;
}

// Item 0 comes first in both lists, so byte 0 reads "Off" in one and "Yes" in the other.
const QStringList OffOnItems{QStringLiteral("Off"), QStringLiteral("On")};
const QStringList YesNoItems{QStringLiteral("Yes"), QStringLiteral("No")};

// "Off" and then every 30 up to last.
QStringList offThenThirties(int last)
{
    // offThenThirties(300) gives 11 items: byte 0 is "Off" and byte n is 30·n, so byte 10 is
    // "300". offThenThirties(180) gives 7 items.
    return QStringList{QStringLiteral("Off")} + numbers(30, last, 30);
}

} // namespace

namespace windowtexts {

const TextOf InfoWindow{"fInfoMsg", "Radio Information"};
const TextOf InfoModel{"Label1", "Model Type"};
const TextOf InfoBand{"Label2", "Frequency[MHz]"};
const TextOf InfoSerial{"Label3", "Serial Number"};
const TextOf InfoWriteTime{"Label4", "Write Time"};

const TextOf KeyWindow{"fKeyFun", "Key Function"};
const TextOf KeyOne{"Label1", "Key - 1"};
// No settings byte stands behind the master list (-1), so its items are reached only by position.
// "Light" sits at index 2, the value of KeyLeftOut.
const ListOf KeyFunctions{"cxKey_List", -1,
                          {QStringLiteral("OFF"), QStringLiteral("Monmome"), QStringLiteral("Light"),
                           QStringLiteral("Electricity"), QStringLiteral("Tx 1750Hz"), QStringLiteral("Alarm-1"),
                           QStringLiteral("Alarm-2")}};

const TextOf VoxWindow{"fVoxFun", "Vox Function"};

const QList<PrintedList> &VoxRows()
{
    // Built once on the first call, so the returned reference stays valid for the rest of the run.
    // The gain list has 10 items ("Off", then 1 to 9), and only "Off" is marked as a word to
    // translate. The delay list maps byte 0 to "0.5" and byte 5 to "3.0".
    static const QList<PrintedList> rows{
        {{"Label1", "VOX Gain Level"},
         {"cxVox", setting::VoxGainLevel, QStringList{QStringLiteral("Off")} + numbers(1, 9), TagFirstItemOnly}},
        {{"Label2", "VOX Delay Time[s]"},
         {"cxVoxDely", setting::VoxDelay,
          {QStringLiteral("0.5"), QStringLiteral("1.0"), QStringLiteral("1.5"), QStringLiteral("2.0"),
           QStringLiteral("2.5"), QStringLiteral("3.0")}}},
    };
    return rows;
}

const TextOf OptWindow{"fOptFun", "Optional Function"};

const QList<PrintedList> &OptRows()
{
    // The numeric lists carry TagNoTranslate, since digits read the same in every language. Volume
    // has 16 items (0 to 15) and squelch has 10 items (0 to 9).
    static const QList<PrintedList> rows{
        {{"Label1", "Volume"}, {"cxVol", setting::Volume, numbers(0, 15), TagNoTranslate}},
        {{"Label2", "Squelch level "}, {"cxSQL", setting::SquelchLevel, numbers(0, 9), TagNoTranslate}},
        {{"Label3", "TX Time Out[s]"}, {"cxTOT", setting::TxTimeOut, offThenThirties(300), TagFirstItemOnly}},
        {{"Label4", "DW"}, {"cxDW", setting::DualWatch, OffOnItems}},
        {{"Label5", "LAMP"},
         {"cxLamp", setting::Lamp, {QStringLiteral("Off"), QStringLiteral("Auto"), QStringLiteral("On")}}},
        {{"Label6", "Key Tone"},
         {"cxKeyTone", setting::KeyTone, {QStringLiteral("Off"), QStringLiteral("Tone"), QStringLiteral("Voice")}}},
        {{"Label7", "Key Lock"}, {"cxKeyLock", setting::KeyLock, {QStringLiteral("Auto"), QStringLiteral("Manual")}}},
        {{"Label8", "Battery Save"},
         {"cxRate", setting::BatterySave,
          {QStringLiteral("OFF"), QStringLiteral("1:1"), QStringLiteral("1:2"), QStringLiteral("1:3"),
           QStringLiteral("1:4")}}},
        {{"Label9", "Incept Alarm"}, {"cxAlt", setting::InceptAlarm, OffOnItems}},
        {{"Label10", "APO [Min]"}, {"cxAPO", setting::AutoPowerOff, offThenThirties(180), TagFirstItemOnly}},
    };
    return rows;
}

const TextOf ScanWindow{"fScanFun", "Scan Information"};
const TextOf FmWindow{"fFmFun", "FM Information"};
const TextOf FmFrequency{"Label1", "Freq. Channel[MHz]"};
const TextOf FreqWindow{"fFreqEdit", "Channel Edit"};
const TextOf FreqOffset{"lbTx", "Offset Freq.[MHz]"};
const TextOf FreqDuplex{"lbDuplex", "Duplex"};
const ListOf FreqDuplexList{"cxDuplex", -1, {QStringLiteral("OFF"), QStringLiteral("+Dup"), QStringLiteral("-Dup")}};
const TextOf EditorWindow{"fInfoEdit", "Channel Edit"};
const TextOf EditorVox{"cxVox", "Vox"};

const QList<SettingLabel> &SettingLabels()
{
    // The lambda runs once to fill the static, so the offset matching below is done only on the
    // first call.
    static const QList<SettingLabel> labels = [] {
        QList<SettingLabel> all;
        // The printed rows name their settings by the byte their list writes.
        const auto printed = [&all](const TextOf &window, const QList<PrintedList> &rows) {
            // Every printed row is checked against every setting, and each setting whose byte
            // equals the row's byte gets that row's label. A row whose byte matches no setting
            // adds nothing. The optional-function rows go in before the VOX rows, and
            // SettingLabelOf returns the first entry with a given name.
            for (const PrintedList &row : rows) {
                for (int i = 0; i < SettingCount; ++i) {
                    if (settingAt(i).offset == row.list.offset)
                        all.append({settingAt(i).name, window, row.label});
                }
            }
        };
        printed(OptWindow, OptRows());
        printed(VoxWindow, VoxRows());
        // These settings have no printed row to match by byte, so their window and label are given
        // directly.
        all += QList<SettingLabel>{
            {"ChannelDisplayMode", OptWindow, {"Label13", "Chs Mode"}},
            {"VoiceLanguage", OptWindow, {"Label12", "Voice Lanuage"}},
            {"OpenTone", OptWindow, {"Label14", "Open Tone"}},
            {"HighVoltageInhibitTx", OptWindow, {"Label15", "High Vol Inhibit Tx"}},
            {"LowVoltageInhibitTx", OptWindow, {"Label16", "Low Vol Inhibit Tx"}},
            {"VoxInhibitOnReceive", VoxWindow, {"Label3", "Vox Inhibit on Receive"}},
            {"Key1Function", KeyWindow, KeyOne},
            {"Key2Function", KeyWindow, {"Label2", "Key - 2"}},
            {"ScanMode", ScanWindow, {"Label1", "Scan Mode"}},
            {"PriorityScan", ScanWindow, {"Label2", "Priority"}},
            {"PriorityChannel", ScanWindow, {"Label3", "Priority Channel"}},
            {"ScanSpeed", ScanWindow, {"Label4", "Scan Speed[ms]"}},
            {"ScanDropoutDelay", ScanWindow, {"Label5", "Dropout Delay Time[s]"}},
            {"FmVolume", FmWindow, {"Label2", "FM VOL"}},
            {"FmStep", FmWindow, {"Label3", "FM Step[KHz]"}},
            {"VfoStep", FreqWindow, {"lbFreqStep", "Freq. Step[KHz]"}},
        };
        return all;
    }();
    return labels;
}

const SettingLabel &SettingLabelOf(const QString &setting)
{
    // A static, so the reference returned for an unknown name stays valid after the call.
    static const SettingLabel none{"", {"", ""}, {"", ""}};
    for (const SettingLabel &l : SettingLabels()) {
        // The name must match the stored one exactly, including case.
        if (setting == QLatin1String(l.setting))
            return l;
    }
    return none;
}

const TextOf GridWindow{"fChInfo", "Channel Information"};
const char GridColumns[] = "BColText";

const QStringList &GridColumnDefinitions()
{
    // Splitting on '|' gives 42 entries: titles 0 to 13, widths 14 to 27 and alignments 28 to 41.
    // Column i has its width at i+14 and its alignment at i+28. For example, "TX Stop" (i = 3) has
    // width -1, so it is hidden, and alignment 2.
    static const QStringList definitions = QStringLiteral(
        "No.|RX Frequency|TX Frequency|TX Stop|QT/DQT Dec|QT/DQT Enc|TX Power|W/N|Scan Add|Compander|Scrambler|"
        "Busy Lock|Epilogue|Name|"
        "50|80|80|-1|80|80|60|60|60|60|60|60|60|80|"
        "2|3|3|2|3|3|2|2|2|2|2|2|2|1").split(QLatin1Char('|'));
    return definitions;
}

const QList<ListOf> &GridLists()
{
    // The order must follow the GridList enum, because a list is picked by its enum value. For
    // example, Power is index 1, where byte 0 reads "Low".
    static const QList<ListOf> lists{
        {"cxYesNo", -1, YesNoItems},
        {"cxPower", -1, {QStringLiteral("Low"), QStringLiteral("High")}},
        {"cxWn", -1, {QStringLiteral("Narrow"), QStringLiteral("Wide")}},
        {"cxScan", -1, {QStringLiteral("Add"), QStringLiteral("Del")}},
        {"cxHave", -1, YesNoItems},
        {"cxBclo", -1, YesNoItems},
        {"cxTxRev", -1, OffOnItems},
        {"cxQT", -1, toneList(), TagFirstItemOnly},
    };
    return lists;
}

} // namespace windowtexts
