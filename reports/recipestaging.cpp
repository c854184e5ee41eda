/*
 * Stages the recipe reports: it reads a typed count, asks for servings and refills
 * rptRecipeScaleIngredients with the selected recipes' lines scaled to them, and names through
 * ReportRun::unread the lines the reports will print with something empty. prepareScaledRecipe
 * empties the table with an ad hoc DELETE, reopens it through its command, adds one row per source
 * line and writes them all in one batch at the end. nameUnreadLines walks the selected lines by
 * recipe title and order, numbering each recipe's lines from 1, and passes each line's three ids,
 * with the ids their LEFT JOINs found, to nameGoneReferences.
 */
#include "reports/recipestaging.h"

#include "data/amounts.h"
#include "data/rounding.h"
#include "data/sqlrows.h"
#include "data/storednumber.h"
#include "data/utilities.h"
#include "data/valuerules.h"
#include "data/vederid.h"
#include "platform/msgbox.h"
#include "reports/reportrun.h"

int readCount(const QString& text)
{
    double v = 0;
    // Blank or whitespace-only text gives 0 without reaching readNumber.
    if (text.trimmed().isEmpty() || !readNumber(text, &v))
        return 0;
    // Rounding comes before the range check: 2.5 gives 2 and 3.5 gives 4.
    v = roundHalfEven(v, 0);
    // Checked after rounding, so 32767.4 is kept as 32767 while 32767.5 rounds to 32768 and counts
    // as 0.
    if (v < -32768 || v > 32767)
        return 0;
    return int(v);
}

int prepareScaledRecipe(const QString& selection)
{
    // Servings are read whole by the number rule, a fraction rounded: a text
    // that gives no servings from 1 to 9999 is refused in words and the
    // question asked again with it, never cut to a number it can be.
    QString answer = QStringLiteral("2");
    qint64 servings = 0;
    for (;;) {
        bool ok = false;
        answer = inputBox(QStringLiteral("Enter the serving amount the selected recipe(s) will be scaled to:"),
                          QStringLiteral("Enter Servings"), answer, &ok);
        // Cancel leaves before any table is touched.
        if (!ok)
            return -1;
        // Only a text that reads to a whole number from 1 to 9999 leaves the loop, so n below
        // always fits an int.
        if (valuerule::readRoundedWhole(answer, 1, 9999, &servings))
            break;
        msgBox(QStringLiteral("\"%1\" cannot be used as the servings: type a number of servings from 1 to 9999.")
                   .arg(answer),
               vbExclamation | vbOKOnly, QStringLiteral("Enter Servings"));
    }
    const int n = int(servings);

    DataEnvironment& de = VederID();
    // The table is emptied in the data file and its cached record set closed before the command
    // runs again, so the rows added below go into a freshly read, empty set rather than after the
    // last run's rows.
    DataEnvironment::runAdHoc(de.rsUpdateQuery(), QStringLiteral("DELETE FROM rptRecipeScaleIngredients"));
    RecordSet& target = de.rs(QStringLiteral("rptRecipeScaleIngredients"));
    if (target.isOpen())
        target.close();
    de.run(QStringLiteral("rptRecipeScaleIngredients"));

    // The selection is spliced into the IN list as given. Recipes_1 joins a line's sub-recipe only
    // when IngrRecipeID is not 0; its column is read as Title below, which is why the recipe's own
    // title is renamed RecipeTitle.
    RecordSet& src = DataEnvironment::runAdHoc(
        de.rsSelectQuery(),
        QStringLiteral("SELECT RecipeIngredients.RecipeID, Recipes.Title AS RecipeTitle, Recipes.Servings as Servings, "
                       "RecipeIngredients.Amount as Amount, RecipeIngredients.TextAmount, Units.UnitName, Recipes_1.Title, "
                       "Ingredients.Name, Ingredients.PluralName, RecipeIngredients.Preparation "
                       "FROM RecipeIngredients LEFT JOIN Recipes ON Recipes.RecipeID = RecipeIngredients.RecipeID "
                       "LEFT JOIN Recipes AS Recipes_1 ON Recipes_1.RecipeID = RecipeIngredients.IngrRecipeID "
                       "AND RecipeIngredients.IngrRecipeID <> 0 "
                       "LEFT JOIN Units ON Units.UnitID = RecipeIngredients.UnitID AND RecipeIngredients.UnitID <> 0 "
                       "LEFT JOIN Ingredients ON Ingredients.IngredientID = RecipeIngredients.IngredientID "
                       "AND RecipeIngredients.IngredientID <> 0 "
                       "WHERE (((RecipeIngredients.RecipeID) In (")
            + selection + QStringLiteral("))) ORDER BY RecipeIngredients.OrderID"));
    // With no lines the table stays empty, and the batch below still runs.
    if (src.recordCount() > 0) {
        for (src.moveFirst(); !src.eof(); src.moveNext()) {
            target.addNew();
            target.setValue(QStringLiteral("RecipeID"), src.value(QStringLiteral("RecipeID")));
            // A recipe without servings or a line without an amount cannot be
            // scaled, nor one whose servings or amount cannot be read: the
            // line prints its amount as stored (or none), and the run names
            // what it could not read. The amount is what the text reads.
            const QString recipe = src.value(QStringLiteral("RecipeTitle")).toString();
            const QVariant used = src.value(QStringLiteral("Title"));
            const StoredNumber servings = StoredNumber::of(src.value(QStringLiteral("Servings")));
            const QVariant text = src.value(QStringLiteral("TextAmount"));
            const std::optional<double> amount = lineAmount(text, src.value(QStringLiteral("Amount")));
            if (servings.isUnreadable())
                ReportRun::unread(recipe, QStringLiteral("Servings"));
            if (!amount)
                ReportRun::unread(recipe + QStringLiteral(", the line of ")
                                      + (used.isNull() ? src.value(QStringLiteral("Name")) : used).toString(),
                                  QStringLiteral("Amount"),
                                  text.isNull() ? QStringLiteral("left empty")
                                                : QStringLiteral("printed as stored, not scaled"));
            std::optional<double> scaled;
            // Zero servings are skipped so nothing is divided by them. Worked: a recipe of 4
            // servings, a line of 1.5 and n of 6 give 1.5 * 6 / 4 = 2.25, stored as the number in
            // Amount and as formatFraction's text in TextAmount.
            if (servings.isNumber() && *servings.number() != 0 && amount) {
                scaled = *amount * n / *servings.number();
                target.setValue(QStringLiteral("TextAmount"), formatFraction(*scaled));
                target.setValue(QStringLiteral("Amount"), *scaled);
            } else if (!amount && !text.isNull()) {
                target.setValue(QStringLiteral("TextAmount"), text.toString());
            }
            target.setValue(QStringLiteral("UnitName"), src.value(QStringLiteral("UnitName")));
            // The singular name up to one, the plural above and where the
            // amount is not known.
            const QVariant name = scaled && *scaled <= 1 ? src.value(QStringLiteral("Name"))
                                                         : src.value(QStringLiteral("PluralName"));
            // A sub-recipe line prints the sub-recipe's title in place of the ingredient name.
            target.setValue(QStringLiteral("IngrName"), used.isNull() ? name : used);
            target.setValue(QStringLiteral("Prep"), src.value(QStringLiteral("Preparation")));
            target.update();
        }
    }
    src.close();
    // The rows added in the loop reach the data file here, in one batch, after the source is
    // closed.
    target.updateBatch();
    target.close();
    return n;
}

void nameGoneReferences(const QString& record, const QVariant& ingredient, const QVariant& ingredientOnFile,
                        const QVariant& subRecipe, const QVariant& subRecipeOnFile, const QVariant& unit,
                        const QVariant& unitOnFile)
{
    // 0 (or none) names nothing by design; any other id must name a row.
    const struct {
        const QVariant& id;
        const QVariant& onFile;
        const char* name;
    } refs[] = {{ingredient, ingredientOnFile, "ingredient"}, {subRecipe, subRecipeOnFile, "sub-recipe"},
                {unit, unitOnFile, "unit"}};
    // Each entry pairs a line's stored id with the same id as read through its LEFT JOIN, which is
    // null when no row matched; the entries refer to the arguments and live only for this call.
    for (const auto& r : refs) {
        // An id that is not a readable whole number gives no value and is passed over here, since
        // nameUnreadLines names those by column. Worked: ingredient 12 with a null join adds
        // "ingredient 12" to the record.
        const std::optional<qint64> id = StoredNumber::whole(r.id).wholeNumber();
        if (id && *id != 0 && r.onFile.isNull())
            ReportRun::unread(record, QStringLiteral("%1 %2").arg(QLatin1String(r.name)).arg(*id),
                              QStringLiteral("no longer in the data file, printed empty"));
    }
}

// The INNER JOIN on Recipes reads only lines of recipes still on file. Columns 0 and 1 are the
// title and RecipeID, 2 to 4 the line's three ids, and 5 to 7 the same ids as found by their
// joins.
void nameUnreadLines(const QString& selection)
{
    // Lines counted in each recipe's order, as the editor and the sheets count them.
    SqlRows rows(VederID().deVidur(),
                 QStringLiteral("SELECT Recipes.Title, RecipeIngredients.RecipeID, RecipeIngredients.IngredientID, "
                                "RecipeIngredients.IngrRecipeID, RecipeIngredients.UnitID, "
                                "Ingredients.IngredientID, Recipes_1.RecipeID, Units.UnitID FROM RecipeIngredients "
                                "INNER JOIN Recipes ON Recipes.RecipeID = RecipeIngredients.RecipeID "
                                "LEFT JOIN Ingredients ON Ingredients.IngredientID = RecipeIngredients.IngredientID "
                                "AND RecipeIngredients.IngredientID <> 0 "
                                "LEFT JOIN Recipes AS Recipes_1 ON Recipes_1.RecipeID = RecipeIngredients.IngrRecipeID "
                                "AND RecipeIngredients.IngrRecipeID <> 0 "
                                "LEFT JOIN Units ON Units.UnitID = RecipeIngredients.UnitID AND RecipeIngredients.UnitID <> 0 "
                                "WHERE RecipeIngredients.RecipeID IN (")
                     + selection
                     + QStringLiteral(") ORDER BY Recipes.Title, RecipeIngredients.RecipeID, RecipeIngredients.OrderID, "
                                      "RecipeIngredients.ID"));
    std::optional<qint64> recipe;
    int line = 0;
    while (rows.next()) {
        // RecipeID joins a recipe on file, so it is that recipe's rowid key.
        const std::optional<qint64> id = rows.storedWhole(1).wholeNumber();
        line = id == recipe ? line + 1 : 1;
        recipe = id;
        const QString record = rows.text(0) + QStringLiteral(", line %1").arg(line);
        const char* columns[] = {"IngredientID", "IngrRecipeID", "UnitID"};
        // Columns 2 to 4 map onto columns[0] to columns[2], so the run names the field as stored.
        for (int col = 2; col < 5; ++col)
            if (rows.storedWhole(col).isUnreadable())
                ReportRun::unread(record, QLatin1String(columns[col - 2]));
        // Each id goes with its joined column: 2 with 5, 3 with 6 and 4 with 7.
        nameGoneReferences(record, rows.value(2), rows.value(5), rows.value(3), rows.value(6), rows.value(4),
                           rows.value(7));
    }
}
