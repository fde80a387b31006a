#pragma once
// The built-in texts of the windows whose contents the printed report holds: the
// radio-information, key-function, VOX and optional-function windows and the channel
// grid. Each window is built from these, and the report's rows are made from these
// and the image, so a print says exactly what the windows show, in the same language.
// The language file translates them by window, component and item, as it translates
// the windows themselves.
#include <QList>
#include <QStringList>

// A window (its object name and caption) or one of its labels (name and caption).
struct TextOf
{
    const char *name;
    const char *caption;
};

// A list whose chosen item is the value of one settings byte.
struct ListOf
{
    const char *name;
    int offset;            // settings byte; -1 for a list no byte stands behind
    QStringList items;     // item i stands for the byte value i
    int tag = 0;           // TagNoTranslate, TagFirstItemOnly or 0 (all translated)
};

// A labelled list, as a report row prints it: the label's caption and the chosen item.
struct PrintedList
{
    TextOf label;
    ListOf list;
};

namespace windowtexts {

// Radio information.
extern const TextOf InfoWindow;
extern const TextOf InfoModel;
extern const TextOf InfoBand;
extern const TextOf InfoSerial;
extern const TextOf InfoWriteTime;

// Scan, FM and the frequency-mode editor, for their labels.
extern const TextOf ScanWindow;
extern const TextOf FmWindow;
extern const TextOf FmFrequency;     // the FM frequency-mode frequency
extern const TextOf FreqWindow;
extern const TextOf FreqOffset;      // the frequency-mode editor's offset and duplex
extern const TextOf FreqDuplex;
extern const ListOf FreqDuplexList;
extern const TextOf EditorWindow;    // the memory channel editor, for its VOX box
extern const TextOf EditorVox;

// Key functions: the hidden master list of every function, whose position is the
// byte value; the keys' own lists offer it without "Light".
extern const TextOf KeyWindow;
extern const TextOf KeyOne;
extern const ListOf KeyFunctions;
constexpr int KeyLeftOut = 2;

// VOX: the rows it prints (the delay prints although the window does not show it).
extern const TextOf VoxWindow;
const QList<PrintedList> &VoxRows();

// Optional functions: the rows it prints, in their order.
extern const TextOf OptWindow;
const QList<PrintedList> &OptRows();

// Every named setting and the label it has in the window that shows it (or carries
// it along hidden), for words about settings in the windows' own terms.
struct SettingLabel
{
    const char *setting;   // the setting's name (settingAt(i).name)
    TextOf window;         // the window: its object name (language file section) and caption
    TextOf label;
};
const QList<SettingLabel> &SettingLabels();
// The label of a named setting; the window and label are empty for a name no window has.
const SettingLabel &SettingLabelOf(const QString &setting);

// The channel grid: 14 column titles, 14 widths (-1 hides the column) and 14
// alignment codes (1 left, 2 centred, 3 right) in one list, and the item lists of its
// list columns. The tone column's list is the tone list, of which only "None" is
// translated.
extern const TextOf GridWindow;
extern const char GridColumns[];   // the name of the list of column definitions
const QStringList &GridColumnDefinitions();
const QList<ListOf> &GridLists();
enum GridList { YesNo, Power, Bandwidth, Scan, Have, BusyLock, Epilogue, Tone };

} // namespace windowtexts
