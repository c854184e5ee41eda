/*
 * Decides, with up to two queries, whether saving a menu would attach it to a customer who is no
 * longer offered.
 */
#include "menus/menucustomer.h"

#include "data/sqlrows.h"

CustomerRefusal customerRefusingMenu(Connection& conn, const MenuDocument& menu)
{
    if (menu.menuId > 0) {
        SqlRows stored(conn, QStringLiteral("SELECT CustomerID FROM Menus WHERE MenuID = ?"), {menu.menuId});
        // A menu whose row is gone is not refused. A stored customer id that is null falls through
        // to the customer check.
        if (!stored.next())
            return {};
        if (!stored.isNull(0) && stored.value(0).toLongLong() == menu.customerId)
            return {};
    }
    // Offered is what the customer lists offer: a row whose Deleted is 0.
    SqlRows customer(conn,
                     QStringLiteral("SELECT Deleted = 0, LastName || ', ' || FirstName FROM Customers "
                                    "WHERE CustomerID = ?"),
                     {menu.customerId});
    // A customer id with no row on file is refused, with no name to show.
    if (!customer.next())
        return {true, QString()};
    if (customer.integer(0) != 0)
        return {};
    return {true, customer.text(1)};
}
