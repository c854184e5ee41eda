// The ten properties reached by name, as the program does, and what they do
// to the inner label.

#include "hyperlinkfixture.h"

#include <QSignalSpy>

namespace {

// The same solid pixmap as in the other tests; same() compares such pixmaps as images.
QPixmap solid(QColor color)
{
    QPixmap p(16, 16);
    p.fill(color);
    return p;
}

// Pixmaps compare by their images and fonts by family and point size; anything else uses QVariant
// equality.
bool same(const QVariant& a, const QVariant& b)
{
    if (a.metaType() == QMetaType::fromType<QPixmap>() && b.metaType() == a.metaType())
        return a.value<QPixmap>().toImage() == b.value<QPixmap>().toImage();
    if (a.metaType() == QMetaType::fromType<QFont>() && b.metaType() == a.metaType())
        return a.value<QFont>().family() == b.value<QFont>().family()
            && a.value<QFont>().pointSize() == b.value<QFont>().pointSize();
    return a == b;
}

TEST_F(HyperLinkTest, EveryPropertyIsSetByNameReadBackAndNotified)
{
    // One case per property, each with a value differing from the default, so that setting it
    // emits one change.
    const std::pair<const char*, QVariant> cases[] = {
        {"Caption", QStringLiteral("Send Email")},
        {"Enabled", false},
        {"Font", QFont(QStringLiteral("Liberation Serif"), 17)},
        {"FontUnderline", true},
        {"ForeColor", QColor(Qt::blue)},
        {"MouseIcon", solid(Qt::green)},
        {"MousePointer", QVariant::fromValue(short(11))},
        {"Picture", QVariant::fromValue(solid(Qt::yellow))},
        {"ToolTipText", QStringLiteral("Write to the customer")},
        {"URL", QStringLiteral("mailto:jo@example.com")},
    };
    QSignalSpy notified(link, &ZLHyperLink::propertyChanged);
    for (const auto& [name, value] : cases) {
        notified.clear();
        // Returns true only when a declared property of this name takes the value.
        ASSERT_TRUE(link->setProperty(name, value)) << name;
        EXPECT_TRUE(same(link->property(name), value)) << name;
        // One notification per set, its first argument being the property's name.
        ASSERT_EQ(notified.size(), 1) << name;
        EXPECT_EQ(notified[0][0].toString(), QString::fromLatin1(name));
    }

    // The label carries what the control passes through.
    QLabel* l = label(link);
    EXPECT_EQ(l->text(), "Send Email");
    EXPECT_FALSE(l->isEnabled());
    EXPECT_EQ(l->font().family(), "Liberation Serif");
    EXPECT_TRUE(l->font().underline());
    // ForeColor becomes the label's Active WindowText palette colour.
    EXPECT_EQ(l->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(l->toolTip(), "Write to the customer");
    // The picture is kept, never shown; the control itself stays as it was.
    EXPECT_TRUE(l->pixmap().isNull());
    // Enabled reaches the label only; the ZLHyperLink widget stays enabled.
    EXPECT_TRUE(link->isEnabled());
}

TEST_F(HyperLinkTest, UnderlineAndFontShareTheLabelFont)
{
    link->setFontUnderline(true);
    link->setLabelFont(QFont(QStringLiteral("Liberation Sans"), 9));
    // setLabelFont replaces the whole font, so the underline set earlier is lost.
    EXPECT_FALSE(link->fontUnderline());   // a whole new font replaces the underline

    link->setFontUnderline(true);
    // setFontUnderline changes only the underline of the current font and keeps its family.
    EXPECT_EQ(link->labelFont().family(), "Liberation Sans");
    EXPECT_TRUE(link->labelFont().underline());
}

TEST_F(HyperLinkTest, MousePointerChoosesTheLabelCursor)
{
    QLabel* l = label(link);

    link->setMousePointer(11);
    EXPECT_EQ(l->cursor().shape(), Qt::WaitCursor);
    link->setMousePointer(3);
    EXPECT_EQ(l->cursor().shape(), Qt::IBeamCursor);

    // Custom shows the mouse icon, and only while there is one.
    link->setMousePointer(ZLHyperLink::kCustomPointer);
    // The custom pointer without an icon leaves the label without a cursor of its own.
    EXPECT_FALSE(l->testAttribute(Qt::WA_SetCursor));
    link->setMouseIcon(solid(Qt::black));
    // An icon set afterwards takes effect at once, without setting the pointer again.
    EXPECT_EQ(l->cursor().shape(), Qt::BitmapCursor);

    link->setMousePointer(0);
    EXPECT_FALSE(l->testAttribute(Qt::WA_SetCursor));
}

} // namespace
