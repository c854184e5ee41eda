#pragma once
// A ZLHyperLink created by name on a shown window, with the scripted platform
// recording what the shell is asked to open.

#include "hyperlink/ZLHyperLink.h"
#include "hyperlink/zlhyper.h"
#include "platform/backend.h"
#include "platform/controlregistry.h"

#include <QLabel>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

class HyperLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZLHyperRegister(registry);
        window.resize(400, 80);
        link = newLink();
        ASSERT_NE(link, nullptr);
        window.show();
    }

    ZLHyperLink* newLink()
    {
        auto* c = qobject_cast<ZLHyperLink*>(registry.create(QStringLiteral("ZLHyper.ZLHyperLink"), &window));
        if (c)
            c->setGeometry(0, 0, 300, 30);
        return c;
    }

    static QLabel* label(ZLHyperLink* c) { return c->findChild<QLabel*>(QStringLiteral("Label1")); }

    static void clickCaption(ZLHyperLink* c)
    {
        QTest::mouseClick(label(c), Qt::LeftButton, {}, label(c)->rect().center());
    }

    ScriptedBackend ui;
    ControlRegistry registry;   // the platform's shell, answered by `ui`
    QWidget window;
    ZLHyperLink* link = nullptr;
};
