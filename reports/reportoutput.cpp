// Preview, print and export of a report layout, through the platform layer.

#include "reports/reportlayout.h"

#include "platform/dialogs.h"
#include "platform/modal.h"
#include "platform/msgbox.h"

#include <QDir>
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
    // The data is read before the window opens, so a failure never reaches its event loop.
    const QVector<ReportPage> pages = layoutPages();
    QPrinter printer(QPrinter::HighResolution);
    letterPage(printer);
    QPrintPreviewDialog dlg(&printer, owner);
    dlg.setObjectName(m_name);
    dlg.setWindowTitle(caption);
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [this, &pages](QPrinter* p) { render(*p, pages); });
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
    if (render(printer))
        return true;
    const QString where = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    msgBox(QStringLiteral("The report could not be printed: the printer%1 could not be opened.")
               .arg(where.isEmpty() ? QString() : QStringLiteral(" \"") + where + QLatin1Char('"')),
           vbExclamation | vbOKOnly);
    return false;
}

namespace {

struct ExportFormat {
    const char* name;
    const char* filter;
    const char* suffix;
};

// The runtime's export formats, in the order of exportFormats().
const ExportFormat kFormats[] = {
    {"HTML", "HTML|*.htm;*.html", "htm"},
    {"PDF", "PDF|*.pdf", "pdf"},
    {"Text", "Text|*.txt", "txt"},
};
constexpr int kFormatCount = int(sizeof kFormats / sizeof kFormats[0]);

} // namespace

QStringList ReportLayout::exportFormats() const
{
    QStringList names;
    for (const ExportFormat& f : kFormats)
        names << QLatin1String(f.name);
    return names;
}

bool ReportLayout::exportReport(int format, const QString& fileName, bool overwrite, bool showDialog, QWidget* owner)
{
    int chosen = qBound(1, format, kFormatCount);
    QString file = fileName;
    if (showDialog) {
        QStringList filters;
        for (const ExportFormat& f : kFormats)
            filters << QLatin1String(f.filter);
        file = saveFileDialog(owner, QStringLiteral("Export"), fileName, filters.join(QLatin1Char('|')), &chosen);
        if (file.isEmpty())
            return false;
        chosen = qBound(1, chosen, kFormatCount);
    }
    if (file.isEmpty())
        return false;
    // The format picked decides the writer; a bare name takes its suffix.
    const ExportFormat& fmt = kFormats[chosen - 1];
    if (QFileInfo(file).suffix().isEmpty())
        file += QLatin1Char('.') + QLatin1String(fmt.suffix);
    if (QFileInfo::exists(file)) {
        if (showDialog) {
            if (msgBox(QDir::toNativeSeparators(file) + QStringLiteral(" already exists.\rDo you want to replace it?"),
                       vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Export"))
                != vbYes)
                return false;
        } else if (!overwrite) {
            return false;
        }
    }
    QSaveFile out(file);
    bool ok = out.open(QIODevice::WriteOnly);
    if (ok) {
        if (QLatin1String(fmt.suffix) == QLatin1String("pdf")) {
            ok = renderToPdf(out);
        } else {
            const QByteArray bytes = (QLatin1String(fmt.suffix) == QLatin1String("htm") ? exportHtml() : exportText()).toUtf8();
            ok = out.write(bytes) == bytes.size();
        }
        ok = ok && out.commit();
    }
    if (!ok)
        msgBox(QStringLiteral("The report could not be written to %1.\r%2")
                   .arg(QDir::toNativeSeparators(file), out.errorString()),
               vbExclamation | vbOKOnly, QStringLiteral("Export"));
    return ok;
}
