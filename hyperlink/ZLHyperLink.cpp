/*
 * A widget that shows one label as a hyperlink and opens its address through the host when the
 * label is clicked. Each setter applies its value to the label or a member and then emits
 * propertyChanged with the property's key; readProperties and writeProperties move the same
 * properties to and from a PropertyBag, each with its default. Clicks are detected by an event
 * filter on the label and passed to Label1_Click, which hands only web and mail addresses to the
 * host's shellOpen. The cursor over the label follows the pointer kind and the custom icon through
 * applyCursor.
 */
#include "hyperlink/ZLHyperLink.h"
#include "hyperlink/propertybag.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QUrl>

namespace {

// Property keys, shared by the propertyChanged signals and the bag, so one name means one property
// in both.
const QString kCaption = QStringLiteral("Caption");
const QString kEnabled = QStringLiteral("Enabled");
const QString kFont = QStringLiteral("Font");
const QString kFontUnderline = QStringLiteral("FontUnderline");
const QString kForeColor = QStringLiteral("ForeColor");
const QString kMouseIcon = QStringLiteral("MouseIcon");
const QString kMousePointer = QStringLiteral("MousePointer");
const QString kPicture = QStringLiteral("Picture");
const QString kToolTipText = QStringLiteral("ToolTipText");
const QString kURL = QStringLiteral("URL");

const QString kDefaultCaption = QStringLiteral("Label1");

// Only web and mail addresses go to the shell: any other text in an assigned
// or saved URL could name a file or program for the desktop to start.
bool isWebOrMailAddress(const QString& text)
{
    const QUrl url(text.trimmed());
    const QString scheme = url.scheme().toLower();
    return url.isValid()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https")
            || scheme == QLatin1String("mailto"));
}

// The cursor of an old cursor kind; false for the default cursor.
bool cursorShape(short pointer, Qt::CursorShape& shape)
{
    // Two old kinds share a shape (1 and 4, 5 and 15); 0 and any number not listed return false,
    // and applyCursor then unsets the cursor.
    switch (pointer) {
    case 1: case 4: shape = Qt::ArrowCursor; return true;
    case 2: shape = Qt::CrossCursor; return true;
    case 3: shape = Qt::IBeamCursor; return true;
    case 5: case 15: shape = Qt::SizeAllCursor; return true;
    case 6: shape = Qt::SizeBDiagCursor; return true;
    case 7: shape = Qt::SizeVerCursor; return true;
    case 8: shape = Qt::SizeFDiagCursor; return true;
    case 9: shape = Qt::SizeHorCursor; return true;
    case 10: shape = Qt::UpArrowCursor; return true;
    case 11: shape = Qt::WaitCursor; return true;
    case 12: shape = Qt::ForbiddenCursor; return true;
    case 13: shape = Qt::BusyCursor; return true;
    case 14: shape = Qt::WhatsThisCursor; return true;
    default: return false;
    }
}

// A stored picture: none (an invalid variant) or a pixmap.
bool isPicture(const QVariant& v)
{
    // An invalid variant counts as no picture and is accepted, since writeProperties stores a null
    // mouse icon that way.
    return !v.isValid() || v.canConvert<QPixmap>();
}

} // namespace

ZLHyperLink::ZLHyperLink(ControlHost host, QWidget* parent)
    : QWidget(parent)
    , Label1(new QLabel(kDefaultCaption, this))
    , m_host(std::move(host))
{
    Label1->setObjectName(QStringLiteral("Label1"));
    // Plain text, so a caption holding "<" or markup is shown as typed rather than rendered.
    Label1->setTextFormat(Qt::PlainText);
    applyForeColor(defaultForeColor());

    // The label keeps the size of its caption; the rest of the surface is
    // not part of the link.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Label1);
    layout->addStretch();

    // Mouse events of the label reach eventFilter only through this; without it no click is ever
    // seen.
    Label1->installEventFilter(this);
}

QString ZLHyperLink::caption() const
{
    return Label1->text();
}

void ZLHyperLink::setCaption(const QString& caption)
{
    Label1->setText(caption);
    Q_EMIT propertyChanged(kCaption);
}

bool ZLHyperLink::labelEnabled() const
{
    return Label1->isEnabled();
}

void ZLHyperLink::setLabelEnabled(bool enabled)
{
    Label1->setEnabled(enabled);
    Q_EMIT propertyChanged(kEnabled);
}

QFont ZLHyperLink::labelFont() const
{
    return Label1->font();
}

void ZLHyperLink::setLabelFont(const QFont& font)
{
    Label1->setFont(font);
    Q_EMIT propertyChanged(kFont);
}

bool ZLHyperLink::fontUnderline() const
{
    return Label1->font().underline();
}

void ZLHyperLink::setFontUnderline(bool underline)
{
    // Copies the font and changes only its underline, keeping family and size.
    QFont f = Label1->font();
    f.setUnderline(underline);
    Label1->setFont(f);
    Q_EMIT propertyChanged(kFontUnderline);
}

QColor ZLHyperLink::foreColor() const
{
    return Label1->palette().color(QPalette::Active, QPalette::WindowText);
}

void ZLHyperLink::setForeColor(const QColor& color)
{
    applyForeColor(color);
    Q_EMIT propertyChanged(kForeColor);
}

void ZLHyperLink::setMouseIcon(const QPixmap& icon)
{
    m_mouseIcon = icon;
    applyCursor();
    Q_EMIT propertyChanged(kMouseIcon);
}

void ZLHyperLink::setMousePointer(short pointer)
{
    m_mousePointer = pointer;
    applyCursor();
    Q_EMIT propertyChanged(kMousePointer);
}

void ZLHyperLink::setPicture(const QVariant& picture)
{
    m_picture = picture;
    Q_EMIT propertyChanged(kPicture);
}

QString ZLHyperLink::toolTipText() const
{
    return Label1->toolTip();
}

void ZLHyperLink::setToolTipText(const QString& text)
{
    Label1->setToolTip(text);
    Q_EMIT propertyChanged(kToolTipText);
}

void ZLHyperLink::setURL(const QString& url)
{
    m_url = url;
    Q_EMIT propertyChanged(kURL);
}

void ZLHyperLink::initProperties()
{
    // Only the picture and the URL are set here; the caption, colour and other label properties
    // keep what the constructor gave them.
    m_picture = QVariant::fromValue(QPixmap());
    m_url = QString::fromLatin1(kDefaultURL);
}

bool ZLHyperLink::readProperties(const PropertyBag& bag)
{
    // Each property is read with its default and applied in turn; the first value that cannot be
    // converted returns false at once, leaving earlier properties applied and later ones as they
    // were.
    QVariant v = bag.read(kCaption, kDefaultCaption);
    if (!v.canConvert<QString>())
        return false;
    Label1->setText(v.toString());

    v = bag.read(kEnabled, true);
    if (!v.canConvert<bool>())
        return false;
    Label1->setEnabled(v.toBool());

    v = bag.read(kFont, ambientFont());
    if (!v.canConvert<QFont>())
        return false;
    Label1->setFont(v.value<QFont>());

    // Underline is read after the font because setting the font replaces it; it is applied on top
    // of the font just read.
    v = bag.read(kFontUnderline, false);
    if (!v.canConvert<bool>())
        return false;
    QFont f = Label1->font();
    f.setUnderline(v.toBool());
    Label1->setFont(f);

    v = bag.read(kForeColor, defaultForeColor());
    if (!v.canConvert<QColor>())
        return false;
    applyForeColor(v.value<QColor>());

    v = bag.read(kMouseIcon, QVariant());
    if (!isPicture(v))
        return false;
    // Goes through the setter, so this is the one property whose reading emits propertyChanged;
    // the pointer read next settles the cursor again.
    setMouseIcon(v.value<QPixmap>());

    v = bag.read(kMousePointer, short(0));
    if (!v.canConvert<short>())
        return false;
    m_mousePointer = v.value<short>();
    applyCursor();

    v = bag.read(kPicture, QVariant());
    if (!isPicture(v))
        return false;
    // A stored pixmap is kept as a pixmap variant; a missing one stays an invalid variant.
    m_picture = v.isValid() ? QVariant::fromValue(v.value<QPixmap>()) : QVariant();

    v = bag.read(kToolTipText, QString());
    if (!v.canConvert<QString>())
        return false;
    Label1->setToolTip(v.toString());

    v = bag.read(kURL, QString::fromLatin1(kDefaultURL));
    if (!v.canConvert<QString>())
        return false;
    m_url = v.toString();
    return true;
}

void ZLHyperLink::writeProperties(PropertyBag& bag) const
{
    // Each key is written with the same default readProperties reads it with.
    bag.write(kCaption, caption(), kDefaultCaption);
    bag.write(kEnabled, labelEnabled(), true);
    bag.write(kFont, labelFont(), ambientFont());
    bag.write(kFontUnderline, fontUnderline(), false);
    bag.write(kForeColor, foreColor(), defaultForeColor());
    bag.write(kMouseIcon, m_mouseIcon.isNull() ? QVariant() : QVariant::fromValue(m_mouseIcon), QVariant());
    bag.write(kMousePointer, m_mousePointer, short(0));
    bag.write(kPicture, m_picture, QVariant());
    bag.write(kToolTipText, toolTipText(), QString());
    bag.write(kURL, m_url, QString::fromLatin1(kDefaultURL));
}

QFont ZLHyperLink::ambientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

QColor ZLHyperLink::defaultForeColor()
{
    return QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
}

bool ZLHyperLink::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label1) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Only a left press arms the click; a press of any other button disarms it.
            m_pressed = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* me = static_cast<QMouseEvent*>(event);
            // A click needs a left press and a left release inside the label: pressing and
            // dragging off before release raises nothing.
            const bool click = m_pressed && me->button() == Qt::LeftButton
                && Label1->rect().contains(me->position().toPoint());
            m_pressed = false;
            // A disabled label shows greyed and raises no click.
            if (click && Label1->isEnabled())
                Label1_Click();
        }
    }
    // The event is not consumed here; the base filter decides, so the label still sees it.
    return QWidget::eventFilter(watched, event);
}

void ZLHyperLink::Label1_Click()
{
    // What the shell answers is of no interest: a link that opens nothing
    // simply does nothing.
    if (isWebOrMailAddress(m_url) && m_host.shellOpen)
        m_host.shellOpen(m_url);
}

void ZLHyperLink::applyForeColor(const QColor& color)
{
    // Only the active and inactive colours: a disabled label keeps the greyed
    // text of the style.
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, color);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, color);
    Label1->setPalette(pal);
}

void ZLHyperLink::applyCursor()
{
    Qt::CursorShape shape;
    // The custom icon is used only with the custom pointer kind and a non-null icon; otherwise the
    // shape table decides, and with no shape the label takes its parent's cursor.
    if (m_mousePointer == kCustomPointer && !m_mouseIcon.isNull())
        Label1->setCursor(QCursor(m_mouseIcon));
    else if (cursorShape(m_mousePointer, shape))
        Label1->setCursor(shape);
    else
        Label1->unsetCursor();
}
