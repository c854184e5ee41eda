/*
 * Keeps one lazily built DataEnvironment holding the connection and named command definitions,
 * each with a record set made on first use. Construction registers the damage log and then the
 * command tables through define. rs, run and runOnFirstUse all go through entry, and run refuses a
 * record set that is still open.
 */
#include "data/vederid.h"

namespace {
std::unique_ptr<DataEnvironment> g_env;
}

DataEnvironment& VederID()
{
    // After resetVederID, the next call builds a fresh environment and defines every command table
    // again.
    if (!g_env)
        g_env = std::make_unique<DataEnvironment>();
    return *g_env;
}

void resetVederID()
{
    g_env.reset();
}

DataEnvironment::DataEnvironment()
{
    // Whoever shows a database error that means damage, the log keeps it.
    logDamageMessages();
    defineCoreCommands(*this);
    defineCustomerMenuCommands(*this);
    defineReportCommands(*this);
}

DataEnvironment::~DataEnvironment()
{
    // Record sets go before the connection they use.
    m_byName.clear();
    m_entries.clear();
}

void DataEnvironment::define(const CommandDef& def)
{
    const QString key = def.name.toLower();
    // Replacing keeps the same Entry, so the pointer in m_byName stays valid, and drops its record
    // set so the next use builds one with the new settings.
    if (Entry* e = m_byName.value(key)) {
        e->def = def;
        e->rs.reset();
        return;
    }
    auto e = std::make_unique<Entry>();
    e->def = def;
    m_byName.insert(key, e.get());
    m_entries.push_back(std::move(e));
}

bool DataEnvironment::hasCommand(const QString& command) const
{
    return m_byName.contains(command.toLower());
}

DataEnvironment::Entry& DataEnvironment::entry(const QString& command)
{
    QString key = command.toLower();
    Entry* e = m_byName.value(key);
    // The exact name is tried first, then the name without an rs prefix: rsZLInfo looks up zlinfo.
    if (!e && key.startsWith(QLatin1String("rs")))
        e = m_byName.value(key.mid(2));
    if (!e)
        throw DataError(QStringLiteral("Unknown command: %1").arg(command));
    // Each record set is made once, on the shared connection, with its definition's settings.
    if (!e->rs) {
        e->rs = std::make_unique<RecordSet>(&m_conn, e->def.name);
        e->rs->setCursorLocation(e->def.cursor);
        e->rs->setLockType(e->def.lock);
        e->rs->setMaxRecords(e->def.maxRecords);
        e->rs->setCacheSize(e->def.cacheSize);
        e->rs->setUpdateTable(e->def.updateTable);
        e->rs->setShape(e->def.shape);
    }
    return *e;
}

const CommandDef& DataEnvironment::command(const QString& name) const
{
    // Unlike entry, this takes no rs prefix and builds no record set.
    Entry* e = m_byName.value(name.toLower());
    if (!e)
        throw DataError(QStringLiteral("Unknown command: %1").arg(name));
    return e->def;
}

RecordSet& DataEnvironment::rs(const QString& command)
{
    return *entry(command).rs;
}

RecordSet& DataEnvironment::run(const QString& command, const QVariantList& params)
{
    return run(command, params, false);
}

RecordSet& DataEnvironment::runOnFirstUse(const QString& command)
{
    return run(command, {}, true);
}

RecordSet& DataEnvironment::run(const QString& command, const QVariantList& params, bool onFirstUse)
{
    Entry& e = entry(command);
    RecordSet& r = *e.rs;
    if (r.isOpen())
        throw DataError(QStringLiteral("Operation is not allowed when the object is open."));
    // A command defined with 2 parameters refuses a list of 1 or 3.
    if (params.size() != e.def.paramCount)
        throw DataError(QStringLiteral("Command %1 takes %2 parameter(s).").arg(e.def.name).arg(e.def.paramCount));
    // Running the command runs its own text, whatever a previous user put there.
    r.setShape(e.def.shape);
    r.setParameters(params);
    if (onFirstUse)
        r.openOnFirstUse();
    else
        r.open();
    return r;
}

RecordSet& DataEnvironment::runAdHoc(RecordSet& r, const QString& sql, const QVariantList& params)
{
    if (r.isOpen())
        r.close();
    r.setFilter(QString());
    r.setSort(QString());
    r.setSource(sql);
    r.open(params);
    return r;
}

void DataEnvironment::closeAll()
{
    for (auto& e : m_entries)
        if (e->rs)
            e->rs->close();
}

RecordSet& searchRecordSet(const QString& command, bool own, std::unique_ptr<RecordSet>& holder)
{
    DataEnvironment& env = VederID();
    // A private holder gets only the cursor location and lock type, and is made once per holder.
    if (!own)
        return env.rs(command);
    if (!holder) {
        const CommandDef& def = env.command(command);
        holder = std::make_unique<RecordSet>(&env.deVidur(), def.name);
        holder->setCursorLocation(def.cursor);
        holder->setLockType(def.lock);
    }
    return *holder;
}
