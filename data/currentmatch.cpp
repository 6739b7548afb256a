/*
 * Reads the Nu, Date, Grp, GMT and Result fields of the fixtures source's current record as text,
 * in struct order.
 */
#include "currentmatch.h"

#include "datasource.h"

CurrentMatch CurrentMatch::of(const DataSource &fixtures)
{
    auto text = [&fixtures](const char *field) { return fixtures.field(QString::fromLatin1(field)).toString(); };
    return {text("Nu"), text("Date"), text("Grp"), text("GMT"), text("Result")};
}
