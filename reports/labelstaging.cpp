/*
 * Fills the tables the label reports print from: customer mailing labels go into CustLabels three
 * to a row, and recipe or menu storage labels go into MenuLabels two to a row. Each staging
 * empties its table with a DELETE statement, reopens the table's record set, adds rows inside a
 * transaction and commits. Recipe and menu labels share prepareLabels. It shows the label options
 * first and stops on cancel. Then it sets the storage layouts' margins and writes blank labels for
 * skipped positions before the real ones. LabelSheet keeps the left-right alternation and saves
 * each row when the next starts or on finishRow.
 */
#include "reports/labelstaging.h"
#include "ui_frmLabels.h"

#include "data/rounding.h"
#include "data/storednumber.h"
#include "data/vederid.h"
#include "platform/modal.h"
#include "reports/frmLabels.h"
#include "reports/recipestaging.h"
#include "reports/reportregistry.h"
#include "reports/reportrun.h"

namespace {

// Closes the command's record set when it is open, so run opens it anew with the given parameters;
// the fresh set is returned.
RecordSet& reopen(const QString& command, const QVariantList& params = {})
{
    RecordSet& r = VederID().rs(command);
    if (r.isOpen())
        r.close();
    return VederID().run(command, params);
}

// A null field reads as an empty string, so the name pieces join without special cases.
QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// Writes one customer into slot `position` (1 to 3) of the current row: Name, Addr, City and CSZ
// get the slot number as suffix. The name is first, middle and last joined by spaces, the middle
// left out when empty: first F, no middle, last L gives "F L".
void setLabel(RecordSet& t, int position, RecordSet& customer)
{
    const QString n = QString::number(position);
    const QString middle = text(customer.value(QStringLiteral("MiddleInitial")));
    QString name = text(customer.value(QStringLiteral("FirstName"))) + QLatin1Char(' ');
    if (!middle.isEmpty())
        name += middle + QLatin1Char(' ');
    name += text(customer.value(QStringLiteral("LastName")));
    t.setValue(QStringLiteral("Name") + n, name);
    t.setValue(QStringLiteral("Addr") + n, customer.value(QStringLiteral("Address")));
    t.setValue(QStringLiteral("City") + n, customer.value(QStringLiteral("CityName")));
    t.setValue(QStringLiteral("CSZ") + n, customer.value(QStringLiteral("CSZ")));
}

// A menu line's stored count of labels: none when empty; one, named for the
// run, when it cannot be read, so the line still gets its label.
int labelCount(const QVariant& stored, const QString& record)
{
    const StoredNumber count = StoredNumber::whole(stored);
    if (count.isUnreadable()) {
        ReportRun::unread(record, QStringLiteral("Labels"), QStringLiteral("one label printed"));
        return 1;
    }
    // An empty or non-positive count gives no label, and a large one is capped: 40000 stored
    // becomes 32767 labels.
    const std::optional<qint64> n = count.wholeNumber();
    return n && *n > 0 ? int(qMin<qint64>(*n, 32767)) : 0;
}

// Lays labels down two to a row, left then right.
class LabelSheet {
public:
    // Holds the target by reference, so the record set must outlive the sheet; every row it adds
    // gets MenuID set to `menuId`.
    LabelSheet(RecordSet& target, qint64 menuId) : t(target), menu(menuId) {}

    void put(const QVariant& title, const QVariant& instructions, const QVariant& date, bool dated)
    {
        // A left label opens a new row: the previous row is saved first, then a fresh one is
        // added. Three puts fill row one on both sides and row two on the left only, which
        // finishRow then saves.
        if (left) {
            finishRow();
            t.addNew();
            t.setValue(QStringLiteral("MenuID"), menu);
            t.setValue(QStringLiteral("RecipeName1"), title);
            t.setValue(QStringLiteral("ClientInstructions1"), instructions);
            if (dated)
                t.setValue(QStringLiteral("ServiceDate"), date);
        } else {
            t.setValue(QStringLiteral("RecipeName2"), title);
            t.setValue(QStringLiteral("ClientInstructions2"), instructions);
            if (dated)
                t.setValue(QStringLiteral("servicedate2"), date);
        }
        left = !left;
    }
    void finishRow()
    {
        // Saves only a row still being added, so calling finishRow before any put, or twice,
        // writes nothing.
        if (t.editMode() == EditMode::Add)
            t.update();
    }

private:
    RecordSet& t;
    qint64 menu;
    bool left = true;
};

int prepareLabels(bool recipes, const QString& selection, qint64 menuId, int* printed)
{
    // Reset before the dialog, so a cancelled run reports zero labels.
    if (printed)
        *printed = 0;
    frmLabels dlg;
    Ui::frmLabels* f = dlg.form();
    f->lblRecipeAmount->setEnabled(recipes);
    f->txtRecipeAmount->setEnabled(recipes);
    // Recipe labels default to four per recipe; menu labels take each line's own count, so the
    // amount box is disabled and empty for them.
    f->txtRecipeAmount->setText(recipes ? QStringLiteral("4") : QString());
    showModal(&dlg);
    if (!dlg.bok)
        return -1;

    const int style = dlg.iReport;
    // Margins are typed in inches and held in twips, 1440 to the inch: 0.5 becomes 720.
    const double top = leadingNumber(f->txtTopMargin->text()) * 1440;
    const double bottom = leadingNumber(f->txtBottomMargin->text()) * 1440;
    const double leftMargin = leadingNumber(f->txtLeftMargin->text()) * 1440;
    const double rightMargin = leadingNumber(f->txtRightMargin->text()) * 1440;
    const int skipped = readCount(f->txtSkipped->text());
    const int perRecipe = recipes ? readCount(f->txtRecipeAmount->text()) : 0;

    // All three storage layouts get the margins, whichever style is chosen; a name with no layout
    // is skipped.
    for (const char* name : {"rptMenuLabels", "rptMenuLabels2", "rptMenuLabels3"}) {
        if (ReportLayout* l = reportLayout(QLatin1String(name))) {
            l->topMargin = roundHalfEven(top, 0);
            l->bottomMargin = roundHalfEven(bottom, 0);
            l->leftMargin = roundHalfEven(leftMargin, 0);
            l->rightMargin = roundHalfEven(rightMargin, 0);
        }
    }

    DataEnvironment& de = VederID();
    // The table has no key: it is emptied by a statement.
    DataEnvironment::runAdHoc(de.rsUpdateQuery(), QStringLiteral("DELETE FROM MenuLabels"));
    // Recipe labels are staged under MenuID -1 and menu labels under the menu's ID; the same value
    // opens MenuLabels and marks each row.
    const qint64 id = recipes ? -1 : menuId;
    RecordSet& target = reopen(QStringLiteral("MenuLabels"), {id});
    // Recipe labels read the selected recipes, with the selection text placed inside IN( ) as
    // given. Menu labels read the menu's recipe lines with date, label count and customer name;
    // the name is " " when the menu has no customer.
    RecordSet& src = recipes
        ? DataEnvironment::runAdHoc(de.rsSelectQuery(),
                                    QStringLiteral("SELECT Title,ReheatingInstr FROM Recipes where RecipeID in(") + selection
                                        + QStringLiteral(")"))
        : DataEnvironment::runAdHoc(
              de.rsSelectQuery(),
              QStringLiteral("SELECT Recipes.Title,Recipes.ReheatingInstr, Menus.Date, RecipesToMenus.Labels, "
                             "ifnull(Customers.FirstName,'') || ' ' || ifnull(Customers.LastName,'') AS FullName FROM (Menus "
                             "inner join RecipesToMenus on Menus.MenuID=RecipesToMenus.MenuID)  inner join Recipes on "
                             "RecipesToMenus.RecipeID=Recipes.RecipeID left join Customers on "
                             "Menus.CustomerID=Customers.CustomerID where Menus.MenuID = ?"),
              {menuId});

    Transaction tx(de.deVidur());
    LabelSheet sheet(target, id);
    // Skipped positions are filled with blank labels first. With three skipped, row one is blank
    // on both sides and row two on the left, so the first real label lands on row two's right.
    for (int i = 0; i < skipped; ++i)
        sheet.put(QString(), QString(), QVariant(), false);
    if (src.recordCount() > 0) {
        for (src.moveFirst(); !src.eof(); src.moveNext()) {
            // For an unreadable count, the line is named by customer name and date plus the recipe
            // title.
            const int count = recipes ? perRecipe
                                      : labelCount(src.value(QStringLiteral("Labels")),
                                                   recordName({src.value(QStringLiteral("FullName")),
                                                               src.value(QStringLiteral("Date"))})
                                                       + QStringLiteral(", the line of ")
                                                       + src.value(QStringLiteral("Title")).toString());
            // Only real labels count toward `printed`; the skipped blanks do not.
            if (printed)
                *printed += count;
            for (int i = 0; i < count; ++i)
                sheet.put(src.value(QStringLiteral("Title")), src.value(QStringLiteral("ReheatingInstr")),
                          recipes ? QVariant() : src.value(QStringLiteral("Date")), !recipes);
        }
    }
    // Saves the last row, which may hold only a left label and is still being added until this
    // call.
    sheet.finishRow();
    tx.commit();
    target.close();
    return style;
}

} // namespace

bool prepareCustomerLabels(const QString& filter)
{
    DataEnvironment& de = VederID();
    // The table has no key: it is emptied by a statement.
    DataEnvironment::runAdHoc(de.rsUpdateQuery(), QStringLiteral("DELETE FROM CustLabels"));
    RecordSet& labels = reopen(QStringLiteral("CustLabels"));
    RecordSet& customers = reopen(QStringLiteral("CustomerReportGeneric"));
    // An empty filter leaves the record set as opened.
    if (!filter.isEmpty())
        customers.setFilter(filter);

    Transaction tx(de.deVidur());
    if (customers.recordCount() > 0) {
        customers.moveFirst();
        while (!customers.eof()) {
            labels.addNew();
            // Each row takes up to three customers and stops at the end: seven customers give rows
            // of three, three and one.
            for (int position = 1; position <= 3 && !customers.eof(); ++position) {
                setLabel(labels, position, customers);
                customers.moveNext();
            }
            labels.update();
        }
    }
    tx.commit();
    customers.close();
    labels.close();
    return true;
}

int prepareRecipeLabels(const QString& selection, int* printed)
{
    // The menu ID is not read for recipe labels, whose rows always use -1.
    return prepareLabels(true, selection, -1, printed);
}

int prepareMenuLabels(qint64 menuId, int* printed)
{
    // Menu labels read no selection; the menu's ID picks the lines.
    return prepareLabels(false, QString(), menuId, printed);
}
