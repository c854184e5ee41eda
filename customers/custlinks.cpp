#include "customers/custlinks.h"

#include "app/frmMain.h"
#include "customers/frmCustDetail.h"
#include "customers/frmCustList.h"
#include "data/recordset.h"
#include "platform/shell.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMainWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace custlinks {

namespace {
QPointer<frmCustList> g_list;
QPointer<frmCustDetail> g_detail;
} // namespace

frmCustList* custListWindow()
{
    if (frmMain* m = mainWindow())
        return qobject_cast<frmCustList*>(m->fCustList.data());
    return g_list;
}

void setCustListWindow(frmCustList* w)
{
    if (frmMain* m = mainWindow())
        m->fCustList = w;
    g_list = w;
}

frmCustDetail* custDetailWindow()
{
    if (frmMain* m = mainWindow())
        return qobject_cast<frmCustDetail*>(m->fCustDetail.data());
    return g_detail;
}

void setCustDetailWindow(frmCustDetail* w)
{
    if (frmMain* m = mainWindow())
        m->fCustDetail = w;
    g_detail = w;
}

void prepareCustomerDetail(frmCustDetail* detail, const QString& command, qint32 id, RecordSet* rsNav)
{
    detail->psCommand = command;
    detail->piEditID = id;
    if (rsNav && rsNav->isOpen()) {
        rsNav->setSort(QStringLiteral("firstname ASC, lastname ASC"));
        rsNav->moveFirst();
        rsNav->find(QStringLiteral("CustomerID=%1").arg(id));
    }
    detail->prsNav = rsNav;
}

void openCustomerDetail(const QString& command, qint32 id, RecordSet* rsNav)
{
    if (frmMain* m = mainWindow()) {
        m->customerDetail(command, id, rsNav);
        return;
    }
    WaitCursor wait;
    frmCustDetail* d = g_detail;
    if (!d) {
        d = new frmCustDetail;
        g_detail = d;
    }
    prepareCustomerDetail(d, command, id, rsNav);
    d->show();
    d->raise();
    d->activateWindow();
}

namespace {

// Cut, Copy and Paste act on the text box that has the focus.
void onFocusWidget(QMainWindow* window, const char* slot)
{
    QWidget* w = QApplication::focusWidget();
    if (!w || w->window() != window)
        return;
    const bool writes = qstrcmp(slot, "copy") != 0;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (!writes || !e->isReadOnly())
            QMetaObject::invokeMethod(e, slot);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        if (!writes || !p->isReadOnly())
            QMetaObject::invokeMethod(p, slot);
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        if (!writes || !t->isReadOnly())
            QMetaObject::invokeMethod(t, slot);
    }
}

void pasteFollowsClipboard(QMainWindow* window)
{
    if (auto* paste = window->findChild<QAction*>(QStringLiteral("mnuPaste")))
        paste->setEnabled(!QApplication::clipboard()->text().isEmpty());
}

QAction* action(QMainWindow* window, const char* name)
{
    return window->findChild<QAction*>(QLatin1String(name));
}

} // namespace

void wireSharedMenus(QMainWindow* window)
{
    QObject::connect(action(window, "mnuCut"), &QAction::triggered, window, [window] {
        onFocusWidget(window, "cut");
        pasteFollowsClipboard(window);
    });
    QObject::connect(action(window, "mnuCopy"), &QAction::triggered, window, [window] {
        onFocusWidget(window, "copy");
        pasteFollowsClipboard(window);
    });
    QObject::connect(action(window, "mnuPaste"), &QAction::triggered, window,
                     [window] { onFocusWidget(window, "paste"); });

    struct View {
        const char* name;
        void (frmMain::*open)();
    };
    const View views[] = {
        {"mnuViewCustomers", &frmMain::mnuViewCustomers_Click},
        {"mnuViewMenus", &frmMain::mnuViewMenus_Click},
        {"mnuViewRecipes", &frmMain::mnuViewRecipes_Click},
        {"mnuViewIngredients", &frmMain::mnuViewIngredients_Click},
    };
    for (const View& v : views) {
        QAction* a = action(window, v.name);
        a->setCheckable(true);
        // The main window knows which modules can be opened.
        bool enabled = qstrcmp(v.name, "mnuViewCustomers") == 0;
        if (frmMain* m = mainWindow())
            if (QAction* own = m->findChild<QAction*>(QLatin1String(v.name)))
                enabled = own->isEnabled();
        a->setEnabled(enabled);
        auto open = v.open;
        QObject::connect(a, &QAction::triggered, window, [open] {
            if (frmMain* m = mainWindow())
                (m->*open)();
        });
    }
    // Preferences and the Help commands belong to the application shell,
    // which does not offer them yet.
    for (const char* name : {"mnuPreferences", "mnuZLHelp", "mnuCheckForUpdates", "mnuCheckforUpdates",
                             "mnuGetNewRecipes", "mnuZLWeb", "mnuLinkManual", "mnuAbout"})
        if (QAction* a = action(window, name))
            a->setEnabled(false);
}

void updateWindowMenus(QMainWindow* window)
{
    pasteFollowsClipboard(window);
    for (const char* name : {"mnuViewCustomers", "mnuViewMenus", "mnuViewRecipes", "mnuViewIngredients"})
        if (QAction* a = action(window, name))
            a->setChecked(qstrcmp(name, "mnuViewCustomers") == 0);
}

QPixmap sideBarPicture(int height)
{
    QPixmap pm(44, qMax(height, 1));
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, QColor(0, 0, 128));
    g.setColorAt(1, QColor(70, 110, 190));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPointSize(14);
    p.setFont(f);
    p.translate(30, pm.height() - 12);
    p.rotate(-90);
    p.drawText(0, 0, QStringLiteral("Customers"));
    return pm;
}

void openMailLink(const QString& url)
{
    shellOpen(url);
}

qint32 keyId(const QString& key)
{
    qsizetype n = 0;
    while (n < key.size() && key.at(n).isDigit())
        ++n;
    return key.left(n).toInt();
}

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    done();
}

void WaitCursor::done()
{
    if (m_on)
        QApplication::restoreOverrideCursor();
    m_on = false;
}

} // namespace custlinks
