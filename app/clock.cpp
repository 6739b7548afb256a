/*
 * Gives the clock setInstance installed, or else a static system clock.
 */
#include "clock.h"

namespace {
const Clock *g_clock = nullptr;
}

const Clock &Clock::instance()
{
    static const Clock system;
    return g_clock ? *g_clock : system;
}

void Clock::setInstance(const Clock *clock)
{
    g_clock = clock;
}
