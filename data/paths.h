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

// Where a save, export or download of `typed` would land, decided before anything is written.
// Links are followed the way the write follows them (links to links and dangling links too) and
// the folder is made canonical, so `path` is the file the bytes reach; every writer writes there,
// never over the link itself. Refused, with a message naming `typed` and the file it reaches:
// anything that is not a regular file or a new name (folders, devices, pipes, sockets, links in a
// circle), anything inside the program's folders (executable, libraries, plugin, fonts,
// databases, Images, the installed share folder) and the databases of a folder given to
// protectDatabasesIn() with the files SQLite keeps beside them. Folders and
// existing files are compared by device and inode as well as by path, so a bind mount or a hard
// link to a program file is caught too.
struct WriteTarget {
    QString path;    // the file the write reaches; empty when it could not be worked out
    QString refusal; // why not, for the user; empty when the write may go ahead
    bool allowed() const { return refusal.isEmpty(); }
};
WriteTarget writeTarget(const QString &typed);
// Protects the databases of one more folder for this run (the command line's --data-folder);
// the rest of that folder may take exports.
void protectDatabasesIn(const QString &folder);

// The folder of the program's own shared libraries and plugins: the build folder, or
// lib/vantaro2002 when installed.
QString libraryFolder();

// Tests and tools point the program at a folder of their own.
void setProgramFolder(const QString &folder);

} // namespace paths
