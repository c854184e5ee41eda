/*
 * Fills the About window with the product picture, the version constants and the web and mail
 * addresses, and places it over the main window. Each address is a link whose activation runs a
 * shared command. The System Info button starts the tool named in the settings, or tells the user
 * it is unavailable. Done closes the window.
 */
#include "sharedui/frmAbout.h"
#include "ui_frmAbout.h"

#include "sharedui/artwork.h"
#include "sharedui/sharedmenus.h"
#include "sharedui/windowdirectory.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/shell.h"

namespace {

QString link(const QString& href, const QString& text)
{
    // Both parts are HTML-escaped, so an ampersand or angle bracket in an address shows as text
    // instead of breaking the anchor markup.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(href.toHtmlEscaped(), text.toHtmlEscaped());
}

} // namespace

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmAbout>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->Picture1->setPixmap(productPicture(96));
    ui->lblVersion->setText(QStringLiteral("Version %1.%2 build %3")
                                .arg(kVersionMajor)
                                .arg(kVersionMinor)
                                .arg(kVersionRevision));
    ui->lblZestrelWebSite->setText(link(productWebAddress(), QStringLiteral("www.zestrel.example")));
    ui->lblSupportEmail->setText(link(QStringLiteral("mailto:") + supportMailbox(), supportMailbox()));
    ui->lblSalesEmail->setText(link(QStringLiteral("mailto:") + salesMailbox(), salesMailbox()));

    // The labels call the shared commands; the window stays open.
    connect(ui->lblZestrelWebSite, &QLabel::linkActivated, this, [] { openProductWebSite(); });
    connect(ui->lblSupportEmail, &QLabel::linkActivated, this, [] { mailSupport(); });
    connect(ui->lblSalesEmail, &QLabel::linkActivated, this, [] { mailSales(); });
    connect(ui->cmdSysinfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
    connect(ui->cmdDone, &QPushButton::clicked, this, &QDialog::accept);

    adjustSize();
    // Locks the window at the size adjustSize just computed from the laid-out labels, so it cannot
    // be resized.
    setFixedSize(size());
    placeOverMainWindow();
}

frmAbout::~frmAbout() = default;

void frmAbout::placeOverMainWindow()
{
    QWidget* main = windowDirectory().mainWindow;
    // With no main window, or a hidden one, the window keeps the place Qt gives it.
    if (!main || !main->isVisible())
        return;
    // Centred across the main window, 500 twips below its top edge.
    const QRect m = main->frameGeometry();
    // There are 1440 twips to an inch, so at 96 dpi this is 500/1440*96 = 33.3, rounded to 33
    // pixels.
    const int below = qRound(500.0 / 1440.0 * logicalDpiY());
    move(m.left() + m.width() / 2 - width() / 2, m.top() + below);
}

void frmAbout::StartSysInfo()
{
    const QString tool = getSetting(QStringLiteral("Settings"), QLatin1String(kSysInfoPathKey)).trimmed();
    // A blank setting and a program that fails to start both fall through to the message.
    if (!tool.isEmpty() && startProgram(tool))
        return;
    msgBox(QStringLiteral("System Information Is Unavailable At This Time"), vbOKOnly, QStringLiteral("Zestrel"));
}
