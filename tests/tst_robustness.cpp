// Every reader of outside files fed with damaged and random input: data files,
// the settings file and language files. Seeds are fixed, so a failure names the
// seed and round that reproduce it.
#include "statesupport.h"
#include "core/inifile.h"
#include "core/langtexts.h"
#include "core/settings.h"
#include "image/datafile.h"
#include "image/image.h"
#include "image/imagemap.h"
#include "image/models.h"
#include "image/settingsblock.h"
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

namespace {

// Each seed drives its own generator in every test below, so a failing round is reproduced by
// running the same seed up to that round.
const quint32 Seeds[] = {1, 0x5EED, 20070517};

// Everything a data file may change, and so everything a refused one must leave alone.
struct Snapshot
{
    // Raw image bytes; compared whole, so one changed byte makes two snapshots differ.
    ImageBytes image;
    QString modelCode, modelName, bandText;
    quint8 bandCode;
    double bandLow, bandHigh;
    // Compared by address: a refused file must leave the same model object current, not just an
    // equal one.
    const TMacType *model;
    int channelCount;

    // Copies each field out of the shared test image at the moment of the call, so a snapshot
    // taken before a read stays fixed while the read changes the image.
    static Snapshot take()
    {
        return {testsupport::testImage().Bytes,        testsupport::testImage().ModelCode, testsupport::testImage().ModelName, testsupport::testImage().BandText,
                testsupport::testImage().BandCode,     testsupport::testImage().BandLow,   testsupport::testImage().BandHigh,
                testsupport::testImage().CurrentModel, testsupport::testImage().ChannelCount};
    }

    // Every field must match; a refused read that touched only the band limits or the channel
    // count would still fail the check.
    bool operator==(const Snapshot &o) const
    {
        return image == o.image && modelCode == o.modelCode && modelName == o.modelName
               && bandText == o.bandText && bandCode == o.bandCode && bandLow == o.bandLow
               && bandHigh == o.bandHigh && model == o.model
               && channelCount == o.channelCount;
    }
};

// Fills each byte with a value from 0 to 255, NUL included, so readers also see embedded zeros.
QByteArray randomBytes(QRandomGenerator &rng, int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(rng.bounded(256));
    return bytes;
}

// Why an accepted file leaves an inconsistent state, or an empty text.
QString stateProblem(const QByteArray &file)
{
    // The model code must name a known model, and that model must be the one the image holds as
    // current.
    const TMacType *model = ModelList.ByCode(testsupport::testImage().ModelCode);
    if (!model || model != testsupport::testImage().CurrentModel)
        return QStringLiteral("model %1 not current").arg(testsupport::testImage().ModelCode);
    // Bytes 1 to 4 of the file hold the model code: with a header beginning "P4k46", mid(1, 4) is
    // "4k46".
    if (testsupport::testImage().ModelCode.toLatin1() != file.mid(1, 4))
        return QStringLiteral("model %1 is not the file's").arg(testsupport::testImage().ModelCode);
    // Channel count and display name must come from the model, not be left over from a previous
    // file.
    if (testsupport::testImage().ChannelCount != model->channelCount() || testsupport::testImage().ModelName != model->displayName())
        return QStringLiteral("model fields not those of %1").arg(testsupport::testImage().ModelCode);
    // An empty or reversed range, such as 430 to 420, is reported here before the text is parsed.
    if (!(testsupport::testImage().BandLow < testsupport::testImage().BandHigh))
        return QStringLiteral("band limits %1 - %2").arg(testsupport::testImage().BandLow).arg(testsupport::testImage().BandHigh);
    const BandRange range = ParseBandRange(testsupport::testImage().BandText);
    // The band text must parse back to exactly the stored limits; exact double equality is
    // intended, as both sides come from the same text.
    if (!range.ok || range.low != testsupport::testImage().BandLow || range.high != testsupport::testImage().BandHigh)
        return QStringLiteral("band text %1 does not give the limits").arg(testsupport::testImage().BandText);
    // A high nibble of 0xA marks user-defined limits, as validDataFiles builds them; the enclosing
    // fixed band is the one whose code has the same low nibble and 0xF as its high nibble.
    if ((testsupport::testImage().BandCode >> 4) == 0xA) {
        const BandRange fixed = ParseBandRange(BandNames.NameOf(quint8(0xF0 | (testsupport::testImage().BandCode & 0x0F))));
        // User limits must lie inside that fixed band, for example 420 to 430.5 inside 400 -
        // 470MHz.
        if (testsupport::testImage().BandLow < fixed.low || testsupport::testImage().BandHigh > fixed.high)
            return QStringLiteral("user limits %1 outside their band").arg(testsupport::testImage().BandText);
    } else if (BandNames.NameOf(testsupport::testImage().BandCode) != testsupport::testImage().BandText) {
        // Any other code must name exactly the band text the image holds.
        return QStringLiteral("band code %1 is not band %2").arg(testsupport::testImage().BandCode).arg(testsupport::testImage().BandText);
    }
    // A setting byte stored above its maximum must come back as its default, and any other value
    // unchanged: the 0xEE that validDataFiles leaves in Volume is such a case when it exceeds the
    // maximum.
    for (int i = 0; i < SettingCount; ++i) {
        const SettingInfo &s = settingAt(i);
        // File offsets are image offsets moved by FileHeaderSize, since the header comes before
        // the image.
        const int stored = quint8(file[FileHeaderSize + s.offset]);
        const int now = testsupport::testImage()[s.offset];
        if (now != (stored > s.maximum ? s.defaultValue : stored))
            return QStringLiteral("setting byte %1 is %2 from %3").arg(s.offset).arg(now).arg(stored);
    }
    // Every image byte outside the settings block must equal the file's byte at the same shifted
    // offset; settings bytes were checked above.
    for (int i = 0; i < int(testsupport::testImage().Bytes.size()); ++i) {
        const bool setting = i >= imagemap::SettingsBlock && i < imagemap::SettingsBlock + SettingCount;
        if (!setting && testsupport::testImage()[i] != quint8(file[FileHeaderSize + i]))
            return QStringLiteral("image byte %1 not the file's").arg(i);
    }
    // Empty means the accepted file left a consistent state.
    return QString();
}

// Bits of settings and language files, good and bad, to build random lines from.
QByteArray randomIniLine(QRandomGenerator &rng)
{
    // Names in several spellings and cases, with padding and an empty name, so the reader's
    // matching of keys and sections is exercised.
    static const char *const names[] = {
        "SysInfo", "sysinfo", " SysInfo ", "Language", "Ports", "Com", "DefaultLanguage", "Help",
        "PicID", "Chinese", "English", "Confirmation", "ReadOk", "Info", "\xD6\xD0\xCE\xC4", "",
    };
    // Values at and beyond the 32-bit limits, non-numbers, odd separators, quotes and non-ASCII
    // bytes, including a lone lead byte.
    static const char *const values[] = {
        "0", "1", "-1", "2", "5", "2147483647", "-2147483648", "2147483648", "99999999999", "abc",
        "", " 1 ", "0x10", "English|Chinese", "Chinese|English|", "|", "||", "\"quoted\"", "'",
        "\xD6\xD0\xCE\xC4|\xD3\xA2\xCE\xC4", "\x81\x20\xFF\xFE\x81", "COM1", "com3", "\xD6",
    };
    QByteArray line;
    // Cases 5 to 7 fall to the default, so three lines in eight are key=value lines.
    switch (rng.bounded(8)) {
    case 0: {   // a section header, sometimes unclosed
        line = '[' + QByteArray(names[rng.bounded(int(std::size(names)))]);
        // Three times in four the header is closed; otherwise it is left open.
        if (rng.bounded(4) != 0)
            line += ']';
        break;
    }
    case 1:   // a key without '='
        line = names[rng.bounded(int(std::size(names)))];
        break;
    case 2:   // random bytes, newlines and NULs included
        line = randomBytes(rng, rng.bounded(200));
        break;
    // The repeated byte is drawn from 1 to 255, so this value never holds a NUL; its length runs
    // from 1 to 19999 bytes.
    case 3:   // a very long value
        line = QByteArray(names[rng.bounded(int(std::size(names)))]) + '='
               + QByteArray(rng.bounded(1, 20000), char(rng.bounded(1, 256)));
        break;
    case 4:   // a comment
        line = ';' + randomBytes(rng, rng.bounded(40));
        break;
    default: {
        line = QByteArray(names[rng.bounded(int(std::size(names)))]) + '='
               + values[rng.bounded(int(std::size(values)))];
        // One line in five gets a NUL inserted anywhere, the end included.
        if (rng.bounded(5) == 0)
            line.insert(rng.bounded(int(line.size()) + 1), '\0');
        break;
    }
    }
    // The empty ending lets a line run into the next, which gives joined and truncated lines.
    static const char *const endings[] = {"\r\n", "\n", "\r", ""};
    return line + endings[rng.bounded(4)];
}

QByteArray randomIniFile(QRandomGenerator &rng)
{
    // One file in six is pure noise of up to 3999 bytes; the rest are built from 0 to 29 lines.
    if (rng.bounded(6) == 0)
        return randomBytes(rng, rng.bounded(4000));
    QByteArray content;
    const int lines = rng.bounded(30);
    for (int i = 0; i < lines; ++i)
        content += randomIniLine(rng);
    return content;
}

} // namespace

class TestRobustness : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        QVERIFY(testsupport::writeFile(filePath(name), bytes));
    }

    QByteArray readFile(const QString &name) const { return testsupport::readFile(filePath(name)); }

    // Valid data files of both models, fixed bands and user-defined limits.
    QList<QByteArray> validDataFiles()
    {
        // Each case is written out as a real file, so mutations start from bytes the writer
        // produced.
        struct Case
        {
            const char *model, *band;
            // A high of zero keeps the fixed band; above zero the band code is moved into the
            // user-defined 0xA range.
            double low, high;   // user-defined limits when high > 0
            int oddSetting;     // a settings byte left above its range
        };
        const Case cases[] = {
            {"4k45", "400 - 470MHz", 0, 0, -1},
            {"4k45", "400 - 470MHz", 420.0, 430.5, setting::Volume},
            {"4k46", "134 - 174MHz", 0, 0, setting::ScanDropoutDelay},
            {"4k46", "200 - 260MHz", 0, 0, -1},
            {"4k46", "320 - 400MHz", 0, 0, -1},
            {"4k46", "400 - 520MHz", 410.625, 450.25, -1},
            {"4k46", "134 - 520MHz", 0, 0, setting::PriorityChannel},
        };
        QList<QByteArray> files;
        for (const Case &c : cases) {
            const QString band = QLatin1String(c.band);
            quint8 code = BandNames.CodeOf(band);
            QString text = band;
            if (c.high > 0) {
                text = UserBandText(c.low, c.high);
                code = quint8(0xA0 | (code & 0x0F));
            }
            // The model and band are selected and a new image made before writing, so each file
            // carries its own model's layout.
            SelectModelAndBand(testsupport::testImage(), QLatin1String(c.model), text, code, true);
            NewImage(testsupport::testImage());
            if (c.oddSetting >= 0)
                testsupport::testImage()[c.oddSetting] = 0xEE;
            const DataFileResult written = WriteDataFile(testsupport::testImage(), filePath(QStringLiteral("valid.dat")));
            // A valid case that cannot be written makes every later check meaningless, so the
            // whole test is stopped.
            if (!written.ok())
                qFatal("%s", qPrintable(written.message(TLanguage().ModError)));
            files.append(readFile(QStringLiteral("valid.dat")));
        }
        return files;
    }

    // Applies one to three random damages in order, so later steps may act on earlier ones, such
    // as a flip after a truncation.
    static QByteArray mutate(QRandomGenerator &rng, QByteArray data, const QList<QByteArray> &valid)
    {
        // The XOR value is never zero, so each chosen flip does change a byte; ranges beyond the
        // end are cut, and an empty range does nothing.
        auto flip = [&rng, &data](int from, int to) {   // [from, to) clipped to the data
            to = qMin(to, int(data.size()));
            if (from >= to)
                return;
            const int count = rng.bounded(1, 9);
            for (int i = 0; i < count; ++i)
                data[rng.bounded(from, to)] ^= char(rng.bounded(1, 256));
        };
        const int steps = rng.bounded(1, 4);
        for (int step = 0; step < steps; ++step) {
            switch (rng.bounded(11)) {
            case 0:
                // The new length runs from 0 to the full size, so an empty file is possible.
                data.truncate(rng.bounded(int(data.size()) + 1));
                break;
            case 1:
                flip(0, int(data.size()));
                break;
            case 2:
                flip(0, FileHeaderSize);
                break;
            case 3:   // the ident block, where the band and its limits live
                flip(FileHeaderSize + imagemap::IdentBlock, FileHeaderSize + imagemap::IdentBlock + 16);
                break;
            case 4:
                flip(FileHeaderSize + imagemap::SettingsBlock,
                     FileHeaderSize + imagemap::SettingsBlock + SettingCount);
                break;
            // Joins the head of this file to the tail of another valid one, which mixes a model
            // header with the other model's body.
            case 5: {
                const QByteArray &other = valid[rng.bounded(int(valid.size()))];
                const int cut = rng.bounded(int(qMin(data.size(), other.size())) + 1);
                data = data.left(cut) + other.mid(cut);
                break;
            }
            case 6:
                data += randomBytes(rng, rng.bounded(1, 4096));
                break;
            case 7:
                // One time in twenty appends 1 or 2 MiB of one byte value, to test size limits
                // without slowing every round.
                if (rng.bounded(20) == 0)
                    data += QByteArray(rng.bounded(1, 3) << 20, char(rng.bounded(256)));
                break;
            case 8:
                // Lengths up to three times a data file, so both short and oversized noise occur.
                data = randomBytes(rng, rng.bounded(3 * DataFileSize));
                break;
            case 9:   // a user-defined band with random limits
                // Runs only when the file reaches the ident block's band fields; shorter files are
                // left as they are.
                if (data.size() >= FileHeaderSize + imagemap::IdentBandHigh + 4) {
                    data[FileHeaderSize + imagemap::IdentBandCode] = char(0xA0 | rng.bounded(16));
                    for (int i = 0; i < 8; ++i)
                        data[FileHeaderSize + imagemap::IdentBandLow + i] = char(rng.bounded(256));
                }
                break;
            // Overwrites the first five bytes with near misses of a model field; "P4k46" is among
            // them, so this step sometimes restores a valid header.
            default: {   // a model field that is almost right
                static const char *const models[] = {"P4k45", "P4k46", "P4k4 ", "p4k45", "X4k46",
                                                     " 4k45", "P4K45", "P4k47", "P\t4k46", "P4k46"};
                const QByteArray model = models[rng.bounded(int(std::size(models)))];
                // Stops at the data's end, so a truncated file gets only part of the field.
                for (int i = 0; i < 5 && i < data.size(); ++i)
                    data[i] = model[i];
                break;
            }
            }
        }
        return data;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Points the program's state at the temporary folder before any test reads or writes
        // files.
        testsupport::freshState(m_dir.path());
    }

    void dataFiles()
    {
        // Resets the state, so earlier tests leave nothing in the shared image.
        testsupport::freshState(m_dir.path());
        const QList<QByteArray> valid = validDataFiles();
        const QString path = filePath(QStringLiteral("fuzz.dat"));

        // No file at all, and a folder in its place.
        QFile::remove(path);
        const Snapshot before = Snapshot::take();
        // A missing path and a folder path must both be refused without touching the image.
        QVERIFY(!ReadDataFile(path, testsupport::testImage()).ok());
        QVERIFY(Snapshot::take() == before);
        QVERIFY(!ReadDataFile(m_dir.path(), testsupport::testImage()).ok());
        QVERIFY(Snapshot::take() == before);

        for (const quint32 seed : Seeds) {
            QRandomGenerator rng(seed);
            for (int round = 0; round < 200; ++round) {
                const QByteArray &base = valid[rng.bounded(int(valid.size()))];
                const QByteArray data = mutate(rng, base, valid);
                TEST_STEP(writeFile(QStringLiteral("fuzz.dat"), data));
                // Taken per round, shadowing the snapshot above, because accepted files in earlier
                // rounds change the image.
                const Snapshot before = Snapshot::take();

                const DataFileResult result = ReadDataFile(path, testsupport::testImage());
                const QString where = QStringLiteral("seed %1 round %2, %3 bytes: ").arg(seed).arg(round).arg(data.size());
                // Shorter than a data file must be refused; full length with the first eight bytes
                // unchanged from the base must be accepted, whatever else was damaged. Other files
                // may go either way.
                if (data.size() < DataFileSize)
                    QVERIFY2(!result.ok(), qPrintable(where + QStringLiteral("short file accepted")));
                else if (data.left(8) == base.left(8))
                    QVERIFY2(result.ok(), qPrintable(where + result.message(TLanguage().ModError)));
                if (result.ok()) {
                    const QString problem = stateProblem(data);
                    QVERIFY2(problem.isEmpty(), qPrintable(where + problem));
                } else {
                    // A refusal needs a message built from the language's error text and must
                    // leave the snapshot as it was.
                    QVERIFY2(!result.message(TLanguage().ModError).isEmpty(), qPrintable(where + QStringLiteral("no message")));
                    QVERIFY2(Snapshot::take() == before, qPrintable(where + QStringLiteral("refused file changed the state")));
                }
            }
        }
    }

    void settingsFiles()
    {
        for (const quint32 seed : Seeds) {
            QRandomGenerator rng(seed);
            for (int round = 0; round < 60; ++round) {
                const QString where = QStringLiteral("seed %1 round %2: ").arg(seed).arg(round);
                // Half the files begin with known keys: nothing after them may disturb them.
                const bool planted = rng.bounded(2) == 0;
                // Any 32-bit value, stored as a signed int: when generate() gives 4294967295 this
                // is -1, and the expected PicID wraps to 0.
                const int picId = int(rng.generate());
                // Index 0 selects Alpha and 1 selects Beta from the planted Language list.
                const int index = rng.bounded(2);
                QByteArray content;
                if (planted)
                    content = "[SysInfo]\r\nPicID=" + QByteArray::number(picId) + "\r\nDefaultLanguage="
                              + QByteArray::number(index) + "\r\nLanguage=Alpha|Beta\r\n";
                content += randomIniFile(rng);
                TEST_STEP(writeFile(QStringLiteral("SysInfo.Ini"), content));
                // The language file named by the planted list is random as well, so reading
                // settings meets two damaged files.
                TEST_STEP(writeFile(QStringLiteral("Alpha.Ini"), randomIniFile(rng)));

                // A whole program start over the damaged files; only the settings it read are
                // checked.
                const ProgramState state = StartProgram();
                const SysSettings &read = state.settings;
                if (planted) {
                    QVERIFY2(read.PicID == int(quint32(picId) + 1u), qPrintable(where + "PicID"));
                    QVERIFY2(read.LanguageIndex == index, qPrintable(where + "DefaultLanguage"));
                    QVERIFY2(read.LanguageName == QLatin1String(index ? "Beta" : "Alpha"),
                             qPrintable(where + read.LanguageName));
                }
                QStringList displayNames, fileNames;
                ListLanguages(read.LanguageName, displayNames, fileNames);

                // What is written comes back at the next start.
                const QString port = read.PortName;
                const int languageIndex = read.LanguageIndex;
                const int picIdHeld = read.PicID;
                // Whatever was read, however odd, must save and read back with the same language
                // index and PicID.
                QVERIFY2(SaveSettings(read), qPrintable(where + "not saved"));
                const SysSettings again = ReadSettings();
                QVERIFY2(again.LanguageIndex == languageIndex, qPrintable(where + "DefaultLanguage changed"));
                QVERIFY2(again.PicID == picIdHeld, qPrintable(where + "PicID changed"));
                // The port is compared only when it is non-empty, unpadded and made of printable
                // ASCII other than quotes, since other names need not survive a write and read.
                const bool plainPort = !port.isEmpty() && port == port.trimmed()
                                       && std::all_of(port.begin(), port.end(), [](QChar c) {
                                              return c > QLatin1Char(' ') && c < QChar(0x7F) && c != QLatin1Char('"')
                                                     && c != QLatin1Char('\'');
                                          });
                if (plainPort)
                    QVERIFY2(again.PortName == port, qPrintable(where + port));
            }
        }
    }

    void languageFiles()
    {
        // The state is reset once; language files are read directly, without a program start.
        testsupport::freshState(m_dir.path());
        for (const quint32 seed : Seeds) {
            QRandomGenerator rng(seed);
            for (int round = 0; round < 60; ++round) {
                const QString where = QStringLiteral("seed %1 round %2: ").arg(seed).arg(round);
                const bool planted = rng.bounded(2) == 0;
                // A random decimal number that random lines are unlikely to produce, so a match
                // shows the planted key was read.
                const QByteArray mark = QByteArray::number(rng.generate());
                QByteArray content;
                if (planted)
                    content = "[Language]\r\nReadOk=" + mark + "\r\n";
                content += randomIniFile(rng);
                TEST_STEP(writeFile(QStringLiteral("Fuzz.Ini"), content));
                // Reads the file just written under the name Fuzz.
                const TLanguage texts = ReadMessages(QStringLiteral("Fuzz"));
                if (planted)
                    QVERIFY2(texts.ReadOk == QLatin1String(mark), qPrintable(where + texts.ReadOk));
                // Names that are no file name at all.
                ReadMessages(QString::fromLatin1(randomBytes(rng, rng.bounded(1, 30))));
            }
        }
        // A missing language file gives the built-in text for ReadOk.
        QCOMPARE(ReadMessages(QStringLiteral("NoSuchLanguage")).ReadOk, QStringLiteral("Reading Completed."));
    }
};

// Runs without a GUI application, as none of these readers opens a window.
QTEST_GUILESS_MAIN(TestRobustness)
#include "tst_robustness.moc"
