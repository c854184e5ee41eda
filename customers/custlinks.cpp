/*
 * Tracks the one customer list window and the one customer editor, through the main window's
 * fields when a main window exists and through guarded pointers of its own in both cases. It opens
 * the editor positioned on a customer. It builds and drives the editor's mail link, falling back
 * to a plain label when the registered hyperlink control is missing or lacks the expected
 * interfaces. It also holds small shared helpers for list keys and a scoped wait cursor.
 */
#include "customers/custlinks.h"

#include "app/frmMain.h"
#include "customers/frmCustDetail.h"
#include "customers/frmCustList.h"
#include "data/recordset.h"
#include "platform/controlregistry.h"
#include "platform/shell.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QUuid>

namespace custlinks {

namespace {
// Guarded pointers turn null when their window is destroyed, so the getters never hand back a
// dangling window.
QPointer<frmCustList> g_list;
QPointer<frmCustDetail> g_detail;

// The hyperlink label of ZLHyper as the program knows it: its class, its
// interface, and the dispatch identifier of its URL.
const QUuid kHyperLinkClass(QStringLiteral("{B1E79556-7D1F-11D5-88E3-00105AE14BC4}"));
const QUuid kHyperLinkInterface(QStringLiteral("{0738FBF3-7D23-11D5-88E3-00105AE14BC4}"));
const QUuid kHyperLinkEvents(QStringLiteral("{0738FBF4-7D23-11D5-88E3-00105AE14BC4}"));
constexpr DispId kHyperLinkURL = 0x68030000;
} // namespace

// With a main window, its field decides; qobject_cast gives null when that field holds no customer
// list.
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

// The navigation set is sorted by first then last name and moved to this customer's row, so the
// editor's stepping starts from it; a null or closed set is stored as given.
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

// Without a main window the single editor is reused while it lives, else created once; the wait
// cursor lasts until this returns.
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

QWidget* createMailLink(QWidget* parent)
{
    // A control created under the class but lacking either interface is deleted, and the plain
    // label takes its place.
    QWidget* link = controlRegistry().create(kHyperLinkClass, parent);
    if (link && !(controlImplements(link, kHyperLinkInterface) && controlImplements(link, kHyperLinkEvents))) {
        // Another control under that class: not the one this window can drive.
        delete link;
        link = nullptr;
    }
    if (link) {
        // Drawn like a link in a browser.
        link->setProperty("Caption", QStringLiteral("Send Email"));
        link->setProperty("ForeColor", QColor(0, 0, 238));
        link->setProperty("FontUnderline", true);
    } else {
        auto* label = new QLabel(QStringLiteral("Send Email"), parent);
        label->setProperty("plainMailLink", true);
        label->setCursor(Qt::PointingHandCursor);
        label->setFocusPolicy(Qt::TabFocus);
        label->setStyleSheet(QStringLiteral("color: rgb(0, 0, 238); text-decoration: underline;"));
        link = label;
    }
    link->setObjectName(QStringLiteral("sendemail"));
    return link;
}

// A null link is ignored; the plain label keeps the address in a property and its tooltip, the
// control receives it by a dispatched property put.
void setMailLinkUrl(QWidget* link, const QString& url)
{
    if (!link)
        return;
    if (isPlainMailLink(link)) {
        link->setProperty("URL", url);
        link->setToolTip(url);
    } else {
        dispatchPut(link, kHyperLinkURL, url);
    }
}

bool isPlainMailLink(const QWidget* link)
{
    return link && link->property("plainMailLink").toBool();
}

void openMailLink(const QString& url)
{
    shellOpen(url);
}

// Only leading digits count: "12C" gives 12; a key starting with a letter gives an empty text,
// which converts to 0, as does a number too large for an int.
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

// Restores only once, so calling done() early and then the destructor does not pop a second
// override cursor.
void WaitCursor::done()
{
    if (m_on)
        QApplication::restoreOverrideCursor();
    m_on = false;
}

} // namespace custlinks
