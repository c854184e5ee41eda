#pragma once
// The restore window: lists the backups of the data file, deletes one, or
// restores one over the data file (after backing up the current file) and has
// the program started again on it.

#include <QDialog>
#include <memory>

namespace Ui {
class frmRestore;
}

class frmRestore : public QDialog {
    Q_OBJECT
public:
    explicit frmRestore(QWidget* parent = nullptr);
    ~frmRestore() override;

    // Set when a backup was restored: the caller must end this copy of the
    // program (a new one has been started).
    bool bRestored = false;

    // The date text ("yyyy-mm-dd") and description of a backup file name.
    static void describeBackupFile(const QString& fileName, QString& date, QString& description);
    // One list row: date, description and file name in fixed-width columns.
    static QString backupRow(const QString& fileName);
    // Whether start-up takes a data file carrying this version stamp.
    static bool stampAccepted(const QString& stamp);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void loadBackupList();
    QString selectedFile() const;
    void checkOpenSections();
    void cmdDelete_Click();
    void cmdRestore_Click();
    bool restoreFile(const QString& fileName);

    std::unique_ptr<Ui::frmRestore> ui;
    int m_count = 0;
    bool m_checked = false;
};
