#pragma once
// The preferences window: chef information and logo, recipe categories, store
// locations and report options. Edits stay in the window until Apply (or OK
// with pending changes) writes every page, each in one transaction.

#include <QDialog>
#include <QList>
#include <QSet>
#include <QStringList>
#include <memory>

namespace Ui {
class frmOptions;
}

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);
    ~frmOptions() override;

    // "Chef Information", "Recipe Categories" or "Store Locations"; any other
    // name leaves the first page.
    void showPage(const QString& tabName);

    void doChefInfoLoad();
    void doKeywordsLoad();
    void doSotreLocationLoad();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void doReportOptionsLoad();
    void setApplyEnabled(bool enabled);
    // Writes every page; false (after telling the user) when a page failed.
    bool applyChanges();
    void doStoreLocationSave();
    void doKeywordsSave();
    void doChefInfoSave();
    void doReportOptionsSave();

    void cmdOK_Click();
    void cmdChange_Click();
    void cmdDeleteLogo_Click();
    void cmdChooseFont_Click();
    bool showLogo(const QString& file);

    void listKeyword_Click();
    void txtkeywordname_Change();
    void cmdkeyInsert_Click();
    void cmdkeyDelete_Click();
    void listSotreLoc_Click();
    void txtSLName_Change();
    void cmdSLInsert_Click();
    void cmdSLDelete_Click();
    void moveStoreLocation(int by);

    std::unique_ptr<Ui::frmOptions> ui;

    QString sLogoFile;          // "logo.jpg", "default.jpg" or a chosen file's full path
    QString m_fontName;         // the font dialog's font name until Apply

    qint64 lNextKeywordID = 10001;
    QList<qint64> lDeletedKeywordIDs;

    QList<qint64> lOrigSectionIDs;
    QStringList sOrigSectionNames;
    int lSectionCount = 0;
    qint64 lMaxSectionID = 0;
    QSet<qint64> m_unsavedSectionIDs;   // provisional ids of inserted locations not yet written
};
