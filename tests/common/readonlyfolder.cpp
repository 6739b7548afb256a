/*
 * Makes a folder read-only for a test and restores it on destruction. Without root it uses owner
 * permissions. As root, who writes regardless of file modes, it uses a read-only bind mount of the
 * folder onto itself.
 */
#include "readonlyfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <unistd.h>

namespace {

bool run(const QString &program, const QStringList &args, QString *output)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool ok = p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    *output = QString::fromLocal8Bit(p.readAll()).trimmed();
    return ok;
}

void setFilesWritable(const QString &folder, bool writable)
{
    const QDir dir(folder);
    for (const QString &f : dir.entryList(QDir::Files)) {
        QFile::setPermissions(dir.filePath(f), writable ? QFile::ReadOwner | QFile::WriteOwner : QFile::ReadOwner);
    }
    const QFile::Permissions folderRights = QFile::ReadOwner | QFile::ExeOwner;
    QFile::setPermissions(folder, writable ? folderRights | QFile::WriteOwner : folderRights);
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString &folder)
    : m_folder(QFileInfo(folder).absoluteFilePath())
{
    // Without root only the permissions change, and no mount is tried.
    if (geteuid() != 0) {
        setFilesWritable(m_folder, false);
        m_valid = true;
        return;
    }
    QString output;
    if (!run(QStringLiteral("mount"), {QStringLiteral("--bind"), m_folder, m_folder}, &output)) {
        m_why = QStringLiteral("needs the right to mount as root: %1").arg(output);
        return;
    }
    // Set before the remount, so that release() undoes the bind mount when the remount fails.
    m_mounted = true;
    if (!run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro,bind"), m_folder}, &output)) {
        m_why = QStringLiteral("cannot remount read-only: %1").arg(output);
        release();
        return;
    }
    m_valid = true;
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    release();
}

void ReadOnlyFolder::release()
{
    QString output;
    // A failed umount leaves m_mounted true, so the destructor tries again; the permission path
    // runs only when nothing was mounted.
    if (m_mounted)
        m_mounted = !run(QStringLiteral("umount"), {QStringLiteral("--lazy"), m_folder}, &output); // open files may keep it busy
    else if (m_valid)
        setFilesWritable(m_folder, true);
    m_valid = false;
}
