/*
 * Implements the new, show and set commands and the output and file helpers the other commands
 * share. Each command parses its arguments by hand and returns CliUsage on a usage error before it
 * touches a file. It then builds or loads a RadioImage, and new and set save it once through
 * cliSaveFile. Any failure to load, edit or save becomes CliBadInput. Messages go to stderr
 * through cliError, and show's report goes to stdout through printOut, as indented JSON or as the
 * text built by summary and channelLine.
 */
#include "cli/clicommands.h"
#include "image/channelcodec.h"
#include "image/datafile.h"
#include "image/image.h"
#include "image/imageedit.h"
#include "image/imagejson.h"
#include "image/imagemap.h"
#include "image/models.h"
#include "image/numbers.h"
#include "image/settingsblock.h"
#include "core/startup.h"
#include "image/tones.h"
#include <QDir>
#include <QJsonDocument>
#include <QTextStream>
#include <cstdio>

namespace {

QString fileLabel(const QString &path)
{
    // On Windows the path is shown with backslashes, so messages match how the user wrote it.
    return QDir::toNativeSeparators(path);
}

const TMacType *modelForNew(const QString &code)
{
    // An empty code means no --model was given, so the first model in the list is used.
    if (code.isEmpty())
        return ModelList.ByIndex(0);
    const TMacType *model = ModelList.ByCode(code);
    // The error lists every model code. The null return makes cliNew exit with CliBadInput.
    if (!model) {
        QStringList codes;
        for (int i = 0; i < ModelList.count(); ++i)
            codes << ModelList.ByIndex(i)->code();
        cliError(QStringLiteral("unknown model '%1' (models: %2)").arg(code, codes.join(QStringLiteral(", "))));
    }
    return model;
}

// Band names are compared without regard to blanks, so "134-174MHz" finds "134 - 174MHz".
QString bandForNew(const TMacType &model, const QString &text)
{
    // No --band given: the model's default band is used.
    if (text.isEmpty())
        return model.defaultBand();
    // The lambda takes its own copy of the string, so removing blanks leaves the band and the
    // user's text as they were.
    const auto squeeze = [](QString s) { return s.remove(QLatin1Char(' ')); };
    for (const QString &band : model.bands()) {
        if (squeeze(band) == squeeze(text))
            return band;
    }
    QStringList quoted;
    for (const QString &band : model.bands())
        quoted << QLatin1Char('"') + band + QLatin1Char('"');
    cliError(QStringLiteral("model %1 has no band \"%2\" (bands: %3)")
                 .arg(model.code(), text, quoted.join(QStringLiteral(", "))));
    // An empty result tells cliNew that the band was refused and the error has already been
    // printed.
    return QString();
}

// channelLine picks the word for a field by using the field's value as an index: 0 gives the first
// word, 1 the second.
const char *const YesNo[] = {"Yes", "No"};
const char *const LowHigh[] = {"Low", "High"};
const char *const NarrowWide[] = {"Narrow", "Wide"};
const char *const AddDel[] = {"Add", "Del"};
const char *const OffOn[] = {"Off", "On"};
// Duplex is reduced modulo 3 before indexing, so any value picks one of these three names.
const char *const DuplexNames[] = {"OFF", "+Dup", "-Dup"};

QString channelLine(const QString &number, const TChannel &c, bool memory)
{
    // A positive field width right-aligns and a negative one left-aligns. For example,
    // .arg(number, 4) turns "7" into "   7", so the columns line up under the heading.
    return QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8  %9")
               .arg(number, 4)
               .arg(mhzText(c.RxFrequency), 10)
               .arg(mhzText(c.TxFrequency), 10)
               .arg(QLatin1String(DuplexNames[c.Duplex % 3]), -4)
               .arg(ToneText(c.DecodeTone), -6)
               .arg(ToneText(c.EncodeTone), -6)
               .arg(QLatin1String(LowHigh[c.TxPower]), -5)
               .arg(QLatin1String(NarrowWide[c.Bandwidth]), -6)
               .arg(memory ? QLatin1String(AddDel[c.ScanDelete]) : QLatin1String("-"), -4)
           + QStringLiteral("  %1  %2  %3  %4  %5  %6  %7\n")
                 .arg(QLatin1String(YesNo[c.TxStop]), -7)
                 .arg(QLatin1String(YesNo[c.Compander]), -9)
                 .arg(QLatin1String(YesNo[c.Scrambler]), -9)
                 .arg(QLatin1String(YesNo[c.BusyLock]), -9)
                 .arg(QLatin1String(OffOn[c.Epilogue]), -8)
                 .arg(QLatin1String(c.Vox ? "Off" : "On"), -3)
                 .arg(c.Name);
}

// Builds the text of show. It holds the header block, the memory channels in use, the
// frequency-mode channel, the FM frequencies and the named settings.
QString summary(const RadioImage &image, const QString &path)
{
    QString out;
    QTextStream s(&out);
    // BandCode is printed as uppercase hex after a literal "0x", so 163 appears as "0xA3".
    s << "File:          " << fileLabel(path) << '\n'
      << "Model:         " << image.ModelName << " (" << image.ModelCode << ")\n"
      << "Band:          " << image.BandText << " (code 0x"
      << QString::number(image.BandCode, 16).toUpper() << ", " << mhzText(image.BandLow) << " - "
      << mhzText(image.BandHigh) << " MHz)\n"
      << "Serial number: " << DecodeSerialNumber(image) << '\n'
      << "Write time:    " << DecodeWriteTime(image) << "\n\n";

    // The same heading is used over the memory table and over the frequency-mode line.
    const QString heading = QStringLiteral("  No.  RX [MHz]    TX [MHz]    Dup   Dec     Enc     Power  W/N     Scan"
                                           "  TX Stop  Compander  Scrambler  Busy Lock  Epilogue  VOX  Name\n");
    int used = 0;
    QString rows;
    // Channels are numbered from 1 to ChannelCount, and DecodeChannel returns true only for
    // channels in use. The rows are collected first so that the count can be printed above the
    // table.
    for (int n = 1; n <= image.ChannelCount; ++n) {
        TChannel c;
        if (DecodeChannel(image, n, c)) {
            ++used;
            rows += channelLine(QString::number(n), c, true);
        }
    }
    s << "Channels in use: " << used << " of " << image.ChannelCount << '\n';
    // With no channel in use, the heading is left out as well.
    if (used)
        s << heading << rows;
    TChannel vfo;
    // The return value is not checked, so the frequency-mode line is always printed. Passing false
    // to channelLine puts "-" in its Scan column.
    DecodeChannel(image, imagemap::VfoChannelNumber, vfo);
    s << "\nFrequency-mode channel:\n" << heading << channelLine(QStringLiteral("VFO"), vfo, false);

    s << "\nFM frequency-mode frequency: " << mhzText(DecodeFmChannel(image, imagemap::FmVfoIndex)) << " MHz\n";
    s << "FM channels:";
    bool anyFm = false;
    for (int i = 0; i < imagemap::FmChannelCount; ++i) {
        const double f = DecodeFmChannel(image, i);
        // Only frequencies above zero count as set. The index is shown from 1 and right-justified
        // to two characters, so index 0 prints as " 1".
        if (f > 0) {
            s << "\n  " << QString::number(i + 1).rightJustified(2) << "  " << mhzText(f);
            anyFm = true;
        }
    }
    // With no FM frequency set, the line reads "FM channels: none".
    s << (anyFm ? "\n" : " none\n");

    s << "\nSettings:\n";
    for (int i = 0; i < SettingCount; ++i) {
        const SettingInfo &setting = settingAt(i);
        // Settings with an empty name are skipped. The others print the value found in the image
        // at the setting's offset, after the name padded to 22 columns.
        if (*setting.name)
            s << "  " << QString::fromLatin1(setting.name).leftJustified(22) << image[setting.offset] << '\n';
    }
    return out;
}

} // namespace

void printOut(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // The bytes are written as they are, with no newline added.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void cliError(const QString &message)
{
    std::fprintf(stderr, "ze4k-cli: %s\n", message.toUtf8().constData());
}

bool cliSaveFile(const CliContext &context, RadioImage &image, const QString &path, QString *message)
{
    // On failure the same message is printed and, if message is given, also handed back.
    // readAndSave uses this to put the reason in the programming log.
    const DataFileResult result = WriteDataFile(image, path);
    if (result.ok())
        return true;
    cliError(result.message(context.texts.ModError));
    if (message)
        *message = result.message(context.texts.ModError);
    return false;
}

bool cliLoadFile(const CliContext &context, const QString &path, RadioImage &image)
{
    const DataFileResult result = ReadDataFile(path, image);
    if (result.ok())
        return true;
    QString message = result.message(context.texts.ModError);
    // Only for these two errors is the file's path put in front of the message, so the user can
    // tell which file is meant.
    if (result.error == DataFileResult::ModelUnknown || result.error == DataFileResult::BandNotNumeric)
        message = fileLabel(path) + QStringLiteral(": ") + message;
    cliError(message);
    return false;
}

int cliNew(const CliContext &context, const QStringList &args)
{
    QString file, code, bandText, lowText, highText;
    bool haveLimits = false;
    double low = 0, high = 0;
    // A flag that is missing its value fails the length check and falls to the "unexpected
    // argument" branch. --limits needs two values, hence i + 2.
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--model") && i + 1 < args.size()) {
            code = args[++i];
        } else if (a == QLatin1String("--band") && i + 1 < args.size()) {
            bandText = args[++i];
        } else if (a == QLatin1String("--limits") && i + 2 < args.size()) {
            const auto l = parseDecimal(args[i + 1]);
            const auto h = parseDecimal(args[i + 2]);
            if (!l || !h) {
                cliError(QStringLiteral("limits '%1' '%2' are not numbers in MHz").arg(args[i + 1], args[i + 2]));
                return CliBadInput;
            }
            low = *l;
            high = *h;
            // The trimmed texts are kept only so the error message shows the limits as the user
            // typed them.
            lowText = args[i + 1].trimmed();
            highText = args[i + 2].trimmed();
            haveLimits = true;
            i += 2;
        } else if (!a.startsWith(QLatin1String("--")) && file.isEmpty()) {
            file = a;
        } else {
            cliError(QStringLiteral("new: unexpected argument '%1'").arg(a));
            return CliUsage;
        }
    }
    if (file.isEmpty()) {
        cliError(QStringLiteral("new: no file given"));
        return CliUsage;
    }
    const TMacType *model = modelForNew(code);
    if (!model)
        return CliBadInput;
    const QString band = bandForNew(*model, bandText);
    if (band.isEmpty())
        return CliBadInput;
    QString text = band;
    quint8 bandCode = BandNames.CodeOf(band);
    if (haveLimits) {
        const BandRange range = ParseBandRange(band);
        // The limits must lie within the band's range. For a 134 - 174 band, 136 174 passes and
        // 130 150 is refused.
        if (low < range.low || high > range.high) {
            cliError(QStringLiteral("limits %1 - %2 MHz are not inside the band \"%3\"").arg(lowText, highText, band));
            return CliBadInput;
        }
        // Equal limits are refused too. The negated form also refuses NaN values.
        if (!(high > low)) {
            cliError(QStringLiteral("the upper limit must be above the lower limit"));
            return CliBadInput;
        }
        text = UserBandText(low, high);
        // User limits keep the low nibble of the band code and set the high nibble to A, so 0x03
        // becomes 0xA3. The band text becomes the limits.
        bandCode = quint8((bandCode & 0x0F) | 0xA0);
    }
    RadioImage image;
    // The model and band are set on the image before NewImage is called.
    SelectModelAndBand(image, model->code(), text, bandCode, true);
    NewImage(image);
    return cliSaveFile(context, image, file) ? CliOk : CliBadInput;
}

int cliShow(const CliContext &context, const QStringList &args)
{
    QString file;
    bool json = false;
    for (const QString &a : args) {
        if (a == QLatin1String("--json")) {
            json = true;
        } else if (!a.startsWith(QLatin1String("--")) && file.isEmpty()) {
            file = a;
        } else {
            cliError(QStringLiteral("show: unexpected argument '%1'").arg(a));
            return CliUsage;
        }
    }
    if (file.isEmpty()) {
        cliError(QStringLiteral("show: no file given"));
        return CliUsage;
    }
    // The image starts from StartImage. cliLoadFile leaves it as it is when loading fails.
    RadioImage image = StartImage();
    if (!cliLoadFile(context, file, image))
        return CliBadInput;
    if (json)
        printOut(QString::fromUtf8(QJsonDocument(ImageToJson(image)).toJson(QJsonDocument::Indented)));
    else
        printOut(summary(image, file));
    return CliOk;
}

int cliSet(const CliContext &context, const QStringList &args)
{
    if (args.isEmpty()) {
        cliError(QStringLiteral("set: no file given"));
        return CliUsage;
    }
    const QString file = args.first();
    QList<QPair<QString, QString>> edits;
    for (const QString &pair : args.mid(1)) {
        const int eq = pair.indexOf(QLatin1Char('='));
        // eq is -1 when there is no '=' and 0 when the key is empty, and both are refused. The
        // value may be empty: "ch5.RxFrequency=" gives an empty value.
        if (eq <= 0) {
            cliError(QStringLiteral("set: '%1' is not KEY=VALUE").arg(pair));
            return CliUsage;
        }
        // Only the first '=' splits the pair, so "ch1.Name=a=b" gives the value "a=b".
        edits.append({pair.left(eq), pair.mid(eq + 1)});
    }
    if (edits.isEmpty()) {
        cliError(QStringLiteral("set: nothing to set"));
        return CliUsage;
    }
    RadioImage image = StartImage();
    if (!cliLoadFile(context, file, image))
        return CliBadInput;
    // The edits apply in order, and each one sees the changes made before it. The first refusal
    // returns before the save, so the file stays as it was.
    for (const auto &edit : edits) {
        const EditResult result = ApplyEdit(image, edit.first, edit.second);
        if (!result.ok) {
            cliError(result.message);
            return CliBadInput;
        }
    }
    return cliSaveFile(context, image, file) ? CliOk : CliBadInput;
}
