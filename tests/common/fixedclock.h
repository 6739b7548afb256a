// A clock that always reads one moment: the countdown on any date.
#pragma once

#include "app/clock.h"

class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime at) : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }

private:
    QDateTime m_at;
};
