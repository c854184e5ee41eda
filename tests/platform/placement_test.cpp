// Window placement: what is read on opening and written on closing.

#include "platform/backend.h"
#include "platform/settings.h"
#include "platform/windowfit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

using Settings = QHash<QString, QString>;

// Builds the map the backend is expected to hold after a load or save: each bare key from a case,
// such as "ReciLeft", gets the "Settings/" prefix, so the cases can be written without it.
QHash<QString, QString> stored(const Settings& s)
{
    QHash<QString, QString> out;
    for (auto it = s.cbegin(); it != s.cend(); ++it)
        out.insert(QStringLiteral("Settings/") + it.key(), it.value());
    return out;
}

// One load rule: the stored keys, whether size keys are read, and the window state and geometry
// the load must leave behind.
struct LoadCase {
    const char* name;
    Settings settings;
    bool sizeKeys;
    bool maximised;
    // Cases that must change nothing expect kStart, so a partial or failed read that moved or
    // resized the window would show up here.
    QRect geometry;   // pos and size afterwards; the start is (5,6) 100x80
};

class PlacementLoad : public testing::TestWithParam<LoadCase> {};

// Each case starts from a 100x80 window at (5,6) and loads under the prefix "Reci", so keys are
// read as "ReciMax", "ReciLeft" and so on.
TEST_P(PlacementLoad, AppliesOnlyWhatTheRuleAllows)
{
    const LoadCase& c = GetParam();
    ScriptedBackend backend;
    backend.settings = stored(c.settings);
    QWidget w;
    w.move(5, 6);
    w.resize(100, 80);

    // The third argument decides whether width and height are read; with false only the position
    // may change.
    loadWindowPlacement(&w, QStringLiteral("Reci"), c.sizeKeys);

    EXPECT_EQ(w.isMaximized(), c.maximised);
    EXPECT_EQ(QRect(w.pos(), w.size()), c.geometry);
}

const QRect kStart(5, 6, 100, 80);

// Zero and negative positions are restored, but a width of -1, a missing key or an unreadable
// number such as "ten" leave the window untouched. "True" maximises in any case and keeps the
// geometry at kStart. Without size keys only the window moves: (10,20) with the 100x80 size kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementLoad,
    testing::Values(
        LoadCase{"MaxTrueMaximises",
                 {{"ReciMax", "True"}, {"ReciLeft", "10"}, {"ReciTop", "20"}, {"ReciWidth", "300"}, {"ReciHeight", "200"}},
                 true, true, kStart},
        LoadCase{"MaxTrueAnyCase", {{"ReciMax", "true"}}, true, true, kStart},
        LoadCase{"AllFourAtLeastZero",
                 {{"ReciMax", "False"}, {"ReciLeft", "0"}, {"ReciTop", "20"}, {"ReciWidth", "300"}, {"ReciHeight", "200"}},
                 true, false, QRect(0, 20, 300, 200)},
        LoadCase{"NegativePositionRestored",
                 {{"ReciLeft", "-30"}, {"ReciTop", "-5"}, {"ReciWidth", "300"}, {"ReciHeight", "200"}},
                 true, false, QRect(-30, -5, 300, 200)},
        LoadCase{"NoSizeChangesNothing",
                 {{"ReciLeft", "10"}, {"ReciTop", "20"}, {"ReciWidth", "-1"}, {"ReciHeight", "200"}},
                 true, false, kStart},
        LoadCase{"MissingKeyChangesNothing",
                 {{"ReciLeft", "10"}, {"ReciTop", "20"}, {"ReciWidth", "300"}},
                 true, false, kStart},
        LoadCase{"UnreadableValueChangesNothing",
                 {{"ReciLeft", "ten"}, {"ReciTop", "20"}, {"ReciWidth", "300"}, {"ReciHeight", "200"}},
                 true, false, kStart},
        LoadCase{"WithoutSizeKeysMovesOnly",
                 {{"ReciLeft", "10"}, {"ReciTop", "20"}, {"ReciWidth", "300"}, {"ReciHeight", "200"}},
                 false, false, QRect(10, 20, 100, 80)},
        LoadCase{"NothingStored", {}, true, false, kStart}),
    [](const auto& info) { return std::string(info.param.name); });

// The window state a save starts from. Minimised saves nothing, and maximised saves only the Max
// key.
enum class State { Normal, Minimised, Maximised };

struct SaveCase {
    const char* name;
    State state;
    QRect geometry;
    bool sizeKeys;
    Settings expected;
};

class PlacementSave : public testing::TestWithParam<SaveCase> {};

// The backend starts with no settings, so whatever it holds afterwards was written by this one
// save.
TEST_P(PlacementSave, WritesOnlyWhatTheRuleAllows)
{
    const SaveCase& c = GetParam();
    ScriptedBackend backend;
    QWidget w;
    w.move(c.geometry.topLeft());
    w.resize(c.geometry.size());
    if (c.state == State::Minimised)
        w.setWindowState(Qt::WindowMinimized);
    else if (c.state == State::Maximised)
        w.setWindowState(Qt::WindowMaximized);

    saveWindowPlacement(&w, QStringLiteral("Reci"), c.sizeKeys);

    // Comparing the whole map shows that no extra key was written, such as a width when sizeKeys
    // is false.
    EXPECT_EQ(backend.settings, stored(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementSave,
    testing::Values(
        SaveCase{"MinimisedSavesNothing", State::Minimised, QRect(10, 20, 300, 200), true, {}},
        SaveCase{"MaximisedSavesMaxOnly", State::Maximised, QRect(10, 20, 300, 200), true, {{"ReciMax", "True"}}},
        SaveCase{"NormalSavesAll", State::Normal, QRect(10, 20, 300, 200), true,
                 {{"ReciMax", "False"}, {"ReciLeft", "10"}, {"ReciTop", "20"}, {"ReciWidth", "300"}, {"ReciHeight", "200"}}},
        SaveCase{"ZeroAndNegativePositionSaved", State::Normal, QRect(-20, 0, 300, 200), true,
                 {{"ReciMax", "False"}, {"ReciLeft", "-20"}, {"ReciTop", "0"}, {"ReciWidth", "300"}, {"ReciHeight", "200"}}},
        SaveCase{"WithoutSizeKeys", State::Normal, QRect(10, 20, 300, 200), false,
                 {{"ReciMax", "False"}, {"ReciLeft", "10"}, {"ReciTop", "20"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A shown window: put back where it was saved, then kept inside the screen,
// shrunk no further than its minimum size.
TEST(Placement, ShownWindowsStayInsideTheScreen)
{
    // Each case stores a rectangle under "Reci", then loads it into a new window, shows it and
    // checks the frame against the primary screen's available area.
    ScriptedBackend backend;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        QRect stored;
        QSize minimum;
    };
    const Case cases[] = {
        {"inside", QRect(area.left() + 40, area.top() + 30, 300, 200), QSize()},
        {"above and left", QRect(area.left() - 500, area.top() - 300, 300, 200), QSize()},
        {"below and right", QRect(area.right() - 100, area.bottom() - 50, 300, 200), QSize()},
        // The frame's bottom 15 to 35 pixels below the screen: moved up, not shrunk.
        {"too low by 15", QRect(area.left() + 40, area.bottom() + 1 - 200 + 15, 300, 200), QSize()},
        {"too low by 35", QRect(area.left() + 40, area.bottom() + 1 - 200 + 35, 300, 200), QSize()},
        {"larger than the screen", QRect(area.left() + 10, area.top() + 10, area.width() * 2, area.height() * 2), QSize()},
        {"minimum larger than the screen", QRect(area.topLeft(), QSize(100, 100)),
         QSize(area.width() + 50, 80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.settings = stored({{"ReciLeft", QString::number(c.stored.x())}, {"ReciTop", QString::number(c.stored.y())},
                                   {"ReciWidth", QString::number(c.stored.width())},
                                   {"ReciHeight", QString::number(c.stored.height())}});
        QWidget w;
        if (c.minimum.isValid())
            w.setMinimumSize(c.minimum);
        loadWindowPlacement(&w, QStringLiteral("Reci"));
        w.show();
        QApplication::processEvents();
        const QRect frame = w.frameGeometry();
        // A minimum width 50 pixels wider than the screen cannot be shrunk to fit, so the width
        // stays at that minimum and the frame is pinned to the screen's left edge instead.
        if (c.minimum.isValid()) {
            EXPECT_EQ(w.width(), c.minimum.width());
            EXPECT_EQ(frame.left(), area.left());
        } else {
            EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                              << frame.height();
        }
        // Only a stored rectangle that still fits the screen with room for a frame, 20 pixels to
        // the right and 40 below, must come back exactly. For the "inside" case that is 340x240
        // starting at (left+40, top+30).
        if (!c.minimum.isValid() && area.contains(c.stored.marginsAdded(QMargins(0, 0, 20, 40))))
            EXPECT_EQ(QRect(frame.topLeft(), w.size()), c.stored);
        // The client area ends 15 or 35 pixels below the screen. The frame must move up until its
        // bottom row is the screen's bottom row, while keeping its stored left edge and size.
        if (QString(c.name).startsWith("too low")) {
            EXPECT_EQ(QRect(frame.left(), frame.bottom(), w.width(), w.height()),
                      QRect(c.stored.left(), area.bottom(), c.stored.width(), c.stored.height()));
        }

        // Saved and opened again, it comes back to the same place.
        saveWindowPlacement(&w, QStringLiteral("Reci"));
        QWidget again;
        if (c.minimum.isValid())
            again.setMinimumSize(c.minimum);
        loadWindowPlacement(&again, QStringLiteral("Reci"));
        again.show();
        QApplication::processEvents();
        // Saving the adjusted window and loading it into a new one must reproduce the same frame,
        // so the next load gives back what was saved after the fit, not the off-screen value.
        EXPECT_EQ(again.frameGeometry(), frame);
    }
}

// Windows without a remembered placement, dialogs among them, stand on the
// screen as they open; a print preview stands where its report puts it.
TEST(Placement, EveryWindowButThePreviewOpensOnTheScreen)
{
    ScriptedBackend backend;
    // The test expects windows opened after this call to be moved onto the screen when shown,
    // while keeping their size and left edge.
    keepWindowsOnScreen();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // A 200-pixel-high window whose top is 100 pixels above the bottom of the screen runs past
    // that bottom, so showing it must move it up.
    const QPoint low(area.left() + 30, area.bottom() - 100);

    QWidget window;
    window.resize(300, 200);
    window.move(low);
    QDialog dialog;
    dialog.resize(300, 200);
    dialog.move(low);
    for (QWidget* w : {static_cast<QWidget*>(&window), static_cast<QWidget*>(&dialog)}) {
        w->show();
        QApplication::processEvents();
        EXPECT_TRUE(area.contains(w->frameGeometry())) << w->metaObject()->className();
        EXPECT_EQ(w->size(), QSize(300, 200));
        EXPECT_EQ(w->frameGeometry().left(), low.x());
    }

    QPrinter printer;
    QPrintPreviewDialog preview(&printer);
    preview.resize(300, 200);
    preview.move(low);
    preview.show();
    QApplication::processEvents();
    // A print preview is left where it was put, even though it runs below the screen.
    EXPECT_EQ(preview.frameGeometry().topLeft(), low);
}

TEST(Placement, NamedKeysRoundTrip)
{
    ScriptedBackend backend;
    // Each key is given by name, so the width and height may use a different stem, "Main2", from
    // the position keys.
    const PlacementKeys keys{"MainMax", "MainLeft", "MainTop", "Main2Width", "Main2Height"};
    QWidget saved;
    saved.move(30, 40);
    saved.resize(640, 480);
    saveWindowPlacement(&saved, keys);
    EXPECT_EQ(backend.settings.value("Settings/Main2Width"), "640");
    // Only the given names are written; no key is built from a shared prefix.
    EXPECT_FALSE(backend.settings.contains("Settings/MainWidth"));

    QWidget loaded;
    loadWindowPlacement(&loaded, keys);
    EXPECT_EQ(QRect(loaded.pos(), loaded.size()), QRect(30, 40, 640, 480));
}

} // namespace
