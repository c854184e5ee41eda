#include "reports/frmReports.h"
#include "ui_frmReports.h"

#include "data/recordset.h"
#include "data/storednumber.h"
#include "data/vederid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "reports/reportdispatcher.h"
#include "reports/reporterror.h"
#include "reports/reportregistry.h"
#include "reports/reportrun.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>

frmReports::frmReports(qint32 section, const QString& filter, QWidget* parent)
    : QDialog(parent), lReportSection(section), sPassedFilter(filter), ui(std::make_unique<Ui::frmReports>())
{
    ui->setupUi(this);
    connect(ui->List1, &QListWidget::currentRowChanged, this, &frmReports::showSelected);
    connect(ui->List1, &QListWidget::itemDoubleClicked, this, &frmReports::cmdPrint_Click);
    connect(ui->cmdPrint, &QPushButton::clicked, this, &frmReports::cmdPrint_Click);
    connect(ui->btnPreview, &QPushButton::clicked, this, &frmReports::btnPreview_Click);
    connect(ui->btnExport, &QPushButton::clicked, this, &frmReports::btnExport_Click);
    connect(ui->cmdClose, &QPushButton::clicked, this, &frmReports::cmdClose_Click);
    loadList();
}

frmReports::~frmReports() = default;

void frmReports::loadList()
{
    ui->List1->clear();
    m_descriptions.clear();
    m_reportsAvailable = true;
    DataEnvironment& de = VederID();
    RecordSet& rs = de.rs(QStringLiteral("Reports"));
    if (!rs.isOpen())
        de.run(QStringLiteral("Reports"));
    rs.setFilter(lReportSection > 0 ? QStringLiteral("ReportSection = ") + QString::number(lReportSection) : QString());
    if (rs.recordCount() == 0) {
        msgBox(QStringLiteral("No reports available."), vbExclamation);
        m_reportsAvailable = false;
    } else {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            // A report number that cannot be read names no report: the entry is left out.
            const std::optional<qint64> number = StoredNumber::whole(rs.value(QStringLiteral("ReportNumber"))).wholeNumber();
            if (!number)
                continue;
            auto* item = new QListWidgetItem(rs.value(QStringLiteral("ReportName")).toString(), ui->List1);
            item->setData(Qt::UserRole, int(*number));
            m_descriptions << rs.value(QStringLiteral("ReportDesc")).toString();
        }
    }
    rs.close();
    if (ui->List1->count() > 0)
        ui->List1->setCurrentRow(0);
    fitListToNames();
}

void frmReports::fitListToNames()
{
    // Every report name whole at every size of the window, with room for the
    // scroll bar a short window gives the list: the window's minimum width
    // grows with the list's, and no sideways scroll bar is needed.
    QListWidget* list = ui->List1;
    list->ensurePolished();
    const int names = list->count() > 0 ? list->sizeHintForColumn(0) : 0;
    const int frame = 2 * list->frameWidth();
    const int bar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    list->setMinimumWidth(qMax(list->minimumSizeHint().width(), names + frame + bar + 2 * list->spacing()));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void frmReports::showSelected()
{
    const int row = ui->List1->currentRow();
    if (!m_reportsAvailable || row < 0)
        return;
    ui->lblDescription->setText(m_descriptions.value(row));
    ui->lblReportName->setText(ui->List1->item(row)->text());
}

void frmReports::activated()
{
    showSelected();
    // A section without reports shows its message only, then goes back to the caller.
    if (!m_reportsAvailable)
        QTimer::singleShot(0, this, &QWidget::hide);
}

void frmReports::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_sized) {
        // Room for the longest description from the start, so the window
        // keeps its place and size (and Export stays under the mouse)
        // while the user clicks through the list.
        m_sized = true;
        layout()->activate();
        const int width = ui->lblDescription->width();
        const QString shown = ui->lblDescription->text();
        int tallest = 0;
        for (const QString& d : std::as_const(m_descriptions)) {
            ui->lblDescription->setText(d);
            tallest = qMax(tallest, ui->lblDescription->heightForWidth(width));
        }
        ui->lblDescription->setText(shown);
        ui->lblDescription->setMinimumHeight(tallest);
        layout()->activate();
    }
    activated();
}

void frmReports::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activated();
}

ReportLayout* frmReports::generateReport()
{
    QListWidgetItem* item = ui->List1->currentItem();
    if (!item)
        return nullptr;
    try {
        return ::generateReport(item->data(Qt::UserRole).toInt(), sPassedFilter);
    } catch (const DataError& e) {
        // The chooser stays as it was.
        showReportError(e);
        return nullptr;
    }
}

void frmReports::runHidden(ReportLayout* layout, bool print)
{
    // Shown again where it was: a window manager may place a window shown
    // anew elsewhere.
    const QPoint at = pos();
    hide();
    try {
        if (print)
            layout->printReport(true, this);
        else
            layout->exportReport(3, QString(), true, true, this);
        while (layout->asyncCount() > 0)
            QCoreApplication::processEvents();
    } catch (const DataError& e) {
        showReportError(e);
    }
    unloadReport(layout->name());
    move(at);
    showModal(this);
}

QString frmReports::selectedName() const
{
    const QListWidgetItem* item = ui->List1->currentItem();
    return item ? item->text() : QString();
}

void frmReports::cmdPrint_Click()
{
    ReportRun run(selectedName());
    if (ReportLayout* layout = generateReport())
        runHidden(layout, true);
}

void frmReports::btnExport_Click()
{
    ReportRun run(selectedName());
    if (ReportLayout* layout = generateReport())
        runHidden(layout, false);
}

void frmReports::btnPreview_Click()
{
    // The preview and any print from it are one run.
    ReportRun run(selectedName());
    ReportLayout* layout = generateReport();
    if (!layout)
        return;
    // A letter-size page shape, 800 twips shorter than the screen, 1800 from its top.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    const double screenTwips = screen ? screen->geometry().height() * 1440.0 / dpi : 11520.0;
    layout->windowHeight = float(screenTwips - 800);
    layout->windowTop = 1800;
    layout->windowWidth = layout->windowHeight * 0.7727272727;
    try {
        layout->show(this);
    } catch (const DataError& e) {
        showReportError(e);
    }
    unloadReport(layout->name());
}

void frmReports::cmdClose_Click()
{
    hide();
}
