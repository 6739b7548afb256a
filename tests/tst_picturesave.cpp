// Save As.. of the picture window: what it writes (the picture with the drawing, as shown), in
// which format, under which name, where the dialog starts, and what it refuses (program files,
// by their names and through links).
#include "common/drawingtools.h"
#include "common/guitest.h"
#include "common/testsupport.h"
#include "common/userinput.h"
#include "photos/drawingarea.h"
#include "photos/picturewindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace drawing;

class TestPictureSave : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savesWhatTheWindowShows_data();
    void savesWhatTheWindowShows();
    void refusedName_data();
    void refusedName();
    void replacingAskedForTheAddedExtension_data();
    void replacingAskedForTheAddedExtension();
    void failuresAreReported_data();
    void failuresAreReported();
    void programFilesRefused_data();
    void programFilesRefused();
    void linkToOwnFileWritesItsTarget();
    void startsInPicturesThenTheLastFolder();

private:
    DrawingArea *area() const { return m_window->drawingArea(); }
    // A red line, 7 pixels wide, across both halves of the picture.
    void drawLine();
    bool saveAs(const QString &name, const QString &type = QString());
    QStringList filesInFolder() const;

    QTemporaryDir m_dir;
    std::unique_ptr<FakePrompts> m_prompts;
    QPointer<PictureWindow> m_window;
};

void TestPictureSave::init()
{
    QVERIFY(m_dir.isValid());
    for (const QString &f : filesInFolder())
        QFile::remove(m_dir.filePath(f));
    const QString picture = m_dir.filePath(QStringLiteral("photo.bmp"));
    QVERIFY(testPicture().save(picture));
    m_prompts = std::make_unique<FakePrompts>();
    m_window = openPictureWindow();
    QVERIFY(m_window);
    QCOMPARE(m_window->showPicture(picture), PictureWindow::Shown::Picture);
}

void TestPictureSave::cleanup()
{
    delete m_window;
    m_prompts.reset();
}

QStringList TestPictureSave::filesInFolder() const
{
    return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

void TestPictureSave::drawLine()
{
    guitest::chooseComboItem(m_window->findChild<QComboBox *>(QStringLiteral("Combo1")), QStringLiteral("7"));
    m_prompts->setNextColor(kRed);
    QVERIFY(user::clickButton(m_window, QStringLiteral("Command4")));
    stroke(area(), {{20, 100}, {280, 100}});
    m_prompts->clear();
}

bool TestPictureSave::saveAs(const QString &name, const QString &type)
{
    m_prompts->setNextFileName(name, type);
    return user::clickButton(m_window, QStringLiteral("Command2"));
}

void TestPictureSave::savesWhatTheWindowShows_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("type"); // chosen in the dialog; empty: its first, "Gif File"
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("format");

    QTest::newRow("gif") << "out.gif" << "" << "out.gif" << QByteArray("gif");
    QTest::newRow("bmp") << "out.bmp" << "Bitmap File" << "out.bmp" << QByteArray("bmp");
    QTest::newRow("jpg") << "out.jpg" << "Jpg File" << "out.jpg" << QByteArray("jpeg");
    QTest::newRow("JPG, upper case") << "OUT.JPG" << "" << "OUT.JPG" << QByteArray("jpeg");
    // The name's own extension wins over the type chosen.
    QTest::newRow("png, Bitmap File chosen") << "out.png" << "Bitmap File" << "out.png" << QByteArray("png");
    QTest::newRow("jpeg, Gif File chosen") << "out.jpeg" << "Gif File" << "out.jpeg" << QByteArray("jpeg");
    // No extension: the chosen type's.
    QTest::newRow("no extension, Jpg File") << "noext" << "Jpg File" << "noext.jpg" << QByteArray("jpeg");
    QTest::newRow("no extension, Gif File") << "noext" << "Gif File" << "noext.gif" << QByteArray("gif");
    QTest::newRow("no extension, Bitmap File") << "noext" << "Bitmap File" << "noext.bmp" << QByteArray("bmp");
    QTest::newRow("ending in a dot") << "dot." << "Jpg File" << "dot.jpg" << QByteArray("jpeg");
}

void TestPictureSave::savesWhatTheWindowShows()
{
    QFETCH(QString, typed);
    QFETCH(QString, type);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);
    drawLine();
    const QImage shown = shownInArea(area());
    QCOMPARE(shown.size(), QSize(300, 200));

    QVERIFY(saveAs(m_dir.filePath(typed), type));
    QCOMPARE(m_prompts->shown.last().kind, FakePrompts::Shown::SaveFile);
    QCOMPARE(m_prompts->shown.last().filter, QStringLiteral("Gif File|*.gif|Bitmap File|*.bmp|Jpg File|*.jpg"));
    QCOMPARE(m_prompts->messages().size(), 0);
    QStringList files{QStringLiteral("photo.bmp"), written};
    files.sort();
    QCOMPARE(filesInFolder(), files);

    QImageReader reader(m_dir.filePath(written));
    QCOMPARE(reader.format(), format);
    const QImage saved = reader.read();
    if (format == "jpeg") {
        // Lossy: the flat parts and the middle of the line keep their colours.
        QCOMPARE(saved.size(), shown.size());
        for (const QPoint at : {QPoint(60, 100), QPoint(240, 100), QPoint(60, 20), QPoint(240, 180)})
            QVERIFY2(near(saved.pixelColor(at), shown.pixelColor(at), 24),
                     qPrintable(QStringLiteral("%1,%2 is %3").arg(at.x()).arg(at.y()).arg(saved.pixelColor(at).name())));
    } else {
        QCOMPARE(largestDifference(saved, shown), 0);
    }
    QCOMPARE(shown.pixelColor(60, 100), kRed);
    // Saved: closing asks nothing.
    guitest::pressKey(Qt::Key_Escape);
    QTRY_VERIFY(m_window.isNull());
    QCOMPARE(m_prompts->messages().size(), 0);
}

void TestPictureSave::refusedName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("text file") << "notes.txt";
    QTest::newRow("database") << "copy.mdb";
    QTest::newRow("unknown extension") << "picture.xyz";
}

void TestPictureSave::refusedName()
{
    QFETCH(QString, typed);
    drawLine();
    QVERIFY(saveAs(m_dir.filePath(typed), QStringLiteral("Jpg File")));
    const QList<FakePrompts::Shown> messages = m_prompts->messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).icon, Prompts::Icon::Warning);
    QVERIFY2(messages.at(0).text.contains(QDir::toNativeSeparators(m_dir.filePath(typed))), qPrintable(messages.at(0).text));
    QVERIFY2(messages.at(0).text.contains(QStringLiteral(".gif, .bmp, .jpg or .png")), qPrintable(messages.at(0).text));
    QCOMPARE(filesInFolder(), QStringList{QStringLiteral("photo.bmp")});
    QVERIFY(area()->hasUnsavedDrawing());
}

void TestPictureSave::replacingAskedForTheAddedExtension_data()
{
    QTest::addColumn<Prompts::Answer>("answer");
    QTest::newRow("replace") << Prompts::Answer::Yes;
    QTest::newRow("keep") << Prompts::Answer::No;
}

void TestPictureSave::replacingAskedForTheAddedExtension()
{
    QFETCH(Prompts::Answer, answer);
    const QString existing = m_dir.filePath(QStringLiteral("holiday.jpg"));
    QFile old(existing);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older file");
    old.close();
    drawLine();

    // The dialog asked about "holiday"; "holiday.jpg" is another file.
    m_prompts->setNextAnswer(answer);
    QVERIFY(saveAs(m_dir.filePath(QStringLiteral("holiday")), QStringLiteral("Jpg File")));
    const QList<FakePrompts::Shown> messages = m_prompts->messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).buttons, Prompts::Buttons::YesNo);
    QVERIFY(messages.at(0).text.contains(QDir::toNativeSeparators(existing)));
    QCOMPARE(header(existing, 13) == "an older file", answer == Prompts::Answer::No);
    QCOMPARE(area()->hasUnsavedDrawing(), answer == Prompts::Answer::No);
}

void TestPictureSave::failuresAreReported_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<bool>("message");
    QTest::newRow("missing folder, gif") << QStringLiteral("missing/out.gif") << true << true;
    QTest::newRow("missing folder, bmp") << QStringLiteral("missing/out.bmp") << true << true;
    QTest::newRow("missing folder, jpg") << QStringLiteral("missing/out.jpg") << true << true;
    QTest::newRow("no picture") << QStringLiteral("out.bmp") << false << true;
    QTest::newRow("cancelled") << QString() << true << false;
}

void TestPictureSave::failuresAreReported()
{
    QFETCH(QString, name);
    QFETCH(bool, withPicture);
    QFETCH(bool, message);
    QTemporaryDir target;
    if (!withPicture) {
        m_window->showPicture(target.filePath(QStringLiteral("nothing.jpg")));
        QVERIFY(!area()->hasPicture());
        m_prompts->clear();
    }
    const QString path = name.isEmpty() ? QString() : target.filePath(name);
    QVERIFY(saveAs(path));

    const QList<FakePrompts::Shown> messages = m_prompts->messages();
    QCOMPARE(messages.size(), message ? 1 : 0);
    if (message) {
        QCOMPARE(messages.at(0).icon, Prompts::Icon::Warning);
        const QString says = withPicture ? QDir::toNativeSeparators(path) : QStringLiteral("no picture");
        QVERIFY2(messages.at(0).text.contains(says), qPrintable(messages.at(0).text));
    }
    // Without a picture there is nothing to ask where to save.
    QCOMPARE(m_prompts->shown.size() - messages.size(), withPicture ? 1 : 0);
    QCOMPARE(QDir(target.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void TestPictureSave::programFilesRefused_data()
{
    QTest::addColumn<QString>("name"); // in the program folder
    QTest::addColumn<QString>("link"); // empty: the name typed; else a link in the user's folder to it
    QTest::addColumn<QString>("says");
    const QString own = QStringLiteral("one of this program's own files");
    QTest::newRow("DB1.mdb") << "DB1.mdb" << "" << own;
    QTest::newRow("DB2.mdb") << "DB2.mdb" << "" << own;
    QTest::newRow("a photo") << "Images/home.jpg" << "" << own;
    QTest::newRow("new file in Images") << "Images/mine.png" << "" << "Images folder";
    QTest::newRow("DB1.mdb by another path") << "Images/../DB1.mdb" << "" << own;
    QTest::newRow("link to DB1.mdb") << "DB1.mdb" << "saved.bmp" << own;
    QTest::newRow("link to a photo") << "Images/home.jpg" << "holiday.jpg" << own;
    QTest::newRow("dangling link into Images") << "Images/mine.png" << "new.png" << "Images folder";
}

void TestPictureSave::programFilesRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, link);
    QFETCH(QString, says);
    ProgramFolder program(ProgramFolder::CopyImages);
    QVERIFY(program.isValid());
    const QString target = program.file(name);
    const QByteArray before = header(target, 1 << 24);
    QString typed = target;
    if (!link.isEmpty()) {
        typed = m_dir.filePath(link);
        QVERIFY(QFile::link(target, typed));
    }
    drawLine();

    // As if the dialog's own question about replacing it had been answered Yes.
    QVERIFY(saveAs(typed));
    const QList<FakePrompts::Shown> messages = m_prompts->messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).icon, Prompts::Icon::Warning);
    QVERIFY2(messages.at(0).text.contains(says), qPrintable(messages.at(0).text));
    QVERIFY2(messages.at(0).text.contains(QDir::toNativeSeparators(typed)), qPrintable(messages.at(0).text));
    QCOMPARE(header(target, 1 << 24), before);
    QCOMPARE(QFileInfo::exists(target), !before.isEmpty());
    QVERIFY(link.isEmpty() || QFileInfo(typed).isSymLink());
    QVERIFY(area()->hasUnsavedDrawing());
}

// A link to a picture of the user's own: the picture it names is written, the link stays.
void TestPictureSave::linkToOwnFileWritesItsTarget()
{
    QTemporaryDir elsewhere;
    const QString own = elsewhere.filePath(QStringLiteral("mine.bmp"));
    QVERIFY(testPicture().save(own));
    const QString link = m_dir.filePath(QStringLiteral("shortcut.bmp"));
    QVERIFY(QFile::link(own, link));
    drawLine();
    QVERIFY(saveAs(link));
    QCOMPARE(m_prompts->messages().size(), 0);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(largestDifference(QImage(own), shownInArea(area())), 0);
    QVERIFY(!area()->hasUnsavedDrawing());
}

// The first Save As opens in the user's Pictures folder; later ones where the last picture went.
void TestPictureSave::startsInPicturesThenTheLastFolder()
{
    forgetLastFolders();
    QTemporaryDir pictures;
    QVERIFY(useUserFolder("XDG_PICTURES_DIR", pictures.path()));
    drawLine();
    QVERIFY(saveAs(QString()));
    QCOMPARE(m_prompts->shown.last().suggested, pictures.path());

    QTemporaryDir chosen;
    QVERIFY(saveAs(chosen.filePath(QStringLiteral("first.png"))));
    QVERIFY(QFile::exists(chosen.filePath(QStringLiteral("first.png"))));
    stroke(area(), {{10, 10}, {50, 50}});
    QVERIFY(saveAs(QString()));
    QCOMPARE(m_prompts->shown.last().suggested, chosen.path());
    // Open starts there too.
    QVERIFY(user::clickButton(m_window, QStringLiteral("Command1")));
    QCOMPARE(m_prompts->shown.last().kind, FakePrompts::Shown::OpenFile);
    QCOMPARE(m_prompts->shown.last().suggested, chosen.path());
    forgetLastFolders();
}

QTEST_MAIN(TestPictureSave)
#include "tst_picturesave.moc"
