// The database files found read-only in this run. The user is told once per file, at the first
// edit that cannot be stored; the main window shows the files here for as long as they stay so.
#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

class ReadOnlyFiles : public QObject {
    Q_OBJECT
public:
    static ReadOnlyFiles &instance();

    // A data source opened `path` and found it read-only, or writable again.
    void setReadOnly(const QString &path, bool readOnly);
    // Looks at an existing file without opening it (a database no window has opened yet).
    void check(const QString &path);
    // Looks again at every file found read-only (one of them was found writable again).
    void recheck();
    bool isReadOnly(const QString &path) const;
    // The read-only files' names ("DB1.mdb"), sorted.
    QStringList fileNames() const;
    // True once per file and run: the caller tells the user that edits cannot be stored.
    bool takeFirstReport(const QString &path);
    // Forgets everything (a test's fresh start).
    void reset();

    // "DB1.mdb is read-only: changes cannot be stored", empty when no file is read-only.
    QString notice() const;

signals:
    void changed();

private:
    QStringList m_paths;
    QSet<QString> m_reported;
};
