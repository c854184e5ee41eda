/*
 * Compiles a criteria string into a tree of FilterExpr nodes, each testing a buffered row given as
 * a vector of column values. Lexer splits the text into tokens. Parser then builds the tree by
 * recursive descent, with OR binding loosest, then AND, then NOT and parentheses. Each comparison
 * resolves its column through the supplied index function once, at parse time. compareValues
 * orders values with nulls first, numbers numerically, a number against text numerically when the
 * text reads as one, and otherwise as case-insensitive text. Malformed criteria throw DataError.
 */
#include "data/filterexpr.h"

#include "data/recordset.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

// Writes the value as a double into out for integer, floating and bool types, with true giving
// 1.0. Text never counts here, even when it reads as a number.
bool isNumeric(const QVariant& v, double* out)
{
    switch (v.typeId()) {
    // The data file's two number types are read in place (the hot path of
    // filters and sorts); the rest convert.
    case QMetaType::LongLong:
        *out = double(*static_cast<const qlonglong*>(v.constData()));
        return true;
    case QMetaType::Double:
        *out = *static_cast<const double*>(v.constData());
        return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
    case QMetaType::Float:
        *out = v.toDouble();
        return true;
    default:
        return false;
    }
}

enum class Tok { Ident, Str, Num, Op, LParen, RParen, End };
// value holds the parsed literal: a double for Num, and the text or a date stamp for Str. It is
// empty for the other kinds.
struct Token {
    Tok kind;
    QString text;
    QVariant value;
};

class Lexer {
public:
    explicit Lexer(const QString& s) : m_s(s) {}
    // One pass from left to right. The token list always ends with an End token, which the parser
    // relies on so that it never reads past the end.
    QVector<Token> run()
    {
        QVector<Token> out;
        int i = 0;
        const int n = m_s.size();
        while (i < n) {
            QChar c = m_s[i];
            if (c.isSpace()) {
                ++i;
            } else if (c == QLatin1Char('(')) {
                out.push_back({Tok::LParen, QStringLiteral("("), {}});
                ++i;
            } else if (c == QLatin1Char(')')) {
                out.push_back({Tok::RParen, QStringLiteral(")"), {}});
                ++i;
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('#')) {
                QChar q = c;
                QString v;
                ++i;
                bool closed = false;
                while (i < n) {
                    if (m_s[i] == q) {
                        // Inside ' or " a doubled quote stands for one quote, so 'it''s' yields
                        // it's. A # delimiter has no such escape.
                        if (q != QLatin1Char('#') && i + 1 < n && m_s[i + 1] == q) {
                            v += q;
                            i += 2;
                            continue;
                        }
                        closed = true;
                        ++i;
                        break;
                    }
                    v += m_s[i++];
                }
                if (!closed)
                    throw DataError(QStringLiteral("Unterminated text in criteria: %1").arg(m_s));
                // A #...# literal in M/d/yyyy or yyyy-MM-dd form becomes the stored stamp text at
                // midnight, so it compares with date columns as text. Any other content stays as
                // plain text.
                if (q == QLatin1Char('#')) {
                    QDate d = QDate::fromString(v.trimmed(), QStringLiteral("M/d/yyyy"));
                    if (!d.isValid())
                        d = QDate::fromString(v.trimmed(), QStringLiteral("yyyy-MM-dd"));
                    out.push_back({Tok::Str, v, d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))) : QVariant(v)});
                } else {
                    out.push_back({Tok::Str, v, QVariant(v)});
                }
            } else if (c == QLatin1Char('[')) {
                // Everything up to the next ] is the column name, spaces included, with no escape
                // for ].
                int j = m_s.indexOf(QLatin1Char(']'), i);
                if (j < 0)
                    throw DataError(QStringLiteral("Unterminated column name in criteria: %1").arg(m_s));
                out.push_back({Tok::Ident, m_s.mid(i + 1, j - i - 1), {}});
                i = j + 1;
            } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.')) && i + 1 < n
                                       && (m_s[i + 1].isDigit() || m_s[i + 1] == QLatin1Char('.'))
                                       && (out.isEmpty() || out.back().kind == Tok::Op || out.back().kind == Tok::LParen))) {
                // A sign or dot starts a number only at the start, after an operator or after an
                // opening parenthesis. So x>-5 reads -5 as a number, while a-1 throws on the '-'.
                int j = i + 1;
                while (j < n && (m_s[j].isDigit() || m_s[j] == QLatin1Char('.') || m_s[j] == QLatin1Char('e') || m_s[j] == QLatin1Char('E')))
                    ++j;
                QString num = m_s.mid(i, j - i);
                bool ok = false;
                double d = num.toDouble(&ok);
                if (!ok)
                    throw DataError(QStringLiteral("Bad number in criteria: %1").arg(num));
                out.push_back({Tok::Num, num, QVariant(d)});
                i = j;
            } else if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=') || c == QLatin1Char('!')) {
                QString op(c);
                // A second character is joined only when it is = or > and the first is not =. This
                // yields <=, >=, <>, != and >>, and != is then rewritten to <>. A lone = never
                // takes a partner, so => is two tokens and fails in the parser.
                if (i + 1 < n && (m_s[i + 1] == QLatin1Char('=') || m_s[i + 1] == QLatin1Char('>')) && c != QLatin1Char('='))
                    op += m_s[++i];
                ++i;
                if (op == QLatin1String("!="))
                    op = QStringLiteral("<>");
                out.push_back({Tok::Op, op, {}});
            } else if (c.isLetter() || c == QLatin1Char('_')) {
                int j = i;
                // Identifiers may contain dots, so a.b is one name and also one bare-word value.
                while (j < n && (m_s[j].isLetterOrNumber() || m_s[j] == QLatin1Char('_') || m_s[j] == QLatin1Char('.')))
                    ++j;
                out.push_back({Tok::Ident, m_s.mid(i, j - i), {}});
                i = j;
            } else {
                throw DataError(QStringLiteral("Unexpected character in criteria: %1").arg(m_s));
            }
        }
        out.push_back({Tok::End, {}, {}});
        return out;
    }

private:
    QString m_s;
};

// The logical nodes own their operands and evaluate left to right; && and || skip the right side
// once the left decides.
struct AndExpr : FilterExpr {
    std::unique_ptr<FilterExpr> a, b;
    bool matches(const QVector<QVariant>& r) const override { return a->matches(r) && b->matches(r); }
};
struct OrExpr : FilterExpr {
    std::unique_ptr<FilterExpr> a, b;
    bool matches(const QVector<QVariant>& r) const override { return a->matches(r) || b->matches(r); }
};
struct NotExpr : FilterExpr {
    std::unique_ptr<FilterExpr> a;
    bool matches(const QVector<QVariant>& r) const override { return !a->matches(r); }
};
QRegularExpression likeRegex(const QString& pattern);

enum class Op { IsNull, NotNull, Like, Eq, Ne, Lt, Gt, Le, Ge, None };

// col indexes the row vector, and valueNull is fixed when the term is parsed.
struct CompareExpr : FilterExpr {
    int col = -1;
    Op op = Op::Eq;
    QVariant value;
    bool valueNull = true;
    QRegularExpression like;
    // A pattern of literal text and `*` alone (the usual title searches) is
    // matched piece by piece, without the regular expression.
    bool likePlain = false;
    QStringList likePieces;      // the literal texts between the wildcards
    bool likeOpenStart = false;  // a wildcard before the first piece
    bool likeOpenEnd = false;    // a wildcard after the last piece
    // Example: "*ab*cd" gives openStart, pieces ab and cd, and no openEnd. Against "xxabyycd", ab
    // is found at 2 so from becomes 4, then 8-2 >= 4 and the text ends with cd, so it matches. The
    // length check stops pieces overlapping: "ab*ba" against "aba" fails, since 3-2 < 2. A lone
    // "*" matches all text and an empty pattern only empty text.
    bool likePlainMatch(QStringView s) const
    {
        qsizetype from = 0;
        const qsizetype n = likePieces.size();
        for (qsizetype k = 0; k < n; ++k) {
            const QString& piece = likePieces[k];
            if (k == 0 && !likeOpenStart) {
                if (!s.startsWith(piece, Qt::CaseInsensitive))
                    return false;
                from = piece.size();
            } else if (k == n - 1 && !likeOpenEnd) {
                return s.size() - piece.size() >= from && s.endsWith(piece, Qt::CaseInsensitive);
            } else {
                const qsizetype at = s.indexOf(piece, from, Qt::CaseInsensitive);
                if (at < 0)
                    return false;
                from = at + piece.size();
            }
        }
        return likeOpenEnd || from == s.size() || (n == 0 && likeOpenStart);
    }
    // The regular expression is always built. A pattern holding the single-character wildcards _
    // or ? leaves likePlain false, so matches uses the regex. Runs of wildcards produce no empty
    // pieces.
    void prepareLike(const QString& pattern)
    {
        like = likeRegex(pattern);
        if (pattern.contains(QLatin1Char('_')) || pattern.contains(QLatin1Char('?')))
            return;
        QString piece;
        for (QChar c : pattern) {
            if (c == QLatin1Char('*') || c == QLatin1Char('%')) {
                if (likePieces.isEmpty() && piece.isEmpty())
                    likeOpenStart = true;
                if (!piece.isEmpty())
                    likePieces << piece;
                piece.clear();
            } else {
                piece += c;
            }
        }
        likeOpenEnd = piece.isEmpty() && !pattern.isEmpty()
                   && (pattern.endsWith(QLatin1Char('*')) || pattern.endsWith(QLatin1Char('%')));
        if (!piece.isEmpty())
            likePieces << piece;
        likePlain = true;
    }
    // Decided once at parse time: the test runs for every buffered row.
    bool matches(const QVector<QVariant>& r) const override
    {
        // A null cell fails every test against a real value, so [x] <> 'a' leaves out rows where x
        // is null. Op::None, from an operator such as >>, ends in the default case and matches
        // nothing.
        const QVariant& v = r[col];
        bool vNull = !v.isValid() || v.isNull();
        if (op == Op::IsNull)
            return vNull;
        if (op == Op::NotNull)
            return !vNull;
        if (valueNull) {
            // `col = NULL` tests for null, as the old cursor engine did.
            if (op == Op::Eq)
                return vNull;
            if (op == Op::Ne)
                return !vNull;
            return false;
        }
        if (vNull)
            return false;
        if (op == Op::Like) {
            // String cells are read in place. Other types go through toString(), so LIKE '1*' can
            // match a number cell holding 1.5.
            const QString text = v.typeId() == QMetaType::QString ? *static_cast<const QString*>(v.constData())
                                                                  : v.toString();
            return likePlain ? likePlainMatch(text) : like.match(text).hasMatch();
        }
        int c = compareValues(v, value);
        switch (op) {
        case Op::Eq: return c == 0;
        case Op::Ne: return c != 0;
        case Op::Lt: return c < 0;
        case Op::Gt: return c > 0;
        case Op::Le: return c <= 0;
        case Op::Ge: return c >= 0;
        default: return false;
        }
    }
    // Hands out the column and value of a plain col = value term. It gives false for every other
    // operator and for = NULL.
    bool equalityTerm(int* column, QVariant* v) const override
    {
        if (op != Op::Eq || valueNull)
            return false;
        *column = col;
        *v = value;
        return true;
    }
};

Op opFromText(const QString& t)
{
    if (t == QLatin1String("="))
        return Op::Eq;
    if (t == QLatin1String("<>"))
        return Op::Ne;
    if (t == QLatin1String("<"))
        return Op::Lt;
    if (t == QLatin1String(">"))
        return Op::Gt;
    if (t == QLatin1String("<="))
        return Op::Le;
    if (t == QLatin1String(">="))
        return Op::Ge;
    return Op::None;   // an operator such as ">>" matches nothing
}

// Each * or % becomes .*, each _ or ? one character of any kind, and everything else is escaped.
// The anchored pattern must cover the whole text, case is ignored, and dots also match line
// breaks, so multi-line text can still match.
QRegularExpression likeRegex(const QString& pattern)
{
    QString rx;
    for (QChar c : pattern) {
        if (c == QLatin1Char('*') || c == QLatin1Char('%'))
            rx += QLatin1String(".*");
        else if (c == QLatin1Char('_') || c == QLatin1Char('?'))
            rx += QLatin1Char('.');
        else
            rx += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(rx),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

// index refers to the caller's function object and is valid only while parse() runs. p is the
// current position in t and never moves past the End token.
class Parser {
public:
    Parser(QVector<Token> toks, const std::function<int(const QString&)>& idx, const QString& text)
        : t(std::move(toks)), index(idx), src(text) {}

    std::unique_ptr<FilterExpr> parseAll()
    {
        auto e = parseOr();
        // Leftover tokens are an error, so [a] = 1 [b] throws.
        if (t[p].kind != Tok::End)
            fail();
        return e;
    }

private:
    QVector<Token> t;
    int p = 0;
    const std::function<int(const QString&)>& index;
    QString src;

    [[noreturn]] void fail() const { throw DataError(QStringLiteral("Invalid criteria: %1").arg(src)); }
    bool keyword(const char* kw) const
    {
        return t[p].kind == Tok::Ident && t[p].text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }

    // Builds a left-leaning chain, so a OR b AND c groups as a OR (b AND c).
    std::unique_ptr<FilterExpr> parseOr()
    {
        auto left = parseAnd();
        while (keyword("OR")) {
            ++p;
            auto e = std::make_unique<OrExpr>();
            e->a = std::move(left);
            e->b = parseAnd();
            left = std::move(e);
        }
        return left;
    }
    std::unique_ptr<FilterExpr> parseAnd()
    {
        auto left = parseUnary();
        while (keyword("AND")) {
            ++p;
            auto e = std::make_unique<AndExpr>();
            e->a = std::move(left);
            e->b = parseUnary();
            left = std::move(e);
        }
        return left;
    }
    std::unique_ptr<FilterExpr> parseUnary()
    {
        // NOT covers one unary term only, so NOT [a] = 1 AND [b] = 2 is (NOT [a] = 1) AND [b] = 2.
        if (keyword("NOT")) {
            ++p;
            auto e = std::make_unique<NotExpr>();
            e->a = parseUnary();
            return e;
        }
        if (t[p].kind == Tok::LParen) {
            ++p;
            auto e = parseOr();
            if (t[p].kind != Tok::RParen)
                fail();
            ++p;
            return e;
        }
        return parseCompare();
    }
    QVariant parseValue()
    {
        const Token& k = t[p];
        if (k.kind == Tok::Str || k.kind == Tok::Num) {
            ++p;
            return k.value;
        }
        if (k.kind == Tok::Ident) {
            ++p;
            if (k.text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
                return QVariant();
            // True and False become -1 and 0, the values a bound checkbox stores.
            if (k.text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                return QVariant(-1.0);
            if (k.text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                return QVariant(0.0);
            return QVariant(k.text);  // bare word: compared as text
        }
        fail();
    }
    std::unique_ptr<FilterExpr> parseCompare()
    {
        // The left side must be a column name, so 1 = [a] fails. An unknown name throws DataError
        // naming it.
        if (t[p].kind != Tok::Ident)
            fail();
        QString name = t[p++].text;
        int col = index(name);
        if (col < 0)
            throw DataError(QStringLiteral("Item cannot be found in the collection: %1").arg(name));
        auto e = std::make_unique<CompareExpr>();
        e->col = col;
        if (keyword("IS")) {
            ++p;
            bool neg = false;
            if (keyword("NOT")) {
                neg = true;
                ++p;
            }
            if (!keyword("NULL"))
                fail();
            ++p;
            e->op = neg ? Op::NotNull : Op::IsNull;
            return e;
        }
        if (keyword("LIKE")) {
            ++p;
            e->op = Op::Like;
            e->value = parseValue();
            // LIKE NULL sets valueNull, which makes matches return false for every row.
            e->valueNull = !e->value.isValid() || e->value.isNull();
            e->prepareLike(e->value.toString());
            return e;
        }
        if (t[p].kind != Tok::Op)
            fail();
        e->op = opFromText(t[p++].text);
        e->value = parseValue();
        e->valueNull = !e->value.isValid() || e->value.isNull();
        return e;
    }
};

} // namespace

std::unique_ptr<FilterExpr> FilterExpr::parse(const QString& text, const std::function<int(const QString&)>& columnIndex)
{
    Parser parser(Lexer(text).run(), columnIndex, text);
    return parser.parseAll();
}

// Nulls sort before everything else and equal each other. Two texts compare as text, so "10" sorts
// before "9", while 10 against "9" compares numerically and gives 1.
int compareValues(const QVariant& a, const QVariant& b)
{
    bool an = !a.isValid() || a.isNull();
    bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    double da, db;
    bool na = isNumeric(a, &da), nb = isNumeric(b, &db);
    if (na && nb)
        return da < db ? -1 : (da > db ? 1 : 0);
    if (na != nb) {
        // A number against text: compare as numbers when the text reads as one.
        bool ok = false;
        double other = (na ? b : a).toString().trimmed().toDouble(&ok);
        if (ok) {
            double x = na ? da : other, y = na ? other : db;
            return x < y ? -1 : (x > y ? 1 : 0);
        }
    }
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return QString::compare(*static_cast<const QString*>(a.constData()),
                                *static_cast<const QString*>(b.constData()), Qt::CaseInsensitive);
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

// Always goes through the regular expression, built anew on each call, without the piecewise path
// of CompareExpr.
bool likeMatch(const QString& value, const QString& pattern)
{
    return likeRegex(pattern).match(value).hasMatch();
}
