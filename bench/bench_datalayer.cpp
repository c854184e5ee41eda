// The data layer on a large data file, each operation beside the bare SQLite C
// API doing the same work: start-up to the main window's data (compaction,
// version check, pre-load) and the record-set operations (open, filter, sort,
// find, batch update). Prints a table of both times and their ratio at the end.
//
//   build/bench/bench_datalayer [recipes] [--data=FILE]
//
// recipes: the size of the generated file (default 20,000, about a minute;
// 100,000 takes a few minutes). --data=FILE reuses FILE when it exists (a
// copy is measured) and otherwise keeps the generated file there.

#include "largedatafile.h"

#include "data/connection.h"
#include "data/vederid.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace {

// Set once in main to VIDUR.mdb inside a temporary folder; every bare open and the Zestrel
// connection use this path.
QString g_path;          // the large data file
// Target of VACUUM INTO in both compaction benchmarks; each round removes it first because VACUUM
// INTO will not write over an existing non-empty file.
QString g_tempPath;      // VIDUR-TEMP.mdb beside it
// Size of the generated file; findIds draws recipe ordinals from 1 to g_size.recipes and maps each
// through largeRecipeId.
LargeDataSize g_size;

// --- the bare side: rows read into plain values ------------------------------

using Value = std::variant<std::monostate, sqlite3_int64, double, std::string>;
using Row = std::vector<Value>;

// Prints the failing step and SQLite's latest message for db, then aborts: a bare-side failure
// ends the whole run instead of yielding a misleading time.
[[noreturn]] void dbFail(sqlite3* db, const char* what)
{
    std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
    std::abort();
}

// Opens without SQLITE_OPEN_CREATE, so a missing data file fails here instead of becoming an empty
// database; the caller closes the handle.
sqlite3* bareOpen(bool functions)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(g_path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        dbFail(db, "open");
    // The pre-load's texts call the dialect's functions (iif, round, dateadd).
    if (functions)
        registerSqlFunctions(db);
    return db;
}

// For statements with no result rows (BEGIN IMMEDIATE, COMMIT); any error aborts through dbFail.
void bareExec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        dbFail(db, sql);
}

// The byte length is passed, so the UTF-8 copy needs no terminator; it only has to live through
// the prepare call. The caller must finalize the returned statement.
sqlite3_stmt* barePrepare(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), text.size(), &st, nullptr) != SQLITE_OK)
        dbFail(db, "prepare");
    return st;
}

// Picks the Value alternative from the column's storage class; TEXT and BLOB both fall to default
// and are read as bytes. The length is taken after sqlite3_column_text, so embedded zero bytes are
// kept.
void readValue(sqlite3_stmt* st, int i, Value& v)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: v = sqlite3_column_int64(st, i); break;
    case SQLITE_FLOAT: v = sqlite3_column_double(st, i); break;
    case SQLITE_NULL: v = std::monostate(); break;
    default:
        v = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                        size_t(sqlite3_column_bytes(st, i)));
    }
}

// Copies the current step's row into a Row sized to the statement's column count; findBare reads
// one row per look-up this way.
Row readRow(sqlite3_stmt* st)
{
    Row r(size_t(sqlite3_column_count(st)));
    for (int i = 0; i < int(r.size()); ++i)
        readValue(st, i, r[size_t(i)]);
    return r;
}

// Every row of a query, its values one after another in blocks of cells
// (blocks, so a growing result is never copied).
struct Table {
    // Cells per block; each block is allocated whole, holding empty (monostate) values until
    // filled.
    static constexpr size_t kBlock = 2048;
    int columns = 0;
    // Counts cells, not rows. Cell i sits in block i / 2048 at offset i % 2048: with 4 columns,
    // row 600 column 1 is cell 2401, so block 1, offset 353.
    size_t count = 0;                          // cells
    std::vector<std::vector<Value>> blocks;
    // Zero columns give zero rows instead of a division by zero.
    size_t rows() const { return columns ? count / size_t(columns) : 0; }
    Value& cell(size_t i) { return blocks[i / kBlock][i % kBlock]; }
    const Value& at(size_t row, int col) const
    {
        size_t i = row * size_t(columns) + size_t(col);
        return blocks[i / kBlock][i % kBlock];
    }
    // At count 0, 2048, 4096 and so on a fresh block is added; growing the outer vector moves
    // whole blocks, never their cells.
    Value& append()
    {
        if (count % kBlock == 0)
            blocks.emplace_back(kBlock);
        return cell(count++);
    }
};

// Reads every row into a Table; maxRows 0 means no limit, otherwise reading stops after that many
// rows and the statement is finalized mid-result.
Table bareSelect(sqlite3* db, const QString& sql, size_t maxRows = 0)
{
    sqlite3_stmt* st = barePrepare(db, sql);
    Table t;
    t.columns = sqlite3_column_count(st);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int i = 0; i < t.columns; ++i)
            readValue(st, i, t.append());
        if (maxRows && t.rows() >= maxRows)
            break;
    }
    // After the maxRows break rc is still SQLITE_ROW, which counts as success; only a real step
    // error aborts.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        dbFail(db, "step");
    sqlite3_finalize(st);
    return t;
}

// --- query texts shared by both sides -----------------------------------------

QString commandSql(const QString& name) { return VederID().command(name).shape.sql; }

// The same text serves both sides when all ingredient lines are opened.
const QString kRecipeIngredients = QStringLiteral("SELECT * FROM RecipeIngredients");
// The record-set filter form; kFilterNumberSql holds the same condition as SQL, starting with AND
// so it can be appended to ReciLookup's own text, which must therefore end inside a WHERE
// condition.
const QString kFilterNumber = QStringLiteral("CategoryID = 3 AND Servings >= 6");
const QString kFilterNumberSql = QStringLiteral(" AND Recipes.CategoryID = 3 AND Recipes.Servings >= 6");
// Same pairing as the number filter: the filter's * wildcard appears in kFilterLikeSql as SQL's %.
const QString kFilterLike = QStringLiteral("Title LIKE 'Chicken*'");
const QString kFilterLikeSql = QStringLiteral(" AND Recipes.Title LIKE 'Chicken%'");
// Look-ups per measured round in both find benchmarks.
constexpr int kFinds = 100;
// Rows changed per round in both batch benchmarks; batchBare reads this many IDs once with LIMIT.
constexpr int kBatchRows = 1000;

// Seed 7 is fixed, so every run and both sides look up the same 100 recipe IDs in the same order.
std::vector<int> findIds()
{
    std::mt19937 rng(7);
    std::vector<int> ids;
    for (int i = 0; i < kFinds; ++i)
        ids.push_back(int(largeRecipeId(g_size, std::uniform_int_distribution<int>(1, g_size.recipes)(rng))));
    return ids;
}

// Closes every record set and then the connection; start-up benchmarks call it first so they
// measure from a closed file.
void closeZestrel()
{
    VederID().closeAll();
    VederID().deVidur().close();
}

// --- start-up -----------------------------------------------------------------

// Compaction as start-up does it: into VIDUR-TEMP.mdb (a stale one removed
// first), then one atomic rename over the data file.
void compactZestrel(benchmark::State& state)
{
    // The rename below replaces the file under any open connection, so all of them are closed
    // beforehand.
    closeZestrel();
    for (auto _ : state) {
        QFile::remove(g_tempPath);
        Connection c;
        c.open(g_path);
        c.execute(QStringLiteral("VACUUM INTO ?"), {g_tempPath});
        c.close();
        // A failed rename marks the run as errored; TableReporter then drops it, and the start-up
        // total is not printed.
        if (std::rename(g_tempPath.toUtf8().constData(), g_path.toUtf8().constData()) != 0)
            state.SkipWithError("rename");
    }
}

// Same steps with the raw API; SQLITE_TRANSIENT makes SQLite copy the bound path, and t is reused
// as the rename's source.
void compactBare(benchmark::State& state)
{
    for (auto _ : state) {
        QFile::remove(g_tempPath);
        sqlite3* db = bareOpen(false);
        sqlite3_stmt* st = barePrepare(db, QStringLiteral("VACUUM INTO ?"));
        QByteArray t = g_tempPath.toUtf8();
        sqlite3_bind_text(st, 1, t.constData(), t.size(), SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE)
            dbFail(db, "vacuum");
        sqlite3_finalize(st);
        sqlite3_close(db);
        if (std::rename(t.constData(), g_path.toUtf8().constData()) != 0)
            state.SkipWithError("rename");
    }
}

// Version check: open, list the tables, close; then read the stamp (the
// connection re-opens on that use).
void checkZestrel(benchmark::State& state)
{
    // Each round opens, lists tables and closes; scalar then reopens the connection, and the
    // second close makes the next round start closed again.
    closeZestrel();
    Connection& c = VederID().deVidur();
    for (auto _ : state) {
        c.open();
        bool hasInfo = c.tableNames().contains(QStringLiteral("ZLInfo"));
        c.close();
        QVariant v = c.scalar(QStringLiteral("SELECT theValue FROM ZLInfo WHERE theName = 'version'"));
        benchmark::DoNotOptimize(hasInfo);
        benchmark::DoNotOptimize(v);
        c.close();
    }
}

// Two opens per round: the first without functions for the table list, the second registering them
// before the version row is read.
void checkBare(benchmark::State& state)
{
    for (auto _ : state) {
        sqlite3* db = bareOpen(false);
        bool hasInfo = false;
        Table names = bareSelect(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                                    "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
        // std::get<std::string> relies on names in sqlite_master being text; any match sets
        // hasInfo.
        for (size_t i = 0; i < names.rows(); ++i)
            hasInfo = hasInfo || std::get<std::string>(names.at(i, 0)) == "ZLInfo";
        sqlite3_close(db);
        db = bareOpen(true);
        Table v = bareSelect(db, QStringLiteral("SELECT theValue FROM ZLInfo WHERE theName = 'version'"));
        benchmark::DoNotOptimize(hasInfo);
        benchmark::DoNotOptimize(v);
        sqlite3_close(db);
    }
}

// The preferences as start-up reads them.
QString readChefName(DataEnvironment& env)
{
    // Scans every ZLInfo row and keeps the last whose name equals "ChefName" exactly, case
    // included.
    RecordSet& info = env.run(QStringLiteral("ZLInfo"));
    QString chef;
    for (info.moveFirst(); !info.eof(); info.moveNext())
        if (info.value(QStringLiteral("theName")).toString() == QLatin1String("ChefName"))
            chef = info.value(QStringLiteral("theValue")).toString();
    info.close();
    return chef;
}

// Pre-load as start-up does it (`onFirstUse`: the two look-ups made ready to
// be read on their first use), or with both read whole; the preferences read.
void preloadZestrel(benchmark::State& state, bool onFirstUse)
{
    // The connection starts closed, so the first round pays for opening; closing both look-ups is
    // left out of the time so each round repeats the same work.
    closeZestrel();
    DataEnvironment& env = VederID();
    for (auto _ : state) {
        for (const char* name : {"RecipeRTFView", "ReciLookup"})
            onFirstUse ? env.runOnFirstUse(QLatin1String(name)) : env.run(QLatin1String(name));
        benchmark::DoNotOptimize(readChefName(env));
        state.PauseTiming();
        env.rs(QStringLiteral("RecipeRTFView")).close();
        env.rs(QStringLiteral("ReciLookup")).close();
        state.ResumeTiming();
    }
}

// Column 0 is taken as the name and column 1 as the value; a null value is skipped, while std::get
// throws if a name is not text.
std::string bareChefName(sqlite3* db, const QString& info)
{
    Table prefs = bareSelect(db, info);
    std::string chef;
    for (size_t i = 0; i < prefs.rows(); ++i)
        if (std::get<std::string>(prefs.at(i, 0)) == "ChefName" && std::holds_alternative<std::string>(prefs.at(i, 1)))
            chef = std::get<std::string>(prefs.at(i, 1));
    return chef;
}

// The deferred look-ups have no bare counterpart, so each round reads only the preferences query
// on one connection opened outside the loop.
void preloadBare(benchmark::State& state)
{
    sqlite3* db = bareOpen(true);
    const QString info = commandSql(QStringLiteral("ZLInfo"));
    for (auto _ : state)
        benchmark::DoNotOptimize(bareChefName(db, info));
    sqlite3_close(db);
}

// Reads what the Zestrel side reads whole: RecipeRTFView's query, its first child shape's query
// for the lines, ReciLookup, then the preferences.
void firstUseBare(benchmark::State& state)
{
    sqlite3* db = bareOpen(true);
    const ShapeSpec& view = VederID().command(QStringLiteral("RecipeRTFView")).shape;
    const QString lookup = commandSql(QStringLiteral("ReciLookup"));
    const QString info = commandSql(QStringLiteral("ZLInfo"));
    for (auto _ : state) {
        Table recipes = bareSelect(db, view.sql);
        Table lines = bareSelect(db, view.children[0].shape.sql);
        Table lookupRows = bareSelect(db, lookup);
        benchmark::DoNotOptimize(bareChefName(db, info));
        state.PauseTiming();
        // Freeing the tables is excluded from the time, matching the Zestrel side, whose closing
        // is paused too.
        recipes = {};
        lines = {};
        lookupRows = {};
        state.ResumeTiming();
    }
    sqlite3_close(db);
}

// The main window's list of upcoming menus (at most 5 rows).
void upcomingZestrel(benchmark::State& state)
{
    // Each round runs the command, reads menuname from every row and closes; here the close is
    // inside the measured time.
    DataEnvironment& env = VederID();
    for (auto _ : state) {
        RecordSet& r = env.run(QStringLiteral("MenuUpcoming"));
        for (; !r.eof(); r.moveNext())
            benchmark::DoNotOptimize(r.value(QStringLiteral("menuname")));
        r.close();
    }
}

void upcomingBare(benchmark::State& state)
{
    sqlite3* db = bareOpen(true);
    const QString sql = commandSql(QStringLiteral("MenuUpcoming"));
    for (auto _ : state) {
        // The command fetches at most 5 rows.
        Table rows = bareSelect(db, sql, 5);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_close(db);
}

// --- record-set operations ------------------------------------------------------

void openLookupZestrel(benchmark::State& state)
{
    // Only the run and recordCount are timed; closing is paused so each round opens from scratch.
    DataEnvironment& env = VederID();
    for (auto _ : state) {
        RecordSet& r = env.run(QStringLiteral("ReciLookup"));
        benchmark::DoNotOptimize(r.recordCount());
        state.PauseTiming();
        r.close();
        state.ResumeTiming();
    }
}

void openLookupBare(benchmark::State& state)
{
    sqlite3* db = bareOpen(true);
    const QString sql = commandSql(QStringLiteral("ReciLookup"));
    for (auto _ : state) {
        Table rows = bareSelect(db, sql);
        benchmark::DoNotOptimize(rows.rows());
        state.PauseTiming();
        rows = {};
        state.ResumeTiming();
    }
    sqlite3_close(db);
}

void openLinesZestrel(benchmark::State& state)
{
    // The ad-hoc text runs through the same rsSelectQuery2 record set every round, closed between
    // rounds outside the time.
    RecordSet& r = VederID().rsSelectQuery2();
    for (auto _ : state) {
        DataEnvironment::runAdHoc(r, kRecipeIngredients);
        benchmark::DoNotOptimize(r.recordCount());
        state.PauseTiming();
        r.close();
        state.ResumeTiming();
    }
}

void openLinesBare(benchmark::State& state)
{
    sqlite3* db = bareOpen(true);
    for (auto _ : state) {
        Table rows = bareSelect(db, kRecipeIngredients);
        benchmark::DoNotOptimize(rows.rows());
        state.PauseTiming();
        rows = {};
        state.ResumeTiming();
    }
    sqlite3_close(db);
}

// Runs ReciLookup only when it is not open, so filter, sort and find share one open set and its
// opening stays outside their measured loops.
RecordSet& openLookup()
{
    RecordSet& r = VederID().rs(QStringLiteral("ReciLookup"));
    if (!r.isOpen())
        VederID().run(QStringLiteral("ReciLookup"));
    return r;
}

// Applying the filter and counting its rows are timed; clearing it is not, so each round filters
// the full set.
void filterZestrel(benchmark::State& state, const QString& expr)
{
    RecordSet& r = openLookup();
    for (auto _ : state) {
        r.setFilter(expr);
        benchmark::DoNotOptimize(r.recordCount());
        state.PauseTiming();
        r.setFilter(QString());
        state.ResumeTiming();
    }
}

// The bare side has no filter over fetched rows, so each round runs a fresh query with the
// condition appended.
void filterBare(benchmark::State& state, const QString& where)
{
    sqlite3* db = bareOpen(true);
    const QString sql = commandSql(QStringLiteral("ReciLookup")) + where;
    for (auto _ : state) {
        Table rows = bareSelect(db, sql);
        benchmark::DoNotOptimize(rows.rows());
        state.PauseTiming();
        rows = {};
        state.ResumeTiming();
    }
    sqlite3_close(db);
}

// Reading value(0) after setSort takes the first row in the new order; removing the sort is
// outside the time.
void sortZestrel(benchmark::State& state)
{
    RecordSet& r = openLookup();
    for (auto _ : state) {
        r.setSort(QStringLiteral("Title ASC"));
        benchmark::DoNotOptimize(r.value(0));
        state.PauseTiming();
        r.setSort(QString());
        state.ResumeTiming();
    }
}

void sortBare(benchmark::State& state)
{
    sqlite3* db = bareOpen(true);
    const QString sql = commandSql(QStringLiteral("ReciLookup")) + QStringLiteral(" ORDER BY Recipes.Title");
    for (auto _ : state) {
        Table rows = bareSelect(db, sql);
        benchmark::DoNotOptimize(rows.rows());
        state.PauseTiming();
        rows = {};
        state.ResumeTiming();
    }
    sqlite3_close(db);
}

// Both sides find the same rows and read every value of each, as the recipe
// editor does with the row it finds.
void findZestrel(benchmark::State& state)
{
    RecordSet& r = openLookup();
    const std::vector<int> ids = findIds();
    const int columns = r.fieldCount();
    const int idColumn = r.fieldIndex(QStringLiteral("RecipeID"));
    QVector<QVariant> row(columns);
    for (auto _ : state) {
        for (int id : ids) {
            // Rewinding before each find makes every search start from the first row, whatever the
            // previous find left current.
            r.moveFirst();
            if (!r.find(QStringLiteral("RecipeID=%1").arg(id)))
                state.SkipWithError("not found");
            for (int i = 0; i < columns; ++i)
                row[i] = r.value(i);
            // A find that lands on another row is reported as an error instead of being timed as
            // if correct.
            if (row[idColumn].toInt() != id)
                state.SkipWithError("wrong row");
            benchmark::DoNotOptimize(row);
        }
    }
    // Closing here leaves ReciLookup closed for later benchmarks; openLookup reopens it when next
    // needed.
    r.close();
}

// One statement prepared once and bound per look-up: the fastest bare form.
void findBare(benchmark::State& state)
{
    sqlite3* db = bareOpen(true);
    const std::vector<int> ids = findIds();
    sqlite3_stmt* st = barePrepare(db, commandSql(QStringLiteral("ReciLookup"))
                                           + QStringLiteral(" AND Recipes.RecipeID = ?"));
    int idColumn = 0;
    // compare returns zero on a match, so the loop advances while the column name differs,
    // ignoring case.
    while (QLatin1String(sqlite3_column_name(st, idColumn)).compare(QLatin1String("RecipeID"), Qt::CaseInsensitive))
        ++idColumn;
    for (auto _ : state) {
        for (int id : ids) {
            sqlite3_bind_int(st, 1, id);
            if (sqlite3_step(st) != SQLITE_ROW)
                state.SkipWithError("not found");
            Row row = readRow(st);
            // std::get<sqlite3_int64> needs the ID stored as an integer; a different storage class
            // throws.
            if (std::get<sqlite3_int64>(row[size_t(idColumn)]) != id)
                state.SkipWithError("wrong row");
            benchmark::DoNotOptimize(row);
            // Reset returns the statement to its start so the next ID can be bound without
            // preparing again.
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// 1,000 ingredient lines of the batch-updatable table changed row by row in
// the buffer, then sent in one transaction.
void batchZestrel(benchmark::State& state)
{
    // Opened once; each round rewinds, changes Amount on the first 1,000 rows through update and
    // sends them with one updateBatch. Round 3, row 250 gets 1.0 + 3 + 0.25 = 4.25, so every round
    // writes new values.
    RecordSet& r = VederID().run(QStringLiteral("RecipeIngredientsTable"));
    int round = 0;
    for (auto _ : state) {
        ++round;
        r.moveFirst();
        for (int i = 0; i < kBatchRows; ++i) {
            r.setValue(QStringLiteral("Amount"), 1.0 + round + i * 0.001);
            r.update();
            r.moveNext();
        }
        r.updateBatch();
    }
    r.close();
}

void batchBare(benchmark::State& state)
{
    // The IDs come from one LIMIT query without ORDER BY, read once before timing; the update
    // amounts follow the same formula as the Zestrel side.
    sqlite3* db = bareOpen(true);
    std::vector<qint64> ids;
    Table first = bareSelect(db, QStringLiteral("SELECT ID FROM RecipeIngredients LIMIT %1").arg(kBatchRows));
    for (size_t i = 0; i < first.rows(); ++i)
        ids.push_back(std::get<sqlite3_int64>(first.at(i, 0)));
    int round = 0;
    for (auto _ : state) {
        ++round;
        // BEGIN IMMEDIATE takes the write lock at the start, so all 1,000 updates commit as one
        // transaction.
        bareExec(db, "BEGIN IMMEDIATE");
        sqlite3_stmt* st = barePrepare(db, QStringLiteral("UPDATE RecipeIngredients SET Amount = ? WHERE ID = ?"));
        for (int i = 0; i < kBatchRows; ++i) {
            sqlite3_bind_double(st, 1, 1.0 + round + i * 0.001);
            sqlite3_bind_int64(st, 2, ids[size_t(i)]);
            if (sqlite3_step(st) != SQLITE_DONE)
                dbFail(db, "update");
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        bareExec(db, "COMMIT");
    }
    sqlite3_close(db);
}

// --- searches: the connection's case-folding LIKE beside SQLite's own -----------

const QString kSearchLikeSql =
    QStringLiteral("SELECT count(*) FROM Recipes WHERE Title LIKE '%chick%' OR Directions LIKE '%crème%'");

void searchLikeZestrel(benchmark::State& state)
{
    // Goes through the connection, whose LIKE folds case, unlike the bare side's ASCII-only LIKE.
    Connection& c = VederID().deVidur();
    for (auto _ : state)
        benchmark::DoNotOptimize(c.scalar(kSearchLikeSql));
}

void searchLikeBare(benchmark::State& state)
{
    sqlite3* db = bareOpen(false);   // no functions of ours: SQLite's ASCII-only LIKE
    for (auto _ : state) {
        Table rows = bareSelect(db, kSearchLikeSql);
        benchmark::DoNotOptimize(rows.rows());
    }
    sqlite3_close(db);
}

// --- the table ----------------------------------------------------------------

struct Op {
    // Keys both the registered benchmark names and the reporter's map, so it must be unique across
    // ops.
    const char* label;
    std::function<void(benchmark::State&)> zestrel;
    std::function<void(benchmark::State&)> bare;
    // Fixed iteration count for the measured run of each side; the warm-up always runs once.
    int iterations;
    // Marks operations whose times are summed into the start-up total row.
    bool startup;
};

// Collects each run's mean wall time while printing as usual.
class TableReporter : public benchmark::ConsoleReporter {
public:
    // Keyed by the registered name, such as "label/zestrel"; warm-up entries land under
    // "(warm-up)" names and are never looked up.
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Only plain iteration runs without an error are kept; mean milliseconds are total real
        // seconds times 1000 over iterations, so 0.6 s over 3 iterations gives 200 ms.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred && r.iterations > 0)
                ms[r.run_name.function_name] = r.real_accumulated_time * 1e3 / double(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Both options are read before benchmark::Initialize parses the remaining arguments.
    const QString kept = takeOption(argc, argv, "data");
    g_size = LargeDataSize::forRecipes(recipesArgument(argc, argv));
    benchmark::Initialize(&argc, argv);

    // QTemporaryDir deletes the folder with the data file when main returns.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    g_path = QDir(dir.path()).filePath(QStringLiteral("VIDUR.mdb"));
    g_tempPath = QDir(dir.path()).filePath(QStringLiteral("VIDUR-TEMP.mdb"));
    prepareLargeDataFile(g_path, g_size, kept);
    // The connection must point at the generated file before any Zestrel benchmark runs.
    VederID().deVidur().setPath(g_path);

    using S = benchmark::State;
    // Registration follows this order, so compaction rewrites the file before any other operation
    // is measured.
    const std::vector<Op> ops = {
        {"compaction (VACUUM INTO + rename)", compactZestrel, compactBare, 3, true},
        {"version check (tables + stamp)", checkZestrel, checkBare, 50, true},
        {"pre-load (look-ups made ready, ZLInfo read)", [](S& s) { preloadZestrel(s, true); }, preloadBare, 20,
         true},
        {"first use of the look-ups (RecipeRTFView + lines, ReciLookup, ZLInfo)",
         [](S& s) { preloadZestrel(s, false); }, firstUseBare, 3, false},
        {"upcoming menus (MenuUpcoming)", upcomingZestrel, upcomingBare, 50, true},
        {"open ReciLookup (all recipes)", openLookupZestrel, openLookupBare, 10, false},
        {"open RecipeIngredients (all lines)", openLinesZestrel, openLinesBare, 5, false},
        {"filter `CategoryID = 3 AND Servings >= 6`", [](S& s) { filterZestrel(s, kFilterNumber); },
         [](S& s) { filterBare(s, kFilterNumberSql); }, 20, false},
        {"filter `Title LIKE 'Chicken*'`", [](S& s) { filterZestrel(s, kFilterLike); },
         [](S& s) { filterBare(s, kFilterLikeSql); }, 20, false},
        {"sort `Title ASC` (all recipes)", sortZestrel, sortBare, 10, false},
        {"find `RecipeID=n` x100", findZestrel, findBare, 10, false},
        {"batch update 1,000 rows", batchZestrel, batchBare, 50, false},
        {"search `Title LIKE '%chick%' OR Directions LIKE '%crème%'` (case-folding)", searchLikeZestrel,
         searchLikeBare, 10, false},
    };
    // Each side runs an operation once, left out of the table, before it is
    // measured: the side that runs first would otherwise pay alone for a cold
    // file cache, fresh heap pages and the first sync of a freshly written file.
    for (const Op& op : ops)
        for (const auto& [side, f] : {std::pair{"zestrel", op.zestrel}, std::pair{"sqlite", op.bare}}) {
            // The side names here, "zestrel" and "sqlite", are the keys the table looks up
            // afterwards.
            const std::string name = std::string(op.label) + "/" + side;
            benchmark::RegisterBenchmark((name + " (warm-up)").c_str(), f)->Iterations(1)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(name.c_str(), f)->Iterations(op.iterations)->Unit(benchmark::kMillisecond);
        }

    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The connection is closed and the environment reset before the temporary folder is removed.
    closeZestrel();
    resetVederID();

    std::printf("\n%d cores, data file of %s\n\n", QThread::idealThreadCount(), qPrintable(g_size.describe()));
    std::printf("| operation | record-set layer (ms) | bare SQLite (ms) | ratio |\n|---|---:|---:|---:|\n");
    double startZ = 0, startB = 0;
    bool startComplete = true;
    for (const Op& op : ops) {
        auto z = reporter.ms.find(std::string(op.label) + "/zestrel");
        auto b = reporter.ms.find(std::string(op.label) + "/sqlite");
        // An operation missing a side is left out; a missing start-up operation also suppresses
        // the total, which would otherwise be a partial sum.
        if (z == reporter.ms.end() || b == reporter.ms.end()) {
            startComplete = startComplete && !op.startup;
            continue;
        }
        // A ratio above 1 means the record-set layer was slower: 12 ms against 4 ms prints 3.00x.
        std::printf("| %s | %.2f | %.2f | %.2fx |\n", op.label, z->second, b->second, z->second / b->second);
        if (op.startup) {
            startZ += z->second;
            startB += b->second;
        }
    }
    // The total sums the four start-up operations: compaction, version check, pre-load and
    // upcoming menus; startB above zero keeps the ratio from dividing by zero.
    if (startComplete && startB > 0)
        std::printf("| **start-up to the main window's data** | %.2f | %.2f | %.2fx |\n", startZ, startB, startZ / startB);
    return 0;
}
