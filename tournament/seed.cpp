#include "seed.h"

#include "data/csv.h"

namespace tournament {

QList<QStringList> seedRecords(const QString &fileName)
{
    QList<QStringList> records;
    QString error;
    if (!csv::readFile(QStringLiteral(":/seed/") + fileName, &records, &error))
        return {};
    return records;
}

int seedColumn(const QStringList &header, const QString &name)
{
    return int(header.indexOf(name));
}

} // namespace tournament
