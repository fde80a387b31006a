// The image document: every change goes through it, it says what changed and who
// changed it, and it keeps the modified flag and the current channel.
#include "image/channelcodec.h"
#include "image/imagedocument.h"
#include "image/image.h"
#include "image/models.h"
#include <QSignalSpy>
#include <QTest>

class TestImageDocument : public QObject
{
    Q_OBJECT

    RadioImage m_image;

private slots:
    void initTestCase()
    {
        BuildBandTable();
        BuildModelTable();
    }

    void init()
    {
        m_image = RadioImage();
        SelectModelAndBand(m_image, QStringLiteral("4k45"), QStringLiteral("400 - 470MHz"), 0xF0, true);
        NewImage(m_image);
    }

    // Each kind of change tells its own signal, with the object it came from, and
    // makes the image modified (told once, not again while it stays modified).
    void changesAreTold_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("one channel") << 0;
        QTest::newRow("many channels") << 1;
        QTest::newRow("settings") << 2;
        QTest::newRow("everything") << 3;
    }
    void changesAreTold()
    {
        QFETCH(int, kind);
        ImageDocument document(m_image);
        QObject origin;
        QSignalSpy channel(&document, &ImageDocument::channelChanged);
        QSignalSpy channels(&document, &ImageDocument::channelsChanged);
        QSignalSpy settings(&document, &ImageDocument::settingsChanged);
        QSignalSpy replaced(&document, &ImageDocument::imageReplaced);
        QSignalSpy *spies[] = {&channel, &channels, &settings, &replaced};
        QSignalSpy modified(&document, &ImageDocument::modifiedChanged);
        const auto change = [](RadioImage &image) { WriteChannelField(image, 5, FieldRxFrequency, QStringLiteral("440")); };
        for (int round = 0; round < 2; ++round) {
            switch (kind) {
            case 0: document.changeChannel(5, change, &origin); break;
            case 1: document.changeChannels(change, &origin); break;
            case 2: document.changeSettings(change, &origin); break;
            default: document.changeAll(change, &origin); break;
            }
        }
        for (int k = 0; k < 4; ++k)
            QCOMPARE(spies[k]->size(), k == kind ? 2 : 0);
        if (kind == 0) {
            QCOMPARE(channel[0][0].toInt(), 5);
            QCOMPARE(channel[0][1].value<QObject *>(), &origin);
        } else if (kind < 3) {
            QCOMPARE(spies[kind]->at(0).at(0).value<QObject *>(), &origin);
        }
        QVERIFY(!IsChannelEmpty(document.image(), 5));
        QVERIFY(!IsChannelEmpty(m_image, 5));   // the document edits the image it was given
        QVERIFY(document.isModified());
        QCOMPARE(modified.size(), 1);
    }

    // What the program keeps up to date itself, and an image from outside, are no
    // edits: the modified flag is what the caller says.
    void refreshAndReplace()
    {
        ImageDocument document(m_image);
        QSignalSpy settings(&document, &ImageDocument::settingsChanged);
        QSignalSpy replaced(&document, &ImageDocument::imageReplaced);
        document.refresh([](RadioImage &image) { EncodeWriteTime(image, QStringLiteral("2001-02-03 04:05:06")); });
        QCOMPARE(DecodeWriteTime(m_image), QStringLiteral("2001-02-03 04:05:06"));
        QCOMPARE(settings.size(), 1);
        QVERIFY(!document.isModified());

        RadioImage other;
        SelectModelAndBand(other, QStringLiteral("4k46"), QStringLiteral("134 - 174MHz"), 0xF0, true);
        NewImage(other);
        document.replaceImage(other, true);
        QCOMPARE(replaced.size(), 1);
        QCOMPARE(m_image.ModelCode, QStringLiteral("4k46"));
        QVERIFY(document.isModified());
        document.replaceImage(other, false);
        QVERIFY(!document.isModified());
    }

    void currentChannel()
    {
        ImageDocument document(m_image);
        QCOMPARE(document.currentChannel(), 1);
        QObject origin;
        QSignalSpy moved(&document, &ImageDocument::currentChannelChanged);
        document.setCurrentChannel(7, &origin);
        document.setCurrentChannel(7, &origin);
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved[0][0].toInt(), 7);
        QCOMPARE(moved[0][1].value<QObject *>(), &origin);
        QVERIFY(!document.isModified());
    }
};

QTEST_GUILESS_MAIN(TestImageDocument)
#include "tst_imagedocument.moc"
