#pragma once

#include <QString>

/// The write lock on a store file as another program holding it has it: a connection of its own takes
/// it at construction (creating an empty file when there is none) and keeps it until `release` or the
/// end. Main thread only.
class HeldWriteLock {
public:
    explicit HeldWriteLock(const QString& path);
    ~HeldWriteLock();
    HeldWriteLock(const HeldWriteLock&) = delete;
    HeldWriteLock& operator=(const HeldWriteLock&) = delete;

    /// False when the lock could not be taken, or after `release`.
    bool isHeld() const { return m_held; }
    /// Ends the transaction that holds the lock, writing nothing.
    void release();

private:
    QString m_connectionName;
    bool m_held = false;
};
