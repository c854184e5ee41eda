#pragma once
// The shopping item editor: item name and unit with completion from the
// catalogue, amount, store location, preparation and the recipes it is used
// in. It only collects the values; the caller reads them from its controls.

#include <QDialog>
#include <memory>

class QComboBox;
namespace Ui { class frmShoppingItem; }

class frmShoppingItem : public QDialog {
    Q_OBJECT
public:
    explicit frmShoppingItem(QWidget* parent = nullptr);
    ~frmShoppingItem() override;

    bool bok = false;
    bool m_deleting = false;        // the key being handled deletes: nothing is completed
    bool bValidate = false;         // a typed whole entry selects it

    // The caller's values for an edited item (shown as given, not completed).
    void setItem(const QString& name, const QString& amount, const QString& unit, const QString& prep,
                 const QString& usedIn, const QString& sectionOrder, qint32 storeSectionId);

    QString itemName() const;
    QString amountText() const;
    QString unitText() const;
    QString prepText() const;
    QString usedInText() const;
    qint32 storeSectionId() const;
    QString storeSectionName() const;
    int storeSectionOrder() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void loadLists();
    void complete(QComboBox* combo, const QString& text);
    void storeLocationFollowsIngredient();
    void storeLocationChosen();
    bool checkAmount();
    std::unique_ptr<Ui::frmShoppingItem> ui;
};
