// Shared helpers: amount text and kitchen fractions, input checks, error
// boxes, the log file, the required-file check and money texts.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <optional>
#include <stdexcept>

#include "data/amounts.h"
#include "data/globals.h"
#include "data/utilities.h"
#include "platform/backend.h"
#include "platform/msgbox.h"

namespace {

// Answers boxes through the scripted backend and gives each test its own
// program folder; restores the folder, the current folder and the locale.
class UtilitiesTest : public ::testing::Test {
protected:
    // The backend is set and the old values are saved before the ASSERT, so TearDown can still
    // restore everything if the temporary folder could not be made. gsAppPath then points at that
    // folder, which is where writeLog and checkRequiredFiles look.
    void SetUp() override
    {
        setPlatformBackend(&ui);
        savedAppPath = gsAppPath;
        savedCurrent = QDir::currentPath();
        savedLocale = QLocale();
        ASSERT_TRUE(folder.isValid());
        gsAppPath = folder.path();
    }
    // The current folder is restored because fileExists tests and checkRequiredFiles move it into
    // the temporary folder. Clearing the backend keeps later tests from reaching this fixture's
    // ui.
    void TearDown() override
    {
        setPlatformBackend(nullptr);
        gsAppPath = savedAppPath;
        QDir::setCurrent(savedCurrent);
        QLocale::setDefault(savedLocale);
    }
    void touch(const QString& name)
    {
        QFile f(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Gives an empty array when the file cannot be opened, so a missing log and an empty log look
    // alike here; the empty-log test checks that the file exists separately.
    QByteArray readFile(const QString& name)
    {
        QFile f(QDir(folder.path()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A fresh fixture per test, so ui.beeps and ui.messages start from nothing in each test.
    ScriptedBackend ui;
    // QTemporaryDir deletes the folder and every file the test made in it when the fixture is
    // destroyed.
    QTemporaryDir folder;
    QString savedAppPath, savedCurrent;
    QLocale savedLocale;
};

// ---- amount text -------------------------------------------------------

TEST(AmountText, ParseFraction)
{
    // A blank numerator counts as 0: "/4" is 0, and "12 /4" reads as 12 plus 0/4. A blank after
    // the slash is allowed ("1/ 2" is 0.5), and an improper fraction such as "10/4" gives 2.5.
    const struct { const char* text; double value; } cases[] = {
        {"", 0},        {"2", 2},      {"3/4", 0.75}, {"1 1/2", 1.5}, {"2 2/3", 2.0 + 2.0 / 3.0},
        {"10/4", 2.5},  {"1/ 2", 0.5}, {"12 /4", 12}, {"/4", 0},      {"0", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(parseFraction(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(AmountText, ParseFractionRefusesTextThatIsNoNumber)
{
    // A stray letter is not dropped: the whole text is refused with std::invalid_argument.
    EXPECT_THROW(parseFraction(QStringLiteral("2a")), std::invalid_argument);
}

// A stored amount text is read as parseFraction reads a fraction, or not at
// all: a division by 0 is no number either. A decimal reads alike in every
// locale, and a group sign makes no number ("1.500" is never 1500 in German).
// An exponent, "inf", "nan" or anything beyond 99,999 is no amount.
TEST(AmountText, StoredTextIsReadOrNotRead)
{
    // A plain TEST has no TearDown, so the default locale is saved here and put back after the
    // loop.
    const QLocale saved;
    // The bound is checked on the value a fraction makes, not on its parts: "199998/2" is 99999
    // and passes, while "199999/2" and "99999 1/2" make 99999.5 and fail. Any sign, even on a
    // value that would fit, is refused.
    const struct { const char* text; std::optional<double> value; } cases[] = {
        {"a handful", std::nullopt}, {"1/0", std::nullopt}, {"0/0", std::nullopt}, {"3 4", std::nullopt},
        {"", 0.0}, {"1 1/2", 1.5}, {"1.5", 1.5}, {"2", 2.0}, {" 2 ", 2.0}, {".5", 0.5}, {"-2", std::nullopt}, {"+2", std::nullopt}, {"+-2", std::nullopt},
        {"1,5", std::nullopt}, {"1,500", std::nullopt}, {"1.500", 1.5},
        {"99999", 99999.0}, {"99999.0", 99999.0}, {"-99999", std::nullopt}, {"100000", std::nullopt},
        {"a handful/2", std::nullopt}, {"abc/4", std::nullopt}, {"-1/2", std::nullopt}, {"1e3/2", std::nullopt},
        {"1/2e5", std::nullopt}, {"1/2/3", std::nullopt}, {"2 cups/3", std::nullopt}, {"1/ 2", 0.5},
        {"99999.5", std::nullopt}, {"99999 1/2", std::nullopt}, {"199998/2", 99999.0}, {"199999/2", std::nullopt},
        {"99999999999999999999", std::nullopt}, {"-99999999999999999999", std::nullopt},
        {"1e308", std::nullopt}, {"1e2", std::nullopt}, {"1E2", std::nullopt}, {"inf", std::nullopt},
        {"-inf", std::nullopt}, {"nan", std::nullopt}, {"infinity", std::nullopt}, {"0x10", std::nullopt},
        {"-", std::nullopt}, {".", std::nullopt}, {"1.2.3", std::nullopt},
    };
    // The same table runs in the C, US English and German locales; German swaps the decimal and
    // group signs, so equal results show that the reading ignores the default locale.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        for (const auto& c : cases)
            EXPECT_EQ(readAmountText(QString::fromLatin1(c.text)), c.value) << c.text << " " << locale.name().toStdString();
    }
    QLocale::setDefault(saved);
}

// A line counts what its text reads; Amount only behind a Null text, and
// only within the bound a typed amount keeps.
TEST(AmountText, LineAmountCountsTheTextItShows)
{
    const QVariant null;
    // Text wins whenever it is not Null: "1" over Amount 200 gives 1, and empty text over 200
    // gives 0. Behind a Null text, Amount counts only as a number from 0 to 99,999; a Null Amount
    // is 0, while 100000, 1e308, -2 or text in Amount gives nothing.
    const struct { QVariant text; QVariant amount; std::optional<double> value; } cases[] = {
        {QStringLiteral("1 1/2"), 1.5, 1.5},   {QStringLiteral("1"), 200.0, 1.0},      {QString(""), 200.0, 0.0},
        {QStringLiteral("abc"), 2.0, std::nullopt}, {QStringLiteral("a handful/2"), 0.0, std::nullopt},
        {null, 2.5, 2.5},    {null, null, 0.0},   {null, 0.0, 0.0},   {null, 99999.0, 99999.0},
        {null, 100000.0, std::nullopt}, {null, 1e308, std::nullopt}, {null, -2.0, std::nullopt},
        {null, QStringLiteral("12 EUR"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lineAmount(c.text, c.amount), c.value) << c.text.toString().toStdString() << " / " << c.amount.toString().toStdString();
}

TEST(AmountText, FormatFraction)
{
    // The fraction is rounded up, not to the nearest, to the next of 1/8, 1/4, 1/3, 3/8, 1/2, 5/8,
    // 2/3, 3/4, 7/8 or a whole, unless it lies within 0.00005 of one. So 0.126 gives 1/4 though
    // 1/8 is nearer, 2.9 carries to 3, and 0.00004 gives empty text.
    const struct { double value; const char* text; } cases[] = {
        {0, ""},          {0.00004, ""},    {0.125, "1/8"},   {0.126, "1/4"}, {0.2, "1/4"},
        {0.3, "1/3"},     {1.0 / 3, "1/3"}, {0.34, "3/8"},    {0.4, "1/2"},   {0.5, "1/2"},
        {0.6, "5/8"},     {0.65, "2/3"},    {0.7, "3/4"},     {0.8, "7/8"},   {0.95, "1"},
        {1, "1"},         {1.5, "1 1/2"},   {5.0 / 3, "1 2/3"}, {2.875, "2 7/8"}, {2.9, "3"},
        {3.1, "3 1/8"},   {2.25, "2 1/4"},  {0.05, "1/8"},    {0.9, "1"},
        // within 0.00005 of a listed fraction stays that fraction
        {0.12504, "1/8"}, {0.87504, "7/8"}, {3.00004, "3"},   {0.66672, "2/3"},
        // never eight eighths
        {7.99999, "8"},   {12, "12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFraction(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(AmountText, IsValidAmountText)
{
    // Accepted shapes are a whole number, a fraction, or a whole number and a fraction with
    // exactly one blank between them, with blanks allowed around the text. Decimals, a tab, two
    // blanks, a zero denominator and 1/40000 are refused, while 1/32767 passes.
    const struct { const char* text; bool ok; } cases[] = {
        {"1 1/2", true},  {"3/4", true},   {"  2  ", true},  {"", true},     {"   ", true},
        {"1/ 2", true},   {"/4", true},    {"1/32767", true},
        {"1.5", false},   {"1/0", false},  {"1/", false},    {"1/2/3", false},
        {"1  1/2", false}, {"1/2 3", false}, {"2a", false},  {"1,5", false},
        {"3 4", false},   {"1/40000", false}, {"1/99999999999999999999", false},
        {"1\t1/2", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidAmountText(QString::fromLatin1(c.text)), c.ok) << '"' << c.text << '"';
}

// What the ingredient grid takes as typed: the shapes of isValidAmountText
// that the stored-text rule reads, so nothing typed runs beyond 99,999.
TEST(AmountText, IsValidLineAmount)
{
    // Stricter than isValidAmountText: the shape must also make at most 99,999, so "99998 7/8"
    // passes and "99999 1/2" does not.
    const struct { const char* text; bool ok; } cases[] = {
        {"1 1/2", true}, {"3/4", true}, {"", true}, {"99999", true}, {"99998 7/8", true},
        {"100000", false}, {"99999 1/2", false}, {"99999999999999999999", false}, {"1e5", false},
        {"1.5", false}, {"1/0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidLineAmount(QString::fromLatin1(c.text)), c.ok) << '"' << c.text << '"';
}

TEST(AmountText, EveryAcceptedShapeParses)
{
    // parseFraction gets the trimmed text because isValidAmountText allows blanks around it; any
    // shape the check accepts must parse without throwing.
    for (const char* t : {"1 1/2", "3/4", "  2  ", "", "1/ 2", "1/32767", "12 /4"}) {
        ASSERT_TRUE(isValidAmountText(QString::fromLatin1(t))) << t;
        EXPECT_NO_THROW(parseFraction(QString::fromLatin1(t).trimmed())) << t;
    }
}

// ---- small text helpers --------------------------------------------------

TEST(TextHelpers, UndoubleQuotes)
{
    // A doubled quote of either kind becomes one, scanning from the left, so an odd quote is left
    // over ("'''" gives "''"). A single quote next to a double quote is no pair. Blanks around the
    // text are trimmed.
    const struct { const char* in; const char* out; } cases[] = {
        {"''''", "''"},
        {"Mom''s \"\"Best\"\" Pie", "Mom's \"Best\" Pie"},
        {"Mom's Pie", "Mom's Pie"},
        {"'\"", "'\""},
        {"  Plain  ", "Plain"},
        {"'''", "''"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(undoubleQuotes(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(UtilitiesTest, IsNumericOrEmptyAcceptsNumbersAndEmptyWithoutBeep)
{
    // The C locale makes "." the decimal sign and "," the group sign, so a group sign, a leading
    // sign and a leading "$" all pass; TearDown restores the locale.
    QLocale::setDefault(QLocale::c());
    for (const char* t : {"", "12", " 12 ", "-1.5", "+3", "1,234.5", ".5", "$3.10"})
        EXPECT_TRUE(isNumericOrEmpty(QString::fromLatin1(t), true)) << t;
    EXPECT_EQ(ui.beeps, 0);
}

TEST_F(UtilitiesTest, IsNumericOrEmptyRefusesOtherTextAndBeepsOnlyWhenAsked)
{
    QLocale::setDefault(QLocale::c());
    // Exponents, inf, nan, a lone blank and fractions are no number here. With the beep flag
    // false, none of these refusals beeps.
    for (const char* t : {"abc", "1.2.3", "12a", " ", "inf", "nan", "1/2", "1e999", "1e3", "8,40"})
        EXPECT_FALSE(isNumericOrEmpty(QString::fromLatin1(t), false)) << t;
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_FALSE(isNumericOrEmpty(QStringLiteral("abc"), true));
    EXPECT_EQ(ui.beeps, 1);
}

TEST_F(UtilitiesTest, IsNumericOrEmptyReadsTheBoxInTheUsersLocale)
{
    // The box's text is read in the default locale, here German, where "," is the decimal sign.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QLineEdit box;
    box.setText(QStringLiteral("1.234,5"));
    EXPECT_TRUE(isNumericOrEmpty(&box, true));
    box.setText(QString());
    EXPECT_TRUE(isNumericOrEmpty(&box, true));
    box.setText(QStringLiteral("8.40"));   // a point is no decimal sign here
    EXPECT_FALSE(isNumericOrEmpty(&box, true));
    box.setText(QStringLiteral("zwei"));
    EXPECT_FALSE(isNumericOrEmpty(&box, true));
    // Only the two refusals beep; accepted text, including an empty box, makes no sound even with
    // the flag set.
    EXPECT_EQ(ui.beeps, 2);
}

TEST_F(UtilitiesTest, FileExistsFindsNormalFilesOnly)
{
    touch(QStringLiteral("ZLBACKUP-20261212-B1.MDB"));
    touch(QStringLiteral(".hidden.mdb"));
    QDir(folder.path()).mkdir(QStringLiteral("sub.mdb"));
    // Bare names are looked up in the current folder, so it is moved to the test folder; TearDown
    // moves it back.
    QDir::setCurrent(folder.path());

    EXPECT_TRUE(fileExists(QStringLiteral("ZLBACKUP-20261212-B1.MDB")));   // bare name, current folder
    EXPECT_TRUE(fileExists(QStringLiteral("zlbackup-20261212-b1.mdb")));   // any letter case
    EXPECT_TRUE(fileExists(QDir(folder.path()).filePath(QStringLiteral("ZLBACKUP-20261212-B1.MDB"))));
    EXPECT_FALSE(fileExists(QStringLiteral("ZLBACKUP-20261212-B2.MDB")));
    // A name starting with a dot and a folder both fail: only normal files count. An empty name is
    // never found.
    EXPECT_FALSE(fileExists(QStringLiteral(".hidden.mdb")));
    EXPECT_FALSE(fileExists(QStringLiteral("sub.mdb")));
    EXPECT_FALSE(fileExists(QString()));
}

// ---- error boxes -------------------------------------------------------

TEST_F(UtilitiesTest, ShowErrorTextsAndTitles)
{
    // Known numbers bring their own title and body. An unknown number, even a negative one, still
    // gives a box with the generic title whose body is only the number line and two breaks.
    const struct { int number; const char* title; const char* body; } cases[] = {
        {100, "Zestrel Error",
         "Zestrel Error: 100\r\rThe data file's version is reporting a non-standard\r"
         "version or has become corrupt.  Please contact the KORVA."},
        {110, "Zestrel Error", "Zestrel Error: 110\r\rLogo file is non-jpg format or corrupt."},
        {120, "Zestrel Error", "Zestrel Error: 120\r\rReport Font Invalid.  Please update before printing."},
        {202, "Backup Failed.", "Could not locate master database in current directory."},
        {501, "Report Cannot be Processed", "There is no data available to generate this report."},
        {999, "Zestrel Error", "Zestrel Error: 999\r\r"},
        {-1, "Zestrel Error", "Zestrel Error: -1\r\r"},
    };
    for (const auto& c : cases) {
        // Cleared before each case so the size check sees exactly the one box from this call;
        // showError returns vbOK for every number.
        ui.messages.clear();
        EXPECT_EQ(showError(c.number), vbOK) << c.number;
        ASSERT_EQ(ui.messages.size(), 1) << c.number;
        EXPECT_EQ(ui.messages[0].title, QString::fromLatin1(c.title)) << c.number;
        EXPECT_EQ(ui.messages[0].prompt, QString::fromLatin1(c.body)) << c.number;
        EXPECT_EQ(ui.messages[0].flags, vbExclamation | vbOKOnly) << c.number;
    }
}

// ---- log file ----------------------------------------------------------

TEST_F(UtilitiesTest, WriteLogWritesOneStampedLinePerNonEmptyText)
{
    // Empty texts are skipped and each non-empty one gets its own line; the single blank in the
    // second call counts as text.
    writeLog(QString(), QStringLiteral("Upgrade step failed"), QStringLiteral("Crème brûlée"), QString());
    writeLog(QStringLiteral(" "));   // one blank is not empty
    const QString log = QString::fromUtf8(readFile(QStringLiteral("ZLLog.txt")));

    // A stamp is year-month-day and time to the second, then one blank before the text.
    static const QRegularExpression line(
        QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d )(.*)$"));
    // Every line ends with CR LF, so splitting three lines gives four pieces, the last one empty.
    QStringList lines = log.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4) << log.toStdString();
    EXPECT_EQ(lines.takeLast(), QString());   // every line ends with CR LF
    QStringList stamps, texts;
    for (const QString& l : lines) {
        const auto m = line.match(l);
        ASSERT_TRUE(m.hasMatch()) << l.toStdString();
        stamps << m.captured(1);
        texts << m.captured(2);
    }
    EXPECT_EQ(texts, (QStringList{"Upgrade step failed", "Crème brûlée", " "}));
    // Both texts come from the first call, which stamps all its lines with one time.
    EXPECT_EQ(stamps[0], stamps[1]);   // one stamp per call
    EXPECT_EQ(log.count(u'\n'), log.count(QStringLiteral("\r\n")));   // no bare line feeds
}

TEST_F(UtilitiesTest, WriteLogWithOnlyEmptyTextsCreatesAnEmptyFile)
{
    // With nothing to write, the file is still created, and left with no bytes.
    writeLog(QString(), QString(), QString(), QString());
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("ZLLog.txt"))));
    EXPECT_TRUE(readFile(QStringLiteral("ZLLog.txt")).isEmpty());
}

TEST_F(UtilitiesTest, WriteLogAppendsToTheLogWhateverItsLetterCase)
{
    // An older log named in other letter case must be appended to, not replaced by a second file.
    QFile old(QDir(folder.path()).filePath(QStringLiteral("zllog.TXT")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier\r\n");
    old.close();

    writeLog(QStringLiteral("later"));
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("ZLLog.txt"))));
    const QByteArray log = readFile(QStringLiteral("zllog.TXT"));
    EXPECT_TRUE(log.startsWith("earlier\r\n"));
    EXPECT_TRUE(log.endsWith(" later\r\n"));
}

TEST_F(UtilitiesTest, WriteLogReportsAFileItCannotOpen)
{
    // The program folder does not exist, so the log cannot be opened, and writeLog reports that
    // with std::runtime_error.
    gsAppPath = QDir(folder.path()).filePath(QStringLiteral("no-such-folder"));
    EXPECT_THROW(writeLog(QStringLiteral("x")), std::runtime_error);
}

// ---- required files ----------------------------------------------------

TEST_F(UtilitiesTest, RequiredFilesAllPresentInAnyLetterCase)
{
    // The four files needed are vidur.mdb, eula.dat, default.jpg and logo.jpg, matched in any
    // letter case.
    for (const char* n : {"VIDUR.MDB", "eula.dat", "Default.JPG", "logo.jpg"})
        touch(QString::fromLatin1(n));
    EXPECT_TRUE(checkRequiredFiles());
    EXPECT_TRUE(ui.messages.isEmpty());
    // Even on success, the check leaves the current folder at the program folder.
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(folder.path()).canonicalPath());
}

TEST_F(UtilitiesTest, RequiredFilesOneMissing)
{
    for (const char* n : {"vidur.mdb", "EULA.dat", "default.jpg"})
        touch(QString::fromLatin1(n));
    EXPECT_FALSE(checkRequiredFiles());
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("File(s) Missing"));
    EXPECT_EQ(ui.messages[0].flags, vbExclamation | vbOKOnly);
    // The missing file is named in lower case, indented by three blanks, with CR LF line breaks
    // throughout.
    EXPECT_EQ(ui.messages[0].prompt,
              QStringLiteral("One or more files required for Zestrel to run properly is missing:\r\n\r\n"
                             "   logo.jpg\r\n"
                             "\r\nThis is most likely caused by an improper installation, or running\r\n"
                             "Zestrel from a different location then the installed path."));
}

TEST_F(UtilitiesTest, RequiredFilesTwoMissingListedInFixedOrder)
{
    touch(QStringLiteral("logo.jpg"));
    touch(QStringLiteral("EULA.dat"));
    EXPECT_FALSE(checkRequiredFiles());
    ASSERT_EQ(ui.messages.size(), 1);
    // The missing names follow the check's own list, vidur.mdb before default.jpg, not the order
    // the files were made in.
    EXPECT_EQ(ui.messages[0].prompt,
              QStringLiteral("One or more files required for Zestrel to run properly is missing:\r\n\r\n"
                             "   vidur.mdb\r\n"
                             "   default.jpg\r\n"
                             "\r\nThis is most likely caused by an improper installation, or running\r\n"
                             "Zestrel from a different location then the installed path."));
    // The current folder moves to the program folder even when files are missing.
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(folder.path()).canonicalPath());
}

} // namespace
