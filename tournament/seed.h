// The bundled text sources the tournament reads at run time: the fixture list (for the knockout
// slot texts) and the 2002 results. They are the files of data/seed, built into the program.
#pragma once

#include <QList>
#include <QStringList>

namespace tournament {

// The records of a bundled seed file ("matches.csv"), header first; empty if it is not bundled.
QList<QStringList> seedRecords(const QString &fileName);

// Index of a header's column by name, -1 when missing.
int seedColumn(const QStringList &header, const QString &name);

} // namespace tournament
