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
