// A dialler that dials nothing: it answers at once that nothing could be done, and counts the calls.
#pragma once

#include "browser/dialer.h"

class FakeDialer : public Dialer {
public:
    void dial(QObject *context, Done done) override
    {
        ++dialCount;
        answer(context, done);
    }
    void hangUp(QObject *context, Done done) override
    {
        ++hangUpCount;
        answer(context, done);
    }

    int dialCount = 0;
    int hangUpCount = 0;

private:
    static void answer(QObject *context, const Done &done)
    {
        if (context && done)
            done(Result{false, QStringLiteral("Nothing to do.")});
    }
};
