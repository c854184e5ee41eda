#pragma once
// Whether a menu may be stored for its customer: a menu is never moved to, or
// made for, a customer who was removed from the customer list (or is no longer
// on file); one stored for that customer already keeps them.

#include "menus/menudocument.h"

#include <QString>

class Connection;

struct CustomerRefusal {
    bool refused = false;
    QString name;   // "Last, First" as the lists show it; empty when the customer is not on file
};

// Refused when the menu would be stored for a customer the customer lists no
// longer offer and the menu on file is not stored for that customer already
// (a new menu never is). A menu no longer on file is not refused here: the
// save says that itself. Throws DataError.
CustomerRefusal customerRefusingMenu(Connection& conn, const MenuDocument& menu);
