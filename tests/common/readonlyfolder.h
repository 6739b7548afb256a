// A folder made read-only the way a read-only mount makes it: as root (who writes through file
// modes) by a read-only bind mount of the folder onto itself, otherwise by its permissions.
#pragma once

#include <QString>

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
