// The team lists keep their items sorted as they are added. The order is by character code after
// lower-casing, never by locale, so a dot sorts before any letter ("U.S.A" before "Uruguay") on
// every system.
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;

namespace sortedlist {

// < 0, 0 or > 0 as `a` sorts before, with or after `b`, ignoring case.
int compareNames(const QString &a, const QString &b);
// Where `name` goes in the already sorted `items`: after every item that does not sort after it.
qsizetype insertPosition(const QStringList &items, const QString &name);

void addSorted(QComboBox *box, const QString &name);
void addSorted(QListWidget *list, const QString &name);

} // namespace sortedlist
