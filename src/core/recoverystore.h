#pragma once
// The files behind the recovery copy of unsaved changes. Every running program has
// a copy of its own, "<id>.recovery" in the recovery folder, and holds the lock file
// "<id>.lock" beside it for as long as it runs: two programs never share or remove
// each other's copy. A copy whose lock is free was left by a program that did not
// end normally; the next program to start offers it.
//
// Copies are written on a worker thread, one after the other, through a temporary
// file, so the window never waits for the disk and a crash mid-write leaves the
// previous copy whole.
#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <QThreadPool>
#include <memory>
#include <optional>

class RecoveryStore
{
public:
    explicit RecoveryStore(const QString &dir);
    // Waits for the writes still queued. The copy stays: only discard removes it.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore &) = delete;
    RecoveryStore &operator=(const RecoveryStore &) = delete;

    // This program's copy, replaced by data.
    void save(const QByteArray &data);
    // This program's copy removed (the lock stays until the program ends).
    void discard();
    // Waits until every queued write and removal is done.
    void flush();

    // The newest copy a program left behind, now this program's own copy (save and
    // discard act on it); nothing when none is left, or when this program has a
    // copy of its own already. Up to 1 MB of the file is read.
    std::optional<QByteArray> takeLeftCopy();

    QString copyPath() const;

private:
    bool lockOwn();
    void removeLeftLocks();
    QString pathOf(const QString &suffix) const;

    QString m_dir;
    QString m_id;
    std::unique_ptr<QLockFile> m_lock;
    QThreadPool m_worker;
};
