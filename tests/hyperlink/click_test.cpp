// A click on the caption hands web and mail addresses to the shell, and
// nothing else.

#include "hyperlinkfixture.h"

namespace {

TEST_F(HyperLinkTest, ClickOpensWebAndMailAddressesAsStored)
{
    // Each address must reach the shell exactly as stored, so the scheme check ignores letter case
    // ("MailTo:") and accepts "mailto:" with nothing after it.
    const QString urls[] = {
        "mailto:jo@example.com",
        "mailto:",   // a customer without an e-mail address: an empty mail
        "https://www.zestrel.example/",
        "http://example.com/page?a=1&b=2",
        "MailTo:Jo.Smith@Example.com",
    };
    for (const QString& url : urls) {
        // ui.opened builds up over clicks, so it is cleared to compare with this address alone.
        ui.opened.clear();
        link->setURL(url);
        clickCaption(link);
        EXPECT_EQ(ui.opened, QStringList{url}) << url.toStdString();
    }
}

TEST_F(HyperLinkTest, ClickOnAnAddressThatIsNotWebOrMailOpensNothing)
{
    // Blank text, plain paths, other schemes and an address without "mailto:" all open nothing,
    // yet the URL property still holds them as given.
    const QString urls[] = {
        "",
        "   ",
        "notepad.exe",
        "/usr/bin/xterm",
        "file:///etc/passwd",
        "C:\\Windows\\system32\\calc.exe",
        "javascript:alert(1)",
        "smb://server/share",
        "jo@example.com",
    };
    for (const QString& url : urls) {
        link->setURL(url);
        clickCaption(link);
        EXPECT_TRUE(ui.opened.isEmpty()) << url.toStdString();
        EXPECT_EQ(link->url(), url);
    }
    // A refused address is dropped without any message box.
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(HyperLinkTest, DisabledCaptionIsGreyedAndOpensNothing)
{
    link->setForeColor(Qt::red);
    link->setLabelEnabled(false);
    clickCaption(link);

    EXPECT_TRUE(ui.opened.isEmpty());
    EXPECT_FALSE(label(link)->isEnabled());
    // The disabled text colour is not the red fore colour, so the caption shows greyed.
    EXPECT_NE(label(link)->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::red));

    link->setLabelEnabled(true);
    clickCaption(link);
    EXPECT_EQ(ui.opened.size(), 1);
}

TEST_F(HyperLinkTest, ClickOnTheSurfaceBesideTheCaptionOpensNothing)
{
    const QPoint beside(link->width() - 5, link->height() / 2);
    // The point must fall outside the label, or the test would prove nothing.
    ASSERT_FALSE(label(link)->geometry().contains(beside));

    QTest::mouseClick(link, Qt::LeftButton, {}, beside);
    EXPECT_TRUE(ui.opened.isEmpty());
}

TEST_F(HyperLinkTest, PressOnTheCaptionAndReleaseOutsideItOpensNothing)
{
    QLabel* caption = label(link);
    QTest::mousePress(caption, Qt::LeftButton, {}, caption->rect().center());
    // Released 50 px to the right of the label, so the press and release do not make a click.
    QTest::mouseRelease(caption, Qt::LeftButton, {}, QPoint(caption->width() + 50, 5));
    EXPECT_TRUE(ui.opened.isEmpty());
}

} // namespace
