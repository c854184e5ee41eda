#pragma once
// The costing calculator: the recipe's lines with a cost each, typed in a
// cost editor laid over the cost column, and their running total. Nothing is
// stored; the caller reads bok and the total.

#include <QDialog>
#include <memory>

namespace Ui {
class frmCostingCalculator;
}

class frmCostingCalculator : public QDialog {
    Q_OBJECT
public:
    explicit frmCostingCalculator(QWidget* parent = nullptr);
    ~frmCostingCalculator() override;

    bool bok = false;   // closed with OK

    // One row per line of the recipe editor's grid (its blank last row too):
    // the item (ingredient and preparation), the amount and the unit.
    void setLines(const QStringList& items, const QStringList& amounts, const QStringList& units);
    QString totalText() const;
    void updateTotal();
    void accept() override;   // OK: takes the cost being typed, then hides

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void cellEntered(int row, int col);
    void editorOpening();
    void editorLeaving();
    bool costAccepted() const;
    void refuseCost();
    void moveToLine(int step);
    void stepLine(int step);
    void placeEditor();
    void hideBehindGrid(QWidget* w);   // wholly covered by the grid
    void showEditedLine();
    bool editableCostIsCurrent() const;
    void layoutColumns();
    int editableRow(int from, int step) const;

    std::unique_ptr<Ui::frmCostingCalculator> ui;
    bool bGridEvents = true;
    bool m_shown = false;
    bool m_editing = false;      // the cost editor is open over a cell
    bool m_holdEditor = false;   // a refused cost takes the focus back
};
