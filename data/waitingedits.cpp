/*
 * Keeps a count of unstored edits per owner pointer and emits changed whenever one owner's count
 * changes; notice reports the total across all owners.
 */
#include "waitingedits.h"

WaitingEdits &WaitingEdits::instance()
{
    static WaitingEdits edits;
    return edits;
}

void WaitingEdits::set(const QObject *owner, int count)
{
    if (m_counts.value(owner) == count)
        return;
    // A count of zero or less removes the owner, so the map holds only positive counts.
    if (count > 0)
        m_counts.insert(owner, count);
    else
        m_counts.remove(owner);
    emit changed();
}

int WaitingEdits::count() const
{
    int total = 0;
    for (const int n : m_counts)
        total += n;
    return total;
}

QString WaitingEdits::notice() const
{
    const int n = count();
    if (n == 0)
        return {};
    return n == 1 ? QStringLiteral("1 change waiting to be stored")
                  : QStringLiteral("%1 changes waiting to be stored").arg(n);
}
