/*
 * Shows help pages from the help folder under the program path in one reused window. showTopic
 * makes the window on first use, hangs it under the active modal window (or no window), loads the
 * topic and brings it to the front. theViewer is a guarded pointer that goes null when the window
 * closes and is deleted, so the next call builds a fresh one. Link clicks come only through
 * anchorClicked: https and mailto links go to openUrl, and every other link loads in the browser.
 */
#include "sharedui/helpviewer.h"
#include "ui_helpviewer.h"

#include "sharedui/sharedmenus.h"
#include "data/globals.h"
#include "platform/windowfit.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QUrl>

namespace {

// Goes null by itself when the viewer is deleted on close, so instance() returns nullptr and
// showTopic builds a new window.
QPointer<HelpViewer> theViewer;

QString helpFolder()
{
    return QDir(gsAppPath).filePath(QStringLiteral("help"));
}

QString pageName(int contextId)
{
    // Context 0 is the contents page; for example, id 42 gives "42.html".
    return contextId == 0 ? QStringLiteral("index.html") : QString::number(contextId) + QStringLiteral(".html");
}

} // namespace

// Example: for id 42 with no 42.html, this returns index.html when that file exists, and otherwise
// an empty string.
QString helpPagePath(int contextId)
{
    const QString page = QDir(helpFolder()).filePath(pageName(contextId));
    if (QFileInfo::exists(page))
        return page;
    const QString contents = QDir(helpFolder()).filePath(pageName(0));
    return QFileInfo::exists(contents) ? contents : QString();
}

HelpViewer::HelpViewer()
    : QWidget(nullptr, Qt::Window)
    , ui(std::make_unique<Ui::HelpViewer>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The help window has no owner; the program still ends with its main window.
    setAttribute(Qt::WA_QuitOnClose, false);
    keepWindowOnScreen(this);
    // Relative links and images in the pages resolve against the help folder.
    ui->txtTopic->setSearchPaths({helpFolder()});
    connect(ui->cmdContents, &QPushButton::clicked, this, [this] { loadTopic(0); });
    connect(ui->cmdBack, &QPushButton::clicked, ui->txtTopic, &QTextBrowser::backward);
    // The Back button is enabled only while the browser's history has an earlier page.
    connect(ui->txtTopic, &QTextBrowser::backwardAvailable, ui->cmdBack, &QPushButton::setEnabled);
    connect(ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    // Web and mail links open in the user's programs, the pages here.
    connect(ui->txtTopic, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("mailto"))
            openUrl(url.toString());
        else
            ui->txtTopic->setSource(url);
    });
    // With this off, QTextBrowser does not follow links itself, so the anchorClicked handler above
    // decides every link.
    ui->txtTopic->setOpenLinks(false);
}

HelpViewer::~HelpViewer() = default;

HelpViewer* HelpViewer::instance()
{
    return theViewer;
}

HelpViewer* HelpViewer::showTopic(int contextId)
{
    if (!theViewer)
        theViewer = new HelpViewer;
    // Over a modal window (preferences, a dialog) the help window belongs to
    // it, so it can be read and closed while that window waits; it closes
    // with it.
    QWidget* modal = QApplication::activeModalWidget();
    // The viewer cannot be its own parent, so in that case it goes back to having no parent.
    if (modal == theViewer)
        modal = nullptr;
    if (theViewer->parentWidget() != modal)
        theViewer->setParent(modal, theViewer->windowFlags() | Qt::Window);
    theViewer->loadTopic(contextId);
    theViewer->show();
    theViewer->raise();
    theViewer->activateWindow();
    return theViewer;
}

void HelpViewer::loadTopic(int contextId)
{
    // Records the id that was asked for, even when the contents page or the message is shown
    // instead.
    m_topic = contextId;
    const QString page = helpPagePath(contextId);
    if (page.isEmpty()) {
        ui->txtTopic->setHtml(QStringLiteral("<h2>Zestrel Help</h2><p>The help pages are not installed in the "
                                             "program folder. The online manual is at "
                                             "<a href=\"%1\">%1</a>.</p>")
                                  .arg(onlineManualAddress()));
        return;
    }
    // Going through setSource adds the page to the history, which is what backward() walks.
    ui->txtTopic->setSource(QUrl::fromLocalFile(page));
}
