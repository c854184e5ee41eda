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
    // The message says what happened in words; the engine's text is logged.
    EXPECT_EQ(ui->messages[0].prompt, "The last action could not be completed.\r\rZestrel Error: 10\r\r"
                                      "The disk could not be read or written: check the disk and try again.");
    EXPECT_EQ(ui->messages[1].prompt, "The last action could not be completed.\r\r"
                                      "ZLLog.txt in the program folder says what went wrong.");

    QFile log(path("ZLLog.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(lines.contains("Unhandled error:\r\n")) << lines.toStdString();
    EXPECT_TRUE(lines.contains(" disk I/O error\r\n"));
    EXPECT_TRUE(lines.contains(" out of paper\r\n"));
}

} // namespace
