// LIKE for the searches: SQLite's own folds only A to Z, so "émile" would miss
// "Émile". This one folds every letter (simple case folding), keeps "%" and
// "_" as wildcards and honours ESCAPE as the built-in does.

#include "data/sqllike.h"

#include <QList>
#include <QString>
#include <sqlite3.h>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

enum class Tok : unsigned char { Char, One, Any };

struct Token {
    Tok kind;
    char32_t ch;
};

// A pattern compiled once per statement (kept as the pattern argument's aux data).
struct Compiled {
    std::vector<Token> tokens;
    char32_t escape = 0;
    bool hasEscape = false;
    bool valid = true;   // false: a lone escape at the end, which matches nothing
    // "%text%" with plain ASCII text, the searches' usual form: found by a
    // skipping search over the value's bytes instead of one step a letter.
    std::string infix;              // folded
    std::array<unsigned char, 256> skip{};
};

bool isAscii(const unsigned char* s, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s + i, 8);
        if (w & 0x8080808080808080ULL)
            return false;
    }
    for (; i < n; ++i)
        if (s[i] & 0x80)
            return false;
    return true;
}

constexpr unsigned char kLongS[] = {0xC5, 0xBF};         // U+017F
constexpr unsigned char kKelvin[] = {0xE2, 0x84, 0xAA};  // U+212A

unsigned char foldAscii(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

void prepareInfix(Compiled& c)
{
    const auto& t = c.tokens;
    if (!c.valid || t.size() < 3 || t.front().kind != Tok::Any || t.back().kind != Tok::Any
        || t.size() - 2 > 255)
        return;
    std::string text;
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        if (t[i].kind != Tok::Char || t[i].ch >= 0x80)
            return;
        text.push_back(char(t[i].ch));
    }
    const size_t m = text.size();
    c.skip.fill(static_cast<unsigned char>(m));
    for (size_t i = 0; i + 1 < m; ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        c.skip[ch] = static_cast<unsigned char>(m - 1 - i);
        if (ch >= 'a' && ch <= 'z')
            c.skip[ch - 32] = static_cast<unsigned char>(m - 1 - i);
    }
    c.infix = std::move(text);
}

// ASCII letters of the value fold alone and bytes of other characters are
// never ASCII, so a hit among the raw bytes is a hit in the folded text.
bool infixInBytes(const Compiled& c, const unsigned char* s, size_t n)
{
    const size_t m = c.infix.size();
    const auto* needle = reinterpret_cast<const unsigned char*>(c.infix.data());
    for (size_t i = 0; i + m <= n; i += c.skip[s[i + m - 1]]) {
        size_t k = m;
        while (k > 0 && foldAscii(s[i + k - 1]) == needle[k - 1])
            --k;
        if (k == 0)
            return true;
    }
    return false;
}

// The text folded for comparison, one code point per element.
void folded(const unsigned char* s, int n, std::vector<char32_t>& out)
{
    out.clear();
    if (isAscii(s, n)) {
        out.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            const unsigned char c = s[i];
            out.push_back(c >= 'A' && c <= 'Z' ? char32_t(c + 32) : char32_t(c));
        }
        return;
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(s), n).toCaseFolded();
    for (char32_t c : text.toUcs4())
        out.push_back(c);
}

Compiled* compile(const unsigned char* pattern, int n, bool hasEscape, char32_t escape)
{
    auto* c = new Compiled;
    c->hasEscape = hasEscape;
    c->escape = escape;
    std::vector<char32_t> chars;
    folded(pattern, n, chars);
    c->tokens.reserve(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t ch = chars[i];
        if (hasEscape && ch == escape) {
            if (++i == chars.size()) {
                c->valid = false;
                break;
            }
            c->tokens.push_back({Tok::Char, chars[i]});
        } else if (ch == U'%') {
            if (c->tokens.empty() || c->tokens.back().kind != Tok::Any)
                c->tokens.push_back({Tok::Any, 0});
        } else if (ch == U'_') {
            c->tokens.push_back({Tok::One, 0});
        } else {
            c->tokens.push_back({Tok::Char, ch});
        }
    }
    prepareInfix(*c);
    return c;
}

// Wildcard match with one back-tracking point: each "%" only ever needs the
// latest one, so this stays linear in practice. `at(i)` gives the folded
// code point i of a text of n.
template <typename At>
bool matches(const std::vector<Token>& pat, size_t n, At at)
{
    const size_t m = pat.size();
    size_t p = 0, s = 0, starP = size_t(-1), starS = 0;
    while (s < n) {
        if (p < m && (pat[p].kind == Tok::One || (pat[p].kind == Tok::Char && pat[p].ch == at(s)))) {
            ++p;
            ++s;
        } else if (p < m && pat[p].kind == Tok::Any) {
            starP = p++;
            starS = s;
        } else if (starP != size_t(-1)) {
            p = starP + 1;
            s = ++starS;
        } else {
            return false;
        }
    }
    while (p < m && pat[p].kind == Tok::Any)
        ++p;
    return p == m;
}

// Only two characters beyond ASCII fold into ASCII letters: LONG S into "s"
// and KELVIN SIGN into "k". Without them, an ASCII text found or missed
// among the raw bytes is found or missed in the folded text.
bool mayFoldIntoAscii(const unsigned char* s, int n)
{
    const auto* end = s + n;
    return std::search(s, end, std::begin(kLongS), std::end(kLongS)) != end
           || std::search(s, end, std::begin(kKelvin), std::end(kKelvin)) != end;
}

bool matchesText(const Compiled& c, const unsigned char* value, int n)
{
    if (!c.valid)
        return false;
    if (!c.infix.empty()) {
        if (infixInBytes(c, value, size_t(n)))
            return true;
        if (isAscii(value, n) || !mayFoldIntoAscii(value, n))
            return false;
    }
    // Most texts are plain ASCII: folded on the fly, without a copy.
    if (isAscii(value, n))
        return matches(c.tokens, size_t(n), [value](size_t i) {
            const unsigned char ch = value[i];
            return ch >= 'A' && ch <= 'Z' ? char32_t(ch + 32) : char32_t(ch);
        });
    thread_local std::vector<char32_t> text;
    folded(value, n, text);
    return matches(c.tokens, text.size(), [](size_t i) { return text[i]; });
}

void deleteCompiled(void* p)
{
    delete static_cast<Compiled*>(p);
}

// like(pattern, value [, escape]): "value LIKE pattern [ESCAPE escape]".
void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    bool hasEscape = false;
    char32_t escape = 0;
    if (argc == 3) {
        const unsigned char* e = sqlite3_value_text(argv[2]);
        if (!e)
            return;   // NULL escape: NULL result
        const QString esc = QString::fromUtf8(reinterpret_cast<const char*>(e), sqlite3_value_bytes(argv[2]));
        const QList<uint> ucs = esc.toCaseFolded().toUcs4();
        if (ucs.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        hasEscape = true;
        escape = char32_t(ucs.first());
    }
    const unsigned char* pattern = sqlite3_value_text(argv[0]);
    const unsigned char* value = sqlite3_value_text(argv[1]);
    if (!pattern || !value)
        return;
    const int patternBytes = sqlite3_value_bytes(argv[0]);
    const int valueBytes = sqlite3_value_bytes(argv[1]);

    std::unique_ptr<Compiled> fresh;
    const Compiled* c = static_cast<const Compiled*>(sqlite3_get_auxdata(ctx, 0));
    if (!c || c->hasEscape != hasEscape || c->escape != escape) {
        fresh.reset(compile(pattern, patternBytes, hasEscape, escape));
        c = fresh.get();
    }
    sqlite3_result_int(ctx, matchesText(*c, value, valueBytes) ? 1 : 0);
    // Last: SQLite may free it at once (a pattern that is no constant).
    if (fresh)
        sqlite3_set_auxdata(ctx, 0, fresh.release(), deleteCompiled);
}

} // namespace

void registerCaseFoldingLike(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, fnLike, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 3, flags, nullptr, fnLike, nullptr, nullptr, nullptr);
}
