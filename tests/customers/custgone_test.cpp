// A customer another program removed while its editor was open: wherever the
// editor meets it (a save, a step to it, the opening), it says so, writes
// nothing, and closes onto the list, searched again.

#include "custtest.h"

#include "platform/msgbox.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <QAbstractButton>

namespace {

const QString kGone = QStringLiteral("The customer is no longer in the data file.");

class CustGoneTest : public CustomerWindowTest {
protected:
    void SetUp() override
    {
        CustomerWindowTest::SetUp();
        ann = customer("Ann", "Lee");
        bob = customer("Bob", "Bryant");
        cy = customer("Cy", "Abbot");
        recipe(100001, "Stew");
        ingredient(100001, "Peanut");
        for (int id : {ann, bob, cy}) {
            exec("INSERT INTO FavoriteRecipes (CustomerID, RecipeID) VALUES (?, 100001)", {id});
            exec("INSERT INTO ExcludeIngredients (CustomerID, IngredientID) VALUES (?, 100001)", {id});
            exec("INSERT INTO NutritionalParametersToCustomers (CustomerID, NutritionalParametersID, Comparison, "
                 "Amount) VALUES (?, 1, '>', 800)",
                 {id});
        }
    }
    // Ann's editor opened from the list, which walks Ann, Bob, Cy.
    frmCustDetail* editAnn()
    {
        list = openList();
        select(list, "lvResults", {"Lee, Ann"});
        child<QToolButton>(list, "cmdEdit")->click();
        return custDetailWindow();
    }
    static void typeInto(QWidget* w, const char* name, const QString& text)
    {
        auto* box = child<QLineEdit>(w, name);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    int goneSaid() const { return int(std::count_if(ui->messages.begin(), ui->messages.end(),
                                                    [](const auto& m) { return m.prompt == kGone; })); }

    int ann = 0, bob = 0, cy = 0;
    frmCustList* list = nullptr;
};

// One way the editor meets the gone customer.
struct GoneCase {
    const char* name;
    const char* removal;   // run on the data file, as another program would, with the customer's id
    char whom;             // 'a' Ann (shown), 'b' Bob (next), 'c' Cy (last)
    QList<int> answers;    // to "Save changes first?"
    const char* command;   // the button or menu item pressed
    const char* listed;    // the list's rows afterwards
};

void PrintTo(const GoneCase& c, std::ostream* os)
{
    *os << c.name;
}

class CustGoneWaysTest : public CustGoneTest, public ::testing::WithParamInterface<GoneCase> {};

const char* const kRemove = "DELETE FROM Customers WHERE CustomerID=?";
const char* const kMarkDeleted = "UPDATE Customers SET Deleted=-1 WHERE CustomerID=?";

const GoneCase kGoneCases[] = {
    {"OKRemoved", kRemove, 'a', {}, "cmdOK", "Abbot, Cy;Bryant, Bob"},
    {"SaveRecordMarkedDeleted", kMarkDeleted, 'a', {}, "mnuSave", "Abbot, Cy;Bryant, Bob"},
    {"NextSavingFirst", kRemove, 'a', {vbYes}, "cmdNext", "Abbot, Cy;Bryant, Bob"},
    {"CancelSavingFirst", kRemove, 'a', {vbYes}, "cmdCancel", "Abbot, Cy;Bryant, Bob"},
    {"NextOntoIt", kRemove, 'b', {vbNo}, "cmdNext", "Abbot, Cy;Lee, Ann"},
    {"PreviousOntoItMarkedDeleted", kMarkDeleted, 'c', {vbNo}, "cmdPrev", "Bryant, Bob;Lee, Ann"},
    {"LastOntoIt", kRemove, 'c', {vbNo}, "mnuNavLast", "Bryant, Bob;Lee, Ann"},
    {"FirstOntoTheOneShown", kRemove, 'a', {vbNo}, "cmdFirst", "Abbot, Cy;Bryant, Bob"},
};

} // namespace

// Each way: said once, nothing written (the typed city neither), the editor
// closed, and the list shown again without the customer.
TEST_P(CustGoneWaysTest, SaidWrittenNowhereAndTheEditorCloses)
{
    const GoneCase& c = GetParam();
    frmCustDetail* d = editAnn();
    ASSERT_TRUE(d);
    typeInto(d, "txtAddress", "9 New Rd");
    child<QComboBox>(d, "Combo1")->setEditText("Newtown");
    d->bCityChanged = true;
    exec(c.removal, {c.whom == 'a' ? ann : c.whom == 'b' ? bob : cy});
    const QStringList before = dumpCustomerFile();
    ui->msgAnswers.assign(c.answers.begin(), c.answers.end());

    if (auto* button = d->findChild<QAbstractButton*>(QLatin1String(c.command)))
        button->click();
    else
        child<QAction>(d, c.command)->trigger();
    settle();
    EXPECT_EQ(goneSaid(), 1);
    EXPECT_EQ(ui->messages.size(), 1 + int(c.answers.size()));
    EXPECT_EQ(custDetailWindow(), nullptr);
    EXPECT_EQ(dumpCustomerFile(), before);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(rows(list, "lvResults").join(';'), c.listed);
}

INSTANTIATE_TEST_SUITE_P(Ways, CustGoneWaysTest, ::testing::ValuesIn(kGoneCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The customer on file: OK saves and the editor stays; Next steps on.
TEST_F(CustGoneTest, ACustomerOnFileSavesAndStepsAsEver)
{
    frmCustDetail* d = editAnn();
    typeInto(d, "txtAddress", "9 New Rd");
    child<QToolButton>(d, "cmdOK")->click();
    child<QToolButton>(d, "cmdNext")->click();
    settle();
    EXPECT_TRUE(ui->messages.isEmpty());
    ASSERT_EQ(custDetailWindow(), d);
    EXPECT_EQ(d->piEditID, bob);
    EXPECT_EQ(scalar("SELECT Address FROM Customers WHERE CustomerID=?", {ann}).toString(), "9 New Rd");
}

// Edit on a row another program removed after the list searched: said, and
// the list stands, searched again.
TEST_F(CustGoneTest, EditOnAGoneRowSaysSoAndTheListShowsWhatIsLeft)
{
    list = openList();
    exec("DELETE FROM Customers WHERE CustomerID=?", {bob});
    const QStringList before = dumpCustomerFile();
    select(list, "lvResults", {"Bryant, Bob"});
    child<QToolButton>(list, "cmdEdit")->click();
    settle();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, kGone);
    EXPECT_EQ(custDetailWindow(), nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(rows(list, "lvResults"), (QStringList{"Abbot, Cy", "Lee, Ann"}));
    EXPECT_EQ(dumpCustomerFile(), before);
}

// A name cleared before the customer went: the save says the customer is
// gone, and nothing about the name; on file, the name is refused as ever.
TEST_F(CustGoneTest, TheSaveSaysTheCustomerIsGoneBeforeTheTypedBoxes)
{
    const struct {
        const char* cleared;
        const char* removal;   // nothing: the customer stays on file
        const char* said;
    } cases[] = {
        {"txtFirstName", kRemove, "The customer is no longer in the data file."},
        {"txtLastName", kMarkDeleted, "The customer is no longer in the data file."},
        {"txtFirstName", nullptr, "Customer first name is required."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cleared) + (c.removal ? " gone" : " on file"));
        exec("DELETE FROM Customers");
        ann = customer("Ann", "Lee");
        bob = customer("Bob", "Bryant");
        frmCustDetail* d = editAnn();
        ASSERT_TRUE(d);
        typeInto(d, c.cleared, QString());
        QTest::keyClick(child<QLineEdit>(d, c.cleared), Qt::Key_Backspace);
        typeInto(d, "txtHomePhone", "555 0101");
        if (c.removal)
            exec(c.removal, {ann});
        const QStringList before = dumpCustomerFile();
        ui->messages.clear();
        child<QToolButton>(d, "cmdOK")->click();
        settle();
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].prompt, c.said);
        EXPECT_EQ(dumpCustomerFile(), before);
        EXPECT_EQ(custDetailWindow() == nullptr, c.removal != nullptr);
        if (frmCustDetail* open = custDetailWindow()) {
            open->clearChanged();
            open->close();
        }
        delete list;
        list = nullptr;
        settle();
    }
}
