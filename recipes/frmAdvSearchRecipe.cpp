/*
 * Runs the advanced recipe search form and produces the search texts without running the search.
 * The constructor fills the lists and makes the event filter check the number boxes as the focus
 * leaves them. OK checks the amount and cost boxes again, then buildClauses writes sTableClause
 * and sWhereClause for the caller. tellUnchecked then counts the recipes that a number comparison
 * could not test. bok is true only once OK has passed every check.
 */
#include "recipes/frmAdvSearchRecipe.h"
#include "ui_frmAdvSearchRecipe.h"

#include "data/catalogueids.h"
#include "data/errors.h"
#include "data/nutrientparameters.h"
#include "data/nutrition.h"
#include "data/searchjoins.h"
#include "data/utilities.h"
#include "data/vederid.h"
#include "platform/msgbox.h"
#include "recipes/frmChooseCat.h"
#include "recipes/frmRecipe.h"
#include "recipes/recipesearch.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>

namespace {

// Text of a number for SQL: always the C form, never the user's locale.
QString sqlNumber(double v)
{
    // QString::number ignores the locale, so 1234.5 becomes "1234.5", never "1.234,5"; 15
    // significant digits keep a typed amount unrounded.
    return QString::number(v, 'g', 15);
}

// The value of a cost box as the dialog shows it; false when out of range.
// Any cost the recipe editor stores can be searched for.
bool readCost(const QString& text, double* value)
{
    double v = 0;
    // Text that is not a number, a negative cost and one above frmRecipe::kMaxCost are all
    // refused, and *value is then left untouched.
    if (!readNumber(text, &v) || v < 0 || v > frmRecipe::kMaxCost)
        return false;
    *value = v;
    return true;
}

} // namespace

frmAdvSearchRecipe::frmAdvSearchRecipe(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmAdvSearchRecipe>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->cmdOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->cmdCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    // buildClauses compares these exact texts, so renaming one here would silently drop that scope
    // condition.
    ui->comboSearchWhat->addItems({QStringLiteral("All Recipes"), QStringLiteral("Standard Recipes"),
                                   QStringLiteral("User-Entered Recipes")});
    const QStringList types = typeItems();
    for (int i = 0; i < types.size(); ++i)
        ui->comboType->addItem(types.at(i), i);
    ui->comboStorage->addItems(storageItems());
    ui->ComboComparison->addItems({QStringLiteral("Less than"), QStringLiteral("Greater than")});
    // With no comparison chosen (-1), buildClauses adds no nutrient condition.
    ui->ComboComparison->setCurrentIndex(-1);
    // Exactly this formatted zero is read by buildClauses as no cost limit.
    ui->txtCost->setText(formatMoney(0));
    ui->txtCostServing->setText(formatMoney(0));

    RecordSet& params = VederID().rs(QStringLiteral("NutritionalParameters"));
    // The shared record set is closed and run again so the loop below reads a fresh result from
    // its first record; each parameter's id becomes its item data.
    if (params.isOpen())
        params.close();
    VederID().run(QStringLiteral("NutritionalParameters"));
    for (params.moveFirst(); !params.eof(); params.moveNext())
        ui->DataComboParameter->addItem(params.value(QStringLiteral("Name")).toString(),
                                        params.value(QStringLiteral("NutritionalParametersID")));
    ui->DataComboParameter->setCurrentIndex(-1);

    // These boxes are checked by the event filter when the focus leaves them.
    for (QLineEdit* box : {ui->txtAmount, ui->txtCost, ui->txtCostServing})
        box->installEventFilter(this);
    // The categories box is watched for a left click, which opens the keyword chooser.
    ui->txtCategories->installEventFilter(this);

    connect(ui->cmdOK, &QPushButton::clicked, this, &frmAdvSearchRecipe::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmAdvSearchRecipe::cmdCancel_Click);
    connect(ui->cmdCategories, &QToolButton::clicked, this, &frmAdvSearchRecipe::chooseCategories);
    // Escape and the close box reject the dialog; bok then goes false, as Cancel sets it.
    connect(this, &QDialog::rejected, this, [this] { bok = false; });
}

frmAdvSearchRecipe::~frmAdvSearchRecipe() = default;

QString frmAdvSearchRecipe::parameterColumn(const QString& name)
{
    const QString column = nutrientColumn(name);
    // The trailing space lets an operator follow at once: a name that nutrientColumn maps to X
    // gives "Recipes.X ".
    return column.isEmpty() ? QString() : QStringLiteral("Recipes.") + column + QLatin1Char(' ');
}

bool frmAdvSearchRecipe::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->txtCategories && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Deferred so the click has finished before the modal chooser opens.
        QTimer::singleShot(0, this, &frmAdvSearchRecipe::chooseCategories);
        // Returning false lets the box handle the release as usual.
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only a move to another control of this dialog is checked, not a
        // switch of window or a popup.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !isVisible())
            return false;
        // Any watched box other than the amount and cost boxes matches neither branch and passes.
        auto* box = qobject_cast<QLineEdit*>(watched);
        bool ok = true;
        if (box == ui->txtAmount)
            ok = validateAmount();
        else if (box == ui->txtCost || box == ui->txtCostServing)
            ok = validateCost(box);
        if (!ok)
            QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); box->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

bool frmAdvSearchRecipe::validateAmount()
{
    QLineEdit* box = ui->txtAmount;
    // A cleared amount becomes "0" before the check, so an empty box is never refused.
    if (box->text().isEmpty())
        box->setText(QStringLiteral("0"));
    if (!isNumericOrEmpty(box, true))
        return false;
    double v = 0;
    readNumber(box->text(), &v);
    // 999999 passes and 1000000 beeps and is refused.
    if (v > 999999) {
        beep();
        return false;
    }
    return true;
}

bool frmAdvSearchRecipe::validateCost(QLineEdit* box)
{
    double v = 0;
    if (!readCost(box->text(), &v)) {
        // A refused cost goes back to formatted zero, which buildClauses then reads as no limit.
        box->setText(formatMoney(0));
        return false;
    }
    // An accepted cost is written back in money form, so buildClauses can compare its text with
    // formatMoney(0).
    box->setText(formatMoney(v));
    return true;
}

void frmAdvSearchRecipe::chooseCategories()
{
    QString text = ui->txtCategories->text();
    // The box changes only when the chooser is confirmed; Cancel leaves its text as it was.
    if (frmChooseCat::choose(this, text))
        ui->txtCategories->setText(text);
}

void frmAdvSearchRecipe::cmdOK_Click()
{
    // OK by the Enter key leaves no box, so the boxes are checked here too;
    // a refused box keeps the focus and the dialog stays open.
    if (!validateAmount()) {
        ui->txtAmount->setFocus();
        return;
    }
    for (QLineEdit* box : {ui->txtCost, ui->txtCostServing}) {
        if (!validateCost(box)) {
            box->setFocus();
            return;
        }
    }
    // The clauses must be built first: tellUnchecked reads sTableClause and m_uncheckedWhere.
    buildClauses();
    tellUnchecked();
    bok = true;
    // The dialog hides instead of accepting; the caller learns the outcome only through bok.
    hide();
}

void frmAdvSearchRecipe::cmdCancel_Click()
{
    bok = false;
    hide();
}

void frmAdvSearchRecipe::buildClauses()
{
    // The trailing space lets the ingredient joins and the caller append text directly.
    QString from = QStringLiteral("Recipes ");
    QString where = QStringLiteral("WHERE ");
    // The same conditions, with each comparison of a number column also met
    // when a value it compares cannot be read: the recipes it could not check.
    QString unchecked = QStringLiteral("WHERE ");
    QStringList unreadTests;
    // The words are cleared on each build, so pressing OK again does not repeat them.
    m_comparedWords.clear();
    const auto both = [&](const QString& condition) {
        where += condition;
        unchecked += condition;
    };
    // `condition` compares numbers only (numonly/numratio): a value stored as
    // text never matches it.
    const auto compared = [&](const QString& condition, const QStringList& columns, const QString& words) {
        QStringList tests;
        for (const QString& c : columns)
            tests << QStringLiteral("unreadable(%1) = 1").arg(c);
        const QString unread = tests.join(QStringLiteral(" OR "));
        where += condition + QStringLiteral(" AND ");
        // A condition C on Recipes.Cost adds "C AND " to where and "((C) OR
        // unreadable(Recipes.Cost) = 1) AND " to unchecked.
        unchecked += QStringLiteral("((") + condition + QStringLiteral(") OR ") + unread + QStringLiteral(") AND ");
        // These tests are kept for the final OR group, which limits unchecked to the recipes with
        // at least one unreadable compared value.
        unreadTests << unread;
        if (!m_comparedWords.contains(words))
            m_comparedWords << words;
    };

    const QString scope = ui->comboSearchWhat->currentText();
    // Standard recipes have ids below kLastStandardId and user-entered ones have ids at or above
    // it; All Recipes adds nothing.
    if (scope == QLatin1String("Standard Recipes"))
        both(QStringLiteral("Recipes.RecipeID < %1 AND ").arg(kLastStandardId));
    else if (scope == QLatin1String("User-Entered Recipes"))
        both(QStringLiteral("Recipes.RecipeID >= %1 AND ").arg(kLastStandardId));

    const std::pair<QLineEdit*, const char*> texts[] = {
        {ui->txtTitle, "Recipes.Title"},
        {ui->txtDescription, "Recipes.Description"},
        {ui->txtDirections, "Recipes.Directions"},
        {ui->txtReheatingInstructions, "Recipes.ReheatingInstr"},
        {ui->txtServingSuggestions, "Recipes.Package"},
        {ui->txtSource, "Recipes.Source"},
    };
    // Each filled text box adds a LIKE that contains its text, and empty boxes add nothing.
    for (const auto& [box, column] : texts) {
        if (!box->text().isEmpty())
            both(QLatin1String(column) + QStringLiteral(" like ") + likeContains(box->text()) + QStringLiteral(" AND "));
    }

    both(storageCondition(ui->comboStorage->currentText()));
    // Index 0 means any type, so no CategoryID condition is added.
    if (ui->comboType->currentIndex() > 0)
        both(QStringLiteral("Recipes.CategoryID=") + QString::number(ui->comboType->currentData().toInt())
             + QStringLiteral("  And "));
    both(keywordConditions(ui->txtCategories->text()));

    // Cost conditions carry the number the box was read as, never its text.
    // Recipes without a cost (Cost 0) are left out.
    const QString cost = QStringLiteral("Recipes.Cost");
    const QString servings = QStringLiteral("Recipes.Servings");
    double highest = 0;
    // A 25.00 limit gives "numonly(Recipes.Cost) <= 25.00 AND numonly(Recipes.Cost)>0 "; highest
    // is reused by the next box.
    if (ui->txtCost->text() != formatMoney(0) && readCost(ui->txtCost->text(), &highest))
        compared(QStringLiteral("numonly(Recipes.Cost) <= ") + QString::number(highest, 'f', 2)
                     + QStringLiteral(" AND numonly(Recipes.Cost)>0 "),
                 {cost}, QStringLiteral("Cost"));
    // The limit per serving compares Cost divided by Servings, so an unreadable value in either
    // column marks the recipe unchecked.
    if (ui->txtCostServing->text() != formatMoney(0) && readCost(ui->txtCostServing->text(), &highest))
        compared(QStringLiteral("numonly(numratio(Recipes.Cost, Recipes.Servings)) <= ")
                     + QString::number(highest, 'f', 2) + QStringLiteral(" AND numonly(Recipes.Cost)>0 "),
                 {cost, servings}, QStringLiteral("Cost or Servings"));

    if (!ui->txtIngredient->text().isEmpty()) {
        both(QStringLiteral("Ingredients.Name like ") + likeContains(ui->txtIngredient->text())
             + QStringLiteral(" AND "));
        // Both tables are inner joins, so a recipe with several matching ingredients comes back
        // once per match; tellUnchecked therefore counts distinct RecipeIDs.
        from = QStringLiteral("((") + from
             + QStringLiteral(" inner join RecipeIngredients on RecipeIngredients.RecipeID= Recipes.RecipeID) ")
             + QStringLiteral("INNER JOIN Ingredients on RecipeIngredients.IngredientID=Ingredients.IngredientID AND RecipeIngredients.IngredientID <> 0) ");
    }

    // A parameter the table does not name gives no condition; an Amount box
    // left empty counts as 0.
    const QString column = nutrientColumn(ui->DataComboParameter->currentText());
    const int comparison = ui->ComboComparison->currentIndex();
    // Both a chosen comparison and a known column are needed.
    if (comparison >= 0 && !column.isEmpty()) {
        double amount = 0;
        // The result is ignored: text that does not read leaves amount at 0.
        readNumber(ui->txtAmount->text(), &amount);
        const QString qualified = QStringLiteral("Recipes.") + column;
        // Comparison 0 with amount 10 gives "numonly(Recipes.X)  <  10".
        compared(QStringLiteral("numonly(%1)  %2  %3")
                     .arg(qualified, comparison == 0 ? QStringLiteral("<") : QStringLiteral(">"), sqlNumber(amount)),
                 {qualified}, columnWords(column));
    }

    // With no condition at all, both texts are empty and the caller searches every recipe.
    if (where == QLatin1String("WHERE ")) {
        where.clear();
        unchecked.clear();
    } else {
        where.chop(4);
        // With nothing compared, unchecked stays empty and tellUnchecked returns at once.
        if (unreadTests.isEmpty())
            unchecked.clear();
        else
            unchecked += QStringLiteral("(") + unreadTests.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
    }
    sWhereClause = where;
    sTableClause = from;
    m_uncheckedWhere = unchecked;
}

// How many recipes meet every other condition but hold a compared value that
// cannot be read: they are not listed, and the cook is told.
void frmAdvSearchRecipe::tellUnchecked()
{
    if (m_uncheckedWhere.isEmpty())
        return;
    qint64 count = 0;
    try {
        // recipeSearchPlan gives the FROM and WHERE texts used for the count.
        const SearchTexts plan = recipeSearchPlan(sTableClause, m_uncheckedWhere);
        const QString sql
            = QStringLiteral("SELECT count(DISTINCT Recipes.RecipeID) FROM ") + plan.from + QLatin1Char(' ') + plan.where;
        count = VederID().deVidur().scalar(sql).toLongLong();
    } catch (const DataError& e) {
        msgBox(failureMessage(QStringLiteral("The recipes whose values could not be read could not be counted."), e),
               vbOKOnly | vbExclamation, windowTitle());
        return;
    }
    if (count == 0)
        return;
    QString words = m_comparedWords.join(QStringLiteral(", "));
    // The last ", " becomes " or ": ["Cost", "Cost or Servings"] reads "Cost, Cost or Servings"
    // and then "Cost or Cost or Servings"; a single word has no comma and stays as it is.
    const qsizetype last = words.lastIndexOf(QStringLiteral(", "));
    if (last >= 0)
        words.replace(last, 2, QStringLiteral(" or "));
    const bool one = count == 1;
    // A count of 2 reads "2 recipes could not be checked: their Cost could not be read. They are
    // not listed."
    msgBox(QStringLiteral("%1 %2 could not be checked: %3 %4 could not be read. %5 not listed.")
               .arg(count)
               .arg(one ? QStringLiteral("recipe") : QStringLiteral("recipes"))
               .arg(one ? QStringLiteral("its") : QStringLiteral("their"), words,
                    one ? QStringLiteral("It is") : QStringLiteral("They are")),
           vbOKOnly | vbInformation, windowTitle());
}
