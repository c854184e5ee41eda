// The last guard of the event loop: an exception out of a handler ends in a
// message and a log line, and the program goes on.

#include "app/zestrelapp.h"
#include "data/recordset.h"
#include "testenv.h"

#include <QFile>

namespace {

class EventGuardTest : public ProgramFolderTest {};

TEST_F(EventGuardTest, ExceptionFromAHandlerIsShownAndLogged)
{
    EXPECT_TRUE(guardEvent([] { return true; }));
    EXPECT_TRUE(ui->messages.isEmpty());

    EXPECT_FALSE(guardEvent([]() -> bool { throw DataError(QStringLiteral("disk I/O error"), 10); }));
    EXPECT_FALSE(guardEvent([]() -> bool { throw std::runtime_error("out of paper"); }));
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[0].title, "Zestrel Error");
    EXPECT_TRUE(ui->messages[0].prompt.contains("Zestrel Error: 10\r\rdisk I/O error"));
    EXPECT_TRUE(ui->messages[1].prompt.contains("out of paper"));

    QFile log(path("ZLLog.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(lines.contains("disk I/O error"));
    EXPECT_TRUE(lines.contains("Unhandled error: out of paper"));
}

} // namespace
