#include "reports/reportrun.h"

#include "data/nutrition.h"
#include "platform/msgbox.h"
#include "reports/reportformat.h"

namespace {

// The values a message names; the rest are counted.
constexpr int kNamed = 5;

ReportRun* g_run = nullptr;

// A column as the data file names it, in whatever case a layout reads it.
QString storedName(const QString& column)
{
    for (const NutrientColumn& n : kNutrients)
        if (column.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return QLatin1String(n.name);
    return column;
}

} // namespace

ReportRun::ReportRun(const QString& report) : m_report(report), m_outer(g_run)
{
    g_run = this;
}

ReportRun::~ReportRun()
{
    g_run = m_outer;
}

void ReportRun::unread(const QString& record, const QString& column, const QString& instead)
{
    if (!g_run)
        return;
    const QString stored = storedName(column);
    for (const Value& v : std::as_const(g_run->m_values))
        if (v.record == record && v.column.compare(stored, Qt::CaseInsensitive) == 0)
            return;
    g_run->m_values.append({record, stored, instead});
}

void ReportRun::tell()
{
    if (!g_run || g_run->m_told)
        return;
    const QString text = g_run->message();
    if (text.isEmpty())
        return;
    g_run->m_told = true;
    msgBox(text, vbExclamation | vbOKOnly);
}

QStringList ReportRun::named() const
{
    QStringList out;
    for (const Value& v : m_values)
        out << (v.record.isEmpty() ? QString() : v.record + QStringLiteral(": ")) + columnWords(v.column)
                   + QStringLiteral(", ") + v.instead;
    return out;
}

QString ReportRun::message() const
{
    if (m_values.isEmpty())
        return {};
    const QStringList all = named();
    QString text = QStringLiteral("%1 could not read these values:\r").arg(m_report);
    for (qsizetype i = 0; i < all.size() && i < kNamed; ++i)
        text += QStringLiteral("\r   ") + all[i];
    if (all.size() > kNamed)
        text += QStringLiteral("\r   and %1 more.").arg(all.size() - kNamed);
    return text;
}

QString recordName(const QVariantList& values)
{
    QStringList words;
    for (const QVariant& v : values) {
        const QString w = formatReportValue(v, {}).simplified();
        if (!w.isEmpty())
            words << w;
    }
    return words.join(QLatin1Char(' '));
}
