// Start-up on an older data file whose upgrade cannot finish: the program ends
// before the main window, keeping the last finished stamp.

#include "testenv.h"
#include "../customers/custtest.h"
#include "../datafile/olddatafiles.h"
#include "../datafile/loglines.h"

#include "app/frmMain.h"
#include "app/zlmain.h"
#include "data/globals.h"
#include "data/vederid.h"
#include "platform/msgbox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>


namespace {

class UpgradeWalkTest : public ProgramFolderTest {
protected:
    Connection& conn() { return VederID().deVidur(); }

    QStringList log() { return logLines(path("ZLLog.txt")); }

    QString stamp() { return scalar("SELECT theValue FROM ZLInfo WHERE theName='version'").toString(); }
};

class UpgradedCustomerTest : public CustomerWindowTest {
protected:
    void TearDown() override
    {
        delete mainWindow();
        CustomerWindowTest::TearDown();
    }
    // "<parameter><comparison><amount>" of each limit, in parameter order.
    QString limits(int customer)
    {
        return scalar("SELECT group_concat(r, ' ') FROM (SELECT NutritionalParametersID || Comparison || Amount AS r "
                      "FROM NutritionalParametersToCustomers WHERE CustomerID = ? ORDER BY NutritionalParametersID)",
                      {customer})
            .toString();
    }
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

// A 2.0 file whose limits table is keyed on its own columns: the upgrade
// cannot give it the Id key the program never uses, logs that and goes on;
// start-up takes the file, its limits are converted, and the customer editor
// saves limits on it, at this start and the next.
TEST_F(UpgradedCustomerTest, AKeyedLimitsTableIsUpgradedAndItsLimitsAreSaved)
{
    makeVersion20File(VederID().deVidur());
    exec("DROP TABLE NutritionalParametersToCustomers");
    exec("CREATE TABLE NutritionalParametersToCustomers (CustomerID INTEGER, NutritionalParametersID INTEGER, "
         "Comparison VARCHAR(1) COLLATE NOCASE, Amount REAL, PRIMARY KEY (CustomerID, NutritionalParametersID))");
    exec("INSERT INTO Customers (FirstName, LastName) VALUES ('Ann', 'Lee')");
    const int ann = scalar("SELECT last_insert_rowid()").toInt();
    exec("INSERT INTO NutritionalParametersToCustomers VALUES (?, 1, '>', 500), (?, 2, '<', 10)", {ann, ann});

    ASSERT_TRUE(startProgram());
    ASSERT_NE(mainWindow(), nullptr);
    for (const ShownMessage& m : ui->messages)
        EXPECT_FALSE(m.prompt.contains("damaged")) << m.prompt.toStdString();
    const QStringList log = logLines(path("ZLLog.txt"));
    EXPECT_TRUE(log.contains("Could not add id field to NutritionalParametersToCustomers in database;"));
    EXPECT_TRUE(log.contains("The data file lacks NutritionalParametersToCustomers.Id, which Zestrel does not use; "
                             "the file is used as it is."))
        << log.join('\n').toStdString();
    EXPECT_FALSE(log.join('\n').contains("damaged"));
    EXPECT_EQ(scalar("SELECT theValue FROM ZLInfo WHERE theName='version'").toString(), versionStamp());
    EXPECT_EQ(limits(ann), "1<500.0 2>10.0");

    // The first limit changed to "Less than 65.5 gram(s) of Fat" and saved.
    frmCustDetail* d = openDetail("edit", ann);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(rows(d, "lvParameters").size(), 2);
    select(d, "lvParameters", {rows(d, "lvParameters").first()});
    ui->modalHandlers["frmNutrParam"] = [](QWidget* w) {
        w->findChild<QLineEdit*>("txtAmount")->setText("65.5");
        auto* param = w->findChild<QComboBox*>("DataComboParameter");
        param->setCurrentIndex(param->findData(3));
        w->findChild<QComboBox*>("ComboComparison")->setCurrentIndex(0);
        w->findChild<QPushButton*>("cmdOK")->click();
    };
    child<QPushButton>(d, "cmdChangeParameter")->click();
    const int shown = ui->messages.size();
    child<QToolButton>(d, "cmdOK")->click();
    EXPECT_EQ(ui->messages.size(), shown) << ui->messages.last().prompt.toStdString();
    EXPECT_EQ(limits(ann), "2>10.0 3<65.5");

    // The next start takes the upgraded file as it is.
    d->close();
    delete mainWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetVederID();
    ui->messages.clear();
    EXPECT_TRUE(startProgram());
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.first().prompt.toStdString();
    EXPECT_EQ(limits(ann), "2>10.0 3<65.5");
}
