/*
 * Whole-image operations on the bytes of a RadioImage, through the offsets of imagemap: a blank
 * image, settings brought into range, the ident block, the write time and the serial number.
 * NewImage chains the others in a fixed order. StoreReadImage copies received memory and then
 * leaves the choice of model and band to SelectModelFromImage. The text formats work by fixed
 * character positions, so each encoder and its decoder must agree on the layout.
 */
#include "image/image.h"
#include "image/bytes.h"
#include "image/imagemap.h"
#include "image/models.h"
#include "image/numbers.h"
#include "image/settingsblock.h"
#include <QDateTime>

using namespace imagemap;

void NewImage(RadioImage &image)
{
    // Only the first RadioBytes are reset; the bytes beyond them stay as they were.
    std::fill(image.Bytes.begin(), image.Bytes.begin() + RadioBytes, 0xFF);
    // Normalizing after the fill turns each 0xFF settings byte that lies above its maximum into
    // its default; the ident block and the write time are then written over the filled bytes.
    NormalizeSettings(image);
    RefreshIdentBlock(image);
    StampWriteTime(image);
}

void NormalizeSettings(RadioImage &image)
{
    for (int i = 0; i < SettingCount; ++i) {
        const SettingInfo &s = settingAt(i);
        std::uint8_t &b = image[s.offset];
        // Only values above the maximum are replaced; values in range are kept, and there is no
        // lower bound.
        if (b > s.maximum)
            b = std::uint8_t(s.defaultValue);
    }
}

quint32 LimitValue(double mhz)
{
    // MHz times 100000 gives tens of hertz, rounded half away from zero: 400 MHz gives 40000000.
    // The integer division then drops any remainder below one FrequencyUnit.
    const qint64 tenHz = roundHalfAway(mhz * 100000.0);
    return quint32(tenHz / FrequencyUnit);
}

void RefreshIdentBlock(RadioImage &image)
{
    ImageBytes &img = image.Bytes;
    img[IdentLetter] = 'P';
    // The model code is cut, or padded with NUL bytes, to exactly four bytes.
    const QByteArray code = image.ModelCode.toLatin1().leftJustified(4, '\0', true);
    for (int i = 0; i < 4; ++i)
        img[IdentModelCode + i] = std::uint8_t(code[i]);
    img[IdentBandCode] = image.BandCode;
    img[IdentReserved] = 0;
    img[IdentReserved + 1] = 0;
    // Only a band code whose high nibble is 0xA gets its 32-bit limits written; any other band
    // code leaves the limit bytes untouched.
    if ((image.BandCode >> 4) == 0xA) {
        // Limits taken from a radio or a file stay as they are while the band still
        // reads as they show. They lie on the 6.25 kHz grid, the band text has whole
        // kHz: written again from the text, a limit such as 410.00625 MHz ("410.006")
        // would lose a step at every save or write.
        const auto stored = [&img](int at) { return bytes::get32(img, at) * double(FrequencyUnit) / 100000.0; };
        if (UserBandText(stored(IdentBandLow), stored(IdentBandHigh)) != image.BandText) {
            bytes::put32(img, IdentBandLow, LimitValue(image.BandLow));
            bytes::put32(img, IdentBandHigh, LimitValue(image.BandHigh));
        }
    }
}

bool StoreReadImage(RadioImage &image, const RadioMemory &memory, const QString &modelCode)
{
    // The check comes before the copy, so an unknown code changes nothing.
    if (!ModelList.ByCode(modelCode))
        return false;
    std::copy(memory.begin(), memory.end(), image.Bytes.begin());
    return SelectModelFromImage(image, modelCode);
}

bool EncodeWriteTime(RadioImage &image, const QString &text)
{
    // Fixed character positions of "yyyy-MM-dd HH:mm:ss".
    if (text.size() < 19)
        return false;
    const auto field = [&text](int from, int length) { return parseInteger(text.mid(from, length)); };
    const auto year = field(0, 4), month = field(5, 2), day = field(8, 2);
    const auto hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
    // All six fields must parse and the year must not be negative; otherwise nothing has been
    // written yet.
    if (!year || !month || !day || !hour || !minute || !second || *year < 0)
        return false;
    ImageBytes &img = image.Bytes;
    bytes::put16(img, WriteTime, quint32(*year));
    img[WriteTime + 2] = std::uint8_t(*month);
    img[WriteTime + 3] = std::uint8_t(*day);
    img[WriteTime + 4] = std::uint8_t(*hour);
    img[WriteTime + 5] = std::uint8_t(*minute);
    img[WriteTime + 6] = std::uint8_t(*second);
    return true;
}

QString DecodeWriteTime(const RadioImage &image)
{
    const ImageBytes &img = image.Bytes;
    // Every byte after the year is shown with at least two digits; the year is printed without
    // padding.
    const auto two = [&img](int at) { return QString::number(img[at]).rightJustified(2, QLatin1Char('0')); };
    return QString::number(bytes::get16(img, WriteTime)) + QLatin1Char('-') + two(WriteTime + 2)
           + QLatin1Char('-') + two(WriteTime + 3) + QLatin1Char(' ') + two(WriteTime + 4)
           + QLatin1Char(':') + two(WriteTime + 5) + QLatin1Char(':') + two(WriteTime + 6);
}

void StampWriteTime(RadioImage &image)
{
    EncodeWriteTime(image, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

QString DecodeSerialNumber(const RadioImage &image)
{
    QString text;
    for (int i = 0; i < SerialNumberSize; ++i) {
        const char c = char(image[SerialNumber + i]);
        // Only ASCII letters and digits are shown; any other byte, 0xFF included, reads as a
        // blank.
        const bool shown = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        text += shown ? QLatin1Char(c) : QLatin1Char(' ');
    }
    return text;
}

void EncodeSerialNumber(RadioImage &image, const QString &text)
{
    // The text is padded with blanks and cut to SerialNumberSize; characters above Latin-1 are
    // stored as '?'.
    const QString padded = (text + QString(SerialNumberSize, QLatin1Char(' '))).left(SerialNumberSize);
    for (int i = 0; i < SerialNumberSize; ++i) {
        const ushort c = padded.at(i).unicode();
        image[SerialNumber + i] = std::uint8_t(c < 256 ? c : '?');
    }
}
