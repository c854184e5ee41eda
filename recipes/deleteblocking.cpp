#include "recipes/deleteblocking.h"

#include "ingredients/frmIngredientRecipeDelete.h"
#include "platform/modal.h"

#include <QLabel>
#include <QTreeWidget>

void showRecipeDeleteBlocking(QWidget* owner, const QString& caption, const QString& label,
                              const QString& header)
{
    // The ingredient delete's window, re-captioned for recipes.
    frmIngredientRecipeDelete w(owner);
    w.setWindowTitle(caption);
    w.lblCaption()->setText(label);
    if (!header.isEmpty())
        w.lvResults()->setHeaderLabels({header});
    showModal(&w, owner);
}
