#pragma once
// The start-up window: checks the required files, has the data file checked,
// pre-loads the large queries and the preferences, and reports its verdict.

#include "datafile/startupwindow.h"

#include <QDialog>
#include <exception>
#include <memory>

namespace Ui {
class frmSplash;
}

class frmSplash : public QDialog, public StartupWindow {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;

    // True once start-up succeeded; read by Main after the modal display.
    bool bEverythingIsOK = false;
    // Why the data file is damaged, worded to follow "The data file is
    // damaged: "; start-up has then ended (bEverythingIsOK false) without
    // writing into the file or pre-loading.
    QString damage;

    // Loads every preference row of ZLInfo into the program-wide variables.
    void doLoadPrefs();

    // The activation handler: runs the start-up sequence the first time only.
    void formActivate();

    // StartupWindow
    void setStatus(const QString& caption) override;
    void setUpdateStatus(const QString& caption) override;
    void setUpdateStatusAlignment(Qt::Alignment alignment) override;
    QProgressBar& progressBar() override;
    void refresh() override;

Q_SIGNALS:
    // Each caption shown on lblStatus or lblUpdateStatus, as it is shown.
    void statusShown(const QString& control, const QString& caption);

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void waitUntilOnScreen();
    void runSequence();
    // Ends the start-up after a failure the sequence did not expect.
    void endInFailure(const std::exception* e);
    void doCheckDataFile();
    void preloadData();

    std::unique_ptr<Ui::frmSplash> ui;
    bool m_started = false;
};
