// File > Compare With File, Program > Verify Radio and "Verify after writing", driven
// through the main window against data files and a virtual radio: what the
// differences window lists, in the windows' own words in both languages, and that the
// current image never changes.
#include "mainwindowsupport.h"
#include "core/settings.h"
#include "editors/writedialog.h"
#include "image/channelcodec.h"
#include "image/channeledit.h"
#include "image/datafile.h"
#include "image/image.h"
#include "image/imagemap.h"
#include "image/imagedocument.h"
#include "image/settingsblock.h"
#include "shell/filedialogs.h"
#include "shell/mainwindow.h"
#include "virtualradio.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// What a differences window showed.
struct Shown
{
    QString result;
    QList<QStringList> rows;
};

QByteArray radioPart(const RadioImage &image)
{
    return QByteArray(reinterpret_cast<const char *>(image.Bytes.data()), VirtualRadio::MemorySize);
}

} // namespace

class TestCompareWindows : public QObject, public testsupport::MainWindowTest
{
    Q_OBJECT
    std::unique_ptr<VirtualRadio> m_radio;
    QString m_openAnswer;

    QString path(const char *name) const { return m_dir->filePath(QLatin1String(name)); }

    // Settings with COM5 on the virtual radio, in a language.
    void start(int languageIndex)
    {
        m_radio = std::make_unique<VirtualRadio>();
        QString error;
        QVERIFY2(m_radio->start(&error), qPrintable(error));
        QVERIFY(testsupport::writeWindowSettings(m_dir->path(), languageIndex, m_radio->devicePath()));
        startProgram();
        m_context->openDataFile = [this](QWidget *) { return m_openAnswer; };
        QVERIFY(showWindow());
    }

    // Runs a command, pressing Ok in a clone dialog and reading every differences
    // window that comes up, then closing it.
    QList<Shown> run(int code, const std::function<void(QDialog *)> &inClone = {})
    {
        QList<Shown> shown;
        QTimer watch;
        QList<QDialog *> handled;
        connect(&watch, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || handled.contains(dialog))
                return;
            handled.append(dialog);
            if (dialog->objectName() == QLatin1String("fDiff")) {
                Shown s;
                s.result = dialog->findChild<QLabel *>(QStringLiteral("lbResult"))->text();
                auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("gvDiff"));
                for (int r = 0; r < table->rowCount(); ++r)
                    s.rows.append({table->item(r, 0)->text(), table->item(r, 1)->text(), table->item(r, 2)->text()});
                shown.append(s);
                dialog->accept();
            } else if (inClone) {
                inClone(dialog);
            } else {
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
            }
        });
        watch.start(20);
        m_window->ExecCommand(code);
        return shown;
    }

    // COM5 moved to a radio of these options.
    void useRadio(const RadioOptions &options)
    {
        m_radio = std::make_unique<VirtualRadio>(options);
        QVERIFY(m_radio->start());
        QByteArray ini = testsupport::readFile(path("SysInfo.Ini"));
        ini.replace(ini.indexOf("COM5=") + 5, ini.size(), m_radio->devicePath().toLocal8Bit() + "\r\n");
        QVERIFY(testsupport::writeFile(path("SysInfo.Ini"), ini));
    }

private slots:
    void init() { newFolder(); }

    void cleanup()
    {
        endWindow();
        m_radio.reset();
        endProgram();
    }

    // The image against a data file: the items in the windows' words, in English and
    // in Chinese; the image stays as it is.
    void compareWithFile_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("result");
        QTest::newRow("English") << 0
                                 << QList<QStringList>{{"Channel 2 - TX Frequency", "450.00000", "455.00000"},
                                                       {"Channel 5 - RX Frequency", "440.00000", "441.00000"},
                                                       {"Channel 5 - QT/DQT Dec", "67.0", "None"},
                                                       {"Channel 5 - TX Power", "High", "Low"},
                                                       {"Channel 9", "empty", "in use"},
                                                       {"Optional Function - Volume", "15", "3"},
                                                       {"Scan Add: channels 25-32", "0xFF", "0xDF"}}
                                 << "Differences: 7";
        QTest::newRow("Chinese") << 1
                                 << QList<QStringList>{{"信道 2 - 发射频率", "450.00000", "455.00000"},
                                                       {"信道 5 - 接收频率", "440.00000", "441.00000"},
                                                       {"信道 5 - QT/DQT 解码", "67.0", "无"},
                                                       {"信道 5 - 发射功率", "高", "低"},
                                                       {"信道 9", "空", "已使用"},
                                                       {"可选功能 - 音量", "15", "3"},
                                                       {"扫描添加：信道 25-32", "0xFF", "0xDF"}}
                                 << "差异：7 处";
    }
    void compareWithFile()
    {
        QFETCH(int, language);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, result);
        TEST_STEP(start(language));
        ImageDocument &document = *m_window->document();
        document.changeChannel(2, EditName::wholeChannel(2), [](RadioImage &i) { SetChannelRx(i, 2, 450.0); });
        document.changeChannel(5, EditName::wholeChannel(5), [](RadioImage &i) {
            SetChannelRx(i, 5, 440.0);
            QVERIFY(WriteChannelField(i, 5, FieldDecodeTone, QStringLiteral("1")));   // 67.0
        });
        RadioImage other = document.image();
        QVERIFY(WriteChannelField(other, 2, FieldTxFrequency, QStringLiteral("455")));
        QVERIFY(WriteChannelField(other, 5, FieldRxFrequency, QStringLiteral("441")));
        QVERIFY(WriteChannelField(other, 5, FieldDecodeTone, QStringLiteral("0")));   // none
        WriteChannelField(other, 5, FieldTxPower, QStringLiteral("0"));
        SetChannelRx(other, 9, 445.0);
        other[setting::Volume] = 3;
        other[imagemap::ScanDeleteBits + 3] ^= 0x20;   // channel 30, which holds no data
        m_openAnswer = path("other.dat");
        QVERIFY(WriteDataFile(other, m_openAnswer).ok());
        const ImageBytes before = document.image().Bytes;

        const QList<Shown> shown = run(cmd::CompareWithFile);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].result, result);
        // An RX change keeps TX and a TX change keeps RX: each is one row, named as the
        // grid names it, not the offset and direction that store TX.
        QCOMPARE(shown[0].rows, rows);
        QVERIFY(document.image().Bytes == before);

        // The same file again: they agree.
        m_openAnswer = path("same.dat");
        RadioImage same = document.image();
        QVERIFY(WriteDataFile(same, m_openAnswer).ok());
        const QList<Shown> again = run(cmd::CompareWithFile);
        QCOMPARE(again.size(), 1);
        QVERIFY(again[0].rows.isEmpty());
        QCOMPARE(again[0].result, language ? QString::fromUtf8("两者一致：没有差异。")
                                           : QStringLiteral("This image and the other agree: no differences."));
    }

    // The radio read into an image of its own: one setting off shows; the ident
    // block and the write time, which a write sets, do not; the image stays.
    void verifyRadio()
    {
        TEST_STEP(start(0));
        ImageDocument &document = *m_window->document();
        document.changeChannel(2, EditName::wholeChannel(2), [](RadioImage &i) { SetChannelRx(i, 2, 450.0); });
        RadioImage inRadio = document.image();
        inRadio[setting::SquelchLevel] = 8;
        EncodeWriteTime(inRadio, QStringLiteral("2001-02-03 04:05:06"));
        m_radio->setMemory(radioPart(inRadio));
        const ImageBytes before = document.image().Bytes;

        const QList<Shown> shown = run(cmd::VerifyRadio);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].rows, (QList<QStringList>{{"Optional Function - Squelch level ", "4", "8"}}));
        QVERIFY(document.image().Bytes == before);
        QVERIFY(document.isModified());   // from the edit above, not from the read
    }

    // "Verify after writing": remembered in SysInfo.Ini with every other line kept; a
    // radio that keeps one bit wrong shows it after the write.
    void verifyAfterWriting_data()
    {
        QTest::addColumn<bool>("wrongBit");
        QTest::newRow("kept") << false;
        QTest::newRow("one bit wrong") << true;
    }
    void verifyAfterWriting()
    {
        QFETCH(bool, wrongBit);
        TEST_STEP(start(0));
        if (wrongBit) {
            RadioOptions options;
            options.faults.wrongBitBlock = 10;
            TEST_STEP(useRadio(options));
        }
        const QByteArray settingsBefore = testsupport::readFile(path("SysInfo.Ini"));
        QVERIFY(!ReadVerifyAfterWrite());
        const QList<Shown> shown = run(cmd::WriteToRadio, [](QDialog *dialog) {
            auto *write = qobject_cast<TfWriteRadio *>(dialog);
            write->findChild<QCheckBox *>(QStringLiteral("cxVerify"))->setChecked(true);
            connect(write, &TfWriteRadio::verified, write, [write] { QTimer::singleShot(0, write, &QDialog::reject); });
            QTest::mouseClick(write->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
        });
        QCOMPARE(shown.size(), 1);
        if (wrongBit) {
            QCOMPARE(shown[0].rows, (QList<QStringList>{{"Byte 160", "0xFF", "0xFE"}}));
        } else {
            QVERIFY(shown[0].rows.isEmpty());
            QCOMPARE(shown[0].result, QStringLiteral("This image and the other agree: no differences."));
        }
        // The key is there now, and every line that was there before still is.
        QVERIFY(ReadVerifyAfterWrite());
        const QByteArray settingsAfter = testsupport::readFile(path("SysInfo.Ini"));
        for (const QByteArray &line : settingsBefore.split('\n'))
            QVERIFY2(settingsAfter.contains(line), line.constData());
        QVERIFY(settingsAfter.contains("VerifyAfterWrite=1"));
    }

    // A write whose read-back fails is not verified: no differences window, the
    // failure's message, and the window's status says the write was not verified.
    void verifyWhoseReadBackFails()
    {
        TEST_STEP(start(0));
        RadioOptions options;
        options.faults.silentAt.append(*RadioStep::parse(QStringLiteral("read:5")));
        TEST_STEP(useRadio(options));
        QString status;
        const QList<Shown> shown = run(cmd::WriteToRadio, [&status](QDialog *dialog) {
            auto *write = qobject_cast<TfWriteRadio *>(dialog);
            write->findChild<QCheckBox *>(QStringLiteral("cxVerify"))->setChecked(true);
            connect(write, &TfWriteRadio::verified, write, [write, &status] {
                status = write->findChild<QLabel *>(QStringLiteral("lbStatus"))->text();
                QTimer::singleShot(0, write, &QDialog::reject);
            });
            QTest::mouseClick(write->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
        });
        QVERIFY(shown.isEmpty());
        QCOMPARE(messageTexts().join(QLatin1Char('|')), QStringLiteral("Writing Completed.|Please check all connections and communication port settings."));
        QCOMPARE(status, QStringLiteral("Writing Completed. The radio could not be read back: the write is not verified."));
    }

    // Verify Radio whose read fails, or is cancelled: nothing is compared and the image
    // stays as it is.
    void verifyRadioWithoutARead_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("the radio goes silent")
            << false << QStringList{"Please check all connections and communication port settings."};
        QTest::newRow("cancelled") << true << QStringList();
    }
    void verifyRadioWithoutARead()
    {
        QFETCH(bool, cancel);
        QFETCH(QStringList, messages);
        TEST_STEP(start(0));
        RadioOptions options;
        options.faults.silentAt.append(*RadioStep::parse(QStringLiteral("read:5")));
        TEST_STEP(useRadio(options));
        ImageDocument &document = *m_window->document();
        document.changeChannel(2, EditName::wholeChannel(2), [](RadioImage &i) { SetChannelRx(i, 2, 450.0); });
        const ImageBytes before = document.image().Bytes;
        const QList<Shown> shown = run(cmd::VerifyRadio, [cancel](QDialog *dialog) {
            const char *button = cancel ? "btnCancel" : "btnOk";
            QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
        });
        QVERIFY(shown.isEmpty());
        QCOMPARE(messageTexts(), messages);
        QVERIFY(document.image().Bytes == before);
        QVERIFY(document.isModified());   // from the edit above
    }

    // A file that cannot be compared says why, and one that is not chosen says nothing;
    // neither shows differences or changes the image.
    void compareWithFileRefused_data()
    {
        QTest::addColumn<QByteArray>("content");   // of the file chosen; "-": none chosen
        QTest::addColumn<QString>("message");      // %1: the file
        QTest::newRow("dialog cancelled") << QByteArray("-") << QString();
        QTest::newRow("not there") << QByteArray() << "Cannot open the file %1.";
        QTest::newRow("unknown model") << QByteArray("Pzz99").leftJustified(2064, '\0') << "Model Type Wrong.";
        QTest::newRow("too short") << QByteArray("P4k45").leftJustified(100, '\0')
                                   << "The file %1 is too short to be a data file.";
    }
    void compareWithFileRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        TEST_STEP(start(0));
        const QString file = path("chosen.dat");
        m_openAnswer = content == "-" ? QString() : file;
        if (!content.isEmpty() && content != "-")
            QVERIFY(testsupport::writeFile(file, content));
        const ImageBytes before = m_window->document()->image().Bytes;
        const QList<Shown> shown = run(cmd::CompareWithFile);
        QVERIFY(shown.isEmpty());
        QCOMPARE(messageTexts(), message.isEmpty() ? QStringList() : QStringList{message.arg(file)});
        QVERIFY(m_window->document()->image().Bytes == before);
        QVERIFY(!m_window->document()->isModified());
    }

    // A file of the other model is compared: the model is the first difference.
    void compareWithFileOfAnotherModel()
    {
        TEST_STEP(start(0));
        RadioImage other;
        QVERIFY(SelectModelAndBand(other, QStringLiteral("4k46"), QStringLiteral("400 - 520MHz"), 0xF6, true));
        NewImage(other);
        m_openAnswer = path("other-model.dat");
        QVERIFY(WriteDataFile(other, m_openAnswer).ok());
        const ImageBytes before = m_window->document()->image().Bytes;
        const QList<Shown> shown = run(cmd::CompareWithFile);
        QCOMPARE(shown.size(), 1);
        QVERIFY(!shown[0].rows.isEmpty());
        QCOMPARE(shown[0].rows[0].value(0), QStringLiteral("Model Type"));
        QVERIFY(m_window->document()->image().Bytes == before);
        QCOMPARE(m_window->document()->image().ModelCode, QStringLiteral("4k45"));
    }
};

QTEST_MAIN(TestCompareWindows)
#include "tst_comparewindows.moc"
