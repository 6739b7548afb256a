// Reading back and changing a database file the way another program would: on a connection of
// its own, opened for the one statement and closed again.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

// The first value of the first row, null when there is none or the file cannot be read.
QVariant readBack(const QString &path, const QString &sql);
// The same as text.
QString readText(const QString &path, const QString &sql);
// The first value of every row.
QStringList readColumn(const QString &path, const QString &sql);
// Runs one statement with bound parameters; false when it failed.
bool execOn(const QString &path, const QString &sql, const QVariantList &params = {});

// The file's bytes, and their SHA-256, to show that nothing wrote to it.
QByteArray bytesOf(const QString &path);
QByteArray digest(const QString &path);
