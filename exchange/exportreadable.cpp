/*
 * Builds and asks the question about values an import would refuse, and narrows the export to the
 * recipes that can still travel. The question names at most five values, one per CR-separated
 * line, then how many more there are.
 */
#include "exchange/exportreadable.h"

#include "platform/msgbox.h"

#include <QStringList>

namespace {

constexpr int kShownValues = 5;
const QString kCr = QStringLiteral("\r");

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

QString unreadableQuestion(const UnreadableInExport& found)
{
    QStringList lines{QStringLiteral("These values cannot be read by an import:")};
    for (const UnreadableValue& v : found.values.mid(0, kShownValues))
        lines << v.owner + QStringLiteral(": ") + v.column + QLatin1Char(' ') + quoted(v.text);
    // With seven values, five are shown and "and 2 more" follows.
    if (found.values.size() > kShownValues)
        lines << QStringLiteral("and %1 more").arg(found.values.size() - kShownValues);
    lines << QString()
          << QStringLiteral("Export the other recipes? The recipes that hold these values or use them are left out.");
    return lines.join(kCr);
}

bool askUnreadable(const UnreadableInExport& found, QList<qint64>& ids, const QList<qint64>& selected,
                   const SubRecipeGraph& uses)
{
    if (found.values.isEmpty())
        return true;
    // The selected recipes that travel, and what they use: a sub-recipe
    // only a recipe left out used stays home with it.
    QList<qint64> kept = selected;
    kept.removeIf([&](qint64 id) { return found.leftOut.contains(id); });
    const QList<qint64> needed = subRecipesFirst(uses, kept);
    const QSet<qint64> travels(needed.cbegin(), needed.cend());
    // Keeps the order of ids, dropping each recipe that no kept selected recipe needs and each
    // recipe left out.
    QList<qint64> others = ids;
    others.removeIf([&](qint64 id) { return !travels.contains(id) || found.leftOut.contains(id); });
    if (others.isEmpty()) {
        QString text = unreadableQuestion(found);
        // Cuts the question after its last CR. This keeps the empty line but drops the "Export the
        // other recipes?" question, so the notice stands in its place.
        text.truncate(text.lastIndexOf(kCr) + 1);
        msgBox(text + QStringLiteral("Every recipe selected holds such a value or uses one; nothing was exported."),
               vbOKOnly | vbExclamation, QStringLiteral("Export"));
        return false;
    }
    // No is the default button, so pressing Enter exports nothing.
    if (msgBox(unreadableQuestion(found), vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Export")) != vbYes)
        return false;
    ids = others;
    return true;
}
