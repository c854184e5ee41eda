// The control library registers ZLHyperLink under its name and its class
// identifier; the program creates it by either, checks its interfaces and
// reaches its properties by dispatch identifier, as the customer editor does.

#include "hyperlinkfixture.h"

#include <QUuid>

namespace {

// Class, interface, events and type library identifiers the control must declare; only the class
// identifier creates a control.
const QUuid kClass(QStringLiteral("{B1E79556-7D1F-11D5-88E3-00105AE14BC4}"));
const QUuid kInterface(QStringLiteral("{0738FBF3-7D23-11D5-88E3-00105AE14BC4}"));
const QUuid kEvents(QStringLiteral("{0738FBF4-7D23-11D5-88E3-00105AE14BC4}"));
const QUuid kTypeLibrary(QStringLiteral("{B1E79554-7D1F-11D5-88E3-00105AE14BC4}"));

TEST(ControlRegistry, CreatesRegisteredControlsByNameOrClassIdentifier)
{
    ControlRegistry registry;
    QWidget window;
    // Before registration neither way of lookup finds anything.
    EXPECT_EQ(registry.create("ZLHyper.ZLHyperLink", &window), nullptr);
    EXPECT_EQ(registry.create(kClass, &window), nullptr);

    ZLHyperRegister(registry);
    // The name lookup ignores case: found here in lower case and created below in upper case.
    EXPECT_TRUE(registry.contains("zlhyper.zlhyperlink"));
    EXPECT_TRUE(registry.contains(kClass));
    EXPECT_EQ(registry.create("ZLHyper.Other", &window), nullptr);
    // create takes class identifiers only, so a known interface identifier gives nothing.
    EXPECT_EQ(registry.create(kInterface, &window), nullptr);   // an interface is no class

    // One instance from each way of lookup, both checked the same way.
    for (QWidget* w : {registry.create("ZLHYPER.ZLHYPERLINK", &window), registry.create(kClass, &window)}) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget(), &window);
        EXPECT_STREQ(w->metaObject()->className(), "ZLHyperLink");
        // Created either way, it is a new instance.
        EXPECT_EQ(w->property("URL").toString(), ZLHyperLink::kDefaultURL);
        EXPECT_TRUE(controlImplements(w, kInterface));
        EXPECT_TRUE(controlImplements(w, kEvents));
        // The class identifier is not among the interfaces, and a plain QWidget implements neither
        // of these interfaces.
        EXPECT_FALSE(controlImplements(w, kClass));
        EXPECT_FALSE(controlImplements(&window, kInterface));
    }

    // Unregistering removes both the name and the identifier.
    ZLHyperUnregister(registry);
    EXPECT_FALSE(registry.contains("ZLHyper.ZLHyperLink"));
    EXPECT_FALSE(registry.contains(kClass));
    EXPECT_EQ(registry.create(kClass, &window), nullptr);
}

// The identity that the program's component table refers to.
TEST(ControlRegistry, ZLHyperLinkDeclaresItsComponentIdentity)
{
    // The identity is read from the class info of the static meta object, without an instance.
    const QMetaObject& cls = ZLHyperLink::staticMetaObject;
    EXPECT_EQ(QUuid(controlClassInfo(cls, "ClassID")), kClass);
    // The kClassId constant must match the ClassID class info.
    EXPECT_EQ(QUuid(QString::fromLatin1(ZLHyperLink::kClassId)), kClass);
    EXPECT_EQ(controlClassInfo(cls, "ProgID"), QStringLiteral("ZLHyper.ZLHyperLink"));
    EXPECT_EQ(QUuid(controlClassInfo(cls, "TypeLibID")), kTypeLibrary);
    EXPECT_EQ(controlClassInfo(cls, "TypeLibVersion"), QStringLiteral("4.0"));
    EXPECT_EQ(controlClassInfo(cls, "TypeLibLocale"), QStringLiteral("0x409"));
    EXPECT_EQ(controlClassInfo(cls, "InterfaceName"), QStringLiteral("_ZLHyperLink"));
    EXPECT_EQ(controlClassInfo(cls, "EventsName"), QStringLiteral("__ZLHyperLink"));
    EXPECT_EQ(controlClassInfo(cls, "MiscStatus"), QStringLiteral("0x20191"));
}

// Every property has its dispatch identifier, from URL 0x68030000 up to
// Caption 0x68030009; reads and writes by identifier reach the property.
TEST_F(HyperLinkTest, PropertiesAreReachedByDispatchIdentifier)
{
    const char* const byId[] = {"URL", "ToolTipText", "Picture", "MousePointer", "MouseIcon",
                                "ForeColor", "FontUnderline", "Font", "Enabled", "Caption"};
    // The identifiers follow each other from 0x68030000 in the order of byId; the one after
    // Caption, and 0, name no property.
    for (DispId i = 0; i < 10; ++i)
        EXPECT_EQ(dispatchPropertyName(link, 0x68030000 + i), QByteArray(byId[i])) << i;
    EXPECT_TRUE(dispatchPropertyName(link, 0x6803000A).isEmpty());
    EXPECT_TRUE(dispatchPropertyName(link, 0).isEmpty());

    EXPECT_EQ(dispatchGet(link, ZLHyperLink::kDispIdURL).toString(), ZLHyperLink::kDefaultURL);
    EXPECT_TRUE(dispatchPut(link, ZLHyperLink::kDispIdURL, QStringLiteral("mailto:jo@example.com")));
    EXPECT_EQ(link->url(), QStringLiteral("mailto:jo@example.com"));
    EXPECT_TRUE(dispatchPut(link, 0x68030009, QStringLiteral("Send Email")));
    EXPECT_EQ(label(link)->text(), QStringLiteral("Send Email"));
    EXPECT_EQ(dispatchGet(link, 0x68030009).toString(), QStringLiteral("Send Email"));
    // An unknown identifier fails both ways: put returns false and get returns an invalid
    // QVariant.
    EXPECT_FALSE(dispatchPut(link, 0x6803000A, QStringLiteral("x")));
    EXPECT_FALSE(dispatchGet(link, 0x6803000A).isValid());
}

TEST(ControlRegistry, ProgramRegistryLinksOpenMailThroughThePlatformShell)
{
    ScriptedBackend ui;
    // Uses the program-wide registry; unregistering right after creation shows that an instance
    // already made keeps working.
    ZLHyperRegister(controlRegistry());
    QWidget window;
    QWidget* sendemail = controlRegistry().create(kClass, &window);
    ZLHyperUnregister(controlRegistry());
    ASSERT_NE(sendemail, nullptr);
    window.show();

    sendemail->setProperty("Caption", QStringLiteral("Send Email"));
    // The scheme and address are joined into one string before the put.
    dispatchPut(sendemail, 0x68030000, QStringLiteral("mailto:") + "jo@example.com");
    auto* caption = sendemail->findChild<QLabel*>("Label1");
    QTest::mouseClick(caption, Qt::LeftButton, {}, caption->rect().center());

    // The shell is answered by the ScriptedBackend made in this test, since no fixture is used
    // here.
    EXPECT_EQ(ui.opened, QStringList{"mailto:jo@example.com"});
}

} // namespace
