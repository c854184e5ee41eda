#include "app/frmEasterEgg.h"
#include "ui_frmEasterEgg.h"

#include "sharedui/artwork.h"

frmEasterEgg::frmEasterEgg(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmEasterEgg>())
{
    ui->setupUi(this);
    // Its wrapped texts need the room it opens with: it grows, never shrinks below it.
    setMinimumSize(size().expandedTo(sizeHint()));
    ui->imgTeam->setPixmap(productPicture(120));
    connect(ui->OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

frmEasterEgg::~frmEasterEgg() = default;
