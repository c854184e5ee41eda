/*
 * Implements UpgradeFrame and the helpers around it. Every step goes through ensure. ensure runs
 * the work, turns a thrown failure into an "Error <code>: <text>" line, logs it, and counts the
 * step not done unless an optional check finds the result already in the file. A flag shared by
 * all frames records whether any step was left not done for want of room; forgetOutOfRoom clears
 * it when a walk begins. Step marks are ZLInfo rows whose names start with a fixed prefix, which
 * lets clearStepMarks find and delete them all.
 */
#include "datafile/upgradeframe.h"

#include "data/errors.h"
#include "data/vederid.h"
#include "datafile/ddltranslation.h"
#include "datafile/startupwindow.h"

#include <QProgressBar>
#include <sqlite3.h>

namespace {
const QString kMarkPrefix = QStringLiteral("upgrade step done: ");

// A step left not done for want of room since the walk began.
bool g_outOfRoom = false;

// Compares the words failureWords gives for this failure with the words it gives for SQLITE_FULL.
// Any code or text that maps to the same words counts as a full disk.
bool meansFullDisk(int code, const QString& text)
{
    return failureWords(code, text) == failureWords(SQLITE_FULL, QString());
}
} // namespace

bool upgradeRanOutOfRoom()
{
    return g_outOfRoom;
}

void forgetOutOfRoom()
{
    g_outOfRoom = false;
}

void logQuietly(const QString& a, const QString& b, const QString& c, const QString& d)
{
    try {
        writeLog(a, b, c, d);
    } catch (...) {
    }
}

void UpgradeFrame::open(const QString& title, int steps)
{
    status(title);
    QProgressBar& bar = m_window.progressBar();
    bar.setMaximum(steps);
    bar.setVisible(true);
    bar.setValue(0);
    m_window.refresh();
}

void UpgradeFrame::step(const QString& caption)
{
    m_where = caption;
    m_window.setUpdateStatus(caption);
}

void UpgradeFrame::note(const QString& caption)
{
    m_window.setUpdateStatus(caption);
}

void UpgradeFrame::status(const QString& caption)
{
    // "Updating..." is shown as the phase caption but leaves m_where on the previous caption, so
    // later failures are still logged under a named step.
    if (caption != QLatin1String("Updating..."))
        m_where = caption;
    m_window.setStatus(caption);
}

void UpgradeFrame::advance()
{
    QProgressBar& bar = m_window.progressBar();
    // After setProgress(1), an advance shows 2. On a frame whose bar was never set, the first
    // advance shows 1.
    bar.setValue(m_advanced ? bar.value() + 1 : 1);
    m_advanced = true;
}

void UpgradeFrame::setProgress(int value)
{
    m_window.progressBar().setValue(value);
    m_advanced = true;
}

void UpgradeFrame::notDone(const QString& what)
{
    ++m_notDone;
    // Only a step that ends without its result in place sets the shared flag. A full disk on an
    // already-applied statement does not bring up the full-disk advice.
    if (m_lastFull)
        g_outOfRoom = true;
    logQuietly(QStringLiteral("Upgrade step not done: ") + m_where, what,
               m_lastError);
}

bool UpgradeFrame::ensure(const QString& what, const std::function<void()>& work,
                          const std::function<bool()>& inPlace, const QString& failure, const QString& success)
{
    // Reset on every call, so notDone logs only this call's error.
    m_lastError.clear();
    m_lastFull = false;
    try {
        work();
    } catch (const DataError& e) {
        // The log keeps the engine's text alone, on the step's one line.
        m_lastError = QStringLiteral("Error %1: %2").arg(e.code()).arg(e.detail());
        m_lastFull = meansFullDisk(e.code(), e.detail());
    } catch (const std::exception& e) {
        m_lastError = QStringLiteral("Error 0: %1").arg(QString::fromUtf8(e.what()));
        m_lastFull = meansFullDisk(0, QString::fromUtf8(e.what()));
    } catch (...) {
        // A failure of unknown type never counts as a full disk.
        m_lastError = QStringLiteral("Error 0: unknown failure");
    }
    const bool ok = m_lastError.isEmpty();
    if (ok) {
        if (!success.isEmpty())
            logQuietly(success);
        return true;
    }
    if (!failure.isEmpty())
        logQuietly(failure, m_lastError);
    bool present = false;
    try {
        // With an empty inPlace, nothing can count a failed step as done. A check that throws
        // counts as absent.
        present = inPlace && inPlace();
    } catch (...) {
    }
    if (!present)
        notDone(what);
    return false;
}

bool UpgradeFrame::attempt(const QString& what, const std::function<void()>& work, const QString& failure,
                           const QString& success)
{
    return ensure(what, work, nullptr, failure, success);
}

bool UpgradeFrame::run(const QString& sql, const QString& failure, const QString& success)
{
    Connection& conn = VederID().deVidur();
    // The check asks whether the statement's effect is already in the file; for example, an ADD
    // COLUMN that failed because the column exists counts as done.
    return ensure(
        sql, [&] { runOldDdl(conn, sql); }, [&] { return oldDdlInEffect(conn, sql); }, failure, success);
}

bool UpgradeFrame::runWith(const QString& sql, const QVariantList& params, const QString& failure,
                           const QString& success)
{
    return attempt(
        sql, [&] { VederID().deVidur().execute(sql, params); }, failure, success);
}

bool UpgradeFrame::insertReport(int number, int section, const QString& name, const QString& description,
                                const QString& failure, const QString& success)
{
    Connection& conn = VederID().deVidur();
    return ensure(
        QStringLiteral("Report %1, %2").arg(number).arg(name),
        [&] {
            conn.execute(QStringLiteral("INSERT INTO Reports VALUES (?,?,?,?,-1)"),
                         {number, section, name, description});
        },
        [&] {
            // Done when any row with this number exists, whatever its section, name or
            // description.
            return conn.scalar(QStringLiteral("SELECT count(*) FROM Reports WHERE ReportNumber=?"), {number}).toInt()
                > 0;
        },
        failure, success);
}

bool UpgradeFrame::insertPreference(const QString& name, const QString& value)
{
    Connection& conn = VederID().deVidur();
    return ensure(
        QStringLiteral("Preference ") + name,
        [&] { conn.execute(QStringLiteral("INSERT INTO ZLInfo values(?, ?)"), {name, value}); },
        [&] { return conn.scalar(QStringLiteral("SELECT count(*) FROM ZLInfo WHERE theName=?"), {name}).toInt() > 0; });
}

bool stepMarked(Connection& conn, const QString& step)
{
    return conn.scalar(QStringLiteral("SELECT count(*) FROM ZLInfo WHERE theName=?"), {kMarkPrefix + step}).toInt()
        > 0;
}

void markStep(Connection& conn, const QString& step)
{
    // The mark row's value is 'TRUE'. Only its name is read back, by stepMarked.
    conn.execute(QStringLiteral("INSERT INTO ZLInfo VALUES (?, 'TRUE')"), {kMarkPrefix + step});
}

void clearStepMarks(Connection& conn)
{
    // Compares the first kMarkPrefix.size() characters of each name with the prefix, so a row such
    // as "upgrade step done: 2.5 nutrient limits" is deleted and preferences are kept.
    conn.execute(QStringLiteral("DELETE FROM ZLInfo WHERE substr(theName, 1, ?) = ?"),
                 {int(kMarkPrefix.size()), kMarkPrefix});
}
