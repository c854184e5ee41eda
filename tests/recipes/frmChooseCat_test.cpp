// The keyword chooser: pre-ticking, OK, Cancel.

#include "recipefixture.h"

#include <QTreeWidget>
#include "recipes/frmChooseCat.h"

namespace {

// Replaces the Keywords table with six keywords. Pie sits next to Apple Pie and soup next to Soup,
// so the tests can check whole-word and case-sensitive matching.
class ChooseCatTest : public RecipeTest {
protected:
    void SetUp() override
    {
        RecipeTest::SetUp();
        exec(QStringLiteral("DELETE FROM Keywords"));
        int id = 1;
        // Ids run 1 to 6 in the order listed.
        for (const char* kw : {"Apple Pie", "Chicken", "Low Fat", "Pie", "Soup", "soup"})
            exec(QStringLiteral("INSERT INTO Keywords (keywordID, Keyword) VALUES (?,?)"), {id++, QString::fromLatin1(kw)});
    }

    // Opens the chooser over `text`; `act` works on it while it is shown.
    bool choose(QString& text, std::function<void(QWidget*)> act)
    {
        // The handler runs while frmChooseCat::choose has the chooser shown. It records the rows
        // ticked on opening before act changes anything. Every act in these tests ends by closing
        // the chooser.
        QStringList ticked;
        ui->modalHandlers.insert(QStringLiteral("frmChooseCat"), [&](QWidget* w) {
            auto* lv = child<QTreeWidget>(w, "lvCategories");
            for (int i = 0; i < lv->topLevelItemCount(); ++i)
                if (lv->topLevelItem(i)->checkState(0) == Qt::Checked)
                    ticked << lv->topLevelItem(i)->text(0);
            act(w);
        });
        const bool ok = frmChooseCat::choose(nullptr, text);
        // The pre-ticked rows are kept in shownTicked so a test can check them after choose
        // returns.
        shownTicked = ticked;
        return ok;
    }
    QStringList shownTicked;
};

// Returns the first row whose text matches exactly, or nullptr when there is none.
QTreeWidgetItem* row(QWidget* w, const QString& text)
{
    auto* lv = w->findChild<QTreeWidget*>(QStringLiteral("lvCategories"));
    const auto found = lv->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

TEST_F(ChooseCatTest, TicksWholeKeywordsOfTheCallersTextOnly)
{
    QString text = QStringLiteral("Apple Pie, Soup, Gone");
    EXPECT_FALSE(choose(text, [](QWidget* w) { click(w, "cmdCancel"); }));
    // "Pie" is part of "Apple Pie" but not one of the keywords; "soup" differs in case.
    EXPECT_EQ(shownTicked, (QStringList{QStringLiteral("Apple Pie"), QStringLiteral("Soup")}));
    EXPECT_EQ(text, QStringLiteral("Apple Pie, Soup, Gone"));
}

TEST_F(ChooseCatTest, OkReturnsTickedRowsTopDownAndDropsUnknownKeywords)
{
    QString text = QStringLiteral("Soup, Gone");
    EXPECT_TRUE(choose(text, [](QWidget* w) {
        row(w, QStringLiteral("Low Fat"))->setCheckState(0, Qt::Checked);
        // A double click flips a tick.
        auto* lv = w->findChild<QTreeWidget*>(QStringLiteral("lvCategories"));
        // Emitting the signal directly runs the chooser's double-click handling without any mouse
        // events, and here it ticks Chicken.
        Q_EMIT lv->itemDoubleClicked(row(w, QStringLiteral("Chicken")), 0);
        click(w, "cmdOK");
    }));
    // The result lists the ticked rows in list order, so Chicken comes before Low Fat and Soup.
    // Gone has no row and is dropped.
    EXPECT_EQ(text, QStringLiteral("Chicken, Low Fat, Soup"));
}

TEST_F(ChooseCatTest, OkWithNothingTickedEmptiesTheText)
{
    QString text = QStringLiteral("Soup");
    EXPECT_TRUE(choose(text, [](QWidget* w) {
        row(w, QStringLiteral("Soup"))->setCheckState(0, Qt::Unchecked);
        click(w, "cmdOK");
    }));
    // OK with every row unticked hands back an empty text, not the old one.
    EXPECT_EQ(text, QString());
}

TEST_F(ChooseCatTest, EmptyTableAndCloseBoxLeaveTheTextAlone)
{
    // With no keywords the list is empty. Closing through the window's close box returns false
    // like Cancel, and the text is left untouched.
    exec(QStringLiteral("DELETE FROM Keywords"));
    QString text = QStringLiteral("Soup");
    EXPECT_FALSE(choose(text, [](QWidget* w) {
        EXPECT_EQ(w->findChild<QTreeWidget*>(QStringLiteral("lvCategories"))->topLevelItemCount(), 0);
        w->close();
    }));
    EXPECT_EQ(text, QStringLiteral("Soup"));
}
