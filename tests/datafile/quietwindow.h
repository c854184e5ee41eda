#pragma once
// The start-up window for a data-file check that nobody watches.

#include "datafile/startupwindow.h"

#include <QProgressBar>

class QuietWindow : public StartupWindow {
public:
    void setStatus(const QString&) override {}
    void setUpdateStatus(const QString&) override {}
    void setUpdateStatusAlignment(Qt::Alignment) override {}
    QProgressBar& progressBar() override { return bar; }
    void refresh() override {}
    QProgressBar bar;
};
