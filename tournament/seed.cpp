/*
 * Reads a bundled CSV file from the ":/seed/" resource prefix and keeps, from each record, only
 * the requested columns, which are found by name in the header row. The result is empty when the
 * file cannot be read, has no rows, or its header lacks any requested column.
 */
#include "seed.h"

#include "data/csv.h"

namespace tournament {

QList<QStringList> seedTable(const QString &fileName, const QStringList &columns)
{
    QList<QStringList> records;
    QString error;
    if (!csv::readFile(QStringLiteral(":/seed/") + fileName, &records, &error) || records.isEmpty())
        return {};
    const QStringList header = records.takeFirst();
    QList<qsizetype> indexes;
    for (const QString &c : columns) {
        indexes << header.indexOf(c);
        if (indexes.last() < 0)
            return {};
    }
    QList<QStringList> rows;
    for (const QStringList &r : std::as_const(records)) {
        // A record whose field count differs from the header's is dropped. This keeps every index
        // taken from the header in range for r.
        if (r.size() != header.size())
            continue;
        QStringList row;
        for (const qsizetype i : std::as_const(indexes))
            row << r[i];
        rows << row;
    }
    return rows;
}

} // namespace tournament
