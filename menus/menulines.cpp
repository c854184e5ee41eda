#include "menus/plannercolumns.h"
#include "menus/menulines.h"

#include <QPainter>
#include <QTreeWidget>

const QString kSidePrefix = QStringLiteral("   - ");

namespace {
const QColor kHeaderColour(61, 62, 153);
// A header row's storage group; what a row is never depends on its text,
// so a recipe titled "FREEZER Fudge" stays a recipe.
constexpr int kGroupRole = Qt::UserRole + 7;

QIcon storageIcon(int group)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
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
} // namespace

bool isHeaderRow(const QTreeWidgetItem* item)
{
    return item && !item->icon(LineColumn::Title).isNull();
}

int headerRowGroup(const QTreeWidgetItem* item)
{
    return item ? item->data(LineColumn::Title, kGroupRole).toInt() : 0;
}

QString headerText(int group)
{
    return group == 3 ? QStringLiteral("FRESH SERVE") : group == 2 ? QStringLiteral("REFRIGERATOR") : QStringLiteral("FREEZER");
}

QTreeWidgetItem* addHeaderRow(QTreeWidget* lv, int group)
{
    auto* item = new QTreeWidgetItem(lv, QStringList{headerText(group), QString(), QString(), QString(), QString()});
    item->setIcon(LineColumn::Title, storageIcon(group));
    item->setData(LineColumn::Title, kGroupRole, group);
    QFont f = lv->font();
    f.setBold(true);
    item->setFont(LineColumn::Title, f);
    item->setForeground(LineColumn::Title, kHeaderColour);
    return item;
}

QTreeWidgetItem* makeLineRow(const QString& text, const QString& serv, const QString& labels, const QString& cost,
                             const QString& recipeId)
{
    auto* item = new QTreeWidgetItem(QStringList{text, serv, labels, cost, recipeId});
    item->setForeground(LineColumn::Title, QColor(Qt::black));
    item->setTextAlignment(LineColumn::Servings, Qt::AlignCenter);
    item->setTextAlignment(LineColumn::Labels, Qt::AlignCenter);
    item->setTextAlignment(LineColumn::Cost, Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QTreeWidgetItem* copyRow(const QTreeWidgetItem* row)
{
    auto* item = row->clone();
    item->setSelected(false);
    return item;
}

QList<MenuLine> menuLinesOf(const QTreeWidget* lv)
{
    QList<MenuLine> lines;
    int storage = kFreshServe;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* r = lv->topLevelItem(i);
        if (isHeaderRow(r)) {
            storage = headerRowGroup(r);
            continue;
        }
        MenuLine line;
        const bool side = r->text(LineColumn::Title).startsWith(kSidePrefix);
        line.title = side ? r->text(LineColumn::Title).mid(kSidePrefix.size()) : r->text(LineColumn::Title);
        line.kind = side ? MenuLineKind::SideDish : MenuLineKind::Entree;
        line.storage = storage;
        line.recipeId = r->text(LineColumn::RecipeId).toLongLong();
        line.servings = r->text(LineColumn::Servings).toDouble();
        line.labels = r->text(LineColumn::Labels).toInt();
        if (!r->text(LineColumn::Cost).isEmpty())
            line.cost = Money::fromText(r->text(LineColumn::Cost));
        lines << line;
    }
    return lines;
}

QString costText(const std::optional<Money>& cost)
{
    return cost ? cost->text() : QString();
}
