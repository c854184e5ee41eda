/*
 * Runs the version 2.6 upgrade in three steps: a sequence column on rptMenuProduction, then report
 * rows 30 and 31. Each step is logged and passed over if it fails, and finished() tells the chain
 * whether the file may move from 2.5 build 49 to this release's stamp.
 */
#include "datafile/update26.h"

#include "datafile/upgradeframe.h"

bool performUpdate26(StartupWindow& window)
{
    UpgradeFrame f(window);
    f.open(QStringLiteral("performing v2.5 updates..."), 3);

    f.step(QStringLiteral("Adding Sequence To Menu Production Report"));
    f.run(QStringLiteral("ALTER TABLE rptMenuProduction ADD COLUMN sequence DOUBLE"),
          QStringLiteral("Could not add sequence field to rptMenuProduction in database;"),
          QStringLiteral("Added sequence field to rptMenuProduction database."));
    f.setProgress(1);

    f.step(QStringLiteral("Adding Menu Nutrition Summary Report"));
    // No log texts are given here. A failed insert still counts as done when row 30 is already in
    // the catalogue.
    f.insertReport(30, 2, QStringLiteral("Menu Nutrition Summary"),
                   QStringLiteral("Nutritional summary for each item in the menu. To include exchanges or diet "
                                  "points, set the report options in the preferences screen."));
    f.advance();
    f.status(QStringLiteral("Updating..."));

    f.step(QStringLiteral("Adding Recipe List Report"));
    f.insertReport(31, 4, QStringLiteral("Recipe List"),
                   QStringLiteral("List of recipe titles and descriptions grouped by type."));
    f.advance();
    f.status(QStringLiteral("Updating..."));
    return f.finished();
}
