#include "datafile/damagecheck.h"

#include "data/backup.h"
#include "data/connection.h"
#include "data/errors.h"
#include "data/globals.h"
#include "data/recordset.h"
#include "data/sqlrows.h"
#include "datafile/schemacheck.h"
#include "datafile/upgradeframe.h"

#include <QFile>
#include <QtEndian>

#include <exception>

namespace {

const QByteArray kHeaderString("SQLite format 3\0", 16);
constexpr int kHeaderSize = 100;

// What the header says of the file's length, against its length on disk.
bool cutShort(const QByteArray& header, qint64 fileSize)
{
    if (header.size() < kHeaderSize)
        return true;   // not even the whole header
    const auto at = [&](int offset) { return qFromBigEndian<quint32>(header.constData() + offset); };
    quint32 pageSize = qFromBigEndian<quint16>(header.constData() + 16);
    if (pageSize == 1)
        pageSize = 65536;
    const bool pageSizeValid = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    // The page count is valid only when written by the same change as the
    // counter beside it; older writers left it stale.
    const quint32 pages = at(28);
    const bool pagesValid = pages > 0 && at(24) == at(92);
    return pageSizeValid && pagesValid && qint64(pages) * pageSize > fileSize;
}

bool hasTable(const QStringList& tables, const char* name)
{
    return tables.contains(QLatin1String(name), Qt::CaseInsensitive);
}

bool hasColumn(Connection& conn, const char* table, const char* column)
{
    SqlRows info(conn, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {QString::fromLatin1(table)});
    while (info.next())
        if (info.text(0).compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

struct SchemaRead {
    QStringList tables;
    QString stamp;
    bool stamped = false;
};

// The table names and the version stamp. The first read takes the file's
// shared lock, which is where SQLite rolls back a hot journal.
SchemaRead readSchema(Connection& conn)
{
    SchemaRead out;
    out.tables = conn.tableNames();
    if (hasTable(out.tables, "ZLInfo")) {
        SqlRows stamp(conn, QStringLiteral("SELECT theValue FROM ZLInfo WHERE theName='version'"));
        if (stamp.next()) {
            out.stamp = stamp.text(0);
            out.stamped = true;
        }
    }
    return out;
}

QString missingDamage(const QStringList& missing)
{
    return missing.isEmpty() ? QString() : missing.first() + QStringLiteral(" is missing.");
}

// The parts the program needs; those it does not use are logged and dropped.
QStringList requiredParts(const QStringList& missing)
{
    QStringList required;
    for (const QString& part : missing) {
        if (unusedSchemaPart(part))
            logQuietly(QStringLiteral("The data file lacks ") + part
                       + QStringLiteral(", which Zestrel does not use; the file is used as it is."));
        else
            required << part;
    }
    return required;
}

} // namespace

DataFileLook lookAtDataFile(Connection& conn)
{
    DataFileLook look;
    if (conn.isOpen())
        conn.close();

    SchemaRead schema;
    int code = 0;
    try {
        conn.open();
        schema = readSchema(conn);
    } catch (const DataError& e) {
        code = e.code();
        look.engineText = e.detail();
    } catch (const std::exception& e) {
        code = -1;
        look.engineText = QString::fromUtf8(e.what());
    }
    look.engineCode = code > 0 ? code : 0;

    // The bytes as they are once any journal has been rolled back.
    QFile file(conn.path());
    QByteArray header;
    qint64 size = -1;
    if (file.open(QIODevice::ReadOnly)) {
        size = file.size();
        header = file.read(kHeaderSize);
        file.close();
    }

    if (size == 0) {
        look.damage = QStringLiteral("it is empty.");
    } else if (size > 0 && !header.startsWith(kHeaderString)) {
        look.damage = QStringLiteral("it is not a data file this program can read.");
    } else if (size > 0 && cutShort(header, size)) {
        look.damage = QStringLiteral("it is shorter than its contents say.");
    } else if (code != 0) {
        if (meansDamage(code, look.engineText))
            look.damage = QStringLiteral("it is not a data file this program can read.");
        else
            look.unreadable = true;
    }
    if (!look.damage.isEmpty() || look.unreadable) {
        conn.close();
        return look;
    }

    try {
        look.settingsTable = hasTable(schema.tables, "ZLInfo");
        if (!look.settingsTable) {
            // The releases that came with the stamps added these; a file
            // holding either lost its stamps, and no step may run on it again.
            if (hasTable(schema.tables, "MenuShoppingItems") || hasColumn(conn, "rptMenuProduction", "sequence"))
                look.damage = QStringLiteral("its settings table ZLInfo is missing.");
        } else if (schema.stamped && schema.stamp == versionStamp()) {
            look.missing = requiredParts(missingSchemaParts(conn));
            look.damage = missingDamage(look.missing);
        }
    } catch (const DataError& e) {
        look.engineText = e.detail();
        look.engineCode = e.code();
        if (meansDamage(e.code(), look.engineText))
            look.damage = QStringLiteral("it is not a data file this program can read.");
        else
            look.unreadable = true;
    }
    conn.close();
    return look;
}

QString pagesDamage()
{
    return QStringLiteral("some of its pages cannot be read.");
}

DataFileLook checkDataFilePages(const QString& path, PageCheck how)
{
    DataFileLook look;
    look.settingsTable = true;
    QStringList problems;
    try {
        Connection own;
        own.open(path);
        {
            // A few problems name the damage well enough for the log.
            SqlRows check(own, how == PageCheck::Whole ? QStringLiteral("PRAGMA integrity_check(5)")
                                                       : QStringLiteral("PRAGMA quick_check(5)"));
            while (check.next())
                problems << check.text(0).simplified();   // one log line each
        }
        own.close();
    } catch (const DataError& e) {
        look.engineCode = e.code();
        look.engineText = e.detail();
        if (meansDamage(e.code(), e.detail()))
            look.damage = pagesDamage();
        else
            look.unreadable = true;
        return look;
    }
    if (problems != QStringList{QStringLiteral("ok")}) {
        look.damage = how == PageCheck::Whole ? integrityDamage(problems) : pagesDamage();
        look.engineText = problems.join(QStringLiteral("; "));
    }
    return look;
}

bool unusedSchemaPart(const QString& part)
{
    // The keys the 2.5 upgrade gives the customer link tables; a table that
    // already had a key keeps it instead. Rows are written and read by their
    // customer and what they link to, never by these.
    static const QStringList unused = {QStringLiteral("FavoriteRecipes.id"), QStringLiteral("ExcludeIngredients.Id"),
                                       QStringLiteral("NutritionalParametersToCustomers.Id")};
    return unused.contains(part, Qt::CaseInsensitive);
}

QStringList damageLogLines(const DataFileLook& look)
{
    const QString lead = QStringLiteral("The data file is damaged: ");
    QStringList lines;
    if (look.missing.isEmpty())
        lines << lead + look.damage;
    for (const QString& part : look.missing)
        lines << lead + part + QStringLiteral(" is missing.");
    if (!look.engineText.isEmpty())
        lines << QStringLiteral("SQLite said: ") + look.engineText;
    return lines;
}

namespace {

// What the upgrade steps from each stamp add, the table alone when the step
// creates or remakes it whole. A stamp walks every step after it.
struct ReleaseAdds {
    const char* from;   // the first stamp whose files lack these
    QStringList parts;
};

const QList<ReleaseAdds>& releaseAdds()
{
    static const QList<ReleaseAdds> adds = {
        {"not yet", {QStringLiteral("Units.UnitType")}},
        {"1.3 build 203",
         {QStringLiteral("Recipes.ExMeats"), QStringLiteral("Recipes.ExStarches"), QStringLiteral("Recipes.ExVegetables"),
          QStringLiteral("Recipes.ExFruits"), QStringLiteral("Recipes.ExNFMilk"), QStringLiteral("Recipes.ExFats"),
          QStringLiteral("Recipes.ExOtherCarbs"), QStringLiteral("Recipes.DietPoints"), QStringLiteral("Recipes.Cost"),
          QStringLiteral("RecipesToMenus.Cost"), QStringLiteral("rptRecipeScaleIngredients"),
          QStringLiteral("Menus.Total"), QStringLiteral("Menus.Tax"), QStringLiteral("Menus.SubTotal"),
          QStringLiteral("Menus.BillingNotes"), QStringLiteral("MenuBilling")}},
        {"2.0 build 37",
         {QStringLiteral("FavoriteRecipes.id"), QStringLiteral("ExcludeIngredients.Id"),
          QStringLiteral("NutritionalParametersToCustomers.Id"), QStringLiteral("rptRecipeScaleIngredients.Amount"),
          QStringLiteral("rptMenu"), QStringLiteral("rptMenuProduction"), QStringLiteral("MenuLabels.servicedate2"),
          QStringLiteral("Menus.ShoppingNotes"), QStringLiteral("MenuShoppingItems")}},
        {"2.5 build 49", {QStringLiteral("rptMenuProduction.sequence")}},
    };
    return adds;
}

// The parts the steps from `stamp` on give a file: from the release the
// stamp names, every later release's. A stamp between two (2.0 build 36,
// 2.5 build 48) walks on to the next without a step of its own.
QStringList addedAfter(const QString& stamp)
{
    static const QStringList order = {QStringLiteral("not yet"), QStringLiteral("1.3 build 203"),
                                      QStringLiteral("2.0 build 36"), QStringLiteral("2.0 build 37"),
                                      QStringLiteral("2.5 build 48"), QStringLiteral("2.5 build 49")};
    const qsizetype at = order.indexOf(stamp);
    QStringList parts;
    if (at < 0)
        return parts;
    for (const ReleaseAdds& r : releaseAdds())
        if (order.indexOf(QLatin1String(r.from)) >= at)
            parts += r.parts;
    return parts;
}

// Whether `part` is one of `added`, or a column of a table in it.
bool addedPart(const QStringList& added, const QString& part)
{
    const QString table = part.section(QLatin1Char('.'), 0, 0);
    return added.contains(part, Qt::CaseInsensitive) || added.contains(table, Qt::CaseInsensitive);
}

} // namespace

QStringList missingForRelease(Connection& conn, const QString& stamp)
{
    QStringList missing;
    for (const QString& part : missingSchemaParts(conn))
        if (!unusedSchemaPart(part))
            missing << part;
    if (stamp == versionStamp() || stamp.startsWith(QLatin1String("2.6")))
        return missing;
    const QStringList added = addedAfter(stamp);
    missing.removeIf([&](const QString& part) { return addedPart(added, part); });
    return missing;
}

QString damageAfterUpgrade(Connection& conn)
{
    DataFileLook look;
    try {
        look.missing = requiredParts(missingSchemaParts(conn));
    } catch (const DataError&) {
        return QString();   // read a moment ago by the steps: its errors speak for themselves later
    }
    look.damage = missingDamage(look.missing);
    if (!look.damage.isEmpty())
        for (const QString& line : damageLogLines(look))
            logQuietly(line);
    return look.damage;
}
