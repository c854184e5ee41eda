// Whom a menu may be stored for: never a customer removed from the customer
// list or no longer on file, unless the menu on file is theirs already.

#include "menurows.h"
#include "data/vederid.h"
#include "menus/menucustomer.h"

namespace {

// Adds nothing to MenuRowsTest; its database helpers set up the customers and menus.
class MenuCustomerTest : public MenuRowsTest {};

TEST_F(MenuCustomerTest, ARemovedCustomerTakesNoMenuButKeepsTheirOwn)
{
    const qint64 ann = addCustomer("Ann", "Smith");
    // The third argument marks Dora as a removed customer; every case for her is refused unless
    // the menu on file is already hers.
    const qint64 dora = addCustomer("Dora", "Ng", true);
    const qint64 odd = addCustomer("Odd", "Value");
    // Odd's flag is neither the removed value nor 0. Odd is still refused, and named "Value, Odd".
    exec("UPDATE Customers SET Deleted='x' WHERE CustomerID=?", {odd});   // not a 0: not offered
    const qint64 doras = addMenu(dora, QDate(2027, 3, 1));
    const qint64 anns = addMenu(ann, QDate(2027, 3, 2));
    struct Case {
        const char* what;
        qint64 menu;
        qint64 customer;
        bool refused;
        const char* name;
    };
    // A refusal names the customer as "Last, First" when they are on file. A customer not on file
    // is refused with an empty name, and an accepted menu has an empty name.
    const Case cases[] = {
        {"a new menu for a customer offered", -1, ann, false, ""},
        {"a new menu for a removed customer", -1, dora, true, "Ng, Dora"},
        {"a menu moved to a removed customer", anns, dora, true, "Ng, Dora"},
        {"a menu moved to a customer the lists do not offer", anns, odd, true, "Value, Odd"},
        {"a menu moved to a customer not on file", anns, 999, true, ""},
        {"a removed customer's own menu", doras, dora, false, ""},
        {"a removed customer's menu moved to one offered", doras, ann, false, ""},
        {"a menu no longer on file: the save says so itself", 999, dora, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuDocument menu;
        // A menu id of -1 stands for a new menu; 999 is a menu that is not on file.
        menu.menuId = static_cast<qint32>(c.menu);
        menu.customerId = static_cast<qint32>(c.customer);
        // Only menuId and customerId are set; every other field keeps its default.
        const CustomerRefusal refusal = customerRefusingMenu(VederID().deVidur(), menu);
        EXPECT_EQ(refusal.refused, c.refused);
        EXPECT_EQ(refusal.name, QString::fromUtf8(c.name));
    }
}

} // namespace
