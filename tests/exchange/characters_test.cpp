// What characters travel: an export asks before it writes "?" for the ones
// its code page cannot hold, an import stores no control character, and the
// code page's own characters come back exactly.

#include "exchangefixture.h"

#include "exchange/ansitext.h"
#include "exchange/exportrecipes.h"
#include "exchange/importrecipes.h"
#include "exchange/unwritable.h"
#include "platform/msgbox.h"

#include <QWidget>

namespace {

// Exercises how recipe and ingredient text crosses an export and a later import through the
// ExchangeTest fixture. Rows are added to the data file and doExportRecipes writes a file whose
// path comes from the scripted ui answers. freshDataFile then stands in for another installation
// before doImportRecipes reads the file back. The ui records each message shown in messages and
// takes msgAnswers and fileAnswers in the order the export and import ask for them. storedTexts
// and holdsControl confirm afterwards that no text kept in the exchanged tables holds a character
// isExchangeControl reports.
class CharactersTest : public ExchangeTest {
protected:
    // Every text the exchanged tables hold, one per value.
    QStringList storedTexts()
    {
        QStringList texts;
        // These are the three tables an export writes and an import fills; a text in any other
        // table is not checked.
        for (const char* table : {"Ingredients", "Recipes", "RecipeIngredients"}) {
            RecordSet& rs = DataEnvironment::runAdHoc(VederID().rsSelectQuery(),
                                                      QStringLiteral("SELECT * FROM ") + QLatin1String(table));
            // Each row is walked and only values whose type is QString are kept, so numeric
            // columns are skipped.
            for (; !rs.eof(); rs.moveNext())
                for (int i = 0; i < rs.fieldCount(); ++i)
                    if (rs.value(i).typeId() == QMetaType::QString)
                        texts << rs.value(i).toString();
            // The set is closed before the loop asks runAdHoc for the next table's rows.
            rs.close();
        }
        return texts;
    }
    bool holdsControl(const QStringList& texts)
    {
        // Each UTF-16 unit is tested on its own, so both halves of a surrogate pair are checked;
        // the first match returns true, and an empty list gives false.
        for (const QString& t : texts)
            for (QChar c : t)
                if (isExchangeControl(c.unicode()))
                    return true;
        return false;
    }
    // The single value scalar returns is read as a string; a NULL result gives an empty string.
    QString text(const QString& sql) { return scalar(sql).toString(); }
};

// The accented Latin letters and the dash are expected back as themselves in the file, while
// U+0150 and U+2713 are expected as "?", so one title carries both kinds.
const QString kGulyas = QStringLiteral("Guly\u00E1s \u0150rs\u00E9g style \u2013 P\u00F6rk\u00F6lt \u2713");
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");   // U+1F600, a surrogate pair

TEST_F(CharactersTest, TheExportNamesWhatItsFileCannotHoldAndWritesQuestionMarksOnlyAfterYes)
{
    // The check mark in the ingredient's name makes the ingredient an item of its own in the
    // question.
    addIngredient(100007, QStringLiteral("Pepper \u2713"));
    addRecipe(100005, kGulyas, QStringLiteral("Stir \u2192 serve ") + kEmoji);
    // A control character in a title is named in the question by its code, as U+001A.
    addRecipe(100008, QStringLiteral("Sub\u001Astock"));
    addRecipe(100009, QStringLiteral("Plain \u00FCber"));
    addLine(100005, 100007, 1);
    // This line makes Sub travel as a sub-recipe of 100005, although only 100005 and 100009 are
    // selected.
    addLine(100005, 0, 2, 100008);
    // The fraction lands on the line of ingredient 100007, so it is listed under the recipe that
    // owns the line, not under the ingredient.
    exec(QStringLiteral("UPDATE RecipeIngredients SET Preparation = 'diced \u2153' WHERE IngredientID = 100007"));

    // The items appear in this order: 100005 with its characters from the title, the directions,
    // then the line, then Sub, then the ingredient. Lines are joined by "\r", each character is
    // named once per item, and " and " joins the last two characters.
    const QString question =
        QStringLiteral("Some characters cannot be written to an export file:\r")
        + kGulyas + QStringLiteral(": \u0150, \u2713, \u2192, ") + kEmoji + QStringLiteral(" and \u2153\r")
        + QStringLiteral("Sub?stock: U+001A\r") + QStringLiteral("Pepper \u2713: \u2713\r")
        + QStringLiteral("Export with \"?\" in their place?");

    // No, or Enter on the default button: nothing is asked for or written.
    for (int answer : {int(vbNo), ScriptedBackend::kEnter}) {
        // doExportRecipes can append sub-recipes to the list it is given, so each round builds the
        // list anew.
        QList<qint64> ids{100005, 100009};
        ui->messages.clear();
        // kEnter presses the default button, which vbDefaultButton2 makes No, so it must act like
        // an explicit No.
        ui->msgAnswers.push_back(answer);
        // A save answer is queued so that a dialog opened in error would really write a file.
        ui->fileAnswers.push_back(file(QStringLiteral("out.zle")));
        doExportRecipes(ids);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].title, QStringLiteral("Export"));
        EXPECT_EQ(ui->messages[0].prompt, question);
        EXPECT_EQ(ui->messages[0].flags, vbYesNo | vbQuestion | vbDefaultButton2);
        // An empty fileTitles shows that the question came before any save dialog.
        EXPECT_TRUE(ui->fileTitles.isEmpty());
        EXPECT_TRUE(QDir(files->path()).isEmpty());
        // The unused answer is dropped so the next round's queue holds only its own.
        ui->fileAnswers.clear();
    }

    QList<qint64> ids{100005, 100009};
    ui->messages.clear();
    // With Yes and no existing file nothing more is asked, so exactly two messages follow: the
    // question and the success report.
    ui->msgAnswers.push_back(vbYes);
    ui->fileAnswers.push_back(file(QStringLiteral("out.zle")));
    doExportRecipes(ids);
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[1].title, QStringLiteral("Export Successful"));
    const QByteArray bytes = read(file(QStringLiteral("out.zle")));
    // One "?" per character, the emoji's pair included; no control byte.
    EXPECT_TRUE(bytes.contains("<Title>Guly\xE1s ?rs\xE9g style \x96 P\xF6rk\xF6lt ?</Title>"));
    EXPECT_TRUE(bytes.contains("<Directions>Stir ? serve ?</Directions>"));
    EXPECT_TRUE(bytes.contains("<Preparation>diced ?</Preparation>"));
    EXPECT_TRUE(bytes.contains("<Name>Pepper ?</Name>"));
    // The control character in Sub's title becomes "?", so no control byte reaches the file.
    EXPECT_TRUE(bytes.contains("<Title>Sub?stock</Title>"));
    EXPECT_TRUE(bytes.contains("<Title>Plain \xFC" "ber</Title>"));
    // decodeAnsi turns the bytes back into text, so the same control check used on stored data
    // applies to the file.
    EXPECT_FALSE(holdsControl({decodeAnsi(bytes)}));

    // The data file is replaced, so the import finds none of the rows added above and counts each
    // one as new.
    freshDataFile();
    ui->messages.clear();
    ui->fileAnswers.push_back(file(QStringLiteral("out.zle")));
    ASSERT_TRUE(doImportRecipes());
    EXPECT_EQ(ui->messages.last().prompt,
              QStringLiteral("Import Successful.\r\n\r\nIngredients Imported: 1\r\nRecipes Imported: 3"));
    // group_concat over a title-ordered subquery gives one fixed string covering all three titles.
    EXPECT_EQ(text(QStringLiteral("SELECT group_concat(Title, '|') FROM (SELECT Title FROM Recipes ORDER BY Title)")),
              QStringLiteral("Guly\u00E1s ?rs\u00E9g style \u2013 P\u00F6rk\u00F6lt ?|Plain \u00FCber|Sub?stock"));
    EXPECT_EQ(text(QStringLiteral("SELECT Directions FROM Recipes WHERE Title LIKE 'Guly%'")),
              QStringLiteral("Stir ? serve ?"));
    // IngrRecipeID 0 picks the plain ingredient line; the sub-recipe line keeps the fixture's
    // 'chopped'.
    EXPECT_EQ(text(QStringLiteral("SELECT Preparation FROM RecipeIngredients WHERE IngrRecipeID = 0")),
              QStringLiteral("diced ?"));
    EXPECT_EQ(text(QStringLiteral("SELECT Name FROM Ingredients")), QStringLiteral("Pepper ?"));
    // The import itself must not bring a control character back, even though "?" stood in for one
    // on export.
    EXPECT_FALSE(holdsControl(storedTexts()));
}

// Each character once, in the order met; a surrogate pair is one; tab, CR
// and LF travel; C1 controls and lone surrogates do not.
TEST_F(CharactersTest, EachUnwritableCharacterIsNamedOnceAndTheQuestionStaysShort)
{
    // Each case pairs a text with the code points collectUnwritable should append, in first-met
    // order. A repeated U+0150 and two emoji give three entries, and the emoji is reported as
    // 0x1F600, not as its two halves. NUL, DEL and the C1 codes are reported, while tab, CR and LF
    // are not.
    const struct {
        QString text;
        QList<char32_t> found;
    } cases[] = {
        {QStringLiteral("\u00E4\u00F6\u00FC\u00DF\u2013\u201E\u201C\u20AC\t\r\n"), {}},
        {QStringLiteral("\u0150\u2713\u0150 ") + kEmoji + kEmoji, {0x150, 0x2713, 0x1F600}},
        {QStringLiteral("a\u001A\u0000b\u007F\u0081\u009D"), {0x1A, 0x0, 0x7F, 0x81, 0x9D}},
        {QString(QChar(0xD800)) + QStringLiteral("x"), {0xD800}},
    };
    for (const auto& c : cases) {
        QList<char32_t> found;
        // found starts empty for each case, so the comparison sees only what this text appends.
        collectUnwritable(c.text, found);
        // The text is printed with a failure to name the case.
        EXPECT_EQ(found, c.found) << c.text.toStdString();
    }

    // Ten characters and ten lines at most; line ends in a title are blanks.
    UnwritableItem many{QStringLiteral("Many\r\nlines"), {}};
    // Twelve characters from U+2460 up, two more than the ten an item line lists.
    for (char32_t c = 0x2460; c < 0x2460 + 12; ++c)
        many.characters << c;
    QList<UnwritableItem> items{many};
    // Eleven further items, each with U+001A, make twelve items, two more than the ten lines
    // shown.
    for (int i = 1; i <= 11; ++i)
        items << UnwritableItem{QStringLiteral("R%1").arg(i), {0x1A}};
    // Splitting on "\r" gives the heading at index 0, ten items at 1 to 10, "and 2 more ..." at 11
    // and the closing question at 12, which is 13 parts.
    const QStringList lines = unwritableQuestion(items).split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 13);
    // The "\r\n" in the title shows as two spaces, which also keeps the split above from breaking
    // this item.
    EXPECT_EQ(lines[1], QStringLiteral("Many  lines: \u2460, \u2461, \u2462, \u2463, \u2464, \u2465, \u2466, \u2467, "
                                       "\u2468, \u2469 and 2 more"));
    // Index 10 holds R9 because R1 sits at index 2, after the many-character item.
    EXPECT_EQ(lines[10], QStringLiteral("R9: U+001A"));
    EXPECT_EQ(lines[11], QStringLiteral("and 2 more recipes or ingredients"));
    EXPECT_EQ(lines[12], QStringLiteral("Export with \"?\" in their place?"));
}

// A file another program wrote with control bytes: each is stored as "?",
// the report counts them, and the duplicate check then knows the title.
TEST_F(CharactersTest, ControlBytesOfAFileAreStoredAsQuestionMarksAndCounted)
{
    // The body holds seven control bytes: 0x01 and 0x7F in the name, 0x1A in the title, 0x81, NUL
    // and 0x9D in the directions, and 0x1B in the preparation. The tab and CR LF in the directions
    // are ones that travel.
    const QByteArray body = QByteArray("<IngrList><Ingredient><IngredientID>100007</IngredientID>\r\n"
                                       "<Name>Salt\x01\x7F</Name>\r\n</Ingredient>\r\n</IngrList>\r\n"
                                       "<RecipeList><Recipe><RecipeID>100005</RecipeID>\r\n<Servings>4</Servings>\r\n<Title>Soup\x1A</Title>\r\n<Cost>2</Cost>\r\n"
                                       "<Directions>a\tb\r\nc\x81")
                            + QByteArray(1, '\0')
                            + QByteArray("d\x9D</Directions>\r\n<RecipeIngredientList><RecipeIngredient>"
                                         "<IngredientID>100007</IngredientID>\r\n<IngrRecipeID>0</IngrRecipeID>\r\n"
                                         "<Preparation>\x1B" "chopped</Preparation>\r\n</RecipeIngredient>\r\n"
                                         "</RecipeIngredientList>\r\n</Recipe>\r\n</RecipeList>\r\n");
    // exportFile wraps the body with a digest that matches its length, so the import accepts the
    // file.
    write(file(QStringLiteral("control.zle")), exportFile(body));

    ui->fileAnswers.push_back(file(QStringLiteral("control.zle")));
    ASSERT_TRUE(doImportRecipes());
    // The prompt is printed if the title shows that the import was refused.
    EXPECT_EQ(ui->messages.last().title, QStringLiteral("Import Successful")) << ui->messages.last().prompt.toStdString();
    EXPECT_EQ(ui->messages.last().prompt,
              QStringLiteral("Import Successful.\r\n\r\nIngredients Imported: 1\r\nRecipes Imported: 1\r\n"
                             "Characters replaced with \"?\": 7"));
    EXPECT_EQ(text(QStringLiteral("SELECT Name FROM Ingredients")), QStringLiteral("Salt??"));
    EXPECT_EQ(text(QStringLiteral("SELECT Title FROM Recipes")), QStringLiteral("Soup?"));
    // Tab and CR LF are kept while the three controls become "?".
    EXPECT_EQ(text(QStringLiteral("SELECT Directions FROM Recipes")), QStringLiteral("a\tb\r\nc??d?"));
    EXPECT_EQ(text(QStringLiteral("SELECT Preparation FROM RecipeIngredients")), QStringLiteral("?chopped"));
    EXPECT_FALSE(holdsControl(storedTexts()));

    // The same file again finds what the first import stored.
    QStringList duplicates;
    // The handler runs when the form of that name is shown modally; it records the window title
    // and closes the form.
    ui->modalHandlers.insert(QStringLiteral("frmImportDuplicates"), [&](QWidget* w) {
        duplicates << w->windowTitle();
        w->close();
    });
    ui->fileAnswers.push_back(file(QStringLiteral("control.zle")));
    // The second import returns false after the duplicates form opened once, for ingredients.
    EXPECT_FALSE(doImportRecipes());
    EXPECT_EQ(duplicates, QStringList{QStringLiteral("Duplicate Ingredients Possible")});
}

TEST_F(CharactersTest, TheCodePagesOwnCharactersRoundTripWithoutAQuestion)
{
    // Every character here is expected in the file as a byte of its own, so the exported file must
    // hold no "?".
    const QString title = QStringLiteral("K\u00E4se\u00DFpa\u00DF \u2013 \u201EOma\u2019s\u201C \u00E9t\u00E9 \u20AC5");
    const QString directions = QStringLiteral("R\u00FChren\u2026\r\n\u00BD Tasse \u00D6l\t\u00A0\u2022 fertig");
    addIngredient(100007, QStringLiteral("Gr\u00FC\u00DFe \u201Efein\u201C"));
    addRecipe(100005, title, directions);
    addLine(100005, 100007, 1);
    QList<qint64> ids{100005};
    ui->fileAnswers.push_back(file(QStringLiteral("de.zle")));
    doExportRecipes(ids);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].title, QStringLiteral("Export Successful"));
    // None of the texts contain "?", so any "?" in the file could only be a replacement.
    EXPECT_FALSE(read(file(QStringLiteral("de.zle"))).contains('?'));

    freshDataFile();
    ui->messages.clear();
    ui->fileAnswers.push_back(file(QStringLiteral("de.zle")));
    ASSERT_TRUE(doImportRecipes());
    // With nothing replaced, the report leaves out its count line.
    EXPECT_FALSE(ui->messages.last().prompt.contains(QStringLiteral("replaced")));
    // Exact equality shows that each character, and the CR LF, tab and no-break space in the
    // directions, came back unchanged.
    EXPECT_EQ(text(QStringLiteral("SELECT Title FROM Recipes")), title);
    EXPECT_EQ(text(QStringLiteral("SELECT Directions FROM Recipes")), directions);
    EXPECT_EQ(text(QStringLiteral("SELECT Name FROM Ingredients")), QStringLiteral("Gr\u00FC\u00DFe \u201Efein\u201C"));
}

} // namespace
