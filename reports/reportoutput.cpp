// Preview, print and export of a report layout, through the platform layer.

#include "reports/reportlayout.h"

#include "platform/dialogs.h"
#include "platform/modal.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>

namespace {

void letterPage(QPrinter& printer)
{
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
}

int twipsToPixels(double twips, double dpi)
{
    return qRound(twips * dpi / 1440.0);
}

} // namespace

void ReportLayout::show(QWidget* owner)
{
    QPrinter printer(QPrinter::HighResolution);
    letterPage(printer);
    QPrintPreviewDialog dlg(&printer, owner);
    dlg.setObjectName(m_name);
    dlg.setWindowTitle(caption);
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [this](QPrinter* p) { render(*p); });
    if (windowHeight > 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        dlg.resize(twipsToPixels(windowWidth, dpi), twipsToPixels(windowHeight, dpi));
        dlg.move(dlg.x(), twipsToPixels(windowTop, dpi));
    }
    showModal(&dlg, owner);
}

bool ReportLayout::printReport(bool showDialog, QWidget* owner)
{
    QPrinter printer(QPrinter::HighResolution);
    letterPage(printer);
    printer.setDocName(caption);
    if (showDialog && !printDialog(owner, printer))
        return false;
    render(printer);
    return true;
}

QStringList ReportLayout::exportFormats() const
{
    return {QStringLiteral("HTML"), QStringLiteral("HTML (UTF-8)"), QStringLiteral("Text"),
            QStringLiteral("Text (UTF-8)")};
}

bool ReportLayout::exportReport(int format, const QString& fileName, bool overwrite, bool showDialog, QWidget* owner)
{
    QString file = fileName;
    bool html = format == 1 || format == 2;
    if (showDialog) {
        const QString filter = html ? QStringLiteral("HTML (*.htm;*.html)|*.htm;*.html|Text (*.txt)|*.txt")
                                    : QStringLiteral("Text (*.txt)|*.txt|HTML (*.htm;*.html)|*.htm;*.html");
        file = saveFileDialog(owner, QStringLiteral("Export"), fileName, filter);
        if (file.isEmpty())
            return false;
        // The name the user picks decides the format.
        const QString suffix = QFileInfo(file).suffix().toLower();
        if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
            html = true;
        else if (suffix == QLatin1String("txt"))
            html = false;
    }
    if (file.isEmpty() || (!overwrite && QFile::exists(file)))
        return false;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write((html ? exportHtml() : exportText()).toUtf8());
    return out.commit();
}
