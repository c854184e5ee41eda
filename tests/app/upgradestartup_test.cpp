// Start-up on an older data file whose upgrade cannot finish: the program ends
// before the main window, keeping the last finished stamp.

#include "testenv.h"
#include "../datafile/olddatafiles.h"
#include "../datafile/loglines.h"

#include "app/frmMain.h"
#include "app/zlmain.h"
#include "data/vederid.h"


namespace {

class UpgradeWalkTest : public ProgramFolderTest {
protected:
    Connection& conn() { return VederID().deVidur(); }

    QStringList log() { return logLines(path("ZLLog.txt")); }

    QString stamp() { return scalar("SELECT theValue FROM ZLInfo WHERE theName='version'").toString(); }
};

} // namespace

TEST_F(UpgradeWalkTest, UnfinishedUpgradeEndsTheProgramBeforeTheMainWindow)
{
    makeVersion25File(conn());
    exec("CREATE TRIGGER KeepReports BEFORE INSERT ON Reports BEGIN SELECT RAISE(ABORT, 'locked'); END");

    EXPECT_FALSE(startProgram());
    EXPECT_EQ(mainWindow(), nullptr);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].prompt.startsWith("The upgrade of the data file to this release did not finish."));
    EXPECT_EQ(stamp(), "2.5 build 49");
    EXPECT_TRUE(log().contains("Upgrade step not done: Adding Menu Nutrition Summary Report"));
}
