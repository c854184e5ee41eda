#pragma once

#include "data/navigation.h"
// The recipe editor: one recipe at a time, its fields on four tabs, its
// ingredient lines in a grid edited through editors laid over the cells, its
// nutrition per serving, cost, save and navigation over the list it came from.
//
// Control arrays carry their index after an underscore: txtServings_0 is the
// "Recipe Servings" box of the nutrition tab, txtServings_1 the one beside
// the ingredient lines.

#include "recipes/recipedocument.h"

#include <QMainWindow>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QVariantMap>
#include <exception>
#include <memory>
#include <vector>

class PickListModel;
class QComboBox;
class QLineEdit;
class OrderedWalk;
class RecordSet;

namespace Ui {
class frmRecipe;
}

class frmRecipe : public QMainWindow {
    Q_OBJECT
public:
    // Costs the editor accepts, in the box and in the cost per serving.
    static constexpr double kMaxCost = 99999.99;
    // The cost box's message for a cost above kMaxCost.
    static void tellCostTooHigh();

    explicit frmRecipe(QWidget* parent = nullptr);
    ~frmRecipe() override;

    // Inputs, set by the main window before the window is first shown.
    QString psCommand;            // "new" creates a recipe; anything else opens plEditID
    qint32 plEditID = 0;          // the recipe shown
    RecordSet* prsNav = nullptr;  // the list's rows for First/Previous/Next/Last
    // The list's own result for First/Previous/Next/Last, in walking order;
    // when given it stands for prsNav. Empty: none.
    void setNavigationIds(std::vector<qint64> ids);

    void cmdCancel_Click();

    // State, for the window's callers and tests.
    bool recordChanged() const { return bRecordChanged; }
    bool linesChanged() const { return m_doc.linesChanged(); }
    // The recipe shown, as the editor holds it.
    const RecipeDocument& document() const { return m_doc; }
    bool newRecord() const { return bNewRecord; }

    // Save (true when the recipe row was written) and the commands using it.
    bool saveRecipe();
    void cmdOK_Click();
    void cmdFirst_Click();
    void cmdPrev_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cmdPrint_Click();
    void cmdEditCategories_Click();
    void cmdCostingCalculator_Click();
    void cmdRecalculate_Click();

    void setRecordChanged(bool bChanged);
    void updateCostPerServing(const QString& sCost, qint32 lServings);

    // The ingredient-line grid. Rows are counted as the cook sees them: row 0
    // is the heading, lines are rows 1 to gridRows() - 1.
    int gridRows() const;
    QString gridText(int row, int col) const;
    int gridCurrentRow() const;
    void setupLineGrid();
    void loadRecipeLines();
    void sizeLineColumns();
    void placeLineEditors();
    void cmdInsert_Click();
    void cmdIngredientRemove_Click();
    void cmdMoveUp_Click();
    void cmdMoveDown_Click();
    // Opens the editor of the grid's current cell (what a click on it does).
    void MSFlexGrid1_Click();

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    using Nav = NavMove;

    // window (frmRecipe.cpp)
    void formLoad();
    bool promptSaveChanges();
    void navigate(Nav where);
    bool showRecipeRow(qint32 recipeId);
    void closeOnGoneRecipe();
    QVariantMap readRecipeRow(qint32 recipeId);
    void makeOwnNavigation();
    void wireControls();
    void sizeNumberBoxes();
    void sizeCostingFrame();
    void fitNutritionColumns();
    void tabChanged(int index);
    // The rule leaving a control runs; `say` (a save or a question started
    // it) puts a refusal the rule makes in silence into words.
    bool validateControl(QWidget* w, bool say = false);
    void afterLeaving(QWidget* w);
    bool checkFocusedControl();
    void calculateByKey();
    void keepPageOf(QWidget* w);
    void layoutKeywordColumns();
    void showDataError(const std::exception& e);
    void tellSaveFailed(const std::exception& e);

    // nutrition kept in step with the data file (recipenutritionsync.cpp)
    void wireNutritionSync();
    void takeStoredNutrition();
    bool nutrientTyped(QLineEdit* box) const;
    bool writesNutrient(QLineEdit* box) const;
    void recalculateFromCatalogue();
    void nutritionOnFile();
    RecipeNutrition countNutrition(const QList<RecipeLine>& rows, int servings);
    std::optional<UnreadValue> storedServingsProblem() const;
    void noteUnreadOnFile();
    bool showUnreadNote(const RecipeNutrition& nutrition, bool shownEmpty);

    // names other windows changed (editorrefresh.cpp)
    void noteCatalogueNames();
    void refreshFromCatalogue();
    void renameLines();
    void refreshCategories();
    std::vector<quint64> m_catalogueSeen;   // writes to the catalogue's tables when last looked at
    QHash<qint64, QString> m_ingredientsSeen, m_recipesSeen;   // the lines' names on file then

    // text typed and not yet accepted, checked by every save (recipetypedchecks.cpp)
    void wireTypedChecks();
    bool holdsTypedText(QWidget* w) const;
    bool checkTypedControls();
    void tellRefused(QLineEdit* box, const QString& text, const QString& need);

    // fields (recipefields.cpp)
    void fillRecipeFields();
    void loadKeywordList();
    void showCategories(QStringList keywords, const QString& keywordText);
    void List1_Click();
    QString keywordTextOfList(const QString& current);
    void showStorageIcon(int iStorageID);
    void fieldChanged();
    void comboStorage_Click();
    bool validateCost(bool say = false);
    bool validateServings(QLineEdit* box, bool say = false);
    bool isFigureBox(const QWidget* w) const;
    bool validateFigureBox(QLineEdit* box, bool say, const QString& emptyAs = QString());
    bool validateDietPoints(bool say);
    bool checkCalculatedNutrients();   // what the calculation filled passes the figure rule
    // The boxes show the nutrition the recipe worked out; with `keepTyped`
    // those typed into since the last calculation keep their text.
    void showNutrition(bool keepTyped = false);
    bool isNutrientBox(const QWidget* w) const;
    QString costPerServingText() const;
    int servingsValue() const;
    void selectComboByData(QComboBox* combo, const QVariant& id);
    void markGoneChoice(QComboBox* combo, const QVariant& id);
    QVariant chosenId(QComboBox* combo, const char* column) const;
    void showStoredValue(QLineEdit* box, const QVariant& value, QString (*format)(double));
    QVariant keptValue(QLineEdit* box, double typed) const;
    bool showsUnread(QLineEdit* box) const;

    // grid (recipelinegrid.cpp)
    void setGridText(int row, int col, const QString& text);
    void showLine(int row);
    void showLines();
    void documentChanged(bool changed);
    void moveCurrentLine(int direction);
    bool lineUsesRecipe(int row) const;
    QString lineText(int row, int col) const;
    qint32 findLineItem(bool subRecipe, const QString& name);
    void setGridCurrentCell(int row, int col);
    int gridCurrentCol() const;
    QRect cellRect(int row, int col) const;
    bool closeOpenEditor();
    bool cellTypingPending() const;   // the open cell editor differs from its cell
    void dropOpenEditor();            // closes it without writing its cell

    // cell editors (recipelineeditors.cpp)
    void rememberEditCell();
    void placeEditor(QWidget* editor, int row, int col);
    void editorOpening(QWidget* editor);
    void editorLeaving(QWidget* editor);
    void focusEditor(QWidget* editor);
    void comboSelected(QComboBox* combo);
    void comboTextEdited(QComboBox* combo, const QString& text);
    void completeCombo(QComboBox* combo);
    bool comboLeavingCheck(QComboBox* combo);
    bool comboHasSelection(QComboBox* combo) const;
    bool recipeWouldUseItself(qint32 subRecipeId) const;
    void endOfLineStop(bool forward);
    void gridScrolled();
    void gridScrollAction();
    void fillPickLists();
    PickListModel* pickList(QComboBox* combo) const;
    bool loadPickList(QComboBox* combo);
    void refreshPickLists();

    std::unique_ptr<Ui::frmRecipe> ui;

    bool bRecordChanged = false;
    bool bTitleChanged = false;
    bool bNewRecord = false;
    bool bLoadingRecord = false;
    bool bEditorOpen = false;
    bool bEolMove = false;
    bool bSkipCompletion = false;
    bool bValidating = false;
    int iEditRow = 0;
    int iEditCol = 0;

    bool m_loaded = false;
    bool m_gone = false;             // the recipe shown is no longer on file: the window is closing
    bool m_filling = false;          // the window itself is writing the controls
    int m_shownTab = 0;
    QVariantMap m_row;               // the Recipes row shown (empty for a new recipe)
    RecipeDocument m_doc;            // the recipe shown, as values
    QPointer<QWidget> m_openEditor;  // the cell editor that has the focus
    QString m_servingsAccepted;      // the servings text both boxes last took
    QSet<QLineEdit*> m_typed;        // boxes typed into since their rule last took them
    QList<QWidget*> m_typedOrder;    // the boxes and cell editors with a rule, in tab order
    QPointer<QWidget> m_refused;     // a control whose leaving check refused, taking the focus back
    QHash<QLineEdit*, QPair<QString, QVariant>> m_stored;   // text shown for a stored value, and the value
    bool m_changedBeforeTyping = false;  // the change flag as it was before the cell being typed in
    bool m_nutritionCalculated = false;  // the calculation ran since the recipe was read or saved
    bool m_eatClick = false;         // the rest of a click whose focus change was refused
    std::unique_ptr<OrderedWalk> m_ownNav;   // when opened without a list to walk
    std::unique_ptr<IdWalk> m_listNav;       // the list's own result, when given
};
