// The recovery-copy reader fed with any bytes. A refused copy leaves the copy it
// was given as it was; an accepted one holds a model of the list and a band that is
// one, and writes back to a copy that reads the same.
#include "fuzzsupport.h"
#include "image/recoverycopy.h"

namespace {

// The input with its check line made right, so that the fields behind the check are
// tried too: a mutation almost never keeps the check right by itself.
QByteArray withRightCheck(const QByteArray &data)
{
    const qsizetype headerEnd = data.indexOf("\n\n");
    const qsizetype checkAt = headerEnd < 0 ? -1 : data.lastIndexOf('\n', headerEnd - 1) + 1;
    if (checkAt <= 0 || !data.mid(checkAt).startsWith("Check: "))
        return data;
    const QByteArray image = data.mid(headerEnd + 2);
    const QByteArray check = QByteArray::number(qChecksum(data.left(checkAt) + image, Qt::ChecksumIso3309), 16);
    return data.left(checkAt) + "Check: " + check.rightJustified(4, '0') + "\n\n" + image;
}

void decode(const QByteArray &data)
{
    static const RadioImage base = fuzz::newImage("4k46", "400 - 520MHz", 410.625, 450.25);
    const QString fileBefore = QStringLiteral("/before.dat");
    RecoveryCopy copy{base, fileBefore, QDateTime()};
    if (!DecodeRecoveryCopy(data, copy)) {
        FUZZ_CHECK(fuzz::imageDifference(copy.image, base).isEmpty(), fuzz::imageDifference(copy.image, base));
        FUZZ_CHECK(copy.fileName == fileBefore && copy.savedAt.isNull(), copy.fileName);
        return;
    }
    const RadioImage &image = copy.image;
    FUZZ_CHECK(ModelList.ByCode(image.ModelCode) == image.CurrentModel && image.CurrentModel, image.ModelCode);
    const BandRange range = ParseBandRange(image.BandText);
    FUZZ_CHECK(range.ok && range.low == image.BandLow && range.high == image.BandHigh && image.BandLow < image.BandHigh,
               image.BandText);
    FUZZ_CHECK(copy.savedAt.isValid(), QString());

    RecoveryCopy again{base, QString(), QDateTime()};
    FUZZ_CHECK(DecodeRecoveryCopy(EncodeRecoveryCopy(copy), again), QStringLiteral("written back, not read"));
    FUZZ_CHECK(fuzz::imageDifference(again.image, copy.image).isEmpty(), fuzz::imageDifference(again.image, copy.image));
    FUZZ_CHECK(again.fileName == copy.fileName, again.fileName + QStringLiteral(" != ") + copy.fileName);
    FUZZ_CHECK(again.savedAt == copy.savedAt, again.savedAt.toString(Qt::ISODateWithMs));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::input(data, size);
    decode(input);
    const QByteArray fixed = withRightCheck(input);
    if (fixed != input)
        decode(fixed);
    return 0;
}
