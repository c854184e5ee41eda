// The control library registers ZLHyperLink by name; the program creates it
// by that name and sets its URL by property name, as the customer editor does.

#include "hyperlinkfixture.h"

namespace {

TEST(ControlRegistry, CreatesRegisteredControlsByNameOnly)
{
    ControlRegistry registry;
    QWidget window;
    EXPECT_EQ(registry.create("ZLHyper.ZLHyperLink", &window), nullptr);

    ZLHyperRegister(registry);
    EXPECT_TRUE(registry.contains("zlhyper.zlhyperlink"));
    EXPECT_EQ(registry.create("ZLHyper.Other", &window), nullptr);

    QWidget* w = registry.create("ZLHYPER.ZLHYPERLINK", &window);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget(), &window);
    EXPECT_STREQ(w->metaObject()->className(), "ZLHyperLink");
    // Created by name, it is a new instance.
    EXPECT_EQ(w->property("URL").toString(), ZLHyperLink::kDefaultURL);

    ZLHyperUnregister(registry);
    EXPECT_FALSE(registry.contains("ZLHyper.ZLHyperLink"));
    EXPECT_EQ(registry.create("ZLHyper.ZLHyperLink", &window), nullptr);
}

TEST(ControlRegistry, ProgramRegistryLinksOpenMailThroughThePlatformShell)
{
    ScriptedBackend ui;
    ZLHyperRegister(controlRegistry());
    QWidget window;
    QWidget* sendemail = controlRegistry().create("ZLHyper.ZLHyperLink", &window);
    ZLHyperUnregister(controlRegistry());
    ASSERT_NE(sendemail, nullptr);
    window.show();

    sendemail->setProperty("Caption", QStringLiteral("Send Email"));
    sendemail->setProperty("URL", QStringLiteral("mailto:") + "jo@example.com");
    auto* caption = sendemail->findChild<QLabel*>("Label1");
    QTest::mouseClick(caption, Qt::LeftButton, {}, caption->rect().center());

    EXPECT_EQ(ui.opened, QStringList{"mailto:jo@example.com"});
}

} // namespace
