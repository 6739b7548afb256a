// CSV as RFC 4180 has it: fields may be quoted, a quote inside a quoted field is doubled, quoted
// fields may hold commas and line breaks. Used for the seed files and for exports.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace csv {

// Records of the text; blank lines are skipped. CR LF and LF both end a record.
QList<QStringList> parse(const QString &text);
// Reads a UTF-8 file; false with a message naming it when it cannot be read.
bool readFile(const QString &path, QList<QStringList> *records, QString *error);

// One field, quoted when it holds a comma, a quote or a line break.
QString field(const QString &value);
// One record, fields joined by commas, ended by CR LF.
QString record(const QStringList &values);

} // namespace csv
