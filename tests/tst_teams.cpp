// The group frames, the two sorted team lists and the Managers page.
#include "app/mainwindow.h"
#include "common/testsupport.h"
#include "data/content.h"
#include "ui/picturebox.h"
#include "ui/sortedlist.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

namespace {


// Each portrait of the test's own has a width of its own, so the shown size tells which file it is.
const QStringList kPortraits{"unman.jpg", "usaman.jpg", "german.jpg", "framan.jpg", "braman.jpg"};

// Width is 60 plus the file's place in kPortraits, so german.jpg (index 2) gives 62x80 and
// braman.jpg (index 4) gives 64x80. A name not in the list gets index -1 and a width of 59, which
// matches no written file.
QSize portraitSize(const QString &file)
{
    return QSize(60 + int(kPortraits.indexOf(file)), 80);
}

// Writes one plain gray JPG per name in kPortraits, each at its portraitSize, so a shown picture's
// width tells which file was loaded.
void writePortraits(const QString &folder)
{
    QDir().mkpath(folder);
    for (const QString &file : kPortraits) {
        QImage picture(portraitSize(file), QImage::Format_RGB32);
        picture.fill(Qt::gray);
        QVERIFY(picture.save(QDir(folder).filePath(file), "JPG"));
    }
}

// The name must appear exactly once in the list before it is clicked, so a missing or duplicated
// team fails here rather than selecting the wrong row.
void select(QListWidget *list, const QString &text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    guitest::clickListItem(list, text);
}

} // namespace

class TestTeams : public QObject {
    Q_OBJECT
private slots:
    void sortOrder_data();
    void sortOrder();
    void teamLists();
    void groupFrames();
    void managers_data();
    void managers();
    void managerByKeyboard();
    void missingPortrait();
};

// Each row names a pair that must sort with first before second. The rows cover a dot and a space
// sorting before letters, letter case being ignored either way round, and a prefix sorting before
// the longer name.
void TestTeams::sortOrder_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("dot before letters") << "U.S.A" << "Uruguay";
    QTest::newRow("Turkey, U.S.A") << "Turkey" << "U.S.A";
    QTest::newRow("space before letters") << "South Africa" << "South Korea";
    QTest::newRow("Costa Rica, Croatia") << "Costa Rica" << "Croatia";
    QTest::newRow("Mexico, Nigeria") << "Mexico" << "Nigeria";
    QTest::newRow("Nigeria, Paraguay") << "Nigeria" << "Paraguay";
    QTest::newRow("case ignored") << "england" << "France";
    QTest::newRow("case ignored, upper first") << "ECUADOR" << "england";
    QTest::newRow("prefix first") << "Spa" << "Spain";
}

void TestTeams::sortOrder()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    // Checking both argument orders shows the comparison is antisymmetric for this pair, not
    // merely nonzero.
    QVERIFY(sortedlist::compareNames(first, second) < 0);
    QVERIFY(sortedlist::compareNames(second, first) > 0);
    // A name compared with its own upper-case form gives 0, so case alone never orders two names.
    QCOMPARE(sortedlist::compareNames(first, first.toUpper()), 0);
    // Inserted in either order, the list ends up the same.
    for (const QStringList &in : {QStringList{first, second}, QStringList{second, first}}) {
        QListWidget list;
        QComboBox box;
        for (const QString &name : in) {
            sortedlist::addSorted(&list, name);
            sortedlist::addSorted(&box, name);
        }
        QCOMPARE(guitest::items(&list), (QStringList{first, second}));
        QCOMPARE(guitest::items(&box), (QStringList{first, second}));
    }
}

void TestTeams::teamLists()
{
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    const QStringList expected{
        "Argentina", "Belgium", "Brazil", "Cameroon", "China", "Costa Rica", "Croatia", "Denmark",
        "Ecuador", "England", "France", "Germany", "Italy", "Japan", "Mexico", "Nigeria",
        "Paraguay", "Poland", "Portugal", "Republic of Ireland", "Russia", "Saudi Arabia", "Senegal", "Slovenia",
        "South Africa", "South Korea", "Spain", "Sweden", "Tunisia", "Turkey", "U.S.A", "Uruguay"};

    // The Players tab is visited before Managers so that the combo on the Players page and the
    // list on the Managers page are both checked once both pages have been shown.
    guitest::clickTab(w, "Players");
    guitest::clickTab(w, "Managers");
    auto *combo = w.findChild<QComboBox *>("Combo1");
    auto *list = w.findChild<QListWidget *>("List3");
    QCOMPARE(guitest::items(combo), expected);
    QCOMPARE(guitest::items(list), expected);
    // The combo is read-only and starts with no current entry, so no team is chosen until the user
    // picks one.
    QVERIFY(!combo->isEditable());
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QString());
    QVERIFY(list->selectedItems().isEmpty());

    // Players page: the frame and its controls.
    auto *frame = w.findChild<QGroupBox *>("Frame11");
    QCOMPARE(frame->title(), QStringLiteral(" Players "));
    QCOMPARE(frame->geometry(), QRect(240, 128, 257, 145));
    QCOMPARE(combo->parentWidget(), frame);
    QCOMPARE(w.findChild<QLabel *>("Label52")->text(), QStringLiteral("Select a team from list below:"));
    QCOMPARE(w.findChild<QLabel *>("Label53")->text(), QStringLiteral("Note: Teams are sorted by name."));
    QCOMPARE(w.findChild<QPushButton *>("Command2")->text(), QStringLiteral("Players"));
}

// Page geometry is only settled once the window is shown and active, so the frame and label sizes
// are measured after that.
void TestTeams::groupFrames()
{
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    guitest::clickTab(w, "Teams");
    const QRect pageArea = w.pageArea()->geometry();
    QList<QRect> placed; // on the window
    for (int i = 0; i < 8; ++i) {
        const QString name = QStringLiteral("Frame%1").arg(i + 1);
        auto *frame = w.findChild<QGroupBox *>(name);
        QVERIFY2(frame && frame->isVisibleTo(&w), qPrintable(name));
        QCOMPARE(frame->title(), QStringLiteral(" Group %1 ").arg(QChar(u'A' + i)));
        // The first three frames are children of the page area and the other five of the window
        // itself, so each rectangle is mapped into window coordinates before being compared.
        QCOMPARE(frame->parentWidget(), i < 3 ? static_cast<QWidget *>(w.pageArea()) : static_cast<QWidget *>(&w));
        const QRect r(frame->mapTo(&w, QPoint(0, 0)), frame->size());
        QVERIFY2(pageArea.contains(r), qPrintable(name));
        placed << r;
        for (int t = 0; t < 4; ++t) {
            // Labels are numbered from 16 in blocks of four per group, so group B's third slot is
            // Label 16+4*1+2 = Label22.
            auto *label = frame->findChild<QLabel *>(QStringLiteral("Label%1").arg(16 + 4 * i + t));
            QVERIFY(label);
            QCOMPARE(label->text(), QString::fromLatin1(content::groupFrames()[i].teams[t]));
            // The whole name fits in its label.
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
            QVERIFY(frame->rect().contains(label->geometry()));
        }
    }
    // Two rows of four equal frames, left to right, not overlapping.
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(placed[i].size(), placed[0].size());
        QCOMPARE(placed[i].top(), placed[i < 4 ? 0 : 4].top());
        if (i % 4)
            QVERIFY(placed[i].left() > placed[i - 1].right());
    }
    QVERIFY(placed[4].top() > placed[0].bottom());
    // Label22 holds Paraguay, and the Managers list must offer the same team, so the two pages
    // agree.
    QCOMPARE(w.findChild<QLabel *>("Label22")->text(), QStringLiteral("Paraguay"));
    guitest::clickTab(w, "Managers");
    QVERIFY(guitest::items(w.findChild<QListWidget *>("List3")).contains("Paraguay"));
}

void TestTeams::managers_data()
{
    QTest::addColumn<QString>("team");
    QTest::addColumn<QString>("manager"); // empty: a name of its own
    QTest::addColumn<QString>("portrait");
    for (const char *team : {"Senegal", "Paraguay", "Costa Rica", "Portugal", "Ecuador", "Tunisia"})
        QTest::newRow(team) << team << "???" << "unman.jpg";
    QTest::newRow("Italy") << "Italy" << "" << "unman.jpg";
    QTest::newRow("Nigeria") << "Nigeria" << "" << "unman.jpg";
    QTest::newRow("U.S.A") << "U.S.A" << "" << "usaman.jpg";
    QTest::newRow("Germany") << "Germany" << "" << "german.jpg";
}

void TestTeams::managers()
{
    QFETCH(QString, team);
    QFETCH(QString, manager);
    QFETCH(QString, portrait);
    ProgramFolder folder(0);
    // The portraits are written before MainWindow is built, so the images folder already holds
    // them when the window starts.
    writePortraits(folder.images());
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    guitest::clickTab(w, "Managers");
    auto *list = w.findChild<QListWidget *>("List3");
    auto *name = w.findChild<QLabel *>("Label51");
    auto *image = w.findChild<QLabel *>("Image38");
    QCOMPARE(w.findChild<QLabel *>("Label50")->text(), QStringLiteral("Manager:"));
    QCOMPARE(name->text(), QString());
    QVERIFY(image->pixmap().isNull());
    // The image box is the page area's last child, so it is drawn over the other controls on that
    // page.
    QCOMPARE(w.pageArea()->children().last(), image); // in front of the page area's controls

    // France is shown first (framan.jpg, 63 wide), so the checks that follow prove the next team
    // replaces both the name and the picture.
    select(list, "France"); // something shown before: the next team replaces both
    QCOMPARE(image->size(), portraitSize("framan.jpg"));
    select(list, team);
    if (manager.isEmpty()) {
        QVERIFY(!name->text().isEmpty());
        QVERIFY(name->text() != QLatin1String("???"));
        QCOMPARE(name->text(), QString::fromLatin1(content::findManager(team)->manager));
    } else {
        QCOMPARE(name->text(), manager);
    }
    QCOMPARE(image->pixmap().size(), portraitSize(portrait));
    // The box takes the pixmap's own size, so the picture is shown without scaling.
    QCOMPARE(image->size(), portraitSize(portrait)); // unscaled
    QCOMPARE(image->pos(), QPoint(347, 213));

    // Another tab and back: both kept.
    const QString shown = name->text();
    // Switching to Home and back must leave the chosen name and portrait in place.
    guitest::clickTab(w, "Home");
    guitest::clickTab(w, "Managers");
    QCOMPARE(name->text(), shown);
    QCOMPARE(image->pixmap().size(), portraitSize(portrait));
}

void TestTeams::managerByKeyboard()
{
    ProgramFolder folder(0);
    writePortraits(folder.images());
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    guitest::clickTab(w, "Managers");
    auto *list = w.findChild<QListWidget *>("List3");
    auto *name = w.findChild<QLabel *>("Label51");
    auto *image = w.findChild<QLabel *>("Image38");
    // Tab-style focus is given directly, and the test checks that focus alone selects no row.
    list->setFocus(Qt::TabFocusReason);
    QCOMPARE(name->text(), QString()); // taking the focus chooses nothing

    // Down from no current row moves to the first team, Argentina, and that change alone updates
    // the manager name.
    guitest::pressKey(Qt::Key_Down);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("Argentina"));
    QCOMPARE(name->text(), QString::fromLatin1(content::findManager("Argentina")->manager));
    select(list, "Brazil");
    // Down from Brazil reaches Cameroon. No portrait file exists for it here, so the box is left
    // empty.
    guitest::pressKey(Qt::Key_Down);
    QCOMPARE(name->text(), QString::fromLatin1(content::findManager("Cameroon")->manager));
    QVERIFY(image->pixmap().isNull()); // no camman.jpg in this folder
    // Up returns to Brazil, whose braman.jpg is 64 wide.
    guitest::pressKey(Qt::Key_Up);
    QCOMPARE(name->text(), QString::fromLatin1(content::findManager("Brazil")->manager));
    QCOMPARE(image->size(), portraitSize("braman.jpg"));
}

void TestTeams::missingPortrait()
{
    ProgramFolder folder(0);
    writePortraits(folder.images());
    // german.jpg is deleted and usaman.jpg is overwritten with text, giving one missing file and
    // one file that cannot be decoded; each must produce its own note.
    QFile::remove(QDir(folder.images()).filePath("german.jpg"));
    QFile broken(QDir(folder.images()).filePath("usaman.jpg"));
    QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a picture");
    broken.close();
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    guitest::clickTab(w, "Managers");
    auto *list = w.findChild<QListWidget *>("List3");
    auto *name = w.findChild<QLabel *>("Label51");
    auto *image = w.findChild<QLabel *>("Image38");
    const QList<QPair<const char *, QString>> cases{
        {"Germany", "The portrait Images/german.jpg was not found."},
        {"U.S.A", "The portrait Images/usaman.jpg could not be read."},
    };
    for (const auto &[team, note] : cases) {
        // France is selected before each case so a valid pixmap is showing, which lets the test
        // see that the failed load clears it.
        select(list, "France");
        QVERIFY(!image->pixmap().isNull());
        QCOMPARE(image->text(), QString());
        select(list, team);
        QCOMPARE(name->text(), QString::fromLatin1(content::findManager(team)->manager));
        QVERIFY2(image->pixmap().isNull(), team); // the previous portrait does not linger
        QCOMPARE(image->text(), note); // the image box names the file
        // The box stays visible and at least one text line tall, so the note can be read.
        QVERIFY(image->isVisible() && image->height() >= image->fontMetrics().height());
    }
    // Both failures are reported only inside the image box, without any prompt.
    QVERIFY(prompts.messages().isEmpty());
}

// QTEST_MAIN creates the application and runs each private slot in turn. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestTeams)
#include "tst_teams.moc"
