// The image document: every change goes through it, it says what changed and who
// changed it, and it keeps the modified flag and the current channel.
#include "image/channelcodec.h"
#include "image/imagedocument.h"
#include "image/image.h"
#include "image/models.h"
#include "image/channeledit.h"
#include "image/numbers.h"
#include <QSignalSpy>
#include <QTest>

class TestImageDocument : public QObject
{
    Q_OBJECT

    RadioImage m_image;

private slots:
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
            case 0: document.changeChannel(5, EditName::wholeChannel(5), change, &origin); break;
            case 1: document.changeChannels(EditName::of(EditName::BatchEdit), change, &origin); break;
            case 2: document.changeSettings(EditName::inWindow(QStringLiteral("fVoxFun")), change, &origin); break;
            default: document.changeAll(EditName::of(EditName::Import), change, &origin); break;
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
        QVERIFY(IsChannelEmpty(m_image, 5));   // the document holds an image of its own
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
        QCOMPARE(DecodeWriteTime(document.image()), QStringLiteral("2001-02-03 04:05:06"));
        QCOMPARE(settings.size(), 1);
        QVERIFY(!document.isModified());

        RadioImage other;
        SelectModelAndBand(other, QStringLiteral("4k46"), QStringLiteral("134 - 174MHz"), 0xF0, true);
        NewImage(other);
        document.replaceImage(other, true);
        QCOMPARE(replaced.size(), 1);
        QCOMPARE(document.image().ModelCode, QStringLiteral("4k46"));
        QVERIFY(document.isModified());
        document.replaceImage(other, false);
        QVERIFY(!document.isModified());
    }

    // Steps: a change that leaves the bytes as they were is none; keys typed into one
    // field join until its entry ends; at least 500 steps are kept, the oldest go
    // first; a new step after an undo leaves nothing to redo.
    void history()
    {
        ImageDocument document(m_image);
        QSignalSpy told(&document, &ImageDocument::historyChanged);
        const auto rx = [](double mhz) { return [mhz](RadioImage &image) { SetChannelRx(image, 3, mhz); }; };
        document.changeChannel(3, EditName::channelField(3, FieldRxFrequency), rx(440.0));
        document.changeChannel(3, EditName::channelField(3, FieldRxFrequency), rx(440.0));
        QVERIFY(document.canUndo());
        QCOMPARE(told.size(), 1);
        document.undo();
        QVERIFY(!document.canUndo());
        QVERIFY(IsChannelEmpty(document.image(), 3));

        const EditName serial = EditName::inWindow(QStringLiteral("fInfoMsg")).typed();
        for (const char *text : {"A", "AB", "ABC"})
            document.changeSettings(serial, [text](RadioImage &image) { EncodeSerialNumber(image, QLatin1String(text)); });
        document.endTyping();
        document.changeSettings(serial, [](RadioImage &image) { EncodeSerialNumber(image, QStringLiteral("ABCD")); });
        document.undo();
        QCOMPARE(DecodeSerialNumber(document.image()).trimmed(), QStringLiteral("ABC"));
        document.undo();
        QCOMPARE(DecodeSerialNumber(document.image()).trimmed(), QString());
        QVERIFY(document.canRedo());
        document.changeChannel(3, EditName::wholeChannel(3), rx(441.0));
        QVERIFY(!document.canRedo());

        document.replaceImage(document.image(), false);
        QVERIFY(!document.canUndo());
        static_assert(ImageDocument::HistorySteps >= 500, "at least 500 steps are kept");
        const int steps = ImageDocument::HistorySteps + 5;
        for (int i = 0; i < steps; ++i)
            document.changeChannel(3, EditName::wholeChannel(3), rx(400.0 + i * 0.0125));
        int undone = 0;
        while (document.canUndo()) {
            document.undo();
            ++undone;
        }
        QCOMPARE(undone, ImageDocument::HistorySteps);
        TChannel channel;
        QVERIFY(DecodeChannel(document.image(), 3, channel));
        QCOMPARE(channel.RxFrequency, 400.0 + 4 * 0.0125);   // before the sixth step
    }

    // Modified is whether the image differs from the saved one. Bytes the program
    // refreshes itself (a write's time) make no difference, and undo leaves them.
    void modifiedAgainstTheSavedImage()
    {
        ImageDocument document(m_image);
        document.changeChannel(3, EditName::wholeChannel(3), [](RadioImage &image) { SetChannelRx(image, 3, 440.0); });
        document.setModified(false);   // saved
        document.changeChannel(4, EditName::wholeChannel(4), [](RadioImage &image) { SetChannelRx(image, 4, 441.0); });
        QVERIFY(document.isModified());
        document.refresh([](RadioImage &image) { EncodeWriteTime(image, QStringLiteral("2001-02-03 04:05:06")); });
        QVERIFY(document.isModified());
        document.undo();
        QVERIFY(!document.isModified());
        QCOMPARE(DecodeWriteTime(document.image()), QStringLiteral("2001-02-03 04:05:06"));
        document.undo();
        QVERIFY(document.isModified());
        QVERIFY(IsChannelEmpty(document.image(), 3));
        QCOMPARE(DecodeWriteTime(document.image()), QStringLiteral("2001-02-03 04:05:06"));
        document.redo();
        QVERIFY(!document.isModified());

        // A read is modified until saved, undo or not.
        document.replaceImage(document.image(), true);
        document.changeChannel(4, EditName::wholeChannel(4), [](RadioImage &image) { SetChannelRx(image, 4, 442.0); });
        document.undo();
        QVERIFY(document.isModified());
    }

    // The file name is the document's; a step that gave the image to no file gives it
    // back when undone, and takes it again when redone, unless the image has been
    // saved to another file meanwhile. Other steps leave the name alone.
    void fileNameFollowsTheStepsThatChangeIt()
    {
        ImageDocument document(m_image);
        QSignalSpy named(&document, &ImageDocument::fileNameChanged);
        document.setFileName(QStringLiteral("club.dat"));
        document.setFileName(QStringLiteral("club.dat"));
        QCOMPARE(named.size(), 1);
        RadioImage other;
        SelectModelAndBand(other, QStringLiteral("4k46"), QStringLiteral("134 - 174MHz"), 0xF0, true);
        NewImage(other);
        document.changeChannel(3, EditName::wholeChannel(3), [](RadioImage &image) { SetChannelRx(image, 3, 440.0); });
        document.replaceAsStep(EditName::of(EditName::ModelChange), other);
        QCOMPARE(document.fileName(), QString());
        QVERIFY(!document.isModified());
        document.undo();
        QCOMPARE(document.fileName(), QStringLiteral("club.dat"));
        QCOMPARE(document.image().ModelCode, QStringLiteral("4k45"));
        QVERIFY(document.isModified());
        document.undo();   // the channel: the name stays
        QCOMPARE(document.fileName(), QStringLiteral("club.dat"));
        document.redo();
        document.redo();
        QCOMPARE(document.fileName(), QString());

        // Saved elsewhere since: undo and redo leave that name.
        document.setFileName(QStringLiteral("other.dat"));
        document.undo();
        QCOMPARE(document.fileName(), QStringLiteral("other.dat"));
        document.redo();
        QCOMPARE(document.fileName(), QStringLiteral("other.dat"));
        const QStringList told{"club.dat", "", "club.dat", "", "other.dat"};
        QCOMPARE(named.size(), told.size());
        for (int i = 0; i < told.size(); ++i)
            QCOMPARE(named[i][0].toString(), told[i]);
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
