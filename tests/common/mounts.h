// Folders in the states a program meets on real disks: read-only, and full.
#pragma once

#include <QString>

// A folder made read-only the way a read-only mount makes it: as root (who writes through file
// modes) by a read-only bind mount of the folder onto itself, otherwise by its permissions.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    // False where neither way works (root without the right to mount); why() says so, for QSKIP.
    bool isValid() const { return m_valid; }
    QString why() const { return m_why; }
    // Writable again, now.
    void release();

private:
    QString m_folder;
    bool m_valid = false;
    bool m_mounted = false;
    QString m_why;
};

// A full disk: a small file system mounted over the folder, holding copies of the folder's files
// and a filler that takes every byte left. Needs root; isValid() is false elsewhere.
class FullFolder {
public:
    explicit FullFolder(const QString &folder);
    ~FullFolder();
    FullFolder(const FullFolder &) = delete;
    FullFolder &operator=(const FullFolder &) = delete;

    bool isValid() const { return m_mounted; }
    QString why() const { return m_why; }
    // Room again: the filler goes.
    void makeRoom();

private:
    QString m_folder;
    bool m_mounted = false;
    QString m_why;
};
