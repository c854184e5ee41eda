/*
 * Shows a menu's lines in a QTreeWidget. Each storage group gets a bold header row with a coloured
 * letter icon, followed by that group's lines. Header rows carry their group in kGroupRole and
 * line rows their index into the lines in kLineRole, so rows are told apart by icon and data,
 * never by text. showLineRow fills one row from a MenuLine: it leaves unreadable values empty,
 * names them in the title and tooltip, and widens the figure columns. Once lines change place the
 * stored indexes are stale until fillLineRows rebuilds the rows.
 */
#include "menus/menulines.h"

#include "menus/plannercolumns.h"

#include "data/errors.h"
#include "sharedui/figurefit.h"

#include <QHeaderView>
#include <QPainter>
#include <QTreeWidget>

namespace {
// Drawn before a side dish's title; what a line is, is its kind.
const QString kSidePrefix = QStringLiteral("   - ");
const QColor kHeaderColour(61, 62, 153);
// A header row's storage group; what a row is never depends on its text,
// so a recipe titled "FREEZER Fudge" stays a recipe.
constexpr int kGroupRole = Qt::UserRole + 7;
// A line row's place in the menu's lines.
constexpr int kLineRole = Qt::UserRole + 8;

QIcon storageIcon(int group)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Group 3 gets green with S and group 2 blue with R; any other group gets the Freezer colour
    // and F.
    const QColor colour = group == 3 ? QColor(60, 150, 60) : group == 2 ? QColor(40, 130, 200) : QColor(90, 90, 200);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, group == 3 ? QStringLiteral("S") : group == 2 ? QStringLiteral("R")
                                                                                                        : QStringLiteral("F"));
    return QIcon(pm);
}

void addHeaderRow(QTreeWidget* lv, int group)
{
    auto* item = new QTreeWidgetItem(lv, QStringList{headerText(group), QString(), QString(), QString(), QString()});
    // isHeaderRow tests for this icon, so only header rows may be given one.
    item->setIcon(LineColumn::Title, storageIcon(group));
    item->setData(LineColumn::Title, kGroupRole, group);
    QFont f = lv->font();
    f.setBold(true);
    item->setFont(LineColumn::Title, f);
    item->setForeground(LineColumn::Title, kHeaderColour);
}

} // namespace

bool isHeaderRow(const QTreeWidgetItem* item)
{
    return item && !item->icon(LineColumn::Title).isNull();
}

int headerRowGroup(const QTreeWidgetItem* item)
{
    // Line rows carry no group role, so they give 0, as does a null item.
    return item ? item->data(LineColumn::Title, kGroupRole).toInt() : 0;
}

QString headerText(int group)
{
    return group == 3 ? QStringLiteral("FRESH SERVE") : group == 2 ? QStringLiteral("REFRIGERATOR") : QStringLiteral("FREEZER");
}

void fillLineRows(QTreeWidget* lv, const QList<MenuLine>& lines)
{
    lv->clear();
    qsizetype i = 0;
    // A single index i walks the lines once, taking each run whose storage matches the current
    // header. This relies on the lines being in Fresh Serve, Refrigerator, Freezer order, as
    // MenuDocument keeps them.
    for (const int group : {kFreshServe, kRefrigerator, kFreezer}) {
        addHeaderRow(lv, group);
        for (; i < lines.size() && lines[i].storage == group; ++i) {
            auto* row = new QTreeWidgetItem(lv);
            // The row remembers the line's place in `lines`, and lineIndex reads it back.
            row->setData(LineColumn::Title, kLineRole, i);
            row->setTextAlignment(LineColumn::Servings, Qt::AlignCenter);
            row->setTextAlignment(LineColumn::Labels, Qt::AlignCenter);
            row->setTextAlignment(LineColumn::Cost, Qt::AlignRight | Qt::AlignVCenter);
            showLineRow(row, lines[i]);
        }
    }
}

QString unreadMark(const QStringList& columns)
{
    static const QList<std::pair<QString, QString>> kWords = {
        {QStringLiteral("RecipeID"), QStringLiteral("recipe")}, {QStringLiteral("Type"), QStringLiteral("type")},
        {QStringLiteral("StorageID"), QStringLiteral("storage")}, {QStringLiteral("Servings"), QStringLiteral("servings")},
        {QStringLiteral("Labels"), QStringLiteral("labels")},     {QStringLiteral("Cost"), QStringLiteral("cost")},
        {QStringLiteral("ItemCharge"), QStringLiteral("charge")}};
    QStringList words;
    // The words follow the table's order, not the columns' order. Columns Cost and Servings give
    // "servings and cost could not be read"; a column not in the table adds nothing.
    for (const auto& [column, word] : kWords)
        if (columns.contains(column))
            words << word;
    return words.isEmpty() ? QString() : namesInWords(words) + QStringLiteral(" could not be read");
}

QString markedText(const QString& text, const QStringList& unreadColumns)
{
    const QString mark = unreadMark(unreadColumns);
    if (mark.isEmpty())
        return text;
    // For example, a title with an unreadable cost becomes "Lasagne (cost could not be read)". An
    // empty title shows only the capitalized mark.
    return text.isEmpty() ? capitalized(mark) : text + QStringLiteral(" (") + mark + QLatin1Char(')');
}

QString lineTitle(const MenuLine& line)
{
    // A recipe that is gone is named by its id only when the id itself was read. An unread id
    // blanks the title instead and leaves only the mark.
    if (line.recipeGone && !line.isUnread(QStringLiteral("RecipeID")))
        return markedText(QStringLiteral("Recipe %1 (no longer on file)").arg(line.recipeId), line.unread);
    const bool recipeUnread = line.isUnread(QStringLiteral("RecipeID"));
    return markedText(recipeUnread ? QString() : line.title, line.unread);
}

void showLineRow(QTreeWidgetItem* row, const MenuLine& line)
{
    // A stored value that could not be read shows empty, and the row says
    // in its title what could not be read; a recipe no longer on file is
    // named by its id.
    const bool recipeUnread = line.isUnread(QStringLiteral("RecipeID"));
    const QString title = lineTitle(line);
    row->setText(LineColumn::Title, line.isSideDish() ? kSidePrefix + title : title);
    // Red, so that the mark is seen where a narrow list cuts the title short.
    const bool marked = !line.unread.isEmpty() || line.recipeGone;
    row->setForeground(LineColumn::Title, QColor(marked ? Qt::red : Qt::black));
    row->setText(LineColumn::Servings,
                 line.isUnread(QStringLiteral("Servings")) ? QString() : QString::number(qRound64(line.servings)));
    row->setText(LineColumn::Labels, line.isUnread(QStringLiteral("Labels")) ? QString() : QString::number(line.labels));
    // A line without a cost shows an empty cost cell.
    row->setText(LineColumn::Cost, line.cost ? line.cost->text() : QString());
    row->setText(LineColumn::RecipeId, recipeUnread ? QString() : QString::number(line.recipeId));
    QStringList tips;
    if (line.recipeGone)
        tips << QStringLiteral("Recipe %1 is no longer in the data file; the line keeps its cost.").arg(line.recipeId);
    if (!line.unread.isEmpty())
        tips << QStringLiteral("Could not be read: %1.").arg(line.unread.join(QStringLiteral(", ")));
    // Every column from Title through Cost gets the same tooltip. When nothing is wrong the
    // tooltip is empty, which clears any earlier tip on a reused row.
    for (int c = LineColumn::Title; c <= LineColumn::Cost; ++c)
        row->setToolTip(c, tips.join(QLatin1Char(' ')));
    // The figure columns are widened only once the row is in a tree, so their text fits without
    // being cut.
    if (QTreeWidget* lv = row->treeWidget())
        for (const int c : {LineColumn::Servings, LineColumn::Labels, LineColumn::Cost})
            figurefit::widenColumn(lv->header(), c, row->text(c));
}

qsizetype lineIndex(const QTreeWidgetItem* row)
{
    if (!row || isHeaderRow(row))
        return -1;
    const QVariant v = row->data(LineColumn::Title, kLineRole);
    // -1 covers a null row, a header row and a row without a stored place.
    return v.isValid() ? v.toLongLong() : -1;
}

QTreeWidgetItem* lineRow(const QTreeWidget* lv, qsizetype index)
{
    // A linear search over the top-level rows. It returns nullptr when no row holds the place, for
    // example a place past the end.
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lineIndex(lv->topLevelItem(i)) == index)
            return lv->topLevelItem(i);
    return nullptr;
}
