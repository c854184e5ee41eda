#include "platform/settings.h"
#include "platform/backend.h"
#include "platform/windowfit.h"

#include <optional>

#include <QWidget>

namespace {

const QString kSection = QStringLiteral("Settings");

// Boolean text as the old store's readers took it: "True"/"False" in any case,
// or a number (non-zero is true). Anything else reads as false.
bool settingIsTrue(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool isNumber = false;
    const double n = t.toDouble(&isNumber);
    return isNumber && n != 0;
}

// A placement number (16-bit, as stored by older releases); a missing key or
// unreadable text gives none.
std::optional<int> placementValue(const QString& key)
{
    bool ok = false;
    const short v = getSetting(kSection, key).trimmed().toShort(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

QString getSetting(const QString& section, const QString& key, const QString& defaultValue)
{
    return platform().getSetting(section, key, defaultValue);
}

void saveSetting(const QString& section, const QString& key, const QString& value)
{
    platform().saveSetting(section, key, value);
}

PlacementKeys placementKeys(const QString& prefix, bool sizeKeys)
{
    PlacementKeys k{prefix + QLatin1String("Max"), prefix + QLatin1String("Left"),
                    prefix + QLatin1String("Top"), {}, {}};
    if (sizeKeys) {
        k.width = prefix + QLatin1String("Width");
        k.height = prefix + QLatin1String("Height");
    }
    return k;
}

void loadWindowPlacement(QWidget* w, const QString& prefix, bool sizeKeys)
{
    loadWindowPlacement(w, placementKeys(prefix, sizeKeys));
}

void saveWindowPlacement(QWidget* w, const QString& prefix, bool sizeKeys)
{
    saveWindowPlacement(w, placementKeys(prefix, sizeKeys));
}

void loadWindowPlacement(QWidget* w, const PlacementKeys& keys)
{
    if (!w)
        return;
    if (settingIsTrue(getSetting(kSection, keys.max, QStringLiteral("False")))) {
        w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        return;
    }
    const bool withSize = !keys.width.isEmpty() && !keys.height.isEmpty();
    const std::optional<int> left = placementValue(keys.left);
    const std::optional<int> top = placementValue(keys.top);
    const std::optional<int> width = withSize ? placementValue(keys.width) : std::optional<int>(1);
    const std::optional<int> height = withSize ? placementValue(keys.height) : std::optional<int>(1);
    if (left && top && width > 0 && height > 0) {
        // The frame's position and the inside's size, as they were saved.
        moveWindowFrame(w, QPoint(*left, *top));
        if (withSize)
            w->resize(*width, *height);
    }
    // Whatever was stored, or the size the window was built with, is then
    // kept inside the screen.
    keepWindowOnScreen(w);
}

void saveWindowPlacement(QWidget* w, const PlacementKeys& keys)
{
    if (!w || w->isMinimized())
        return;
    if (w->isMaximized()) {
        saveSetting(kSection, keys.max, QStringLiteral("True"));
        return;
    }
    saveSetting(kSection, keys.max, QStringLiteral("False"));
    // The frame's position (a screen left of or above the main one gives
    // negative values), the inside's size: what loading puts back.
    const QPoint frame = windowFramePos(w);
    saveSetting(kSection, keys.left, QString::number(frame.x()));
    saveSetting(kSection, keys.top, QString::number(frame.y()));
    if (!keys.width.isEmpty() && !keys.height.isEmpty()) {
        saveSetting(kSection, keys.width, QString::number(w->width()));
        saveSetting(kSection, keys.height, QString::number(w->height()));
    }
}
