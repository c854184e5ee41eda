#include "platform/settings.h"
#include "platform/backend.h"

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

// A placement number (16-bit, as stored by older releases); unreadable text
// counts as missing.
int placementValue(const QString& key)
{
    bool ok = false;
    const short v = getSetting(kSection, key, QStringLiteral("-1")).trimmed().toShort(&ok);
    return ok ? v : -1;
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
    const int left = placementValue(keys.left);
    const int top = placementValue(keys.top);
    const int width = withSize ? placementValue(keys.width) : 0;
    const int height = withSize ? placementValue(keys.height) : 0;
    if (left < 0 || top < 0 || width < 0 || height < 0)
        return;
    // Position of the frame, size of the window's inside: saved the same way.
    w->move(left, top);
    if (withSize)
        w->resize(width, height);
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
    if (w->x() > 0)
        saveSetting(kSection, keys.left, QString::number(w->x()));
    if (w->y() > 0)
        saveSetting(kSection, keys.top, QString::number(w->y()));
    if (!keys.width.isEmpty() && !keys.height.isEmpty()) {
        saveSetting(kSection, keys.width, QString::number(w->width()));
        saveSetting(kSection, keys.height, QString::number(w->height()));
    }
}
