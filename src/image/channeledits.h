#pragma once
// One operation per kind of user edit of the image: RX, TX (and the two together),
// offset, direction, a tone, a name, a list field, erasing a channel, a setting, an FM
// channel, the serial number (whole channels are moved in image/channelrows.h, in the
// same shape). Every front end stores a user's value through these: the grid and its
// paste, the channel editors, the FM, settings and radio-information windows, the
// batch edit, the CSV and JSON imports and "ze4k-cli set". Each takes the value as
// typed or pasted (or as a number where the caller has one) and the rules of the front
// end, and says what happened: stored; stored after a correction (which, why, and what
// was stored); or refused (why), in which case nothing changed. The windows only show
// the outcome.
#include <QString>
#include <QStringList>

class RadioImage;

// How a front end takes a value that typing corrects after one of the system's
// messages, and the few differences between front ends that the system has on purpose.
struct EditRules
{
    // Corrected (the grid, the editors, the FM window) or refused (a paste, "ze4k-cli
    // set", the imports): a frequency outside the band or not a number, a TX more than
    // 70 MHz from RX, an offset outside 0 to 70 MHz, an FM frequency not a number.
    bool correct = false;
    // Corrected, a frequency that is not a number becomes the band's upper limit after
    // "OutRange" (the grid) or its lower limit after "ErrRange" (the channel editors).
    bool notNumberToLowLimit = false;
    // Interchange files: a frequency is brought to the 6.25 kHz grid before it is held
    // to the band, TX's distance from RX is checked before the band (and the
    // frequency-mode channel's TX is not held to it), an FM frequency outside 76 to
    // 108 MHz is refused, a setting takes any value its byte allows (not only the
    // items of its window's list), and a serial number is taken as it is given.
    bool file = false;
    // A name as it is given (the channel editor's field, the batch edit, a JSON object):
    // neither trimmed nor cut, and refused when longer than 6 characters. Otherwise
    // trimmed and cut to 6, as the grid takes a typed name.
    bool nameAsGiven = false;
    // Characters a name cannot show are stored as spaces (a CSV file, the batch edit),
    // or else refused.
    bool unshowableAsSpace = false;

    static EditRules grid();
    static EditRules editors();
    static EditRules refusing();   // a paste, "ze4k-cli set"
    static EditRules csv();
    static EditRules json();
    static EditRules batch();
};

struct EditOutcome
{
    enum Result { Stored, Corrected, Refused };
    enum Reason {
        NoReason,
        NotNumber,       // the text is not a number
        AboveBand,       // a frequency above the band's upper limit (or above 108 MHz for FM)
        BelowBand,
        TxTooFar,        // TX more than 70 MHz from RX
        TxOutsideBand,   // an offset or direction that puts TX outside the band
        ChannelEmpty,    // the field needs a channel that holds data
        NotInList,       // a tone or an item the list does not hold
        BadCharacter,    // a character the field cannot hold
        TooLong,
        Negative,
        OutOfRange,      // a number above the field's range
        NoSuchChannel,
    };
    // The system's message that goes with a correction.
    enum Message { NoMessage, OutRange, ErrRange };
    enum Correction {
        NoCorrection,
        BandLimit,    // a band limit (or 76 MHz for FM) stands for the value
        TxHeldToRx,   // TX brought to RX +/- 70 MHz
        HeldToRange,  // an offset held to 0..70 MHz, an FM frequency to 76..108 MHz
    };

    Result result = Stored;
    Reason reason = NoReason;
    Correction correction = NoCorrection;
    Message message = NoMessage;
    // The channel field the reason is about (an RX and TX edit: either); -1 for none.
    int field = -1;
    // The field as stored, in the form the windows show it ("145.00000", "67.0",
    // "ABC"); when refused, the value as it would have been stored.
    QString value;
    // RX and TX edits: the channel's frequencies afterwards (refused: as they would
    // have been).
    double rx = 0.0;
    double tx = 0.0;

    bool stored() const { return result != Refused; }
};

// RX of channel n (1..108, or 110 for the frequency-mode channel). An empty text
// erases a memory channel and gives the frequency-mode channel the band's lower
// limit. RX typed into an empty channel makes a new channel with TX = RX and the
// new-channel values; a channel with data keeps its TX, on the new RX's step and
// within 70 MHz of it. The frequency-mode channel keeps its offset and direction.
EditOutcome EditRx(RadioImage &image, int n, const QString &text, const EditRules &rules);
EditOutcome EditRx(RadioImage &image, int n, double mhz, const EditRules &rules);
// TX of a memory channel with data, on RX's step; an empty text makes it simplex.
EditOutcome EditTx(RadioImage &image, int n, const QString &text, const EditRules &rules);
EditOutcome EditTx(RadioImage &image, int n, double mhz, const EditRules &rules);
// RX and TX of one row or record together: TX is held to the new RX. An empty TX is RX.
EditOutcome EditRxTx(RadioImage &image, int n, const QString &rx, const QString &tx, const EditRules &rules);
EditOutcome EditRxTx(RadioImage &image, int n, double rx, double tx, const EditRules &rules);
// Offset in MHz of a channel with data, on RX's step; with the direction (0 none,
// 1 plus, 2 minus) it must keep a memory channel's TX inside the band.
EditOutcome EditOffset(RadioImage &image, int n, const QString &text, const EditRules &rules);
EditOutcome EditOffset(RadioImage &image, int n, double mhz, const EditRules &rules);
EditOutcome EditDuplex(RadioImage &image, int n, int direction);
// A tone (field FieldDecodeTone or FieldEncodeTone) of a channel with data, by its
// index in the tone list, or by its text: empty or one of noneTexts (any letter case)
// is "None"; any other text is brought to the form of the tone list, and names the
// channel's own tone when that has the same text (the DCS code 532 is listed twice).
EditOutcome EditTone(RadioImage &image, int n, int field, int index);
EditOutcome EditTone(RadioImage &image, int n, int field, const QString &text, const QStringList &noneTexts);
// The name of a channel with data, stored in upper case.
EditOutcome EditChannelName(RadioImage &image, int n, const QString &text, const EditRules &rules);
// One of the flag fields of a channel with data (TX stop, busy lock, bandwidth, TX
// power, compander, scrambler, epilogue, VOX; scan delete of a memory channel): its
// bit value 0 or 1, which is the item index of its list.
EditOutcome EditListField(RadioImage &image, int n, int field, int value);
// Memory channel n emptied.
EditOutcome EditErase(RadioImage &image, int n);
// The settings byte at offset: a value of its window's list (a file: of its byte).
EditOutcome EditSetting(RadioImage &image, int offset, int value, const EditRules &rules);
// FM channel index 0..19 (20: the FM frequency-mode frequency) from a MHz text, held
// to 76..108 MHz and brought to the 25 kHz grid. An empty text empties an FM channel
// and gives the FM frequency-mode frequency 76 MHz.
EditOutcome EditFmChannel(RadioImage &image, int index, const QString &text, const EditRules &rules);
EditOutcome EditFmChannel(RadioImage &image, int index, double mhz, const EditRules &rules);
// The serial number, letters in upper case (a file's as it is given). Refused, unless
// corrected: more than 16 characters, or any but printable ASCII (the radio
// information window stores what its field holds).
EditOutcome EditSerialNumber(RadioImage &image, const QString &text, const EditRules &rules);
