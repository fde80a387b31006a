// CHIRP CSV and the image JSON object: the CSV reader, the channel <-> row mapping
// both ways, skip reasons, applying an import, and the byte-exact JSON round trip.
#include "testsupport.h"
#include "image/batch.h"
#include "image/channelcodec.h"
#include "image/chirpcsv.h"
#include "image/csvfile.h"
#include "image/image.h"
#include "image/imagemap.h"
#include "image/imageedit.h"
#include "image/imagejson.h"
#include "image/interchange.h"
#include "image/models.h"
#include "image/numbers.h"
#include "image/settingsblock.h"
#include "image/tones.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTest>

using testsupport::testImage;

namespace {

// The column names of the current layout, 21 in all, the count CsvSkipReasonText quotes for a
// short row. The header ends with CR LF so rows can be appended directly.
const QByteArray Header =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,"
    "CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

// An empty channel only warns and yields a default TChannel, so the comparison that follows is
// what fails.
TChannel channel(int n)
{
    TChannel c;
    if (!DecodeChannel(testImage(), n, c))
        qWarning("channel %d is empty", n);
    return c;
}

// A channel as the grid makes it, then changed through the named edits.
void makeChannel(int n, const QString &rx, const QList<QPair<QString, QString>> &edits = {})
{
    // The RX edit's result is not checked. A refused later edit logs its message but does not fail
    // the test, so the test's own comparisons catch it.
    ApplyEdit(testImage(), QStringLiteral("ch%1.RxFrequency").arg(n), rx);
    for (const auto &e : edits) {
        const EditResult r = ApplyEdit(testImage(), QStringLiteral("ch%1.%2").arg(n).arg(e.first), e.second);
        if (!r.ok)
            qWarning("%s", qPrintable(r.message));
    }
}

// Looks a field up by its name in ChirpHeader(); a name not in the header gives index -1, and
// QList::value then returns an empty string.
QString column(const QStringList &row, const char *name)
{
    return row.value(int(ChirpHeader().indexOf(QLatin1String(name))));
}

// Joins one text per skipped row, so a failing QVERIFY2 prints every reason at once.
QString skipTexts(const CsvImportPlan &plan)
{
    QStringList texts;
    for (const CsvSkip &s : plan.skipped)
        texts << CsvSkipText(s);
    return texts.join(QLatin1Char('\n'));
}

// One row under a header imported into the test image; why rows were skipped, if any.
QString importRow(const QByteArray &header, const QByteArray &row)
{
    // Header and row are joined with LF. Passing false keeps channels the row does not name, where
    // true would clear them, as applyImport shows.
    const CsvImportPlan plan = ReadChirpCsv(testImage(), header + '\n' + row + '\n');
    ApplyCsvImport(testImage(), plan, false);
    return skipTexts(plan);
}

// Random edits through the program's own editing rules, refused ones included.
void randomEdits(QRandomGenerator &rng, int count)
{
    // pick(n) returns 0 to n−1 from the seeded generator, so a seed always gives the same edits.
    const auto pick = [&rng](int n) { return int(rng.bounded(n)); };
    // Picks a point of the band on the 6.25 kHz grid (160 steps per MHz); a 134–520 MHz band gives
    // 61760 steps. One time in four it adds 0.0031 MHz so the rounding path runs, which can also
    // push RX past the top of the band and be refused.
    const auto inBand = [&] {
        const double units = (testImage().BandHigh - testImage().BandLow) * 160.0;
        return mhzText(testImage().BandLow + pick(int(units) + 1) / 160.0 + (pick(4) == 0 ? 0.0031 : 0.0));
    };
    const char *const flags[] = {"TxStop", "BusyLock", "Bandwidth", "TxPower", "Compander",
                                 "Scrambler", "Epilogue", "Vox", "ScanDelete"};
    const QString nameChars = QStringLiteral("ABCXYZ0189 -*+");
    for (int k = 0; k < count; ++k) {
        // The weights out of 20 are: RX 5, TX 2, offset 1, duplex 1, tone index 2, flag 3, name 1,
        // FM 2, setting 2, serial 1.
        const int what = pick(20);
        // One edit in eight goes to the VFO channel; the others go to channels 1 through 108.
        const QString ch = pick(8) == 0 ? QStringLiteral("chvfo.") : QStringLiteral("ch%1.").arg(1 + pick(108));
        QString key, value;
        if (what < 5) {
            key = ch + QStringLiteral("RxFrequency");
            // One RX value in six is empty, which erases a memory channel or resets the VFO.
            value = pick(6) == 0 ? QString() : inBand();
        } else if (what < 7) {
            key = ch + QStringLiteral("TxFrequency");
            value = inBand();
        } else if (what < 8) {
            key = ch + QStringLiteral("Offset");
            // Offsets run from 0 to 799/160, just under 5 MHz, in grid steps.
            value = mhzText(pick(800) / 160.0);
        } else if (what < 9) {
            key = ch + QStringLiteral("Duplex");
            value = QString::number(pick(3));
        } else if (what < 11) {
            key = ch + (pick(2) ? QStringLiteral("DecodeToneIndex") : QStringLiteral("EncodeToneIndex"));
            value = QString::number(pick(ToneCount));
        } else if (what < 14) {
            key = ch + QLatin1String(flags[pick(9)]);
            value = QString::number(pick(2));
        } else if (what < 15) {
            key = ch + QStringLiteral("Name");
            for (int i = pick(7); i > 0; --i)
                value += nameChars.at(pick(int(nameChars.size())));
        } else if (what < 17) {
            // 0–19 become fm1 to fm20, and 20 becomes the FM VFO.
            const int fm = pick(21);
            key = fm == 20 ? QStringLiteral("fmvfo") : QStringLiteral("fm%1").arg(fm + 1);
            // 76 + k × 0.025 with k up to 1280 covers 76 to 108 MHz exactly. One value in four is
            // empty, which clears the slot.
            value = pick(4) == 0 ? QString() : mhzText(76.0 + pick(1281) * 0.025);
        } else if (what < 19) {
            const SettingInfo &s = settingAt(pick(SettingCount));
            // A table entry with an empty name has no key; the loop skips it, so fewer edits than
            // count may be made.
            if (!*s.name)
                continue;
            key = QLatin1String(s.name);
            value = QString::number(pick(s.listMaximum + 1));
        } else {
            key = QStringLiteral("SerialNumber");
            // 0 to 16 printable ASCII characters (0x20–0x7E), lower case included, never more than
            // the 16 a serial number allows.
            for (int i = pick(17); i > 0; --i)
                value += QChar(0x20 + pick(95));
        }
        // Results are ignored on purpose; a refused edit leaves the image unchanged, as
        // tst_imageedit checks.
        ApplyEdit(testImage(), key, value);
    }
}

} // namespace

// Each test starts from a new image on a wide band and then writes and reads CSV rows or JSON
// objects against it. The parsers return plans that are applied in a separate step.
class TestInterchange : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void init()
    {
        testsupport::freshImage();
        // The 134–520 MHz band lets both the VHF and the UHF rows of these tests import.
        QVERIFY(SelectModelAndBand(testImage(), QStringLiteral("4k46"), QStringLiteral("134 - 520MHz"), 0xF7, true));
        NewImage(testImage());
    }

    void csvReader()
    {
        // This text covers a byte-order mark, a comment line with a stray quote, a blank line, a
        // doubled quote, a quoted line break, and a quote left open at the end.
        const QByteArray text = "\xEF\xBB\xBF" "a,\"b,1\",c\r\n"
                                "# a comment, \"with an odd quote\n"
                                "\r\n"
                                "\"say \"\"hi\"\"\",\"two\nlines\",\n"
                                "x,y\n"
                                "\"open,z\n";
        const QList<CsvRecord> records = ParseCsv(text);
        QCOMPARE(records.size(), 4);
        QCOMPARE(records[0].line, 1);
        QCOMPARE(records[0].fields, QStringList({"a", "b,1", "c"}));
        // A record's line is the one it starts on, even when a quoted field runs over two lines.
        QCOMPARE(records[1].line, 4);
        QCOMPARE(records[1].fields, QStringList({"say \"hi\"", "two\nlines", ""}));
        QCOMPARE(records[2].line, 6);
        QCOMPARE(records[2].fields, QStringList({"x", "y"}));
        QVERIFY(!records[2].unclosedQuote);
        QCOMPARE(records[3].line, 7);
        QVERIFY(records[3].unclosedQuote);

        const QStringList fields{"plain", "with,comma", "with \"quote\"", "#start", ""};
        // CsvLine quotes fields as needed so ParseCsv gives back exactly the same list, including
        // commas, quotes, a leading '#' and an empty field.
        QCOMPARE(ParseCsv(CsvLine(fields).toUtf8()).value(0).fields, fields);
    }

    // Encode is what the radio transmits, decode what it listens for; each case is
    // written to a row and read back.
    void toneModes_data()
    {
        QTest::addColumn<QString>("decode");
        QTest::addColumn<QString>("encode");
        QTest::addColumn<QString>("expected");   // Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode
        // With no tones, Tone is empty and the unused columns still carry 88.5, 023, NN and
        // Tone->Tone.
        QTest::newRow("none") << "None" << "None" << ",88.5,88.5,023,NN,023,Tone->Tone";
        QTest::newRow("Tone") << "None" << "100.0" << "Tone,100.0,88.5,023,NN,023,Tone->Tone";
        QTest::newRow("TSQL") << "131.8" << "131.8" << "TSQL,131.8,131.8,023,NN,023,Tone->Tone";
        QTest::newRow("DTCS normal") << "D023N" << "D023N" << "DTCS,88.5,88.5,023,NN,023,Tone->Tone";
        QTest::newRow("DTCS inverted") << "D754I" << "D754I" << "DTCS,88.5,88.5,754,RR,754,Tone->Tone";
        // Different decode and encode tones give Cross. rToneFreq carries the encode tone, 254.1,
        // and cToneFreq the decode tone, 67.0.
        QTest::newRow("Tone->Tone") << "67.0" << "254.1" << "Cross,254.1,67.0,023,NN,023,Tone->Tone";
        QTest::newRow("Tone->DTCS") << "D125I" << "77.0" << "Cross,77.0,88.5,023,NR,125,Tone->DTCS";
        QTest::newRow("DTCS->Tone") << "162.2" << "D411N" << "Cross,88.5,162.2,411,NN,023,DTCS->Tone";
        QTest::newRow("DTCS->DTCS codes") << "D023N" << "D754N" << "Cross,88.5,88.5,754,NN,023,DTCS->DTCS";
        QTest::newRow("DTCS->DTCS polarity") << "D023I" << "D023N" << "Cross,88.5,88.5,023,NR,023,DTCS->DTCS";
        // Only one side set gives CrossMode with an empty side: "DTCS->" here means encode only.
        QTest::newRow("DTCS->") << "None" << "D606I" << "Cross,88.5,88.5,606,RN,023,DTCS->";
        QTest::newRow("->Tone") << "203.5" << "None" << "Cross,88.5,203.5,023,NN,023,->Tone";
        QTest::newRow("->DTCS") << "D031I" << "None" << "Cross,88.5,88.5,023,NR,031,->DTCS";
    }
    void toneModes()
    {
        QFETCH(QString, decode);
        QFETCH(QString, encode);
        QFETCH(QString, expected);
        makeChannel(1, QStringLiteral("146.52"), {{"DecodeTone", decode}, {"EncodeTone", encode}});
        const QStringList row = ChirpRow(1, channel(1));
        // mid(5, 7) takes the seven columns from Tone to CrossMode in Header's order.
        QCOMPARE(row.mid(5, 7).join(QLatin1Char(',')), expected);

        // The row read back must give the same tone texts, so writing and reading agree for every
        // mode.
        const CsvImportPlan plan = ReadChirpCsv(testImage(), Header + CsvLine(row).toUtf8());
        QCOMPARE(plan.channels.size(), 1);
        QCOMPARE(ToneText(plan.channels[0].decodeTone), decode);
        QCOMPARE(ToneText(plan.channels[0].encodeTone), encode);
    }

    // Rows only other programs write: the reverse modes, an old header without
    // RxDtcsCode and CrossMode, and TSQL's tone in cToneFreq.
    void toneModesFromChirp_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("tones");
        QTest::addColumn<QString>("decode");
        QTest::addColumn<QString>("encode");
        const QByteArray full = "Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode";
        const QByteArray old = "Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity";
        // TSQL takes its tone from cToneFreq (123.0) for both directions and ignores rToneFreq.
        QTest::newRow("TSQL takes cToneFreq") << full << QByteArray("TSQL,88.5,123.0,023,NN,023,Tone->Tone") << "123.0" << "123.0";
        // The reverse modes only listen: decode is set and encode is None.
        QTest::newRow("TSQL-R") << full << QByteArray("TSQL-R,88.5,100.0,023,NN,023,Tone->Tone") << "100.0" << "None";
        QTest::newRow("DTCS-R") << full << QByteArray("DTCS-R,88.5,88.5,047,NR,023,Tone->Tone") << "D047I" << "None";
        // DTCS reads the polarity letters per direction: "NR" gives encode D047N and decode D047I.
        QTest::newRow("DTCS NR") << full << QByteArray("DTCS,88.5,88.5,047,NR,023,Tone->Tone") << "D047I" << "D047N";
        QTest::newRow("Tone->") << full << QByteArray("Cross,94.8,88.5,023,NN,023,Tone->") << "None" << "94.8";
        // Codes without leading zeros are padded, so 23 becomes 023.
        QTest::newRow("code without zeros") << full << QByteArray("DTCS,88.5,88.5,23,NN,23,Tone->Tone") << "D023N" << "D023N";
        // Without a CrossMode column, Cross is read as Tone->Tone: rToneFreq is encode and
        // cToneFreq is decode.
        QTest::newRow("old Cross is Tone->Tone") << old << QByteArray("Cross,94.8,110.9,023,NN") << "110.9" << "94.8";
        QTest::newRow("old header one code") << old << QByteArray("DTCS,88.5,88.5,734,RR") << "D734I" << "D734I";
        QTest::newRow("tone as 88.50") << old << QByteArray("Tone,88.50,88.5,023,NN") << "None" << "88.5";
        // A file with one of the two tone columns gives that tone both ways.
        QTest::newRow("TSQL, only rToneFreq") << QByteArray("Tone,rToneFreq") << QByteArray("TSQL,100.0") << "100.0" << "100.0";
        QTest::newRow("Tone, only cToneFreq") << QByteArray("Tone,cToneFreq") << QByteArray("Tone,100.0") << "None" << "100.0";
        QTest::newRow("Cross, only cToneFreq")
            << QByteArray("Tone,cToneFreq,CrossMode") << QByteArray("Cross,151.4,Tone->Tone") << "151.4" << "151.4";
    }
    void toneModesFromChirp()
    {
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, tones);
        QFETCH(QString, decode);
        QFETCH(QString, encode);
        // Only Location and Frequency precede the tone columns; columns the header lacks are
        // allowed.
        const CsvImportPlan plan = ReadChirpCsv(testImage(), "Location,Frequency," + header + "\n3,440.0," + tones + "\n");
        QVERIFY2(plan.skipped.isEmpty(), qPrintable(skipTexts(plan)));
        QCOMPARE(plan.channels.size(), 1);
        QCOMPARE(ToneText(plan.channels[0].decodeTone), decode);
        QCOMPARE(ToneText(plan.channels[0].encodeTone), encode);
    }

    void duplex_data()
    {
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QString>("tx");
        QTest::addColumn<int>("txStop");
        QTest::addColumn<QString>("duplex");
        QTest::addColumn<QString>("offset");
        // Offsets are written with six decimals, so a 6.25 kHz offset shows as 0.006250.
        QTest::newRow("simplex") << "146.5" << "146.5" << 1 << "" << "0.000000";
        QTest::newRow("plus") << "145.0" << "145.6" << 1 << "+" << "0.600000";
        QTest::newRow("minus") << "442.9" << "437.9" << 1 << "-" << "5.000000";
        QTest::newRow("plus 6.25 kHz") << "446.00625" << "446.0125" << 1 << "+" << "0.006250";
        // TX exactly 70 MHz from RX is still allowed; the skip row with 70.00625 MHz is refused.
        QTest::newRow("70 MHz") << "220.0" << "150.0" << 1 << "-" << "70.000000";
        // TxStop 0 is written as Duplex "off" with offset zero.
        QTest::newRow("TX stop") << "145.0" << "145.6" << 0 << "off" << "0.000000";
    }
    void duplex()
    {
        QFETCH(QString, rx);
        QFETCH(QString, tx);
        QFETCH(int, txStop);
        QFETCH(QString, duplex);
        QFETCH(QString, offset);
        makeChannel(1, rx, {{"TxFrequency", tx}, {"TxStop", QString::number(txStop)}});
        const QStringList row = ChirpRow(1, channel(1));
        QCOMPARE(column(row, "Duplex"), duplex);
        QCOMPARE(column(row, "Offset"), offset);

        const CsvImportPlan plan = ReadChirpCsv(testImage(), Header + CsvLine(row).toUtf8());
        QCOMPARE(plan.channels.size(), 1);
        // parseDecimal turns the expected text into a number so both sides go through the same
        // mhzText formatting.
        QCOMPARE(mhzText(plan.channels[0].rx), mhzText(parseDecimal(rx).value()));
        // "off" carries no TX: the channel comes back simplex with transmitting blocked.
        QCOMPARE(mhzText(plan.channels[0].tx), mhzText(parseDecimal(txStop ? tx : rx).value()));
        QCOMPARE(plan.channels[0].txStop.value_or(-1), txStop);
    }

    // Frequencies and offsets with their unit after them, as CHIRP reads them; a
    // plain number is MHz.
    void frequencyUnits_data()
    {
        QTest::addColumn<QByteArray>("fields");   // Frequency,Duplex,Offset
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QString>("tx");
        // 146.52 / 0.00625 = 23443.2 steps, rounded to 23443, which is 146.51875.
        QTest::newRow("MHz") << QByteArray("146.520 MHz,,") << "146.51875" << "146.51875";
        // 600 kHz is 0.6 MHz: 146.51875 + 0.6 = 147.11875.
        QTest::newRow("kHz offset") << QByteArray("146.52 MHz,+,600 kHz") << "146.51875" << "147.11875";
        QTest::newRow("kHz frequency") << QByteArray("146500 kHz,-,0.6") << "146.50000" << "145.90000";
        // TX is rounded after the offset is added: 446.00625 + 0.005 = 446.01125, which is 71361.8
        // steps, rounded to 71362, or 446.0125.
        QTest::newRow("no blank, any case") << QByteArray("446.00625mhz,+,5KHZ") << "446.00625" << "446.01250";
        QTest::newRow("blanks and a tab") << QByteArray("\"440.1 \tMhz\",-,5.0  mHz") << "440.10000" << "435.10000";
        // With split, the offset column holds TX itself: 144003 kHz is 144.003 MHz, 23040.48
        // steps, which rounds to 144.00000.
        QTest::newRow("split TX in kHz") << QByteArray("146.0,split,144003 kHz") << "146.00000" << "144.00000";
    }
    void frequencyUnits()
    {
        QFETCH(QByteArray, fields);
        QFETCH(QString, rx);
        QFETCH(QString, tx);
        const CsvImportPlan plan = ReadChirpCsv(testImage(), "Location,Frequency,Duplex,Offset\n9," + fields + "\n");
        QVERIFY2(plan.skipped.isEmpty(), qPrintable(skipTexts(plan)));
        QCOMPARE(plan.channels.size(), 1);
        QCOMPARE(mhzText(plan.channels[0].rx), rx);
        QCOMPARE(mhzText(plan.channels[0].tx), tx);
    }

    void splitTakesOffsetAsTx()
    {
        const CsvImportPlan plan = ReadChirpCsv(testImage(), Header + "5,SPLIT,146.000000,split,144.003000,,88.5,88.5,023,NN,023,"
                                                         "Tone->Tone,NFM,5.00,,4.5W,,,,,\r\n");
        QCOMPARE(plan.channels.size(), 1);
        QCOMPARE(mhzText(plan.channels[0].tx), QStringLiteral("144.00000"));   // to the 6.25 kHz grid
    }

    // Two files as CHIRP writes them, kept small: a current one (byte-order mark,
    // CR LF, quoted fields, a comment) and one with the header of older versions.
    void chirpFiles()
    {
        const QByteArray current = "\xEF\xBB\xBF" + Header
            + "# exported channels\r\n"
              "1,\"Rpt, A\",146.940000,-,0.600000,Tone,100.0,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,\"a, b\",,,,\r\n"
              "2,Simplex,146.520000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,5.00,S,0.5W,,,,,\r\n"
              "3,GMRS,462.562500,,0.000000,DTCS,88.5,88.5,754,RR,023,Tone->Tone,FM,12.50,P,2.0W,,,,,\r\n";
        // This current-layout file has a byte-order mark, CR LF line ends, a comment line and a
        // quoted name holding a comma, which is upper-cased.
        const CsvImportPlan a = ReadChirpCsv(testImage(), current);
        QVERIFY2(a.skipped.isEmpty(), qPrintable(skipTexts(a)));
        QCOMPARE(a.channels.size(), 3);
        QCOMPARE(a.channels[0].name.value(), QStringLiteral("RPT, A"));
        // 5 kHz channels land on the radio's 6.25 kHz grid.
        QCOMPARE(mhzText(a.channels[0].rx), QStringLiteral("146.93750"));
        // TX is RX minus the offset, rounded: 146.94 − 0.6 = 146.34, which is 23414.4 steps,
        // rounded to 146.33750.
        QCOMPARE(mhzText(a.channels[0].tx), QStringLiteral("146.33750"));
        // 50W and 2.0W count as high and 0.5W as low. NFM gives bandwidth 0; Skip "S" gives
        // scanDelete 1 and "P" gives 0.
        QCOMPARE(a.channels[0].txPower.value(), 1);
        QCOMPARE(a.channels[1].txPower.value(), 0);
        QCOMPARE(a.channels[1].bandwidth.value(), 0);
        QCOMPARE(a.channels[1].scanDelete.value(), 1);
        QCOMPARE(a.channels[2].scanDelete.value(), 0);
        QCOMPARE(a.channels[2].txPower.value(), 1);
        QCOMPARE(a.channels[2].line, 5);

        // This older header has no RxDtcsCode, CrossMode or Power column, and the file ends lines
        // with LF.
        const QByteArray older = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                                 "DtcsPolarity,Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL\n"
                                 "10,WX,162.550000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,,,,\n"
                                 "11,MARINE,156.800000,,0.000000,TSQL,88.5,107.2,023,NN,FM,25.00,,,,,\n";
        const CsvImportPlan b = ReadChirpCsv(testImage(), older);
        QVERIFY2(b.skipped.isEmpty(), qPrintable(skipTexts(b)));
        QCOMPARE(b.channels.size(), 2);
        QVERIFY(!b.channels[0].txPower);   // no Power column: the new-channel value
        // TSQL again takes its tone from cToneFreq, here 107.2.
        QCOMPARE(ToneText(b.channels[1].decodeTone), QStringLiteral("107.2"));
    }

    // Power as CHIRP writes it (watts) or as a user might (High, Low): 2 W and more is
    // high, as the radio's two levels are read; the image gets it.
    void csvPower_data()
    {
        QTest::addColumn<QString>("power");
        QTest::addColumn<int>("txPower");
        QTest::newRow("High") << "High" << 1;
        QTest::newRow("low, lower case") << "low" << 0;
        QTest::newRow("5.0W") << "5.0W" << 1;
        QTest::newRow("2 W, with a blank") << "2 W" << 1;
        QTest::newRow("1.99W") << "1.99W" << 0;
        // 500mW is 0.5 W, below 2 W, so the power is low.
        QTest::newRow("500mW") << "500mW" << 0;
        // A plain number is read as watts: 4 is at least 2, so high.
        QTest::newRow("a plain number") << "4" << 1;
    }
    void csvPower()
    {
        QFETCH(QString, power);
        QFETCH(int, txPower);
        // importRow returns an empty string when no row was skipped.
        QCOMPARE(importRow("Location,Frequency,Power", "4,146.5," + power.toUtf8()), QString());
        QCOMPARE(int(channel(4).TxPower), txPower);
    }

    // Columns are found by name in any letter case; a name given twice is read from its
    // first column.
    void csvHeaderNames()
    {
        QCOMPARE(importRow("LOCATION,frequency,nAmE,Frequency,Name", "4,146.5,first,147.5,second"), QString());
        QCOMPARE(mhzText(channel(4).RxFrequency), QStringLiteral("146.50000"));
        QCOMPARE(channel(4).Name, QStringLiteral("FIRST"));
        // Only the row's Location, channel 4, is written.
        QVERIFY(IsChannelEmpty(testImage(), 1));
    }

    // The radio shows six characters of its own set: a longer name is cut, a letter
    // it cannot show becomes a space, and the row is stored.
    void csvNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("too long") << "Repeater West" << "REPEAT";
        // Blanks around the name are trimmed before the six-character cut.
        QTest::newRow("blanks around") << "  wx 1  " << "WX 1";
        QTest::newRow("characters it cannot show") << QString::fromUtf8("Café_1") << "CAF  1";
        QTest::newRow("Chinese") << QString::fromUtf8("中继A") << "  A";
    }
    void csvNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        // The name is quoted in the row so the field holds it exactly as given.
        QCOMPARE(importRow("Location,Frequency,Name", "4,146.5,\"" + name.toUtf8() + '"'), QString());
        QCOMPARE(channel(4).Name, shown);
    }

    void skipReasons_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("quoted");   // what of the row the message names; empty: no text of it
        // Every row gets the name N; plain fills the tone and tail columns with accepted values,
        // so only the field under test is wrong.
        const auto row = [](const char *location, const char *frequency, const char *duplex, const char *offset,
                            const char *tone, const char *rest) {
            return QByteArray(location) + ",N," + frequency + ',' + duplex + ',' + offset + ',' + tone + ',' + rest + '\n';
        };
        const char *plainTones = "88.5,88.5,023,NN,023,Tone->Tone";
        const char *plainTail = "FM,5.00,,5.0W,,,,,";
        const auto plain = [&](const char *location, const char *frequency, const char *duplex, const char *offset) {
            return row(location, frequency, duplex, offset, "", (QByteArray(plainTones) + ',' + plainTail).constData());
        };
        QTest::newRow("location 0") << plain("0", "146.52", "", "0") << int(CsvSkip::BadLocation) << QString();
        QTest::newRow("location 109") << plain("109", "146.52", "", "0") << int(CsvSkip::BadLocation) << QStringLiteral("109");
        QTest::newRow("frequency text") << plain("1", "abc", "", "0") << int(CsvSkip::BadFrequency) << QStringLiteral("abc");
        QTest::newRow("below band") << plain("1", "133.99", "", "0") << int(CsvSkip::OutsideBand) << QString();
        // 520.00313 is 83200.5008 steps above zero, which rounds to 83201, or 520.00625, above the
        // 520 MHz edge.
        QTest::newRow("above after rounding") << plain("1", "520.00313", "", "0") << int(CsvSkip::OutsideBand) << QString();
        // TX is 135 − 5 = 130 MHz, below the band's 134.
        QTest::newRow("TX outside band") << plain("1", "135.0", "-", "5.0") << int(CsvSkip::OutsideBand) << QString();
        // Both ends are in the band, but 440 − 369.99375 = 70.00625 MHz, just over the 70 MHz
        // limit.
        QTest::newRow("TX 70 MHz away") << plain("1", "440.0", "split", "369.99375") << int(CsvSkip::TxTooFar) << QString();
        QTest::newRow("duplex") << plain("1", "146.52", "x", "0") << int(CsvSkip::BadDuplex) << QStringLiteral("x");
        QTest::newRow("offset") << plain("1", "146.52", "+", "0.6 GHz") << int(CsvSkip::BadOffset) << QStringLiteral("0.6 GHz");
        QTest::newRow("offset unit only") << plain("1", "146.52", "+", "kHz") << int(CsvSkip::BadOffset) << QStringLiteral("kHz");
        // Only kHz and MHz are accepted as units, so a value in Hz is refused.
        QTest::newRow("frequency in Hz") << plain("1", "146520000 Hz", "", "0") << int(CsvSkip::BadFrequency) << QStringLiteral("146520000 Hz");
        QTest::newRow("frequency unit first") << plain("1", "MHz 146.52", "", "0") << int(CsvSkip::BadFrequency) << QStringLiteral("MHz 146.52");
        // AM is refused, while FM and NFM rows elsewhere import.
        QTest::newRow("mode AM") << row("1", "146.52", "", "0", "", "88.5,88.5,023,NN,023,Tone->Tone,AM,5.00,,5.0W,,,,,")
                                 << int(CsvSkip::BadMode) << QStringLiteral("AM");
        QTest::newRow("tone mode") << row("1", "146.52", "", "0", "Tone2", "88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,")
                                   << int(CsvSkip::BadToneMode) << QStringLiteral("Tone2");
        QTest::newRow("cross mode") << row("1", "146.52", "", "0", "Cross", "88.5,88.5,023,NN,023,Tone=>DTCS,FM,5.00,,5.0W,,,,,")
                                    << int(CsvSkip::BadCrossMode) << QStringLiteral("Tone=>DTCS");
        QTest::newRow("tone 69.4") << row("1", "146.52", "", "0", "Tone", "69.4,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,")
                                   << int(CsvSkip::ToneNotInList) << QStringLiteral("69.4");
        QTest::newRow("DCS 017") << row("1", "146.52", "", "0", "DTCS", "88.5,88.5,017,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,")
                                 << int(CsvSkip::DcsNotInList) << QStringLiteral("017");
        QTest::newRow("polarity") << row("1", "146.52", "", "0", "DTCS", "88.5,88.5,023,NX,023,Tone->Tone,FM,5.00,,5.0W,,,,,")
                                  << int(CsvSkip::BadPolarity) << QStringLiteral("NX");
        QTest::newRow("power") << row("1", "146.52", "", "0", "", "88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,Mid,,,,,")
                               << int(CsvSkip::BadPower) << QStringLiteral("Mid");
        QTest::newRow("skip") << row("1", "146.52", "", "0", "", "88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,X,5.0W,,,,,")
                              << int(CsvSkip::BadSkip) << QStringLiteral("X");
        // A row ending inside a quote carries no values to quote in the message.
        QTest::newRow("quote") << QByteArray("1,\"N,146.52\n") << int(CsvSkip::UnclosedQuote) << QString();
        // A DV row in the 18 columns of CHIRP's older layout, under today's header.
        QTest::newRow("fewer fields") << QByteArray("38,,150.000000,,0.600000,,88.5,88.5,023,NN,DV,5.00,,,,,,0\n")
                                      << int(CsvSkip::TooFewFields) << QString();
        // A value that looks like a placeholder of the message.
        QTest::newRow("location %2") << plain("%2", "146.52", "", "0") << int(CsvSkip::BadLocation) << QStringLiteral("%2");
    }
    void skipReasons()
    {
        QFETCH(QByteArray, row);
        QFETCH(int, reason);
        QFETCH(QString, quoted);
        // A good row first, so that the bad one is on line 3 and the file stays usable.
        const CsvImportPlan plan = ReadChirpCsv(testImage(), Header + "7,OK,146.52,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,\n" + row);
        QCOMPARE(plan.channels.size(), 1);
        QCOMPARE(plan.skipped.size(), 1);
        QCOMPARE(int(plan.skipped[0].reason), reason);
        QCOMPARE(plan.skipped[0].line, 3);
        const QString text = CsvSkipText(plan.skipped[0]);
        QVERIFY(text.startsWith(QLatin1String("line 3: ")));
        // The message quotes what the file says as it is.
        QCOMPARE(plan.skipped[0].values.isEmpty(), reason == CsvSkip::UnclosedQuote);
        // Every value the skip records must appear verbatim in its text, so a value such as "%2"
        // must survive message formatting unchanged.
        for (const QString &value : plan.skipped[0].values)
            QVERIFY2(text.contains(value), qPrintable(text));
        if (!quoted.isEmpty()) {
            QVERIFY2(plan.skipped[0].values.contains(quoted), qPrintable(plan.skipped[0].values.join(QLatin1Char('|'))));
            QVERIFY2(text.contains(quoted), qPrintable(text));
        }
    }

    // A row shorter than the header may follow another layout: it is skipped, not
    // read by position. Its line counts comment lines as every reason does. A longer
    // row is read by the header's columns.
    void rowsShorterThanTheHeader()
    {
        const CsvImportPlan plan = ReadChirpCsv(testImage(), Header
            + "# DV rows keep the older layout\r\n"
              "38,,150.000000,,0.600000,,88.5,88.5,023,NN,DV,5.00,,,,,,0\r\n"
              "39,,150.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,5.00,,5.0W,,,,,,extra,\r\n");
        QCOMPARE(plan.skipped.size(), 1);
        QCOMPARE(plan.skipped[0].line, 3);
        // The short row has 18 fields against the header's 21.
        QCOMPARE(CsvSkipReasonText(plan.skipped[0]), QStringLiteral("line 3 has 18 fields, the header has 21"));
        QCOMPARE(plan.channels.size(), 1);
        // Row 39 has extra fields beyond the header; it still imports, read by the header's
        // columns, and its NFM gives bandwidth 0.
        QCOMPARE(plan.channels[0].number, 39);
        QCOMPARE(plan.channels[0].bandwidth.value_or(-1), 0);
    }

    void repeatedLocationKeepsTheFirst()
    {
        // A repeated Location keeps its first row; the second is skipped with a text that names
        // both lines.
        const CsvImportPlan plan = ReadChirpCsv(testImage(), "Location,Frequency\n4,146.0\n4,147.0\n");
        QCOMPARE(plan.channels.size(), 1);
        QCOMPARE(mhzText(plan.channels[0].rx), QStringLiteral("146.00000"));
        QCOMPARE(CsvSkipText(plan.skipped.value(0)), QStringLiteral("line 3: channel 4 was already given in line 2"));
    }

    void nothingUsable_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not CHIRP") << QByteArray("Channel,RX\n1,146.52\n");
        QTest::newRow("all rows bad") << QByteArray("Location,Frequency\n0,146.52\n2,1000\n");
        // The explicit length 5 keeps the leading zero byte in the data.
        QTest::newRow("binary") << QByteArray("\x00\xFF\x01,\"", 5);
    }
    void nothingUsable()
    {
        QFETCH(QByteArray, data);
        // Channel 2 exists, so a plan applied with clearing on would show up as a changed byte.
        makeChannel(2, QStringLiteral("145.0"));
        const ImageBytes before = testImage().Bytes;
        const ImportPlan plan = ReadImport(testImage(), InterchangeFormat::Csv, data);
        QVERIFY(!plan.usable());
        QVERIFY(!plan.problem().isEmpty());
        // Applying a plan that is not usable, even with clearing on, must leave every byte as it
        // was.
        ApplyImport(testImage(), plan, true);
        QCOMPARE(testsupport::firstDifference(testImage().Bytes, before), QString());
    }

    // What a row does not carry gets the new-channel values, whatever the channel
    // held before, except that a file without Skip means scanned; channels not in the
    // file stay unless all others are cleared.
    void applyImport()
    {
        makeChannel(1, QStringLiteral("150.0"), {{"Compander", "0"}, {"BusyLock", "0"}, {"Vox", "0"}, {"Name", "OLD"}});
        makeChannel(2, QStringLiteral("151.0"));
        makeChannel(3, QStringLiteral("152.0"));
        // Keeps the 16 bytes at offset 48, which this test treats as channel 3's record, to show
        // that an import of channel 1 leaves them alone.
        const QByteArray channel3 = QByteArray(reinterpret_cast<const char *>(testImage().Bytes.data()) + 48, 16);
        const CsvImportPlan plan = ReadChirpCsv(testImage(), "Location,Frequency,Duplex,Offset,Tone,rToneFreq\n"
                                                "1,146.5,+,0.6,Tone,88.5\n");
        ApplyCsvImport(testImage(), plan, false);
        TChannel c = channel(1);
        // Duplex "+" with offset 0.6 gives 146.5 + 0.6 = 147.1.
        QCOMPARE(mhzText(c.TxFrequency), QStringLiteral("147.10000"));
        // Tone mode with rToneFreq 88.5 sets the encode tone only and leaves decode at 0, no tone.
        QCOMPARE(c.EncodeTone, 9);
        QCOMPARE(c.DecodeTone, 0);
        QCOMPARE(int(c.TxStop), 1);
        // Compander, BusyLock and Vox were set to 0 and come back as 1, the new-channel values,
        // not the values the channel held.
        QCOMPARE(int(c.Compander), 1);
        QCOMPARE(int(c.BusyLock), 1);
        QCOMPARE(int(c.Vox), 1);
        QCOMPARE(int(c.Bandwidth), 1);
        QCOMPARE(int(c.TxPower), 1);
        // The file has no Skip column, so the channel is scanned.
        QCOMPARE(int(c.ScanDelete), 0);
        QCOMPARE(int(c.Epilogue), 1);
        // The old name "OLD" is cleared because the row carries no Name.
        QCOMPARE(c.Name, QString());
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(testImage().Bytes.data()) + 48, 16), channel3);

        // With clearing on, every channel the file does not name is emptied.
        ApplyCsvImport(testImage(), plan, true);
        QVERIFY(!IsChannelEmpty(testImage(), 1));
        QVERIFY(IsChannelEmpty(testImage(), 2));
        QVERIFY(IsChannelEmpty(testImage(), 3));
    }

    // A CSV written here reads back without a rejected line and writes the same text.
    void csvRoundTrip()
    {
        // A fixed seed keeps the run repeatable. Six hundred edits give a wide mix of channels,
        // tones and flags for the CSV to carry.
        QRandomGenerator rng(7);
        randomEdits(rng, 600);
        const QString exported = WriteChirpCsv(testImage());
        const CsvImportPlan plan = ReadChirpCsv(testImage(), exported.toUtf8());
        QVERIFY2(plan.skipped.isEmpty(), qPrintable(skipTexts(plan)));
        // A new image before applying makes the second export depend only on what the CSV carried.
        NewImage(testImage());
        ApplyCsvImport(testImage(), plan, false);
        QCOMPARE(WriteChirpCsv(testImage()), exported);
    }

    // show --json, then import onto a new image of the same model and band, gives
    // back every byte, for images built with the program's own editing rules.
    void jsonRoundTrip_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("band");
        QTest::addColumn<int>("code");
        QTest::addColumn<quint32>("seed");
        // Four seeds for each of three model and band rows give twelve rows in all.
        for (quint32 seed = 1; seed <= 4; ++seed) {
            QTest::addRow("4k45 seed %u", seed) << "4k45" << "400 - 470MHz" << 0xF5 << seed;
            QTest::addRow("4k46 VHF seed %u", seed) << "4k46" << "134 - 174MHz" << 0xF2 << seed;
            QTest::addRow("4k46 user limits seed %u", seed) << "4k46" << "410.000 - 450.000MHz" << 0xA6 << seed;
        }
    }
    void jsonRoundTrip()
    {
        QFETCH(QString, model);
        QFETCH(QString, band);
        QFETCH(int, code);
        QFETCH(quint32, seed);
        QVERIFY(SelectModelAndBand(testImage(), model, band, quint8(code), true));
        NewImage(testImage());
        QRandomGenerator rng(seed);
        randomEdits(rng, 400);
        BatchPlan batch;
        // first is 1 to 100 and last up to 7 more, so the batch stays within channels 1 to 108.
        batch.first = 1 + int(rng.bounded(100));
        batch.last = batch.first + int(rng.bounded(8));
        batch.rx = testImage().BandLow + 1.0;
        batch.rxStep = 0.025;
        batch.rxToneRandom = true;
        // The lambda draws tone choices from the same seeded generator, so each seed gives the
        // same batch.
        ApplyBatch(testImage(), batch, [&rng](int count) { return int(rng.bounded(count)); });
        randomEdits(rng, 100);

        const ImageBytes source = testImage().Bytes;
        // The JSON is taken after all edits; a new image then receives it, and the bytes must
        // match the snapshot exactly.
        const QByteArray json = QJsonDocument(ImageToJson(testImage())).toJson();
        NewImage(testImage());
        const JsonImportPlan plan = ReadImageJson(testImage(), json);
        QVERIFY2(plan.usable(), qPrintable(plan.error));
        ApplyJsonImport(testImage(), plan);
        QCOMPARE(testsupport::firstDifference(testImage().Bytes, source), QString());
    }

    // Hand-edited objects: what the named fields say wins over the raw bytes, and a
    // part the object lacks stays as it is.
    void jsonEdits()
    {
        makeChannel(4, QStringLiteral("146.0"));
        ApplyEdit(testImage(), QStringLiteral("fm2"), QStringLiteral("88.0"));
        QJsonObject o = ImageToJson(testImage());
        QJsonArray channels = o.value(QStringLiteral("Channels")).toArray();
        QJsonObject ch = channels.at(0).toObject();
        // Moving the only listed channel to number 9 empties channel 4: the Channels array sets
        // the whole list of channels.
        ch.insert(QStringLiteral("Number"), 9);
        ch.insert(QStringLiteral("EncodeTone"), QStringLiteral("D532N"));
        // With the index removed, the tone name decides, and "D532N" gives index 135.
        ch.remove(QStringLiteral("EncodeToneIndex"));
        ch.insert(QStringLiteral("Name"), QStringLiteral("ab c"));
        channels.replace(0, ch);
        o.insert(QStringLiteral("Channels"), channels);
        QJsonObject vfo = o.value(QStringLiteral("VfoChannel")).toObject();
        vfo.insert(QStringLiteral("Duplex"), 1);
        vfo.insert(QStringLiteral("Offset"), QStringLiteral("0.6"));
        // Without TxFrequency, TX is worked out from duplex 1 and offset 0.6, so it is RX + 0.6.
        vfo.remove(QStringLiteral("TxFrequency"));
        o.insert(QStringLiteral("VfoChannel"), vfo);
        // FmChannels lists only Number 5, so the fm2 slot set above is cleared. Numbers count from
        // 1: number 5 decodes at slot 4.
        o.insert(QStringLiteral("FmChannels"), QJsonArray{QJsonObject{{"Number", 5}, {"Frequency", 100.1}}});
        o.insert(QStringLiteral("SerialNumber"), QStringLiteral("SN42"));
        o.remove(QStringLiteral("Settings"));
        // Settings is removed from the object and the volume changed afterwards, so the image's 3
        // must survive the import.
        testImage()[setting::Volume] = 3;

        const JsonImportPlan plan = ReadImageJson(testImage(), QJsonDocument(o).toJson());
        QVERIFY2(plan.usable(), qPrintable(plan.error));
        ApplyJsonImport(testImage(), plan);
        QVERIFY(IsChannelEmpty(testImage(), 4));
        const TChannel c = channel(9);
        QCOMPARE(c.EncodeTone, 135);
        QCOMPARE(c.Name, QStringLiteral("AB C"));
        TChannel v;
        DecodeChannel(testImage(), imagemap::VfoChannelNumber, v);
        QCOMPARE(mhzText(v.TxFrequency), mhzText(v.RxFrequency + 0.6));
        QCOMPARE(DecodeFmChannel(testImage(), 1), -1.0);
        QCOMPARE(mhzText(DecodeFmChannel(testImage(), 4)), QStringLiteral("100.10000"));
        QCOMPARE(DecodeSerialNumber(testImage()), QStringLiteral("SN42            "));
        QCOMPARE(int(testImage()[setting::Volume]), 3);
    }

    void jsonRefused_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");   // JSON text put under key ("-" removes nothing)
        QTest::addColumn<QString>("message");
        // A ModelCode other than the image's is refused, with a message that names the model.
        QTest::newRow("other model") << "ModelCode" << "\"4k45\"" << "model";
        QTest::newRow("other band") << "BandCode" << "242" << "band";
        // BandHigh 470 differs from this image's 520, so the object's band limits do not match the
        // image.
        QTest::newRow("other limits") << "BandHigh" << "470" << "BandHigh";
        QTest::newRow("unknown key") << "Colour" << "1" << "unknown key 'Colour'";
        QTest::newRow("setting above range") << "Settings" << "{\"Volume\": 16}" << "Volume";
        QTest::newRow("unknown setting") << "Settings" << "{\"Volum\": 1}" << "Volum";
        QTest::newRow("RX outside band")
            << "Channels" << "[{\"Number\": 1, \"RxFrequency\": \"600\"}]" << "outside the band";
        QTest::newRow("tone and index disagree")
            << "Channels" << "[{\"Number\": 1, \"RxFrequency\": \"146\", \"DecodeTone\": \"88.5\", \"DecodeToneIndex\": 1}]"
            << "name different tones";
        QTest::newRow("TX does not follow")
            << "Channels" << "[{\"Number\": 1, \"RxFrequency\": \"146\", \"TxFrequency\": \"147\", \"Offset\": \"0.5\", \"Duplex\": 1}]"
            << "does not follow";
        QTest::newRow("channel twice")
            << "Channels" << "[{\"Number\": 1, \"RxFrequency\": \"146\"}, {\"Number\": 1, \"RxFrequency\": \"147\"}]" << "twice";
        QTest::newRow("name") << "Channels" << "[{\"Number\": 1, \"RxFrequency\": \"146\", \"Name\": \"TOOLONG\"}]" << "Name";
        QTest::newRow("FM range") << "FmVfoFrequency" << "\"120\"" << "76 to 108";
        QTest::newRow("write time") << "WriteTime" << "\"yesterday\"" << "WriteTime";
        // A two-character serial in RawBytes is refused with a message naming 16 bytes.
        QTest::newRow("raw bytes") << "RawBytes" << "{\"SerialNumber\": \"00\"}" << "16 bytes";
        QTest::newRow("value like a placeholder") << "Settings" << "{\"Volume\": \"%3\"}" << "Volume '%3' is not";
    }
    void jsonRefused()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QJsonObject o = ImageToJson(testImage());
        // Wrapping the value in brackets lets any JSON text, including a bare string or number,
        // parse as the array's first element.
        o.insert(key, QJsonDocument::fromJson("[" + value.toUtf8() + "]").array().at(0));
        const JsonImportPlan plan = ReadImageJson(testImage(), QJsonDocument(o).toJson());
        QVERIFY(!plan.usable());
        QVERIFY2(plan.error.contains(message), qPrintable(plan.error));
        // A truncated document and a top-level array are both refused, whatever the row.
        QVERIFY(!ReadImageJson(testImage(), "{\"Channels\": [").usable());
        QVERIFY(!ReadImageJson(testImage(), "[1, 2]").usable());
    }
};

QTEST_GUILESS_MAIN(TestInterchange)
#include "tst_interchange.moc"
