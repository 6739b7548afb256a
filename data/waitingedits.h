// Edits handed to a database that are not stored yet (another program holds the file, it is
// read-only, the disk is full), counted over every data source for the main window's status bar.
#pragma once

#include <QHash>
#include <QObject>

class WaitingEdits : public QObject {
    Q_OBJECT
public:
    static WaitingEdits &instance();

    // `owner` waits with `count` edits (0: none any more).
    void set(const QObject *owner, int count);
    int count() const;
    // "1 change waiting to be stored", empty when none waits.
    QString notice() const;

signals:
    void changed();

private:
    QHash<const QObject *, int> m_counts;
};
