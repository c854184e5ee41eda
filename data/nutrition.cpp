/*
 * Recomputes a recipe's per-serving nutrient values from its ingredient lines and sub-recipes and
 * stores them. Any stored value that cannot be read leaves the affected figure as it was and is
 * named to the user. NutritionStatements runs three prepared SQLite statements: recompute reads
 * the lines, adds ingredients through addIngredientLine and sub-recipes through addSubRecipe from
 * their stored values, divides by servings in perServing and writes the result. NutrientSums holds
 * the totals and, for each nutrient, the UnreadValue reasons, which UnreadNutrition gathers over a
 * piece of work into a message and log lines. Recipes left as stored earlier in one
 * NutritionStatements pass that state on to the recipes that use them.
 */
#include "data/nutrition.h"

#include "data/amounts.h"
#include "data/errors.h"
#include "data/rounding.h"
#include "data/sqlrows.h"
#include "data/storednumber.h"
#include "data/vederid.h"

#include <QHash>
#include <QVector>
#include <sqlite3.h>

#include <cmath>
#include <limits>

// Each entry is a Recipes column and the decimals its figure is rounded to; the order sets the
// nutrient index used by every array here, the nutrient columns read from kFirstNutrient on, and
// the parameter order of the update.
const std::array<NutrientColumn, kNutrientCount> kNutrients = {{
    {"Calories", 0}, {"TotalFat", 2}, {"SatFat", 2}, {"Cholesterol", 0}, {"Carbo", 2},
    {"Fiber", 2},    {"Sugars", 2},   {"Sodium", 0}, {"Protein", 2},     {"VitaminA", 0},
    {"VitaminC", 0}, {"Calcium", 0},  {"Iron", 0},   {"Alcohol", 2},
}};

namespace {

// An invalid QVariant and a null one both count as Null.
bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }
// Unit names and types are compared exactly, letter case included.
bool is(const QVariant& v, const char* text) { return !isNull(v) && v.toString() == QLatin1String(text); }

QString nutrientName(int n) { return QLatin1String(kNutrients[n].name); }

// Reads the stored numbers one rule uses, Null as 0, and keeps the first
// that cannot be read.
class NumberReader {
public:
    // An unreadable value reads as 0 so the caller can go on, and only the first one's table, name
    // and column is kept; Null reads as 0 through orBlank(0).
    double read(const QVariant& v, const QString& table, const QString& name, const char* column)
    {
        const StoredNumber n = StoredNumber::of(v);
        if (n.isUnreadable()) {
            if (!m_why)
                m_why = UnreadValue{table, name, QLatin1String(column)};
            return 0;
        }
        return *n.orBlank(0);
    }
    const std::optional<UnreadValue>& why() const { return m_why; }

private:
    std::optional<UnreadValue> m_why;
};

// A stored amount as the words show it: a number plain, a text in quotes
// (cut when long); nothing for a number that is not finite.
QString shownAmount(const QVariant& v)
{
    const StoredNumber number = StoredNumber::of(v);
    // A number is written with up to 15 significant digits. Text or bytes are quoted, with control
    // characters turned into spaces and anything over 40 characters cut to 40 plus an ellipsis.
    // Any other type gives empty text.
    if (number.isNumber())
        return QString::number(*number.number(), 'g', 15);
    if (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QByteArray)
        return {};
    QString text = v.toString();
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    constexpr int kShown = 40;
    if (text.size() > kShown)
        text = text.left(kShown) + QChar(0x2026);
    return u'"' + text + u'"';
}

QString ingredientName(const NutritionLine& l) { return l.ingredient.toString(); }
QString lineName(const NutritionLine& l) { return l.lineName.isEmpty() ? ingredientName(l) : l.lineName; }

} // namespace

bool NutrientSums::allReadable() const
{
    for (int n = 0; n < kNutrientCount; ++n)
        if (!isReadable(n))
            return false;
    return true;
}

std::array<QList<UnreadValue>, kNutrientCount> NutrientSums::whyUnread() const
{
    // The unread reasons of each nutrient plus the too-large mark perServing left for it, with
    // each reason listed once.
    std::array<QList<UnreadValue>, kNutrientCount> out = unread;
    for (int n = 0; n < kNutrientCount; ++n)
        if (unfit[n] && !out[n].contains(*unfit[n]))
            out[n] << *unfit[n];
    return out;
}

void NutrientSums::markUnread(int n, const UnreadValue& why)
{
    // A reason already listed is not added again, so one met on several lines is reported once.
    if (!unread[n].contains(why))
        unread[n] << why;
}

void NutrientSums::markAllUnread(const UnreadValue& why)
{
    for (int n = 0; n < kNutrientCount; ++n)
        markUnread(n, why);
}

QList<UnreadValue> NutrientSums::unreadValues() const
{
    QList<UnreadValue> out;
    for (const QList<UnreadValue>& u : whyUnread())
        for (const UnreadValue& v : u)
            if (!out.contains(v))
                out << v;
    return out;
}

bool isSubRecipeLine(const NutritionLine& line)
{
    // A line counts as a sub-recipe only when its unit name is exactly "RECIPE", capital letters
    // included.
    return is(line.unit, "RECIPE");
}

std::optional<double> gramsPerUnit(const NutritionLine& l, UnreadValue* why)
{
    NumberReader r;
    const QString ingr = QStringLiteral("Ingredients"), name = ingredientName(l);
    auto weight = [&](const QVariant& v, const char* column) { return r.read(v, ingr, name, column); };
    auto unit = [&](const QVariant& v) { return r.read(v, QStringLiteral("Units"), l.unit.toString(), "Cups"); };
    double grams = 0;
    // The weight of one unit is chosen by the unit. "medium", or a unit with a blank Cups value,
    // takes the medium piece weight. "small" or "large" take that piece weight. A unit of type "w"
    // takes its Cups value as grams. Any other unit multiplies the cup weight by the unit's Cups
    // value.
    if (is(l.unit, "medium") || StoredNumber::of(l.cups).isBlank()) {
        grams = weight(l.whole1GMet, "Whole1GMet");
    } else if (is(l.unit, "small") || is(l.unit, "large")) {
        // An empty piece weight is stored as 0 or Null: either means "not known".
        const bool small = is(l.unit, "small");
        const double piece = small ? weight(l.small, "Small") : weight(l.large, "Large");
        // The piece weight falls back to the medium weight only when it is a readable 0; an
        // unreadable piece weight has already failed the line.
        grams = piece == 0 && !r.why() ? weight(l.whole1GMet, "Whole1GMet") : piece;
    } else if (is(l.unitType, "w")) {
        grams = unit(l.cups);
    } else {
        // Without a cup weight a volume or count unit is measured in medium pieces.
        const double cup = weight(l.cup1, "Cup_1");
        // Example: a cup weight of 240 g and a unit with Cups 0.25 give 60 g per unit; a cup
        // weight of 0 uses the medium piece weight in its place.
        grams = (cup == 0 && !r.why() ? weight(l.whole1GMet, "Whole1GMet") : cup) * unit(l.cups);
    }
    // Any unreadable value met while choosing makes the weight unknown, and the first such value
    // becomes the reason.
    if (r.why()) {
        if (why)
            *why = *r.why();
        return std::nullopt;
    }
    return grams;
}

void addIngredientLine(NutrientSums& sums, const NutritionLine& l)
{
    // Without a serving size the nutrient values refer to nothing known.
    if (isSubRecipeLine(l) || isNull(l.ingredient) || StoredNumber::of(l.unitQuantity).isBlank())
        return;
    const QString ingr = QStringLiteral("Ingredients"), name = ingredientName(l);
    bool readable = true;
    NumberReader r;
    // A serving size of 0 is taken as 1, so the division below never divides by zero.
    double base = r.read(l.unitQuantity, ingr, name, "UnitQuantity");
    if (base == 0)
        base = 1;
    // A line without an amount stands for one unit, as the cook saw it counted.
    double amount = r.read(l.amount, QStringLiteral("RecipeIngredients"), lineName(l), "Amount");
    if (amount == 0)
        amount = 1;
    // An unreadable size or amount, or an unknown weight, blocks every nutrient of the line. Each
    // nutrient value is still checked, so its own unreadable values are named as well.
    if (r.why()) {
        sums.markAllUnread(*r.why());
        readable = false;
    }
    UnreadValue why;
    const std::optional<double> grams = gramsPerUnit(l, &why);
    if (!grams) {
        sums.markAllUnread(why);
        readable = false;
    }
    // Each readable nutrient adds amount times grams per unit times its value, divided by the
    // serving size: 2 units of 30 g, with 100 kcal per 50 g serving, add 2 * 30 * 100 / 50 = 120
    // kcal.
    for (int n = 0; n < kNutrientCount; ++n) {
        const StoredNumber value = StoredNumber::of(l.nutrients[n]);
        if (value.isUnreadable())
            sums.markUnread(n, {ingr, name, nutrientName(n)});
        else if (readable)
            sums.totals[n] += amount * *grams * *value.orBlank(0) / base;
    }
}

std::optional<UnreadValue> servingsProblem(const QVariant& servings, const QString& title)
{
    // A count: a fraction cannot be read either.
    const StoredNumber count = StoredNumber::whole(servings);
    UnreadValue why{QStringLiteral("Recipes"), title, QStringLiteral("Servings")};
    // An unreadable count returns the reason with its default kind and no held text. A blank
    // count, or one below 1, returns NoServings holding "blank" or the number, for example "0" or
    // "-2". A count of 1 or more returns nothing.
    if (count.isUnreadable())
        return why;
    if (count.isBlank())
        why.held = QStringLiteral("blank");
    else if (*count.number() < 1)
        why.held = QString::number(*count.number());
    else
        return std::nullopt;
    why.kind = UnreadValue::Kind::NoServings;
    return why;
}

bool StoredNutrition::operator==(const StoredNutrition& o) const
{
    return found == o.found && servings == o.servings && servingsProblem == o.servingsProblem
        && perServing == o.perServing && unread == o.unread;
}

void addSubRecipe(NutrientSums& sums, const StoredNutrition& sub, const QVariant& batches, const QString& lineName)
{
    // A sub-recipe that was not found adds nothing and marks nothing.
    if (!sub.found)
        return;
    const StoredNumber amount = StoredNumber::of(batches);
    if (amount.isUnreadable())
        sums.markAllUnread({QStringLiteral("RecipeIngredients"), lineName.isEmpty() ? sub.title : lineName,
                            QStringLiteral("Amount")});
    // Batches of a recipe without servings are no amount at all: nothing of
    // it is counted, rather than none of it (blank, 0) or less than none.
    if (sub.servingsProblem)
        sums.markAllUnread(*sub.servingsProblem);
    if (amount.isUnreadable() || sub.servingsProblem)
        return;
    // Blank or 0 batches count as one batch, as an ingredient amount of 0 counts as one unit.
    double k = *amount.orBlank(0);
    if (k == 0)
        k = 1;
    for (int n = 0; n < kNutrientCount; ++n) {
        // A readable nutrient adds per serving times servings times batches: 50 per serving, 4
        // servings and 2 batches add 400. A nutrient with any unread reason adds nothing and
        // passes its reasons on to the using recipe.
        if (sub.unread[n].isEmpty())
            sums.totals[n] += sub.perServing[n] * sub.servings * k;
        for (const UnreadValue& why : sub.unread[n])
            sums.markUnread(n, why);
    }
}

bool fitsFigureBox(double value, int decimals)
{
    // Nine digits never fit; checked first, so that rounding and writing
    // never meet a figure of hundreds of digits.
    if (!std::isfinite(value) || std::fabs(value) >= 1e8)
        return false;
    // Sign, whole digits, point and decimals all fit below this: the batch
    // meets such figures alone, so no text is written for them.
    if (std::fabs(value) < std::pow(10.0, kFigureBoxLength - 2 - decimals) - 1)
        return true;
    // Near the limit, the figure is rounded and written as a box would show it, with trailing
    // zeros and a bare point cut, and the text length decides.
    QString text = QString::number(roundHalfEven(value, decimals), 'f', decimals);
    if (decimals > 0) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text.size() <= kFigureBoxLength;
}

NutrientValues perServing(const NutrientSums& sums, int servings)
{
    NutrientValues out;
    for (int n = 0; n < kNutrientCount; ++n) {
        // unfit is reset for each nutrient even through a const sums, so a too-large mark from an
        // earlier call never lingers.
        sums.unfit[n].reset();
        // A nutrient with unread reasons gets no value, which the update writes as Null and so
        // keeps the stored figure.
        if (!sums.unread[n].isEmpty())
            continue;
        // servings is at least 1 here, because recompute returns earlier when servingsProblem
        // finds a count that is blank or below 1.
        const double value = sums.totals[n] / servings;
        if (fitsFigureBox(value, kNutrients[n].decimals))
            out[n] = roundHalfEven(value, kNutrients[n].decimals);
        else
            sums.unfit[n] = UnreadValue{QStringLiteral("Recipes"), QString(), nutrientName(n), QString(),
                                        UnreadValue::Kind::TooLarge};
    }
    return out;
}

// --- what a piece of work could not read ------------------------------------

void UnreadNutrition::add(const QString& recipeTitle, const NutrientSums& sums)
{
    // Only recipes with at least one unreadable nutrient are kept, as the title and the display
    // names of those nutrients.
    QStringList nutrients;
    for (int n = 0; n < kNutrientCount; ++n)
        if (!sums.isReadable(n))
            nutrients << columnWords(nutrientName(n));
    if (nutrients.isEmpty())
        return;
    m_kept << recipeTitle + QStringLiteral(": ") + nutrients.join(QStringLiteral(", "));
    for (const UnreadValue& v : sums.unreadValues())
        if (!m_values.contains(v))
            m_values << v;
}

QString UnreadNutrition::message(bool logWritten) const
{
    // Each list shows at most 15 lines plus a count of the rest; a cut list makes the message
    // point to the log file at its end.
    constexpr int kShown = 15;
    bool cut = false;
    auto list = [&](const QStringList& lines) {
        QString out;
        for (int i = 0; i < lines.size() && i < kShown; ++i)
            out += QStringLiteral("\r   ") + lines[i];
        if (lines.size() > kShown) {
            out += QStringLiteral("\r   and %1 more").arg(lines.size() - kShown);
            cut = true;
        }
        return out;
    };
    QStringList values, lines, uncounted, figures;
    // Reasons are grouped by kind under one heading each, in a fixed order, and the recipes left
    // as stored always come last.
    for (const UnreadValue& v : m_values) {
        switch (v.kind) {
        case UnreadValue::Kind::NotANumber: values << v.text(); break;
        case UnreadValue::Kind::Gone:
        case UnreadValue::Kind::NotAnAmount:
        case UnreadValue::Kind::NoRecipe: lines << v.text(); break;
        case UnreadValue::Kind::NoServings: uncounted << v.text(); break;
        case UnreadValue::Kind::TooLarge: figures << v.text(); break;
        }
    }
    QStringList parts;
    if (!values.isEmpty())
        parts << QStringLiteral("These values on file are not numbers and could not be read:") + list(values);
    if (!lines.isEmpty())
        parts << QStringLiteral("These recipe lines could not be read:") + list(lines);
    if (!uncounted.isEmpty())
        parts << QStringLiteral("These recipes have no servings on file to count by (blank or below 1):")
                + list(uncounted);
    if (!figures.isEmpty())
        parts << QStringLiteral("These figures could not be counted or stored:") + list(figures);
    parts << QStringLiteral("So the recipe nutrition that counts them was left as it was:") + list(m_kept);
    QString text = parts.join(QStringLiteral("\r\r"));
    // A log that could not be written is reported instead of the pointer to the log.
    if (!logWritten)
        text += QStringLiteral("\r\rZLLog.txt could not be written.");
    else if (cut)
        text += QStringLiteral("\r\rZLLog.txt names them all.");
    return text;
}

QStringList UnreadNutrition::logLines() const
{
    QStringList lines;
    for (const UnreadValue& v : m_values) {
        switch (v.kind) {
        case UnreadValue::Kind::NotANumber:
            lines << QStringLiteral("Recipe nutrition could not read %1 (%2): not a number").arg(v.text(), v.table);
            break;
        case UnreadValue::Kind::NoServings:
            lines << QStringLiteral("Recipe nutrition could not count by %1 (%2): servings must be 1 or more")
                         .arg(v.text(), v.table);
            break;
        case UnreadValue::Kind::Gone:
        case UnreadValue::Kind::NotAnAmount:
        case UnreadValue::Kind::NoRecipe:
            lines << QStringLiteral("Recipe nutrition could not read the line %1").arg(v.text());
            break;
        case UnreadValue::Kind::TooLarge:
            lines << QStringLiteral("Recipe nutrition could not count or store %1").arg(v.text());
            break;
        }
    }
    for (const QString& k : m_kept)
        lines << QStringLiteral("Recipe nutrition left as stored: %1").arg(k);
    return lines;
}

bool UnreadNutrition::writeToLog() const
{
    const QStringList lines = logLines();
    try {
        // writeLog takes four lines per call, so the lines go out in groups of four, and value()
        // pads the last group with empty strings. Any std::exception while writing gives false.
        for (qsizetype i = 0; i < lines.size(); i += 4)
            writeLog(lines.value(i), lines.value(i + 1), lines.value(i + 2), lines.value(i + 3));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

QString columnWords(const QString& column)
{
    static const QHash<QString, QString> words = {
        {QStringLiteral("TotalFat"), QStringLiteral("Total Fat")},
        {QStringLiteral("SatFat"), QStringLiteral("Saturated Fat")},
        {QStringLiteral("Carbo"), QStringLiteral("Total Carbohydrates")},
        {QStringLiteral("Sugars"), QStringLiteral("Sugar")},
        {QStringLiteral("VitaminA"), QStringLiteral("Vitamin A")},
        {QStringLiteral("VitaminC"), QStringLiteral("Vitamin C")},
        {QStringLiteral("UnitQuantity"), QStringLiteral("Serving Size")},
        {QStringLiteral("Cup_1"), QStringLiteral("grams in 1 cup")},
        {QStringLiteral("Small"), QStringLiteral("grams in 1 whole small")},
        {QStringLiteral("Whole1GMet"), QStringLiteral("grams in 1 whole medium")},
        {QStringLiteral("Large"), QStringLiteral("grams in 1 whole large")},
        {QStringLiteral("IngredientID"), QStringLiteral("ingredient")},
        {QStringLiteral("IngrRecipeID"), QStringLiteral("sub-recipe")},
        {QStringLiteral("UnitID"), QStringLiteral("unit")},
        {QStringLiteral("TextAmount"), QStringLiteral("Amount")},
    };
    // A column without a display name is shown as itself; Calories stays Calories.
    return words.value(column, column);
}

QString UnreadValue::text() const
{
    // NoRecipe text is the recipe name, if there is one, followed by the note that the line names
    // no recipe; every other kind starts from the column's display name, with the name before it.
    if (kind == Kind::NoRecipe)
        return (name.isEmpty() ? QString() : name + QStringLiteral(": ")) + QStringLiteral("a RECIPE line (names no recipe)");
    QString out = columnWords(column);
    if (!name.isEmpty())
        out.prepend(name + QStringLiteral(": "));
    // Example: name "Salt", column Amount and kind NotAnAmount holding "12x" give Salt: Amount
    // "12x" (not an amount from 0 to 99,999).
    switch (kind) {
    case Kind::NotANumber:
        break;
    case Kind::NoServings:
        out += QStringLiteral(" (") + held + QLatin1Char(')');
        break;
    case Kind::Gone:
        out += QLatin1Char(' ') + held + QStringLiteral(" (no longer in the data file)");
        break;
    case Kind::NotAnAmount:
        if (!held.isEmpty())
            out += QLatin1Char(' ') + held;
        out += QStringLiteral(" (not an amount from 0 to 99,999)");
        break;
    case Kind::TooLarge:
        out += QStringLiteral(" (too large for its box)");
        break;
    case Kind::NoRecipe:
        break;
    }
    return out;
}

// --- the recomputation of stored values -------------------------------------

NutritionStatements::NutritionStatements(Connection& conn) : m_conn(conn) {}

NutritionStatements::~NutritionStatements()
{
    // A statement never prepared is still null here, which sqlite3_finalize takes as a no-op.
    sqlite3_finalize(m_lines);
    sqlite3_finalize(m_stored);
    sqlite3_finalize(m_update);
}

void NutritionStatements::prepare(sqlite3_stmt*& st, const QString& sql)
{
    sqlite3* db = m_conn.handle();
    // Any earlier statement in st is finalized first, and st stays null when preparing fails.
    sqlite3_finalize(st);
    st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
        throw DataError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
}

// Ready for the next use; a failed step is thrown with the engine's words.
void NutritionStatements::finish(sqlite3_stmt* st, int rc)
{
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        sqlite3_reset(st);
        return;
    }
    sqlite3* db = m_conn.handle();
    // The error is captured before sqlite3_reset so the thrown message and code are those of the
    // failed step.
    const DataError failure(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
    sqlite3_reset(st);
    throw failure;
}

namespace {
// Columns of the lines statement. The found ids are the rows the line's ids
// name, Null where none is on file.
enum LineColumn {
    // These indices follow the order of the SELECT list in prepareLines; the nutrient columns
    // follow from kFirstNutrient in kNutrients order.
    kUnit, kIngredient, kSubRecipeId, kAmount, kUnitQuantity, kCup1, kSmall, kWhole, kLarge, kCups,
    kUnitType, kIngredientId, kUnitId, kTextAmount, kFoundIngredient, kFoundUnit, kFoundRecipe, kSubRecipeTitle,
    kFirstNutrient
};
}

// A recipe's lines as the rules read them (the rows of the UpdRecipeNutr
// command, with only the columns the rules use), and the write of its values.
void NutritionStatements::prepareLines()
{
    QStringList nutrients, sets;
    for (const NutrientColumn& n : kNutrients) {
        nutrients << QStringLiteral("i.") + QLatin1String(n.name);
        // Null keeps the stored value: a sum that could not be read.
        sets << QStringLiteral("%1 = ifnull(?, %1)").arg(QLatin1String(n.name));
    }
    // The joins skip ids of 0, so such a line finds no row. The found ids come back Null when the
    // named row is missing, which goneIf tests.
    prepare(m_lines, QStringLiteral("SELECT u.UnitName, i.Name, l.IngrRecipeID, l.Amount, i.UnitQuantity, i.Cup_1, "
                                    "i.Small, i.Whole1GMet, i.Large, u.Cups, u.UnitType, l.IngredientID, l.UnitID, "
                                    "l.TextAmount, i.IngredientID, u.UnitID, r.RecipeID, r.Title, %1 "
                                    "FROM RecipeIngredients l "
                                    "LEFT JOIN Ingredients i ON i.IngredientID = l.IngredientID AND l.IngredientID <> 0 "
                                    "LEFT JOIN Units u ON u.UnitID = l.UnitID AND l.UnitID <> 0 "
                                    "LEFT JOIN Recipes r ON r.RecipeID = l.IngrRecipeID AND l.IngrRecipeID <> 0 "
                                    "WHERE l.RecipeID = ?")
                         .arg(nutrients.join(u',')));
    // Parameters 1 to kNutrientCount are the nutrient values, and the last one is the recipe id.
    prepare(m_update, QStringLiteral("UPDATE Recipes SET %1 WHERE RecipeID = ?").arg(sets.join(u',')));
}

NutrientSums NutritionStatements::recompute(qint32 recipeId, int servings)
{
    return recompute(recipeId, QVariant(servings));
}

NutrientSums NutritionStatements::recompute(qint32 recipeId, const QVariant& servings, const QString& titleIn)
{
    // The lines and update statements are prepared together on first use, and m_update shows
    // whether that has been done.
    if (!m_update)
        prepareLines();
    QString title = titleIn;
    // The title is looked up from the stored recipe only when a message first needs it, then
    // reused.
    auto recipeTitle = [&] {
        if (title.isEmpty())
            title = stored(recipeId).title;
        return title;
    };
    // "Lemon Herb Chicken Breasts, line of Salt": a line whose own values
    // cannot be read, named by what it holds as stored.
    auto lineName = [&](const QVariant& what) {
        return recipeTitle() + QStringLiteral(", line of ") + what.toString();
    };
    const QString lineTable = QStringLiteral("RecipeIngredients");

    NutrientSums sums;
    struct Pending { qint64 id; double batches; };
    QVector<Pending> subRecipes;
    // The statement is reset before binding, so a run left unfinished by an earlier call starts
    // over.
    sqlite3_reset(m_lines);
    sqlite3_bind_int64(m_lines, 1, recipeId);
    int rc;
    while ((rc = sqlite3_step(m_lines)) == SQLITE_ROW) {
        NutritionLine l;
        l.unit = columnValue(m_lines, kUnit);
        l.ingredient = columnValue(m_lines, kIngredient);
        const StoredNumber ingredientId = StoredNumber::whole(columnValue(m_lines, kIngredientId));
        const StoredNumber unitId = StoredNumber::whole(columnValue(m_lines, kUnitId));
        const StoredNumber subRecipeId = StoredNumber::whole(columnValue(m_lines, kSubRecipeId));
        const QVariant subRecipeTitle = columnValue(m_lines, kSubRecipeTitle);
        const bool subRecipe = isSubRecipeLine(l);
        // What the line holds, to name it by.
        auto holds = [&]() -> QVariant {
            if (!subRecipe)
                return isNull(l.ingredient) ? ingredientId.stored() : l.ingredient;
            return isNull(subRecipeTitle) ? subRecipeId.stored() : subRecipeTitle;
        };
        // A line whose ingredient, sub-recipe or unit cannot be read cannot
        // be counted at all.
        const bool whatUnread = subRecipe ? subRecipeId.isUnreadable() : ingredientId.isUnreadable();
        // An unreadable id makes the whole line uncountable; an unreadable unit is reported in
        // preference to the item.
        if (whatUnread || unitId.isUnreadable()) {
            const char* column = unitId.isUnreadable() ? "UnitID" : subRecipe ? "IngrRecipeID" : "IngredientID";
            sums.markAllUnread({lineTable, lineName(holds()), QLatin1String(column)});
            continue;
        }
        // An id of 0 (or Null) names nothing by design; any other names a
        // row on file, or what the line is cannot be told.
        bool gone = false;
        // Named by the recipe, and by the line's item where it has one.
        auto goneIf = [&](const StoredNumber& id, LineColumn found, const char* column, const QVariant& item) {
            // A blank or 0 id, or an id whose row the join found, passes; only a nonzero id with a
            // Null found column marks the line as gone.
            const std::optional<qint64> value = id.wholeNumber();   // none: blank
            if (!value || *value == 0 || !isNull(columnValue(m_lines, found)))
                return;
            sums.markAllUnread({lineTable, isNull(item) ? recipeTitle() : lineName(item), QLatin1String(column),
                                QString::number(*value), UnreadValue::Kind::Gone});
            gone = true;
        };
        // A RECIPE line that names no recipe (another program wrote it)
        // cannot be counted: it uses a recipe, but which is not said.
        if (subRecipe && subRecipeId.wholeNumber().value_or(0) == 0) {
            sums.markAllUnread({lineTable, recipeTitle(), QStringLiteral("IngrRecipeID"), {}, UnreadValue::Kind::NoRecipe});
            continue;
        }
        if (subRecipe)
            goneIf(subRecipeId, kFoundRecipe, "IngrRecipeID", QVariant());
        else
            goneIf(ingredientId, kFoundIngredient, "IngredientID", QVariant());
        // The unit is named with the ingredient name, or else the sub-recipe title; with neither,
        // only the recipe title names it.
        goneIf(unitId, kFoundUnit, "UnitID", !isNull(l.ingredient) ? l.ingredient : subRecipeTitle);
        // All the gone checks run before the line is skipped, so a missing item and a missing unit
        // are both reported.
        if (gone)
            continue;
        // The line's one amount: what its text reads, Amount only behind a
        // Null text.
        const QVariant text = columnValue(m_lines, kTextAmount);
        const QVariant number = columnValue(m_lines, kAmount);
        const std::optional<double> amount = lineAmount(text, number);
        // When no amount can be read, the reason names TextAmount if that text is not Null, else
        // Amount, and shows what the column holds.
        if (!amount) {
            sums.markAllUnread({lineTable, lineName(holds()),
                                isNull(text) ? QStringLiteral("Amount") : QStringLiteral("TextAmount"),
                                shownAmount(isNull(text) ? number : text), UnreadValue::Kind::NotAnAmount});
            continue;
        }
        if (subRecipe) {
            // Sub-recipe lines keep only their id and batches here and are added after the loop
            // from the sub-recipe's stored values.
            subRecipes.push_back({subRecipeId.wholeNumber().value_or(0), *amount});
            continue;
        }
        l.amount = *amount;
        l.unitQuantity = columnValue(m_lines, kUnitQuantity);
        l.cup1 = columnValue(m_lines, kCup1);
        l.small = columnValue(m_lines, kSmall);
        l.whole1GMet = columnValue(m_lines, kWhole);
        l.large = columnValue(m_lines, kLarge);
        l.cups = columnValue(m_lines, kCups);
        l.unitType = columnValue(m_lines, kUnitType);
        for (int n = 0; n < kNutrientCount; ++n)
            l.nutrients[n] = columnValue(m_lines, kFirstNutrient + n);
        addIngredientLine(sums, l);
    }
    // finish resets the statement after the last row, or throws the engine's error if a step
    // failed.
    finish(m_lines, rc);

    // Sub-recipes as stored now: one recomputed earlier in the same work
    // counts with its new values.
    for (const Pending& p : subRecipes)
        if (p.id >= std::numeric_limits<qint32>::min() && p.id <= std::numeric_limits<qint32>::max())
            addSubRecipe(sums, stored(qint32(p.id)), p.batches);

    // A recipe without servings has no per-serving value: it is left as
    // stored, named, and so are the recipes that use it.
    if (std::optional<UnreadValue> why = servingsProblem(servings, QString())) {
        why->name = recipeTitle();
        sums.markAllUnread(*why);
        // The recipe's reasons are recorded, so a later recipe using it in the same work counts it
        // as unreadable.
        m_leftAsStored.insert(recipeId, sums.unread);
        return sums;
    }
    // The servings count is a whole number of at least 1 here; one beyond the int range is clamped
    // to the int maximum before dividing.
    const double count = *StoredNumber::whole(servings).number();
    const NutrientValues values
        = perServing(sums, count > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(count));
    // A figure too large for its box is this recipe's, named by its title.
    for (std::optional<UnreadValue>& unfit : sums.unfit)
        if (unfit)
            unfit->name = recipeTitle();
    // A nutrient without a value binds Null, which the update's ifnull turns back into the stored
    // figure.
    for (int n = 0; n < kNutrientCount; ++n) {
        if (values[n])
            sqlite3_bind_double(m_update, n + 1, *values[n]);
        else
            sqlite3_bind_null(m_update, n + 1);
    }
    sqlite3_bind_int64(m_update, kNutrientCount + 1, recipeId);
    finish(m_update, sqlite3_step(m_update));
    // A fully readable recipe drops any earlier record of being left as stored; otherwise its
    // reasons, too-large figures included, replace that record.
    if (sums.allReadable())
        m_leftAsStored.remove(recipeId);
    else
        m_leftAsStored.insert(recipeId, sums.whyUnread());
    return sums;
}

StoredNutrition NutritionStatements::stored(qint32 recipeId)
{
    // The stored statement is prepared on first use, separately from the lines and update
    // statements.
    if (!m_stored) {
        QStringList names;
        for (const NutrientColumn& n : kNutrients)
            names << QLatin1String(n.name);
        prepare(m_stored,
                QStringLiteral("SELECT Title, Servings, %1 FROM Recipes WHERE RecipeID = ?").arg(names.join(u',')));
    }
    StoredNutrition out;
    sqlite3_reset(m_stored);
    sqlite3_bind_int64(m_stored, 1, recipeId);
    const int rc = sqlite3_step(m_stored);
    if (rc == SQLITE_ROW) {
        out.found = true;
        out.title = columnValue(m_stored, 0).toString();
        const QVariant servings = columnValue(m_stored, 1);
        // A servings problem leaves servings at its default and stays on the result for
        // addSubRecipe to report.
        out.servingsProblem = servingsProblem(servings, out.title);
        if (!out.servingsProblem)
            out.servings = *StoredNumber::whole(servings).number();
        for (int n = 0; n < kNutrientCount; ++n) {
            const StoredNumber value = StoredNumber::of(columnValue(m_stored, n + 2));
            // A blank or unreadable stored value reads as 0; the unread reasons decide whether it
            // is used.
            out.perServing[n] = value.orBlank(0).value_or(0);
            if (value.isUnreadable())
                out.unread[n] << UnreadValue{QStringLiteral("Recipes"), out.title, nutrientName(n)};
            // No box shows such a figure whole: it was never worked out here.
            else if (!fitsFigureBox(out.perServing[n], kNutrients[n].decimals))
                out.unread[n] << UnreadValue{QStringLiteral("Recipes"), out.title, nutrientName(n), QString(),
                                             UnreadValue::Kind::TooLarge};
        }
    }
    finish(m_stored, rc);
    // A value this work left as stored because it could not count it is
    // not what the recipe's lines make: its users cannot count it either.
    const auto left = m_leftAsStored.constFind(recipeId);
    // Reasons from recipes this work left as stored are merged in, each only once.
    if (out.found && left != m_leftAsStored.constEnd())
        for (int n = 0; n < kNutrientCount; ++n)
            for (const UnreadValue& why : (*left)[n])
                if (!out.unread[n].contains(why))
                    out.unread[n] << why;
    return out;
}

UnreadNutrition updateRecipeNutrition(qint32 recipeId, int servings)
{
    // Each call makes new statements, so the record of recipes left as stored starts empty and
    // only this recipe is recomputed.
    NutritionStatements statements(VederID().deVidur());
    const NutrientSums sums = statements.recompute(recipeId, servings);
    UnreadNutrition unread;
    // Only an incomplete result is added, with the title read back from the file.
    if (!sums.allReadable())
        unread.add(statements.stored(recipeId).title, sums);
    return unread;
}

UnreadNutrition updateRecipeNutrition(qint32 recipeId)
{
    SqlRows row(VederID().deVidur(), QStringLiteral("SELECT Servings, Title FROM Recipes WHERE RecipeID = ?"),
                {recipeId});
    // A recipe not on file gives an empty result.
    if (!row.next())
        return {};
    NutritionStatements statements(VederID().deVidur());
    const QString title = row.text(1);
    // Servings are passed as stored, so a blank or fractional value reaches servingsProblem as the
    // file holds it; add itself skips a fully readable result.
    const NutrientSums sums = statements.recompute(recipeId, row.value(0), title);
    UnreadNutrition unread;
    unread.add(title, sums);
    return unread;
}
