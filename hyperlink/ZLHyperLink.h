#pragma once
// ZLHyperLink: a caption that opens a web or mail address when clicked.
// Its face is one inner label, Label1, which holds the caption, enabled state,
// font, underline, colour, cursor and tool tip; the control itself keeps only
// the URL, the picture (kept and saved, never shown) and the cursor choice.
// The container reaches it through the Qt properties below and hears back
// only through propertyChanged; the click is handled inside the control.

#include "hyperlink/zlhyperexport.h"
#include "platform/controlregistry.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <QWidget>

class QLabel;
class PropertyBag;

class ZLHYPER_EXPORT ZLHyperLink : public QWidget {
    Q_OBJECT
    // Its identity, which does not change between builds.
    Q_CLASSINFO("ProgID", "ZLHyper.ZLHyperLink")
    Q_CLASSINFO("ClassID", "{B1E79556-7D1F-11D5-88E3-00105AE14BC4}")
    Q_CLASSINFO("Version", "1.0")
    Q_CLASSINFO("TypeLibID", "{B1E79554-7D1F-11D5-88E3-00105AE14BC4}")
    Q_CLASSINFO("TypeLibName", "ZLHyper")
    Q_CLASSINFO("TypeLibVersion", "4.0")
    Q_CLASSINFO("TypeLibLocale", "0x409")
    Q_CLASSINFO("InterfaceName", "_ZLHyperLink")
    Q_CLASSINFO("InterfaceID", "{0738FBF3-7D23-11D5-88E3-00105AE14BC4}")
    Q_CLASSINFO("EventsName", "__ZLHyperLink")
    Q_CLASSINFO("EventsID", "{0738FBF4-7D23-11D5-88E3-00105AE14BC4}")
    Q_CLASSINFO("MiscStatus", "0x20191")
    // Dispatch identifiers of _ZLHyperLink, downwards in declaration order.
    Q_CLASSINFO("DispID Caption", "0x68030009")
    Q_CLASSINFO("DispID Enabled", "0x68030008")
    Q_CLASSINFO("DispID Font", "0x68030007")
    Q_CLASSINFO("DispID FontUnderline", "0x68030006")
    Q_CLASSINFO("DispID ForeColor", "0x68030005")
    Q_CLASSINFO("DispID MouseIcon", "0x68030004")
    Q_CLASSINFO("DispID MousePointer", "0x68030003")
    Q_CLASSINFO("DispID Picture", "0x68030002")
    Q_CLASSINFO("DispID ToolTipText", "0x68030001")
    Q_CLASSINFO("DispID URL", "0x68030000")
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(bool Enabled READ labelEnabled WRITE setLabelEnabled)
    Q_PROPERTY(QFont Font READ labelFont WRITE setLabelFont)
    Q_PROPERTY(bool FontUnderline READ fontUnderline WRITE setFontUnderline)
    Q_PROPERTY(QColor ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QPixmap MouseIcon READ mouseIcon WRITE setMouseIcon)
    Q_PROPERTY(short MousePointer READ mousePointer WRITE setMousePointer)
    Q_PROPERTY(QVariant Picture READ picture WRITE setPicture)
    Q_PROPERTY(QString ToolTipText READ toolTipText WRITE setToolTipText)
    Q_PROPERTY(QString URL READ url WRITE setURL)

public:
    // The name and class identifier the program creates the control by, and
    // the dispatch identifier it sets URL by.
    static constexpr char kClassName[] = "ZLHyper.ZLHyperLink";
    static constexpr char kClassId[] = "{B1E79556-7D1F-11D5-88E3-00105AE14BC4}";
    static constexpr qint32 kDispIdURL = 0x68030000;
    // The address a new instance opens: our support mailbox.
    static constexpr char kDefaultURL[] = "mailto:support@zestrel.example";
    // MousePointer value that shows MouseIcon as the cursor.
    static constexpr short kCustomPointer = 99;

    explicit ZLHyperLink(ControlHost host, QWidget* parent = nullptr);

    QString caption() const;
    void setCaption(const QString& caption);
    bool labelEnabled() const;
    void setLabelEnabled(bool enabled);
    QFont labelFont() const;
    void setLabelFont(const QFont& font);
    bool fontUnderline() const;
    void setFontUnderline(bool underline);
    QColor foreColor() const;
    void setForeColor(const QColor& color);
    // A null pixmap is no icon.
    QPixmap mouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QPixmap& icon);
    // The old cursor kinds: 0 default, 1 arrow, 2 cross, 3 I-beam, ... 99 custom.
    short mousePointer() const { return m_mousePointer; }
    void setMousePointer(short pointer);
    // An invalid QVariant is no picture; a new instance holds an empty QPixmap.
    QVariant picture() const { return m_picture; }
    void setPicture(const QVariant& picture);
    QString toolTipText() const;
    void setToolTipText(const QString& text);
    QString url() const { return m_url; }
    void setURL(const QString& url);

    // A new instance placed on a window: an empty picture and the default URL.
    void initProperties();
    // An instance loaded from saved properties; a missing key gives its
    // default. False when a stored value has the wrong type: the values read
    // before it stay.
    bool readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag) const;

    // The container's font, the default of Font.
    QFont ambientFont() const;
    // The colour of button text, the default of ForeColor.
    static QColor defaultForeColor();

Q_SIGNALS:
    // After every property assignment, with the property's name.
    void propertyChanged(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Label1_Click();
    void applyForeColor(const QColor& color);
    void applyCursor();

    QLabel* Label1;
    ControlHost m_host;
    QPixmap m_mouseIcon;
    short m_mousePointer = 0;
    QVariant m_picture;
    QString m_url;
    bool m_pressed = false;
};
