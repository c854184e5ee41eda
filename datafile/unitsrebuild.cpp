/*
 * Rewrites the standard measuring units. doUnitsRebuild first requires a backup that succeeded.
 * Inside one transaction it then tries to add UnitType and passes each entry of standardUnits
 * through setUnitRow, which updates the row by id or inserts it.
 */
#include "datafile/unitsrebuild.h"

#include "data/backup.h"
#include "data/errors.h"
#include "data/schema.h"
#include "data/vederid.h"
#include "datafile/ddltranslation.h"
#include "datafile/upgradeframe.h"

namespace {

// Overwrites the unit's row, or adds it when the id is missing.
void setUnitRow(Connection& conn, const StandardUnit& u)
{
    const QVariantList values{QString::fromUtf8(u.name), QString::fromUtf8(u.type), u.cups, u.id};
    // An UPDATE that touches no row means the id is absent, so the same values, id included, go to
    // the INSERT.
    if (conn.execute(QStringLiteral("UPDATE Units SET UnitName=?, UnitType=?, Cups=? WHERE UnitID=?"), values) == 0)
        conn.execute(QStringLiteral("INSERT INTO Units (UnitName, UnitType, Cups, UnitID) VALUES (?,?,?,?)"), values);
}

} // namespace

void doUnitsRebuild()
{
    bool saved = false;
    // An exception from the backup counts as a failed backup, so the rebuild never runs without
    // one.
    try {
        saved = doBackup(QStringLiteral("A"), true, nullptr);
    } catch (...) {
    }
    if (!saved)
        throw DataError(QStringLiteral("The data file could not be backed up before the units rebuild."));

    Connection& conn = VederID().deVidur();
    Transaction tx(conn);
    try {
        runOldDdl(conn, QStringLiteral("ALTER TABLE Units ADD COLUMN UnitType VARCHAR(1) NULL"));
    } catch (...) {
        logQuietly(QStringLiteral("UnitsRebuild"), QStringLiteral("Could not add column UnitType to Units Table"));
    }
    for (const StandardUnit& u : standardUnits())
        setUnitRow(conn, u);
    tx.commit();
}
