/*
 * Implements the pattern matching behind accessLike and installs it as SQLite's two-argument like
 * function. A pattern is compiled once into a list of tokens (literal, any one, digit, set, star)
 * and then matched against values. Two small code-point readers, one for UTF-16 and one for UTF-8,
 * feed the same compiler and matcher, so QString and SQLite text are handled alike. Literals and
 * sets compare through case folding, and a mismatch after a star backtracks to the most recent
 * star. The SQLite function keeps each compiled pattern as auxiliary data of the statement.
 */
#include "accesslike.h"

#include <QChar>
#include <sqlite3.h>

namespace {

// ASCII takes a fast path in which A to Z become a to z. Other code points use Qt's case folding,
// so Ä and ä compare equal.
inline char32_t fold(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    return QChar::toCaseFolded(c);
}

inline bool isDigit(char32_t c)
{
    // Beyond ASCII, any Unicode decimal digit counts, so Arabic-Indic digits also match #.
    if (c < 0x80)
        return c >= '0' && c <= '9';
    return QChar::isDigit(c);
}

// Reads code points from UTF-16.
struct Utf16Source {
    const QChar *p;
    const QChar *end;
    bool atEnd() const { return p >= end; }
    char32_t next()
    {
        const char16_t u = p->unicode();
        ++p;
        // A high surrogate followed by a low one becomes one code point. A lone surrogate is
        // returned as it is, so a broken string still advances.
        if (QChar::isHighSurrogate(u) && p < end && p->isLowSurrogate()) {
            const char32_t c = QChar::surrogateToUcs4(u, p->unicode());
            ++p;
            return c;
        }
        return u;
    }
};

// Reads code points from UTF-8; a broken byte reads as U+FFFD so no input can derail it.
struct Utf8Source {
    const unsigned char *p;
    const unsigned char *end;
    bool atEnd() const { return p >= end; }
    char32_t next()
    {
        const unsigned char b = *p++;
        if (b < 0x80)
            return b;
        int extra;
        char32_t c;
        // The lead byte sets how many continuation bytes follow: 110xxxxx takes one, 1110xxxx two,
        // 11110xxx three. For example, 0xC3 0xA4 gives (0x03 << 6) | 0x24 = 0xE4, which is ä.
        if ((b & 0xE0) == 0xC0) {
            extra = 1;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            c = b & 0x07;
        } else {
            // A stray continuation byte or an invalid lead byte costs exactly one byte.
            return 0xFFFD;
        }
        for (int i = 0; i < extra; ++i) {
            // A truncated sequence returns U+FFFD without consuming the byte that broke it, so
            // that byte is read afresh on the next call.
            if (p >= end || (*p & 0xC0) != 0x80)
                return 0xFFFD;
            c = (c << 6) | (*p++ & 0x3F);
        }
        // A four-byte lead byte can encode values up to 0x1FFFFF, so anything past the Unicode
        // range is replaced.
        return c > 0x10FFFF ? 0xFFFD : c;
    }
};

} // namespace

bool AccessPattern::Token::matches(char32_t c) const
{
    switch (kind) {
    case Literal:
        // ch is stored folded at compile time, so only the value's character needs folding here.
        return fold(c) == ch;
    case AnyOne:
        return true;
    case Digit:
        return isDigit(c);
    case Set: {
        bool in = false;
        const char32_t f = fold(c);
        // The character is tried as itself, folded, lowercased and uppercased, so a set written in
        // either case matches both. For example, [a-z] accepts Q because its lowercase q is in the
        // range.
        const char32_t lower = c < 0x80 ? f : QChar::toLower(c);
        const char32_t upper = c < 0x80 ? ((c >= 'a' && c <= 'z') ? c - 32 : c) : QChar::toUpper(c);
        for (const auto &[lo, hi] : ranges) {
            if ((c >= lo && c <= hi) || (f >= lo && f <= hi) || (lower >= lo && lower <= hi)
                || (upper >= lo && upper <= hi)) {
                in = true;
                break;
            }
        }
        // Comparing with negated inverts the result for [!...].
        return in != negated;
    }
    case Star:
        // A star never consumes a character here; matchFrom handles stars itself.
        break;
    }
    return false;
}

template<typename Source>
bool AccessPattern::compileFrom(Source src, QString *error)
{
    // Compilation starts from empty, so one object can be compiled again. A failed compile also
    // leaves no tokens.
    m_tokens.clear();
    m_endsWithStar = false;
    while (!src.atEnd()) {
        const char32_t c = src.next();
        Token t{Token::Literal};
        if (c == '*') {
            if (!m_tokens.empty() && m_tokens.back().kind == Token::Star)
                continue; // ** is the same as *
            t.kind = Token::Star;
        } else if (c == '?') {
            t.kind = Token::AnyOne;
        } else if (c == '#') {
            t.kind = Token::Digit;
        } else if (c == '[') {
            t.kind = Token::Set;
            std::vector<char32_t> chars;
            bool closed = false;
            bool first = true;
            while (!src.atEnd()) {
                const char32_t s = src.next();
                // The first ] closes the set, so ] can never be a member.
                if (s == ']') {
                    closed = true;
                    break;
                }
                // Only a ! directly after [ negates; anywhere else it is a member.
                if (first && s == '!') {
                    t.negated = true;
                    first = false;
                    continue;
                }
                first = false;
                chars.push_back(s);
            }
            if (!closed) {
                if (error)
                    *error = QStringLiteral("The pattern has a '[' without its closing ']'.");
                m_tokens.clear();
                return false;
            }
            for (size_t i = 0; i < chars.size(); ++i) {
                // A '-' between two characters makes a range; at either end it is literal.
                if (i + 2 < chars.size() && chars[i + 1] == '-') {
                    const char32_t lo = chars[i], hi = chars[i + 2];
                    if (lo > hi) {
                        if (error)
                            *error = QStringLiteral("The pattern has a range whose start comes after its end.");
                        m_tokens.clear();
                        return false;
                    }
                    t.ranges.emplace_back(lo, hi);
                    i += 2;
                } else {
                    t.ranges.emplace_back(chars[i], chars[i]);
                }
            }
            if (t.ranges.empty() && !t.negated)
                continue; // [] matches the empty string: it consumes nothing
            if (t.ranges.empty() && t.negated) {
                t.kind = Token::AnyOne; // [!] excludes nothing
            } else if (!t.negated && t.ranges.size() == 1 && t.ranges[0].first == t.ranges[0].second) {
                t.kind = Token::Literal; // [*], [?], [#], [[]: the character itself
                t.ch = fold(t.ranges[0].first);
                t.ranges.clear();
            }
        } else {
            t.ch = fold(c);
        }
        m_tokens.push_back(std::move(t));
    }
    m_endsWithStar = !m_tokens.empty() && m_tokens.back().kind == Token::Star;
    return true;
}

// A greedy scan with one backtrack point. On a mismatch after a star, the star takes one more
// character from where it last resumed, and the tokens after it are tried again. Tracing a*c
// against abc: a matches, the star records the point at b, b fails c, the star takes b, then c
// matches.
template<typename Source>
bool AccessPattern::matchFrom(Source v) const
{
    const size_t n = m_tokens.size();
    size_t ti = 0;
    size_t starTi = SIZE_MAX;
    Source starV = v;
    for (;;) {
        if (ti < n && m_tokens[ti].kind == Token::Star) {
            if (ti + 1 == n)
                return true; // a trailing star takes whatever is left
            starTi = ti++;
            starV = v;
            continue;
        }
        if (v.atEnd())
            break;
        const char32_t c = v.next();
        if (ti < n && m_tokens[ti].matches(c)) {
            ++ti;
            continue;
        }
        // With no earlier star, a mismatch fails the match, and so does text left over after the
        // last token.
        if (starTi == SIZE_MAX)
            return false;
        // Let the last star take one more character and try again from there.
        v = starV;
        v.next();
        starV = v;
        ti = starTi + 1;
    }
    // Stars left over when the value runs out match the empty string; any other leftover token
    // fails.
    while (ti < n && m_tokens[ti].kind == Token::Star)
        ++ti;
    return ti == n;
}

bool AccessPattern::compile(QStringView pattern, QString *error)
{
    return compileFrom(Utf16Source{pattern.data(), pattern.data() + pattern.size()}, error);
}

bool AccessPattern::compileUtf8(const char *pattern, int length, QString *error)
{
    const auto *p = reinterpret_cast<const unsigned char *>(pattern);
    return compileFrom(Utf8Source{p, p + length}, error);
}

bool AccessPattern::matches(QStringView value) const
{
    return matchFrom(Utf16Source{value.data(), value.data() + value.size()});
}

bool AccessPattern::matchesUtf8(const char *value, int length) const
{
    const auto *p = reinterpret_cast<const unsigned char *>(value);
    return matchFrom(Utf8Source{p, p + length});
}

bool accessLike(const QString &value, const QString &pattern)
{
    // The pattern is compiled on every call, and an invalid pattern gives false rather than an
    // error.
    AccessPattern p;
    return p.compile(pattern) && p.matches(value);
}

QString accessLikeError(const QString &pattern)
{
    AccessPattern p;
    QString error;
    // Returns an empty string when the pattern compiles.
    return p.compile(pattern, &error) ? QString() : error;
}

namespace {

void deletePattern(void *p)
{
    // The destructor SQLite is given for a cached pattern.
    delete static_cast<AccessPattern *>(p);
}

// like(pattern, value): SQLite passes the operator's right side first.
void likeFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // NULL on either side gives NULL, as SQL's LIKE does.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The pattern is a bound parameter, constant for the whole statement: compile it once.
    auto *pattern = static_cast<AccessPattern *>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
        const int len = sqlite3_value_bytes(argv[0]);
        auto *compiled = new AccessPattern;
        QString error;
        if (!compiled->compileUtf8(text, len, &error)) {
            delete compiled;
            // A length of -1 makes SQLite read the message up to its terminating NUL.
            sqlite3_result_error(ctx, error.toUtf8().constData(), -1);
            return;
        }
        // From here on SQLite owns compiled and may free it at once. That is why the pointer is
        // fetched back instead of reused.
        sqlite3_set_auxdata(ctx, 0, compiled, deletePattern);
        pattern = static_cast<AccessPattern *>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) { // SQLite chose not to keep it; use it once
            AccessPattern once;
            // compiled may already be freed, so the text is compiled again. It compiled above, so
            // the result is not checked.
            once.compileUtf8(text, len);
            const auto *value = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
            sqlite3_result_int(ctx, once.matchesUtf8(value, sqlite3_value_bytes(argv[1])) ? 1 : 0);
            return;
        }
    }
    const auto *value = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    sqlite3_result_int(ctx, pattern->matchesUtf8(value, sqlite3_value_bytes(argv[1])) ? 1 : 0);
}

} // namespace

bool registerAccessLike(sqlite3 *db)
{
    // Replaces only the two-argument like on this connection; the three-argument form with ESCAPE
    // stays as it was. The flags declare that the function gives the same result for the same
    // inputs and has no side effects.
    return sqlite3_create_function_v2(db, "like", 2,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, likeFunction, nullptr, nullptr, nullptr)
        == SQLITE_OK;
}
