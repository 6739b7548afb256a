// The real file dialogs: a folder holding a pipe, or /proc, must not hang them, since they tell a
// file's type from its name and never read it.
#include "ui/prompts.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A hung dialog cannot fail a test from the inside: this ends the run with a word on why.
class Watchdog {
public:
    explicit Watchdog(int seconds)
        : m_thread([this, seconds] {
              for (int tenths = 0; tenths < seconds * 10 && !m_done; ++tenths)
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
              if (!m_done) {
                  std::fprintf(stderr, "FAIL: a file dialog hung reading a file to tell its type\n");
                  std::_Exit(3);
              }
          })
    {
    }
    ~Watchdog()
    {
        m_done = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

} // namespace

class TestFileDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void folderWithPipe_data();
    void folderWithPipe();

private:
    QTemporaryDir m_dir;
    int m_writer = -1;
};

void TestFileDialogs::initTestCase()
{
#ifndef Q_OS_UNIX
    QSKIP("pipes in folders are a Unix matter");
#else
    QVERIFY(m_dir.isValid());
    const QByteArray pipe = QFile::encodeName(m_dir.filePath(QStringLiteral("pipe")));
    QVERIFY(::mkfifo(pipe.constData(), 0600) == 0);
    // Someone holds the pipe open and writes nothing, as a program serving it would: opening it
    // to read then succeeds, and reading waits for ever.
    m_writer = ::open(pipe.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(m_writer >= 0);
    // Reached through a link, as /dev/stdin reaches a terminal's or a shell's pipe.
    QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("pipe")), m_dir.filePath(QStringLiteral("link"))));
    for (const char *name : {"notes.txt", "photo.jpg"}) {
        QFile f(m_dir.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not what the name says");
    }
#endif
}

void TestFileDialogs::cleanupTestCase()
{
#ifdef Q_OS_UNIX
    if (m_writer >= 0)
        ::close(m_writer);
#endif
}

void TestFileDialogs::folderWithPipe_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("folder"); // empty: the test's own
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("types");

    const QStringList names{"link", "pipe", "notes.txt", "photo.jpg"};
    // By name: a .jpg is a JPEG picture whatever it holds; a pipe is no file to read.
    const QStringList types{"Special file", "Special file", "plain text document", "JPEG image"};
    QTest::newRow("open") << false << QString() << names << types;
    QTest::newRow("save") << true << QString() << names << types;
    // /proc/kmsg is a file whose reading waits for the next kernel message; only root may read it.
    if (QFileInfo(QStringLiteral("/proc/kmsg")).isReadable())
        QTest::newRow("save, /proc") << true << QStringLiteral("/proc") << QStringList{"kmsg"} << QStringList{"unknown"};
    else
        qInfo("/proc/kmsg cannot be read by this user (root can): the /proc row is left out");
}

void TestFileDialogs::folderWithPipe()
{
    QFETCH(bool, save);
    QFETCH(QString, folder);
    QFETCH(QStringList, names);
    QFETCH(QStringList, types);
    if (folder.isEmpty())
        folder = m_dir.path();
    // The open dialog starts where the program runs; the save dialog where it is told.
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder);
    auto restore = qScopeGuard([&before] { QDir::setCurrent(before); });

    QStringList shown;
    bool listed = false;
    // Once the dialog is up: wait until it has listed the folder and told the entries' types (the
    // step that used to read them), then close it as the user would, with Escape.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *model = dialog ? dialog->findChild<QFileSystemModel *>() : nullptr;
        if (!model)
            return;
        listed = QTest::qWaitFor([&] {
            shown.clear();
            for (const QString &name : std::as_const(names))
                shown << model->type(model->index(QDir(folder).filePath(name)));
            return !shown.contains(QString());
        }, 20000);
        // The folder's later updates ask for the types again.
        QTest::qWait(2000);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QString chosen;
    {
        Watchdog watchdog(60);
        chosen = save ? Prompts::instance().saveFileName(nullptr, QStringLiteral("Save"), QStringLiteral("All Files|*.*"),
                                                         folder)
                      : Prompts::instance().openFileName(nullptr, QStringLiteral("Open"), QStringLiteral("All Files|*.*"));
    }
    QVERIFY(listed);
    QCOMPARE(chosen, QString());
    QCOMPARE(shown, types);
}

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
