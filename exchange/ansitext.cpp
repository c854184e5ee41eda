#include "exchange/ansitext.h"

#include <QFile>

namespace {

// Bytes 0x80 to 0x9F of windows-1252; the five it leaves undefined stand
// for the C1 control of the same number, as Windows reads them.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte for `c`, or -1 when the code page has none.
int ansiByte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

bool isExchangeControl(char32_t c)
{
    if (c == u'\t' || c == u'\r' || c == u'\n')
        return false;
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool ansiHolds(char32_t c)
{
    return !isExchangeControl(c) && ansiByte(c) >= 0;
}

void appendAnsi(QByteArray& out, QStringView text)
{
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char* d = out.data() + start;
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Printable ASCII, the bulk of any file, is its own byte.
        if (c >= 0x20 && c < 0x7F) {
            d[n++] = char(c);
            continue;
        }
        // A surrogate pair is one character the file cannot hold.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        d[n++] = ansiHolds(c) ? char(ansiByte(c)) : '?';
    }
    out.truncate(start + n);
}

QByteArray encodeAnsi(const QString& text)
{
    QByteArray out;
    appendAnsi(out, text);
    return out;
}

QString decodeAnsi(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *d++ = QChar(u >= 0x80 && u < 0xA0 ? kHigh[u - 0x80] : char16_t(u));
    }
    return out;
}

QString withoutControls(QStringView text, int* replaced)
{
    QString out = text.toString();
    for (QChar& ch : out) {
        if (isExchangeControl(ch.unicode())) {
            ch = u'?';
            ++*replaced;
        }
    }
    return out;
}

bool readAnsiFile(const QString& path, QByteArray* bytes, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return false;
    }
    *bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        *error = f.errorString();
        return false;
    }
    return true;
}
