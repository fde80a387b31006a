/*
 * Builds the model and band tables once, before main runs, and uses them to give a RadioImage its
 * model and band. Models can be looked up by index, display name or code. SelectModelFromImage
 * reads the band position and user limits from the image's ident bytes, works out a band text and
 * code, and passes them to SelectModelAndBand. StartImage does the same for the first model with
 * its default band, then calls NewImage and takes the band limits from the band text.
 */
#include "image/models.h"
#include "image/bytes.h"
#include "image/imagemap.h"
#include "image/image.h"
#include "image/numbers.h"
#include "image/radioimage.h"

TMacType::TMacType(const QString &code, int channelCount, const QString &displayName)
    : m_code(code), m_displayName(displayName), m_channelCount(channelCount)
{
}

TMacList::TMacList(const QList<TMacType> &models)
{
    for (const TMacType &model : models)
        m_models.append(std::make_shared<const TMacType>(model));
}

const TMacType *TMacList::ByIndex(int i) const
{
    // An index outside 0..count-1 gives nullptr.
    return i >= 0 && i < m_models.size() ? m_models[i].get() : nullptr;
}

const TMacType *TMacList::ByName(const QString &displayName) const
{
    for (const auto &m : m_models) {
        if (m->displayName() == displayName)
            return m.get();
    }
    return nullptr;
}

const TMacType *TMacList::ByCode(const QString &code) const
{
    for (const auto &m : m_models) {
        if (m->code() == code)
            return m.get();
    }
    return nullptr;
}

void TMacList::FillNames(QStringList &names) const
{
    names.clear();
    for (const auto &m : m_models)
        names.append(m->displayName());
}

quint8 TFrqList::CodeOf(const QString &name) const
{
    for (const auto &band : m_bands) {
        if (band.first == name)
            return band.second;
    }
    return 0xF0;
}

QString TFrqList::NameOf(quint8 code) const
{
    for (const auto &band : m_bands) {
        if (band.second == code)
            return band.first;
    }
    // An unknown code falls back to the sixth entry, which is "400 - 470MHz" in the table built
    // below; the result is empty when there are fewer than six bands.
    return m_bands.size() > 5 ? m_bands[5].first : QString();
}

namespace {

TFrqList bandTable()
{
    static const char *const names[] = {
        " 27 -  72MHz", " 67 -  72MHz", "134 - 174MHz", "200 - 260MHz",
        "320 - 400MHz", "400 - 470MHz", "400 - 520MHz", "134 - 520MHz",
    };
    QList<QPair<QString, quint8>> bands;
    // Codes follow list position: " 27 -  72MHz" is 0xF0 and "134 - 520MHz" is 0xF7, so the band
    // at position n has code 0xF0+n.
    for (int i = 0; i < 8; ++i)
        bands.append({QLatin1String(names[i]), quint8(0xF0 + i)});
    return TFrqList(bands);
}

TMacList modelTable()
{
    const QString product = QLatin1String(ProductNameText);
    TMacType uhf(QStringLiteral("4k45"), 108, product + QStringLiteral("(UHF)"));
    // SetLimits takes high first, so this sets high 470.0 and low 400.0.
    uhf.SetLimits(470.0, 400.0);
    uhf.AddBand(QStringLiteral("400 - 470MHz"));
    uhf.SetDefaultBand(QStringLiteral("400 - 470MHz"));

    TMacType mhf(QStringLiteral("4k46"), 108, product + QStringLiteral("(MHF)"));
    mhf.SetLimits(470.0, 400.0);
    for (const char *band : {"134 - 174MHz", "200 - 260MHz", "320 - 400MHz", "400 - 520MHz", "134 - 520MHz"})
        mhf.AddBand(QLatin1String(band));
    mhf.SetDefaultBand(QStringLiteral("134 - 174MHz"));
    return TMacList({uhf, mhf});
}

} // namespace

const TFrqList BandNames = bandTable();
const TMacList ModelList = modelTable();

BandRange ParseBandRange(const QString &text)
{
    BandRange range;
    // The low limit is the text before the first dash, and the high limit is the text between that
    // dash and "MHz". If either is missing or not a number, the range is left at 0 and 0 with ok
    // false.
    const int dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return range;
    const QString rest = text.mid(dash + 1);
    const int mhz = rest.indexOf(QLatin1String("MHz"));
    if (mhz < 0)
        return range;
    const auto low = parseDecimal(text.left(dash));
    const auto high = parseDecimal(rest.left(mhz));
    if (!low || !high)
        return range;
    range.low = *low;
    range.high = *high;
    range.ok = true;
    return range;
}

bool SelectModelAndBand(RadioImage &image, const QString &modelCode, const QString &bandText, quint8 bandCode,
                        bool takeLimits)
{
    const TMacType *model = ModelList.ByCode(modelCode);
    if (!model)
        return false;
    // A high nibble of 0xA marks a user-defined band, so 0xA2 is kept as given. Any other code is
    // looked up by band text, and unknown text gives 0xF0.
    image.BandCode = (bandCode >> 4) == 0xA ? bandCode : BandNames.CodeOf(bandText);
    image.CurrentModel = model;
    image.ModelName = model->displayName();
    image.ModelCode = model->code();
    image.ModelHigh = model->high();
    image.ModelLow = model->low();
    image.ChannelCount = model->channelCount();
    image.BandText = model->defaultBand();
    // Without takeLimits, BandLow and BandHigh keep their old values, and BandText stays the
    // model's default band.
    if (takeLimits) {
        image.BandText = bandText;
        const BandRange range = ParseBandRange(bandText);
        image.BandLow = range.low;
        image.BandHigh = range.high;
    }
    return true;
}

QString UserBandText(double low, double high)
{
    return formatFixed(low, 3, 3) + QStringLiteral(" - ") + formatFixed(high, 3, 3) + QStringLiteral("MHz");
}

bool SelectModelFromImage(RadioImage &image, const QString &modelCode)
{
    if (!ModelList.ByCode(modelCode))
        return false;
    const ImageBytes &img = image.Bytes;
    const quint8 b = img[imagemap::IdentBandCode];
    const int flag = b >> 4;
    int n = 5;
    // The first model always uses band position 5. Another model uses the low nibble when it is
    // 0..7, so byte 0xA2 gives position 2, "134 - 174MHz".
    if (ModelList.ByIndex(0)->code() != modelCode && (b & 0x0F) <= 7)
        n = b & 0x0F;
    QString text = BandNames.NameOf(quint8(0xF0 + n));
    quint8 code = quint8(0xF0 + n);
    if (flag == 0xA) {
        // The stored 32-bit values are converted to MHz by multiplying by FrequencyUnit and
        // dividing by 100000.
        const double low = bytes::get32(img, imagemap::IdentBandLow) * double(imagemap::FrequencyUnit) / 100000.0;
        const double high = bytes::get32(img, imagemap::IdentBandHigh) * double(imagemap::FrequencyUnit) / 100000.0;
        const BandRange band = ParseBandRange(text);
        // User limits are kept only when both lie inside the fixed band and low is below high. The
        // band then becomes text such as "150.000 - 160.000MHz" with code 0xA0+n; otherwise the
        // fixed name and code 0xF0+n stay.
        if (band.low <= low && low <= band.high && band.low <= high && high <= band.high && low < high) {
            text = UserBandText(low, high);
            code = quint8(0xA0 + n);
        }
    }
    return SelectModelAndBand(image, modelCode, text, code, true);
}

RadioImage StartImage()
{
    RadioImage image;
    const TMacType *first = ModelList.ByIndex(0);
    // With takeLimits false, BandText is the default band. Its limits are read below, so "400 -
    // 470MHz" gives 400 and 470.
    SelectModelAndBand(image, first->code(), first->defaultBand(), 0xF0, false);
    NewImage(image);
    const BandRange range = ParseBandRange(image.BandText);
    image.BandLow = range.low;
    image.BandHigh = range.high;
    return image;
}
