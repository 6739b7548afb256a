// Kick-off times in GMT, at the venue (UTC+9) and in the user's time zone. CTest runs this suite
// once per time zone (TZ); each row holds what every zone must show.
#include "data/csv.h"
#include "export/csvexport.h"
#include "tournament/kickoff.h"

#include <QtTest>

using namespace tournament;

namespace {

// The zones the suite is run under, in the order of the expected columns below.
const QStringList kZones{"America/New_York", "Asia/Kolkata", "Europe/London", "Asia/Tokyo", "UTC",
                         "America/Los_Angeles"};

QString zone()
{
    return QString::fromLocal8Bit(qgetenv("TZ"));
}

} // namespace

class TestKickoff : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void times_data();
    void times();
    void zoneName();
    void fixturesCsvInYourTime();
    void unreadTimes();
};

void TestKickoff::initTestCase()
{
    if (!kZones.contains(zone()))
        QSKIP("run by CTest with TZ set to one of the zones");
    QVERIFY2(QFileInfo::exists("/usr/share/zoneinfo/" + zone()), qPrintable(zone()));
}

void TestKickoff::times_data()
{
    QTest::addColumn<QString>("date"); // Date and GMT as Table1 holds them
    QTest::addColumn<QString>("gmt");
    QTest::addColumn<QString>("venue");
    QTest::addColumn<QStringList>("yours"); // in the order of kZones
    QTest::newRow("match 1, an evening in Seoul")
        << "2002-05-31" << "11:30" << "Fri 31 May 20:30"
        << QStringList{"Fri 31 May 07:30", "Fri 31 May 17:00", "Fri 31 May 12:30", "Fri 31 May 20:30",
                       "Fri 31 May 11:30", "Fri 31 May 04:30"};
    // The day before its date in Korea and Japan, on the American west coast.
    QTest::newRow("match 2, an afternoon in Niigata")
        << "2002-06-01" << "06:30" << "Sat 1 Jun 15:30"
        << QStringList{"Sat 1 Jun 02:30", "Sat 1 Jun 12:00", "Sat 1 Jun 07:30", "Sat 1 Jun 15:30",
                       "Sat 1 Jun 06:30", "Fri 31 May 23:30"};
    QTest::newRow("match 5, the earliest kick-off")
        << "2002-06-02" << "05:30" << "Sun 2 Jun 14:30"
        << QStringList{"Sun 2 Jun 01:30", "Sun 2 Jun 11:00", "Sun 2 Jun 06:30", "Sun 2 Jun 14:30",
                       "Sun 2 Jun 05:30", "Sat 1 Jun 22:30"};
    QTest::newRow("match 64, the final")
        << "2002-06-30" << "11:00" << "Sun 30 Jun 20:00"
        << QStringList{"Sun 30 Jun 07:00", "Sun 30 Jun 16:30", "Sun 30 Jun 12:00", "Sun 30 Jun 20:00",
                       "Sun 30 Jun 11:00", "Sun 30 Jun 04:00"};
}

void TestKickoff::times()
{
    QFETCH(QString, date);
    QFETCH(QString, gmt);
    QFETCH(QString, venue);
    QFETCH(QStringList, yours);
    const QDateTime kickoff = kickoffUtc(date, gmt);
    QVERIFY(kickoff.isValid());
    QCOMPARE(isoTimeText(kickoff), date + ' ' + gmt);
    QCOMPARE(shortTimeText(venueTime(kickoff)), venue);
    QCOMPARE(shortTimeText(yourTime(kickoff)), yours.at(kZones.indexOf(zone())));
}

void TestKickoff::zoneName()
{
    const QStringList names{"EDT", "IST", "BST", "JST", "UTC", "PDT"};
    QCOMPARE(yourZoneAbbreviation(kickoffUtc("2002-06-15", "06:30")), names.at(kZones.indexOf(zone())));
}

void TestKickoff::fixturesCsvInYourTime()
{
    tournament::MatchRow row{2, "E", "Republic of Ireland", "Cameroon", "1-1", "2002-06-01", "06:30"};
    const QList<QStringList> records = csv::parse(exporting::fixturesCsv({row}));
    QCOMPARE(records.size(), 2);
    const QStringList yours{"2002-06-01 02:30", "2002-06-01 12:00", "2002-06-01 07:30", "2002-06-01 15:30",
                            "2002-06-01 06:30", "2002-05-31 23:30"};
    QCOMPARE(records[1], (QStringList{"2", "E", "2002-06-01", "2002-06-01 06:30", "2002-06-01 15:30",
                                      yours.at(kZones.indexOf(zone())), "Republic of Ireland", "Cameroon", "1-1",
                                      "Niigata Stadium Big Swan"}));
}

void TestKickoff::unreadTimes()
{
    QVERIFY(!kickoffUtc("2002-06-01", "").isValid());
    QVERIFY(!kickoffUtc("1 June", "06:30").isValid());
    QCOMPARE(shortTimeText(yourTime(kickoffUtc("2002-06-01", "25:00"))), QString());
}

QTEST_GUILESS_MAIN(TestKickoff)
#include "tst_kickoff.moc"
