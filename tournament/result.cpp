/*
 * Turns a typed Result into a Score in two passes: tokenize splits the text into numbers, dashes,
 * brackets and words, then readResult and the small take helpers match those tokens against the
 * accepted forms. consistent rejects readable but impossible scores. Score::text writes the
 * canonical form back, which readResult reads as the same score.
 */
#include "result.h"

#include <QList>
#include <cstdlib>

namespace tournament {

namespace {

// A result is a handful of tokens; blanks only separate them.
struct Token {
    // number is set only for Number tokens and word only for Word tokens.
    enum Kind { Number, Dash, Open, Close, Word } kind;
    int number = 0;
    QString word; // lower case, dots and blanks removed
};

// A run of three or more digits makes tokenize fail, so "100-0" is not read.
constexpr int kMaxGoalDigits = 2;

bool isDash(QChar c)
{
    // Hyphen, colon, en dash, em dash and the Unicode minus sign all stand between the two goal
    // counts.
    return c == u'-' || c == u':' || c == QChar(0x2013) || c == QChar(0x2014) || c == QChar(0x2212);
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Splits the text into tokens; false on any character no form uses. Consecutive words are
// joined, so "golden goal" and "a. e. t." arrive as one word.
bool tokenize(const QString &text, QList<Token> *tokens)
{
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (isAsciiDigit(c)) {
            Token t{Token::Number};
            int digits = 0;
            for (; i < text.size() && isAsciiDigit(text.at(i)); ++i, ++digits)
                t.number = t.number * 10 + (text.at(i).unicode() - u'0');
            // This rejects the whole text, not only the number.
            if (digits > kMaxGoalDigits)
                return false;
            tokens->append(t);
        } else if (isDash(c) || c == u'(' || c == u')') {
            tokens->append(Token{isDash(c) ? Token::Dash : c == u'(' ? Token::Open : Token::Close});
            ++i;
        } else if (c.isLetter() || c == u'.') {
            QString word;
            for (; i < text.size() && (text.at(i).isLetter() || text.at(i) == u'.'); ++i) {
                if (text.at(i) != u'.')
                    word += text.at(i).toLower();
            }
            // Words follow each other only when blanks separate them, so "a. e. t." gives "a",
            // "e", "t", which are joined into "aet". A lone "." adds an empty word.
            if (!tokens->isEmpty() && tokens->last().kind == Token::Word)
                tokens->last().word += word;
            else
                tokens->append(Token{Token::Word, 0, word});
        } else {
            // Any other character, such as "/" or "+", makes the whole text unreadable.
            return false;
        }
    }
    return true;
}

bool isPenaltyWord(const QString &w)
{
    return w == u"p" || w == u"pen" || w == u"pens" || w == u"penalties";
}

// Reads "N - N" at *pos.
bool takeScore(const QList<Token> &t, qsizetype *pos, int *first, int *second)
{
    const qsizetype p = *pos;
    // Three tokens must remain from p onwards; fewer means no score.
    if (p + 2 >= t.size())
        return false;
    if (t[p].kind != Token::Number || t[p + 1].kind != Token::Dash || t[p + 2].kind != Token::Number)
        return false;
    *first = t[p].number;
    *second = t[p + 2].number;
    *pos = p + 3;
    return true;
}

bool takeWord(const QList<Token> &t, qsizetype *pos, bool (*accept)(const QString &))
{
    if (*pos >= t.size() || t[*pos].kind != Token::Word || !accept(t[*pos].word))
        return false;
    ++*pos;
    return true;
}

bool takeKind(const QList<Token> &t, qsizetype *pos, Token::Kind kind)
{
    if (*pos >= t.size() || t[*pos].kind != kind)
        return false;
    ++*pos;
    return true;
}

// The shoot-out after the score: "(3-2 pens)", "(pens 3-2)" or "pens 3-2", optionally after
// "aet" (which arrives joined to a following word: "aet pens" is one word).
bool takePenalties(QList<Token> t, qsizetype pos, Score *s)
{
    // The list is taken by value so this word can be cut in place. For "aet pens" the joined word
    // "aetpens" becomes "pens". A bare "aet" is skipped as its own token.
    if (pos < t.size() && t[pos].kind == Token::Word && t[pos].word.startsWith(u"aet")) {
        if (t[pos].word.size() == 3)
            ++pos;
        else
            t[pos].word.remove(0, 3);
    }
    // These steps accept "(3-2 pens)", "(pens 3-2)", "pens 3-2" and also "3-2 pens" without
    // brackets. An opening bracket needs a closing one, and a closing bracket alone fails.
    const bool bracketed = takeKind(t, &pos, Token::Open);
    const bool namedFirst = takeWord(t, &pos, isPenaltyWord);
    if (!takeScore(t, &pos, &s->penaltiesTeam, &s->penaltiesOpponent))
        return false;
    if (!namedFirst && !takeWord(t, &pos, isPenaltyWord))
        return false;
    if (bracketed != takeKind(t, &pos, Token::Close))
        return false;
    s->decided = Decided::Penalties;
    // Any token left after the shoot-out, such as "1-1 (3-2 pens) x", makes the text unreadable
    // even though decided is already set.
    return pos == t.size();
}

bool consistent(const Score &s)
{
    switch (s.decided) {
    case Decided::Penalties:
        // For "1-2 (3-2 pens)" the match was not drawn, and for "1-1 (2-2 pens)" the shoot-out is
        // level, so both are rejected.
        return s.team == s.opponent && s.penaltiesTeam != s.penaltiesOpponent;
    case Decided::GoldenGoal:
        // Extra time began level and its first goal ended the match.
        return std::abs(s.team - s.opponent) == 1;
    case Decided::Normal:
    case Decided::ExtraTime:
        return true;
    }
    // Reached only by a value outside the enumerators.
    return false;
}

} // namespace

Side Score::winner() const
{
    // For "1-1 (3-2 pens)" the shoot-out is compared, 3 > 2, so the winner is Team. For "1-1" it
    // is None.
    const int a = decided == Decided::Penalties ? penaltiesTeam : team;
    const int b = decided == Decided::Penalties ? penaltiesOpponent : opponent;
    return a > b ? Side::Team : a < b ? Side::Opponent : Side::None;
}

QString Score::text() const
{
    const QString score = QStringLiteral("%1-%2").arg(team).arg(opponent);
    switch (decided) {
    case Decided::Normal:
        return score;
    case Decided::ExtraTime:
        return score + QStringLiteral(" aet");
    case Decided::GoldenGoal:
        // This reads back as the joined word "goldengoal".
        return score + QStringLiteral(" golden goal");
    case Decided::Penalties:
        return score + QStringLiteral(" (%1-%2 pens)").arg(penaltiesTeam).arg(penaltiesOpponent);
    }
    return score;
}

bool isBlankResult(const QString &text)
{
    // An empty or all-blank text counts as not played. readResult rejects it too, because tokenize
    // then yields no tokens.
    return text.trimmed().isEmpty();
}

std::optional<Score> readResult(const QString &text)
{
    QList<Token> t;
    if (!tokenize(text, &t) || t.isEmpty())
        return std::nullopt;
    Score s;
    qsizetype pos = 0;
    // The score must come first: "aet 2-1" is not read.
    if (!takeScore(t, &pos, &s.team, &s.opponent))
        return std::nullopt;
    bool read = false;
    if (pos == t.size()) {
        read = true;
    } else if (pos + 1 == t.size() && t[pos].kind == Token::Word
               && (t[pos].word == u"aet" || t[pos].word == u"gg" || t[pos].word == u"goldengoal")) {
        s.decided = t[pos].word == u"aet" ? Decided::ExtraTime : Decided::GoldenGoal;
        read = true;
    } else {
        read = takePenalties(t, pos, &s);
    }
    if (!read || !consistent(s))
        return std::nullopt;
    return s;
}

QString unreadMessage(int match, const QString &text)
{
    return QStringLiteral("Match %1: \"%2\" is not read as a result").arg(match).arg(text);
}

} // namespace tournament
