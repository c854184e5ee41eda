// Damaged export files: mutants of a valid file (flipped bytes, cut short,
// elements repeated or missing, huge fields, bad encodings), with the digest
// made right again so that the body is read. Each is imported into a fresh
// data file: nothing may crash or hang, and afterwards either nothing was
// written or exactly what the report says.
//
// ZL_FUZZ_MUTANTS sets the number of mutants (default 2000), ZL_FUZZ_SEED the seed.

#include "exchangefixture.h"

#include "exchange/ansitext.h"
#include "exchange/exportrecipes.h"
#include "exchange/importrecipes.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// Ends the run when one import takes longer than a minute: a hang.
class Watchdog {
public:
    // The thread wakes every 200 ms and reads m_since, where a nonzero value means an import is
    // running; once one has run more than 60000 ms it prints the mutant's number and aborts the
    // whole process, so a hang ends the run with its cause named instead of blocking it.
    Watchdog()
        : m_thread([this] {
            while (!m_stop) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                const qint64 since = m_since.load();
                if (since > 0 && QDateTime::currentMSecsSinceEpoch() - since > 60000) {
                    std::fprintf(stderr, "import of mutant %d hangs\n", m_mutant.load());
                    std::abort();
                }
            }
        })
    {
    }
    // m_stop is set before the join; the thread sees it after at most one 200 ms sleep, so
    // destruction can wait that long.
    ~Watchdog()
    {
        m_stop = true;
        m_thread.join();
    }
    void start(int mutant)
    {
        // The mutant is stored before the time, so when the thread sees a nonzero time it reports
        // this mutant.
        m_mutant = mutant;
        m_since = QDateTime::currentMSecsSinceEpoch();
    }
    // Zero turns the check off, since the thread only acts when since > 0.
    void stop() { m_since = 0; }

private:
    std::atomic<bool> m_stop{false};
    // Milliseconds since the epoch at which the current import began; 0 while no import runs.
    std::atomic<qint64> m_since{0};
    std::atomic<int> m_mutant{0};
    std::thread m_thread;
};

class Mutator {
public:
    // The same seed gives the same run of mutants, so a failure reported with its seed and number
    // can be repeated.
    explicit Mutator(quint32 seed) : m_random(seed) {}

    // One to three damages to the body.
    QByteArray mutate(QByteArray body)
    {
        // bounded(3) yields 0 to 2, so one to three damages, each drawn from eight kinds; the
        // default case takes 7.
        const int damages = 1 + int(m_random.bounded(3));
        for (int i = 0; i < damages; ++i) {
            switch (m_random.bounded(8)) {
            case 0: flipBytes(body); break;
            // bounded(size + 1) can return the size itself, so a cut may leave the body whole or,
            // with 0, empty it.
            case 1: body.truncate(int(m_random.bounded(body.size() + 1))); break;
            case 2: repeatElement(body); break;
            case 3: dropElement(body); break;
            case 4: hugeField(body); break;
            case 5: badEncoding(body); break;
            case 6: swapTags(body); break;
            default: numberEdge(body); break;
            }
        }
        return body;
    }

private:
    // A random index into b, or 0 for an empty array; callers that index with it check for
    // emptiness first, while inserting at 0 is valid on an empty array.
    int at(const QByteArray& b) { return b.isEmpty() ? 0 : int(m_random.bounded(b.size())); }

    void flipBytes(QByteArray& b)
    {
        // Up to eight rounds, each XORing a byte with a one-bit mask; the loop stops early if the
        // body is empty.
        for (int n = 1 + int(m_random.bounded(8)); n > 0 && !b.isEmpty(); --n)
            b[at(b)] = char(b[at(b)] ^ (1 << m_random.bounded(8)));
    }
    // A whole element <X>...</X> around a random position, or -1.
    bool element(const QByteArray& b, int& from, int& to)
    {
        // Only tag names made of letters with no attributes match, such as <Recipe>; the static
        // pattern is built once and shared by all calls.
        static const QRegularExpression re(QStringLiteral("<([A-Za-z]+)>"));
        // fromLatin1 maps each byte to one character, so indices found in the text are byte
        // indices in b.
        const QString text = QString::fromLatin1(b);
        QList<QRegularExpressionMatch> opens;
        for (auto it = re.globalMatch(text); it.hasNext();)
            opens << it.next();
        if (opens.isEmpty())
            return false;
        const QRegularExpressionMatch m = opens[int(m_random.bounded(opens.size()))];
        // The first close tag of the same name after the open tag is taken, so for nested elements
        // of one name this is the inner one's close.
        const int end = int(text.indexOf(QStringLiteral("</") + m.captured(1) + QLatin1Char('>'), m.capturedEnd()));
        if (end < 0)
            return false;
        from = int(m.capturedStart());
        // Three extra characters cover "</" and ">": a </Title> found at 100 gives to = 100 + 5 +
        // 3 = 108, just past its '>'.
        to = end + int(m.captured(1).size()) + 3;
        return true;
    }
    void repeatElement(QByteArray& b)
    {
        int from, to;
        // One to three extra copies go in right after the element, so it appears two to four
        // times.
        if (element(b, from, to))
            b.insert(to, b.mid(from, to - from).repeated(1 + int(m_random.bounded(3))));
    }
    void dropElement(QByteArray& b)
    {
        int from, to;
        if (element(b, from, to))
            b.remove(from, to - from);
    }
    void hugeField(QByteArray& b)
    {
        // Finds the next '>' at or after a random position and inserts 30000 to 229999 copies of
        // one fill byte just after it, so a field or the text between tags grows huge.
        const int gt = int(b.indexOf('>', at(b)));
        if (gt < 0)
            return;
        const char fill[] = {'x', '9', '&', '<', ' ', '\xC3'};
        b.insert(gt + 1, QByteArray(30000 + int(m_random.bounded(200000)), fill[m_random.bounded(6)]));
    }
    void badEncoding(QByteArray& b)
    {
        // Explicit lengths keep the NUL entry at one byte rather than ending at it.
        static const QByteArray bad[] = {QByteArray("\xC3", 1),      QByteArray("\xFF\xFE", 2),
                                         QByteArray("\xED\xA0\x80", 3), QByteArray("\0", 1),
                                         QByteArray("\xE2\x82", 2),   QByteArray("&#0;&bogus;&", 12),
                                         QByteArray("\x1A\x01\x7F\x81", 4)};
        b.insert(at(b), bad[m_random.bounded(7)]);
    }
    void swapTags(QByteArray& b)
    {
        int from, to;
        if (!element(b, from, to))
            return;
        // The last "</" before to is the chosen element's own close tag; it is replaced by a close
        // tag of one of seven names, which usually no longer matches the open tag.
        const int close = int(b.lastIndexOf("</", to - 1));
        const QByteArray names[] = {"Recipe", "RecipeList", "IngrList", "RecipeIngredientList", "RecipeID", "Title",
                                    "IngredientID"};
        const QByteArray name = names[m_random.bounded(7)];
        b.replace(close, to - close, "</" + name + ">");
    }
    void numberEdge(QByteArray& b)
    {
        int from, to;
        if (!element(b, from, to))
            return;
        // The text between the open tag's '>' and its close tag is replaced by an edge value:
        // negative, past 32-bit and 64-bit range, in float notation, empty, or with a comma or
        // spaces.
        const int gt = int(b.indexOf('>', from));
        const int close = int(b.lastIndexOf("</", to - 1));
        if (gt < 0 || close <= gt)
            return;
        const QByteArray values[] = {"-1", "0", "2147483648", "99999999999999999999", "1e308", "NaN", "", "-0",
                                     "1,5", " 12 "};
        b.replace(gt + 1, close - gt - 1, values[m_random.bounded(10)]);
    }

    // Every damage draws from this one generator, so the order of draws fixes each mutant.
    QRandomGenerator m_random;
};

class ImportFuzzTest : public ExchangeTest {
protected:
    // The rows an import adds to, summed up so that any change shows.
    QString contents()
    {
        // A count plus the sum of rowids per table, so deleting and inserting equal numbers of
        // rows still changes the result; SQLite's total() gives 0.0 on an empty table, keeping the
        // concatenation from turning NULL.
        QStringList out;
        for (const char* table : {"Ingredients", "Recipes", "RecipeIngredients"})
            out << scalar(QStringLiteral("SELECT count(*) || '/' || total(rowid) FROM %1").arg(QLatin1String(table)))
                       .toString();
        return out.join(QLatin1Char(' '));
    }
    qint64 rows(const char* table) { return count(QLatin1String(table)); }
    // Whether a text the import writes holds a control character but tab, CR or LF.
    bool holdsControl()
    {
        for (const char* table : {"Ingredients", "Recipes", "RecipeIngredients"}) {
            // Every column of every row is read as text, and the record set is closed both on the
            // early return and after each table.
            RecordSet& rs = DataEnvironment::runAdHoc(VederID().rsSelectQuery(),
                                                      QStringLiteral("SELECT * FROM ") + QLatin1String(table));
            for (; !rs.eof(); rs.moveNext())
                for (int i = 0; i < rs.fieldCount(); ++i)
                    for (QChar c : rs.value(i).toString())
                        if (isExchangeControl(c.unicode())) {
                            rs.close();
                            return true;
                        }
            rs.close();
        }
        return false;
    }
};

// What a success report says was imported; false when there is no such report.
bool reported(const QVector<ShownMessage>& messages, qint64& ingredients, qint64& recipes)
{
    // The first message with a success or finished title counts; a figure missing from its prompt
    // is taken as 0.
    for (const ShownMessage& m : messages) {
        // A whole import, or one that left some rows out and says so.
        if (m.title != QStringLiteral("Import Successful") && m.title != QStringLiteral("Import Finished"))
            continue;
        static const QRegularExpression ingr(QStringLiteral("Ingredients Imported: (\\d+)"));
        static const QRegularExpression reci(QStringLiteral("Recipes Imported: (\\d+)"));
        ingredients = ingr.match(m.prompt).hasMatch() ? ingr.match(m.prompt).captured(1).toLongLong() : 0;
        recipes = reci.match(m.prompt).hasMatch() ? reci.match(m.prompt).captured(1).toLongLong() : 0;
        return true;
    }
    return false;
}

} // namespace

TEST_F(ImportFuzzTest, DamagedFilesNeverCrashHangOrWriteOtherThanReported)
{
    addIngredient(5, QStringLiteral("Flour"));   // standard: not written, named by id
    addIngredient(100007, QStringLiteral("Salt & Pepper"), 57);
    addIngredient(100009, QStringLiteral("Crème fraîche"));
    // Title and directions carry markup characters, CRLF and accented letters, so the export holds
    // escaped and non-ASCII text for mutants to break.
    addRecipe(100005, QStringLiteral("Main <dish> & \"more\""), QStringLiteral("Mix & stir\r\nBake <hot>\r\nÉté über"));
    addRecipe(100008, QStringLiteral("Sub"));
    addLine(100005, 100007, 1);
    addLine(100005, 5, 2);
    addLine(100005, 0, 3, 100008);
    addLine(100008, 100009, 1);
    QList<qint64> ids{100005};
    ui->fileAnswers.push_back(file(QStringLiteral("good.zle")));
    doExportRecipes(ids);
    const QByteArray good = read(file(QStringLiteral("good.zle")));
    // 8 is the length of "<export>"; the body is everything between that tag and the last
    // </export>.
    const qsizetype open = good.indexOf("<export>"), close = good.lastIndexOf("</export>");
    ASSERT_GT(open, 0);
    ASSERT_GT(close, open);
    const QByteArray body = good.mid(open + 8, close - open - 8);
    // This proves exportFile rebuilds the real layout from a body, so a wrapped mutant differs
    // from a real file only in its body.
    ASSERT_EQ(exportFile(body), good) << "the export file's layout changed";

    // A fresh data file for every mutant, copied from this one; it holds the
    // standard ingredient the main recipe uses, so the base imports whole.
    freshDataFile();
    addIngredient(5, QStringLiteral("Flour"));
    resetVederID();
    // The bytes of this data file are written back before every mutant, so each import starts from
    // the same state.
    const QByteArray fresh = read(path(QStringLiteral("VIDUR.mdb")));
    // The duplicates dialog is answered with cmdImport so that the import goes on with no user.
    ui->modalHandlers.insert(QStringLiteral("frmImportDuplicates"), [](QWidget* w) {
        w->findChild<QAbstractButton*>(QStringLiteral("cmdImport"))->click();
    });

    ui->messages.clear();
    ui->fileAnswers.push_back(file(QStringLiteral("good.zle")));
    // The unmutated body must import whole: ingredients 100007 and 100009 (5 is standard), both
    // recipes and their four lines.
    ASSERT_TRUE(doImportRecipes());
    ASSERT_EQ(ui->messages.last().prompt,
              QStringLiteral("Import Successful.\r\n\r\nIngredients Imported: 2\r\nRecipes Imported: 2"));
    ASSERT_EQ(rows("RecipeIngredients"), 4);

    const int mutants = envNumber("ZL_FUZZ_MUTANTS", 2000);
    const quint32 seed = quint32(envNumber("ZL_FUZZ_SEED", 14));
    Mutator mutator(seed);
    Watchdog watchdog;
    int imported = 0;
    for (int n = 0; n < mutants; ++n) {
        const QByteArray mutant = mutator.mutate(body);
        // Most mutants carry a digest made right; some keep the old one.
        const QByteArray bytes = n % 10 == 9 ? good.left(open + 8) + mutant + good.mid(close) : exportFile(mutant);
        write(file(QStringLiteral("mutant.zle")), bytes);
        // The reset comes before the snapshot is written back, and the figures before the import
        // are read from the restored file.
        resetVederID();
        write(path(QStringLiteral("VIDUR.mdb")), fresh);
        const QString before = contents();
        const qint64 ingredientsBefore = rows("Ingredients"), recipesBefore = rows("Recipes");

        ui->messages.clear();
        ui->fileAnswers.push_back(file(QStringLiteral("mutant.zle")));
        watchdog.start(n);
        // The return value is ignored; the outcome is judged from the messages and the rows.
        doImportRecipes();
        watchdog.stop();

        SCOPED_TRACE(QStringLiteral("mutant %1 of seed %2").arg(n).arg(seed).toStdString());
        ASSERT_FALSE(VederID().deVidur().inTransaction());
        qint64 ingredients = 0, recipes = 0;
        // With a report, the row growth must equal the reported figures exactly, and no line may
        // point to a recipe that is not there.
        if (reported(ui->messages, ingredients, recipes)) {
            ++imported;
            EXPECT_EQ(rows("Ingredients") - ingredientsBefore, ingredients);
            EXPECT_EQ(rows("Recipes") - recipesBefore, recipes);
            // Every new line belongs to a new recipe.
            EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM RecipeIngredients WHERE RecipeID NOT IN "
                                            "(SELECT RecipeID FROM Recipes)")).toLongLong(), 0);
        } else {
            // Without a report, counts and rowid sums of all three tables must be unchanged.
            EXPECT_EQ(contents(), before);
        }
        EXPECT_EQ(scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_FALSE(holdsControl()) << "a control character was stored";
        // On any failure the mutant's bytes are kept in the temp folder and FAIL ends the test at
        // this mutant.
        if (HasFailure()) {
            write(file(QStringLiteral("failed.zle")), bytes);
            QFile::copy(file(QStringLiteral("failed.zle")), QDir::temp().filePath(QStringLiteral("zestrel-fuzz-failed.zle")));
            FAIL() << "kept in " << QDir::temp().filePath(QStringLiteral("zestrel-fuzz-failed.zle")).toStdString();
        }
    }
    std::printf("fuzz figures: %d mutants, seed %u, %d imported in part or whole\n", mutants, seed, imported);
    // With no mutant reported as imported, the run only exercised rejection, never the writing
    // path.
    EXPECT_GT(imported, 0) << "no mutant reached the writing: the mutants are too coarse";
}
