#pragma once
// What the data-file check and the upgrade steps drive on the start-up window:
// its phase caption, its step label and its progress bar. The start-up window
// implements this, so this folder needs nothing of the application's windows.

#include <Qt>

class QProgressBar;
class QString;

class StartupWindow {
public:
    virtual ~StartupWindow() = default;
    // lblStatus: the current phase; repainted at once.
    virtual void setStatus(const QString& caption) = 0;
    // lblUpdateStatus: the current step or a note; repainted at once.
    virtual void setUpdateStatus(const QString& caption) = 0;
    virtual void setUpdateStatusAlignment(Qt::Alignment alignment) = 0;
    // ProgressBar1: maximum, value and visibility are set by whoever drives a phase.
    virtual QProgressBar& progressBar() = 0;
    // Repaints the whole window.
    virtual void refresh() = 0;
};
