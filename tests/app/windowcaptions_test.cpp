// The start-up, welcome, credits, About and restore windows at their opening
// and smallest sizes: every caption whole and inside the window.

#include "testenv.h"
#include "../sharedui/captionfit.h"

#include "app/frmEasterEgg.h"
#include "app/frmLowRecipeWarn.h"
#include "app/frmRestore.h"
#include "app/frmSplash.h"
#include "sharedui/frmAbout.h"

#include <QApplication>
#include <functional>
#include <memory>

namespace {

class WindowCaptionsTest : public ProgramFolderTest {};

// Each window is checked twice: just after showing, and after a resize to 1×1. Qt does not shrink
// a widget below its minimum size, so the second check is at that minimum.
TEST_F(WindowCaptionsTest, CaptionsAreWholeAtOpeningAndSmallestSizes)
{
    struct Case {
        const char* window;
        std::function<QWidget*()> make;
    };
    const Case cases[] = {
        {"start-up", [] { return new frmSplash; }},
        {"welcome", [] { return new frmLowRecipeWarn; }},
        {"credits", [] { return new frmEasterEgg; }},
        {"About", [] { return new frmAbout; }},
        {"restore", [] { return new frmRestore; }},
    };
    for (const Case& c : cases) {
        for (const bool smallest : {false, true}) {
            SCOPED_TRACE(std::string(c.window) + (smallest ? " at its smallest" : " as it opens"));
            // The unique_ptr deletes each window before the next case.
            std::unique_ptr<QWidget> w(c.make());
            w->show();
            QApplication::processEvents();
            if (smallest) {
                w->resize(1, 1);
                QApplication::processEvents();
            }
            // Lists the captions that are cut or outside the window; any entry fails the test,
            // with the window's size and the captions in the message.
            const QStringList cut = captionfit::cutCaptions(w.get());
            EXPECT_TRUE(cut.isEmpty()) << w->width() << "x" << w->height() << ": " << cut.join("; ").toStdString();
            w->hide();
        }
    }
}

} // namespace
