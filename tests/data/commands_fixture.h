#pragma once
// A small data file for the customer, menu and report commands: customers
// with and without middle initial, zip, city and state (one deleted), recipes
// with a sub-recipe, menus with entrees and sides (one recipe on two lines of
// one menu), billing rows, shopping items and staged report rows.

#include "data/vederid.h"
#include "testenv.h"

#include <QStringList>

class CommandsFixtureTest : public ProgramFolderTest {
protected:
    void SetUp() override;
    DataEnvironment& env() { return VederID(); }

    // Runs a command (closing its record set first) and returns it.
    RecordSet& open(const QString& command, const QVariantList& params = {});
    // The column names of the open record set, in order.
    static QStringList columns(const RecordSet& r);
    // One column of every row, from the first row on, as text.
    static QStringList column(RecordSet& r, const QString& name);
};
