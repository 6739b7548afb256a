// A private program folder for a test: copies of the built databases, the pictures beside them.
#pragma once

#include <QString>
#include <QTemporaryDir>

// A program folder of the test's own: copies of DB1.mdb and DB2.mdb and the Images folder
// (linked, read-only use). The program is pointed at it for the fixture's lifetime.
class ProgramFolder {
public:
    enum Option { WithImages = 1, CopyImages = 2 };
    explicit ProgramFolder(int options = WithImages);
    ~ProgramFolder();

    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }
    QString db1() const;
    QString db2() const;
    QString images() const;
    QString file(const QString &name) const;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

// The built program folder (build output), for read-only checks.
QString builtProgramFolder();

// The user's settings are the test's own: XDG_CONFIG_HOME is a folder of the test (CTest gives
// each suite one; run alone, a temporary one).
void useTestSettings();
// Forgets the folders file dialogs last used, so they start in the user's folders again.
void forgetLastFolders();
// Names `folder` as one of the user's folders ("XDG_PICTURES_DIR", "XDG_DOWNLOAD_DIR", ...), as
// the desktop's user-dirs.dirs does.
bool useUserFolder(const char *name, const QString &folder);
