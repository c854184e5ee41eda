// The layout checker: every report of the catalogue, prepared on texts as
// long as cooks write them, prints every line of them, inside the printable
// area, with no text printed over another.

#include "reportfixture.h"

#include "data/globals.h"
#include "reports/reportdispatcher.h"
#include "reports/reportregistry.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QLocale>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <tuple>

namespace {

// A pool of 26 words that longText() cycles through, so every long text is built the same way on
// each run and can be rebuilt to look for it on paper.
const char* const kWords[] = {"stir", "the", "onions", "gently", "until", "golden", "then", "add", "warm", "stock",
                              "and", "simmer", "covered", "for", "twenty", "minutes", "season", "with", "salt",
                              "pepper", "fold", "in", "herbs", "just", "before", "serving"};

// Numbered paragraphs of varied length, CR LF between them; each starts with
// a tag of its own so a lost or reordered one shows.
QString longText(const QString& tag, int paragraphs)
{
    // Each paragraph opens with the tag and its number, such as "dir1", and its words follow a
    // fixed step through the word pool, so two calls with the same arguments give the same text.
    QStringList out;
    for (int p = 1; p <= paragraphs; ++p) {
        QStringList words{tag + QString::number(p)};
        // Word count per paragraph runs from 6 to 36: p=1 gives 6 + 7 = 13 words, and p=5 gives 6
        // + (35 % 31) = 10.
        const int n = 6 + (p * 7) % 31;
        for (int w = 0; w < n; ++w)
            words << QLatin1String(kWords[(p + w * 3) % std::size(kWords)]);
        out << words.join(QLatin1Char(' ')) + QLatin1Char('.');
    }
    // Paragraphs are joined by CR LF, as typed text is stored, so the reports must handle both
    // characters as one break.
    return out.join(QStringLiteral("\r\n"));
}

// The words of a text, a hyphenated word in its parts: a line may end after
// its hyphen.
QStringList words(const QString& text)
{
    // Splits at runs of blanks and also at the empty point just after each hyphen, so
    // "Hohenberg-Ravensburg" gives "Hohenberg-" and "Ravensburg". This matches any line break
    // after a hyphen. SkipEmptyParts drops the empty piece that leading blanks would give. The
    // static regex is compiled only once.
    static const QRegularExpression breaks(QStringLiteral("\\s+|(?<=-)"));
    return text.split(breaks, Qt::SkipEmptyParts);
}

// The first word of `needle` that `hay` does not hold in order, empty when all are there.
QString firstMissing(const QStringList& hay, const QStringList& needle)
{
    // A greedy in-order search. `at` moves one past each match, so a repeated word needs its own
    // later occurrence. With hay {a, b, a}, needle {a, a} matches at 0 and 2 and gives empty;
    // needle {b, b} matches at 1, finds nothing after it, and returns "b".
    qsizetype at = 0;
    for (const QString& w : needle) {
        at = hay.indexOf(w, at);
        if (at < 0)
            return w;
        ++at;
    }
    // An empty string means every word was found in order, so callers compare the result to "" and
    // a failure prints the first lost word.
    return {};
}

// Customer 1's name, street and phones, set in SetUp. The customer list prints the name as last,
// first and middle initial, and the bill prints it as first then last.
const QString kFirst = QStringLiteral("Maria-Theresia Franziska");
const QString kLast = QStringLiteral("von Hohenberg-Ravensburg");
const QString kStreet = QStringLiteral("2287 Southwest Mountain Park Boulevard, Apt 14B");
const QString kCity = QStringLiteral("Rancho Santa Margarita Heights");
const QString kHomePhone = QStringLiteral("(503) 555-0177");
const QString kWorkPhone = QStringLiteral("(503) 555-0188 ext. 4410");
const QString kOtherPhone = QStringLiteral("503.555.0199");
// A piece between its marks longer than the list's e-mail column at 7 points.
const QString kEmail = QStringLiteral("alexandrina-josephine-vanderberghe.oyelaran@northwestchefs.example.com");
// Recipe 10's title in SetUp. It is also the usedInTitle of every shopping item, so it appears on
// recipe, menu and shopping reports.
const QString kLongTitle =
    QStringLiteral("Slow-Braised Beef Short Ribs with Red Wine, Shallots, Roasted Garlic Confit and Creamy Horseradish Mash");
// The chef globals get these values in SetUp, and TearDown puts back the values that were there
// before.
const QString kCompany = QStringLiteral("Whitfield & Okonkwo Private Chef Services and Fine Provisions");
const QString kChefName = QStringLiteral("Chef de Cuisine Anneliese Montgomery-Okafor-Whitfield");
// Ingredients and preparations as long as recipes write them.
const QStringList kIngredients = {
    "Extra-virgin cold-pressed Ligurian olive oil from the Riviera di Ponente",
    "Flat-leaf Italian parsley",
    "San Marzano tomatoes, whole and peeled, packed in their own juice",
    "Fresh thyme",
    "Smoked sweet Spanish paprika (pimenton de la Vera dulce)",
};
// Matched index by index with kIngredients. The empty entry means that ingredient's sheet line has
// no comma and no preparation after the name.
const QStringList kPreparations = {
    "warmed gently and infused with rosemary, thyme and crushed garlic cloves for ten minutes",
    "finely chopped after removing the tough outer stems",
    "",
    "leaves stripped from the woody stems and lightly bruised with the back of a knife",
    "toasted",
};
// Billing item 30 of menu 100, long enough to wrap inside its column on the bill.
const QString kBilledItem =
    QStringLiteral("Delivery in insulated containers to the lake house, setup of the buffet and collection of the dishes next morning");
// A client abroad (no state) with a three-line street address, and one with
// a long name and a two-line one.
const QString kAbroadName = QStringLiteral("Friederike Wüstenhagen-Brandt");
// Joined with CR LF into the one Address field of customer 601 and of the mailing-label customers
// 703 and 705, so it prints as three lines.
const QStringList kAbroadStreet = {"Hinterhaus, 3. OG links", "c/o Familie Schneider", "Kaiserswerther Straße 117"};
const QString kAbroadCity = QStringLiteral("Düsseldorf-Oberkassel");
// Customer 602's first name, middle initial and last name in the order the mailing label prints
// them.
const QString kLongName = QStringLiteral("Maria-Theresia Franziska K von Hohenberg-Ellwangen");
// Customer 602's and customer 701's address, joined with CR LF into two lines.
const QStringList kTwoLineStreet = {"Apartment 12C, The Residences at Willow Creek", "4550 Northeast Sandy Boulevard"};

// SetUp fills the data with long texts and records. The static checks each take a prepared layout
// and its pages, so every test can run any of them on any report.
class PageLayoutTest : public ReportTest {
protected:
    // Every test in this fixture starts from these long records. TearDown undoes the global and
    // locale changes that tests make, but not the data changes.
    void SetUp() override
    {
        // The base setup runs before any row here is changed.
        ReportTest::SetUp();
        // The texts are kept as members so that test cases can look for exactly the words that
        // were written.
        directions = longText("dir", 110);
        reheating = longText("heat", 14);
        description = longText("desc", 3);
        package = longText("pack", 6);
        customerNotes = longText("note", 75);
        menuNote = longText("menu", 70);
        billingNotes = longText("bill", 12);
        shoppingNotes = longText("shop", 12);
        // Source is built again later with longText("src", 2). Because longText gives the same
        // result each time, a case can expect it without keeping it in a member.
        exec("UPDATE Recipes SET Directions=?, ReheatingInstr=?, Description=?, Package=?, Source=? WHERE RecipeID=10",
             {directions, reheating, description, package, longText("src", 2)});
        // Recipes 11 and 13 share recipe 10's directions and reheating texts, so reports across
        // several recipes or menus also print long texts for each one.
        exec("UPDATE Recipes SET ReheatingInstr=?, Directions=? WHERE RecipeID IN (11,13)", {reheating, directions});
        // Customer 1 gets 75 paragraphs of notes, many more than one page holds.
        exec("UPDATE Customers SET Notes=? WHERE CustomerID=1", {customerNotes});
        // Menu 100 holds the long note, billing and shopping texts that the menu, bill and
        // shopping reports print in full.
        exec("UPDATE Menus SET Note=?, BillingNotes=?, ShoppingNotes=? WHERE MenuID=100",
             {menuNote, billingNotes, shoppingNotes});
        // Clients and a chef as long as real ones: long names and street
        // lines, phones with blanks and extensions, long e-mail addresses, a
        // four-line address block, and a date as wide as dates come.
        exec("UPDATE Cities SET CityName='Rancho Santa Margarita Heights' WHERE CityID=1");
        // The state is picked by a name pattern, not a fixed id. With the middle initial Q, the
        // list name is last name, comma, first name, Q, which is exactly listName in the big test.
        exec("UPDATE Customers SET FirstName=?, LastName=?, MiddleInitial='Q', Address=?, CityID=1, "
             "StateID=(SELECT StateID FROM States WHERE StateName LIKE 'OR (%'), Zip='97201', HomePhone=?, WorkPhone=?, "
             "OtherPhone=?, E_mail=? WHERE CustomerID=1",
             {kFirst, kLast, kStreet, kHomePhone, kWorkPhone, kOtherPhone, kEmail});
        // Customer 2 owns the forty menus below. Its OtherPhone holds words, not a number, so a
        // phone column must wrap plain text too.
        exec("UPDATE Customers SET FirstName='Maximiliana', LastName='Oyelaran-Fitzgerald', "
             "Address='14 Old Orchard Lane, Building C, Unit 2207', OtherPhone='ask for the concierge desk', "
             "E_mail='max@ex.com' WHERE CustomerID=2");
        // Menu 100's service date. The bill test expects it in each locale's short form, for
        // example "28.12.2024" under de_DE.
        exec("UPDATE Menus SET \"Date\"='2024-12-28 00:00:00' WHERE MenuID=100");
        exec("UPDATE Recipes SET Title=? WHERE RecipeID=10", {kLongTitle});
        // The seven chef globals are saved in this exact order, because TearDown restores them by
        // index.
        saved = {gsChefCompany, gsChefName, gsChefAddress1, gsChefAddress2, gsChefAddress3, gsChefPhone, gsChefEmail};
        gsChefCompany = kCompany;
        gsChefName = kChefName;
        gsChefAddress1 = "Suite 400, The Pearl District Culinary Building";
        gsChefAddress2 = "1120 Northwest Couch Street";
        gsChefAddress3 = "Portland, OR 97209-4417";
        gsChefPhone = "(503) 555-0142 or (503) 555-0143";
        gsChefEmail = "anneliese.montgomery-okafor@whitfieldkitchen.example.com";
        // Adds 58 billing rows to menu 100 (i = 3 to 60), charged i × 1.25, so i = 4 charges 5.00.
        // Row 30 carries the long item text and the others are short, so the bill runs over
        // several pages.
        for (int i = 3; i <= 60; ++i)
            exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (100, ?, ?)",
                 {i == 30 ? kBilledItem : QStringLiteral("Item %1 of the week").arg(i), i * 1.25});
        // A recipe of 32 lines, long names and preparations among them, and
        // the shopping items they make.
        for (int i = 0; i < kIngredients.size(); ++i) {
            // The ingredient ids 9001 to 9005 match the kIngredients index plus 9001. The recipe
            // lines below depend on that.
            exec("INSERT INTO Ingredients (IngredientID, Name, PluralName, Grouping) VALUES (?,?,?,2)",
                 {9001 + i, kIngredients[i], kIngredients[i]});
            // One shopping item per ingredient for menu 100, each with its preparation and the
            // long recipe title as usedInTitle.
            exec("INSERT INTO MenuShoppingItems (MenuID, ItemName, TextAmount, Prep, include, unit, usedInTitle, "
                 "StoreSectionID) VALUES (100,?,'1 1/2',?,-1,'tbsp',?,2)",
                 {kIngredients[i], kPreparations[i], kLongTitle});
        }
        for (int line = 3; line <= 32; ++line)
            exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, "
                 "Preparation, OrderID) VALUES (10,?,0,0.5,'1/2',42,?,?)",
                 {9001 + line % 5, kPreparations[line % 5], line});
        // Forty menus of one customer.
        for (int i = 0; i < 40; ++i) {
            // Menus 200 to 239. forty in the big test lists the same ids.
            const int menu = 200 + i;
            // The dates run one day apart from 1 May 2024. Menu i's note is longText("m" + i, 2),
            // so the case expecting longText("m39", 2) is looking for the last menu's note.
            exec("INSERT INTO Menus (MenuID, CustomerID, \"Date\", Note, SubTotal, Tax, Total) VALUES (?,2,?,?,10,1,11)",
                 {menu, QDate(2024, 5, 1).addDays(i).toString("yyyy-MM-dd 00:00:00"), longText("m" + QString::number(i), 2)});
            // Each menu gets two rows, recipe 13 as type 1 and recipe 11 as type 2, with sequences
            // 1000 + 2i and 1001 + 2i, so no two rows share a sequence.
            exec("INSERT INTO RecipesToMenus (Sequence, MenuID, RecipeID, Type, StorageID, Servings, Labels, Cost) VALUES "
                 "(?,?,13,1,3,4,1,6),(?,?,11,2,2,4,1,0.5)",
                 {1000 + 2 * i, menu, 1001 + 2 * i, menu});
        }
    }

    // Runs after every test, including one whose assertions failed, so the changed chef globals
    // and locale never carry into the next test.
    void TearDown() override
    {
        // The globals are restored by the index order used when `saved` was filled.
        // QStringList::value gives an empty string for a missing index.
        gsChefCompany = saved.value(0);
        gsChefName = saved.value(1);
        gsChefAddress1 = saved.value(2);
        gsChefAddress2 = saved.value(3);
        gsChefAddress3 = saved.value(4);
        gsChefPhone = saved.value(5);
        gsChefEmail = saved.value(6);
        // Tests set the default locale to C, en_US or de_DE. Going back to the system locale keeps
        // later tests from reading numbers and dates in the wrong form.
        QLocale::setDefault(QLocale::system());
        // The base teardown runs last, after the globals it does not know about are restored.
        ReportTest::TearDown();
    }

    // No field cut: every text prints all its lines; a storage label's fixed
    // box may cut its text, which then ends with "…".
    static void checkNothingCut(const ReportLayout& layout, const QVector<ReportPage>& pages)
    {
        // Only layouts whose name starts with rptMenuLabels may cut text, because their boxes are
        // fixed.
        const bool storageLabels = layout.name().startsWith(QLatin1String("rptMenuLabels"));
        for (int p = 0; p < pages.size(); ++p)
            for (const PlacedItem& a : pages[p]) {
                // Items that are not text, and text items that show all their lines, cannot be
                // cut, so they are skipped.
                if (!a.isText() || a.hiddenLines == 0)
                    continue;
                // Any cut outside the storage labels fails here with its section and control. A
                // cut storage label passes this check but must still pass the next one.
                EXPECT_TRUE(storageLabels) << "page " << p + 1 << ": " << a.section.toStdString() << "."
                                           << a.control.toStdString() << " cuts \"" << a.text.toStdString() << "\"";
                // A cut text must show that it is cut, with U+2026 as the last character of its
                // last printed line.
                EXPECT_TRUE(a.lines.last().endsWith(QChar(0x2026))) << a.control.toStdString();
            }
    }

    // A value beside its caption in the design stays on the caption's line
    // on paper, however far the section's growth moved them.
    static void checkValuesKeepTheirCaptions(const ReportLayout& layout, const QVector<ReportPage>& pages)
    {
        // Each visible label whose trimmed caption ends in ':' counts as a caption, and its value
        // is found in the design of the same section.
        for (const ReportSection& s : layout.sections) {
            for (const ReportControl& cap : s.controls) {
                if (cap.kind != ControlKind::Label || !cap.visible || !cap.caption.trimmed().endsWith(QLatin1Char(':')))
                    continue;
                // The value is the nearest control to the right: its top within 60 units of the
                // caption's top, its left no more than 60 left of the caption's right edge, and
                // not a line or rectangle. For a caption with left 100 and width 900, the value
                // must start at 940 or further right.
                const ReportControl* value = nullptr;
                for (const ReportControl& v : s.controls)
                    if (&v != &cap && v.visible && v.kind != ControlKind::Line && v.kind != ControlKind::Rectangle
                        && qAbs(v.top - cap.top) <= 60 && v.left >= cap.left + cap.width - 60
                        && (!value || v.left < value->left))
                        value = &v;
                // A caption with no value beside it has nothing to keep on its line.
                if (!value)
                    continue;
                // A section that prints several times on a page gives several items. The k-th
                // caption is paired with the k-th value, and any extra items on either side are
                // left unpaired.
                for (int p = 0; p < pages.size(); ++p) {
                    QVector<const PlacedItem*> caps, values;
                    for (const PlacedItem& it : pages[p]) {
                        if (it.section != s.name)
                            continue;
                        if (it.control == cap.name)
                            caps << &it;
                        else if (it.control == value->name)
                            values << &it;
                    }
                    // On paper the value must sit at the same vertical offset from its caption as
                    // in the design, within 1 unit, however far the section grew above them.
                    for (int k = 0; k < qMin(caps.size(), values.size()); ++k)
                        EXPECT_NEAR(values[k]->rect.top() - caps[k]->rect.top(), value->top - cap.top, 1)
                            << layout.name().toStdString() << ": \"" << cap.caption.toStdString() << "\" and "
                            << value->name.toStdString() << " part on page " << p + 1;
                }
            }
        }
    }

    // Every page holds more of the report than one line: a kept block moves
    // whole, so no page is left with its last line.
    static void checkNoLonePage(const ReportLayout& layout, const QVector<ReportPage>& pages)
    {
        // Page header and footer sections repeat on every page, so they are left out of what
        // counts as a page's content.
        QStringList bands;
        for (const ReportSection& s : layout.sections)
            if (s.kind == SectionKind::PageHeader || s.kind == SectionKind::PageFooter)
                bands << s.name;
        for (int p = 0; p < pages.size(); ++p) {
            // The sentinels flip on the first text item. `top` is that item's top and `bottom` is
            // the lowest ink edge of any item on the page.
            double top = 1e9, bottom = -1e9;
            QStringList texts;
            for (const PlacedItem& it : pages[p])
                if (it.isText() && !bands.contains(it.section)) {
                    top = qMin(top, it.rect.top());
                    bottom = qMax(bottom, it.inkRect().bottom());
                    texts << it.text;
                }
            // Every page must hold some text besides its header and footer, even in a one-page
            // report.
            EXPECT_FALSE(texts.isEmpty()) << layout.name().toStdString() << ": page " << p + 1 << " holds no text";
            // In a report of several pages, a page whose text spans less than 400 units from top
            // to bottom counts as a lone line.
            EXPECT_FALSE(pages.size() > 1 && !texts.isEmpty() && bottom - top < 400)
                << layout.name().toStdString() << ": page " << p + 1 << " holds one line: " << texts.join(" ").toStdString();
        }
    }

    // A footer kept together never opens a page: the row above it comes along.
    static void checkNoFooterOpensAPage(const ReportLayout& layout, const QVector<ReportPage>& pages)
    {
        // The first page is skipped because nothing moved onto it. On each later page, the topmost
        // text outside the header and footer shows which section opened the page.
        for (int p = 1; p < pages.size(); ++p) {
            const PlacedItem* top = nullptr;
            for (const PlacedItem& it : pages[p]) {
                // ReportLayout::section is reached through const_cast because the check holds only
                // a const layout. Items of unknown sections are never chosen.
                const ReportSection* s = const_cast<ReportLayout&>(layout).section(it.section);
                if (it.isText() && s && s->kind != SectionKind::PageHeader && s->kind != SectionKind::PageFooter
                    && (!top || it.rect.top() < top->rect.top()))
                    top = &it;
            }
            if (!top)
                continue;
            // This lookup cannot be null, because `top` is only ever set to an item whose section
            // was found above.
            const ReportSection* s = const_cast<ReportLayout&>(layout).section(top->section);
            // A group footer marked keep-together should carry the row above it onto the new page,
            // so it must never be the first content of a page.
            EXPECT_FALSE(s->kind == SectionKind::GroupFooter && s->keepTogether)
                << layout.name().toStdString() << ": page " << p + 1 << " opens with " << s->name.toStdString() << " \""
                << top->lines.value(0).toStdString() << "\"";
        }
    }

    // A record's heading (an outermost group header) and a section kept
    // together print on one page: their captions, the letterhead's among
    // them, never part from each other.
    static void checkHeadingsWhole(const ReportLayout& layout, const QVector<ReportPage>& pages)
    {
        // The check covers outermost group headers (level 0) and any section marked keep-together.
        for (const ReportSection& s : layout.sections) {
            // A section that is neither kept together nor an outermost group header may split, so
            // it is skipped.
            if (!s.keepTogether && (s.kind != SectionKind::GroupHeader || s.level != 0))
                continue;
            // Only visible labels with a non-empty caption count. A section with fewer than two
            // such labels has nothing that could be split apart.
            QStringList captions;
            for (const ReportControl& c : s.controls)
                if (c.visible && c.kind == ControlKind::Label && !c.caption.trimmed().isEmpty())
                    captions << c.name;
            if (captions.size() < 2)
                continue;
            // On each page every caption must appear as often as the first one. A section printed
            // twice shows each caption twice, while a section split across pages would leave the
            // counts uneven.
            for (int p = 0; p < pages.size(); ++p) {
                QMap<QString, int> count;
                for (const PlacedItem& it : pages[p])
                    if (it.section == s.name && captions.contains(it.control))
                        ++count[it.control];
                for (const QString& c : captions)
                    EXPECT_EQ(count.value(c), count.value(captions.first()))
                        << layout.name().toStdString() << ": page " << p + 1 << " holds part of a " << s.name.toStdString()
                        << " (" << c.toStdString() << " " << count.value(c) << " times, " << captions.first().toStdString()
                        << " " << count.value(captions.first()) << " times)";
            }
        }
    }

    // Every page item inside the printable area and no two texts over each other.
    static void checkPlacement(const ReportLayout& layout, const QVector<ReportPage>& pages)
    {
        // The printable area is widened by 1 unit on every side, so ink that lies on the edge
        // after rounding still counts as inside.
        const QRectF area = layout.printableArea().adjusted(-1, -1, 1, 1);
        for (int p = 0; p < pages.size(); ++p) {
            const ReportPage& page = pages[p];
            for (int i = 0; i < page.size(); ++i) {
                const PlacedItem& a = page[i];
                // The ink rectangle is checked, not the design box, so text that grew past its box
                // is still caught.
                const QRectF r = a.inkRect();
                EXPECT_TRUE(r.left() >= area.left() && r.right() <= area.right() && r.top() >= area.top()
                            && r.bottom() <= area.bottom())
                    << "page " << p + 1 << ": " << a.section.toStdString() << "." << a.control.toStdString()
                    << " outside the printable area at top " << r.top() << ", bottom " << r.bottom();
                // Lines and shapes only need to be inside the area. The caption and overlap checks
                // apply to text only.
                if (!a.isText())
                    continue;
                // A caption (a Label control) must never lose lines, even where a text box could
                // be cut.
                EXPECT_FALSE(a.kind == ControlKind::Label && a.hiddenLines > 0)
                    << a.section.toStdString() << "." << a.control.toStdString() << " cuts its caption after \""
                    << a.text.toStdString() << "\"";
                // Each pair of text items is compared once, by starting j after i.
                for (int j = i + 1; j < page.size(); ++j) {
                    const PlacedItem& b = page[j];
                    if (!b.isText())
                        continue;
                    // Line boxes may touch where one's descent meets the other's
                    // ascent: glyphs stay clear of a sixth of a line there.
                    const QRectF both = r.intersected(b.inkRect());
                    // With line heights of 240 and 300 the slack is 40. An overlap up to 40 units
                    // tall passes, and so does any overlap of 1 unit or less in width.
                    const double slack = qMin(a.lineHeight, b.lineHeight) / 6;
                    EXPECT_FALSE(both.width() > 1 && both.height() > slack)
                        << "page " << p + 1 << ": " << a.control.toStdString() << " \"" << a.lines.value(0).toStdString()
                        << "\" (" << a.lines.join("/").toStdString() << " " << r.width() << "x" << r.height() << " at " << r.left() << ") over " << b.control.toStdString() << " \"" << b.lines.value(0).toStdString() << "\"";
                }
            }
        }
    }

    // A row of a label sheet: every line inside its own label, every label
    // on the grid of the first sheet (rows one under another from the top
    // margin), no line above its design place and a label's first line at it.
    static void checkLabelGrid(const ReportLayout& layout, const QVector<ReportPage>& pages)
    {
        // The loop keeps the last Detail section that has label rectangles. Reports without one
        // pass this check as it stands.
        const ReportSection* row = nullptr;
        for (const ReportSection& s : layout.sections)
            if (s.kind == SectionKind::Detail && !s.labels.isEmpty())
                row = &s;
        if (!row)
            return;
        // Returns the index of the label rectangle that holds a control's design top-left corner,
        // or -1 when no label holds it.
        const auto labelOf = [row](const ReportControl& c) {
            for (int i = 0; i < row->labels.size(); ++i)
                if (row->labels[i].contains(c.left, c.top))
                    return i;
            return -1;
        };
        // For each label, the design top of its highest text box. Labels without a text box stay
        // at INT_MAX, so none of their items are held to the grid test below.
        QVector<int> firstTop(row->labels.size(), INT_MAX);
        for (const ReportControl& c : row->controls)
            if (c.kind == ControlKind::TextBox && labelOf(c) >= 0)
                firstTop[labelOf(c)] = qMin(firstTop[labelOf(c)], c.top);
        // The number of whole rows that fit between the margins. The row index of every printed
        // item must stay below it.
        const double rowsPerPage = std::floor((ReportLayout::kPageHeight - layout.topMargin - layout.bottomMargin) / row->height);
        for (int p = 0; p < pages.size(); ++p)
            for (const PlacedItem& it : pages[p]) {
                if (it.section != row->name || !it.isText())
                    continue;
                SCOPED_TRACE("page " + std::to_string(p + 1) + ": " + it.control.toStdString() + " \"" + it.text.toStdString() + "\"");
                // const_cast is needed because ReportSection::control is not const. A printed item
                // of the row whose control is not in the design fails the check.
                const ReportControl* c = const_cast<ReportSection*>(row)->control(it.control);
                ASSERT_NE(c, nullptr);
                const int label = labelOf(*c);
                ASSERT_GE(label, 0);
                // The item's row comes from its top. The +1 keeps an item that rounding lifted
                // half a unit above its row's top in that row. With a top margin of 720 and a row
                // height of 1440, a top of 2160 gives (1441 / 1440), which is row 1.
                const int index = int(std::floor((it.rect.top() - layout.topMargin + 1) / row->height));
                EXPECT_LT(index, rowsPerPage);
                const double rowTop = layout.topMargin + index * row->height;
                // The label's design rectangle is moved to the left margin and to this row's top,
                // giving the label's place on the sheet.
                const QRectF box = QRectF(row->labels[label]).translated(layout.leftMargin, rowTop);
                EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(it.inkRect())) << "leaves its label";
                // A line may move down under a grown line above it, but never more than 1 unit
                // above its design place.
                EXPECT_GE(it.rect.top() - rowTop, c->top - 1);
                // The top text box of each label has no line above it to push it, so it must print
                // at its design place.
                if (c->top == firstTop[label])
                    EXPECT_NEAR(it.rect.top() - rowTop, c->top, 1) << "off the grid";
            }
    }

    // Clients abroad and at home with addresses as long as they come, and
    // more of them and of the labels than one sheet holds.
    void addClientsForMoreThanASheet()
    {
        // City 60 has no state, so customers there print as abroad, with only a zip after the
        // city.
        exec("INSERT INTO Cities (CityID, CityName) VALUES (60, ?)", {kAbroadCity});
        // Customer 601 lives abroad, with a NULL state and a three-line street. It is the customer
        // of menu 300, billed below.
        exec("INSERT INTO Customers (CustomerID, FirstName, LastName, Address, CityID, StateID, Zip, Deleted) VALUES "
             "(601, 'Friederike', 'Wüstenhagen-Brandt', ?, 60, NULL, '40212', 0)",
             {kAbroadStreet.join("\r\n")});
        // Customer 602 has a middle initial, a state and a zip+4, and a two-line street.
        exec("INSERT INTO Customers (CustomerID, FirstName, MiddleInitial, LastName, Address, CityID, StateID, Zip, Deleted) "
             "VALUES (602, 'Maria-Theresia Franziska', 'K', 'von Hohenberg-Ellwangen', ?, 1, "
             "(SELECT StateID FROM States WHERE StateName LIKE 'OR (%'), '97213-2211', 0)",
             {kTwoLineStreet.join("\r\n")});
        // 28 guests alternate between home and abroad. An even i gets city 1 and state 5, an odd i
        // gets city 60 and no state. When i % 3 == 0 the zip is empty. So i = 4 gives zip "40214",
        // and i = 3 gives city 60, no state and no zip.
        for (int i = 0; i < 28; ++i)
            exec("INSERT INTO Customers (FirstName, LastName, Address, CityID, StateID, Zip, Deleted) VALUES (?,?,?,?,?,?,0)",
                 {QStringLiteral("Guest%1").arg(i), QStringLiteral("Zorn%1").arg(i), QStringLiteral("%1 Market Street").arg(i + 1),
                  i % 2 ? 60 : 1, i % 2 ? QVariant() : QVariant(5), i % 3 ? QStringLiteral("4021%1").arg(i % 10) : QString()});
        // Menu 300 belongs to the abroad customer, so the bill case "300" prints an address with
        // no state.
        exec("INSERT INTO Menus (MenuID, CustomerID, \"Date\", SubTotal, Tax, Total) VALUES (300, 601, '2026-12-18 00:00:00', 10, 1, 11)");
        // The single billing row gives menu 300's bill one line to list.
        exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (300, 'Meals', 10)");
        // Thirty storage labels of the menu: three sheets.
        exec("UPDATE RecipesToMenus SET Labels = Labels + 5 WHERE MenuID=100");
    }

    // The long texts built in SetUp, kept so test cases can expect them word for word.
    QString directions, reheating, description, package, customerNotes, menuNote, billingNotes, shoppingNotes;
    // The chef globals in the order TearDown restores them.
    QStringList saved;
};

// Every case is prepared and laid out in three locales, and all seven page checks run on it. Then
// its expected long texts must appear in order among the printed words, and, in the C locale, in
// the text read back from a PDF.
TEST_F(PageLayoutTest, EveryReportPrintsAllItsTextInsideThePageWithoutOverprinting)
{
    // A case is a report number, its selection (menu or recipe ids, a customer filter, or empty),
    // the texts it must print in full, and the label style number for the label reports.
    struct Case {
        int report;
        QString selection;
        QStringList texts;   // the long texts the report prints in full
        int labelStyle = 1;
    };
    // The extra clients and storage labels are added before any case runs, so the lists and label
    // sheets span more than one sheet.
    addClientsForMoreThanASheet();
    // The ids 200 to 239 of customer 2's forty menus, joined with commas to print all of them at
    // once.
    QStringList forty;
    for (int i = 0; i < 40; ++i)
        forty << QString::number(200 + i);
    // The name in the form the customer list prints it, last name first with the middle initial
    // after.
    const QString listName = kLast + ", " + kFirst + " Q";
    const QString billName = kFirst + " " + kLast;
    // Read after SetUp changed the globals, so the list holds the long chef values that the bills
    // must print.
    const QStringList chef = {gsChefCompany, gsChefName, gsChefAddress1, gsChefAddress2, gsChefAddress3, gsChefPhone,
                              gsChefEmail};
    // Names and preparations in columns of their own, and as one line of a recipe sheet.
    const QStringList lines = kIngredients + kPreparations;
    // The recipe sheet's form of each line: the name, then a comma and the preparation when there
    // is one. The empty preparation at index 2 leaves the name alone.
    QStringList sheetLines;
    for (int i = 0; i < kIngredients.size(); ++i)
        sheetLines << kIngredients[i] + (kPreparations[i].isEmpty() ? QString() : ", " + kPreparations[i]);
    // Each report number appears with at least one selection, and the label reports 7 and 24
    // appear once per style. An empty texts list means only the page checks apply.
    const Case cases[] = {
        {2, "100", {menuNote, description, billName, gsChefCompany, gsChefName, gsChefPhone, gsChefEmail, kLongTitle}},
        {3, "100", {reheating, kLongTitle, billName, gsChefCompany, gsChefName}},
        {12, "100", {menuNote}},
        {14, "100", {menuNote, description}},
        {16, "100", {description}},
        {2, forty.join(','), {longText("m39", 2)}},
        {4, "100", {"Nutrition Facts", kLongTitle, billName, gsChefCompany, gsChefName}},
        {30, "100", {kLongTitle, billName, gsChefCompany, gsChefName}},
        {4, forty.join(QLatin1Char(',')), {}},
        {30, forty.join(QLatin1Char(',')), {}},
        {17, forty.join(','), {}},
        {17, "100", {billName, kLongTitle}},
        {20, "100", QStringList{billingNotes, billName, kStreet, kCity + ", OR 97201", kHomePhone, kEmail, kBilledItem} + chef},
        {20, "300", QStringList{kAbroadName, kAbroadCity + ", 40212"} + kAbroadStreet},
        {29, "100", QStringList{shoppingNotes, billName, kLongTitle} + lines},
        {10, "100", QStringList{directions, reheating, kLongTitle, billName} + sheetLines},
        {6, "10", QStringList{description, directions, reheating, package, "Nutrition Facts", kLongTitle} + sheetLines},
        {28, "10", QStringList{directions, reheating, kLongTitle} + sheetLines},
        {15, "10,11", QStringList{description, directions, longText("src", 2), package, reheating, kLongTitle} + lines},
        {27, "10", QStringList{kLongTitle} + lines},
        {31, "10,11,13", {description, kLongTitle, gsChefCompany, gsChefName}},
        {18, "10", QStringList{directions, reheating, kLongTitle} + sheetLines},
        {8, "", QStringList{listName, kStreet, kCity, "OR 97201", kHomePhone, kWorkPhone, kOtherPhone, kAbroadCity, "40212",
                            "von Hohenberg-Ellwangen, Maria-Theresia Franziska K", "OR 97213-2211"}
                    + kAbroadStreet + kTwoLineStreet},
        {19, "customerid=1", {customerNotes, listName, kStreet, kCity, kHomePhone, kWorkPhone, kOtherPhone, kEmail}},
        {19, "customerid=601", QStringList{"Wüstenhagen-Brandt, Friederike", kAbroadCity, "40212"} + kAbroadStreet},
        {22, "", {billName}},
        {23, "", {billName}},
        {9, "", QStringList{kFirst + " Q " + kLast, kStreet, kCity, "OR 97201", kAbroadName, kAbroadCity, "40212", kLongName,
                            "OR 97213-2211"} + kAbroadStreet + kTwoLineStreet},
        {7, "100", {}},
        {7, "100", {}, 2},
        {7, "100", {}, 3},
        {24, "10,11", {}},
        {24, "10,11", {}, 2},
        {24, "10,11", {}, 3},
    };
    // All three nutrition panels are switched on, so the nutrition reports print their largest
    // form.
    gbMenuNutritionSummary = gbMenuNutritionExchange = gbMenuNutritionDietPoints = true;
    gbShoppingShowRecipe = true;
    // Holds the PDFs of the C-locale pass. QTemporaryDir removes the folder when it goes out of
    // scope.
    QTemporaryDir out;
    // The locale of a machine without LANG, and two with their own date forms.
    for (const char* locale : {"C", "en_US", "de_DE"}) {
        // The locale, report and style traces show which combination a failure belongs to.
        SCOPED_TRACE(locale);
        QLocale::setDefault(QLocale(QLatin1String(locale)));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.report);
            SCOPED_TRACE(c.labelStyle);
            // Maps style 2 and style 3 to their option buttons on the label options form, and any
            // other number to the default style.
            const char* style = c.labelStyle == 2 ? "opLargeFonts" : c.labelStyle == 3 ? "opCompany" : "opDefault";
            ReportLayout* layout = nullptr;
            // The label reports open the label options form, so answerLabels supplies the handler
            // that picks the style. When the amount field is enabled it also asks for seven labels
            // per recipe.
            if (c.report == 7 || c.report == 24) {
                answerLabels([style](QWidget* w) {
                    ctl<QAbstractButton>(w, style)->click();
                    if (ctl<QLineEdit>(w, "txtRecipeAmount")->isEnabled())
                        ctl<QLineEdit>(w, "txtRecipeAmount")->setText("7");   // two sheets
                });
                layout = generateReport(c.report, c.selection);
            } else {
                // The other reports take the fixture's prepared answers.
                layout = prepareAnswered(c.report, c.selection);
            }
            ASSERT_NE(layout, nullptr);
            // A fixed print date gives every run the same date text, so page lengths do not change
            // with the day the tests run.
            layout->printDate = QDate(2026, 12, 28);
            // One layout result is shared by all the checks and the word search below, so they all
            // judge the same pages.
            const QVector<ReportPage> pages = layout->layoutPages();
            checkPlacement(*layout, pages);
            checkNothingCut(*layout, pages);
            checkValuesKeepTheirCaptions(*layout, pages);
            checkLabelGrid(*layout, pages);
            checkNoLonePage(*layout, pages);
            checkHeadingsWhole(*layout, pages);
            checkNoFooterOpensAPage(*layout, pages);
            // All texts printed on all pages, joined and split by words(), so a wrap or a page
            // break between two words does not matter.
            const QStringList laidOut = words(layout->printedTexts(pages).join(QLatin1Char(' ')));
            // An e-mail address may wrap after "@" and "."; the lists' tests read it whole.
            for (const QString& text : c.texts)
                if (text != kEmail)
                    EXPECT_EQ(firstMissing(laidOut, words(text)).toStdString(), "") << layout->name().toStdString();
            // On paper, as a reader's tools read it back: once, in the C locale.
            if (QLatin1String(locale) == QLatin1String("C")) {
                // The name is made from the report name, the selection's length and the style.
                // This keeps cases with the same report apart: "100" has length 3, and the forty
                // ids joined with commas have length 40 × 3 + 39 = 159.
                const QString pdf = out.filePath(QStringLiteral("%1-%2-%3.pdf").arg(layout->name()).arg(c.selection.size()).arg(c.labelStyle));
                ASSERT_TRUE(layout->renderToPdf(pdf));
                // pdfText() returns the text read back from the written file, so this checks what
                // a reader of the PDF sees and not the layout's own lists.
                const QStringList onPaper = words(pdfText(pdf));
                ASSERT_FALSE(onPaper.isEmpty()) << "pdftotext gave nothing for " << pdf.toStdString();
                // The chef's lines are skipped here as well, because they include an e-mail
                // address.
                for (const QString& text : c.texts)
                    if (text != kEmail && !chef.contains(text))   // addresses may wrap after "@" and "."
                        EXPECT_EQ(firstMissing(onPaper, words(text)).toStdString(), "") << layout->name().toStdString();
            }
            // Unloaded after each case, so the next case with the same report prepares a fresh
            // layout.
            unloadReport(layout->name());
        }
    }
    // None of the 33 cases in any locale may show a message, such as a nothing-to-print notice.
    EXPECT_TRUE(ui->messages.isEmpty());
}

// The items of the first block of `section` whose `control` starts with `text`.
QHash<QString, const PlacedItem*> blockOf(const ReportPage& page, const QString& section, const QString& control,
                                          const QString& text)
{
    // Collects the items from the first item of `control` whose text starts with `text`, up to the
    // next item of `control`, which belongs to the next record. Items of the section printed
    // before that first match are not included.
    QHash<QString, const PlacedItem*> block;
    bool inBlock = false;
    for (const PlacedItem& it : page) {
        if (it.section != section)
            continue;
        if (it.control == control) {
            // A second item of the marking control ends the block. Until a block starts, each such
            // item is tested again.
            if (inBlock)
                break;
            // When two items of a block share a control, QHash::insert keeps the later one.
            inBlock = it.text.startsWith(text);
        }
        if (inBlock)
            block.insert(it.control, &it);
    }
    return block;
}

TEST_F(PageLayoutTest, CustomerListGrowsNameAndAddressAndBreaksPhonesAndMailOnlyAtTheirMarks)
{
    // An empty selection lists every customer, so customer 1's block sits among the others.
    ReportLayout* list = generateReport(8, "");
    ASSERT_NE(list, nullptr);
    const QVector<ReportPage> pages = list->layoutPages();
    // Customer 1's block is the one whose name starts with its last name's first word.
    const auto b = blockOf(pages.first(), "CustList_Detail", "txtFullName", "von");
    ASSERT_FALSE(b.isEmpty());
    const PlacedItem* name = b.value("txtFullName");
    // The name is compared with its lines joined and spaces tidied. The lines must hold the whole
    // name and nothing more, and there must be more than one line.
    EXPECT_EQ(name->lines.join(' ').simplified(), kLast + ", " + kFirst + " Q");
    EXPECT_GT(name->lines.size(), 1);
    const PlacedItem* street = b.value("txtAddress");
    EXPECT_EQ(street->lines.join(' ').simplified(), kStreet);
    // The lines under a grown one move down.
    EXPECT_GE(street->rect.top(), name->inkRect().bottom());
    EXPECT_GE(b.value("txtCityName")->rect.top(), street->inkRect().bottom());
    EXPECT_GE(b.value("txtCSZ")->rect.top(), b.value("txtCityName")->inkRect().bottom());
    EXPECT_EQ(b.value("txtCSZ")->text, "OR 97201");
    // Phones break at blanks only; the address after "@" and "." only.
    for (const auto& [control, phone] : {std::pair{"txtHomePhone", kHomePhone}, std::pair{"txtWorkPhone", kWorkPhone},
                                         std::pair{"txtOtherPhone", kOtherPhone}}) {
        const PlacedItem* it = b.value(control);
        ASSERT_NE(it, nullptr) << control;
        EXPECT_EQ(it->lines.join(' '), phone);
        for (const QString& line : it->lines)
            for (const QString& w : line.split(' '))
                EXPECT_TRUE(phone.split(' ').contains(w)) << control << " breaks inside " << w.toStdString();
    }
    // The address breaks after "@" and "."; its piece too long for the column
    // at 7 points breaks after its hyphens, never inside a word.
    const PlacedItem* mail = b.value("txtE_mail");
    // Joining the lines with nothing between them must give back the address, so a break adds no
    // hyphen or blank.
    EXPECT_EQ(mail->lines.join(QString()), kEmail);
    EXPECT_DOUBLE_EQ(mail->font.pointSizeF(), 7);
    // The first line ends at a hyphen inside the long piece before the "@", which shows the
    // too-long piece broke after its hyphen.
    EXPECT_TRUE(mail->lines.first().endsWith('-')) << mail->lines.first().toStdString();
    // Every line except the last must end at one of the three allowed break points.
    for (int i = 0; i + 1 < mail->lines.size(); ++i)
        EXPECT_TRUE(mail->lines[i].endsWith('@') || mail->lines[i].endsWith('.') || mail->lines[i].endsWith('-'))
            << mail->lines[i].toStdString();
    // The HTML export reads each field whole, as typed: a name, a phone or
    // an address wrapped on paper is one line there. The text export wraps
    // them within their columns, every word kept in order.
    const QString html = list->exportHtml().replace("&amp;", "&");
    for (const QString& field : {kLast + ", " + kFirst + " Q", kStreet, kWorkPhone, kEmail})
        EXPECT_TRUE(html.contains(field)) << field.toStdString();
    // Words of the text export, which must hold every field's words in order even when the export
    // wraps them inside their columns.
    const QStringList exported = words(list->exportText());
    for (const QString& field : {kLast + ", " + kFirst + " Q", kStreet, kWorkPhone})
        EXPECT_EQ(firstMissing(exported, words(field)).toStdString(), "");
    // The cell borders stretch with the block, the bottom border under all of it.
    double textBottom = 0;
    for (const PlacedItem* it : b)
        if (it->isText())
            textBottom = qMax(textBottom, it->inkRect().bottom());
    const PlacedItem* bottom = b.value("Line9");
    EXPECT_GE(bottom->rect.top(), textBottom);
    // The vertical borders start at the top of the name and reach the bottom border within 1 unit,
    // so they stretch as the block grows.
    for (const char* border : {"Line8", "Line10", "Line11", "Line12", "Line13", "Line14"}) {
        EXPECT_EQ(b.value(border)->rect.top(), name->rect.top()) << border;
        EXPECT_NEAR(b.value(border)->rect.bottom(), bottom->rect.top(), 1) << border;
    }
}

TEST_F(PageLayoutTest, MailingLabelsFitTheThirtyLabelSheet)
{
    // Forty more customers, every third (i = 0, 3, 6 and so on, 14 in all) with a street long
    // enough to force shrinking or wrapping. With the existing customers they need two sheets.
    for (int i = 0; i < 40; ++i)
        exec("INSERT INTO Customers (FirstName, LastName, Address, CityID, Deleted) VALUES (?, 'Zed', ?, 1, 0)",
             {QStringLiteral("C%1").arg(i), i % 3 ? QString("1 Elm St") : kStreet + ", North Annex, Loading Dock B"});
    ReportLayout* mailing = generateReport(9, "");
    ASSERT_NE(mailing, nullptr);
    const QVector<ReportPage> pages = mailing->layoutPages();
    // Thirty labels a sheet, so these customers fill exactly two pages.
    ASSERT_EQ(pages.size(), 2);
    bool shrunk = false, wrapped = false;
    for (const ReportPage& page : pages)
        for (const PlacedItem& it : page) {
            if (!it.isText())
                continue;
            // 3/16 inch from the left, 1/2 inch from the top, 2 3/4 inch across,
            // each label 2 5/8 by 1 inch.
            const int column = it.control.right(1).toInt() - 1;
            // A top of 3600 gives (3600 − 720) / 1440 = 2, which is row 2. The int cast truncates.
            const int row = int((it.rect.top() - 720) / 1440);
            // Column 1's label starts at 270 + 3960 = 4230 and is 3780 wide. This leaves 180 units
            // between labels across.
            const QRectF label(270 + column * 3960, 720 + row * 1440, 3780, 1440);
            EXPECT_TRUE(label.contains(it.inkRect())) << it.control.toStdString() << " \"" << it.text.toStdString()
                                                      << "\" leaves its label";
            EXPECT_LE(row, 9);
            EXPECT_GE(it.font.pointSizeF(), 7);
            // At least one label must have shrunk below the designed 9.75 points, and at least one
            // must have wrapped.
            shrunk = shrunk || it.font.pointSizeF() < 9.75;
            wrapped = wrapped || it.lines.size() > 1;
            EXPECT_EQ(it.hiddenLines, 0);
        }
    EXPECT_TRUE(shrunk);
    EXPECT_TRUE(wrapped);
}

TEST_F(PageLayoutTest, AMailingLabelShrinksAndWrapsWithinItselfAndMovesNoOtherLabel)
{
    // Customers 703 and 705 live in city 60, abroad, with no state.
    exec("INSERT INTO Cities (CityID, CityName) VALUES (60, ?)", {kAbroadCity});
    const QString oregon = "(SELECT StateID FROM States WHERE StateName LIKE 'OR (%')";
    // Five customers: 701 with a long name and a two-line street, 702 short, 703 abroad with three
    // lines, 704 with six street lines, and 705 with a very long name and three lines. By the
    // assertions below, 702 takes the middle label of the first row and 705 the middle of the
    // second.
    exec("INSERT INTO Customers (CustomerID, FirstName, MiddleInitial, LastName, Address, CityID, StateID, Zip, Deleted) "
         "VALUES (701, 'Maria-Theresia Franziska', 'K', 'Aaberg-Hohenzollern', ?, 1, " + oregon + ", '97213', 0),"
         "(702, 'Ben', NULL, 'Baker', '2 Oak St', 1, " + oregon + ", '97201', 0),"
         "(703, 'Cora', NULL, 'Cole', ?, 60, NULL, '40212', 0),"
         "(704, 'Dan', NULL, 'Dunn', ?, 1, " + oregon + ", '97202', 0),"
         "(705, 'Maria-Theresia Franziska', NULL, 'Eberhardt von Hohenberg-Schillingsfürst', ?, 60, NULL, '40212', 0)",
         {kTwoLineStreet.join("\r\n"), kAbroadStreet.join("\r\n"),
          QStringList{"Line one", "Line two", "Line three", "Line four", "Line five", "Line six"}.join("\r\n"),
          kAbroadStreet.join("\r\n")});
    // The selection is a filter on customer ids, so only these five are printed: three on the
    // first row and two on the second.
    ReportLayout* mailing = generateReport(
        9, "customerid=701 or customerid=702 or customerid=703 or customerid=704 or customerid=705");
    ASSERT_NE(mailing, nullptr);
    const QVector<ReportPage> pages = mailing->layoutPages();
    ASSERT_EQ(pages.size(), 1);
    checkPlacement(*mailing, pages);
    // The items of a control in page order, so `.value(1)` is the same control on the second row.
    QHash<QString, QVector<const PlacedItem*>> at;   // control -> its items, row by row
    for (const PlacedItem& it : pages[0])
        at[it.control] << &it;
    // Builds a control name such as txtName2 from the field and label number. A row with no item
    // for that control gives nullptr.
    const auto item = [&](const char* field, int label, int row = 0) {
        return at.value(QString("txt%1%2").arg(field).arg(label)).value(row);
    };
    const auto lines = [](const PlacedItem* it) { return words(it->lines.join(' ')); };
    // The first row across all three labels, starting at the left margin of 270 and a top of 720.
    const QRectF firstRow(270, 720, 3960 * 3, 1440);

    // The middle label prints as designed, beside a neighbour grown on either side.
    const QPair<const char*, int> designed[] = {{"Name", 144}, {"Addr", 432}, {"City", 720}, {"CSZ", 1008}};
    for (const auto& [field, top] : designed) {
        SCOPED_TRACE(field);
        EXPECT_EQ(item(field, 2)->rect.top(), firstRow.top() + top);
        EXPECT_DOUBLE_EQ(item(field, 2)->font.pointSizeF(), 9.75);
    }
    // Its neighbours print all of their lines, smaller, each label in one size.
    for (int label : {1, 3}) {
        SCOPED_TRACE(label);
        // The Name's size sets the label's size, and all four lines of that label must match it.
        const double size = item("Name", label)->font.pointSizeF();
        EXPECT_LT(size, 9.75);
        EXPECT_GE(size, 7);
        // The label's own box: label 3 starts at 270 + 2 × 3960 = 8190.
        const QRectF box(270 + (label - 1) * 3960, firstRow.top(), 3780, 1440);
        for (const char* field : {"Name", "Addr", "City", "CSZ"}) {
            EXPECT_DOUBLE_EQ(item(field, label)->font.pointSizeF(), size) << field;
            EXPECT_EQ(item(field, label)->hiddenLines, 0) << field;
            EXPECT_TRUE(box.contains(item(field, label)->inkRect())) << field;
        }
    }
    // Shrinking must keep every word of the name and of the street in order.
    EXPECT_EQ(lines(item("Name", 1)), words("Maria-Theresia Franziska K Aaberg-Hohenzollern"));
    EXPECT_EQ(lines(item("Addr", 1)), words(kTwoLineStreet.join(' ')));
    EXPECT_EQ(lines(item("Addr", 3)), words(kAbroadStreet.join(' ')));
    // An address abroad has no state, so only the zip prints on the last line.
    EXPECT_EQ(item("CSZ", 3)->text, "40212");
    // A name of two lines over a street of three: the lines close up, and
    // the city and the zip the letter needs stay on the label.
    for (const char* field : {"Name", "Addr", "City", "CSZ"}) {
        // Row index 1 means the second row's middle label, the one with the two-line name over the
        // three-line street.
        const PlacedItem* it = item(field, 2, 1);
        ASSERT_NE(it, nullptr) << field;
        EXPECT_EQ(it->hiddenLines, 0) << field;
        // The second row's middle label starts at left 4230 and top 2160.
        EXPECT_TRUE(QRectF(270 + 3960, 720 + 1440, 3780, 1440).contains(it->inkRect())) << field;
    }
    EXPECT_EQ(item("Name", 2, 1)->lines.size(), 2);
    EXPECT_EQ(lines(item("Addr", 2, 1)), words(kAbroadStreet.join(' ')));
    EXPECT_EQ(item("City", 2, 1)->text.toStdString(), kAbroadCity.toStdString());
    EXPECT_EQ(item("CSZ", 2, 1)->text.toStdString(), "40212");

}

TEST_F(PageLayoutTest, AMailingLabelKeepsItsNameCityAndZipWholeAndItsAddressGivesWay)
{
    // Seven address lines, of which only the first `count` are used in each round.
    const QStringList address = {"Northwest Catering Company", "Attn: Accounts Payable", "Building C, Third Floor",
                                 "Room 301", "Loading Dock 4, Rear Entrance", "Receiving Desk, Mail Stop 12B",
                                 "Deliveries Monday to Friday only"};
    // A plain city for all three customers, so only the middle label's address length changes.
    exec("INSERT INTO Cities (CityID, CityName) VALUES (70, 'Portland')");
    const QString oregon = "(SELECT StateID FROM States WHERE StateName LIKE 'OR (%')";
    // Beside her, a label without an address line and one with a short one.
    exec("INSERT INTO Customers (CustomerID, FirstName, LastName, Address, CityID, StateID, Zip, Deleted) VALUES "
         "(801, 'Ann', 'Aaron', NULL, 70, " + oregon + ", '97201', 0),"
         "(803, 'Zoe', 'Zeller', '9 Pine St', 70, " + oregon + ", '97203', 0)");
    // The middle label of the first row, which every line of Dana's label must stay inside.
    const QRectF middle(270 + 3960, 720, 3780, 1440);
    // Four to seven address lines: four fit at a smaller size, and each line beyond must give way.
    for (int count = 4; count <= 7; ++count) {
        SCOPED_TRACE(count);
        // Customer 802 is deleted and inserted again each round, so its address grows by one line
        // and nothing else changes.
        exec("DELETE FROM Customers WHERE CustomerID=802");
        exec("INSERT INTO Customers (CustomerID, FirstName, LastName, Address, CityID, StateID, Zip, Deleted) VALUES "
             "(802, 'Dana', 'Park', ?, 70, " + oregon + ", '97204', 0)",
             {address.mid(0, count).join("\r\n")});
        ReportLayout* mailing = generateReport(9, "customerid=801 or customerid=802 or customerid=803");
        ASSERT_NE(mailing, nullptr);
        const QVector<ReportPage> pages = mailing->layoutPages();
        ASSERT_EQ(pages.size(), 1);
        checkPlacement(*mailing, pages);
        checkLabelGrid(*mailing, pages);
        // Three customers fill one row, so each control has a single item and the hash needs no
        // list.
        QHash<QString, const PlacedItem*> at;
        for (const PlacedItem& it : pages[0])
            at.insert(it.control, &it);
        // The name, the city and the state and zip print whole, under each other.
        const QPair<const char*, QString> whole[] = {{"txtName2", "Dana Park"}, {"txtCity2", "Portland"}, {"txtCSZ2", "OR 97204"}};
        for (const auto& [control, text] : whole) {
            const PlacedItem* it = at.value(control);
            ASSERT_NE(it, nullptr) << control;
            EXPECT_EQ(it->text, text) << control;
            EXPECT_EQ(it->hiddenLines, 0) << control;
            EXPECT_TRUE(middle.contains(it->inkRect())) << control;
            // The whole fields shrink together with the street, so the label prints in one size.
            EXPECT_DOUBLE_EQ(it->font.pointSizeF(), at.value("txtAddr2")->font.pointSizeF()) << control;
        }
        const PlacedItem* street = at.value("txtAddr2");
        // The label shrinks, but not below 7 points and always below the designed 9.75.
        EXPECT_GE(street->font.pointSizeF(), 7);
        EXPECT_LT(street->font.pointSizeF(), 9.75);
        EXPECT_TRUE(middle.contains(street->inkRect()));
        // City under street, and state and zip under city. A hidden street line must not leave any
        // of them overlapping.
        EXPECT_GE(at.value("txtCity2")->rect.top(), street->inkRect().bottom());
        EXPECT_GE(at.value("txtCSZ2")->rect.top(), at.value("txtCity2")->inkRect().bottom());
        // Four lines fit; more give way from the end, the last printed saying so.
        const QStringList printed = words(street->wholeText().remove(QChar(0x2026)));
        const QStringList all = words(address.mid(0, count).join(' '));
        if (count == 4) {
            // With four lines the whole address prints at the smaller size.
            EXPECT_EQ(printed, all);
            EXPECT_EQ(street->hiddenLines, 0);
        } else {
            // From five lines on, lines are hidden and the last printed line ends with the mark.
            // At least three street lines still print.
            EXPECT_GT(street->hiddenLines, 0);
            EXPECT_TRUE(street->lines.last().endsWith(QChar(0x2026))) << street->text.toStdString();
            EXPECT_GE(street->lines.size(), 3);
            // The last printed word may be cut before the mark, so only the words before it must
            // match the start of the address.
            EXPECT_EQ(printed.mid(0, printed.size() - 1), all.mid(0, printed.size() - 1));
        }
        // The neighbours print as designed; an empty address line keeps its place.
        const QPair<const char*, int> designed[] = {{"Name", 144}, {"City", 720}, {"CSZ", 1008}};
        for (const auto& [field, top] : designed)
            for (int label : {1, 3}) {
                const PlacedItem* it = at.value(QString("txt%1%2").arg(field).arg(label));
                ASSERT_NE(it, nullptr) << field << label;
                EXPECT_EQ(it->rect.top(), 720 + top) << field << label;
                EXPECT_DOUBLE_EQ(it->font.pointSizeF(), 9.75) << field << label;
            }
        // Aaron's NULL address still gives an item in its place, but not a text one.
        EXPECT_FALSE(at.value("txtAddr1")->isText());
        // Unloaded so that the next round's generateReport reads the new address.
        unloadReport(mailing->name());
    }
}

TEST_F(PageLayoutTest, BillKeepsItsDatesBesideTheirCaptionsInTheLocalesShortForm)
{
    // The locale to set, the service date and the print date, each in that locale's short form.
    struct Case {
        const char* locale;
        const char* service;
        const char* today;
    };
    // The C locale spells the month out, en_US puts the month first, and de_DE uses dots.
    for (const Case& c : {Case{"C", "28 Dec 2024", "14 Dec 2026"}, Case{"en_US", "12/28/2024", "12/14/2026"},
                          Case{"de_DE", "28.12.2024", "14.12.2026"}}) {
        SCOPED_TRACE(c.locale);
        QLocale::setDefault(QLocale(QLatin1String(c.locale)));
        ReportLayout* bill = generateReport(20, "100");
        ASSERT_NE(bill, nullptr);
        // The print date is fixed, so "today" on the bill is predictable in each locale.
        bill->printDate = QDate(2026, 12, 14);
        const QVector<ReportPage> pages = bill->layoutPages();
        QHash<QString, const PlacedItem*> at;
        for (const PlacedItem& it : pages.first())
            at.insert(it.control, &it);
        // Under a four-line address block the captions move, and their values with them.
        EXPECT_GT(at.value("Label6")->rect.top(), 1728 + 720);
        // Text8 shares Label6's line and Label8 shares Label7's line, after both moved down.
        EXPECT_EQ(at.value("Text8")->rect.top(), at.value("Label6")->rect.top());
        EXPECT_EQ(at.value("Label8")->rect.top(), at.value("Label7")->rect.top());
        // Text8 prints menu 100's service date and Label8 prints the print date.
        EXPECT_EQ(at.value("Text8")->text, c.service);
        EXPECT_EQ(at.value("Label8")->text, c.today);
        // Each value right of its caption, on one line.
        EXPECT_GE(at.value("Text8")->inkRect().left(), at.value("Label6")->inkRect().right());
        EXPECT_EQ(at.value("Text8")->lines.size(), 1);
        // The city line joins the city, state and zip.
        EXPECT_EQ(at.value("Text10")->text, kCity + ", OR 97201");
        unloadReport(bill->name());
    }
}

TEST_F(PageLayoutTest, BillsPrintWholeNamesEverywhereAndNumberTheirPagesPerMenu)
{
    // Two menus in one run. The bill of menu 101 must fit on one page, and menu 100's bill runs
    // over the rest.
    ReportLayout* bills = generateReport(20, "100,101");
    ASSERT_NE(bills, nullptr);
    const QVector<ReportPage> pages = bills->layoutPages();
    ASSERT_GE(pages.size(), 3);
    // Menu 101's bill, the earlier, is the first page; menu 100's runs over the others.
    QStringList numbers;
    // The page number and page count in "n/total" form, one entry per page.
    for (const ReportPage& page : pages)
        numbers << QStringLiteral("%1/%2").arg(page.number).arg(page.pageCount);
    // Numbering starts again for each bill. With four pages, the list is 1/1, 1/3, 2/3, 3/3.
    QStringList expected{"1/1"};
    for (int p = 1; p < pages.size(); ++p)
        expected << QStringLiteral("%1/%2").arg(p).arg(pages.size() - 1);
    EXPECT_EQ(numbers, expected);
    // The page number must also be printed, not only stored on the page.
    EXPECT_TRUE(bills->printedTexts(pages).contains("1/1"));
    // The client's name, the company and the chef whole on paper and in both exports.
    const QString name = kFirst + " " + kLast;
    // <br> is turned into a blank before the tags are removed, so words on both sides of a break
    // stay apart. Then &nbsp; and &amp; become blank and &.
    const QString html = bills->exportHtml().replace("<br>", " ").remove(QRegularExpression("<[^>]*>")).replace("&nbsp;", " ").replace("&amp;", "&");
    // The text export, the HTML export and the paper are each searched for the fields.
    for (const QString& text : {bills->exportText(), html, bills->printedTexts(pages).join(' ')}) {
        // None of them may end a field with the cut mark.
        EXPECT_FALSE(text.contains(QChar(0x2026)));
        const QStringList all = words(text);
        for (const QString& field : {name, kCompany, kChefName, kBilledItem})
            EXPECT_EQ(firstMissing(all, words(field)).toStdString(), "");
    }
}

TEST_F(PageLayoutTest, WorksheetBordersMoveWithTheirRuleUnderAWrappedTitle)
{
    // The worksheet for recipe 10, whose long title must wrap in the header.
    ReportLayout* sheet = generateReport(27, "10");
    ASSERT_NE(sheet, nullptr);
    const QVector<ReportPage> pages = sheet->layoutPages();
    QHash<QString, const PlacedItem*> head;
    for (const PlacedItem& it : pages.first())
        if (it.section == "rptRecipe_Header")
            head.insert(it.control, &it);
    const PlacedItem* title = head.value("txtTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_GT(title->lines.size(), 1);
    // Line1 is the rule under the title. It must sit below the title's last line.
    const PlacedItem* rule = head.value("Line1");
    EXPECT_GE(rule->rect.top(), title->inkRect().bottom());
    // Borders Line2 to Line7 move down with the rule and keep their height of 285.
    for (int k = 2; k <= 7; ++k) {
        const PlacedItem* border = head.value(QStringLiteral("Line%1").arg(k));
        ASSERT_NE(border, nullptr) << k;
        EXPECT_EQ(border->rect.top(), rule->rect.top()) << k;
        EXPECT_EQ(border->rect.height(), 285) << k;
    }
}

// The items of each label printed on a sheet's rows, by control name.
QVector<QHash<QString, const PlacedItem*>> printedLabels(const ReportLayout& layout, const QVector<ReportPage>& pages,
                                                         QVector<double>* rowTops = nullptr)
{
    // The row section is found by name, so the helper fits only layouts that have
    // MenuLabels_Detail.
    const ReportSection& row = *const_cast<ReportLayout&>(layout).section("MenuLabels_Detail");
    // The key is (page, row, label). QMap keeps keys sorted, so the labels come back page by page,
    // row by row, left to right.
    QMap<std::tuple<int, int, int>, QHash<QString, const PlacedItem*>> labels;
    for (int p = 0; p < pages.size(); ++p)
        for (const PlacedItem& it : pages[p]) {
            // Items of other sections, and items whose control the row does not know, are skipped.
            const ReportControl* c = const_cast<ReportSection&>(row).control(it.control);
            if (it.section != row.name || !c)
                continue;
            // The row index is found the same way as in checkLabelGrid, with the same 1-unit
            // allowance.
            const int index = int(std::floor((it.rect.top() - layout.topMargin + 1) / row.height));
            // An item belongs to the label whose design rectangle holds its control's design
            // top-left corner.
            for (int k = 0; k < row.labels.size(); ++k)
                if (row.labels[k].contains(c->left, c->top))
                    labels[{p, index, k}].insert(it.control, &it);
        }
    // Row tops are listed in the same key order as the returned labels, so rowTops[k] belongs to
    // labels[k].
    if (rowTops) {
        rowTops->clear();
        for (auto i = labels.cbegin(); i != labels.cend(); ++i)
            *rowTops << layout.topMargin + std::get<1>(i.key()) * row.height;
    }
    // QMap::values follows key order, which keeps the labels in line with rowTops.
    return labels.values().toVector();
}

TEST_F(PageLayoutTest, StorageLabelsKeepTheirTitleAndTheirDateAndServingsLine)
{
    // The long title, which is too long for one line at the designed size.
    const QString title = QStringLiteral("Schweinefilet mit Dukkah-Kräuterkruste und Ziegenfrischkäse-Creme");
    // Too long for the large-font style's four lines, three lines at 7 points.
    const QString longer = title + QStringLiteral(", dazu glasierte Möhren, Kartoffel-Sellerie-Püree und "
                                                  "Rotweinjus vom Holzkohlegrill mit frischem Thymian");
    // The old company row is removed before the new one is inserted, so the label reads only the
    // long company name.
    exec("DELETE FROM ZLInfo WHERE theName='company'");
    exec("INSERT INTO ZLInfo VALUES ('company', ?)", {QStringLiteral("Weißmüller & Söhne – Private Küche für Feinschmecker und Feste")});
    // A long title and a short one side by side on the menu's first row.
    exec("UPDATE RecipesToMenus SET Labels=1 WHERE MenuID=100 AND Sequence=1");
    // Under de_DE the date line prints in German form, and the German title must shrink and wrap.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    // Two titles, two label reports and three styles give twelve runs.
    for (const QString& name : {title, longer})
        for (int report : {7, 24})
            for (int style = 1; style <= 3; ++style) {
                SCOPED_TRACE(name.size());
                SCOPED_TRACE(report);
                SCOPED_TRACE(style);
                exec("UPDATE Recipes SET Title=? WHERE RecipeID=10", {name});
                // The style button is clicked, and the amount is set to three per recipe when the
                // field is enabled.
                answerLabels([style](QWidget* w) {
                    ctl<QAbstractButton>(w, style == 2 ? "opLargeFonts" : style == 3 ? "opCompany" : "opDefault")->click();
                    if (ctl<QLineEdit>(w, "txtRecipeAmount")->isEnabled())
                        ctl<QLineEdit>(w, "txtRecipeAmount")->setText("3");
                });
                // Report 7 takes menu 100, and report 24 takes recipes 10 and 11.
                ReportLayout* layout = generateReport(report, report == 7 ? "100" : "10,11");
                ASSERT_NE(layout, nullptr);
                const QVector<ReportPage> pages = layout->layoutPages();
                checkPlacement(*layout, pages);
                checkLabelGrid(*layout, pages);
                checkNothingCut(*layout, pages);
                ReportSection& row = *layout->section("MenuLabels_Detail");
                QVector<double> rowTops;
                // rowTops[k] is the top of the row of labels[k], so design offsets can be compared
                // per label.
                const auto labels = printedLabels(*layout, pages, &rowTops);
                int longOnes = 0, shortOnes = 0;
                for (int k = 0; k < labels.size(); ++k) {
                    const QHash<QString, const PlacedItem*>& at = labels[k];
                    // The label is on the right when it has no txtRecipeName1. Its controls end in
                    // 2.
                    const QString side = at.contains("txtRecipeName1") ? "1" : "2";
                    const PlacedItem* recipe = at.value("txtRecipeName" + side);
                    // Labels without a recipe title cannot be judged here.
                    if (!recipe || !recipe->isText())
                        continue;
                    const ReportControl& design = *row.control("txtRecipeName" + side);
                    const double designed = design.font.pointSizeF();
                    EXPECT_EQ(recipe->hiddenLines, 0);
                    // The long title starts with a word that no short title has, which tells the
                    // two kinds apart.
                    const bool isLong = recipe->wholeText().startsWith("Schweinefilet");
                    if (isLong) {
                        ++longOnes;
                        EXPECT_EQ(words(recipe->wholeText()), words(name));
                        EXPECT_GE(recipe->font.pointSizeF(), 7);
                        // It shrinks before it wraps past its box; in the
                        // large-font style the shorter one fits as designed,
                        // and the longer one pushes the instructions down.
                        if (recipe->lines.size() * recipe->lineHeight > design.height)
                            EXPECT_DOUBLE_EQ(recipe->font.pointSizeF(), 7);
                        if (style == 2 && name == title)
                            EXPECT_DOUBLE_EQ(recipe->font.pointSizeF(), designed);
                        // Outside the large-font style, the longer title pushes the instructions
                        // below their design offset.
                        if (style != 2 && name == longer)
                            EXPECT_GT(at.value("txtClientInstructions" + side)->rect.top() - rowTops[k],
                                      row.control("txtClientInstructions" + side)->top);
                    } else {
                        ++shortOnes;
                        // A short title stays at the designed size and on one line.
                        EXPECT_EQ(recipe->lines.size(), 1);
                        EXPECT_DOUBLE_EQ(recipe->font.pointSizeF(), designed);
                    }
                    // The date and servings line stays where it was designed;
                    // every other line ends above it, under the title, or
                    // prints where it was designed beside a short title.
                    const QStringList dateLine = {"txtServiceDate", "Text1", "Text2", "Text3"};
                    double dateTop = 0;
                    for (const QString& control : dateLine)
                        if (const PlacedItem* it = at.value(control)) {
                            EXPECT_NEAR(it->rect.top() - rowTops[k], row.control(control)->top, 1) << control.toStdString();
                            dateTop = it->rect.top();
                        }
                    // At least one date control must print, so every other line has a line to end
                    // above.
                    ASSERT_GT(dateTop, 0);
                    // Every other text must end above the date line, with 1 unit of slack. Beside
                    // a short title, it must also print at its design place.
                    for (const PlacedItem* it : at) {
                        if (!it->isText() || dateLine.contains(it->control))
                            continue;
                        EXPECT_LE(it->inkRect().bottom(), dateTop + 1) << it->control.toStdString();
                        if (!isLong)
                            EXPECT_NEAR(it->rect.top() - rowTops[k], row.control(it->control)->top, 1) << it->control.toStdString();
                    }
                    // The instructions, when printed, start under the title's last line, with 1
                    // unit of slack.
                    if (const PlacedItem* steps = at.value("txtClientInstructions" + side); steps && steps->isText())
                        EXPECT_GE(steps->rect.top(), recipe->inkRect().bottom() - 1);
                    // The company name shrinks to its one line, then is cut.
                    if (const PlacedItem* company = at.value("txtCompanyName" + side)) {
                        EXPECT_EQ(company->lines.size(), 1);
                        EXPECT_LT(company->font.pointSizeF(), 12);
                        EXPECT_GE(company->font.pointSizeF(), 7);
                        EXPECT_TRUE(company->text.startsWith("Weißmüller & Söhne"));
                    }
                }
                // Both kinds must appear in each run, so the long and short checks never pass with
                // nothing to check.
                EXPECT_GT(longOnes, 0);
                EXPECT_GT(shortOnes, 0);
                unloadReport(layout->name());
            }
}

// Items of these controls on each page, those with text only unless `all`.
QVector<int> perPage(const QVector<ReportPage>& pages, const QStringList& controls, bool all = false)
{
    // One count per page, in page order.
    QVector<int> counts;
    for (const ReportPage& page : pages) {
        int n = 0;
        for (const PlacedItem& it : page)
            n += controls.contains(it.control) && (all || it.isText());
        counts << n;
    }
    return counts;
}

TEST_F(PageLayoutTest, LongSectionsSplitBetweenLinesAndKeptSectionsMoveWhole)
{
    // Recipe 10 on its recipe sheet, with the 110-paragraph directions from SetUp.
    ReportLayout* sheet = generateReport(6, "10");
    ASSERT_NE(sheet, nullptr);
    const QVector<ReportPage> pages = sheet->layoutPages();
    // The footer is not kept together: directions start under the ingredients
    // and run on over the next pages, the blocks below following them.
    EXPECT_EQ(perPage(pages, {"lblDirections"}).value(0), 1);
    const QVector<int> directions = perPage(pages, {"txtDirections"});
    // At least three pages hold one piece of the directions each.
    EXPECT_GE(std::count(directions.begin(), directions.end(), 1), 3);
    // The sheet is unloaded before it is prepared again with shorter or longer directions.
    unloadReport(sheet->name());
    // The nutrition panel, "Nutrition Facts" to "Diet Points", prints whole:
    // under the directions where the page holds it, else on the next page.
    bool underDirections = false, onNextPage = false;
    // Fifteen direction lengths, from 100 to 128 paragraphs in steps of 2, move the end of the
    // directions down the page so the panel falls both on the same page and on the next.
    for (int paragraphs = 100; paragraphs <= 128; paragraphs += 2) {
        SCOPED_TRACE(paragraphs);
        exec("UPDATE Recipes SET Directions=? WHERE RecipeID=10", {longText("dir", paragraphs)});
        ReportLayout* again = generateReport(6, "10");
        ASSERT_NE(again, nullptr);
        const QVector<ReportPage> run = again->layoutPages();
        QVector<int> panel;
        for (const ReportPage& page : run)
            panel << int(std::count_if(page.begin(), page.end(), [](const PlacedItem& it) { return it.keptBlock == "nutrition"; }));
        // Every page but one holds none of the panel, so the panel is whole on one page.
        EXPECT_EQ(panel.count(0), panel.size() - 1) << "the panel is split";
        // The index of the page that holds the panel, or the page count if no page holds it.
        const int at = int(std::find_if(panel.begin(), panel.end(), [](int n) { return n > 0; }) - panel.begin());
        // The last page holding the source line, which prints just before the panel.
        const int last = perPage(run, {"txtSource"}).lastIndexOf(1);
        EXPECT_TRUE(at == last || at == last + 1);
        underDirections = underDirections || at == last;
        onNextPage = onNextPage || at == last + 1;
        checkNoLonePage(*again, run);
        unloadReport(again->name());
    }
    // Both outcomes must occur across the lengths. Otherwise the loop never tested a move.
    EXPECT_TRUE(underDirections);
    EXPECT_TRUE(onNextPage);

    // Kept-together customer blocks never break, on a list longer than a page.
    for (int i = 0; i < 30; ++i)
        exec("INSERT INTO Customers (FirstName, LastName, Address, CityID, StateID, Zip, Deleted) VALUES (?,?,?,1,5,'90001',0)",
             {QStringLiteral("Cust%1").arg(i), QStringLiteral("Zed%1").arg(i), QStringLiteral("%1 Main St").arg(i)});
    // Thirty more customers make the customer list run over several pages.
    ReportLayout* list = generateReport(8, "");
    ASSERT_NE(list, nullptr);
    const QVector<ReportPage> listPages = list->layoutPages();
    EXPECT_GT(listPages.size(), 1);
    // On each page the names must match the bottom borders (Line9), which are counted even though
    // they are not text. A block split across pages would leave one page with a name but no
    // border.
    EXPECT_EQ(perPage(listPages, {"txtFullName"}), perPage(listPages, {"Line9"}, true));
}

TEST_F(PageLayoutTest, MenuNutritionPrintsEachPanelWholeAndItsFooterWithTheRowAbove)
{
    // Three entrees without side dishes: the third ends the second page too
    // low for the chef's footer under it.
    const QString style = std::exchange(gsChefInfoStyle, QStringLiteral("Top and Bottom"));
    // std::exchange turns every panel on and keeps the old values, which are put back at the end.
    const bool panels[] = {std::exchange(gbMenuNutritionSummary, true), std::exchange(gbMenuNutritionExchange, true),
                           std::exchange(gbMenuNutritionDietPoints, true)};
    // Menu 900 has three rows of recipe 13 as entrees, with no side dishes.
    exec("INSERT INTO Menus (MenuID, CustomerID, \"Date\", SubTotal, Tax, Total) VALUES (900, 1, '2026-12-18 00:00:00', 1, 0, 1)");
    for (int i = 0; i < 3; ++i)
        exec("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Labels, Cost) VALUES (900, 13, 1, 3, 4, 1, 6)");
    // The menu nutrition report for menu 900, expected on three pages.
    ReportLayout* nutrition = generateReport(4, "900");
    ASSERT_NE(nutrition, nullptr);
    const QVector<ReportPage> pages = nutrition->layoutPages();
    ASSERT_EQ(pages.size(), 3);
    checkNoFooterOpensAPage(*nutrition, pages);
    // The chef's bottom block prints only on the last page, and each page shows Text3 once.
    EXPECT_EQ(perPage(pages, {"lblBottom"}), QVector<int>({0, 0, 1}));
    EXPECT_EQ(perPage(pages, {"Text3"}), QVector<int>({1, 1, 1}));
    unloadReport(nutrition->name());

    // Side dishes under an entree: each side's panel prints whole, its
    // exchanges beside its facts.
    exec("INSERT INTO Menus (MenuID, CustomerID, \"Date\", SubTotal, Tax, Total) VALUES (901, 1, '2026-12-19 00:00:00', 1, 0, 1)");
    // One entree of recipe 10 with three sides of the same recipe, each with its own panel.
    exec("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Labels, Cost) VALUES "
         "(901, 10, 1, 3, 4, 1, 6), (901, 10, 2, 3, 4, 1, 6), (901, 10, 2, 3, 4, 1, 6), (901, 10, 2, 3, 4, 1, 6)");
    ReportLayout* sides = generateReport(4, "901");
    ASSERT_NE(sides, nullptr);
    const QVector<ReportPage> sidePages = sides->layoutPages();
    // Each page shows as many facts titles as exchange titles, so no side's panel is split from
    // its exchanges.
    EXPECT_EQ(perPage(sidePages, {"nssTitle1"}), perPage(sidePages, {"exsLblExchangeTitle"}));
    checkHeadingsWhole(*sides, sidePages);
    // The globals changed at the start are restored.
    gsChefInfoStyle = style;
    gbMenuNutritionSummary = panels[0];
    gbMenuNutritionExchange = panels[1];
    gbMenuNutritionDietPoints = panels[2];
}

TEST_F(PageLayoutTest, LabelSheetsHoldTenStorageAndThirtyMailingLabelsAPage)
{
    // Twelve labels per recipe.
    answerLabels([](QWidget* w) { ctl<QLineEdit>(w, "txtRecipeAmount")->setText("12"); });
    ReportLayout* storage = generateReport(24, "10,11");
    ASSERT_NE(storage, nullptr);
    // Two recipes of 12 labels give 24 labels, so the pages hold 10, 10 and 4.
    EXPECT_EQ(perPage(storage->layoutPages(), {"txtRecipeName1", "txtRecipeName2"}), QVector<int>({10, 10, 4}));

    // Together with the customers the list already has, 28 more make 31 names: a full sheet of 30
    // and one more.
    for (int i = 0; i < 28; ++i)
        exec("INSERT INTO Customers (FirstName, LastName, Deleted) VALUES (?, 'Zed', 0)", {QStringLiteral("C%1").arg(i)});
    ReportLayout* mailing = generateReport(9, "");
    ASSERT_NE(mailing, nullptr);
    EXPECT_EQ(perPage(mailing->layoutPages(), {"txtName1", "txtName2", "txtName3"}), QVector<int>({30, 1}));
}

TEST_F(PageLayoutTest, ShapesPaintTheirBackColourAndHeavyFacesAreHeavy)
{
    ReportLayout* production = generateReport(10, "100");
    ASSERT_NE(production, nullptr);
    // With a scale of 100/1440, 1440 units become 100 pixels, so the 850 × 1100 image covers 12240
    // × 15840 units of the first page.
    QImage page(850, 1100, QImage::Format_RGB32);
    // White ground, so any unpainted pixel reads bright and only painted ink reads dark.
    page.fill(Qt::white);
    QPainter p(&page);
    production->paint(p, production->layoutPages().first(), 100.0 / 1440);
    // The painter is ended before the pixels are read.
    p.end();
    // The middle of the band under the heading is ink, not an outline.
    EXPECT_LT(qGray(page.pixel((355 + 72 + 5000) * 100 / 1440, (355 + 648 + 75) * 100 / 1440)), 64);

    // reportFont() builds a font from a face name and size in one string, falling back on the
    // QFont given. QFontInfo reports what was really matched.
    const QFontInfo heavy(reportFont("Arial Black 12.75", QFont()));
    const QFontInfo regular(reportFont("Arial 12.75", QFont()));
    // The heavy face must match at least ExtraBold, and the regular face plain Normal.
    EXPECT_GE(heavy.weight(), int(QFont::ExtraBold));
    EXPECT_EQ(regular.weight(), int(QFont::Normal));
}

} // namespace
