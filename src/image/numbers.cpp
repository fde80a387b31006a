/*
 * Parses and formats numbers in the C locale, so the decimal separator is always "." whatever the
 * system language. roundHalfAway is the shared rounding step: tenHz relies on it alone.
 * formatFixed uses its result only when the scaled value is not finite or reaches 1e15; otherwise
 * it rounds the shortest decimal text of the value instead.
 */
#include "image/numbers.h"
#include <QLocale>
#include <cmath>

std::optional<double> parseDecimal(const QString &text)
{
    QLocale c = QLocale::c();
    // With RejectGroupSeparator, "1,000" fails to parse instead of reading as 1000.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(text.trimmed(), &ok);
    // Texts such as "inf" or "nan" can parse as numbers, so they are refused here.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int> parseInteger(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

qint64 roundHalfAway(double value)
{
    constexpr double limit = 1e15;
    // The limits keep llround within qint64. Because the test is negated, NaN takes the upper
    // limit.
    if (!(value < limit))
        return qint64(limit);
    if (!(value > -limit))
        return -qint64(limit);
    return qint64(std::llround(value));
}

QString formatFixed(double value, int decimals, int intDigits)
{
    // scale is 10 to the power decimals, so 3 decimals give 1000.
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    qint64 scaled = roundHalfAway(value * double(scale));
    if (std::isfinite(value) && std::fabs(value * double(scale)) < 1e15) {
        // Round the shortest decimal form, not the binary one: a limit of 81938 steps
        // of 6.25 kHz is 512.1125 MHz and must read 512.113, although the nearest
        // double lies just below the half.
        const QString shortest = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
        const int point = shortest.indexOf(QLatin1Char('.'));
        const QString whole = point < 0 ? shortest : shortest.left(point);
        const QString fraction = (point < 0 ? QString() : shortest.mid(point + 1))
                                     .leftJustified(decimals + 1, QLatin1Char('0'));
        qint64 magnitude = (whole + fraction.left(decimals)).toLongLong();
        // leftJustified only pads and never cuts, so at(decimals) is the first dropped digit. For
        // 512.1125 with 3 decimals, "512" + "112" gives 512112, and the '5' raises it to 512113.
        if (fraction.at(decimals) >= QLatin1Char('5'))
            ++magnitude;
        scaled = value < 0 ? -magnitude : magnitude;
    }
    const bool negative = scaled < 0;
    const qint64 magnitude = negative ? -scaled : scaled;
    // The whole part is zero-padded to intDigits, so 7.5 with 1 decimal and intDigits 3 gives
    // "007.5".
    QString text = QString::number(magnitude / scale).rightJustified(intDigits, QLatin1Char('0'));
    if (decimals > 0)
        text += QLatin1Char('.') + QString::number(magnitude % scale).rightJustified(decimals, QLatin1Char('0'));
    // A negative value that rounds to zero gets no sign: -0.0001 with 3 decimals gives "0.000".
    return negative ? QLatin1Char('-') + text : text;
}

QString mhzText(double mhz)
{
    return formatFixed(mhz, 5);
}

qint64 tenHz(double mhz)
{
    // 145.5 MHz gives 14550000.
    return roundHalfAway(mhz * 100000.0);
}
