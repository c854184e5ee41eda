#include "datafile/datafilecheck.h"

#include "data/errorboxes.h"
#include "data/errors.h"
#include "data/globals.h"
#include "data/vederid.h"
#include "datafile/compaction.h"
#include "datafile/damagecheck.h"
#include "datafile/numbercheck.h"
#include "datafile/startupwindow.h"
#include "datafile/upgradeframe.h"
#include "datafile/writeaccess.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace {

// Runs a statement that returns no rows through the spare record set.
bool runStatement(const QString& sql, const QVariantList& params = {})
{
    RecordSet& rs = VederID().rsUpdateQuery();
    bool ok = true;
    try {
        DataEnvironment::runAdHoc(rs, sql, params);
    } catch (...) {
        ok = false;
    }
    try {
        if (rs.isOpen())
            rs.close();
    } catch (...) {
    }
    return ok;
}

// Runs a statement that returns no rows through the spare record set; a
// failure is logged in the words `step` and `text`, then thrown on.
void runOrThrow(const QString& sql, const QString& step, const QString& text)
{
    RecordSet& rs = VederID().rsUpdateQuery();
    const auto closeSet = [&rs] {
        try {
            if (rs.isOpen())
                rs.close();
        } catch (...) {
        }
    };
    try {
        DataEnvironment::runAdHoc(rs, sql);
    } catch (...) {
        logQuietly(step, text);
        closeSet();
        throw;
    }
    closeSet();
}

// The table and its stamp row in one transaction: a table without the row
// would read as a stamp the chain does not know at every later start. A
// failure is logged and ends the start-up in words: the file could not be
// told from one of a release this program does not know.
void createSettingsTable()
{
    Transaction tx(VederID().deVidur());
    runOrThrow(QStringLiteral("CREATE TABLE ZLInfo (theName varchar(64) COLLATE NOCASE NOT NULL,"
                              "theValue varchar(255) COLLATE NOCASE,"
                              "Primary Key(theName) ) "),
               QStringLiteral("Table Creation"), QStringLiteral("ZLInfo could not be created."));
    runOrThrow(QStringLiteral("insert into ZLInfo Values ('version','not yet')"), QStringLiteral("ZLInfo update"),
               QStringLiteral("Version Number could not be stamped"));
    try {
        tx.commit();
    } catch (...) {
        logQuietly(QStringLiteral("Table Creation"), QStringLiteral("ZLInfo could not be created."));
        throw;
    }
}

// The stored stamp; the empty text when the row is missing, holds no value or
// cannot be read, which the chain treats as a stamp it does not know.
QString storedStamp()
{
    try {
        RecordSet& rs = DataEnvironment::runAdHoc(
            VederID().rsSelectQuery(), QStringLiteral("SELECT theValue from ZLInfo where theName='version'"));
        if (rs.eof())
            return QString();
        return rs.value(QStringLiteral("theValue")).toString();
    } catch (...) {
        return QString();
    }
}

// The index the search of recipes by ingredient reads instead of the lines
// themselves; a file from before it gets it here, once.
void ensureSearchIndex()
{
    if (!runStatement(QStringLiteral("CREATE INDEX IF NOT EXISTS RecipeIngredientsIngredientRecipe "
                                     "ON RecipeIngredients(IngredientID, RecipeID)")))
        logQuietly(QStringLiteral("Index Creation"), QStringLiteral("RecipeIngredientsIngredientRecipe could not be created."));
}

// A file start-up does not take: damage is logged and handed to the caller,
// which offers the restore; a file that cannot be read is said so here.
bool refuse(const DataFileLook& look, QString* damage)
{
    if (!look.damage.isEmpty()) {
        for (const QString& line : damageLogLines(look))
            logQuietly(line);
        if (damage)
            *damage = look.damage;
        return true;
    }
    if (look.unreadable) {
        // Not damage: most often another program holds the file. Error 100
        // would call it corrupt; the words say what to do.
        logQuietly(QStringLiteral("The data file could not be read."), QStringLiteral("SQLite said: ") + look.engineText);
        msgBox(QStringLiteral("The data file could not be read.") + QStringLiteral("\r\r")
                   + failureWords(look.engineCode, look.engineText),
               vbOKOnly | vbExclamation, QStringLiteral("Zestrel"));
        return true;
    }
    return false;
}

// The pages of the file. A file of a chef's size is checked whole before it
// is compacted (a copy would rebuild a damaged index unseen); a larger one is
// read by the compaction's copy when one ran to its end, otherwise by SQLite's
// quick check. A page the copy could not read is damage, not a compaction
// passed over.
DataFileLook checkPages()
{
    const QString path = VederID().deVidur().path();
    if (QFileInfo(path).size() <= kWholeCheckMostBytes) {
        const DataFileLook look = checkDataFilePages(path, PageCheck::Whole);
        if (look.damage.isEmpty() && !look.unreadable)
            compactDataFile();
        return look;
    }
    CompactionReport compaction;
    compactDataFile(&compaction);
    if (compaction.pagesRead)
        return DataFileLook();
    if (compaction.engineCode != 0 && meansDamage(compaction.engineCode, compaction.engineText)) {
        DataFileLook look;
        look.damage = pagesDamage();
        look.engineCode = compaction.engineCode;
        look.engineText = compaction.engineText;
        return look;
    }
    return checkDataFilePages(VederID().deVidur().path());
}

// A data file the program may not write is named before anything is
// written: SQLite would open it for reading alone, and the first save fail.
bool refuseUnwritable(const QString& path)
{
    QString why;
    if (mayWriteDataFile(path, &why))
        return false;
    const QString file = QDir::toNativeSeparators(path);
    logQuietly(QStringLiteral("The data file %1 cannot be written: %2").arg(file, why));
    msgBox(QStringLiteral("Zestrel cannot write its data file %1.").arg(file) + QLatin1Char('\r')
               + QStringLiteral("Make sure the file is not read-only and you may change it, then start Zestrel again."),
           vbExclamation | vbOKOnly, QStringLiteral("Zestrel"));
    return true;
}

// All of the check but the last look; `stepped` says whether steps ran.
bool judgeAndUpgrade(StartupWindow& window, const QVector<ChainLink>& chain, QString* damage, bool& stepped)
{
    if (refuseUnwritable(VederID().deVidur().path()))
        return false;
    // Judged before anything is written: a damaged file gets no compaction,
    // no backup and no upgrade step, so that a restore finds it as it was.
    const DataFileLook look = lookAtDataFile(VederID().deVidur());
    if (refuse(look, damage))
        return false;

    window.setUpdateStatusAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    window.setUpdateStatus(QStringLiteral("This may take up to 30 minutes.  Do not exit the program."));
    window.setStatus(QStringLiteral("Compacting the Data File and Checking for errors"));
    if (refuse(checkPages(), damage))
        return false;

    window.setUpdateStatusAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    window.setUpdateStatus(QString());
    window.setStatus(QStringLiteral("Checking Data File Version"));

    window.setStatus(QStringLiteral("Starting..."));
    // A file from before the stamps gets its settings table only once the
    // copy the walk makes first is safe: until then nothing is written to it.
    bool settingsTable = look.settingsTable;
    const auto ensureSettingsTable = [&settingsTable] {
        if (!settingsTable)
            createSettingsTable();
        settingsTable = true;
    };
    // The stamp the new table would be given.
    const QString stamp = settingsTable ? storedStamp() : QStringLiteral("not yet");
    const QString running = versionStamp();
    stepped = stamp != running;
    if (stepped) {
        window.setStatus(QStringLiteral("Previous Updates..."));
        if (!walkUpgradeChain(window, stamp, chain, ensureSettingsTable))
            return false;
        ensureSettingsTable();
        QString failure;
        if (!writeVersionStamp(running, &failure))
            msgBox(QStringLiteral("The data file could not be stamped with this release of Zestrel, so its next "
                                  "start brings the file up to this release again.")
                       + QStringLiteral("\r\r") + failure,
                   vbExclamation | vbOKOnly, QStringLiteral("Zestrel"));
    }
    ensureSearchIndex();
    return true;
}

// Values another program wrote where numbers belong are named once, in the
// log one by one; the program goes on and counts them as unreadable. When the
// log cannot be written the message names the first few itself.
void nameValuesNotNumbers()
{
    constexpr int kMostNamed = 100;
    constexpr int kMostInMessage = 5;
    bool more = false;
    qint64 total = 0;
    QVector<ValueNotANumber> found;
    try {
        found = valuesNotNumbers(VederID().deVidur(), kMostNamed, &more, &total);
    } catch (const DataError& e) {
        logQuietly(QStringLiteral("The values of the data file could not be checked for numbers."),
                   QStringLiteral("SQLite said: ") + e.detail());
        return;
    }
    if (found.isEmpty())
        return;
    bool logged = true;
    const auto log = [&logged](const QString& line) {
        try {
            writeLog(line);
        } catch (const std::exception&) {
            logged = false;
        }
    };
    for (const ValueNotANumber& value : found) {
        log(notANumberLogLine(value));
        if (!logged)
            break;   // the log cannot be written: the message names them
    }
    if (more && logged)
        log(QStringLiteral("More values are not numbers where numbers belong; the first %1 are named.")
                .arg(kMostNamed));
    const QString lead = QStringLiteral("Some values in the data file are not numbers where numbers belong; they count as "
                                        "unreadable.");
    if (logged) {
        msgBox(lead + QStringLiteral(" ZLLog.txt names them. File > Restore puts back a backup."),
               vbExclamation | vbOKOnly, QStringLiteral("Zestrel"));
        return;
    }
    QString text = lead + QStringLiteral("\r");
    const qsizetype named = std::min<qsizetype>(found.size(), kMostInMessage);
    for (qsizetype i = 0; i < named; ++i)
        text += QStringLiteral("\r") + capitalized(notANumberPlace(found[i])) + QLatin1Char('.');
    if (total > named)
        text += QStringLiteral("\r") + (total - named == 1 ? QStringLiteral("1 more value is not a number.")
                                                          : QStringLiteral("%1 more values are not numbers.")
                                                                .arg(total - named));
    text += QStringLiteral("\r\rZLLog.txt could not be written. File > Restore puts back a backup.");
    msgBox(text, vbExclamation | vbOKOnly, QStringLiteral("Zestrel"));
}

} // namespace

bool checkDataFile(StartupWindow& window, QString* damage)
{
    bool stepped = false;
    if (!judgeAndUpgrade(window, upgradeChain(), damage, stepped))
        return false;
    // A file already of this release had its tables looked at before anything
    // ran; one the steps brought up may still lack what they could not give it.
    if (stepped) {
        const QString left = damageAfterUpgrade(VederID().deVidur());
        if (damage)
            *damage = left;
        if (!left.isEmpty())
            return false;
    }
    nameValuesNotNumbers();
    return true;
}

bool checkDataFile(StartupWindow& window, const QVector<ChainLink>& chain, QString* damage)
{
    bool stepped = false;
    return judgeAndUpgrade(window, chain, damage, stepped);
}
