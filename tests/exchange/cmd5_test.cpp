// The MD5 digest: RFC 1321 test vectors, block boundaries and the one-byte-
// per-character rule.

#include "exchange/cmd5.h"

#include <gtest/gtest.h>

namespace {

struct Vector {
    QString message;
    const char* digest;
};

TEST(CMD5Test, KnownDigests)
{
    const Vector vectors[] = {
        // RFC 1321, appendix A.5
        {QString(), "d41d8cd98f00b204e9800998ecf8427e"},
        {QStringLiteral("a"), "0cc175b9c0f1b6a831c399e269772661"},
        {QStringLiteral("abc"), "900150983cd24fb0d6963f7d28e17f72"},
        {QStringLiteral("message digest"), "f96b697d7cb7938d525a2f31aaf161d0"},
        {QStringLiteral("abcdefghijklmnopqrstuvwxyz"), "c3fcd3d76192e4007dfb496cca67e13b"},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {QStringLiteral("1234567890").repeated(8), "57edf4a22be3c955ac49da2e2107b67a"},
        // 55 bytes fit one block, 56 need two
        {QString(55, QLatin1Char('a')), "ef1772b6dff9a122358552954ad0df65"},
        {QString(56, QLatin1Char('a')), "3b0c8ac703f828b04c6c197006d17218"},
        // one byte per character: Latin-1 keeps its code, the euro sign (8364) gives 172
        {QString::fromUtf8("caf\u00e9"), "961f50f6282239d09e48f812c1ca7276"},
        {QString(QChar(0x20AC)), "20a7f30fb9f8e145422b66b3d4f4da70"},
    };
    CMD5 md5;
    for (const Vector& v : vectors)
        EXPECT_EQ(md5.MD5(v.message), QLatin1String(v.digest)) << v.message.toStdString();
}

} // namespace
