// The match that is current in the fixtures data source, as the Match Summary takes it.
#pragma once

#include <QString>

class DataSource;

struct CurrentMatch {
    QString number; // Nu as text: "1" ... "64", empty when there is no current match
    QString date;
    QString group;
    QString time;   // GMT kick-off
    QString result;

    // The current record of a data source over Table1; all empty when there is none.
    static CurrentMatch of(const DataSource &fixtures);
};
