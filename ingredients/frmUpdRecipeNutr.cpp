#include "ingredients/frmUpdRecipeNutr.h"
#include "ui_frmUpdRecipeNutr.h"

#include "data/nutrition.h"
#include "data/recordset.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>

frmUpdRecipeNutr::frmUpdRecipeNutr(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmUpdRecipeNutr>())
{
    ui->setupUi(this);
    // Nothing to press: no close or help buttons in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(sizeHint().expandedTo(QSize(380, 90)));
}

frmUpdRecipeNutr::~frmUpdRecipeNutr() = default;

void frmUpdRecipeNutr::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The work starts once the window is on screen, so the bar can be seen.
    if (!m_started) {
        m_started = true;
        QTimer::singleShot(0, this, &frmUpdRecipeNutr::runBatch);
    }
}

void frmUpdRecipeNutr::closeEvent(QCloseEvent* e)
{
    if (m_running)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

void frmUpdRecipeNutr::keyPressEvent(QKeyEvent* e)
{
    // Escape must not end the display while recipes are being written.
    if (e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}

void frmUpdRecipeNutr::onProgress(void* self, int pass, int position, int count)
{
    auto* w = static_cast<frmUpdRecipeNutr*>(self);
    if (position == 1) {
        w->ui->ProgressBar1->setMinimum(0);
        w->ui->ProgressBar1->setMaximum(count);
    }
    w->ui->ProgressBar1->setValue(position);
    w->repaint();
}

void frmUpdRecipeNutr::runBatch()
{
    m_running = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        recomputeRecipesUsingIngredient(IngrID, &frmUpdRecipeNutr::onProgress, this);
    } catch (const DataError& err) {
        bFailed = true;
        sError = err.message();
    }
    QApplication::restoreOverrideCursor();
    m_running = false;
    hide();
}
