#pragma once
// The data environment: the one connection deVidur and one shared record set
// per named command, created on first use and kept for the whole run.

#include "data/connection.h"
#include "data/recordset.h"

#include <QHash>
#include <QString>
#include <memory>

struct CommandDef {
    QString name;
    ShapeSpec shape;              // query text (and children when hierarchical)
    int paramCount = 0;
    CursorLocation cursor = CursorLocation::Client;
    LockType lock = LockType::ReadOnly;
    int maxRecords = 0;
    int cacheSize = 100;
    QString updateTable;          // unique table for joined updates, when needed
};

class DataEnvironment {
public:
    DataEnvironment();
    ~DataEnvironment();

    Connection& deVidur() { return m_conn; }

    // Runs a named command with positional parameters, leaving its result open
    // on the first row of rs(name). Refused when that record set is open.
    RecordSet& run(const QString& command, const QVariantList& params = {});
    // As run, but the rows are read on the record set's first use (start-up
    // makes large look-ups ready without reading them).
    RecordSet& runOnFirstUse(const QString& command);
    // The record set of a command, open or not; "rsZLInfo" and "ZLInfo" both work.
    RecordSet& rs(const QString& command);
    bool hasCommand(const QString& command) const;
    const CommandDef& command(const QString& name) const;

    // The spare record sets of ad-hoc statements.
    RecordSet& rsSelectQuery() { return rs("SelectQuery"); }
    RecordSet& rsSelectQuery2() { return rs("SelectQuery2"); }
    RecordSet& rsSelectQuery3() { return rs("SelectQuery3"); }
    RecordSet& rsUpdateQuery() { return rs("UpdateQuery"); }
    // Closes `r` when open, clears its filter and sort, sets the text, opens it.
    static RecordSet& runAdHoc(RecordSet& r, const QString& sql, const QVariantList& params = {});

    // Adds or replaces a command definition (modules register theirs at start).
    void define(const CommandDef& def);
    // Closes every record set (before the connection is replaced).
    void closeAll();

private:
    struct Entry {
        CommandDef def;
        std::unique_ptr<RecordSet> rs;
    };
    Entry& entry(const QString& command);
    RecordSet& run(const QString& command, const QVariantList& params, bool onFirstUse);
    Connection m_conn;
    QHash<QString, Entry*> m_byName;   // lower-case name -> entry
    std::vector<std::unique_ptr<Entry>> m_entries;
};

// The one data environment of the run, created on first use.
DataEnvironment& VederID();

// The record set a search fills: the command's shared one, or, when `own`
// (a picker, which must not change another window's rows), one of its own
// created in `holder` on first use.
RecordSet& searchRecordSet(const QString& command, bool own, std::unique_ptr<RecordSet>& holder);
// Destroys it (tests only: each test gets a fresh one on a fresh data file).
void resetVederID();

// Command tables; each adds its commands to the environment when it is built.
void defineCoreCommands(DataEnvironment& env);
void defineCustomerMenuCommands(DataEnvironment& env);
void defineReportCommands(DataEnvironment& env);
