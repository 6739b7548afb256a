/*
 * Puts a folder into a read-only or a full state for a test and undoes it on destruction. Without
 * root, read-only comes from owner permissions. As root it comes from a bind mount of the folder
 * onto itself, remounted read-only. A full folder is a 2 MB tmpfs mounted over the folder,
 * refilled with copies of its files and links, then a filler file written until a write comes up
 * short.
 */
#include "mounts.h"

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
    // Success needs the process to finish within 10 seconds, not crash, and exit with 0. Its
    // merged output is kept either way, for the why() message.
    const bool ok = p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    *output = QString::fromLocal8Bit(p.readAll()).trimmed();
    return ok;
}

void setFilesWritable(const QString &folder, bool writable)
{
    const QDir dir(folder);
    for (const QString &f : dir.entryList(QDir::Files)) {
        // The modes are set, not added: each file becomes owner-read only, or owner read and
        // write, and any group or other bits are dropped.
        QFile::setPermissions(dir.filePath(f), writable ? QFile::ReadOwner | QFile::WriteOwner : QFile::ReadOwner);
    }
    // The folder keeps its execute bit so that its files stay reachable; only the right to add or
    // remove entries changes.
    const QFile::Permissions folderRights = QFile::ReadOwner | QFile::ExeOwner;
    QFile::setPermissions(folder, writable ? folderRights | QFile::WriteOwner : folderRights);
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString &folder)
    : m_folder(QFileInfo(folder).absoluteFilePath())
{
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
    // Set before the remount, so that a failing remount still has its bind mount undone by
    // release().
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
    // A failed umount leaves m_mounted true, so the destructor's call tries again. Permissions are
    // restored only on the path without root, which mounts nothing.
    if (m_mounted)
        m_mounted = !run(QStringLiteral("umount"), {QStringLiteral("--lazy"), m_folder}, &output); // open files may keep it busy
    else if (m_valid)
        setFilesWritable(m_folder, true);
    m_valid = false;
}

FullFolder::FullFolder(const QString &folder)
    : m_folder(QFileInfo(folder).absoluteFilePath())
{
    if (geteuid() != 0) {
        m_why = QStringLiteral("needs root to mount a small file system");
        return;
    }
    // What the folder holds, to copy into the small file system that will hide it.
    const QDir dir(m_folder);
    QList<QPair<QString, QByteArray>> files;
    QList<QPair<QString, QString>> links;
    // The files are read into memory before the mount, because the tmpfs hides them once it lies
    // over the folder.
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        if (f.isSymLink()) {
            links.append({f.fileName(), f.symLinkTarget()});
        } else if (f.isFile()) {
            QFile in(f.filePath());
            if (in.open(QIODevice::ReadOnly))
                files.append({f.fileName(), in.readAll()});
        }
    }
    QString output;
    if (!run(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                       QStringLiteral("size=2m"), QStringLiteral("tmpfs"), m_folder},
             &output)) {
        m_why = QStringLiteral("needs the right to mount a file system: %1").arg(output);
        return;
    }
    m_mounted = true;
    // A copy that does not fit is recorded in why(), while isValid() still reports the mount.
    for (const auto &[name, bytes] : files) {
        QFile out(dir.filePath(name));
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            m_why = QStringLiteral("%1 does not fit").arg(name);
    }
    for (const auto &[name, target] : links)
        QFile::link(target, dir.filePath(name));
    QFile filler(dir.filePath(QStringLiteral("filler")));
    filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    const QByteArray block(4096, 'x');
    // Unbuffered 4096-byte writes continue until one comes up short, which leaves the file system
    // with no room.
    while (filler.write(block) == block.size()) {
    }
}

FullFolder::~FullFolder()
{
    QString output;
    if (m_mounted)
        run(QStringLiteral("umount"), {QStringLiteral("--lazy"), m_folder}, &output);
}

void FullFolder::makeRoom()
{
    QFile::remove(QDir(m_folder).filePath(QStringLiteral("filler")));
}
