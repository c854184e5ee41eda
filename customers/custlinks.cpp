#include "customers/custlinks.h"

#include "platform/controlregistry.h"
#include "platform/shell.h"

#include <QApplication>
#include <QLabel>
#include <QUrl>
#include <QUuid>

namespace custlinks {

namespace {
// The hyperlink label of ZLHyper as the program knows it: its class, its
// interface, and the dispatch identifier of its URL.
const QUuid kHyperLinkClass(QStringLiteral("{B1E79556-7D1F-11D5-88E3-00105AE14BC4}"));
const QUuid kHyperLinkInterface(QStringLiteral("{0738FBF3-7D23-11D5-88E3-00105AE14BC4}"));
const QUuid kHyperLinkEvents(QStringLiteral("{0738FBF4-7D23-11D5-88E3-00105AE14BC4}"));
constexpr DispId kHyperLinkURL = 0x68030000;
} // namespace

QWidget* createMailLink(QWidget* parent)
{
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

QString mailtoUrl(const QString& address)
{
    // The typed text is the address only: "?", "#" and "%" are encoded, so it
    // cannot add headers, a body or attachments to the message.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address, QUrl::DecodedMode);
    return url.toString();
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
