#include "customers/custlinks.h"

#include "platform/controlregistry.h"
#include "platform/shell.h"

#include <QApplication>
#include <QLabel>

namespace custlinks {

QWidget* createMailLink(QWidget* parent)
{
    QWidget* link = controlRegistry().create(QStringLiteral("ZLHyper.ZLHyperLink"), parent);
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
    link->setProperty("URL", url);
    if (isPlainMailLink(link))
        link->setToolTip(url);
}

bool isPlainMailLink(const QWidget* link)
{
    return link && link->property("plainMailLink").toBool();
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
