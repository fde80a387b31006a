#pragma once
// The radio models of the family and the frequency bands they are built for.
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class RadioImage;

// The family's product name; the models' display names begin with it.
constexpr char ProductNameText[] = "ZE-4K";

class TMacType
{
public:
    TMacType(const QString &code, int channelCount, const QString &displayName);

    void AddBand(const QString &name) { m_bands.append(name); }
    void SetDefaultBand(const QString &name) { m_defaultBand = name; }
    void SetLimits(double high, double low) { m_high = high; m_low = low; }

    const QString &code() const { return m_code; }
    const QString &displayName() const { return m_displayName; }
    int channelCount() const { return m_channelCount; }
    const QStringList &bands() const { return m_bands; }
    const QString &defaultBand() const { return m_defaultBand; }
    double high() const { return m_high; }
    double low() const { return m_low; }

private:
    QString m_code;
    QString m_displayName;
    int m_channelCount;
    QStringList m_bands;
    QString m_defaultBand;
    double m_high = 0.0;
    double m_low = 0.0;
};

// A fixed list: made once with its models, never changed afterwards.
class TMacList
{
public:
    explicit TMacList(const QList<TMacType> &models);

    const TMacType *ByIndex(int i) const;
    const TMacType *ByName(const QString &displayName) const;
    const TMacType *ByCode(const QString &code) const;
    void FillNames(QStringList &names) const;
    int count() const { return int(m_models.size()); }

private:
    // Held by pointer: an image's CurrentModel points into the list.
    QList<std::shared_ptr<const TMacType>> m_models;
};

// A fixed list of band names and their codes, in order.
class TFrqList
{
public:
    explicit TFrqList(const QList<QPair<QString, quint8>> &bands) : m_bands(bands) {}

    // Code of the first band of that name; 0xF0 when none matches.
    quint8 CodeOf(const QString &name) const;
    // Name of the first band with that code; the name at position 5 when none matches.
    QString NameOf(quint8 code) const;
    int count() const { return int(m_bands.size()); }

private:
    QList<QPair<QString, quint8>> m_bands;
};

struct BandRange
{
    double low = 0.0;
    double high = 0.0;
    bool ok = false;       // both numbers read
};

// The models and bands of the family: the two models and the eight fixed bands,
// made before main() runs and constant from then on.
extern const TMacList ModelList;
extern const TFrqList BandNames;

// "400 - 470MHz" and "410.000 - 450.000MHz" give their two limits in MHz.
BandRange ParseBandRange(const QString &text);

// Gives the image a model and band. A band code with high nibble 0xA is taken as
// given, any other is looked up from the band text. With takeLimits the band text
// becomes BandText and its limits BandLow and BandHigh. False (and nothing changed)
// for a model code that is not in the model list. The bytes are not touched.
bool SelectModelAndBand(RadioImage &image, const QString &modelCode, const QString &bandText, quint8 bandCode,
                        bool takeLimits);

// Gives the image the model and takes band and user-defined limits from its own
// ident block. False (and nothing changed) for an unknown model code.
bool SelectModelFromImage(RadioImage &image, const QString &modelCode);

// The user-defined band text of two limits: "410.000 - 450.000MHz".
QString UserBandText(double low, double high);

// A new image of the first model with its default band.
RadioImage StartImage();
