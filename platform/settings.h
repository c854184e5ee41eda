#pragma once
// Per-user settings store: application "Zestrel", section "Settings".

#include <QString>

class QWidget;

QString getSetting(const QString& section, const QString& key, const QString& defaultValue = {});
void saveSetting(const QString& section, const QString& key, const QString& value);

// Window placement under keys <prefix>Max, Left, Top, Width, Height: the
// frame's position and the inside's size, restored as saved; the window is
// then kept inside the available area of its screen (shrunk if need be).
// `sizeKeys` false keeps only Max, Left and Top (the ingredient editor).
void loadWindowPlacement(QWidget* w, const QString& prefix, bool sizeKeys = true);
void saveWindowPlacement(QWidget* w, const QString& prefix, bool sizeKeys = true);

// The same with every key named, for windows whose keys do not share one
// prefix (the main window's size is under Main2Width and Main2Height).
// Empty width and height keys leave the size alone.
struct PlacementKeys {
    QString max, left, top, width, height;
};
PlacementKeys placementKeys(const QString& prefix, bool sizeKeys = true);
void loadWindowPlacement(QWidget* w, const PlacementKeys& keys);
void saveWindowPlacement(QWidget* w, const PlacementKeys& keys);
