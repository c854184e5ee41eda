#pragma once
// The advanced menu search: customer name, service-date range, a text in the
// notes and a recipe on the menu, turned into the FROM and WHERE texts of the
// menu list's search. It runs no search itself.

#include <QDialog>
#include <memory>

namespace Ui { class frmAdvSearchMenu; }

class frmAdvSearchMenu : public QDialog {
    Q_OBJECT
public:
    explicit frmAdvSearchMenu(QWidget* parent = nullptr);
    ~frmAdvSearchMenu() override;

    bool bok = false;
    QString sWhereClause;
    QString sTableClause;

private:
    void buildSearchClauses();
    std::unique_ptr<Ui::frmAdvSearchMenu> ui;
};
