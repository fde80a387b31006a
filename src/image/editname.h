#pragma once
// What one user action did, in terms the windows can put into words in their
// language: the Undo and Redo items name the step they take back or do again
// ("Undo Channel 5 RX Frequency", "Undo Batch Edit").
#include <QString>

struct EditName
{
    enum Kind {
        ChannelField,   // one field of a memory channel (a grid cell)
        Channel,        // a memory channel as a whole (the channel editor)
        FreqChannel,    // the frequency-mode channel (its editor)
        BatchEdit,
        Import,
        Window,         // a change in a settings window
        ModelChange,    // a new image for another model or band
        Paste,
        Cut,            // the rows of the grid that were cut
        Delete,         // the rows of the grid that were emptied
        InsertChannel,  // an empty channel put in, the others moved down
        MoveUp,
        MoveDown,
    };
    Kind kind = Window;
    int channel = 0;   // ChannelField, Channel: 1..108
    int field = -1;    // ChannelField: the channel field
    QString window;    // Window: the window's object name
    // A key typed into a field that stores every key: the keys typed one after the
    // other are one step, until the field's entry ends (ImageDocument::endTyping).
    bool typing = false;

    static EditName channelField(int n, int field) { return {ChannelField, n, field, {}}; }
    static EditName wholeChannel(int n) { return {Channel, n, -1, {}}; }
    static EditName of(Kind kind) { return {kind, 0, -1, {}}; }
    static EditName inWindow(const QString &objectName) { return {Window, 0, -1, objectName}; }
    EditName typed() const
    {
        EditName name = *this;
        name.typing = true;
        return name;
    }

    bool operator==(const EditName &o) const
    {
        return kind == o.kind && channel == o.channel && field == o.field && window == o.window && typing == o.typing;
    }
};
