/*
 * Keeps backups as data files under unique, dated names and removes old ones. save takes the first
 * name that is not yet taken and writes through QSaveFile, so a failed write leaves no partial
 * file under that name; it then prunes. Failures go to one replaceable reporter held in a
 * function-local static and shared by every caller. prune recognises a backup only by its name and
 * reads its date from the name, not from file times.
 */
#include "link/backups.h"
#include "core/apppaths.h"
#include "image/datafile.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cstdio>

namespace {

const char DateTimeFormat[] = "yyyy-MM-dd_HHmmss";

void printReport(const QString &message)
{
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
}

Backups::Reporter &reporter()
{
    static Backups::Reporter current = printReport;
    return current;
}

// Model codes are short letters and digits; anything else would not do in a file name.
QString safeModel(const QString &code)
{
    QString safe;
    for (QChar c : code.trimmed())
        safe += (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') ? c : QLatin1Char('_');
    return safe.isEmpty() ? QStringLiteral("unknown") : safe;
}

const QRegularExpression &backupName()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}_\\d{6})_.+_(read|write)(_\\d+)?\\.dat$"));
    return pattern;
}

} // namespace

namespace Backups {

QString fileName(const QDateTime &when, const QString &modelCode, Kind kind, int counter)
{
    QString name = when.toString(QLatin1String(DateTimeFormat)) + QLatin1Char('_') + safeModel(modelCode)
                   + (kind == AfterRead ? QLatin1String("_read") : QLatin1String("_write"));
    if (counter > 1)
        name += QLatin1Char('_') + QString::number(counter);
    return name + QLatin1String(".dat");
}

QString save(const QString &dir, const ImageBytes &image, const QString &modelCode, double bandLow,
             double bandHigh, Kind kind, const QDateTime &when)
{
    const QString folder = QDir::toNativeSeparators(dir);
    if (!QDir().mkpath(dir)) {
        report(QStringLiteral("Cannot create the backup folder %1.").arg(folder));
        return QString();
    }
    QString path;
    // Counter 1 adds no suffix, 2 adds "_2" and so on. The first name with no existing file is
    // used.
    for (int counter = 1;; ++counter) {
        path = QDir(dir).filePath(fileName(when, modelCode, kind, counter));
        if (!QFileInfo::exists(path))
            break;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        report(QStringLiteral("Cannot write the backup %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return QString();
    }
    file.write(EncodeDataFile(image, modelCode, bandLow, bandHigh, when));
    if (!file.commit()) {
        report(QStringLiteral("Cannot write the backup %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return QString();
    }
    // Pruning runs only after a successful commit, and it measures age from this backup's time
    // rather than the clock.
    prune(dir, when);
    return path;
}

QString saveImage(const RadioImage &image, Kind kind)
{
    return save(AppPaths::backupDir(), image.Bytes, image.ModelCode, image.BandLow, image.BandHigh, kind,
                QDateTime::currentDateTime());
}

void prune(const QString &dir, const QDateTime &now)
{
    // With now at 2026-12-10 21:15, files named before 2025-12-10 21:15 are removed.
    const QDateTime oldest = now.addDays(-KeepDays);
    QDir folder(dir);
    const QStringList names = folder.entryList({QStringLiteral("*.dat")}, QDir::Files);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = backupName().match(name);
        if (!match.hasMatch())
            continue;
        // A name whose date does not parse gives an invalid time, and that file is kept.
        const QDateTime made = QDateTime::fromString(match.captured(1), QLatin1String(DateTimeFormat));
        if (made.isValid() && made < oldest)
            folder.remove(name);
    }
}

void report(const QString &message)
{
    reporter()(message);
}

Reporter setReporter(Reporter next)
{
    Reporter previous = reporter();
    // An empty reporter puts printReport back, so report always has somewhere to go.
    reporter() = next ? std::move(next) : Reporter(printReport);
    return previous;
}

} // namespace Backups
