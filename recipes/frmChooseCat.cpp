/*
 * Lets the user tick keywords from the Keywords table. choose copies the caller's text into
 * sCategories and shows the dialog modally. It copies the result back only when OK set bok. The
 * list is filled once, on first show, ticking each keyword found whole in sCategories. OK joins
 * the ticked keywords with ", " in list order.
 */
#include "recipes/frmChooseCat.h"
#include "ui_frmChooseCat.h"

#include "data/vederid.h"
#include "platform/modal.h"
#include "recipes/recipesearch.h"

#include <QStyle>

frmChooseCat::frmChooseCat(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmChooseCat>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->cmdOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->cmdCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmChooseCat::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmChooseCat::cmdCancel_Click);
    // Escape and the close box leave bok False, as Cancel does.
    connect(this, &QDialog::rejected, this, [this] { bok = false; });
    // A double-click on a keyword toggles its tick.
    connect(ui->lvCategories, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem* item, int) {
        if (item)
            item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
}

frmChooseCat::~frmChooseCat() = default;

bool frmChooseCat::choose(QWidget* owner, QString& current)
{
    frmChooseCat dlg(owner);
    dlg.sCategories = current;
    showModal(&dlg, owner);
    // The caller's text changes only when bok is set, so Cancel, Escape and the close box leave it
    // as it was.
    if (dlg.bok)
        current = dlg.sCategories;
    return dlg.bok;
}

void frmChooseCat::showEvent(QShowEvent* e)
{
    // The list is filled once, so showing the dialog again keeps the user's ticks.
    if (!m_filled) {
        m_filled = true;
        fillList();
    }
    QDialog::showEvent(e);
}

void frmChooseCat::fillList()
{
    ui->lvCategories->clear();
    RecordSet& rs = VederID().rs(QStringLiteral("Keywords"));
    // The query runs only when the set is not open; moveFirst then reads either one from its
    // start.
    if (!rs.isOpen())
        VederID().run(QStringLiteral("Keywords"));
    rs.moveFirst();
    while (!rs.eof()) {
        const QString kw = rs.value(QStringLiteral("Keyword")).toString();
        auto* item = new QTreeWidgetItem(ui->lvCategories, {kw});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Whole entries only: "Apple Pie" in the caller's text does not tick "Pie".
        item->setCheckState(0, hasKeyword(sCategories, kw) ? Qt::Checked : Qt::Unchecked);
        rs.moveNext();
    }
    // The first keyword is made current so the list works from the keyboard at once.
    if (ui->lvCategories->topLevelItemCount() > 0)
        ui->lvCategories->setCurrentItem(ui->lvCategories->topLevelItem(0));
    ui->lvCategories->setFocus();
}

void frmChooseCat::cmdOK_Click()
{
    QStringList ticked;
    for (int i = 0; i < ui->lvCategories->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ui->lvCategories->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            ticked << item->text(0);
    }
    // Ticking "Pie" and "Soup" gives "Pie, Soup"; with nothing ticked the text is empty.
    sCategories = ticked.join(QStringLiteral(", "));
    bok = true;
    hide();
}

void frmChooseCat::cmdCancel_Click()
{
    bok = false;
    hide();
}
