// Fuzzes the Access-style `like` matcher: the UTF-8 path (what SQLite hands over) and the UTF-16
// path (QString) must agree on every well-formed text, accessLikeError must agree with compile,
// and now and then the same pair goes through SQLite's `like` operator on a real connection.
#include "data/accesslike.h"

#include <QByteArray>
#include <QString>
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what, const QByteArray &pattern, const QByteArray &value)
{
    std::fprintf(stderr, "fuzz_like: %s\n  pattern: %s\n  value:   %s\n", what,
                 pattern.toPercentEncoding().constData(), value.toPercentEncoding().constData());
    std::abort();
}

sqlite3_stmt *likeStatement()
{
    static sqlite3_stmt *stmt = [] {
        sqlite3 *db = nullptr;
        sqlite3_stmt *s = nullptr;
        if (sqlite3_open(":memory:", &db) != SQLITE_OK || !registerAccessLike(db)
            || sqlite3_prepare_v2(db, "select ? like ?", -1, &s, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "fuzz_like: cannot set up SQLite\n");
            std::abort();
        }
        return s;
    }();
    return stmt;
}

void bindText(sqlite3_stmt *stmt, int index, const QByteArray &text)
{
    // constData() is never null, so an empty text binds as '' rather than NULL.
    sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_STATIC);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider fdp(data, size);
    const bool throughSqlite = fdp.ConsumeIntegralInRange<int>(0, 7) == 0;
    const std::string rawPattern = fdp.ConsumeRandomLengthString(256);
    const std::string rawValue = fdp.ConsumeRemainingBytesAsString();

    // Raw bytes, broken UTF-8 included, straight into the UTF-8 path: must not crash.
    AccessPattern raw;
    if (raw.compileUtf8(rawPattern.data(), int(rawPattern.size())))
        raw.matchesUtf8(rawValue.data(), int(rawValue.size()));

    // The same text in both encodings (decoding first makes it well-formed Unicode).
    const QString pattern16 = QString::fromUtf8(rawPattern.data(), qsizetype(rawPattern.size()));
    const QString value16 = QString::fromUtf8(rawValue.data(), qsizetype(rawValue.size()));
    const QByteArray pattern8 = pattern16.toUtf8();
    const QByteArray value8 = value16.toUtf8();

    AccessPattern p16, p8;
    QString error16, error8;
    const bool ok16 = p16.compile(pattern16, &error16);
    const bool ok8 = p8.compileUtf8(pattern8.constData(), int(pattern8.size()), &error8);
    if (ok16 != ok8 || error16 != error8)
        fail("UTF-8 and UTF-16 compile disagree", pattern8, value8);
    if (ok16 != error16.isEmpty())
        fail("compile's result and its error message disagree", pattern8, value8);
    if (accessLikeError(pattern16) != error16)
        fail("accessLikeError disagrees with compile", pattern8, value8);

    const bool match = ok16 && p16.matches(value16);
    if (ok16 && match != p8.matchesUtf8(value8.constData(), int(value8.size())))
        fail("UTF-8 and UTF-16 match disagree", pattern8, value8);
    if (accessLike(value16, pattern16) != match)
        fail("accessLike disagrees with AccessPattern", pattern8, value8);

    if (throughSqlite) {
        sqlite3_stmt *stmt = likeStatement();
        sqlite3_reset(stmt);
        bindText(stmt, 1, value8);   // value like pattern
        bindText(stmt, 2, pattern8);
        const int rc = sqlite3_step(stmt);
        if (ok16) {
            if (rc != SQLITE_ROW)
                fail("SQLite rejected a well-formed pattern", pattern8, value8);
            if ((sqlite3_column_int(stmt, 0) != 0) != match)
                fail("SQLite's like disagrees with accessLike", pattern8, value8);
        } else if (rc != SQLITE_ERROR
                   || QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt))) != error16) {
            fail("SQLite did not fail with the pattern's error", pattern8, value8);
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    return 0;
}
