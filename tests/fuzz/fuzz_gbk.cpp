// GBK text both ways, as the settings and language files hold it. The input is read
// as GBK bytes, and as text (UTF-16 units and UTF-8) to encode.
#include "fuzzsupport.h"
#include "core/textcodec.h"
#include <QStringEncoder>

namespace {

// The bytes below 0x40 (controls, blanks, digits, "=", ";") are never part of a
// two-byte character: each must come through decoding as itself, in order, whatever
// surrounds it.
QByteArray lowBytes(const QByteArray &bytes)
{
    QByteArray low;
    for (const char c : bytes) {
        if (quint8(c) < 0x40)
            low += c;
    }
    return low;
}

QByteArray lowChars(const QString &text)
{
    QByteArray low;
    for (const QChar c : text) {
        if (c.unicode() < 0x40)
            low += char(c.unicode());
    }
    return low;
}

// Whether the code page holds every character of the text, the text taken whole.
bool encodable(const QString &text)
{
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    [[maybe_unused]] const QByteArray bytes = encoder.encode(text);
    return !encoder.hasError();
}

// Unicode's default-ignorable code points: invisible format characters, which the
// encoder leaves out when the code page lacks them rather than mark them.
bool ignorable(char32_t c)
{
    const auto in = [c](char32_t from, char32_t to) { return c >= from && c <= to; };
    return c == 0x00AD || c == 0x034F || c == 0x061C || in(0x115F, 0x1160) || in(0x17B4, 0x17B5)
           || in(0x180B, 0x180F) || in(0x200B, 0x200F) || in(0x202A, 0x202E) || in(0x2060, 0x206F)
           || c == 0x3164 || in(0xFE00, 0xFE0F) || c == 0xFEFF || c == 0xFFA0 || in(0xFFF0, 0xFFF8)
           || in(0x1BCA0, 0x1BCA3) || in(0x1D173, 0x1D17A) || in(0xE0000, 0xE0FFF);
}

void checkText(const QString &text)
{
    const QByteArray bytes = encodeText(text);
    FUZZ_CHECK(bytes.size() <= 2 * text.size(), QStringLiteral("%1 bytes for %2 units").arg(bytes.size()).arg(text.size()));
    const QString back = decodeText(bytes);
    // Every other character comes back, as itself or as the mark of one the code
    // page lacks (half a surrogate pair counts as one).
    qsizetype kept = 0;
    for (const char32_t c : QStringView(text).toUcs4())
        kept += ignorable(c) && encodeText(QString::fromUcs4(&c, 1)).isEmpty() ? 0 : 1;
    FUZZ_CHECK(back.size() == kept, QStringLiteral("%1 characters back from %2").arg(back.size()).arg(kept));
    if (encodable(text))
        FUZZ_CHECK(back == text, QString::fromLatin1(bytes.toHex()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::input(data, size);

    const QString text = decodeText(bytes);
    FUZZ_CHECK(text.size() <= bytes.size(), QStringLiteral("%1 characters from %2 bytes").arg(text.size()).arg(bytes.size()));
    FUZZ_CHECK(lowChars(text) == lowBytes(bytes), QString::fromLatin1(lowChars(text).toHex()));
    // A text that ends inside a character ends as it would before a line end.
    FUZZ_CHECK(decodeText(bytes + '\n') == text + QLatin1Char('\n'), text);
    // Bytes that decode without a replacement character are valid GBK and encode back to themselves.
    if (!text.contains(QChar::ReplacementCharacter))
        FUZZ_CHECK(encodeText(text) == bytes, QString::fromLatin1(encodeText(text).toHex()));

    checkText(QString::fromUtf8(bytes));
    checkText(QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2));
    return 0;
}
