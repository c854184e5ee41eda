#include "exchange/frmImportExport.h"
#include "ui_frmImportExport.h"

#include "exchange/exchangedialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QThread>
#include <QWindow>
#include <algorithm>

namespace {
constexpr int kPaintEveryMs = 40;
constexpr int kShowWaitMs = 500;
}

frmImportExport::frmImportExport(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , ui(std::make_unique<Ui::frmImportExport>())
{
    ui->setupUi(this);
}

frmImportExport::~frmImportExport() = default;

QProgressBar* frmImportExport::pgRecipes() const
{
    return ui->pgRecipes;
}

QLabel* frmImportExport::lblRecipeName() const
{
    return ui->lblRecipeName;
}

void frmImportExport::start(const QString& caption, int maximum)
{
    setWindowTitle(caption);
    ui->pgRecipes->setMaximum(maximum);
    ui->pgRecipes->setValue(0);
    show();
    // The work that follows runs without the event loop, and a window the
    // window system has not put on the screen yet paints nothing: wait for
    // it (briefly); what the user does meanwhile, and timers, wait too.
    QElapsedTimer waited;
    waited.start();
    do {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
        if (windowHandle() && windowHandle()->isExposed())
            break;
        QThread::msleep(5);
    } while (waited.elapsed() < kShowWaitMs);
    repaint();
}

void frmImportExport::showRecipe(const QString& name)
{
    // A title wider than the window is elided: a huge one from a damaged
    // file must neither stretch the window nor take long to lay out. No
    // window is wide enough to show more than the first few hundred
    // characters, so only those are measured.
    constexpr qsizetype kMostMeasured = 400;
    QLabel* label = ui->lblRecipeName;
    const QString shown = name.size() > kMostMeasured ? name.left(kMostMeasured) : name;
    label->setText(label->fontMetrics().elidedText(shown, Qt::ElideRight, label->contentsRect().width()));
    repaint();
}

PacedProgress::PacedProgress(const QString& caption, int maximum, int showAfterMs)
    : m_caption(caption), m_maximum(maximum), m_showAfterMs(showAfterMs)
{
    m_clock.start();
    if (showAfterMs <= 0)
        show();
}

PacedProgress::~PacedProgress() = default;

void PacedProgress::show()
{
    m_window = std::make_unique<frmImportExport>(exchangeOwner());
    m_window->start(m_caption, m_maximum);
    m_painted = m_clock.elapsed();
}

void PacedProgress::step(int value, const QString& name)
{
    if (!m_window) {
        if (m_clock.elapsed() < m_showAfterMs)
            return;
        show();
    } else if (m_clock.elapsed() - m_painted < kPaintEveryMs) {
        return;
    }
    m_painted = m_clock.elapsed();
    m_window->pgRecipes()->setValue(std::min(value, m_maximum));
    m_window->showRecipe(name);
}
