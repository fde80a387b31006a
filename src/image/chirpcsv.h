#pragma once
// Memory channels as the generic CSV of CHIRP, the open-source multi-radio
// programmer: one row per channel that holds data, columns found by header name.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class RadioImage;
class TChannel;

// The header we write, column by column.
const QStringList &ChirpHeader();

// The columns of one channel's row, in header order.
QStringList ChirpRow(int number, const TChannel &channel);
// The whole file for the image's memory channels: header and one row per channel with data.
QString WriteChirpCsv(const RadioImage &image);

// Why a row was left out. Every reason has an English text with the values in %1, %2.
struct CsvSkip
{
    enum Reason {
        BadLocation,          // %1 location, %2 channel count
        RepeatedLocation,     // %1 channel, %2 line it was first given in
        BadFrequency,         // %1 text
        OutsideBand,          // %1 MHz, %2 band limits
        TxTooFar,             // %1 TX MHz, %2 RX MHz
        BadDuplex,            // %1 text
        BadOffset,            // %1 text
        BadMode,              // %1 text
        BadToneMode,          // %1 text
        BadCrossMode,         // %1 text
        ToneNotInList,        // %1 tone in Hz
        DcsNotInList,         // %1 code
        BadPolarity,          // %1 text
        BadPower,             // %1 text
        BadSkip,              // %1 text
        UnclosedQuote,
        TooFewFields,         // %1 line, %2 its field count, %3 the header's
        ReasonCount
    };
    int line = 0;
    Reason reason = BadLocation;
    QStringList values;
};

// The English text of a reason, values as %1, %2; the window program shows its
// translation instead.
QString CsvSkipFormat(CsvSkip::Reason reason);
// The format with %1 .. %9 replaced by the values, all in one pass: a value that
// itself holds "%2" (a file may say anything) is shown as it is.
QString FillInValues(const QString &format, const QStringList &values);
// "mode 'AM' is not FM or NFM": the reason's format (the English one when empty)
// with the row's values.
QString CsvSkipReasonText(const CsvSkip &skip, const QString &reasonFormat = QString());
// "line 7: mode 'AM' is not FM or NFM", from a format for the line and one for the reason.
QString CsvSkipText(const CsvSkip &skip, const QString &lineFormat = QString(),
                    const QString &reasonFormat = QString());

// One row that can be stored: the channel's values as the file gives them.
// Attributes the file does not carry are left out and get the new-channel values;
// a file without a Skip column gives scanned channels.
struct ChirpChannel
{
    int line = 0;
    int number = 0;
    double rx = 0.0;
    double tx = 0.0;
    int decodeTone = 0;
    int encodeTone = 0;
    std::optional<int> txStop;       // bit values of the record, as TChannel holds them
    std::optional<int> bandwidth;
    std::optional<int> txPower;
    std::optional<int> scanDelete;
    std::optional<QString> name;
};

struct CsvImportPlan
{
    bool headerFound = false;        // a header line with Location and Frequency columns
    QList<ChirpChannel> channels;
    QList<CsvSkip> skipped;
    bool usable() const { return !channels.isEmpty(); }
};

// Reads a CHIRP CSV file against the image's band. Changes nothing.
CsvImportPlan ReadChirpCsv(const RadioImage &image, const QByteArray &data);
struct CsvRecord;
// The same from records already split, the header first. With firstChannel from 1
// the rows go to that channel and the ones after it, whatever their Location (a
// pasted table); the caller keeps them within the memory channels.
CsvImportPlan ReadChirpRecords(const RadioImage &image, const QList<CsvRecord> &records, int firstChannel);
// A header line of CHIRP's: it names a Frequency column.
bool IsChirpHeader(const QStringList &fields);
// Stores the plan's channels; with clearOthers every other memory channel is emptied first.
void ApplyCsvImport(RadioImage &image, const CsvImportPlan &plan, bool clearOthers);
