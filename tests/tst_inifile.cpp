// The INI reader and writer behind the settings and language files.
#include "core/inifile.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Each test writes raw bytes to one file in a temporary directory, reads or rewrites it through
// IniFile, and compares bytes exactly, so line ends, blanks and 8-bit bytes all count.
class TestIniFile : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Every test uses the same file name; init deletes the file, and QTemporaryDir removes the
    // directory with the test object.
    QString path() const { return m_dir.filePath(QStringLiteral("test.ini")); }

    // Returns true only if the file opens truncated and every byte is written. Callers QVERIFY the
    // result, so a failed setup stops the test before stale content is read.
    bool writeFile(const QByteArray &bytes) const
    {
        QFile file(path());
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

    // A file that cannot be opened reads as an empty array, so a missing file compares as empty
    // content.
    QByteArray readFile() const
    {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        return file.readAll();
    }

private slots:
    // Removing the file gives each test a clean start; missingFileReadsEmpty and
    // missingFileCreated depend on the file not existing.
    void init() { QFile::remove(path()); }

    // Each row gives file content, the section and key asked for, whether a value is expected, and
    // that value. The rows cover case-insensitive names, first-match rules, blanks, quotes,
    // comments and 8-bit bytes.
    void read_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("names in any case") << QByteArray("[sysinfo]\r\ncom=COM3\r\n")
                                           << QByteArray("SysInfo") << QByteArray("COM") << true << QByteArray("COM3");
        // Key names match without regard to case, and the first matching line wins, so "k=2" is
        // never reached.
        QTest::newRow("first key wins") << QByteArray("[S]\nK=1\nk=2\n")
                                        << QByteArray("S") << QByteArray("K") << true << QByteArray("1");
        QTest::newRow("first section wins") << QByteArray("[S]\nK=1\n[s]\nK=2\n")
                                            << QByteArray("S") << QByteArray("K") << true << QByteArray("1");
        QTest::newRow("CRLF leaves no CR") << QByteArray("[S]\r\nK=v\r\nL=w\r\n")
                                           << QByteArray("S") << QByteArray("K") << true << QByteArray("v");
        QTest::newRow("no final line end") << QByteArray("[S]\nK=v")
                                           << QByteArray("S") << QByteArray("K") << true << QByteArray("v");
        // Blanks and tabs are trimmed around section names, keys and values, but blanks inside a
        // value are kept: "a  b" stays with two blanks.
        QTest::newRow("blanks around names and values")
            << QByteArray("  [ S ]  \r\n \t K \t=  a  b \t\r\n") << QByteArray("S") << QByteArray("K") << true
            << QByteArray("a  b");
        // Quotes are dropped only when a matching pair encloses the whole value; blanks inside the
        // pair survive, as " a " shows. A mismatched pair or a lone quote is kept as text.
        QTest::newRow("double quotes dropped") << QByteArray("[S]\nK=\" a \"\n")
                                               << QByteArray("S") << QByteArray("K") << true << QByteArray(" a ");
        QTest::newRow("single quotes dropped") << QByteArray("[S]\nK='x'\n")
                                               << QByteArray("S") << QByteArray("K") << true << QByteArray("x");
        QTest::newRow("unmatched quote kept") << QByteArray("[S]\nK=\"x'\n")
                                              << QByteArray("S") << QByteArray("K") << true << QByteArray("\"x'");
        QTest::newRow("lone quote kept") << QByteArray("[S]\nK=\"\n")
                                         << QByteArray("S") << QByteArray("K") << true << QByteArray("\"");
        QTest::newRow("value holds =") << QByteArray("[S]\nK=a=b\n")
                                       << QByteArray("S") << QByteArray("K") << true << QByteArray("a=b");
        // An empty value still counts as found, and the later "K=x" is not used in its place.
        QTest::newRow("empty value is present") << QByteArray("[S]\nK=\nK=x\n")
                                                << QByteArray("S") << QByteArray("K") << true << QByteArray();
        QTest::newRow("comment line skipped") << QByteArray("[S]\n;K=1\n  ; K=2\nK=3\n")
                                              << QByteArray("S") << QByteArray("K") << true << QByteArray("3");
        QTest::newRow("line without = skipped") << QByteArray("[S]\nK\nK=1\n")
                                                << QByteArray("S") << QByteArray("K") << true << QByteArray("1");
        QTest::newRow("8-bit value raw") << QByteArray("[S]\nK=\xD6\xD0\xCE\xC4\n")
                                         << QByteArray("S") << QByteArray("K") << true
                                         << QByteArray("\xD6\xD0\xCE\xC4");
        // The two key names differ only in bit 0x20 of each byte, the bit ASCII case folding
        // flips. The lookup returns "yes" from the second line, which shows that case-insensitive
        // matching does not fold bytes above 0x7F.
        QTest::newRow("8-bit key name") << QByteArray("[S]\n\xF6\xF0=no\n\xD6\xD0=yes\n")
                                        << QByteArray("S") << QByteArray("\xD6\xD0") << true << QByteArray("yes");
        QTest::newRow("key of another section") << QByteArray("[A]\nK=1\n[B]\nL=2\n")
                                                << QByteArray("B") << QByteArray("K") << false << QByteArray();
        // Key lines before the first section header belong to no section.
        QTest::newRow("key before any section") << QByteArray("K=1\n[S]\n")
                                                << QByteArray("S") << QByteArray("K") << false << QByteArray();
        // A section name must match the whole bracketed name, not just its start.
        QTest::newRow("section prefix is not the section") << QByteArray("[SysInfo2]\nK=1\n")
                                                           << QByteArray("SysInfo") << QByteArray("K") << false
                                                           << QByteArray();
        // A UTF-8 byte-order mark before the first header does not stop that header from being
        // recognised.
        QTest::newRow("UTF-8 mark before first section") << QByteArray("\xEF\xBB\xBF[S]\r\nK=1\r\n")
                                                         << QByteArray("S") << QByteArray("K") << true
                                                         << QByteArray("1");
    }

    // Checks the optional-returning lookup and the fallback overload together, so both agree on
    // what counts as found.
    void read()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, key);
        QFETCH(bool, found);
        QFETCH(QByteArray, expected);
        QVERIFY(writeFile(content));
        const IniFile ini(path());
        QVERIFY(ini.exists());
        const auto value = ini.value(section, key);
        QCOMPARE(value.has_value(), found);
        if (found)
            QCOMPARE(*value, expected);
        // A found empty value returns empty, not the fallback, as the "empty value is present" row
        // shows.
        QCOMPARE(ini.value(section, key, "fallback"), found ? expected : QByteArray("fallback"));
    }

    // With no file, exists() is false, every lookup is absent, and the static read returns its
    // default.
    void missingFileReadsEmpty()
    {
        const IniFile ini(path());
        QVERIFY(!ini.exists());
        QVERIFY(!ini.value("S", "K").has_value());
        QCOMPARE(IniFile::read(path(), "S", "K", "dflt"), QByteArray("dflt"));
    }

    // Each row applies one setValue and save to the given content; the saved file must match the
    // expected bytes exactly.
    void writeBack_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("expected");

        // This content has a comment line, blanks around a key and its value, a blank line between
        // sections, and CR LF throughout.
        const QByteArray shipped = "; ports and language\r\n"
                                   "[SysInfo]\r\n"
                                   "  Com = COM3 \r\n"
                                   "Help=QX\r\n"
                                   "\r\n"
                                   "[Ports]\r\n"
                                   "COM5=/dev/pts/3\r\n";
        // Only the matched line is rewritten, as "COM=COM1": the key is spelled as passed to
        // setValue and the original blanks are dropped. Every other line stays byte for byte.
        QTest::newRow("key replaced in place")
            << shipped << QByteArray("sysinfo") << QByteArray("COM") << QByteArray("COM1")
            << QByteArray("; ports and language\r\n[SysInfo]\r\nCOM=COM1\r\nHelp=QX\r\n\r\n[Ports]\r\nCOM5=/dev/pts/3\r\n");
        // A new key goes after the last key line of its section, before the blank line that
        // separates it from the next section.
        QTest::newRow("key added at the end of its section")
            << shipped << QByteArray("SysInfo") << QByteArray("PicID") << QByteArray("0")
            << QByteArray("; ports and language\r\n[SysInfo]\r\n  Com = COM3 \r\nHelp=QX\r\nPicID=0\r\n\r\n"
                          "[Ports]\r\nCOM5=/dev/pts/3\r\n");
        // When the section is the last one, the new key simply ends the file.
        QTest::newRow("key added to the last section")
            << shipped << QByteArray("Ports") << QByteArray("COM6") << QByteArray("/dev/pts/4")
            << shipped + "COM6=/dev/pts/4\r\n";
        // A missing section is appended after a blank line, using the file's CR LF line end.
        QTest::newRow("section added")
            << shipped << QByteArray("Other") << QByteArray("K") << QByteArray("v")
            << shipped + "\r\n[Other]\r\nK=v\r\n";
        // Only the first of two matching keys is replaced, and the key takes the case given to
        // setValue, "k".
        QTest::newRow("only the first of two keys")
            << QByteArray("[S]\nK=1\nK=2\n") << QByteArray("S") << QByteArray("k") << QByteArray("9")
            << QByteArray("[S]\nk=9\nK=2\n");
        // New lines take the file's own line end, so an LF file gets LF.
        QTest::newRow("LF file stays LF")
            << QByteArray("[S]\nA=1\n") << QByteArray("S") << QByteArray("B") << QByteArray("2")
            << QByteArray("[S]\nA=1\nB=2\n");
        // With mixed line ends, the replaced line keeps the LF it had, and the CR LF line
        // elsewhere is untouched.
        QTest::newRow("mixed line ends kept")
            << QByteArray("[A]\nx=1\r\n[S]\nK=1\ny=2\n") << QByteArray("S") << QByteArray("K") << QByteArray("3")
            << QByteArray("[A]\nx=1\r\n[S]\nK=3\ny=2\n");
        // Replacing a key does not add a line end to an unterminated last line.
        QTest::newRow("last line without end kept")
            << QByteArray("[S]\r\nK=1\r\nH=2") << QByteArray("S") << QByteArray("K") << QByteArray("3")
            << QByteArray("[S]\r\nK=3\r\nH=2");
        // Appending after an unterminated last line first ends that line with CR LF, then adds the
        // new line with CR LF.
        QTest::newRow("key added after last line without end")
            << QByteArray("[S]\r\nH=2") << QByteArray("S") << QByteArray("K") << QByteArray("3")
            << QByteArray("[S]\r\nH=2\r\nK=3\r\n");
        // The byte-order mark stays at the start of the rewritten file.
        QTest::newRow("UTF-8 mark kept")
            << QByteArray("\xEF\xBB\xBF[S]\r\nK=1\r\n") << QByteArray("S") << QByteArray("K") << QByteArray("2")
            << QByteArray("\xEF\xBB\xBF[S]\r\nK=2\r\n");
        QTest::newRow("8-bit lines untouched")
            << QByteArray("[S]\r\nChinese=\xD3\xA2\xCE\xC4|\xD6\xD0\xCE\xC4\r\nK=\x81\r\n")
            << QByteArray("S") << QByteArray("K") << QByteArray("\xD6\xD0")
            << QByteArray("[S]\r\nChinese=\xD3\xA2\xCE\xC4|\xD6\xD0\xCE\xC4\r\nK=\xD6\xD0\r\n");
    }

    // The value must be visible in three places: right after setValue, in the saved bytes, and
    // through a fresh IniFile reading the saved file.
    void writeBack()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, expected);
        QVERIFY(writeFile(content));
        IniFile ini(path());
        ini.setValue(section, key, value);
        QCOMPARE(ini.value(section, key), std::optional<QByteArray>(value));
        QVERIFY(ini.save());
        QCOMPARE(readFile(), expected);
        QCOMPARE(IniFile(path()).value(section, key), std::optional<QByteArray>(value));
    }

    // A new file is written with CR LF line ends and keys in the order they were set, each spelled
    // as given.
    void missingFileCreated()
    {
        IniFile ini(path());
        ini.setValue("SysInfo", "Com", "COM1");
        ini.setValue("SysInfo", "PicID", "0");
        QVERIFY(ini.save());
        QCOMPARE(readFile(), QByteArray("[SysInfo]\r\nCom=COM1\r\nPicID=0\r\n"));
    }

    // The old file is replaced as a whole: a reader that has it open still sees it
    // complete, and a save that cannot be done leaves it alone.
    void saveReplacesWholeFile()
    {
        const QByteArray before = "[S]\r\nK=old\r\n";
        QVERIFY(writeFile(before));
        QFile reader(path());
        QVERIFY(reader.open(QIODevice::ReadOnly));

        IniFile ini(path());
        ini.setValue("S", "K", "new");
        QVERIFY(ini.save());
        // The reader opened before the save still reads the old bytes, which holds only if the
        // save does not write into the existing file in place.
        QCOMPARE(reader.readAll(), before);
        QCOMPARE(readFile(), QByteArray("[S]\r\nK=new\r\n"));

        // The parent directory does not exist: save fails and creates no directory on the way.
        IniFile nowhere(m_dir.filePath(QStringLiteral("missing/test.ini")));
        nowhere.setValue("S", "K", "v");
        QVERIFY(!nowhere.save());
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("missing"))));
    }

    // A file too large to be read is not a file this program may rewrite.
    void unreadFileNeverOverwritten()
    {
        // 9 MiB of filler follows a valid "K=1". K still reads as absent, so such a file is not
        // read at all, not even up to a limit.
        QByteArray huge = "[S]\r\nK=1\r\n";
        huge.append(QByteArray(9 * 1024 * 1024, 'x'));
        QVERIFY(writeFile(huge));
        IniFile ini(path());
        QVERIFY(!ini.value("S", "K").has_value());
        ini.setValue("S", "K", "2");
        QVERIFY(!ini.save());
        // Comparing the size is enough: a save would have shrunk the file to a few bytes.
        QCOMPARE(readFile().size(), huge.size());
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
