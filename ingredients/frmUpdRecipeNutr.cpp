#include "ingredients/frmUpdRecipeNutr.h"
#include "ui_frmUpdRecipeNutr.h"

#include "data/errors.h"
#include "data/recordset.h"
#include "platform/modal.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>

frmUpdRecipeNutr::frmUpdRecipeNutr(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmUpdRecipeNutr>())
{
    ui->setupUi(this);
    // Nothing to press: no close or help buttons in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus);
    // It only shows progress, often for a moment: it never takes the
    // keyboard focus, which the window manager would otherwise hand on
    // after the window is gone, to another window or none.
    setAttribute(Qt::WA_ShowWithoutActivating);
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

void frmUpdRecipeNutr::showProgress(int position, int count)
{
    // Painting the window costs more than a recipe: it is painted only when
    // the bar has moved by a step it can show (the bar paints itself as well).
    QProgressBar* bar = ui->ProgressBar1;
    auto step = [count](int value) { return count > 0 ? qint64(value) * 200 / count : 0; };
    const bool moved = bar->maximum() != count || step(bar->value()) != step(position);
    bar->setRange(0, count);
    bar->setValue(position);
    if (moved)
        repaint();
}

void frmUpdRecipeNutr::runBatch()
{
    m_running = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        unread = recomputeRecipesUsingIngredient(IngrID,
                                                 [this](int position, int count) { showProgress(position, count); });
    } catch (const DataError& err) {
        bFailed = true;
        sError = err.detail();
        errorCode = err.code();   // so that a held or full file is said in words
    }
    QApplication::restoreOverrideCursor();
    m_running = false;
    hide();
}

NutritionProgressWindow::NutritionProgressWindow(QWidget* parent, const QString& status, int delayMs)
    : m_parent(parent), m_status(status), m_delayMs(delayMs)
{
    m_clock.start();
}

NutritionProgressWindow::~NutritionProgressWindow()
{
    if (!m_window)
        return;
    m_window->m_running = false;
    m_window->hide();
    QApplication::restoreOverrideCursor();
    if (m_parent)
        giveActivationBack(m_parent->window());
}

NutritionProgress NutritionProgressWindow::progress()
{
    return [this](int position, int count) { step(position, count); };
}

void NutritionProgressWindow::step(int position, int count)
{
    if (!m_window) {
        if (m_clock.elapsed() < m_delayMs)
            return;
        m_window = std::make_unique<frmUpdRecipeNutr>(m_parent);
        // The caller runs the work: the window only shows it.
        m_window->m_started = true;
        m_window->m_running = true;
        m_window->ui->lblStatus->setText(m_status);
        m_window->setWindowModality(Qt::ApplicationModal);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_window->show();
        // Once, so that the window system maps the window before it is painted;
        // what the user does meanwhile, and timers, wait until the work is done.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
    }
    m_window->showProgress(position, count);
}

void sayUnreadNutrition(const UnreadNutrition& unread)
{
    if (unread.isEmpty())
        return;
    const bool logged = unread.writeToLog();
    msgBox(unread.message(logged), vbOKOnly | vbExclamation, QStringLiteral("Recipe Nutrition"));
}
