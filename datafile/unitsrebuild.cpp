#include "datafile/unitsrebuild.h"

#include "data/schema.h"
#include "data/vederid.h"
#include "datafile/ddltranslation.h"
#include "data/backup.h"
#include "datafile/upgradeframe.h"

namespace {

// Overwrites the unit's row, or adds it when the id is missing.
void setUnitRow(Connection& conn, const StandardUnit& u)
{
    const QVariantList values{QString::fromUtf8(u.name), QString::fromUtf8(u.type), u.cups, u.id};
    if (conn.execute(QStringLiteral("UPDATE Units SET UnitName=?, UnitType=?, Cups=? WHERE UnitID=?"), values) == 0)
        conn.execute(QStringLiteral("INSERT INTO Units (UnitName, UnitType, Cups, UnitID) VALUES (?,?,?,?)"), values);
}

} // namespace

void doUnitsRebuild()
{
    bool saved = false;
    try {
        saved = doBackup(QStringLiteral("A"), true, nullptr);
    } catch (...) {
    }
    if (!saved)
        return;   // no copy to go back to: the units stay as they are

    Connection& conn = VederID().deVidur();
    try {
        runOldDdl(conn, QStringLiteral("ALTER TABLE Units ADD COLUMN UnitType VARCHAR(1) NULL"));
    } catch (...) {
        logQuietly(QStringLiteral("UnitsRebuild"), QStringLiteral("Could not add column UnitType to Units Table"));
    }

    try {
        Transaction tx(conn);
        for (const StandardUnit& u : standardUnits()) {
            try {
                setUnitRow(conn, u);
            } catch (...) {
                // a unit that cannot be written is passed over
            }
        }
        tx.commit();
    } catch (...) {
    }
}
