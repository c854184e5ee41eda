#pragma once
// The keyword chooser: ticks recipe categories (table Keywords) for a keyword
// search and hands the ticked ones back as one text joined by ", ".

#include <QDialog>
#include <memory>

namespace Ui { class frmChooseCat; }

class frmChooseCat : public QDialog {
    Q_OBJECT
public:
    explicit frmChooseCat(QWidget* parent = nullptr);
    ~frmChooseCat() override;

    bool bok = false;
    QString sCategories;   // in: the caller's keyword text; out after OK: the ticked keywords

    // Shows a new chooser over `current` and returns whether it was confirmed;
    // `current` then holds the chosen text.
    static bool choose(QWidget* owner, QString& current);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void fillList();
    void cmdOK_Click();
    void cmdCancel_Click();

    std::unique_ptr<Ui::frmChooseCat> ui;
    bool m_filled = false;
};
