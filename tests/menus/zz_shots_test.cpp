#include "menufixture.h"
#include "menus/frmMenu.h"
#include "menus/frmMenuList.h"
#include "menus/frmMenuNew.h"
#include "menus/frmShoppingItem.h"
#include "menus/frmNutritionWarn.h"
#include "menus/frmAdvSearchMenu.h"
#include <QTabWidget>
#include <QDateEdit>

class Shots : public MenuTest {};
TEST_F(Shots, DISABLED_Grab)
{
    const qint64 c = addCustomer("Ann", "Smith");
    addIngredient(1, "Flour", 8); addIngredient(2, "Carrots", 2); addIngredient(3, "Chicken breast", 5);
    addRecipe({100001, "Roast Chicken", 1, 3, 12, 4});
    addRecipe({100002, "Glazed Carrots", 2, 3, 3, 4});
    addRecipe({100003, "Beef Stew", 1, 1, 20, 6});
    addRecipe({50, "Dinner Rolls", 6, 2, 2, 12});
    addIngredientLine(100001, 3, 2, "skinless"); addIngredientLine(100002, 2, 1, "sliced"); addIngredientLine(50, 1, 3);
    const qint64 m = addMenu(c, QDate::currentDate().addDays(2), "Leave at back door");
    addMenuLine(m, 100001, 3); addMenuLine(m, 100002, 3, 2); addMenuLine(m, 100003, 1, 1, 6, 20);
    exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?, 'Weekly service', 150)", {m});
    addMenu(c, QDate::currentDate().addDays(-5));
    frmMenuList list; list.show(); list.resize(600, 500); QApplication::processEvents();
    list.grab().save("/tmp/shot_list.png");
    frmMenu w; w.prepare("edit", m, nullptr); w.show(); w.resize(900, 620); QApplication::processEvents();
    auto* tabs = child<QTabWidget>(&w, "sstMain");
    for (int i = 0; i < 4; ++i) { tabs->setCurrentIndex(i); QApplication::processEvents(); w.grab().save(QString("/tmp/shot_menu%1.png").arg(i)); }
    tabs->setCurrentIndex(1);
    auto* p = child<QTabWidget>(&w, "sstPlanning");
    p->setCurrentIndex(1); QApplication::processEvents(); w.grab().save("/tmp/shot_menu_results.png");
    p->setCurrentIndex(2); QApplication::processEvents(); w.grab().save("/tmp/shot_menu_view.png");
    tabs->setCurrentIndex(3);
    ui->msgAnswers = {6};
    click(&w, "cmdGenerateShoppingList"); QApplication::processEvents(); w.grab().save("/tmp/shot_menu_shop2.png");
    frmMenuNew n; n.show(); QApplication::processEvents(); n.grab().save("/tmp/shot_new.png");
    frmShoppingItem s; s.show(); QApplication::processEvents(); s.grab().save("/tmp/shot_item.png");
    frmAdvSearchMenu a; a.show(); QApplication::processEvents(); a.grab().save("/tmp/shot_adv.png");
    w.setChanged(false);
}
