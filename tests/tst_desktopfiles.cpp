// What the package tells the desktop about our data files: their type, which claims
// them by their first bytes and nothing else, and the desktop entry that opens them.
#include "testsupport.h"
#include "image/datafile.h"
#include "image/models.h"
#include <QFile>
#include <QTest>
#include <QXmlStreamReader>

namespace {

QString sourceFile(const QString &relative)
{
    return QFINDTESTDATA(QStringLiteral("../") + relative);
}

// The one type of the shared-mime-info file: its magic (strings at offset 0, the
// only kind of match it may use) and its globs.
struct MimeRule
{
    QString type;
    QList<QByteArray> magic;
    QStringList globs;
    QStringList unknown;   // matches of any other kind

    bool claims(const QByteArray &head) const
    {
        for (const QByteArray &m : magic) {
            if (head.startsWith(m))
                return true;
        }
        return false;
    }
};

MimeRule readMimeRule()
{
    MimeRule rule;
    QFile file(sourceFile(QStringLiteral("packaging/ze4k-mime.xml")));
    if (!file.open(QIODevice::ReadOnly))
        return rule;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("mime-type"))
            rule.type = a.value(QLatin1String("type")).toString();
        else if (xml.name() == QLatin1String("glob"))
            rule.globs.append(a.value(QLatin1String("pattern")).toString());
        else if (xml.name() == QLatin1String("match") && a.value(QLatin1String("type")) == QLatin1String("string")
                 && a.value(QLatin1String("offset")) == QLatin1String("0"))
            rule.magic.append(a.value(QLatin1String("value")).toLatin1());
        else if (xml.name() == QLatin1String("match"))
            rule.unknown.append(a.value(QLatin1String("value")).toString());
    }
    if (xml.hasError())
        rule.type.clear();
    return rule;
}

} // namespace

class TestDesktopFiles : public QObject
{
    Q_OBJECT
    MimeRule m_rule;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        m_rule = readMimeRule();
        QCOMPARE(m_rule.type, QStringLiteral("application/x-ze4k-data"));
        QVERIFY(!m_rule.magic.isEmpty());
        QVERIFY2(m_rule.unknown.isEmpty(), qPrintable(m_rule.unknown.join(QLatin1Char(' '))));
        // A glob would claim every file of its name without a look inside.
        QVERIFY2(m_rule.globs.isEmpty(), qPrintable(m_rule.globs.join(QLatin1Char(' '))));
    }

    // A data file the program saves, of either model and any band, is of our type.
    void savedDataFilesAreClaimed_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("band");
        QTest::addColumn<int>("bandCode");
        QTest::newRow("first model") << "4k45" << "400 - 470MHz" << 0xF5;
        QTest::newRow("second model") << "4k46" << "134 - 174MHz" << 0xF2;
        QTest::newRow("user band") << "4k46" << "410.000 - 450.000MHz" << 0xA6;
    }
    void savedDataFilesAreClaimed()
    {
        QFETCH(QString, model);
        QFETCH(QString, band);
        QFETCH(int, bandCode);
        testsupport::freshImage();
        RadioImage &image = testsupport::testImage();
        QVERIFY(SelectModelAndBand(image, model, band, quint8(bandCode), true));
        const QString path = m_dir.filePath(QStringLiteral("radio.dat"));
        QVERIFY(WriteDataFile(image, path).ok());
        QVERIFY(m_rule.claims(testsupport::readFile(path)));
    }

    // Other files called .dat are left alone: the type has no glob, and its magic
    // does not match them.
    void otherFilesAreNotClaimed_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("P4K45 is a radio\n");
        QTest::newRow("CHIRP CSV") << QByteArray("Location,Name,Frequency,Duplex,Offset\n");
        QTest::newRow("another model") << QByteArray("P4k99").append(2059, '\xFF');
        QTest::newRow("binary") << QByteArray(2064, '\0');
    }
    void otherFilesAreNotClaimed()
    {
        QFETCH(QByteArray, content);
        QVERIFY(!m_rule.claims(content));
    }

    // The desktop entry takes the file it is given and names the type.
    void desktopEntryOpensThem()
    {
        QFile file(sourceFile(QStringLiteral("packaging/ze4k.desktop")));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList exec, types;
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (line.startsWith("Exec="))
                exec.append(QString::fromUtf8(line.mid(5)));
            else if (line.startsWith("MimeType="))
                types = QString::fromUtf8(line.mid(9)).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        }
        QCOMPARE(exec, QStringList{QStringLiteral("ze4k %f")});
        QVERIFY2(types.contains(m_rule.type), qPrintable(types.join(QLatin1Char(';'))));
    }
};

QTEST_GUILESS_MAIN(TestDesktopFiles)
#include "tst_desktopfiles.moc"
