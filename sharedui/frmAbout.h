#pragma once
// The About window: name, picture and version, the web site and mailboxes as
// links, and the system-information tool.

#include <QDialog>
#include <memory>

namespace Ui {
class frmAbout;
}

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    ~frmAbout() override;

    // Starts the system-information tool named by the SysInfoPath setting, or
    // says that it is unavailable.
    void StartSysInfo();

private:
    void placeOverMainWindow();

    std::unique_ptr<Ui::frmAbout> ui;
};

// The setting (section "Settings") that names the system-information tool.
inline constexpr char kSysInfoPathKey[] = "SysInfoPath";
