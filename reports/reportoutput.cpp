// Preview, print and export of a report layout, through the platform layer.

#include "reports/reportlayout.h"

#include "data/errors.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "reports/reportrun.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

#include <functional>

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

namespace {

struct ExportFormat {
    const char* name;
    const char* filter;
    QStringList suffixes;   // the first is given to a bare name
};

// The runtime's export formats, in the order of exportFormats().
const ExportFormat kFormats[] = {
    {"HTML", "HTML|*.htm;*.html", {"htm", "html"}},
    {"PDF", "PDF|*.pdf", {"pdf"}},
    {"Text", "Text|*.txt", {"txt"}},
};
constexpr int kFormatCount = int(sizeof kFormats / sizeof kFormats[0]);

// Where the export dialog starts and the type it offers: those of its last use.
const QString kFolderKey = QStringLiteral("ReportExportFolder");
const QString kTypeKey = QStringLiteral("ReportExportType");

int formatNamed(const QString& name)
{
    for (int i = 0; i < kFormatCount; ++i)
        if (name.compare(QLatin1String(kFormats[i].name), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

// The format a typed suffix names, 0 when it names none the dialog offers.
int formatOfSuffix(const QString& file)
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    for (int i = 0; i < kFormatCount; ++i)
        if (kFormats[i].suffixes.contains(suffix))
            return i + 1;
    return 0;
}

// A name without a suffix of `format` ("druck", "menu v2.1") takes its
// first suffix: a suffix that names no format on offer is part of the name.
QString withSuffixOf(const QString& file, int format)
{
    if (formatOfSuffix(file) == format)
        return file;
    return file + QLatin1Char('.') + kFormats[format - 1].suffixes.constFirst();
}

// Asks before an existing file is replaced; No is the default.
bool replaceAllowed(const QString& file, const QString& title)
{
    return !QFileInfo::exists(file)
        || msgBox(QDir::toNativeSeparators(file) + QStringLiteral(" already exists.\rDo you want to replace it?"),
                  vbYesNo | vbQuestion | vbDefaultButton2, title)
               == vbYes;
}

// Print to File proposes the report's name in the folder of the last
// report file; a printer of the system stays the one picked first.
void proposePrintFile(QPrinter& printer, const QString& caption)
{
    printer.setOutputFileName(withSuffixOf(QDir(lastFolder(kFolderKey)).filePath(caption), formatNamed(QStringLiteral("PDF"))));
    printer.setOutputFormat(QPrinter::NativeFormat);
}

// A report file is written whole or not at all; a failure keeps the earlier
// file and says in words what happened after `failed` and the file's name.
bool writeReportFile(const QString& file, const QByteArray& bytes, const QString& failed, const QString& title)
{
    QString error;
    if (writeWholeFile(file, bytes, &error))
        return true;
    const QString what = failed + QLatin1Char(' ') + QDir::toNativeSeparators(file) + QLatin1Char('.');
    msgBox(what + QLatin1Char('\r') + writeFailureInWords(what, file, error), vbExclamation | vbOKOnly, title);
    return false;
}

QByteArray pdfOf(const ReportLayout& layout)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    layout.renderToPdf(pdf);
    return pdf.data();
}

// What the print dialog chose: the printer, through `onPrinter`, or a file,
// which is a PDF however it is named. A name without ".pdf" is given it, and
// the file so named is replaced only when the user says so (the dialog asked
// about the name as typed only).
bool printAsChosen(const ReportLayout& layout, QPrinter& printer, bool fromDialog, const std::function<bool()>& onPrinter)
{
    const QString typed = printer.outputFileName();
    if (typed.isEmpty()) {
        if (onPrinter())
            return true;
        const QString where = printer.printerName();
        msgBox(QStringLiteral("The report could not be printed: the printer%1 could not be opened.")
                   .arg(where.isEmpty() ? QString() : QStringLiteral(" \"") + where + QLatin1Char('"')),
               vbExclamation | vbOKOnly);
        return false;
    }
    const QString file = withSuffixOf(typed, formatNamed(QStringLiteral("PDF")));
    if (file != typed && !replaceAllowed(file, QStringLiteral("Print")))
        return false;
    if (fromDialog)
        rememberFolder(kFolderKey, file);
    return writeReportFile(file, pdfOf(layout), QStringLiteral("The report could not be printed to"),
                           QStringLiteral("Print"));
}

} // namespace

void ReportLayout::show(QWidget* owner)
{
    // The data is read before the window opens, so a failure never reaches its event loop.
    const QVector<ReportPage> pages = layoutPages();
    // What the pages leave empty is said as they open; a print from them is
    // the same run.
    ReportRun::tell();
    QPrinter printer(QPrinter::HighResolution);
    letterPage(printer);
    printer.setDocName(caption);
    proposePrintFile(printer, caption);
    QPrintPreviewDialog dlg(&printer, owner);
    dlg.setObjectName(m_name);
    dlg.setWindowTitle(caption);
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [this, &pages](QPrinter* p) { render(*p, pages); });
    // The printer button prints as the chooser's Print does, through the
    // same dialog, and to a file whole or not at all.
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : dlg.findChildren<QAction*>()) {
        if (action->text() != printText)
            continue;
        action->disconnect(&dlg);
        QObject::connect(action, &QAction::triggered, &dlg, [this, &dlg, &printer, &pages] {
            if (printDialog(&dlg, printer) && printAsChosen(*this, printer, true, [&] { return render(printer, pages); }))
                dlg.accept();
        });
    }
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
    if (showDialog) {
        proposePrintFile(printer, caption);
        if (!printDialog(owner, printer))
            return false;
    }
    if (!printAsChosen(*this, printer, showDialog, [&] { return render(printer); }))
        return false;
    ReportRun::tell();
    return true;
}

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
        if (const int last = formatNamed(getSetting(QStringLiteral("Settings"), kTypeKey)))
            chosen = last;
        const QString start = fileName.isEmpty() ? lastFolder(kFolderKey)
                                                 : QDir(lastFolder(kFolderKey)).filePath(fileName);
        file = saveFileDialog(owner, QStringLiteral("Export"), start, filters.join(QLatin1Char('|')), &chosen);
        if (file.isEmpty())
            return false;
        chosen = qBound(1, chosen, kFormatCount);
    }
    if (file.isEmpty())
        return false;
    // A typed suffix of a format on offer picks that format; any other name
    // takes the suffix of the format picked.
    if (const int named = formatOfSuffix(file))
        chosen = named;
    file = withSuffixOf(file, chosen);
    const ExportFormat& fmt = kFormats[chosen - 1];
    if (showDialog) {
        rememberFolder(kFolderKey, file);
        saveSetting(QStringLiteral("Settings"), kTypeKey, QLatin1String(fmt.name));
        if (!replaceAllowed(file, QStringLiteral("Export")))
            return false;
    } else if (QFileInfo::exists(file) && !overwrite) {
        return false;
    }
    QByteArray bytes;
    if (chosen == formatNamed(QStringLiteral("PDF")))
        bytes = pdfOf(*this);
    else
        bytes = (chosen == formatNamed(QStringLiteral("HTML")) ? exportHtml() : exportText()).toUtf8();
    if (!writeReportFile(file, bytes, QStringLiteral("The report could not be written to"), QStringLiteral("Export")))
        return false;
    ReportRun::tell();
    return true;
}
