#pragma once
// The credits window behind the main window's hidden question.


#include <QDialog>
#include <memory>

namespace Ui {
class frmEasterEgg;
}

class frmEasterEgg : public QDialog {
    Q_OBJECT
public:
    explicit frmEasterEgg(QWidget* parent = nullptr);
    ~frmEasterEgg() override;

private:
    std::unique_ptr<Ui::frmEasterEgg> ui;
};
