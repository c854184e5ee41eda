#include "datafile/upgradeframe.h"

#include "data/errors.h"
#include "data/vederid.h"
#include "datafile/ddltranslation.h"
#include "datafile/startupwindow.h"

#include <QProgressBar>

void logQuietly(const QString& a, const QString& b, const QString& c, const QString& d)
{
    try {
        writeLog(a, b, c, d);
    } catch (...) {
    }
}

void UpgradeFrame::open(const QString& title, int steps)
{
    m_window.setStatus(title);
    QProgressBar& bar = m_window.progressBar();
    bar.setMaximum(steps);
    bar.setVisible(true);
    bar.setValue(0);
    m_window.refresh();
}

void UpgradeFrame::step(const QString& caption)
{
    m_window.setUpdateStatus(caption);
}

void UpgradeFrame::status(const QString& caption)
{
    m_window.setStatus(caption);
}

void UpgradeFrame::advance()
{
    QProgressBar& bar = m_window.progressBar();
    bar.setValue(m_advanced ? bar.value() + 1 : 1);
    m_advanced = true;
}

void UpgradeFrame::setProgress(int value)
{
    m_window.progressBar().setValue(value);
    m_advanced = true;
}

bool UpgradeFrame::attempt(const std::function<void()>& work, const QString& failure, const QString& success)
{
    m_lastError.clear();
    try {
        work();
    } catch (const DataError& e) {
        m_lastError = QStringLiteral("Error %1: %2").arg(e.code()).arg(e.message());
    } catch (const std::exception& e) {
        m_lastError = QStringLiteral("Error 0: %1").arg(QString::fromUtf8(e.what()));
    } catch (...) {
        m_lastError = QStringLiteral("Error 0: unknown failure");
    }
    const bool ok = m_lastError.isEmpty();
    if (!ok && !failure.isEmpty())
        logQuietly(failure, m_lastError);
    if (ok && !success.isEmpty())
        logQuietly(success);
    return ok;
}

bool UpgradeFrame::run(const QString& sql, const QString& failure, const QString& success)
{
    return attempt([&] { runOldDdl(VederID().deVidur(), sql); }, failure, success);
}

bool UpgradeFrame::runWith(const QString& sql, const QVariantList& params, const QString& failure,
                           const QString& success)
{
    return attempt([&] { VederID().deVidur().execute(sql, params); }, failure, success);
}

bool UpgradeFrame::insertReport(int number, int section, const QString& name, const QString& description,
                                const QString& failure, const QString& success)
{
    return runWith(QStringLiteral("INSERT INTO Reports VALUES (?,?,?,?,-1)"),
                   {number, section, name, description}, failure, success);
}
