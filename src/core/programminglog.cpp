#include "core/programminglog.h"
#include "image/csvfile.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

namespace {

// Long enough for another program to put in its line; a program that died holding the
// lock leaves it free at once.
constexpr int LockWaitMs = 2000;

// Takes the lock, looking again every millisecond: another program holds it only for
// the moment its line takes, and a caller on an event loop must not sleep longer.
// (QLockFile's own wait sleeps a tenth of a second and more between looks.)
bool takeLock(QLockFile &lock)
{
    const QDeadlineTimer deadline(LockWaitMs);
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}

QString where(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString oneLine(QString text)
{
    for (QChar &c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return text;
}

} // namespace

QStringList ProgrammingLogEntry::fields() const
{
    return {time, operation, port, model, serialNumber, result, imageSha256, file};
}

ProgrammingLogEntry ProgrammingLogEntry::fromFields(const QStringList &fields)
{
    return {fields.value(0), fields.value(1), fields.value(2), fields.value(3),
            fields.value(4), fields.value(5), fields.value(6), fields.value(7)};
}

namespace ProgrammingLog {

const QStringList &columns()
{
    static const QStringList names{QStringLiteral("Time"),         QStringLiteral("Operation"),
                                   QStringLiteral("Port"),         QStringLiteral("Model"),
                                   QStringLiteral("SerialNumber"), QStringLiteral("Result"),
                                   QStringLiteral("ImageSHA256"),  QStringLiteral("File")};
    return names;
}

QString timeText(const QDateTime &when)
{
    const int offset = when.offsetFromUtc() / 60;
    const int size = qAbs(offset);
    return when.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + (offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
           + QStringLiteral("%1:%2").arg(size / 60, 2, 10, QLatin1Char('0')).arg(size % 60, 2, 10, QLatin1Char('0'));
}

QByteArray header()
{
    return line(ProgrammingLogEntry::fromFields(columns()));
}

QByteArray line(const ProgrammingLogEntry &entry)
{
    QStringList fields = entry.fields();
    for (QString &field : fields)
        field = oneLine(field);
    return CsvFields(fields).toUtf8() + '\n';
}

bool append(const QString &path, const ProgrammingLogEntry &entry, QString *error)
{
    const auto fail = [&](const QString &reason) {
        *error = QStringLiteral("Cannot write the programming log %1: %2").arg(where(path), reason);
        return false;
    };
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(QStringLiteral("its folder cannot be made"));
    QLockFile lock(path + QLatin1String(".lock"));
    lock.setStaleLockTime(0);
    if (!takeLock(lock))
        return fail(lock.error() == QLockFile::LockFailedError ? QStringLiteral("another program keeps it locked")
                                                              : QStringLiteral("its lock file cannot be made"));
    // Every write goes to the end, whatever another program wrote meanwhile; unbuffered,
    // so that the line goes in one write.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        return fail(file.errorString());
    QByteArray bytes;
    if (file.size() == 0) {
        bytes = header();
    } else if (file.seek(file.size() - 1) && file.read(1) != "\n") {
        // A line cut short (a full disk, a crash) stays a line of its own.
        bytes = "\n";
    }
    bytes += line(entry);
    if (file.write(bytes) != bytes.size())
        return fail(file.errorString());
    return true;
}

bool read(const QString &path, QList<ProgrammingLogEntry> *entries, QString *error)
{
    entries->clear();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot read the programming log %1: %2").arg(where(path), file.errorString());
        return false;
    }
    const QList<CsvRecord> records = ParseCsv(file.readAll());
    for (const CsvRecord &record : records) {
        if (record.fields != columns())
            entries->append(ProgrammingLogEntry::fromFields(record.fields));
    }
    return true;
}

bool matches(const ProgrammingLogEntry &entry, const QDate &since, const QString &serialNumber)
{
    if (!serialNumber.isEmpty() && entry.serialNumber.compare(serialNumber.trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    if (!since.isValid())
        return true;
    // The date as the line has it: the day it was where it was made.
    const QDateTime made = QDateTime::fromString(entry.time, Qt::ISODate);
    return made.isValid() && made.date() >= since;
}

} // namespace ProgrammingLog
