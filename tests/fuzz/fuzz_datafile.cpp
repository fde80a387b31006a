// The data-file reader fed with any bytes as a file. A refused file leaves the image
// it was given exactly as it was and says why; an accepted one gives a consistent
// image (a model of the list, its band and limits, settings in range, every other
// byte the file's) that saves and opens again to the same bytes.
#include "fuzzsupport.h"
#include "image/datafile.h"
#include <QDateTime>

namespace {

// The images a file is opened into: both models, one of them with user-defined
// limits, and with bytes that are neither a new image nor a file's.
QList<RadioImage> &targets()
{
    static QList<RadioImage> images = [] {
        QList<RadioImage> list = {fuzz::newImage("4k45", "400 - 470MHz"),
                                  fuzz::newImage("4k46", "400 - 520MHz", 410.625, 450.25)};
        for (int i = 0; i < int(list[1].Bytes.size()); ++i)
            list[1][i] = std::uint8_t(0x5A ^ (i * 7));
        return list;
    }();
    return images;
}

// Why an accepted image is not what the file holds, or an empty text.
QString acceptedProblem(const RadioImage &image, const QByteArray &file)
{
    const TMacType *model = ModelList.ByCode(image.ModelCode);
    if (!model || model != image.CurrentModel || image.ChannelCount != model->channelCount()
        || image.ModelName != model->displayName())
        return QStringLiteral("model %1 not taken from the list").arg(image.ModelCode);
    if (image.ModelCode.toLatin1() != file.mid(1, 4))
        return QStringLiteral("model %1 is not the file's").arg(image.ModelCode);
    const BandRange range = ParseBandRange(image.BandText);
    if (!range.ok || range.low != image.BandLow || range.high != image.BandHigh || !(image.BandLow < image.BandHigh))
        return QStringLiteral("band text %1 does not give the limits %2 - %3")
            .arg(image.BandText).arg(image.BandLow).arg(image.BandHigh);
    if ((image.BandCode >> 4) == 0xA) {
        const BandRange fixed = ParseBandRange(BandNames.NameOf(quint8(0xF0 | (image.BandCode & 0x0F))));
        if (image.BandLow < fixed.low || image.BandHigh > fixed.high)
            return QStringLiteral("user limits %1 outside their band").arg(image.BandText);
    } else if (BandNames.NameOf(image.BandCode) != image.BandText) {
        return QStringLiteral("band code %1 is not band %2").arg(image.BandCode).arg(image.BandText);
    }
    for (int i = 0; i < SettingCount; ++i) {
        const SettingInfo &s = settingAt(i);
        const int stored = quint8(file[FileHeaderSize + s.offset]);
        if (image[s.offset] != (stored > s.maximum ? s.defaultValue : stored))
            return QStringLiteral("setting byte %1 is %2 from %3").arg(s.offset).arg(image[s.offset]).arg(stored);
    }
    for (int i = 0; i < int(image.Bytes.size()); ++i) {
        const bool setting = i >= imagemap::SettingsBlock && i < imagemap::SettingsBlock + SettingCount;
        if (!setting && image[i] != quint8(file[FileHeaderSize + i]))
            return QStringLiteral("image byte %1 is not the file's").arg(i);
    }
    return QString();
}

// Opens path into a copy of each target image and checks the outcome.
void openEverywhere(const QString &path, const QByteArray &file)
{
    for (const RadioImage &target : targets()) {
        RadioImage image = target;
        const DataFileResult result = ReadDataFile(path, image);
        if (!result.ok()) {
            FUZZ_CHECK(fuzz::imageDifference(image, target).isEmpty(), fuzz::imageDifference(image, target));
            FUZZ_CHECK(!result.message(QStringLiteral("Model Type Wrong.")).isEmpty(), QStringLiteral("no message"));
            FUZZ_CHECK(file.size() < DataFileSize || result.error != DataFileResult::Truncated, QStringLiteral("whole file called short"));
            continue;
        }
        FUZZ_CHECK(file.size() >= DataFileSize, QStringLiteral("%1 bytes accepted").arg(file.size()));
        FUZZ_CHECK(acceptedProblem(image, file).isEmpty(), acceptedProblem(image, file));

        // Saved as it is and opened again: the same bytes, model and band.
        const QDateTime at(QDate(2024, 1, 2), QTime(3, 4));
        const QByteArray again = EncodeDataFile(image.Bytes, image.ModelCode, image.BandLow, image.BandHigh, at);
        FUZZ_CHECK(again.size() == DataFileSize, QStringLiteral("encoded %1 bytes").arg(again.size()));
        const QString againPath = fuzz::writeScratch(QStringLiteral("again.dat"), again);
        for (const RadioImage &other : targets()) {
            RadioImage reopened = other;
            const DataFileResult second = ReadDataFile(againPath, reopened);
            FUZZ_CHECK(second.ok(), second.message(QStringLiteral("model")));
            FUZZ_CHECK(fuzz::imageDifference(reopened, image).isEmpty(), fuzz::imageDifference(reopened, image));
        }

        // Saved the program's way (the ident block refreshed) and opened again.
        RadioImage saved = image;
        const DataFileResult written = WriteDataFile(saved, fuzz::scratchFile(QStringLiteral("saved.dat")));
        FUZZ_CHECK(written.ok(), written.message(QString()));
        RadioImage reopened = targets().first();
        const DataFileResult third = ReadDataFile(fuzz::scratchFile(QStringLiteral("saved.dat")), reopened);
        FUZZ_CHECK(third.ok(), third.message(QStringLiteral("model")));
        FUZZ_CHECK(fuzz::imageDifference(reopened, saved).isEmpty(), fuzz::imageDifference(reopened, saved));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    targets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file = fuzz::input(data, size);

    // The header alone, of any length.
    const FileHeader header = DecodeFileHeader(file);
    FUZZ_CHECK(header.modelText.size() == qMin<qsizetype>(file.size(), 5), header.modelText);
    FUZZ_CHECK(header.bandText.size() == 2 * qBound(qsizetype(0), file.size() - 5, qsizetype(3)), header.bandText);

    openEverywhere(fuzz::writeScratch(QStringLiteral("input.dat"), file), file);
    return 0;
}
