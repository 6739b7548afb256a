#include "currentmatch.h"

#include "database.h"
#include "datasource.h"

#include <sqlite3.h>

CurrentMatch CurrentMatch::of(const DataSource &fixtures)
{
    auto text = [&fixtures](const char *field) { return fixtures.field(QString::fromLatin1(field)).toString(); };
    return {text("Nu"), text("Date"), text("Grp"), text("GMT"), text("Result")};
}

CurrentMatch CurrentMatch::read(Database &db1, int number)
{
    Statement st(db1.handle(), QStringLiteral("SELECT Nu, Date, Grp, GMT, Result FROM Table1 WHERE Nu = ?"));
    if (!st.bind({number}) || st.step() != SQLITE_ROW)
        return {};
    return {st.value(0).toString(), st.value(1).toString(), st.value(2).toString(), st.value(3).toString(),
            st.value(4).toString()};
}
