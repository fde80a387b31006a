/*
 * Writes and reads the recovery copy. EncodeRecoveryCopy lays out a magic line, one "Key: value"
 * line per Keys entry, a Check line, an empty line and then the raw image. DecodeRecoveryCopy
 * checks the same layout, the checksum, the model and the band. It works on a local copy and
 * assigns it to the caller's only when every check has passed. The model and band are applied
 * through SelectModelAndBand; the image bytes are copied in only after it succeeds.
 */
#include "image/recoverycopy.h"
#include "image/models.h"
#include <QList>
#include <QUrl>

namespace {

const char Magic[] = "ZE4K recovery copy 1";
// The fields in the order they are written, each on a line of its own.
const char *const Keys[] = {"Saved", "Model", "BandCode", "Band", "File"};
constexpr int KeyCount = int(sizeof Keys / sizeof Keys[0]);
// A header far longer than any real one is no copy of ours.
constexpr int HeaderLimit = 16 * 1024;

QByteArray checkText(const QByteArray &covered)
{
    // The CRC is lowercase hex, zero-padded to four digits (0x0a2b gives "0a2b"), so it compares
    // byte for byte with the stored text.
    return QByteArray::number(qChecksum(covered, Qt::ChecksumIso3309), 16).rightJustified(4, '0');
}

// A fixed band has its own name; user-defined limits lie inside the fixed band they
// were chosen from, lower first.
bool bandIsValid(quint8 code, const QString &text)
{
    // The low nibble picks one of the eight fixed bands. A high nibble of 0xF means that band
    // itself, and 0xA means user limits inside it: 0xA5 must lie within the range of 0xF5.
    const int n = code & 0x0F;
    if (n > 7)
        return false;
    const QString fixedName = BandNames.NameOf(quint8(0xF0 + n));
    if ((code >> 4) == 0xF)
        return text == fixedName;
    if ((code >> 4) != 0xA)
        return false;
    const BandRange fixed = ParseBandRange(fixedName);
    const BandRange user = ParseBandRange(text);
    return fixed.ok && user.ok && fixed.low <= user.low && user.low < user.high && user.high <= fixed.high;
}

} // namespace

QByteArray EncodeRecoveryCopy(const RecoveryCopy &copy)
{
    const QList<QByteArray> values = {
        copy.savedAt.toUTC().toString(Qt::ISODateWithMs).toLatin1(),
        copy.image.ModelCode.toUtf8(),
        QByteArray::number(copy.image.BandCode),
        copy.image.BandText.toUtf8(),
        QUrl::toPercentEncoding(copy.fileName, "/\\:"),
    };
    QByteArray data = QByteArray(Magic) + '\n';
    for (int i = 0; i < KeyCount; ++i)
        data += QByteArray(Keys[i]) + ": " + values[i] + '\n';
    const QByteArray image(reinterpret_cast<const char *>(copy.image.Bytes.data()), qsizetype(copy.image.Bytes.size()));
    // The checksum covers the magic line, every key line and the image, but not the Check line
    // itself.
    data += "Check: " + checkText(data + image) + "\n\n";
    return data + image;
}

bool DecodeRecoveryCopy(const QByteArray &data, RecoveryCopy &copy)
{
    const qsizetype imageSize = qsizetype(copy.image.Bytes.size());
    const qsizetype headerEnd = data.left(HeaderLimit).indexOf("\n\n");
    // The search for the blank line is confined to the first HeaderLimit bytes. Whatever follows
    // the blank line must be exactly the image size, so a copy that is cut short or padded is
    // refused.
    if (headerEnd < 0 || data.size() - (headerEnd + 2) != imageSize)
        return false;
    const QByteArray image = data.right(imageSize);
    const QList<QByteArray> lines = data.left(headerEnd).split('\n');
    // A valid header has the magic line, one line per key and the Check line, which makes KeyCount
    // + 2 lines.
    if (lines.size() != KeyCount + 2 || lines.first() != Magic)
        return false;

    QList<QByteArray> values;
    for (int i = 0; i <= KeyCount; ++i) {
        const QByteArray key = i < KeyCount ? QByteArray(Keys[i]) : QByteArrayLiteral("Check");
        const QByteArray &line = lines[i + 1];
        if (!line.startsWith(key + ": "))
            return false;
        values.append(line.mid(key.size() + 2));
    }
    // checkAt is the start of the Check line: the line break before the header's last line, plus
    // one. The recomputed CRC therefore covers the same bytes the encoder summed.
    const qsizetype checkAt = data.lastIndexOf('\n', headerEnd - 1) + 1;
    if (values[KeyCount] != checkText(data.left(checkAt) + image))
        return false;

    const QDateTime savedAt = QDateTime::fromString(QString::fromLatin1(values[0]), Qt::ISODateWithMs);
    const QString modelCode = QString::fromUtf8(values[1]);
    bool numeric = false;
    const uint bandCode = values[2].toUInt(&numeric);
    const QString bandText = QString::fromUtf8(values[3]);
    if (!savedAt.isValid() || !ModelList.ByCode(modelCode) || !numeric || bandCode > 0xFF
        || !bandIsValid(quint8(bandCode), bandText))
        return false;

    RecoveryCopy decoded = copy;
    if (!SelectModelAndBand(decoded.image, modelCode, bandText, quint8(bandCode), true))
        return false;
    std::copy(image.begin(), image.end(), decoded.image.Bytes.begin());
    decoded.fileName = QUrl::fromPercentEncoding(values[4]);
    // The time is stored in UTC and handed back in local time.
    decoded.savedAt = savedAt.toLocalTime();
    copy = decoded;
    return true;
}
