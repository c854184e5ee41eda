// A data file another program holds: the program waits for it with the wait
// cursor from the first moment of the wait until it handles events again (the
// message after a wait in vain, or the work once the file is free).

#include "testenv.h"

#include "data/vederid.h"
#include "platform/busywait.h"

#include <QApplication>
#include <QCursor>
#include <sqlite3.h>

#include <atomic>
#include <thread>

namespace {

// The cursor the program shows as each wait begins, after the sign ran.
QList<Qt::CursorShape> g_shown;
std::atomic<bool> g_waited{false};
BusyWaitSign g_programSign = nullptr;

void recordingSign()
{
    g_programSign();
    g_shown << (QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor);
    g_waited = true;
}

class LockedFileTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        g_programSign = busyWaitSign();
        ASSERT_NE(g_programSign, nullptr);   // set by the test main as by the program
        setBusyWaitSign(&recordingSign);
        g_shown.clear();
        g_waited = false;
    }
    void TearDown() override
    {
        setBusyWaitSign(g_programSign);
        ProgramFolderTest::TearDown();
    }
};

TEST_F(LockedFileTest, AWaitForTheFileShowsTheWaitCursorUntilTheProgramHandlesEventsAgain)
{
    const QString file = VederID().deVidur().path();
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held by another program for a moment" : "free");
        g_shown.clear();
        g_waited = false;
        VederID().deVidur().close();
        std::atomic<bool> locked{false};
        // Another program holds the file until the program has begun to wait.
        std::thread other([&] {
            if (!held)
                return;
            sqlite3* db = nullptr;
            sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
            sqlite3_exec(db, "INSERT INTO Categories (Name) VALUES ('held')", nullptr, nullptr, nullptr);
            locked = true;
            for (int i = 0; i < 2000 && !g_waited; ++i)
                sqlite3_sleep(10);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        while (held && !locked)
            std::this_thread::yield();

        EXPECT_EQ(scalar("SELECT count(*) FROM Categories WHERE Name='held'").toInt(), 0);
        other.join();

        if (held) {
            ASSERT_EQ(g_shown.size(), 1);
            EXPECT_EQ(g_shown.first(), Qt::WaitCursor);
            // Shown until the program is back in its event loop.
            ASSERT_NE(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        } else {
            EXPECT_TRUE(g_shown.isEmpty());
        }
        QApplication::processEvents();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

} // namespace
