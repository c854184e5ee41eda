// SQL functions the query texts need beyond SQLite's own: Jet-style iif,
// nz, val, dateadd, now, format, a round that sends halves to even, a LIKE
// that ignores the case of every letter, and the number forms that sum,
// divide and compare only what is stored as a number.

#include "data/connection.h"
#include "data/rounding.h"
#include "data/sqllike.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <cmath>
#include <sqlite3.h>

namespace {

QString argText(sqlite3_value* v)
{
    const unsigned char* t = sqlite3_value_text(v);
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), b.size(), SQLITE_TRANSIENT);
}

bool truthy(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(v) != 0;
    case SQLITE_FLOAT:
        return sqlite3_value_double(v) != 0.0;
    default: {
        QString t = argText(v).trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        double d = t.toDouble(&ok);
        return ok && d != 0.0;
    }
    }
}

void fnRound(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    int digits = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    sqlite3_result_double(ctx, roundHalfEven(sqlite3_value_double(argv[0]), digits));
}

void fnIif(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (truthy(argv[0]))
        sqlite3_result_value(ctx, argv[1]);
    else if (argc > 2)
        sqlite3_result_value(ctx, argv[2]);
    else
        sqlite3_result_null(ctx);
}

void fnNz(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1)
        sqlite3_result_value(ctx, argv[1]);
    else
        sqlite3_result_int(ctx, 0);
}

// Val: the number formed by the leading characters, blanks ignored.
double leadingNumber(const QString& text)
{
    QString digits;
    bool dot = false;
    for (QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('+')) && digits.isEmpty())) {
            digits += c;
        } else if (c == QLatin1Char('.') && !dot) {
            dot = true;
            digits += c;
        } else {
            break;
        }
    }
    return digits.toDouble();
}

void fnVal(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    sqlite3_result_double(ctx, leadingNumber(argText(argv[0])));
}

QDateTime parseDate(sqlite3_value* v)
{
    QString t = argText(v).trimmed();
    QDateTime d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid())
        d = QDateTime(QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return d;
}

void fnNow(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void fnDateAdd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    QString interval = argText(argv[0]).toLower();
    qint64 n = sqlite3_value_int64(argv[1]);
    QDateTime d = parseDate(argv[2]);
    if (!d.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    if (interval == QLatin1String("d") || interval == QLatin1String("y") || interval == QLatin1String("w"))
        d = d.addDays(n);
    else if (interval == QLatin1String("ww"))
        d = d.addDays(7 * n);
    else if (interval == QLatin1String("m"))
        d = d.addMonths(int(n));
    else if (interval == QLatin1String("q"))
        d = d.addMonths(int(3 * n));
    else if (interval == QLatin1String("yyyy"))
        d = d.addYears(int(n));
    else if (interval == QLatin1String("h"))
        d = d.addSecs(3600 * n);
    else if (interval == QLatin1String("n"))
        d = d.addSecs(60 * n);
    else if (interval == QLatin1String("s"))
        d = d.addSecs(n);
    resultText(ctx, d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// Format: the picture formats the queries use ("$##,##0.00", "0.00",
// "mm/dd/yyyy" and friends); anything else falls back to the plain value.
void fnFormat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        resultText(ctx, QString());
        return;
    }
    QString fmt = argc > 1 ? argText(argv[1]) : QString();
    int t = sqlite3_value_type(argv[0]);
    if (fmt.contains(QLatin1Char('0')) || fmt.contains(QLatin1Char('#'))) {
        double v = sqlite3_value_double(argv[0]);
        int dot = fmt.indexOf(QLatin1Char('.'));
        int decimals = dot < 0 ? 0 : int(fmt.size() - dot - 1);
        QString prefix = fmt.startsWith(QLatin1Char('$')) ? QStringLiteral("$") : QString();
        QLocale c(QLocale::C);
        QString num = fmt.contains(QLatin1Char(',')) ? QLocale(QLocale::English, QLocale::UnitedStates).toString(std::fabs(v), 'f', decimals)
                                                     : c.toString(std::fabs(v), 'f', decimals);
        resultText(ctx, (v < 0 ? QStringLiteral("-") : QString()) + prefix + num);
        return;
    }
    if (t == SQLITE_TEXT && !fmt.isEmpty()) {
        QDateTime d = parseDate(argv[0]);
        if (d.isValid()) {
            QString f = fmt;
            f.replace(QLatin1String("mm"), QLatin1String("MM"));
            f.replace(QLatin1String("nn"), QLatin1String("mm"));
            if (f.compare(QLatin1String("short date"), Qt::CaseInsensitive) == 0)
                f = QStringLiteral("M/d/yyyy");
            resultText(ctx, d.toString(f));
            return;
        }
    }
    sqlite3_result_value(ctx, argv[0]);
}

void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    QString s = argText(argv[0]);
    int start = sqlite3_value_int(argv[1]);
    if (start < 1)
        start = 1;
    resultText(ctx, argc > 2 ? s.mid(start - 1, sqlite3_value_int(argv[2])) : s.mid(start - 1));
}

void fnInstr3(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    int start = sqlite3_value_int(argv[0]);
    QString s = argText(argv[1]);
    QString t = argText(argv[2]);
    int idx = s.indexOf(t, qMax(0, start - 1), Qt::CaseInsensitive);
    sqlite3_result_int(ctx, idx + 1);
}

void fnUcase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, argText(argv[0]).toUpper());
}

void fnLcase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, argText(argv[0]).toLower());
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int(ctx, int(argText(argv[0]).size()));
}

void fnInt(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, qint64(std::floor(sqlite3_value_double(argv[0]))));
}

void fnCdbl(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
}

void fnClng(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_int64(ctx, qint64(roundHalfEven(sqlite3_value_double(argv[0]), 0)));
}

void fnCstr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT) {
        double d = sqlite3_value_double(argv[0]);
        resultText(ctx, QString::number(d, 'g', 15));
    } else {
        resultText(ctx, argText(argv[0]));
    }
}

void fnYear(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    QDateTime d = parseDate(argv[0]);
    if (d.isValid())
        sqlite3_result_int(ctx, d.date().year());
    else
        sqlite3_result_null(ctx);
}

void fnDateValue(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    QDateTime d = parseDate(argv[0]);
    if (d.isValid())
        resultText(ctx, d.date().toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
    else
        sqlite3_result_null(ctx);
}

// --- number forms --------------------------------------------------------------
// Another program may leave text where a number belongs; SQLite would read
// '7,5' as 7 in a sum and order 'many' above every number. These forms take
// only integers and reals: a term that is text or bytes makes the result the
// text "unreadable", which the reader (data/storednumber.h) cannot read.

bool isNumberValue(sqlite3_value* v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

bool isUnreadableValue(sqlite3_value* v)
{
    return !isNumberValue(v) && sqlite3_value_type(v) != SQLITE_NULL;
}

void resultUnreadable(sqlite3_context* ctx)
{
    sqlite3_result_text(ctx, "unreadable", -1, SQLITE_STATIC);
}

// numonly(x): x when it is a number, Null otherwise; a comparison over it
// never lists text as matching.
void fnNumOnly(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNumberValue(argv[0]))
        sqlite3_result_value(ctx, argv[0]);
    else
        sqlite3_result_null(ctx);
}

// unreadable(x): 1 when x is neither a number nor Null. unreadable(x, 1):
// 1 when x is no whole number either (an id, a count), as the reader's whole
// reading judges it: a real with a fraction cannot be read.
void fnUnreadable(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    bool unread = isUnreadableValue(argv[0]);
    if (!unread && argc > 1 && sqlite3_value_int(argv[1]) != 0 && sqlite3_value_type(argv[0]) == SQLITE_FLOAT) {
        const double v = sqlite3_value_double(argv[0]);
        unread = !std::isfinite(v) || v != std::trunc(v);
    }
    sqlite3_result_int(ctx, unread ? 1 : 0);
}

// numratio(a, b [, digits [, factor]]): a (times factor) / b, rounded half
// to even when digits are given; Null when a term is Null or b is 0;
// unreadable when a term is.
void fnNumRatio(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isUnreadableValue(argv[0]) || isUnreadableValue(argv[1])) {
        resultUnreadable(ctx);
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL
        || sqlite3_value_double(argv[1]) == 0.0) {
        sqlite3_result_null(ctx);
        return;
    }
    const double a = argc > 3 ? sqlite3_value_double(argv[0]) * sqlite3_value_double(argv[3])
                              : sqlite3_value_double(argv[0]);
    const double ratio = a / sqlite3_value_double(argv[1]);
    sqlite3_result_double(ctx, argc > 2 ? roundHalfEven(ratio, sqlite3_value_int(argv[2])) : ratio);
}

// numsum(x): SUM over numbers, Null terms left out (Null when there is no
// number); unreadable when any term is.
// SQLite hands the aggregate zeroed memory: every field starts at 0.
struct NumSum {
    bool any;
    bool unreadable;
    bool fractional;   // a real term, or whole terms past the 64-bit range
    sqlite3_int64 wholeSum;
    double sum;
};

void numSumStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* s = static_cast<NumSum*>(sqlite3_aggregate_context(ctx, sizeof(NumSum)));
    if (!s)
        return;
    sqlite3_value* v = argv[0];
    if (isUnreadableValue(v)) {
        s->unreadable = true;
        return;
    }
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return;
    s->any = true;
    s->sum += sqlite3_value_double(v);
    if (!s->fractional && sqlite3_value_type(v) == SQLITE_INTEGER
        && !__builtin_add_overflow(s->wholeSum, sqlite3_value_int64(v), &s->wholeSum))
        return;
    s->fractional = true;
}

void numSumFinal(sqlite3_context* ctx)
{
    auto* s = static_cast<NumSum*>(sqlite3_aggregate_context(ctx, 0));
    if (s && s->unreadable)
        resultUnreadable(ctx);
    else if (!s || !s->any)
        sqlite3_result_null(ctx);
    else if (!s->fractional)
        sqlite3_result_int64(ctx, s->wholeSum);
    else
        sqlite3_result_double(ctx, s->sum);
}

void add(sqlite3* db, const char* name, int nArg, void (*fn)(sqlite3_context*, int, sqlite3_value**),
         bool deterministic = true)
{
    int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, name, nArg, flags, nullptr, fn, nullptr, nullptr, nullptr);
}

} // namespace

void registerSqlFunctions(sqlite3* db)
{
    add(db, "round", 1, fnRound);
    add(db, "round", 2, fnRound);
    add(db, "iif", 2, fnIif);
    add(db, "iif", 3, fnIif);
    add(db, "nz", 1, fnNz);
    add(db, "nz", 2, fnNz);
    add(db, "val", 1, fnVal);
    add(db, "now", 0, fnNow, false);
    add(db, "dateadd", 3, fnDateAdd);
    add(db, "format", 1, fnFormat);
    add(db, "format", 2, fnFormat);
    add(db, "mid", 2, fnMid);
    add(db, "mid", 3, fnMid);
    add(db, "instr", 3, fnInstr3);
    add(db, "ucase", 1, fnUcase);
    add(db, "lcase", 1, fnLcase);
    add(db, "len", 1, fnLen);
    add(db, "int", 1, fnInt);
    add(db, "cdbl", 1, fnCdbl);
    add(db, "clng", 1, fnClng);
    add(db, "cint", 1, fnClng);
    add(db, "cstr", 1, fnCstr);
    add(db, "year", 1, fnYear);
    add(db, "datevalue", 1, fnDateValue);
    add(db, "numonly", 1, fnNumOnly);
    add(db, "unreadable", 1, fnUnreadable);
    add(db, "unreadable", 2, fnUnreadable);
    add(db, "numratio", 2, fnNumRatio);
    add(db, "numratio", 3, fnNumRatio);
    add(db, "numratio", 4, fnNumRatio);
    sqlite3_create_function_v2(db, "numsum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, numSumStep,
                               numSumFinal, nullptr);
    registerCaseFoldingLike(db);
}
