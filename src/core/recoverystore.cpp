#include "core/recoverystore.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

namespace {

const char CopySuffix[] = ".recovery";
const char LockSuffix[] = ".lock";
constexpr qint64 ReadLimit = 1024 * 1024;

// A lock held by a program that is no longer running is free, however young; one
// held by a running program is taken, however old.
std::unique_ptr<QLockFile> tryLock(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

} // namespace

RecoveryStore::RecoveryStore(const QString &dir)
    : m_dir(dir)
{
    m_worker.setMaxThreadCount(1);
}

RecoveryStore::~RecoveryStore()
{
    flush();
}

QString RecoveryStore::pathOf(const QString &suffix) const
{
    return QDir(m_dir).filePath(m_id + suffix);
}

QString RecoveryStore::copyPath() const
{
    return m_id.isEmpty() ? QString() : pathOf(QLatin1String(CopySuffix));
}

bool RecoveryStore::lockOwn()
{
    if (m_lock)
        return true;
    if (!QDir().mkpath(m_dir))
        return false;
    // The process number tells copies apart while they run; the random part keeps a
    // later program with the same number off a copy left by an earlier one.
    m_id = QStringLiteral("ze4k-%1-%2")
               .arg(QCoreApplication::applicationPid())
               .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    m_lock = tryLock(pathOf(QLatin1String(LockSuffix)));
    if (!m_lock)
        m_id.clear();
    return bool(m_lock);
}

void RecoveryStore::save(const QByteArray &data)
{
    if (!lockOwn())
        return;
    m_worker.start([path = copyPath(), data] {
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size())
            file.commit();
    });
}

void RecoveryStore::discard()
{
    if (!m_lock)
        return;
    m_worker.start([path = copyPath()] { QFile::remove(path); });
}

void RecoveryStore::flush()
{
    m_worker.waitForDone();
}

// Locks of programs that ended without their copy (killed with nothing unsaved) are
// cleared away; a free lock file goes when it is unlocked.
void RecoveryStore::removeLeftLocks()
{
    const QDir dir(m_dir);
    for (const QFileInfo &lockFile : dir.entryInfoList({QLatin1Char('*') + QLatin1String(LockSuffix)}, QDir::Files)) {
        if (!dir.exists(lockFile.completeBaseName() + QLatin1String(CopySuffix)))
            tryLock(lockFile.filePath());
    }
}

std::optional<QByteArray> RecoveryStore::takeLeftCopy()
{
    if (m_lock)
        return std::nullopt;
    removeLeftLocks();
    QFileInfoList copies = QDir(m_dir).entryInfoList({QLatin1Char('*') + QLatin1String(CopySuffix)}, QDir::Files);
    std::sort(copies.begin(), copies.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.lastModified() > b.lastModified();
    });
    for (const QFileInfo &copy : copies) {
        const QString id = copy.completeBaseName();
        auto lock = tryLock(QDir(m_dir).filePath(id + QLatin1String(LockSuffix)));
        if (!lock)
            continue;   // its program is running
        QFile file(copy.filePath());
        if (!file.exists())
            continue;   // removed by its program just now
        m_id = id;
        m_lock = std::move(lock);
        // An unreadable copy reads as empty: damaged, and the caller says so.
        return file.open(QIODevice::ReadOnly) ? file.read(ReadLimit) : QByteArray();
    }
    return std::nullopt;
}
