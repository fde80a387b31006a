// The radio models, the band table, band texts and the choice of model and band.
#include "testsupport.h"
#include "image/bytes.h"
#include "image/models.h"
#include <QTest>

using testsupport::testImage;

namespace {

// Captures the model and band fields of the shared test image so that a rejected selection can be
// shown to have left them untouched. It covers the model pointer, the model code and name, the
// band text, the band code, the channel count and both band limits.
struct StateSnapshot
{
    // The model is compared by address, so two snapshots match only when they point at the same
    // ModelList entry.
    const TMacType *model;
    QString modelCode, modelName, bandText;
    int bandCode, channelCount;
    double bandLow, bandHigh;

    // Reads testImage() on each call, so a snapshot taken after a call reflects whatever that call
    // wrote.
    static StateSnapshot take()
    {
        return {testImage().CurrentModel, testImage().ModelCode, testImage().ModelName, testImage().BandText,
                testImage().BandCode, testImage().ChannelCount, testImage().BandLow, testImage().BandHigh};
    }
    // Limits are compared as exact doubles, so even a rounding change to BandLow or BandHigh
    // counts as a difference.
    bool operator==(const StateSnapshot &o) const
    {
        return model == o.model && modelCode == o.modelCode && modelName == o.modelName
               && bandText == o.bandText && bandCode == o.bandCode && channelCount == o.channelCount
               && bandLow == o.bandLow && bandHigh == o.bandHigh;
    }
};

} // namespace

// Every slot works on the one image returned by testImage().
class TestModels : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // QtTest calls init before each test function and before each data row, so every row starts
    // from a freshly reset image and no row depends on another.
    void init() { testsupport::freshImage(); }

    // A fresh image starts on ModelList entry 0 with band code 0xF5. In the band table, 0xF5 names
    // "400 - 470MHz", the same text and limits the first model reports as its default.
    void startState()
    {
        QCOMPARE(testImage().ModelCode, QStringLiteral("4k45"));
        QCOMPARE(testImage().ModelName, QStringLiteral("ZE-4K(UHF)"));
        QCOMPARE(int(testImage().BandCode), 0xF5);
        QCOMPARE(testImage().BandText, QStringLiteral("400 - 470MHz"));
        QCOMPARE(testImage().BandLow, 400.0);
        QCOMPARE(testImage().BandHigh, 470.0);
        QCOMPARE(testImage().ChannelCount, 108);
        QCOMPARE(testImage().CurrentModel, ModelList.ByIndex(0));
    }

    // The rows pair each of the eight codes 0xF0 to 0xF7 with its exact text, including the
    // leading and doubled blanks in the first two texts. bandTable checks both directions, so the
    // table must map one to one.
    void bandTable_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0xF0 << " 27 -  72MHz";
        QTest::newRow("1") << 0xF1 << " 67 -  72MHz";
        QTest::newRow("2") << 0xF2 << "134 - 174MHz";
        QTest::newRow("3") << 0xF3 << "200 - 260MHz";
        QTest::newRow("4") << 0xF4 << "320 - 400MHz";
        QTest::newRow("5") << 0xF5 << "400 - 470MHz";
        QTest::newRow("6") << 0xF6 << "400 - 520MHz";
        QTest::newRow("7") << 0xF7 << "134 - 520MHz";
    }
    void bandTable()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(BandNames.count(), 8);
        QCOMPARE(BandNames.NameOf(quint8(code)), name);
        QCOMPARE(int(BandNames.CodeOf(name)), code);
    }

    // CodeOf falls back to 0xF0 for any text that is not an exact match. NameOf falls back to the
    // 0xF5 text for codes outside the table. So unknown text does not round-trip: "145 - 150MHz"
    // becomes 0xF0, which reads back as " 27 -  72MHz".
    void unknownBands()
    {
        QCOMPARE(int(BandNames.CodeOf(QStringLiteral("145 - 150MHz"))), 0xF0);
        QCOMPARE(int(BandNames.CodeOf(QStringLiteral("400 - 470mhz"))), 0xF0);   // case matters
        QCOMPARE(int(BandNames.CodeOf(QStringLiteral("27 - 72MHz"))), 0xF0);     // so do the blanks
        QCOMPARE(int(BandNames.CodeOf(QString())), 0xF0);
        QCOMPARE(BandNames.NameOf(0xF8), QStringLiteral("400 - 470MHz"));
        QCOMPARE(BandNames.NameOf(0xA2), QStringLiteral("400 - 470MHz"));
    }

    void modelTable()
    {
        QCOMPARE(ModelList.count(), 2);
        const TMacType *uhf = ModelList.ByIndex(0);
        const TMacType *mhf = ModelList.ByIndex(1);
        QVERIFY(uhf && mhf);
        // ByIndex returns null for indexes past either end instead of failing.
        QVERIFY(!ModelList.ByIndex(2));
        QVERIFY(!ModelList.ByIndex(-1));

        QCOMPARE(uhf->code(), QStringLiteral("4k45"));
        QCOMPARE(uhf->displayName(), QStringLiteral("ZE-4K(UHF)"));
        QCOMPARE(uhf->channelCount(), 108);
        // The first model offers a single band, and that band is also its default. For the second
        // model, the default is the first entry of its list.
        QCOMPARE(uhf->bands(), QStringList{QStringLiteral("400 - 470MHz")});
        QCOMPARE(uhf->defaultBand(), QStringLiteral("400 - 470MHz"));
        QCOMPARE(uhf->high(), 470.0);
        QCOMPARE(uhf->low(), 400.0);

        QCOMPARE(mhf->code(), QStringLiteral("4k46"));
        QCOMPARE(mhf->displayName(), QStringLiteral("ZE-4K(MHF)"));
        QCOMPARE(mhf->channelCount(), 108);
        const QStringList bands{QStringLiteral("134 - 174MHz"), QStringLiteral("200 - 260MHz"),
                                QStringLiteral("320 - 400MHz"), QStringLiteral("400 - 520MHz"),
                                QStringLiteral("134 - 520MHz")};
        QCOMPARE(mhf->bands(), bands);
        QCOMPARE(mhf->defaultBand(), QStringLiteral("134 - 174MHz"));
        QCOMPARE(mhf->high(), 470.0);
        QCOMPARE(mhf->low(), 400.0);
    }

    // ByName matches display names only, so a code passed as a name finds nothing. ByCode needs
    // the exact code: a different letter case, a trailing blank or an empty string all give null.
    void modelLookups()
    {
        QCOMPARE(ModelList.ByName(QStringLiteral("ZE-4K(MHF)")), ModelList.ByIndex(1));
        QCOMPARE(ModelList.ByName(QStringLiteral("ZE-4K(UHF)")), ModelList.ByIndex(0));
        QVERIFY(!ModelList.ByName(QStringLiteral("ZE-4K")));
        QVERIFY(!ModelList.ByName(QStringLiteral("4k46")));
        QCOMPARE(ModelList.ByCode(QStringLiteral("4k46")), ModelList.ByIndex(1));
        QVERIFY(!ModelList.ByCode(QStringLiteral("4K46")));
        QVERIFY(!ModelList.ByCode(QStringLiteral("4k46 ")));
        QVERIFY(!ModelList.ByCode(QString()));

        // FillNames replaces the list's old content rather than appending to it. The names come
        // back in index order.
        QStringList names{QStringLiteral("left over")};
        ModelList.FillNames(names);
        QCOMPARE(names, (QStringList{QStringLiteral("ZE-4K(UHF)"), QStringLiteral("ZE-4K(MHF)")}));
    }

    // ParseBandRange accepts the padded table texts and user texts with three decimals alike. It
    // needs both a dash and a trailing "MHz", and it signals failure only through ok.
    void parseBandRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("padded name") << " 27 -  72MHz" << true << 27.0 << 72.0;
        QTest::newRow("name") << "400 - 470MHz" << true << 400.0 << 470.0;
        QTest::newRow("user-defined") << "400.000 - 470.000MHz" << true << 400.0 << 470.0;
        QTest::newRow("fractional") << "410.625 - 450.250MHz" << true << 410.625 << 450.25;
        QTest::newRow("no dash") << "400 470MHz" << false << 0.0 << 0.0;
        QTest::newRow("no MHz") << "400 - 470" << false << 0.0 << 0.0;
        QTest::newRow("not numbers") << "low - highMHz" << false << 0.0 << 0.0;
    }
    void parseBandRange()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, low);
        QFETCH(double, high);
        const BandRange range = ParseBandRange(text);
        QCOMPARE(range.ok, ok);
        // When parsing fails, low and high are not checked.
        if (ok) {
            QCOMPARE(range.low, low);
            QCOMPARE(range.high, high);
        }
    }

    // codeArgument is what the caller passes as the band code, and bandCode is the code expected
    // afterwards. In the "user limits" row the text is not in the band table, so the passed 0xA6
    // is kept as BandCode.
    void selectModelAndBand_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("codeArgument");
        QTest::addColumn<bool>("takeLimits");
        QTest::addColumn<int>("bandCode");
        QTest::addColumn<QString>("bandText");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        // A standard code argument is not used: the code comes from the band text.
        QTest::newRow("standard band")
            << "4k46" << "200 - 260MHz" << 0xF0 << true << 0xF3 << "200 - 260MHz" << 200.0 << 260.0;
        QTest::newRow("user limits")
            << "4k46" << "410.000 - 450.000MHz" << 0xA6 << true << 0xA6 << "410.000 - 450.000MHz" << 410.0 << 450.0;
        // Without limits the band text is the model's default and the limits stay.
        QTest::newRow("limits not taken")
            << "4k46" << "200 - 260MHz" << 0xF0 << false << 0xF3 << "134 - 174MHz" << 400.0 << 470.0;
        // This row selects the first model with its own default band and no limits. It must
        // reproduce the start state checked in startState.
        QTest::newRow("start-up call")
            << "4k45" << "400 - 470MHz" << 0xF0 << false << 0xF5 << "400 - 470MHz" << 400.0 << 470.0;
    }
    void selectModelAndBand()
    {
        QFETCH(QString, model);
        QFETCH(QString, text);
        QFETCH(int, codeArgument);
        QFETCH(bool, takeLimits);
        QFETCH(int, bandCode);
        QFETCH(QString, bandText);
        QFETCH(double, low);
        QFETCH(double, high);
        QVERIFY(SelectModelAndBand(testImage(), model, text, quint8(codeArgument), takeLimits));
        const TMacType *chosen = ModelList.ByCode(model);
        QCOMPARE(testImage().CurrentModel, chosen);
        QCOMPARE(testImage().ModelCode, model);
        QCOMPARE(testImage().ModelName, chosen->displayName());
        // The channel count and the model limits come from the chosen model, and both models give
        // the same values here.
        QCOMPARE(testImage().ChannelCount, 108);
        QCOMPARE(testImage().ModelHigh, 470.0);
        QCOMPARE(testImage().ModelLow, 400.0);
        QCOMPARE(int(testImage().BandCode), bandCode);
        QCOMPARE(testImage().BandText, bandText);
        QCOMPARE(testImage().BandLow, low);
        QCOMPARE(testImage().BandHigh, high);
    }

    // An unknown model code makes both selection functions return false and leaves every
    // snapshotted field as it was.
    void unknownModelChangesNothing()
    {
        const StateSnapshot before = StateSnapshot::take();
        QVERIFY(!SelectModelAndBand(testImage(), QStringLiteral("4k47"), QStringLiteral("200 - 260MHz"), 0xF3, true));
        QVERIFY(!SelectModelFromImage(testImage(), QStringLiteral("4k47")));
        QVERIFY(StateSnapshot::take() == before);
    }

    // The expected results follow one rule. The low hex digit of the stored byte picks a band: 0
    // to 7 are used as they are, anything higher gives 5, and the first model always uses 5. With
    // 0xA in the high digit, the stored limits are used if low is below high and both lie inside
    // the chosen band's range, ends included; the code then becomes 0xA plus the band digit.
    // Otherwise the code becomes 0xF plus the band digit, and the band's table limits are used.
    // With 0xF or 0xB in the high digit, the stored limits are ignored.
    void selectModelFromImage_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("stored");        // image byte 1909
        QTest::addColumn<double>("storedLow");  // image bytes 1912..1919, MHz (160 steps of 6.25 kHz each)
        QTest::addColumn<double>("storedHigh");
        QTest::addColumn<int>("bandCode");
        QTest::addColumn<QString>("bandText");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("second model, band from image")
            << "4k46" << 0xF3 << 0.0 << 0.0 << 0xF3 << "200 - 260MHz" << 200.0 << 260.0;
        QTest::newRow("second model, band not in its list")
            << "4k46" << 0xF0 << 0.0 << 0.0 << 0xF0 << " 27 -  72MHz" << 27.0 << 72.0;
        QTest::newRow("second model, band 7")
            << "4k46" << 0xF7 << 0.0 << 0.0 << 0xF7 << "134 - 520MHz" << 134.0 << 520.0;
        QTest::newRow("second model, band number above 7")
            << "4k46" << 0xFC << 0.0 << 0.0 << 0xF5 << "400 - 470MHz" << 400.0 << 470.0;
        QTest::newRow("first model ignores the band number")
            << "4k45" << 0xF2 << 0.0 << 0.0 << 0xF5 << "400 - 470MHz" << 400.0 << 470.0;
        QTest::newRow("first model, user limits")
            << "4k45" << 0xA5 << 410.0 << 450.0 << 0xA5 << "410.000 - 450.000MHz" << 410.0 << 450.0;
        QTest::newRow("first model, user limits under another band number")
            << "4k45" << 0xA2 << 410.0 << 450.0 << 0xA5 << "410.000 - 450.000MHz" << 410.0 << 450.0;
        QTest::newRow("fractional limits come back exactly")
            << "4k45" << 0xA5 << 410.625 << 450.25 << 0xA5 << "410.625 - 450.250MHz" << 410.625 << 450.25;
        // 81938 steps is 512.1125 MHz: a half in the third decimal, rounded away from zero.
        QTest::newRow("half of a thousandth rounds up")
            << "4k46" << 0xA6 << 410.0 << 512.1125 << 0xA6 << "410.000 - 512.113MHz" << 410.0 << 512.113;
        QTest::newRow("limits at the band ends")
            << "4k46" << 0xA2 << 134.0 << 174.0 << 0xA2 << "134.000 - 174.000MHz" << 134.0 << 174.0;
        QTest::newRow("second model, user limits")
            << "4k46" << 0xA6 << 410.0 << 450.0 << 0xA6 << "410.000 - 450.000MHz" << 410.0 << 450.0;
        QTest::newRow("swapped limits dropped")
            << "4k45" << 0xA5 << 450.0 << 410.0 << 0xF5 << "400 - 470MHz" << 400.0 << 470.0;
        QTest::newRow("equal limits dropped")
            << "4k45" << 0xA5 << 430.0 << 430.0 << 0xF5 << "400 - 470MHz" << 400.0 << 470.0;
        QTest::newRow("limit outside the band dropped")
            << "4k46" << 0xA2 << 130.0 << 150.0 << 0xF2 << "134 - 174MHz" << 134.0 << 174.0;
        // 174.00625 MHz is 27841 steps, one step above 174 MHz, which is enough to fall outside
        // band 2.
        QTest::newRow("upper limit outside the band dropped")
            << "4k46" << 0xA2 << 140.0 << 174.00625 << 0xF2 << "134 - 174MHz" << 134.0 << 174.0;
        QTest::newRow("limits ignored without the flag")
            << "4k46" << 0xB3 << 210.0 << 250.0 << 0xF3 << "200 - 260MHz" << 200.0 << 260.0;
        // Band digit C is above 7, so band 5 (400 to 470 MHz) is used. Since 410 to 450 fits
        // inside it, the limits are kept under code 0xA5.
        QTest::newRow("bad number under the flag")
            << "4k46" << 0xAC << 410.0 << 450.0 << 0xA5 << "410.000 - 450.000MHz" << 410.0 << 450.0;
    }
    void selectModelFromImage()
    {
        QFETCH(QString, model);
        QFETCH(int, stored);
        QFETCH(double, storedLow);
        QFETCH(double, storedHigh);
        QFETCH(int, bandCode);
        QFETCH(QString, bandText);
        QFETCH(double, low);
        QFETCH(double, high);
        testsupport::fillPattern(testImage());
        // Byte 1909 and the limits at 1912 and 1916 are set after fillPattern, so these bytes hold
        // the row's values.
        testImage()[1909] = quint8(stored);
        // Limits are stored as whole steps. For example, 410.625 MHz times 160 is 65700. Rows
        // without the 0xA flag store 0 here.
        bytes::put32(testImage().Bytes, 1912, quint32(qRound(storedLow * 160)));
        bytes::put32(testImage().Bytes, 1916, quint32(qRound(storedHigh * 160)));
        // This copy is taken after setup. The final check shows that SelectModelFromImage reads
        // the image bytes without changing them.
        const ImageBytes image = testImage().Bytes;

        QVERIFY(SelectModelFromImage(testImage(), model));
        QCOMPARE(testImage().ModelCode, model);
        QCOMPARE(testImage().CurrentModel, ModelList.ByCode(model));
        QCOMPARE(int(testImage().BandCode), bandCode);
        QCOMPARE(testImage().BandText, bandText);
        QCOMPARE(testImage().BandLow, low);
        QCOMPARE(testImage().BandHigh, high);
        QVERIFY(testImage().Bytes == image);
    }
};

// Builds a main that runs TestModels under a QCoreApplication. The moc include that follows is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestModels)
#include "tst_models.moc"
