// Start-up values, the settings file and the message texts of the language files.
#include "statesupport.h"
#include "core/inifile.h"
#include "core/langtexts.h"
#include "core/settings.h"
#include "image/models.h"
#include <QFile>
#include <QTest>
#include <climits>
#include <memory>

namespace {

// Ties one message key of a language file to the TLanguage member it fills and to the text that
// member holds when no file gives one. The tests loop over this table, so adding a message here
// brings it into every check at once.
struct Message
{
    // The key looked up in the [Language] section. The sparse file in messagesFromLanguageFiles
    // writes "[language]" and "confirmation" and still fills Confirmation, so section and key
    // names match in any case.
    const char *key;
    // A pointer to member, applied as texts.*m.field, so one table drives both filling and
    // comparing without naming each member.
    QString TLanguage::*field;
    // Compared through QString::fromLatin1, so this text has to stay plain Latin-1.
    const char *builtIn;
};

// Every message text with its key and the text used when no file gives one.
const Message Messages[] = {
    {"Confirmation", &TLanguage::Confirmation, "Confirmation"},
    {"ExitProgram", &TLanguage::ExitProgram, "Do you wish to exit program?"},
    {"SaveProgram", &TLanguage::SaveProgram, "Do you wish to save the changes?"},
    {"Channel", &TLanguage::Channel, "Channel"},
    {"Info", &TLanguage::Info, " Information"},
    {"OutRange", &TLanguage::OutRange, "Frequecy is Out of range."},
    {"Caution", &TLanguage::Caution, "Caution"},
    {"FileExists", &TLanguage::FileExists, "The File is exists,replace it?"},
    {"ComError", &TLanguage::ComError, "Please check all connections and communication port settings."},
    {"ModError", &TLanguage::ModError, "Model Type Wrong."},
    {"ClearData", &TLanguage::ClearData, "Do you wish to Clear Data?"},
    {"Modforce", &TLanguage::Modforce, "Do you wish to Force write data?"},
    {"ErrRange", &TLanguage::ErrRange, "The frequecy number come amiss!"},
    {"ReadOk", &TLanguage::ReadOk, "Reading Completed."},
    {"WriteOk", &TLanguage::WriteOk, "Writing Completed."},
    {"LPortError", &TLanguage::LPortError, "Cannot Open Commcmication Port."},
};

// "中文" and "英文" (Chinese, English) in GBK.
const QByteArray GbkChinese = "\xD6\xD0\xCE\xC4";
// Both arrays are put raw into the test files. The expected QStrings are the Unicode forms, so
// these rows pass only if the settings and language files are read as GBK.
const QByteArray GbkEnglish = "\xD3\xA2\xCE\xC4";

} // namespace

// Each test gets its own temporary folder from init(), writes the files it needs into it, and then
// runs start-up with testsupport::freshState on that folder. m_state keeps what start-up read, so
// later steps such as SaveSettings or ListLanguages work on that result.
class TestSettings : public QObject
{
    Q_OBJECT
    // The state the last start-up read.
    ProgramState m_state;
    // Replaced by init() before every test and every data row. QTemporaryDir removes the old
    // folder when the unique_ptr drops it.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Valid only after init() has created m_dir.
    QString filePath(const QString &name) const { return m_dir->filePath(name); }

    // A failing QVERIFY returns only from this helper and not from the test, so callers wrap the
    // call in TEST_STEP.
    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        QVERIFY(testsupport::writeFile(filePath(name), bytes));
    }

    // Raw bytes, so comparisons see the exact line endings and encoding that were written.
    QByteArray readFile(const QString &name) const { return testsupport::readFile(filePath(name)); }

    // QFINDTESTDATA gives an empty path when the shipped file is not found; the file name is then
    // reported. QFile::copy does not overwrite, so each shipped file can be copied only once into
    // a folder.
    void copyShipped(const QString &name) const
    {
        const QString source = QFINDTESTDATA(QStringLiteral("../lang/") + name);
        QVERIFY2(!source.isEmpty(), qPrintable(name));
        QVERIFY(QFile::copy(source, filePath(name)));
    }

    // The settings file, or none when content is empty; then start-up.
    void startWith(const QByteArray &content)
    {
        // Empty content means no file at all, which is not the same as an empty file; the "no
        // file" rows depend on this.
        if (!content.isEmpty())
            TEST_STEP(writeFile(QStringLiteral("SysInfo.Ini"), content));
        // Start-up reads what is in the folder now, so every file has to be written before this
        // call.
        m_state = testsupport::freshState(m_dir->path());
    }

private slots:
    // QTest calls this before each test function and each data row, so every row starts from an
    // empty folder.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // With an empty folder, start-up falls back to built-in values everywhere: program data,
    // settings, the test image and every message text.
    void startValuesWithoutFiles()
    {
        m_state = testsupport::freshState(m_dir->path());
        // The program folder always carries a trailing slash, so file names can be appended to it
        // directly.
        QCOMPARE(m_state.appDir, m_dir->path() + QLatin1Char('/'));
        QCOMPARE(m_state.productName, QStringLiteral("ZE-4K"));
        QCOMPARE(m_state.versionText, QStringLiteral(" V1.2"));
        QCOMPARE(StartImage().MaxOffset, 70.0);
        QVERIFY(m_state.serialEditable);
        QCOMPARE(ModelList.count(), 2);
        QCOMPARE(ModelList.ByIndex(0)->displayName(), QStringLiteral("ZE-4K(UHF)"));
        QCOMPARE(BandNames.count(), 8);

        // The same values as the "no file" row of loadSettings.
        QCOMPARE(m_state.settings.PortName, QStringLiteral("Com1"));
        QCOMPARE(m_state.settings.LanguageIndex, 0);
        QCOMPARE(m_state.settings.LanguageName, QStringLiteral("Chinese"));
        QCOMPARE(m_state.settings.HelpPrefix, QStringLiteral("QX"));
        QCOMPARE(m_state.settings.PicID, 1);

        QCOMPARE(testsupport::testImage().ModelCode, QStringLiteral("4k45"));
        QCOMPARE(int(testsupport::testImage().BandCode), 0xF5);
        QCOMPARE(testsupport::testImage().BandLow, 400.0);
        QCOMPARE(testsupport::testImage().BandHigh, 470.0);

        // The default language name is Chinese and there is no Chinese.Ini here, so every message
        // keeps its built-in text.
        for (const Message &m : Messages)
            QCOMPARE(m_state.texts.*m.field, QString::fromLatin1(m.builtIn));
    }

    // Each row is a SysInfo.Ini content and the five settings start-up should read from it. Keys
    // count only in [SysInfo], in any case. A number that is not whole or does not fit 32 bits
    // keeps its default. LanguageName is the item of the bar-separated Language list at
    // LanguageIndex, and it is empty when that item is missing. The index itself is kept as read.
    void loadSettings_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("portName");
        QTest::addColumn<int>("languageIndex");
        QTest::addColumn<QString>("languageName");
        QTest::addColumn<QString>("helpPrefix");
        QTest::addColumn<int>("picId");

        QTest::newRow("no file") << QByteArray() << "Com1" << 0 << "Chinese" << "QX" << 1;
        QTest::newRow("keys of another section")
            << QByteArray("[Other]\r\nCom=COM9\r\nDefaultLanguage=1\r\nPicID=3\r\n") << "Com1" << 0 << "Chinese"
            << "QX" << 1;
        // PicID is held one higher than the file value: 4 gives 5. The default 1 matches 0 in the
        // file, and saveSettings writes PicID=0 for it.
        QTest::newRow("every key, names in any case")
            << QByteArray("[sysinfo]\r\ncom=COM7\r\nHELP=HX\r\npicid=4\r\ndefaultlanguage=0\r\n"
                          "LANGUAGE=English|Chinese\r\n")
            << "COM7" << 0 << "English" << "HX" << 5;
        // "1x" is rejected as a whole rather than read as 1.
        QTest::newRow("not numbers") << QByteArray("[SysInfo]\r\nDefaultLanguage=abc\r\nPicID=1x\r\n") << "Com1" << 0
                                     << "Chinese" << "QX" << 1;
        // Both values are larger than an int holds; they fall back to the defaults instead of
        // wrapping.
        QTest::newRow("beyond 32 bits")
            << QByteArray("[SysInfo]\r\nDefaultLanguage=4294967296\r\nPicID=2147483648\r\n") << "Com1" << 0
            << "Chinese" << "QX" << 1;
        QTest::newRow("second language")
            << QByteArray("[SysInfo]\r\nDefaultLanguage=1\r\nLanguage=English|Chinese\r\n") << "Com1" << 1
            << "Chinese" << "QX" << 1;
        // The index stays 5 even though the list has two names; only the name comes out empty.
        QTest::newRow("index past the list")
            << QByteArray("[SysInfo]\r\nDefaultLanguage=5\r\nLanguage=English|Chinese\r\n") << "Com1" << 5 << ""
            << "QX" << 1;
        // Index 2 lands on the empty piece after the last bar, which gives the same empty name as
        // an index past the end.
        QTest::newRow("index at a trailing bar")
            << QByteArray("[SysInfo]\r\nDefaultLanguage=2\r\nLanguage=English|Chinese|\r\n") << "Com1" << 2 << ""
            << "QX" << 1;
        // A negative index is kept as it is and gives an empty name.
        QTest::newRow("negative index") << QByteArray("[SysInfo]\r\nDefaultLanguage=-1\r\n") << "Com1" << -1 << ""
                                        << "QX" << 1;
        QTest::newRow("largest index") << QByteArray("[SysInfo]\r\nDefaultLanguage=2147483647\r\n") << "Com1"
                                       << INT_MAX << "" << "QX" << 1;
        // A Language key that is present but empty replaces the built-in list, so the name is
        // empty rather than "Chinese".
        QTest::newRow("empty list") << QByteArray("[SysInfo]\r\nLanguage=\r\n") << "Com1" << 0 << "" << "QX" << 1;
        QTest::newRow("language named in GBK")
            << QByteArray("[SysInfo]\r\nLanguage=" + GbkChinese + "|English\r\n") << "Com1" << 0
            << QString::fromUtf8("中文") << "QX" << 1;
    }

    // QTEST compares each setting with the data column named by the string.
    void loadSettings()
    {
        QFETCH(QByteArray, content);
        startWith(content);
        QTEST(m_state.settings.PortName, "portName");
        QTEST(m_state.settings.LanguageIndex, "languageIndex");
        QTEST(m_state.settings.LanguageName, "languageName");
        QTEST(m_state.settings.HelpPrefix, "helpPrefix");
        QTEST(m_state.settings.PicID, "picId");
    }

    // Each row gives the settings file before start-up, the port the main window sets (if any),
    // and the exact bytes SaveSettings must leave. The rows show that a new file gets Com,
    // DefaultLanguage and PicID with CRLF. In an existing file only these three values are
    // rewritten. Every other line, section and byte is kept.
    void saveSettings_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("portName");   // as the main window leaves it; empty: as read
        QTest::addColumn<QByteArray>("expected");

        // With no file, the port is written exactly as set, here "COM1".
        QTest::newRow("first exit creates the file")
            << QByteArray() << "COM1" << QByteArray("[SysInfo]\r\nCom=COM1\r\nDefaultLanguage=0\r\nPicID=0\r\n");
        // Without a change, the held default "Com1" is written with its own case.
        QTest::newRow("port written as held")
            << QByteArray() << "" << QByteArray("[SysInfo]\r\nCom=Com1\r\nDefaultLanguage=0\r\nPicID=0\r\n");
        // This content has two values that are not numbers, a line of raw GBK bytes and a second
        // section. The expected output changes only the two numbers to the values held, so the GBK
        // bytes go through unchanged.
        const QByteArray shipped = "[SysInfo]\r\nCom=COM3\r\nDefaultLanguage=abc\r\nHelp=HX\r\nPicID=x\r\n"
                                   "Language=English|Chinese\r\nChinese=" + GbkEnglish + "|" + GbkChinese + "\r\n"
                                   "\r\n[Ports]\r\nCOM5=/dev/pts/7\r\n";
        QByteArray rewritten = shipped;
        rewritten.replace("DefaultLanguage=abc", "DefaultLanguage=0").replace("PicID=x", "PicID=0");
        QTest::newRow("other lines untouched") << shipped << "" << rewritten;
        QByteArray newPort = rewritten;
        newPort.replace("Com=COM3", "Com=COM12");
        QTest::newRow("new port") << shipped << "COM12" << newPort;
        // The file uses LF. The keys it lacks are added after the last key of [SysInfo], before
        // the blank line, with the same LF ending.
        QTest::newRow("missing keys added in their section")
            << QByteArray("[SysInfo]\nPicID=2147483647\n\n[Ports]\nCOM5=x\n") << ""
            << QByteArray("[SysInfo]\nPicID=2147483647\nCom=Com1\nDefaultLanguage=0\n\n[Ports]\nCOM5=x\n");
        // A character the code page lacks is written as "?", also half a surrogate pair at the end.
        QTest::newRow("port ending in half a character")
            << QByteArray() << QString(QStringLiteral("COM7") + QChar(0xD83D))
            << QByteArray("[SysInfo]\r\nCom=COM7?\r\nDefaultLanguage=0\r\nPicID=0\r\n");
        // The values are read and written back unchanged: PicID -5 is held as -4, and saving takes
        // the one off again.
        QTest::newRow("negative numbers kept")
            << QByteArray("[SysInfo]\r\nCom=COM2\r\nDefaultLanguage=-3\r\nPicID=-5\r\n") << ""
            << QByteArray("[SysInfo]\r\nCom=COM2\r\nDefaultLanguage=-3\r\nPicID=-5\r\n");
    }

    // The port is only changed when the row gives one, as the main window does. The written file
    // is compared byte for byte.
    void saveSettings()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, portName);
        QFETCH(QByteArray, expected);
        startWith(content);
        if (!portName.isEmpty())
            m_state.settings.PortName = portName;
        QVERIFY(SaveSettings(m_state.settings));
        QCOMPARE(readFile(QStringLiteral("SysInfo.Ini")), expected);
    }

    // ListLanguages takes file names from the Language list and display names from the key named
    // after the current language. With no such key, the built-in pair is used in its own order,
    // whatever the file list holds.
    void listLanguages_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("languageName");
        QTest::addColumn<QStringList>("displayNames");
        QTest::addColumn<QStringList>("fileNames");

        const QStringList chineseNames{QString::fromUtf8("中文"), QString::fromUtf8("英文")};
        const QStringList defaultFiles{"Chinese", "English"};
        QTest::newRow("no file") << QByteArray() << "Chinese" << chineseNames << defaultFiles;

        const QByteArray shipped = "[SysInfo]\r\nLanguage=English|Chinese\r\nEnglish=English|Chinese\r\n"
                                   "Chinese=" + GbkEnglish + "|" + GbkChinese + "\r\n";
        const QStringList shippedFiles{"English", "Chinese"};
        QTest::newRow("names in Chinese")
            << shipped << "Chinese" << QStringList{QString::fromUtf8("英文"), QString::fromUtf8("中文")}
            << shippedFiles;
        QTest::newRow("names in English") << shipped << "English" << QStringList{"English", "Chinese"}
                                          << shippedFiles;
        QTest::newRow("language without its key") << shipped << "French" << chineseNames << shippedFiles;
        // The empty piece after a trailing bar is dropped from both lists. In loadSettings that
        // piece still counts for the index.
        QTest::newRow("trailing bar adds nothing")
            << QByteArray("[SysInfo]\r\nLanguage=A|B|\r\nA=x|y|\r\n") << "A" << QStringList{"x", "y"}
            << QStringList{"A", "B"};
        // Keys that are present but empty give empty lists, not the built-in names.
        QTest::newRow("empty values") << QByteArray("[SysInfo]\r\nLanguage=\r\nA=\r\n") << "A" << QStringList()
                                      << QStringList();
        // The key name itself is GBK and is matched after decoding.
        QTest::newRow("key named in GBK")
            << QByteArray("[SysInfo]\r\nLanguage=" + GbkChinese + "|English\r\n" + GbkChinese + "=" + GbkChinese
                          + "|English\r\n")
            << QString::fromUtf8("中文") << QStringList{QString::fromUtf8("中文"), "English"}
            << QStringList{QString::fromUtf8("中文"), "English"};
    }

    // LanguageName is set after start-up, so the row chooses which key gives the display names
    // without the file being read again.
    void listLanguages()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, languageName);
        startWith(content);
        m_state.settings.LanguageName = languageName;
        QStringList displayNames, fileNames;
        ListLanguages(m_state.settings.LanguageName, displayNames, fileNames);
        QTEST(displayNames, "displayNames");
        QTEST(fileNames, "fileNames");
    }

    void messagesFromLanguageFiles()
    {
        // Every key with its text in GBK; the next language gives one text empty, one
        // cut inside a character, and leaves the others out.
        QByteArray full = "[Other]\r\nConfirmation=wrong section\r\n[Language]\r\n";
        // Each expected text is the GBK name followed by the key, so a match shows that the text
        // came from the file. The Confirmation line under [Other] must not be used.
        for (const Message &m : Messages)
            full += QByteArray(m.key) + '=' + GbkChinese + m.key + "\r\n";
        TEST_STEP(writeFile(QStringLiteral("Chinese.Ini"), full));
        // LF endings, a lower-case section and key, an unknown key, and "OK" followed by a lone
        // GBK lead byte.
        TEST_STEP(writeFile(QStringLiteral("Sparse.Ini"), "[language]\nconfirmation=\nUnknown=x\nReadOk=OK\xD6\n"));
        // Start-up reads Chinese.Ini because the default language name is Chinese.
        m_state = testsupport::freshState(m_dir->path());

        for (const Message &m : Messages)
            QCOMPARE(m_state.texts.*m.field, QString::fromUtf8("中文") + QLatin1String(m.key));

        // ReadMessages reads another language file directly, by its base name.
        m_state.texts = ReadMessages(QStringLiteral("Sparse"));
        // An empty value still counts as given: the text becomes empty, not the built-in one.
        QCOMPARE(m_state.texts.Confirmation, QString());
        // A text cut inside a character keeps a mark of it.
        QCOMPARE(m_state.texts.ReadOk, QStringLiteral("OK") + QChar(QChar::ReplacementCharacter));
        // Keys missing from Sparse.Ini get built-in texts, not the Chinese ones read before, so
        // ReadMessages returns a full new set.
        for (const Message &m : Messages) {
            if (qstrcmp(m.key, "Confirmation") != 0 && qstrcmp(m.key, "ReadOk") != 0)
                QCOMPARE(m_state.texts.*m.field, QString::fromLatin1(m.builtIn));
        }

        // A language file that does not exist gives the built-in texts.
        m_state.texts = ReadMessages(QStringLiteral("Missing"));
        QCOMPARE(m_state.texts.Confirmation, QStringLiteral("Confirmation"));
    }

    // The files shipped with the program: English first, and choosing the second
    // language brings the Chinese texts at the next start.
    void shippedFiles()
    {
        // The shipped files come from the lang folder next to the tests.
        TEST_STEP(copyShipped(QStringLiteral("SysInfo.Ini")));
        TEST_STEP(copyShipped(QStringLiteral("English.Ini")));
        TEST_STEP(copyShipped(QStringLiteral("Chinese.Ini")));
        m_state = testsupport::freshState(m_dir->path());
        QCOMPARE(m_state.settings.LanguageIndex, 0);
        QCOMPARE(m_state.settings.LanguageName, QStringLiteral("English"));
        QCOMPARE(m_state.texts.ExitProgram, QStringLiteral("Do you wish to exit program?"));
        QStringList displayNames, fileNames;
        ListLanguages(m_state.settings.LanguageName, displayNames, fileNames);
        QCOMPARE(fileNames, (QStringList{"English", "Chinese"}));
        QCOMPARE(displayNames, (QStringList{"English", "Chinese"}));

        const QByteArray before = readFile(QStringLiteral("SysInfo.Ini"));
        m_state.settings.LanguageIndex = 1;
        // The expected file differs from the shipped one only in the DefaultLanguage line, so the
        // upper-cased port has to write a Com line identical to the shipped one.
        m_state.settings.PortName = m_state.settings.PortName.toUpper();
        QVERIFY(SaveSettings(m_state.settings));
        QByteArray expected = before;
        expected.replace("DefaultLanguage=0", "DefaultLanguage=1");
        QCOMPARE(readFile(QStringLiteral("SysInfo.Ini")), expected);

        // A second start-up reads the saved index and so loads Chinese.Ini.
        m_state = testsupport::freshState(m_dir->path());
        QCOMPARE(m_state.settings.LanguageIndex, 1);
        QCOMPARE(m_state.settings.LanguageName, QStringLiteral("Chinese"));
        QCOMPARE(m_state.texts.Confirmation, QString::fromUtf8("确认"));
        QCOMPARE(m_state.texts.ExitProgram, QString::fromUtf8("您确定要退出程序吗?"));
        // Every message must come from the shipped Chinese file and be decoded without replacement
        // characters.
        for (const Message &m : Messages) {
            const QString text = m_state.texts.*m.field;
            QVERIFY2(text != QLatin1String(m.builtIn) && !text.contains(QChar::ReplacementCharacter), m.key);
        }
        displayNames.clear();
        fileNames.clear();
        ListLanguages(m_state.settings.LanguageName, displayNames, fileNames);
        // The display names are in the Chinese key's order, which follows the file list: English
        // first.
        QCOMPARE(displayNames, (QStringList{QString::fromUtf8("英文"), QString::fromUtf8("中文")}));
    }
};

// No widgets are needed, so the test runs with a QCoreApplication.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
