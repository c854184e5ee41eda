// Text typed into the recipe editor and not yet taken by its box's rule. A
// save checks every such box, in tab order, whatever has the focus when it
// starts: after a message box the focus is not back in the box the cook typed
// in. An accepted text is taken as leaving its box takes it; the first
// refusal stops the save with its box shown and the focus in it.

#include "recipes/frmRecipe.h"
#include "ui_frmRecipe.h"

#include "data/utilities.h"
#include "data/valuerules.h"
#include "platform/msgbox.h"
#include "recipes/recipenutrition.h"

void frmRecipe::wireTypedChecks()
{
    QSet<QWidget*> checked = {ui->txtAmount, ui->comboUnit, ui->comboReci, ui->comboIngr, ui->txtPrep};
    QList<QLineEdit*> boxes = {ui->txtServings_0, ui->txtServings_1, ui->txtCost, ui->txtExMeats, ui->txtExStarches,
                               ui->txtExVegetables, ui->txtExFruits, ui->txtExNFMilk, ui->txtExFats,
                               ui->txtExOtherCarbs, ui->txtDietPoints};
    for (const NutrientField& f : nutrientFields())
        boxes << findChild<QLineEdit*>(QLatin1String(f.field));
    for (QLineEdit* box : boxes) {
        checked.insert(box);
        // Only the cook's own edits: the window's writes are already taken.
        connect(box, &QLineEdit::textEdited, this, [this, box] { m_typed.insert(box); });
    }
    QWidget* w = this;
    while ((w = w->nextInFocusChain()) != this)
        if (checked.contains(w))
            m_typedOrder << w;
}

bool frmRecipe::holdsTypedText(QWidget* w) const
{
    if (w == ui->txtAmount || w == ui->comboUnit || w == ui->comboReci || w == ui->comboIngr || w == ui->txtPrep)
        return w == m_openEditor && cellTypingPending();
    auto* box = static_cast<QLineEdit*>(w);
    // A figure the save cannot take is never written as 0 or as typed,
    // however it got there; one on file stays as stored while shown so.
    if (isFigureBox(box) && nutrientTyped(box) && !isFigureOrEmpty(box, false))
        return true;
    if (box == ui->txtDietPoints && nutrientTyped(box) && !box->text().isEmpty()
        && !valuerule::readDietPoints(box->text()))
        return true;
    return m_typed.contains(box);
}

bool frmRecipe::checkTypedControls()
{
    for (QWidget* w : std::as_const(m_typedOrder)) {
        if (!holdsTypedText(w))
            continue;
        if (!validateControl(w, true)) {
            keepPageOf(w);
            w->setFocus(Qt::OtherFocusReason);
            if (auto* box = qobject_cast<QLineEdit*>(w); box && w != m_openEditor)
                box->selectAll();
            return false;
        }
        if (w == m_openEditor)
            editorLeaving(w);
        else
            afterLeaving(w);
    }
    return true;
}

// In the words of the box's own label: the servings box on the lines' page
// and the one on the nutrition page carry different labels.
void frmRecipe::tellRefused(QLineEdit* box, const QString& text, const QString& need)
{
    // The others are labelled by name: txtSodium by lblSodium.
    const QLabel* label = box == ui->txtServings_1   ? ui->Label10_3
                          : box == ui->txtServings_0 ? ui->lblRecipeServings
                                                     : findChild<QLabel*>(QStringLiteral("lbl") + box->objectName().mid(3));
    msgBox(QStringLiteral("The %1 \"%2\" is not %3.").arg(label->text().remove(QLatin1Char('&')), text, need), vbOKOnly,
           windowTitle());
}
