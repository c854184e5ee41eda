#pragma once
// The batch nutrition window: recomputes every recipe that uses one
// ingredient, with a progress bar, and hides itself when done. It also shows
// the progress of the recomputation a recipe save runs for the recipes that
// use the saved one (NutritionProgressWindow).

#include "data/nutritionbatch.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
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
    int errorCode = 0;
    // What the batch could not read: the caller says it once its save is whole.
    UnreadNutrition unread;

    // Moves the bar to `position` of `count` and paints it at once: the work
    // runs without the event loop.
    void showProgress(int position, int count);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class NutritionProgressWindow;
    void runBatch();

    std::unique_ptr<Ui::frmUpdRecipeNutr> ui;
    bool m_started = false;
    bool m_running = false;
};

// Says, in a message box over the active window and in ZLLog.txt, what a
// recomputation of stored nutrition could not read and which nutrients it
// left as stored; nothing when it read everything. One call per save.
void sayUnreadNutrition(const UnreadNutrition& unread);

// The batch window as the progress of work its caller runs itself: nothing
// shows while the work takes less than `delayMs`; then the window appears over
// `parent` with `status` and the wait cursor, and follows each step until this
// object goes.
class NutritionProgressWindow {
public:
    NutritionProgressWindow(QWidget* parent, const QString& status, int delayMs = 1000);
    ~NutritionProgressWindow();
    NutritionProgressWindow(const NutritionProgressWindow&) = delete;
    NutritionProgressWindow& operator=(const NutritionProgressWindow&) = delete;

    // The steps of the work, to hand to it.
    NutritionProgress progress();
    // Whether the window has appeared.
    bool shown() const { return m_window != nullptr; }

private:
    void step(int position, int count);

    QPointer<QWidget> m_parent;
    QString m_status;
    int m_delayMs;
    QElapsedTimer m_clock;
    std::unique_ptr<frmUpdRecipeNutr> m_window;
};
