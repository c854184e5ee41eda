// The name comparison of the lists, against the library's own.

#include "sharedui/lazylistmodel.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// The result is -1, 0 or 1, e.g. sign(-7) is -1, so only the order of two compares is checked, not
// the size of the difference.
int sign(int v)
{
    return (v > 0) - (v < 0);
}

TEST(CompareTitles, AgreesWithTheLibrarysCaseInsensitiveCompare)
{
    // The titles include a null QString, accented and differently cased letters, ß against SS,
    // Greek, dotted İ, an emoji and a ligature.
    const QStringList titles{QString(),           QStringLiteral("a"),        QStringLiteral("A"),
                             QStringLiteral("ab"),  QStringLiteral("Ab "),      QStringLiteral("abc"),
                             QStringLiteral("a_b"), QStringLiteral("a[b"),      QStringLiteral("Apple pie"),
                             QStringLiteral("éclair"), QStringLiteral("Éclair"), QStringLiteral("eclair"),
                             QStringLiteral("Eclair"), QStringLiteral("Ézé"),   QStringLiteral("crème"),
                             QStringLiteral("CRÈME"), QStringLiteral("Straße"), QStringLiteral("STRASSE"),
                             QStringLiteral("ΩMEGA"), QStringLiteral("ωmega"),  QStringLiteral("İzmir"),
                             QStringLiteral("izmir"), QStringLiteral("Zürich"), QStringLiteral("zz"),
                             QStringLiteral("50% Cake"), QStringLiteral("😀 cake"), QStringLiteral("\uFB01sh")};
    for (const QString& a : titles)
        for (const QString& b : titles) {
            // compareNames takes UTF-8 byte spans; the QByteArrays keep those bytes alive through
            // the call.
            const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
            // Every ordered pair, each title with itself included, must fall the same way as Qt's
            // case-insensitive compare.
            EXPECT_EQ(sign(compareNames({ua.constData(), size_t(ua.size())}, {ub.constData(), size_t(ub.size())})),
                      sign(a.compare(b, Qt::CaseInsensitive)))
                << a.toStdString() << " / " << b.toStdString();
        }
}

} // namespace
