#pragma once
// What every repair and upgrade procedure shares: the start-up window's
// captions and progress bar, and running a statement with its failure logged
// and passed over, so that one failed (or already applied) statement never
// stops an upgrade.

#include <QString>
#include <QVariant>
#include <functional>

class StartupWindow;

class UpgradeFrame {
public:
    explicit UpgradeFrame(StartupWindow& window) : m_window(window) {}

    // Opening: phase caption, bar maximum, bar visible at 0, window repainted.
    void open(const QString& title, int steps);
    // The step label.
    void step(const QString& caption);
    // The phase caption.
    void status(const QString& caption);
    // The bar: the first advance sets 1, each later one adds 1; a value above
    // the maximum is refused by the bar.
    void advance();
    void setProgress(int value);

    // A statement in the old engine's words (data definition is translated).
    // Logged: on failure the failure text then the error line, on success the
    // success text; an empty text logs nothing. Returns whether it succeeded.
    bool run(const QString& sql, const QString& failure = {}, const QString& success = {});
    // The same with bound parameters (statements that are not data definition).
    bool runWith(const QString& sql, const QVariantList& params, const QString& failure = {},
                 const QString& success = {});
    // Any piece of work; a thrown failure is logged as above and passed over.
    bool attempt(const std::function<void()>& work, const QString& failure = {},
                 const QString& success = {});

    // A row of the report catalogue, active, by position.
    bool insertReport(int number, int section, const QString& name, const QString& description,
                      const QString& failure = {}, const QString& success = {});

    // "Error <number>: <description>" of the last failure.
    QString lastErrorLine() const { return m_lastError; }

private:
    StartupWindow& m_window;
    QString m_lastError;
    bool m_advanced = false;
};

// One log call that can never stop an upgrade.
void logQuietly(const QString& a, const QString& b = {}, const QString& c = {}, const QString& d = {});
