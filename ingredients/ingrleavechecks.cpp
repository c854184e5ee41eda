// The ingredient editor's checks of a control being left: the number boxes
// and the store location, run when the focus leaves them and, for every box
// that holds typed text not yet taken, by every save whatever has the focus.

#include "ingredients/frmIngrDetail.h"
#include "ui_frmIngrDetail.h"

#include "data/utilities.h"
#include "data/catalogueids.h"
#include "data/storednumber.h"
#include "data/vederid.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

// A store location typed and not yet taken is a change when it is not the
// record's own.
bool frmIngrDetail::locationTypingPending() const
{
    if (!m_typed.contains(ui->Combo1))
        return false;
    const auto grouping = StoredNumber::whole(m_record.value(QStringLiteral("Grouping"))).wholeNumber();
    const int own = grouping ? ui->Combo1->findData(*grouping) : -1;
    return ui->Combo1->currentText() != (own >= 0 ? ui->Combo1->itemText(own) : QString());
}

bool frmIngrDetail::checkStoreLocation()
{
    QComboBox* c = ui->Combo1;
    if (c->currentText().isEmpty()) {
        // A location the cook cleared is none, which is Other: the box says
        // so and the save stores it.
        if (m_typed.contains(c)) {
            m_record.set(QStringLiteral("Grouping"), kDefaultStoreSection);
            m_groupingChosen = false;
            showStoreLocation();
            if (!m_record.unchanged(QStringLiteral("Grouping")))
                setDirty(true);
        }
        m_typed.remove(c);
        return true;
    }
    // The entry shown stays chosen by its id, also when another has its name.
    int i = c->currentIndex();
    if (i < 0 || c->itemText(i) != c->currentText()) {
        bSkipComboChange = false;
        comboTypeAhead(c->currentText());
        i = matchingLocation();
    }
    if (i < 0) {
        if (msgBox(QStringLiteral("Unrecognized location specified!"), vbRetryCancel,
                   QStringLiteral("Ingredient - Store Location")) == vbCancel) {
            // Back to the location on file.
            m_record.set(QStringLiteral("Grouping"), m_record.isNew() ? QVariant(kDefaultStoreSection)
                                                                      : m_record.read.value(QStringLiteral("Grouping")));
            m_groupingChosen = false;
            showStoreLocation();
            m_typed.remove(c);
        }
        return false;
    }
    if (c->currentIndex() != i)
        c->setCurrentIndex(i);
    m_typed.remove(c);
    chooseLocation(i);
    return true;
}

bool frmIngrDetail::checkControl(QWidget* w)
{
    if (w == ui->Combo1 || w == ui->Combo1->lineEdit())
        return checkStoreLocation();
    for (const Field& f : m_fields) {
        if (f.box != w || !f.numeric)
            continue;
        // A figure typed takes no sign; one shown as stored (only another
        // program writes a negative) is kept until it is typed into.
        if (m_typed.contains(f.box) ? !isFigureOrEmpty(f.box, true) : !isNumericOrEmpty(f.box, true))
            return false;
        return takeNumberBox(f);
    }
    return true;
}

bool frmIngrDetail::takeNumberBox(const Field& f, bool saving)
{
    // As at a save: without any macronutrient the Calories typed stay. A
    // sum below 0 comes of a value on file in another box, which this box
    // cannot mend: it is said, and the box is taken, but no save goes on.
    bool belowZero = false;
    if (f.calories && !noMacronutrients() && !recalculateCalories(&belowZero) && (saving || !belowZero))
        return false;
    m_typed.remove(f.box);
    return true;
}

QString frmIngrDetail::labelOf(const QLineEdit* box) const
{
    for (const QLabel* l : findChildren<QLabel*>()) {
        if (l->buddy() != box)
            continue;
        // "1 cup =" names the box as "1 cup".
        QString text = l->text().remove(QLatin1Char('&')).trimmed();
        if (text.endsWith(QLatin1Char('=')))
            text.chop(1);
        return text.trimmed();
    }
    return box->objectName();
}

// A figure box's text its rule refuses, in words naming the box.
QString frmIngrDetail::refusalOf(const QLineEdit* box) const
{
    const QString prompt = isNumericOrEmpty(box, false)
        ? QStringLiteral("The %1 \"%2\" is not taken: it takes a figure of 0 or more, without a sign. "
                         "Correct it or clear it.")
        : QStringLiteral("The %1 \"%2\" is not a number: correct it or clear it.");
    return prompt.arg(labelOf(box), box->text());
}

// The save runs the check of each box the user typed in and has not left,
// in tab order, wherever the focus is now (an answered question has moved
// it): a text no leaving would take stops the save, said in words. A box a
// calculation filled is held to the same rule.
bool frmIngrDetail::checkTypedBoxes()
{
    if (m_typed.isEmpty() && m_calculated.isEmpty())
        return true;
    m_checking = true;
    bool ok = true;
    QWidget* refused = nullptr;
    if (m_typed.contains(ui->Combo1) && !checkStoreLocation()) {
        ok = false;
        refused = ui->Combo1;
    }
    // The boxes stand in tab order.
    for (const Field& f : m_fields) {
        if (!ok)
            break;
        const bool typed = m_typed.contains(f.box);
        if (!f.numeric || (!typed && !m_calculated.contains(f.box)))
            continue;
        if (isFigureOrEmpty(f.box, false)) {
            if (!typed || takeNumberBox(f, true))
                continue;
            ok = false;   // said by the calculation
            refused = f.box;
            continue;
        }
        msgBox(refusalOf(f.box), vbOKOnly | vbExclamation, windowTitle());
        ok = false;
        refused = f.box;
    }
    if (refused) {
        // Back where the text is. After two boxes in a row nothing may give
        // the window back its activation: it takes it itself.
        activateWindow();
        refused->setFocus(Qt::OtherFocusReason);
        if (auto* box = qobject_cast<QLineEdit*>(refused))
            box->selectAll();
    }
    m_checking = false;
    return ok;
}

bool frmIngrDetail::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && watched == ui->Combo1->lineEdit()) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
            bSkipComboChange = true;
    }
    if (e->type() == QEvent::FocusOut && !m_checking && !m_filling && !m_closing) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            QWidget* w = qobject_cast<QWidget*>(watched);
            if (w == ui->Combo1->lineEdit())
                w = ui->Combo1;
            // The combo box and its line edit both see the focus leave.
            if (w && !(w == ui->Combo1 && QApplication::focusWidget() == ui->Combo1->lineEdit())) {
                m_checking = true;
                const bool ok = checkControl(w);
                m_checking = false;
                if (!ok) {
                    QPointer<QWidget> back(w);
                    QTimer::singleShot(0, this, [back] {
                        if (back)
                            back->setFocus(Qt::OtherFocusReason);
                    });
                }
            }
        }
    }
    return QMainWindow::eventFilter(watched, e);
}
