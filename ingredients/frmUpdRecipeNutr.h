#pragma once
// The batch nutrition window: recomputes every recipe that uses one
// ingredient, with a progress bar, and hides itself when done.

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class frmUpdRecipeNutr; }

class frmUpdRecipeNutr : public QDialog {
    Q_OBJECT
public:
    explicit frmUpdRecipeNutr(QWidget* parent = nullptr);
    ~frmUpdRecipeNutr() override;

    qint32 IngrID = 0;          // the ingredient whose recipes are recomputed
    // After the display: whether the batch failed and why. A failure leaves
    // every recipe as it was; the caller reports it.
    bool bFailed = false;
    QString sError;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void runBatch();
    static void onProgress(void* self, int pass, int position, int count);

    std::unique_ptr<Ui::frmUpdRecipeNutr> ui;
    bool m_started = false;
    bool m_running = false;
};
