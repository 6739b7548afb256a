// The bundled text sources the tournament reads at run time: the fixture list (for the knockout
// slot texts) and the 2002 results. They are the files of data/seed, built into the program.
#pragma once

#include <QList>
#include <QStringList>

namespace tournament {

// The rows of a bundled seed file ("matches.csv"), each holding the named columns in the order
// asked for; empty if the file is not bundled or lacks one of them.
QList<QStringList> seedTable(const QString &fileName, const QStringList &columns);

} // namespace tournament
