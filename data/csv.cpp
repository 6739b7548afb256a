/*
 * Reads RFC 4180-style text into records of string fields and writes values back in the same form.
 * parse walks the text one character at a time, keeping track of whether it is inside quotes, and
 * readFile decodes a whole file as UTF-8 before passing it to parse. field quotes a value only
 * when it has to, and record joins such fields into one line.
 */
#include "csv.h"

#include <QFile>

namespace csv {

QList<QStringList> parse(const QString &text)
{
    QList<QStringList> records;
    QStringList fields;
    QString value;
    bool quoted = false;
    auto endRecord = [&] {
        fields << value;
        value.clear();
        // A line that gives a single empty field counts as blank and is dropped; ",," is kept as
        // three empty fields.
        if (!(fields.size() == 1 && fields.first().isEmpty()))
            records << fields;
        fields.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote. A single quote closes the quotes
            // but the field goes on, so a"b"c reads as abc.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                value += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                value += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields << value;
            value.clear();
        } else if (c == u'\n' || c == u'\r') {
            // CR LF counts as one break, and a lone CR also ends a record.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            endRecord();
        } else {
            value += c;
        }
    }
    // Text that does not end in a break still gives its last record: "a," gives a and an empty
    // field.
    if (!value.isEmpty() || !fields.isEmpty())
        endRecord();
    return records;
}

bool readFile(const QString &path, QList<QStringList> *records, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    *records = parse(QString::fromUtf8(file.readAll()));
    return true;
}

QString field(const QString &value)
{
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') && !value.contains(u'\r'))
        return value;
    QString quoted = value;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString record(const QStringList &values)
{
    QStringList fields;
    fields.reserve(values.size());
    for (const QString &v : values)
        fields << field(v);
    return fields.join(u',') + QStringLiteral("\r\n");
}

} // namespace csv
