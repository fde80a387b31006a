#include "link/parallelread.h"
#include "image/datafile.h"
#include "link/readintoimage.h"
#include "link/transferlog.h"
#include <QDir>
#include <QSet>

namespace {

// What no file system takes in a name (Windows' list, the widest).
QString fileNamePart(const QString &text)
{
    static const QString refused = QStringLiteral("<>:\"/\\|?*");
    QString name = text;
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || refused.contains(c))
            c = QLatin1Char('_');
    }
    return name;
}

} // namespace

ParallelRead::ParallelRead(const QStringList &ports, const QString &folder, QObject *parent)
    : ParallelClone(ports, parent), m_folder(folder), m_ends(ports.size())
{
    for (int i = 0; i < int(m_radios.size()); ++i) {
        m_reads.push_back(std::make_unique<ReadIntoImage>());
        ReadIntoImage &read = *m_reads[i];
        // A read's line waits for its file.
        read.setLoggedByCaller(true);
        follow(i, read.session(), Phase::Reading);
        // No window waits to close: a radio read in full ends at once, its port let go
        // (the end byte is out by then), rather than after the session's linger.
        connect(&read, &ReadIntoImage::completed, this, [this, i] { m_reads[i]->cancel(); }, Qt::QueuedConnection);
        connect(&read, &ReadIntoImage::ended, this, [this, i](const TransferEnd &end) {
            if (isEnd(m_radios[i].phase))
                return;
            m_ends[i] = end;
            this->end(i, end);
        });
    }
}

ParallelRead::~ParallelRead() = default;

void ParallelRead::start(const RadioImage &base)
{
    for (int i = 0; i < int(m_radios.size()); ++i) {
        begin(i, base);
        if (m_reads[i]->openPort(m_radios[i].port))
            m_reads[i]->startAttempt(base);
    }
}

void ParallelRead::stop(int index)
{
    m_reads[index]->cancel();
}

QStringList ParallelRead::fileNames(const QStringList &serialNumbers, const QStringList &portNames)
{
    QStringList names;
    QList<bool> bySerial;
    for (int i = 0; i < portNames.size(); ++i) {
        const QString serial = fileNamePart(serialNumbers.value(i).trimmed());
        bySerial << !serial.isEmpty();
        names << (serial.isEmpty() ? fileNamePart(portNames[i]) : serial);
    }
    // A name two radios would share (in any letter case, as some file systems see it)
    // goes to neither: those named by serial number take their port's name instead.
    const auto shared = [&names](int i) {
        for (int j = 0; j < names.size(); ++j) {
            if (j != i && names[j].compare(names[i], Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    QList<int> renamed;
    for (int i = 0; i < names.size(); ++i) {
        if (bySerial[i] && shared(i))
            renamed << i;
    }
    for (int i : renamed)
        names[i] = fileNamePart(portNames[i]);
    // Ports whose names differ only where a file name cannot tell them apart.
    QSet<QString> taken;
    for (QString &name : names) {
        QString unique = name;
        for (int n = 2; taken.contains(unique.toLower()); ++n)
            unique = name + QLatin1Char('_') + QString::number(n);
        taken.insert(unique.toLower());
        name = unique + QLatin1String(".dat");
    }
    return names;
}

// Every radio has ended: the names are decided together, so that no file is named by a
// serial number two radios share.
void ParallelRead::allEnded()
{
    QStringList serials, ports;
    for (int i = 0; i < int(m_radios.size()); ++i) {
        const bool read = m_radios[i].phase == Phase::Read;
        serials << (read ? m_ends[i].serialNumber() : QString());
        ports << portName(i);
    }
    const QStringList names = fileNames(serials, ports);
    for (int i = 0; i < int(m_radios.size()); ++i) {
        Radio &radio = m_radios[i];
        ProgrammingLogEntry line = TransferLog::entry(m_ends[i], ports[i], QString());
        if (radio.phase == Phase::Read) {
            const QString path = QDir(m_folder).filePath(names[i]);
            RadioImage image = m_reads[i]->image();
            const DataFileResult saved = WriteDataFile(image, path);
            if (saved.ok())
                radio.file = line.file = path;
            else
                radio.fileError = line.result = saved.message(QString());
        }
        TransferLog::record(line);
    }
}
