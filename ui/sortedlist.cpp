/*
 * Keeps combo boxes and list widgets in order as names are added. Each addSorted copies the
 * widget's texts into a list, insertPosition walks that list back from its end using compareNames,
 * and the name is inserted at the index found.
 */
#include "sortedlist.h"

#include <QComboBox>
#include <QListWidget>

namespace sortedlist {

int compareNames(const QString &a, const QString &b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Lower-cased UTF-16 code units are compared one at a time. When one name is a prefix of
        // the other, the shorter one sorts first ("Uru" before "Uruguay").
        const char16_t ca = a.at(i).toLower().unicode();
        const char16_t cb = b.at(i).toLower().unicode();
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

qsizetype insertPosition(const QStringList &items, const QString &name)
{
    qsizetype i = items.size();
    // Walking back from the end puts a name after any equal names, so duplicates keep the order
    // they were added in.
    while (i > 0 && compareNames(items.at(i - 1), name) > 0)
        --i;
    return i;
}

void addSorted(QComboBox *box, const QString &name)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    box->insertItem(int(insertPosition(items, name)), name);
}

void addSorted(QListWidget *list, const QString &name)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    list->insertItem(int(insertPosition(items, name)), name);
}

} // namespace sortedlist
