// Access-style `like` matching: the whole value must match the pattern.
//   *  any run of characters      ?  one character      #  one digit
//   [abc] one of a set, [a-z] a range, [!a-z] anything but; [*] [?] [#] [[] are literals.
// Letter case is ignored; blanks count; % and _ are ordinary characters.
#pragma once

#include <QString>
#include <QStringView>
#include <vector>

struct sqlite3;

class AccessPattern {
public:
    // Compiles a pattern; on a malformed one (an unclosed '[', a descending range)
    // returns false and leaves a message in *error.
    bool compile(QStringView pattern, QString *error = nullptr);
    bool compileUtf8(const char *pattern, int length, QString *error = nullptr);

    bool matches(QStringView value) const;
    bool matchesUtf8(const char *value, int length) const;

private:
    struct Token {
        enum Kind : unsigned char { Literal, AnyOne, Digit, Star, Set } kind;
        bool negated = false;
        char32_t ch = 0;                             // Literal: folded character
        std::vector<std::pair<char32_t, char32_t>> ranges; // Set
        bool matches(char32_t c) const;
    };
    template<typename Source>
    bool compileFrom(Source src, QString *error);
    template<typename Source>
    bool matchFrom(Source src) const;

    std::vector<Token> m_tokens;
    bool m_endsWithStar = false;
};

// True when value matches pattern; false when it does not or the pattern is malformed.
bool accessLike(const QString &value, const QString &pattern);

// Empty when the pattern is well formed, otherwise a message saying what is wrong.
QString accessLikeError(const QString &pattern);

// Replaces SQLite's `like` (the operator and the function) on this connection with accessLike.
// A malformed pattern makes the statement fail with the message above.
bool registerAccessLike(sqlite3 *db);
