#include "app/frmLowRecipeWarn.h"
#include "ui_frmLowRecipeWarn.h"

#include "sharedui/artwork.h"
#include "sharedui/sharedmenus.h"
#include "data/errors.h"
#include "data/vederid.h"
#include "platform/msgbox.h"

#include <QCloseEvent>

#include <exception>


frmLowRecipeWarn::frmLowRecipeWarn(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmLowRecipeWarn>())
{
    ui->setupUi(this);
    // Its wrapped texts need the room it opens with: it grows, never shrinks below it.
    setMinimumSize(size().expandedTo(sizeHint()));
    ui->Image1->setPixmap(productPicture(80));
    const QString address = recipeDownloadsAddress();
    ui->lblOurSite->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(address, address.section(QLatin1String("//"), 1)));
    ui->checkDoNotShow->setChecked(false);
    connect(ui->lblOurSite, &QLabel::linkActivated, this, [] { openRecipeDownloads(); });
    connect(ui->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

frmLowRecipeWarn::~frmLowRecipeWarn() = default;

void frmLowRecipeWarn::done(int result)
{
    saveDoNotShow();
    QDialog::done(result);
}

void frmLowRecipeWarn::closeEvent(QCloseEvent* e)
{
    saveDoNotShow();
    QDialog::closeEvent(e);
}

// Every way of closing (OK, the close box, Escape) keeps the choice; the
// program-wide preference keeps its value until the next start.
void frmLowRecipeWarn::saveDoNotShow()
{
    if (m_closed)
        return;
    m_closed = true;
    if (!ui->checkDoNotShow->isChecked())
        return;
    try {
        RecordSet& rs = VederID().rsUpdateQuery();
        DataEnvironment::runAdHoc(rs, QStringLiteral("UPDATE ZLInfo set thevalue='FALSE' where thename = 'ShowLowRecipes'"));
        if (rs.isOpen())
            rs.close();
    } catch (const std::exception& err) {
        msgBox(QStringLiteral("The choice could not be kept.\r\r")
                   + failureInWords(QStringLiteral("ShowLowRecipes could not be stored:"), err),
               vbExclamation | vbOKOnly, QStringLiteral("Zestrel"));
    }
}
