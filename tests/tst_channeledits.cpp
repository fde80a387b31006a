// The edits of the image layer that every front end stores a user's value through:
// what each stores, corrects (and with which message) or refuses, under the rules of
// each front end, and that a refused edit leaves every byte as it was.
#include "testsupport.h"
#include "image/channelcodec.h"
#include "image/channeledit.h"
#include "image/channeledits.h"
#include "image/channelrows.h"
#include "image/image.h"
#include "image/imagemap.h"
#include "image/models.h"
#include "image/numbers.h"
#include "image/settingsblock.h"
#include <QTest>
#include <functional>

using testsupport::testImage;
using O = EditOutcome;

namespace {

constexpr int Vfo = imagemap::VfoChannelNumber;

// Maps a data row's "rules" text to the EditRules of that front end. Any name not matched,
// including "refusing" as the rows spell it, falls through to EditRules::refusing(), so a
// misspelled name runs the row under refusing rules instead of failing.
EditRules rulesNamed(const QString &name)
{
    if (name == QLatin1String("grid"))
        return EditRules::grid();
    if (name == QLatin1String("editors"))
        return EditRules::editors();
    if (name == QLatin1String("csv"))
        return EditRules::csv();
    if (name == QLatin1String("json"))
        return EditRules::json();
    if (name == QLatin1String("batch"))
        return EditRules::batch();
    return EditRules::refusing();
}

// Decodes channel n of the shared test image into a fresh TChannel. It reads testImage() at call
// time, so a call made after an edit shows what that edit stored.
TChannel decoded(int n)
{
    TChannel c;
    DecodeChannel(testImage(), n, c);
    return c;
}

// Flattens a slot into 18 bytes: the 16 bytes of its record, then the empty and scanDeleted flags
// as one byte each. Two slots then compare in one QCOMPARE, and a difference in either flag shows
// up as well as one in the record.
QByteArray slotBytes(const ChannelSlot &slot)
{
    return QByteArray(reinterpret_cast<const char *>(slot.record.data()), 16) + char(slot.empty) + char(slot.scanDeleted);
}

// Runs the edit and checks the row's result, reason and value; a refused edit changes
// no byte. The caller stops when a check failed.
O checkEdit(const std::function<O(RadioImage &)> &edit)
{
    // These QFETCH calls need the columns that addOutcomeColumns adds, so checkEdit works only in
    // test functions whose _data function called it.
    QFETCH(int, result);
    QFETCH(int, reason);
    QFETCH(QString, value);
    // Snapshot of every byte before the edit, so a refused edit can be compared against it byte
    // for byte.
    const ImageBytes before = testImage().Bytes;
    const O o = edit(testImage());
    // The checks run inside a void lambda because QCOMPARE returns from the function it sits in
    // when it fails. That return leaves only the lambda, so checkEdit still returns the outcome,
    // and the caller learns of the failure through QTest::currentTestFailed().
    [&] {
        QCOMPARE(int(o.result), result);
        QCOMPARE(int(o.reason), reason);
        QCOMPARE(o.value, value);
        // Only an outcome that stored() reports as not stored is held to leaving the image
        // unchanged; firstDifference must then report no differing byte.
        if (!o.stored())
            QCOMPARE(testsupport::firstDifference(testImage().Bytes, before), QString());
    }();
    return o;
}

// Adds the three columns that checkEdit fetches. Each _data function calls it after its own input
// columns and before its extra expected columns, so the values streamed into each row must follow
// that same order.
void addOutcomeColumns()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("value");
}

} // namespace

// Each private slot is a Qt Test function, and init runs before every one of them and before every
// data row. Each case therefore starts from the same rebuilt image, and no edit carries over into
// the next row.
class TestChannelEdits : public QObject
{
    Q_OBJECT

private slots:
    // A band wide enough for a TX more than 70 MHz from its RX, and channels in use:
    // 5 at 440 / 445, 9 at 515 / 520, 10 at 135 / 140; 6 empty; the frequency-mode
    // channel at the band's lower limit.
    void init()
    {
        // Resets the shared image before the model and band are chosen, so no bytes from an
        // earlier case survive.
        testsupport::freshImage();
        // QVERIFY fails the whole case if the model or band selection is refused, because every
        // later expectation depends on the 134 to 520 MHz limits.
        QVERIFY(SelectModelAndBand(testImage(), QStringLiteral("4k46"), QStringLiteral("134 - 520MHz"), 0xF7, true));
        // Builds the new image after the selection, so it is laid out for the chosen band.
        NewImage(testImage());
        // Each entry is a channel number with its RX and TX in MHz, each pair 5 MHz apart. Channel
        // 9's TX sits at the upper limit of 520, and channel 10's RX sits 1 MHz above the lower
        // limit of 134.
        const QList<QPair<int, QPair<double, double>>> channels{{5, {440.0, 445.0}}, {9, {515.0, 520.0}}, {10, {135.0, 140.0}}};
        for (const auto &c : channels) {
            SetChannelRx(testImage(), c.first, c.second.first);
            SetChannelTx(testImage(), c.first, c.second.second);
        }
        // Sets the frequency-mode channel's RX to the band's lower limit, through the same text
        // path a front end uses.
        WriteChannelField(testImage(), Vfo, FieldRxFrequency, QStringLiteral("134"));
        // Rows for a new channel and for refusals on an empty channel rely on channel 6 holding
        // nothing.
        QVERIFY(IsChannelEmpty(testImage(), 6));
    }

    void editRx_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        addOutcomeColumns();
        QTest::addColumn<int>("message");
        // Expected TX text after the edit. The value is in the same five-decimal form as the other
        // frequency columns.
        QTest::addColumn<QString>("tx");   // the channel's TX afterwards; empty: no channel
        // 435.0032 is 0.0032 MHz above 435, about 0.51 of a 0.00625 step, so it rounds up to
        // 435.00625. The new channel's TX takes the same value as its RX.
        QTest::newRow("new channel, on the grid") << "grid" << 6 << "435.0032" << int(O::Stored) << int(O::NoReason)
                                                  << "435.00625" << int(O::NoMessage) << "435.00625";
        QTest::newRow("moved, TX kept") << "grid" << 5 << "441" << int(O::Stored) << int(O::NoReason) << "441.00000"
                                        << int(O::NoMessage) << "445.00000";
        // Grid rules correct an RX above the band to the upper limit of 520 and raise ErrRange.
        // Refusing rules, further down, refuse the same text instead.
        QTest::newRow("above the band, grid") << "grid" << 6 << "530" << int(O::Corrected) << int(O::AboveBand)
                                              << "520.00000" << int(O::ErrRange) << "520.00000";
        QTest::newRow("below the band, editors") << "editors" << 6 << "100" << int(O::Corrected) << int(O::BelowBand)
                                                 << "134.00000" << int(O::ErrRange) << "134.00000";
        // Text that is not a number takes a different limit under each front end: the grid takes
        // the upper limit with OutRange, and the editors take the lower limit with ErrRange.
        QTest::newRow("no number, grid: upper limit") << "grid" << 6 << "4x0" << int(O::Corrected) << int(O::NotNumber)
                                                      << "520.00000" << int(O::OutRange) << "520.00000";
        QTest::newRow("no number, editors: lower limit") << "editors" << 6 << "4x0" << int(O::Corrected)
                                                         << int(O::NotNumber) << "134.00000" << int(O::ErrRange)
                                                         << "134.00000";
        // The value of a refused row is the text with its surrounding spaces trimmed (" abc "
        // becomes "abc"). Text that parses, as in the "530" row below, comes back in the
        // five-decimal form.
        QTest::newRow("no number, refused") << "refusing" << 5 << " abc " << int(O::Refused) << int(O::NotNumber)
                                            << "abc" << int(O::NoMessage) << "445.00000";
        // Letters after the digits make the whole text not a number; the value is kept exactly as
        // typed.
        QTest::newRow("letters after a number, refused") << "refusing" << 5 << "440abc" << int(O::Refused)
                                                         << int(O::NotNumber) << "440abc" << int(O::NoMessage)
                                                         << "445.00000";
        QTest::newRow("above the band, refused") << "refusing" << 5 << "530" << int(O::Refused) << int(O::AboveBand)
                                                 << "530.00000" << int(O::NoMessage) << "445.00000";
        // An RX of 300 leaves channel 5's TX of 445 at 145 MHz away. The grid keeps the RX and
        // holds the TX at 300 + 70 = 370.
        QTest::newRow("TX out of reach, grid: held to RX") << "grid" << 5 << "300" << int(O::Corrected)
                                                           << int(O::TxTooFar) << "300.00000" << int(O::ErrRange)
                                                           << "370.00000";
        QTest::newRow("TX out of reach, refused") << "refusing" << 5 << "300" << int(O::Refused) << int(O::TxTooFar)
                                                  << "300.00000" << int(O::NoMessage) << "445.00000";
        // Channel 10's RX is corrected from 530 to 520. Its TX of 140 is then 380 MHz away, so it
        // is held to 520 - 70 = 450. The row still reports just one reason (AboveBand) and one
        // message.
        QTest::newRow("outside the band and out of reach: one message") << "grid" << 10 << "530" << int(O::Corrected)
                                                                        << int(O::AboveBand) << "520.00000"
                                                                        << int(O::ErrRange) << "450.00000";
        // Text of only spaces erases the channel. This gives an empty value and, in the tx column,
        // no channel.
        QTest::newRow("empty erases") << "grid" << 5 << " " << int(O::Stored) << int(O::NoReason) << ""
                                      << int(O::NoMessage) << "";
        // The frequency-mode channel is not erased by empty text. It takes the band's lower limit
        // as a stored value, with no reason given.
        QTest::newRow("frequency-mode channel, empty: lower limit") << "editors" << Vfo << "" << int(O::Stored)
                                                                    << int(O::NoReason) << "134.00000"
                                                                    << int(O::NoMessage) << "134.00000";
        // A CSV file rounds 520.003 to 520.00000 before the band check, so the value fits the
        // band. Refusing rules check the unrounded text and refuse it as above the band, though
        // the value reported is the rounded one.
        QTest::newRow("a file rounds before the band") << "csv" << 6 << "520.003" << int(O::Stored) << int(O::NoReason)
                                                       << "520.00000" << int(O::NoMessage) << "520.00000";
        QTest::newRow("a paste does not") << "refusing" << 6 << "520.003" << int(O::Refused) << int(O::AboveBand)
                                          << "520.00000" << int(O::NoMessage) << "";
        // There is no channel 109, so the edit is refused with an empty value.
        QTest::newRow("no channel 109") << "grid" << 109 << "440" << int(O::Refused) << int(O::NoSuchChannel) << ""
                                        << int(O::NoMessage) << "";
    }
    void editRx()
    {
        QFETCH(QString, rules);
        QFETCH(int, n);
        QFETCH(QString, text);
        QFETCH(int, message);
        QFETCH(QString, tx);
        // rulesNamed builds the rules inside the lambda, and the lambda captures the row's fields
        // by reference.
        const O o = checkEdit([&](RadioImage &image) { return EditRx(image, n, text, rulesNamed(rules)); });
        // checkEdit has already recorded a failure; comparing more fields after it would only
        // report mismatches that follow from it.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(int(o.message), message);
        // A TX is read only from a channel that holds data after the edit. Channel 109 is left out
        // of that read because the row names it as a channel that does not exist.
        const bool held = !IsChannelEmpty(testImage(), n) && n != 109;
        QCOMPARE(held ? mhzText(decoded(n).TxFrequency) : QString(), tx);
        // An erase stores an empty value, so the RX is read back only when the stored value is not
        // empty.
        if (o.stored() && !o.value.isEmpty())
            QCOMPARE(mhzText(decoded(n).RxFrequency), o.value);
    }

    // A new channel gets the grid's new-channel values; a record left by an earlier
    // channel does not show through.
    void newChannelBytes()
    {
        // Fills the image with a pattern, so any byte the new channel does not set would show up
        // as stale data.
        testsupport::fillPattern(testImage());
        EraseChannel(testImage(), 7);
        // The grid's RX edit on the erased slot creates a new channel there.
        QVERIFY(EditRx(testImage(), 7, QStringLiteral("440"), EditRules::grid()).stored());
        const ChannelSlot slot = TakeChannel(testImage(), 7);
        // The whole 16-byte record must equal the grid's new-channel bytes exactly, with nothing
        // left from the pattern.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(slot.record.data()), 16).toHex(' '),
                 QByteArrayLiteral("00 13 01 00 00 00 ff 00 ff ff ff ff ff ff ff ff"));
        // The flags are checked apart from the record: the slot counts as in use, and its
        // scanDeleted flag is set.
        QVERIFY(!slot.empty);
        QVERIFY(slot.scanDeleted);
    }

    void editTx_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        addOutcomeColumns();
        QTest::addColumn<int>("message");
        // 445.0032 rounds to 445.00625, just as the same fraction did for RX above.
        QTest::newRow("rounded to RX's step") << "grid" << 5 << "445.0032" << int(O::Stored) << int(O::NoReason)
                                              << "445.00625" << int(O::NoMessage);
        // An empty TX makes the channel simplex, so the TX takes channel 5's RX of 440.
        QTest::newRow("empty is simplex") << "grid" << 5 << "" << int(O::Stored) << int(O::NoReason) << "440.00000"
                                          << int(O::NoMessage);
        // 530 is corrected to the upper limit of 520. That is 80 MHz from the RX of 440, so it is
        // held again to 440 + 70 = 510. Only the first reason, AboveBand, is reported.
        QTest::newRow("above the band and then out of reach: one message")
            << "grid" << 5 << "530" << int(O::Corrected) << int(O::AboveBand) << "510.00000" << int(O::ErrRange);
        // Under grid rules, text that is not a number takes the upper limit of 520 and is then
        // held to 510. Under editor rules it takes the lower limit of 134 and is held to 440 - 70
        // = 370.
        QTest::newRow("no number, grid") << "grid" << 5 << "x" << int(O::Corrected) << int(O::NotNumber) << "510.00000"
                                         << int(O::OutRange);
        QTest::newRow("no number, editors") << "editors" << 5 << "x" << int(O::Corrected) << int(O::NotNumber)
                                            << "370.00000" << int(O::ErrRange);
        QTest::newRow("no number, refused") << "refusing" << 5 << "x" << int(O::Refused) << int(O::NotNumber) << "x"
                                            << int(O::NoMessage);
        QTest::newRow("out of reach, grid") << "grid" << 5 << "300" << int(O::Corrected) << int(O::TxTooFar)
                                            << "370.00000" << int(O::ErrRange);
        QTest::newRow("out of reach, refused") << "refusing" << 5 << "300" << int(O::Refused) << int(O::TxTooFar)
                                               << "300.00000" << int(O::NoMessage);
        // 600 is both above the band and 160 MHz from the RX. Refusing rules name the band; a CSV
        // file, in the next row, names the distance.
        QTest::newRow("outside the band and out of reach: the band first") << "refusing" << 5 << "600"
                                                                           << int(O::Refused) << int(O::AboveBand)
                                                                           << "600.00000" << int(O::NoMessage);
        QTest::newRow("a file asks the distance first") << "csv" << 5 << "600" << int(O::Refused) << int(O::TxTooFar)
                                                        << "600.00000" << int(O::NoMessage);
        // The frequency-mode channel's RX of 134 is within 70 MHz of 133, so the band limit is the
        // only thing in question here. A JSON file, in the next row, stores the value below the
        // band.
        QTest::newRow("frequency-mode channel below the band, refused") << "refusing" << Vfo << "133"
                                                                        << int(O::Refused) << int(O::BelowBand)
                                                                        << "133.00000" << int(O::NoMessage);
        QTest::newRow("frequency-mode channel below the band, a file") << "json" << Vfo << "133" << int(O::Stored)
                                                                       << int(O::NoReason) << "133.00000"
                                                                       << int(O::NoMessage);
        // An empty channel refuses a TX, and the value is the text as typed rather than the
        // five-decimal form.
        QTest::newRow("empty channel") << "grid" << 6 << "440" << int(O::Refused) << int(O::ChannelEmpty) << "440"
                                       << int(O::NoMessage);
    }
    void editTx()
    {
        QFETCH(QString, rules);
        QFETCH(int, n);
        QFETCH(QString, text);
        QFETCH(int, message);
        // The RX is read before the edit, so the test can confirm that a stored TX left it
        // untouched.
        const double rx = decoded(n).RxFrequency;
        const O o = checkEdit([&](RadioImage &image) { return EditTx(image, n, text, rulesNamed(rules)); });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(int(o.message), message);
        if (o.stored()) {
            QCOMPARE(mhzText(decoded(n).TxFrequency), o.value);
            QCOMPARE(decoded(n).RxFrequency, rx);
        }
    }

    // RX and TX of one row: the TX that goes with the new RX decides, not the old one.
    void editRxTx_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QString>("tx");
        addOutcomeColumns();
        QTest::addColumn<int>("field");
        // The RX of 145 is 300 MHz from the old TX of 445 but 1 MHz from the new TX of 146, so the
        // pair is stored. A field of -1 means the outcome names no field.
        QTest::newRow("far from the old TX, near the new one") << 5 << "145" << "146" << int(O::Stored)
                                                               << int(O::NoReason) << "145.00000" << -1;
        QTest::newRow("RX no number") << 5 << "abc" << "440" << int(O::Refused) << int(O::NotNumber) << "abc"
                                      << int(FieldRxFrequency);
        // The TX of 440 is 295 MHz from the new RX of 145. The outcome names the TX field as the
        // one refused.
        QTest::newRow("TX out of reach of the new RX") << 5 << "145" << "440" << int(O::Refused) << int(O::TxTooFar)
                                                       << "440.00000" << int(FieldTxFrequency);
        QTest::newRow("TX no number") << 5 << "441" << "4.4.0" << int(O::Refused) << int(O::NotNumber) << "4.4.0"
                                      << int(FieldTxFrequency);
        // On empty channel 6 the pair creates the channel, with the TX taken from the RX.
        QTest::newRow("empty TX is RX, on an empty channel") << 6 << "440" << "" << int(O::Stored) << int(O::NoReason)
                                                             << "440.00000" << -1;
    }
    void editRxTx()
    {
        QFETCH(int, n);
        QFETCH(QString, rx);
        QFETCH(QString, tx);
        QFETCH(int, field);
        // Every row uses refusing rules, so any problem refuses the pair instead of correcting it.
        const O o = checkEdit([&](RadioImage &image) { return EditRxTx(image, n, rx, tx, EditRules::refusing()); });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(o.field, field);
        if (o.stored()) {
            QCOMPARE(mhzText(decoded(n).RxFrequency), o.value);
            // With an empty TX the TX must equal the stored RX. Otherwise it must equal the given
            // text parsed as a number and put through mhzText, which suits these rows because
            // their TX texts need no rounding.
            QCOMPARE(mhzText(decoded(n).TxFrequency), tx.isEmpty() ? o.value : mhzText(tx.toDouble()));
        }
    }

    void editOffset_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        addOutcomeColumns();
        // 5.0032 rounds to a 0.00625 step, as the frequencies did: 0.0032 is about 0.51 of a step,
        // so it becomes 5.00625.
        QTest::newRow("rounded") << "editors" << Vfo << "5.0032" << int(O::Stored) << int(O::NoReason) << "5.00625";
        // The editors hold an offset above 70 at 70, and editOffset expects no message in any row.
        QTest::newRow("above 70, held without a word") << "editors" << Vfo << "85" << int(O::Corrected)
                                                       << int(O::OutOfRange) << "70.00000";
        QTest::newRow("no number is none") << "editors" << Vfo << "" << int(O::Corrected) << int(O::NotNumber)
                                           << "0.00000";
        QTest::newRow("above 70, refused") << "refusing" << Vfo << "70.5" << int(O::Refused) << int(O::OutOfRange)
                                           << "70.50000";
        QTest::newRow("negative, refused") << "refusing" << Vfo << "-0.001" << int(O::Refused) << int(O::Negative)
                                           << "-0.00100";
        // A JSON file rounds -0.001 to 0 before the sign is checked, so the value is stored.
        // Refusing rules, in the row above, check the sign first and refuse it.
        QTest::newRow("a file rounds first") << "json" << Vfo << "-0.001" << int(O::Stored) << int(O::NoReason)
                                             << "0.00000";
        // Channel 9's RX is 515, 5 MHz under the upper limit. An offset of 10 would move its TX
        // outside the band, so the edit is refused.
        QTest::newRow("TX would leave the band") << "refusing" << 9 << "10" << int(O::Refused) << int(O::TxOutsideBand)
                                                 << "10.00000";
        QTest::newRow("empty channel") << "refusing" << 6 << "5" << int(O::Refused) << int(O::ChannelEmpty) << "5";
    }
    void editOffset()
    {
        QFETCH(QString, rules);
        QFETCH(int, n);
        QFETCH(QString, text);
        const O o = checkEdit([&](RadioImage &image) { return EditOffset(image, n, text, rulesNamed(rules)); });
        if (QTest::currentTestFailed())
            return;
        // No offset row expects a message, whatever its result.
        QCOMPARE(int(o.message), int(O::NoMessage));
        if (o.stored())
            QCOMPARE(mhzText(decoded(n).Offset), o.value);
    }

    void editDuplex_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("direction");
        addOutcomeColumns();
        // Directions are given as plain numbers, and EditDuplex takes no rules, so each row checks
        // a single fixed behaviour.
        QTest::newRow("minus") << 9 << 2 << int(O::Stored) << int(O::NoReason) << "2";
        // Channel 10's RX of 135 is 1 MHz above the lower limit. This direction would put its TX
        // below the band, so the edit is refused.
        QTest::newRow("TX below the band") << 10 << 2 << int(O::Refused) << int(O::TxOutsideBand) << "2";
        // 3 is not a valid direction, so the reason is OutOfRange and the value is the number
        // given.
        QTest::newRow("no such direction") << 9 << 3 << int(O::Refused) << int(O::OutOfRange) << "3";
        QTest::newRow("frequency-mode channel") << Vfo << 1 << int(O::Stored) << int(O::NoReason) << "1";
        QTest::newRow("empty channel") << 6 << 1 << int(O::Refused) << int(O::ChannelEmpty) << "";
    }
    void editDuplex()
    {
        QFETCH(int, n);
        QFETCH(int, direction);
        const O o = checkEdit([&](RadioImage &image) { return EditDuplex(image, n, direction); });
        if (QTest::currentTestFailed())
            return;
        if (o.stored())
            QCOMPARE(int(decoded(n).Duplex), direction);
    }

    void editToneByIndex_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("index");
        addOutcomeColumns();
        // The index points into the tone list, and the value is that entry's listed text.
        QTest::newRow("decode") << 5 << int(FieldDecodeTone) << 51 << int(O::Stored) << int(O::NoReason) << "D023N";
        // 262 is the last index in the list and 263 is one past it, so together the two rows test
        // the boundary.
        QTest::newRow("encode, the last") << 5 << int(FieldEncodeTone) << 262 << int(O::Stored) << int(O::NoReason)
                                          << "D754I";
        QTest::newRow("past the list") << 5 << int(FieldEncodeTone) << 263 << int(O::Refused) << int(O::OutOfRange)
                                       << "263";
        QTest::newRow("empty channel") << 6 << int(FieldDecodeTone) << 1 << int(O::Refused) << int(O::ChannelEmpty)
                                       << "";
        // A field that is not a tone is refused with the NoSuchChannel reason and an empty value.
        QTest::newRow("not a tone field") << 5 << int(FieldName) << 1 << int(O::Refused) << int(O::NoSuchChannel)
                                          << "";
    }
    void editToneByIndex()
    {
        QFETCH(int, n);
        QFETCH(int, field);
        QFETCH(int, index);
        const O o = checkEdit([&](RadioImage &image) { return EditTone(image, n, field, index); });
        if (QTest::currentTestFailed())
            return;
        // The stored index is read back from the field that was edited, either decode or encode.
        if (o.stored())
            QCOMPARE(field == FieldDecodeTone ? decoded(n).DecodeTone : decoded(n).EncodeTone, index);
    }

    // A tone's text, as typed into an editor or pasted: "None" in any of the given
    // languages, the list's form of a number, and the channel's own tone kept when
    // its text names it (the DCS code 532 is listed twice).
    void editToneByText_data()
    {
        QTest::addColumn<QString>("text");
        // Columns: words that mean none, the tone index channel 5 holds before the edit, and the
        // index expected after it.
        QTest::addColumn<QStringList>("none");
        QTest::addColumn<int>("own");
        addOutcomeColumns();
        QTest::addColumn<int>("index");
        // "67" matches the list entry written "67.0", at index 1.
        QTest::newRow("a whole number") << "67" << QStringList() << 0 << int(O::Stored) << int(O::NoReason) << "67.0" << 1;
        // " none " matches "None" once trimmed and compared without regard to letter case. It
        // gives index 0 even though the channel held tone 7.
        QTest::newRow("none, any letter case") << " none " << QStringList{"None"} << 7 << int(O::Stored)
                                               << int(O::NoReason) << "None" << 0;
        QTest::newRow("none in Chinese") << QString::fromUtf8("\u65e0") << QStringList{"None", QString::fromUtf8("\u65e0")}
                                         << 7 << int(O::Stored) << int(O::NoReason) << "None" << 0;
        QTest::newRow("empty") << "" << QStringList() << 7 << int(O::Stored) << int(O::NoReason) << "None" << 0;
        QTest::newRow("a tone the list does not hold") << "290.0" << QStringList() << 3 << int(O::Refused)
                                                       << int(O::NotInList) << "290.0" << 3;
        // The list holds "D023N", but the lower-case "n" is not matched, so the tone stays at 3.
        QTest::newRow("lower-case suffix, as typed") << "D023n" << QStringList() << 3 << int(O::Refused)
                                                     << int(O::NotInList) << "D023n" << 3;
        // D532N sits at both 135 and 136. A channel already on 136 keeps it; any other channel, as
        // in the next row, gets the first entry, 135.
        QTest::newRow("532 listed twice, the second kept") << "D532N" << QStringList() << 136 << int(O::Stored)
                                                           << int(O::NoReason) << "D532N" << 136;
        QTest::newRow("532 listed twice, else the first") << "D532N" << QStringList() << 4 << int(O::Stored)
                                                          << int(O::NoReason) << "D532N" << 135;
    }
    void editToneByText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, none);
        QFETCH(int, own);
        QFETCH(int, index);
        // Sets channel 5's decode tone to the row's starting index, written as number text.
        WriteChannelField(testImage(), 5, FieldDecodeTone, QString::number(own));
        checkEdit([&](RadioImage &image) { return EditTone(image, 5, FieldDecodeTone, text, none); });
        if (QTest::currentTestFailed())
            return;
        // The index is checked on refused rows as well, which confirms that a refusal keeps the
        // starting tone.
        QCOMPARE(decoded(5).DecodeTone, index);
    }

    void editChannelName_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        addOutcomeColumns();
        // The name that decoding the channel shows, which can differ from the stored value.
        QTest::addColumn<QString>("shown");
        // The grid trims the spaces, turns the letters to capitals and cuts the name to six
        // characters.
        QTest::newRow("trimmed and cut, grid") << "grid" << 5 << " abc def " << int(O::Stored) << int(O::NoReason)
                                               << "ABC DE" << "ABC DE";
        QTest::newRow("as given, editors") << "editors" << 5 << "ab " << int(O::Stored) << int(O::NoReason) << "AB "
                                           << "AB ";
        // Refusing rules cut an overlong name to six characters instead of refusing it. Only a
        // character the name cannot show, as in the next row, is refused.
        QTest::newRow("cut, refused characters") << "refusing" << 5 << "abcdefgh" << int(O::Stored)
                                                 << int(O::NoReason) << "ABCDEF" << "ABCDEF";
        QTest::newRow("a character it cannot show, refused") << "refusing" << 5 << "a.b" << int(O::Refused)
                                                             << int(O::BadCharacter) << "a.b" << "";
        // The "." is the eighth character, beyond the six kept, but it is still refused. So
        // characters are checked before the name is cut.
        QTest::newRow("even past the sixth") << "refusing" << 5 << "abcdefg." << int(O::Refused)
                                             << int(O::BadCharacter) << "abcdefg." << "";
        // A CSV file keeps "É" in the value, but it is stored as a space, so the decoded name
        // shows two spaces in a row.
        QTest::newRow("a space for it, CSV") << "csv" << 5 << "caf\u00e9 1" << int(O::Stored) << int(O::NoReason)
                                             << "CAF\u00c9 1" << "CAF  1";
        // A JSON file refuses a seven-character name instead of cutting it.
        QTest::newRow("too long as given, JSON") << "json" << 5 << "abcdefg" << int(O::Refused) << int(O::TooLong)
                                                 << "abcdefg" << "";
        QTest::newRow("empty channel") << "grid" << 6 << "x" << int(O::Refused) << int(O::ChannelEmpty) << "x" << "";
    }
    void editChannelName()
    {
        QFETCH(QString, rules);
        QFETCH(int, n);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        const O o = checkEdit([&](RadioImage &image) { return EditChannelName(image, n, text, rulesNamed(rules)); });
        if (QTest::currentTestFailed())
            return;
        if (o.stored())
            QCOMPARE(decoded(n).Name, shown);
    }

    void editListField_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("bit");
        addOutcomeColumns();
        // Each bit is 0 or 1. In the "not a bit" row, 2 is refused with OutOfRange.
        QTest::newRow("power low") << 5 << int(FieldTxPower) << 0 << int(O::Stored) << int(O::NoReason) << "0";
        QTest::newRow("scan add") << 5 << int(FieldScanDelete) << 0 << int(O::Stored) << int(O::NoReason) << "0";
        QTest::newRow("frequency-mode VOX") << Vfo << int(FieldVox) << 0 << int(O::Stored) << int(O::NoReason) << "0";
        QTest::newRow("not a bit") << 5 << int(FieldTxPower) << 2 << int(O::Refused) << int(O::OutOfRange) << "2";
        // The frequency-mode channel has no scan-delete field, so the edit is refused with the
        // NoSuchChannel reason.
        QTest::newRow("frequency-mode channel has no scan bit") << Vfo << int(FieldScanDelete) << 1 << int(O::Refused)
                                                                << int(O::NoSuchChannel) << "";
        QTest::newRow("not a list field") << 5 << int(FieldName) << 1 << int(O::Refused) << int(O::NoSuchChannel) << "";
        QTest::newRow("empty channel") << 6 << int(FieldBandwidth) << 0 << int(O::Refused) << int(O::ChannelEmpty)
                                       << "";
    }
    void editListField()
    {
        QFETCH(int, n);
        QFETCH(int, field);
        QFETCH(int, bit);
        const O o = checkEdit([&](RadioImage &image) { return EditListField(image, n, field, bit); });
        if (QTest::currentTestFailed())
            return;
        if (!o.stored())
            return;
        const TChannel c = decoded(n);
        // Picks the decoded field that matches the row's field: TX power, scan delete, or
        // otherwise VOX.
        QCOMPARE(int(field == FieldTxPower ? c.TxPower : field == FieldScanDelete ? c.ScanDelete : c.Vox), bit);
    }

    void editErase()
    {
        const ImageBytes before = testImage().Bytes;
        // Neither the frequency-mode channel nor channel 0 can be erased, and neither attempt may
        // change any byte.
        QVERIFY(!EditErase(testImage(), Vfo).stored());
        QVERIFY(!EditErase(testImage(), 0).stored());
        QCOMPARE(testsupport::firstDifference(testImage().Bytes, before), QString());
        QVERIFY(EditErase(testImage(), 5).stored());
        // An erased slot holds sixteen 0xFF bytes, with both the empty flag and the scanDeleted
        // flag set.
        QCOMPARE(slotBytes(TakeChannel(testImage(), 5)), QByteArray(16, char(0xFF)) + char(1) + char(1));
    }

    // A window's list and a file may give any value of the byte; set only the window's items.
    void editSetting_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("number");
        addOutcomeColumns();
        // The window offers timeout values up to 10, so 10 is stored and 11 is refused. A JSON
        // file accepts any value up to the byte's range of 40 and refuses 41.
        QTest::newRow("a window's item") << "refusing" << setting::TxTimeOut << 10 << int(O::Stored) << int(O::NoReason)
                                         << "10";
        QTest::newRow("past the window's items, refused") << "refusing" << setting::TxTimeOut << 11 << int(O::Refused)
                                                          << int(O::OutOfRange) << "11";
        QTest::newRow("a file: the byte's range") << "json" << setting::TxTimeOut << 40 << int(O::Stored)
                                                  << int(O::NoReason) << "40";
        QTest::newRow("past the byte's range") << "json" << setting::TxTimeOut << 41 << int(O::Refused)
                                               << int(O::OutOfRange) << "41";
        QTest::newRow("negative") << "refusing" << setting::Volume << -1 << int(O::Refused) << int(O::Negative) << "-1";
        // The offset just before the settings block names no setting, so the edit is refused with
        // the NoSuchChannel reason.
        QTest::newRow("no setting") << "editors" << imagemap::SettingsBlock - 1 << 0 << int(O::Refused)
                                    << int(O::NoSuchChannel) << "";
    }
    void editSetting()
    {
        QFETCH(QString, rules);
        QFETCH(int, offset);
        QFETCH(int, number);
        const O o = checkEdit([&](RadioImage &image) { return EditSetting(image, offset, number, rulesNamed(rules)); });
        if (QTest::currentTestFailed())
            return;
        if (o.stored())
            QCOMPARE(int(testImage()[offset]), number);
    }

    void editFmChannel_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        addOutcomeColumns();
        QTest::addColumn<int>("message");
        // 88.1126 is 0.1126 MHz above 88, about 4.5 steps of 0.025, so it rounds up to 88.125.
        QTest::newRow("on the 25 kHz grid") << "editors" << 2 << "88.1126" << int(O::Stored) << int(O::NoReason)
                                            << "88.12500" << int(O::NoMessage);
        // In the FM window, text that is not a number takes 76 with the OutRange message. Refusing
        // rules, in the next row, refuse it.
        QTest::newRow("no number, FM window") << "editors" << 2 << "8a" << int(O::Corrected) << int(O::NotNumber)
                                              << "76.00000" << int(O::OutRange);
        QTest::newRow("no number, refused") << "refusing" << 2 << "8a" << int(O::Refused) << int(O::NotNumber) << "8a"
                                            << int(O::NoMessage);
        // Index 20 is the FM frequency mode. Even refusing rules hold 120 at 108 there, with no
        // message, while a JSON file refuses it.
        QTest::newRow("above 108, held without a word") << "refusing" << 20 << "120" << int(O::Corrected)
                                                        << int(O::AboveBand) << "108.00000" << int(O::NoMessage);
        QTest::newRow("above 108, a file") << "json" << 20 << "120" << int(O::Refused) << int(O::AboveBand)
                                           << "120.00000" << int(O::NoMessage);
        // Empty text erases FM channel 2, which editFmChannel sets to 100 first. The same empty
        // text on the frequency mode, in a later row, gives 76.
        QTest::newRow("empty channel") << "refusing" << 2 << "" << int(O::Stored) << int(O::NoReason) << ""
                                       << int(O::NoMessage);
        QTest::newRow("empty frequency mode: 76 MHz") << "refusing" << 20 << "" << int(O::Stored) << int(O::NoReason)
                                                      << "76.00000" << int(O::NoMessage);
    }
    void editFmChannel()
    {
        QFETCH(QString, rules);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(int, message);
        // Gives FM channel 2 a frequency before every row, so the erase row has something to
        // erase.
        WriteFmChannel(testImage(), 2, QStringLiteral("100"));
        const O o = checkEdit([&](RadioImage &image) { return EditFmChannel(image, index, text, rulesNamed(rules)); });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(int(o.message), message);
        if (o.stored()) {
            const double f = DecodeFmChannel(testImage(), index);
            // A negative result from DecodeFmChannel means the channel is empty, and it is
            // compared as an empty value.
            QCOMPARE(f < 0 ? QString() : mhzText(f), o.value);
        }
    }

    void editSerialNumber_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("text");
        addOutcomeColumns();
        // Refusing rules turn a serial number to capitals, while a JSON file, in the next row,
        // stores it as given.
        QTest::newRow("capitals") << "refusing" << "ab12" << int(O::Stored) << int(O::NoReason) << "AB12";
        QTest::newRow("a file's as given") << "json" << "ab12" << int(O::Stored) << int(O::NoReason) << "ab12";
        // 17 characters are refused as too long. A character outside ASCII, in the next row, is
        // refused as a bad character.
        QTest::newRow("too long") << "refusing" << "0123456789ABCDEFG" << int(O::Refused) << int(O::TooLong)
                                  << "0123456789ABCDEFG";
        QTest::newRow("not ASCII") << "refusing" << "\u00e9" << int(O::Refused) << int(O::BadCharacter) << "\u00e9";
    }
    void editSerialNumber()
    {
        QFETCH(QString, rules);
        QFETCH(QString, text);
        const O o = checkEdit([&](RadioImage &image) { return EditSerialNumber(image, text, rulesNamed(rules)); });
        if (QTest::currentTestFailed())
            return;
        if (o.stored())
            QCOMPARE(DecodeSerialNumber(testImage()).trimmed(), o.value);
    }

    // Whole channels in and out of place, in the shape of the other edits.
    void rowEdits()
    {
        const ImageBytes before = testImage().Bytes;
        // Each of these four row edits is refused or out of range: inserting at 109, moving
        // channels 1 and 2 up by one, moving 108 down by one, and putting a slot at 109. Together
        // they must leave every byte unchanged.
        QCOMPARE(int(InsertEmptyChannel(testImage(), 109).result), int(O::Refused));
        QCOMPARE(int(MoveChannels(testImage(), {1, 2}, -1).reason), int(O::OutOfRange));
        QCOMPARE(int(MoveChannels(testImage(), {108}, 1).result), int(O::Refused));
        QCOMPARE(int(PutChannels(testImage(), 109, {ChannelSlot()}).result), int(O::Refused));
        QCOMPARE(testsupport::firstDifference(testImage().Bytes, before), QString());

        // Keeps channel 5's bytes so they can be followed as the channel moves.
        const QByteArray five = slotBytes(TakeChannel(testImage(), 5));
        // Moving channel 5 down by one puts its bytes at 6. Inserting an empty channel at 6 then
        // pushes them on to 7 and leaves 6 empty.
        QVERIFY(MoveChannels(testImage(), {5}, 1).stored());
        QCOMPARE(slotBytes(TakeChannel(testImage(), 6)), five);
        QVERIFY(InsertEmptyChannel(testImage(), 6).stored());
        QCOMPARE(slotBytes(TakeChannel(testImage(), 7)), five);
        QVERIFY(IsChannelEmpty(testImage(), 6));

        // Three channels at 107: two fit.
        const QList<ChannelSlot> three{TakeChannel(testImage(), 9), TakeChannel(testImage(), 10), TakeChannel(testImage(), 7)};
        // Only slots 107 and 108 lie at or after 107, so two of the three slots are placed. The
        // result is Corrected, and the value gives the count, "2".
        const O put = PutChannels(testImage(), 107, three);
        QCOMPARE(int(put.result), int(O::Corrected));
        QCOMPARE(put.value, QStringLiteral("2"));
        QCOMPARE(slotBytes(TakeChannel(testImage(), 107)), slotBytes(three[0]));
        QCOMPARE(slotBytes(TakeChannel(testImage(), 108)), slotBytes(three[1]));
    }

    // Whole channels on the clipboard come back as they were, under the same model and
    // band only.
    void channelsData()
    {
        testsupport::fillPattern(testImage());
        // The channels are listed out of order, as 3, 9 and 4, and they come back in that same
        // order.
        const QByteArray data = ChannelsData(testImage(), {3, 9, 4});
        const QList<ChannelSlot> back = ChannelsOfData(testImage(), data);
        QCOMPARE(back.size(), 3);
        QCOMPARE(slotBytes(back[1]), slotBytes(TakeChannel(testImage(), 9)));
        QCOMPARE(slotBytes(back[2]), slotBytes(TakeChannel(testImage(), 4)));
        // Data cut short by a single byte gives no channels at all, and so does text in another
        // form.
        QVERIFY(ChannelsOfData(testImage(), data.chopped(1)).isEmpty());
        QVERIFY(ChannelsOfData(testImage(), QByteArrayLiteral("3\t440.00000\n")).isEmpty());
        // A copy of the image set to another band refuses channels copied under the first band.
        RadioImage other = testImage();
        QVERIFY(SelectModelAndBand(other, QStringLiteral("4k46"), QStringLiteral("134 - 174MHz"), 0xF0, true));
        QVERIFY(ChannelsOfData(other, data).isEmpty());
    }
};

// Generates a main that runs the tests without creating a GUI application. The included moc file
// supplies the meta-object code that the class's Q_OBJECT needs.
QTEST_GUILESS_MAIN(TestChannelEdits)
#include "tst_channeledits.moc"
