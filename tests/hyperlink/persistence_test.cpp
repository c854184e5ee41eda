// New instances, saving to a property bag (defaults are not stored) and
// loading back.

#include "hyperlink/propertybag.h"
#include "hyperlinkfixture.h"

#include <QSignalSpy>

namespace {

// Keys the round trip requires in the saved bag; Picture and URL are checked through the loaded
// copy instead.
const QStringList kLabelKeys{"Caption", "Enabled", "Font", "FontUnderline", "ForeColor",
                             "MouseIcon", "MousePointer", "ToolTipText"};

// Images of two such pixmaps compare pixel by pixel.
QPixmap solid(QColor color)
{
    QPixmap p(8, 8);
    p.fill(color);
    return p;
}

TEST_F(HyperLinkTest, NewInstanceSavesOnlyWhatDiffersFromTheDefaults)
{
    EXPECT_EQ(link->caption(), "Label1");
    EXPECT_EQ(link->url(), ZLHyperLink::kDefaultURL);
    // An empty picture, which is not the same as none.
    ASSERT_TRUE(link->picture().isValid());
    EXPECT_TRUE(link->picture().value<QPixmap>().isNull());

    PropertyBag bag;
    link->writeProperties(bag);
    // A new instance differs from its defaults only in Picture: it holds an empty pixmap where the
    // default is no value, so only that key is written.
    EXPECT_EQ(bag.keys(), QStringList{"Picture"});

    link->setCaption("Send Email");
    link->writeProperties(bag);
    // "Label1" is passed as the default that read falls back on.
    EXPECT_EQ(bag.read("Caption", "Label1").toString(), "Send Email");

    // Back at its default, the key goes.
    link->setCaption("Label1");
    link->writeProperties(bag);
    // Writing into the same bag removes a key whose value is back at its default.
    EXPECT_FALSE(bag.contains("Caption"));
}

TEST_F(HyperLinkTest, EveryPropertySurvivesSavingAndLoading)
{
    link->setCaption("Send Email");
    link->setLabelEnabled(false);
    link->setLabelFont(QFont("Liberation Serif", 15));
    link->setFontUnderline(true);
    link->setForeColor(QColor(0x12, 0x34, 0x56));
    link->setMouseIcon(solid(Qt::red));
    link->setMousePointer(ZLHyperLink::kCustomPointer);
    link->setPicture(QVariant::fromValue(solid(Qt::blue)));
    link->setToolTipText("Write");
    link->setURL("mailto:jo@example.com");

    PropertyBag saved;
    link->writeProperties(saved);
    for (const QString& key : kLabelKeys)
        EXPECT_TRUE(saved.contains(key)) << key.toStdString();

    PropertyBag loaded;
    // Goes through the byte form, so the values must survive encoding, not just copying in memory.
    ASSERT_TRUE(loaded.fromByteArray(saved.toByteArray()));
    ZLHyperLink* copy = newLink();
    QSignalSpy notified(copy, &ZLHyperLink::propertyChanged);
    ASSERT_TRUE(copy->readProperties(loaded));

    EXPECT_EQ(copy->caption(), "Send Email");
    EXPECT_FALSE(copy->labelEnabled());
    EXPECT_EQ(copy->labelFont().family(), "Liberation Serif");
    EXPECT_EQ(copy->labelFont().pointSize(), 15);
    EXPECT_TRUE(copy->fontUnderline());
    EXPECT_EQ(copy->foreColor(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(copy->mouseIcon().toImage(), solid(Qt::red).toImage());
    EXPECT_EQ(copy->mousePointer(), ZLHyperLink::kCustomPointer);
    // The custom pointer with a loaded icon gives the label a bitmap cursor.
    EXPECT_EQ(label(copy)->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(copy->picture().value<QPixmap>().toImage(), solid(Qt::blue).toImage());
    EXPECT_EQ(copy->toolTipText(), "Write");
    EXPECT_EQ(copy->url(), "mailto:jo@example.com");
    // Only the mouse icon goes through its own property assignment.
    ASSERT_EQ(notified.size(), 1);
    EXPECT_EQ(notified[0][0].toString(), "MouseIcon");

    // Saving the loaded copy gives the same bag.
    PropertyBag again;
    copy->writeProperties(again);
    // Equal bytes mean that a load followed by a save loses and adds nothing.
    EXPECT_EQ(again.toByteArray(), saved.toByteArray());
}

TEST_F(HyperLinkTest, LoadingAnEmptyBagGivesTheDefaultsAndTheContainersFont)
{
    const QFont ambient("Liberation Mono", 13);
    // The window's font is the ambient font that an empty bag gives the label.
    window.setFont(ambient);
    link->setCaption("x");
    link->setLabelEnabled(false);
    link->setLabelFont(QFont("Liberation Serif", 20));
    link->setFontUnderline(true);
    link->setForeColor(Qt::red);
    link->setMouseIcon(solid(Qt::red));
    link->setMousePointer(11);
    link->setToolTipText("x");
    link->setURL("https://x.example/");

    // Every setting above is undone: a missing key means the default, not the value left as it
    // was.
    ASSERT_TRUE(link->readProperties(PropertyBag()));

    EXPECT_EQ(link->caption(), "Label1");
    EXPECT_TRUE(link->labelEnabled());
    EXPECT_EQ(link->labelFont().family(), "Liberation Mono");
    EXPECT_EQ(link->labelFont().pointSize(), 13);
    EXPECT_FALSE(link->fontUnderline());
    EXPECT_EQ(link->foreColor(), ZLHyperLink::defaultForeColor());
    EXPECT_TRUE(link->mouseIcon().isNull());
    EXPECT_EQ(link->mousePointer(), 0);
    // Pointer 0 leaves the label without a cursor of its own.
    EXPECT_FALSE(label(link)->testAttribute(Qt::WA_SetCursor));
    EXPECT_FALSE(link->picture().isValid());   // none, unlike a new instance
    EXPECT_EQ(link->toolTipText(), "");
    EXPECT_EQ(link->url(), ZLHyperLink::kDefaultURL);

    // The container's font is the default, so it is not saved either.
    PropertyBag bag;
    link->writeProperties(bag);
    // The keys left over are printed if the bag is not empty.
    EXPECT_TRUE(bag.isEmpty()) << bag.keys().join(',').toStdString();
}

TEST_F(HyperLinkTest, ABadBagIsRefusedAndKeepsWhatWasReadBeforeIt)
{
    PropertyBag bag;
    // Garbage and empty input are both refused, and the bag stays empty.
    EXPECT_FALSE(bag.fromByteArray("not a property bag"));
    EXPECT_FALSE(bag.fromByteArray(QByteArray()));
    EXPECT_TRUE(bag.isEmpty());

    PropertyBag good;
    good.write("Caption", "Send Email", "Label1");
    QByteArray cut = good.toByteArray();
    // Cutting three bytes off a valid stream must not leave a partly read Caption in the bag.
    cut.chop(3);
    EXPECT_FALSE(bag.fromByteArray(cut));
    EXPECT_TRUE(bag.isEmpty());

    // A value of the wrong kind ends the reading there.
    good.write("Enabled", QFont("Liberation Sans", 9), true);
    link->setURL("mailto:kept@example.com");
    EXPECT_FALSE(link->readProperties(good));
    EXPECT_EQ(link->caption(), "Send Email");
    // Reading stops and returns false: Caption, read before it, is applied, while URL keeps its
    // value instead of being reset as a successful read of this bag would do.
    EXPECT_EQ(link->url(), "mailto:kept@example.com");
}

} // namespace
