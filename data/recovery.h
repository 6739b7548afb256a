// Edits that could not be stored when the program was told to end. They are kept in a file of the
// user's data folder, written whole or not at all, and the next start offers to store them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

struct RecoveredEdit {
    QString database;   // the database file's absolute path
    QString table;
    qint64 rowid = 0;   // negative: a row added and never stored
    // The row is found again by its rowid and its first field as it was last read; a table of one
    // row (a Match Summary) needs neither.
    QString keyField;
    QVariant keyValue;
    QVariantMap values; // field -> the value typed
};

namespace recovery {

// recovered-edits.json in the user's data folder.
QString filePath();

// The edits a file holds; an empty list when there is no file. False when it cannot be read.
bool read(const QString &path, QList<RecoveredEdit> *edits, QString *error);
// Writes the edits to a temporary file and renames it over `path`; no edits: the file goes.
bool write(const QString &path, const QList<RecoveredEdit> &edits, QString *error);
// The edits added to those the file holds already.
bool add(const QString &path, const QList<RecoveredEdit> &edits, QString *error);

// Stores each edit into its database, one transaction per file; returns the edits that could not
// be stored, each with its reason in `problems`.
QList<RecoveredEdit> apply(const QList<RecoveredEdit> &edits, QStringList *problems);

// "DB1.mdb, Table1, Nu 3: Result = 2-1", for messages and standard error.
QString describe(const RecoveredEdit &edit);

} // namespace recovery
