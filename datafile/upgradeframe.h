#pragma once
// What every repair and upgrade procedure shares: the start-up window's
// captions and progress bar, and running a statement with its failure logged
// and passed over, so that one failed (or already applied) statement never
// stops an upgrade. The frame also keeps count of the steps that are not
// done: a version is stamped only when all of its steps are.

#include <QString>
#include <QVariant>
#include <functional>

class Connection;
class StartupWindow;

class UpgradeFrame {
public:
    explicit UpgradeFrame(StartupWindow& window) : m_window(window) {}

    // Opening: phase caption, bar maximum, bar visible at 0, window repainted.
    void open(const QString& title, int steps);
    // The step label, naming the step that is running.
    void step(const QString& caption);
    // The step label for a note within a step (a recipe, a menu).
    void note(const QString& caption);
    // The phase caption.
    void status(const QString& caption);
    // The bar: the first advance sets 1, each later one adds 1; a value above
    // the maximum is refused by the bar.
    void advance();
    void setProgress(int value);

    // A statement in the old engine's words (data definition is translated).
    // Logged: on failure the failure text then the error line, on success the
    // success text; an empty text logs nothing. Returns whether it ran. The
    // step is done when it ran or when the file already holds what it makes
    // (a column, table or index there, a table gone); else it is not done.
    bool run(const QString& sql, const QString& failure = {}, const QString& success = {});
    // A data statement with bound parameters: not done when it fails.
    bool runWith(const QString& sql, const QVariantList& params, const QString& failure = {},
                 const QString& success = {});
    // Any piece of work, named by `what` for the log; a thrown failure is
    // logged as above, passed over and leaves the step not done.
    bool attempt(const QString& what, const std::function<void()>& work, const QString& failure = {},
                 const QString& success = {});
    // The same, but the step is done also when the work failed and
    // `inPlace` finds its result in the file (made by an earlier run).
    bool ensure(const QString& what, const std::function<void()>& work, const std::function<bool()>& inPlace,
                const QString& failure = {}, const QString& success = {});

    // A row of the report catalogue, active, by position; done when the row is there.
    bool insertReport(int number, int section, const QString& name, const QString& description,
                      const QString& failure = {}, const QString& success = {});
    // A preference row of ZLInfo; done when the name is there.
    bool insertPreference(const QString& name, const QString& value);

    // Marks the current step not done: one log call names the step, `what`
    // failed and the error line.
    void notDone(const QString& what);
    // Whether every step so far is done.
    bool finished() const { return m_notDone == 0; }

    // "Error <number>: <description>" of the last failure.
    QString lastErrorLine() const { return m_lastError; }

private:
    StartupWindow& m_window;
    QString m_lastError;
    QString m_where;   // the last step or phase caption
    bool m_lastFull = false;   // the last failure was for want of room on the disk
    int m_notDone = 0;
    bool m_advanced = false;
};

// Whether a step was left not done for want of room on the disk since the
// last forgetOutOfRoom(), which the walk calls as it begins: its message
// then says that the disk is full.
bool upgradeRanOutOfRoom();
void forgetOutOfRoom();

// One log call that can never stop an upgrade.
void logQuietly(const QString& a, const QString& b = {}, const QString& c = {}, const QString& d = {});

// Marks of steps whose effect cannot be seen in the data (a conversion of
// values), written in the transaction of the step's work and cleared with
// the next version stamp.
bool stepMarked(Connection& conn, const QString& step);
void markStep(Connection& conn, const QString& step);
void clearStepMarks(Connection& conn);
