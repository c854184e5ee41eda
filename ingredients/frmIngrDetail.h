#pragma once

#include "data/navigation.h"
#include "data/nutrition.h"
#include "ingredients/ingredientrecord.h"
// The ingredient editor: one Ingredients row with its names, store location,
// nutrients per serving size and gram weights; saves with an update stamp,
// steps through the list's result and has the recipes that use the ingredient
// recomputed after a save that changed nutrition.

#include <QMainWindow>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

class QLineEdit;
class RecordSet;
namespace Ui { class frmIngrDetail; }

class frmIngrDetail : public QMainWindow {
    Q_OBJECT
public:
    explicit frmIngrDetail(QWidget* parent = nullptr);
    ~frmIngrDetail() override;

    // Inputs, read when the window is first shown.
    QString psCommand;             // "new" or "edit"
    qint32 plEditID = 0;           // the ingredient shown; after a save, the saved one
    RecordSet* prsNav = nullptr;   // navigation set, or nothing

    bool bDirty = false;
    bool bNutritionChanged = false;
    bool bSkipComboChange = false;

    void setDirty(bool dirty);
    bool saveRecord();
    bool confirmSaveChanges();
    void loadStoreLocations();
    void showStoreLocation();
    bool zeroBlankNutrients();   // false when the calories it counts are refused
    // What the batch could not read, to be said once the save has committed.
    UnreadNutrition doRecipeNutrUpdate(qint32 ingredientId);
    // False when the figure is refused, said in words; `belowZero` tells a
    // result below 0, which only a value another program stored can give.
    bool recalculateCalories(bool* belowZero = nullptr);
    // The store locations read again when another window changed them since.
    void refreshStoreLocations();
    // False once the row turned out gone or unreadable: the editor is closing.
    bool holdsRecord() const { return !m_unreadRow; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    using Nav = NavMove;
    struct Field {
        QLineEdit* box;
        const char* column;
        bool numeric;
        bool nutrition;     // marks bNutritionChanged
        bool calories;      // an accepted value recalculates calories
    };

    void loadRecord();
    void placeFigureBoxes();
    void closeUnread(const QString& message);
    bool stillOnFile();                    // says so and closes when the row is gone
    void fillFields();
    void fieldEdited(const Field& f);
    bool checkControl(QWidget* w);         // the leaving check of one control
    bool takeNumberBox(const Field& f, bool saving = false);   // what leaving does with a number it takes
    bool checkTypedBoxes();                // the leaving checks of every box typed in and not left
    QString labelOf(const QLineEdit* box) const;
    bool checkStoreLocation();
    bool noMacronutrients() const;         // Total Fat, Carbohydrates, Protein and Alcohol all empty or 0
    // Why the calculation cannot count a macronutrient box, in words naming
    // it; empty when all four can be counted.
    QString macronutrientRefusal() const;
    QString refusalOf(const QLineEdit* box) const;
    bool unread(const Field& f) const;     // a stored value that is not a number, shown empty, left as it is
    QStringList unreadMacronutrients() const;
    void chooseLocation(int index);        // the entry the user chose, by its id
    bool checkChosenLocationOnFile();
    void comboTypeAhead(const QString& text);
    int matchingLocation() const;
    bool locationTypingPending() const;
    void navigate(Nav where);
    void editLocations();
    void enableNavigation(bool on);
    void makeOwnNavigation();
    void restoreAfterFailedSave(const IngredientRecord& record, const QStringList& texts);
    QLineEdit* box(const char* column) const;

    std::unique_ptr<Ui::frmIngrDetail> ui;
    IngredientRecord m_record;         // the row shown, with the edits taken
    bool m_groupingChosen = false;     // the store location was chosen since the row was read
    QString m_chosenLocation;          // its name when chosen
    bool m_unreadRow = false;          // the row could not be read: the window closes
    quint64 m_sectionsSeen = 0;        // the store locations' writes when the list was read
    QVector<Field> m_fields;
    QSet<QWidget*> m_typed;   // boxes holding text typed since a leaving or a save last took it
    QSet<QWidget*> m_calculated;   // boxes a calculation filled since the row was read
    std::unique_ptr<RecordSet> m_ownNav;
    bool m_loaded = false;
    bool m_filling = false;
    bool m_checking = false;
    bool m_closing = false;
};
