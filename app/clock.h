// The clock the countdown reads; tests set any date.
#pragma once

#include <QDateTime>

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }

    static const Clock &instance();
    static void setInstance(const Clock *clock); // nullptr: the system clock
};
