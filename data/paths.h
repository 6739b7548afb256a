// Where the program's data lives. Portable: beside the executable. Installed (executable in bin/,
// data in share/vantaro2002/): pictures are read from share/, and the databases are copied once
// into the user's data folder and used from there.
#pragma once

#include <QString>

namespace paths {

// Folder holding DB1.mdb and DB2.mdb.
QString databaseFolder();
// Folder holding the pictures (Images/).
QString imagesFolder();
QString db1();
QString db2();
QString image(const QString &fileName);
// Bundled font files, if any.
QString fontsFolder();

// Resolves the folders for this run (seeding the user's databases when installed).
// Returns an error message for the user when seeding failed, else empty.
QString initialize();

// Why no save may write to `path`, or empty when it may: DB1.mdb, DB2.mdb, the program's
// executable and everything in the Images folder are the program's own.
QString programFileRefusal(const QString &path);

// Tests and tools point the program at a folder of their own.
void setProgramFolder(const QString &folder);

} // namespace paths
