#pragma once
// Counts the rows every statement of the data environment's connection
// returns while it lives: what a window or report reads from the file.

#include "data/vederid.h"

#include <QHash>
#include <QString>
#include <sqlite3.h>

class RowsRead {
public:
    RowsRead() : m_db(VederID().deVidur().handle())
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_ROW, &RowsRead::onRow, this);
    }
    ~RowsRead() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    RowsRead(const RowsRead&) = delete;
    RowsRead& operator=(const RowsRead&) = delete;

    int total() const { return m_total; }
    // Rows returned by statements whose text contains `part`.
    int of(const QString& part) const
    {
        int n = 0;
        for (auto it = m_byText.cbegin(); it != m_byText.cend(); ++it)
            if (it.key().contains(part, Qt::CaseInsensitive))
                n += it.value();
        return n;
    }
    // The statement texts that returned rows.
    QStringList statements() const { return m_byText.keys(); }

private:
    static int onRow(unsigned, void* self, void* stmt, void*)
    {
        auto* r = static_cast<RowsRead*>(self);
        ++r->m_total;
        ++r->m_byText[QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)))];
        return 0;
    }
    sqlite3* m_db;
    int m_total = 0;
    QHash<QString, int> m_byText;
};
