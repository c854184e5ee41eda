#pragma once
// Progress of a recipe export or import: a bar and the current recipe's
// name. No behaviour of its own; the exporter and importer drive it.

#include <QElapsedTimer>
#include <QWidget>
#include <memory>

class QLabel;
class QProgressBar;
namespace Ui { class frmImportExport; }

class frmImportExport : public QWidget {
    Q_OBJECT
public:
    explicit frmImportExport(QWidget* owner = nullptr);
    ~frmImportExport() override;

    QProgressBar* pgRecipes() const;
    QLabel* lblRecipeName() const;

    // Shows the window without blocking and paints it now.
    void start(const QString& caption, int maximum);
    // Shows a recipe's name and paints it at once.
    void showRecipe(const QString& name);

private:
    std::unique_ptr<Ui::frmImportExport> ui;
};

// The window over long work that runs without the event loop: shown once the
// work has taken `showAfterMs` (at once for 0), then painted at most every
// few hundredths of a second, so that painting never costs more than the
// work; hidden when this goes.
class PacedProgress {
public:
    PacedProgress(const QString& caption, int maximum, int showAfterMs = 0);
    ~PacedProgress();
    // The bar at `value`, the label naming `name`.
    void step(int value, const QString& name);

private:
    void show();

    QString m_caption;
    int m_maximum;
    int m_showAfterMs;
    QElapsedTimer m_clock;
    qint64 m_painted = 0;
    std::unique_ptr<frmImportExport> m_window;
};
