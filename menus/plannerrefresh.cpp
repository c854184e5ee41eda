// What the planner shows of the catalogue, taken afresh when it becomes
// active after another window changed it: the titles of its menu lines and
// the store sections of its shopping list. Only the names and order shown
// change; the menu keeps its change flag, and no box being typed in is touched.

#include "menus/plannerrefresh.h"

#include "menus/frmMenu.h"
#include "ui_frmMenu.h"

#include "data/catalogueids.h"
#include "data/connection.h"
#include "data/errors.h"
#include "data/sqlrows.h"
#include "data/vederid.h"
#include "menus/menulines.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTreeWidget>

namespace {

// The titles on file of the recipes the lines use; a recipe no longer on
// file is left out.
QHash<qint64, QString> recipeTitles(Connection& conn, const QList<const QList<MenuLine>*>& lists)
{
    QSet<qint64> ids;
    for (const QList<MenuLine>* lines : lists)
        for (const MenuLine& line : *lines)
            ids.insert(line.recipeId);
    return textsByIds(conn, QStringLiteral("SELECT RecipeID, Title FROM Recipes "
                                           "WHERE RecipeID IN (SELECT value FROM json_each(?))"),
                      ids);
}

// A line whose recipe was deleted since is marked as gone, and keeps its
// title and cost.
bool retitle(QList<MenuLine>& lines, const QHash<qint64, QString>& titles)
{
    bool changed = false;
    for (MenuLine& line : lines) {
        if (line.isUnread(QStringLiteral("RecipeID")))
            continue;
        const auto it = titles.constFind(line.recipeId);
        const bool gone = it == titles.constEnd();
        if (gone != line.recipeGone) {
            line.recipeGone = gone;
            changed = true;
        }
        if (!gone && *it != line.title) {
            line.title = *it;
            changed = true;
        }
    }
    return changed;
}

// Shows the lines' titles in the rows of a list filled from them.
void showTitles(QTreeWidget* lv, const QList<MenuLine>& lines)
{
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lv->topLevelItem(i);
        const qsizetype index = lineIndex(row);
        if (index >= 0 && index < lines.size())
            showLineRow(row, lines.at(index));
    }
}

struct Section {
    QString name;
    int order = 0;
};

// Each item in its store section as the file holds it now; an item whose
// section is gone stands in the default section, as reading the menu again
// would show it.
bool followSections(Connection& conn, QList<ShoppingItem>& items)
{
    QHash<qint32, Section> sections;
    SqlRows rows(conn, QStringLiteral("SELECT StoreSectionID, SectionName, SectionOrder FROM StoreSections "
                                      "WHERE StoreSectionID <> 0"));
    while (rows.next())
        sections.insert(static_cast<qint32>(rows.integer(0)), {rows.text(1), storedSectionOrder(rows.value(2))});
    bool changed = false;
    for (ShoppingItem& item : items) {
        auto it = sections.constFind(item.sectionId);
        qint32 id = item.sectionId;
        Section now;
        if (it != sections.constEnd()) {
            now = *it;
        } else {
            id = kDefaultStoreSection;
            now = sections.value(kDefaultStoreSection, {QStringLiteral("Other"), 0});
        }
        if (id != item.sectionId || now.name != item.sectionName || now.order != item.sectionOrder) {
            item.sectionId = id;
            item.sectionName = now.name;
            item.sectionOrder = now.order;
            changed = true;
        }
    }
    return changed;
}

} // namespace

std::function<void()>& menuSavedHandler()
{
    static std::function<void()> handler;
    return handler;
}

void menuSaved()
{
    if (menuSavedHandler())
        menuSavedHandler()();
}

// A name that cannot be read again stays as it is shown; activation comes
// again and again, so the failure goes to the log rather than into a box.
void frmMenu::refreshFromCatalogue()
{
    if (!m_loaded || m_cancelled)
        return;
    Connection& conn = VederID().deVidur();
    const quint64 recipes = conn.writesTo("Recipes");
    const quint64 sections = conn.writesTo("StoreSections");
    if (m_recipesSeen == 0 && m_sectionsSeen == 0) {
        // First shown: the menu was read just now.
        m_recipesSeen = recipes;
        m_sectionsSeen = sections;
        return;
    }
    if (recipes != m_recipesSeen) {
        m_recipesSeen = recipes;
        try {
            const QHash<qint64, QString> titles = recipeTitles(conn, {&m_doc.lines, &m_otherLines});
            if (retitle(m_doc.lines, titles)) {
                showTitles(ui->ListView1, m_doc.lines);
                showTitles(ui->lvOverview, m_doc.lines);
                const qsizetype current = lineIndex(selectedLine());
                if (current >= 0) {
                    const MenuLine& line = m_doc.lines.at(current);
                    ui->lblCurrentMenuItemName->setText(lineTitle(line));
                    // A recipe gone since takes its servings out of reach,
                    // the text in the box left as it stands.
                    if (line.recipeGone && !m_doc.linesUnread) {
                        ui->txtServings->setEnabled(false);
                        ui->udServings->setEnabled(false);
                    }
                }
            }
            if (retitle(m_otherLines, titles))
                showTitles(ui->ListView2, m_otherLines);
        } catch (const DataError& e) {
            failureInWords(QStringLiteral("The titles of the menu's recipes could not be read again."), e);
        }
    }
    if (sections != m_sectionsSeen) {
        m_sectionsSeen = sections;
        try {
            if (!followSections(conn, m_doc.shopping))
                return;
        } catch (const DataError& e) {
            failureInWords(QStringLiteral("The store sections could not be read again."), e);
            return;
        }
        // The list in its new order; as when it is read, nothing in it is chosen.
        m_doc.sortShopping();
        showShoppingList();
        ui->cmdDeleteFromShoppingList->setEnabled(false);
        ui->cmdEditShoopingListItem->setEnabled(false);
    }
}
