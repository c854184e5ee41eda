#pragma once
// The welcome window shown at start while the data file holds fewer than 10
// recipes; it points to the recipe downloads and can switch itself off.


#include <QDialog>
#include <memory>

namespace Ui {
class frmLowRecipeWarn;
}

class frmLowRecipeWarn : public QDialog {
    Q_OBJECT
public:
    explicit frmLowRecipeWarn(QWidget* parent = nullptr);
    ~frmLowRecipeWarn() override;

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void saveDoNotShow();

    std::unique_ptr<Ui::frmLowRecipeWarn> ui;
    bool m_closed = false;
};
