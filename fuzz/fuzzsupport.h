// Shared pieces of the fuzz targets.
#pragma once

#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzzsupport {

// Where each input is written as a file; removed when the fuzzer exits. Memory when it can be:
// QSaveFile and SQLite sync every file they write, and on a disk that would take most of each run.
inline QTemporaryDir &workDir()
{
    static QTemporaryDir dir = [] {
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        return shm.isDir() && shm.isWritable()
            ? QTemporaryDir(shm.filePath() + QStringLiteral("/vantaro-fuzz-XXXXXX"))
            : QTemporaryDir();
    }();
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        std::abort();
    }
    return dir;
}

// Readers warn about every damaged file; the fuzzer's own output is what counts.
inline void quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace fuzzsupport
