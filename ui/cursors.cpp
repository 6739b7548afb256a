/*
 * Loads the program's hand pointer, falling back to Qt's pointing hand when the image is missing.
 */
#include "cursors.h"

#include <QPixmap>

QCursor handCursor()
{
    const QPixmap hand(QStringLiteral(":/builtin/hand.png"));
    return hand.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(hand, 5, 0);
}
