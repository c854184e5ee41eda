// The ingredient editor's number boxes read by the one number rule in the
// user's locale, show stored numbers in it, and save what was typed.

#include "ingrtest.h"

#include "ingredients/frmIngrDetail.h"
#include "numbercases.h"

#include <QLineEdit>
#include <QLocale>
#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

namespace {

// Typing as the user does: a key press with its text for each character.
void typeKeys(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

class IngrNumbersTest : public IngredientWindowTest {
protected:
    void TearDown() override
    {
        QLocale::setDefault(saved);
        IngredientWindowTest::TearDown();
    }
    QLocale saved;
};

TEST_F(IngrNumbersTest, NutrientBoxesFollowTheRuleInEveryLocale)
{
    ingredient(100001, "beans", 78);
    for (const NumberLocale& l : kNumberLocales) {
        QLocale::setDefault(l.locale);
        exec("UPDATE Ingredients SET Iron=2.5 WHERE IngredientID=100001");
        openIngredientDetail(QStringLiteral("edit"), 100001, nullptr);
        frmIngrDetail* d = ingrDetailWindow();
        ASSERT_TRUE(d);
        d->activateWindow();
        QCoreApplication::processEvents();
        auto* iron = child<QLineEdit>(d, "txtIron");
        EXPECT_EQ(iron->text(), l.german ? "2,5" : "2.5");   // stored numbers in the user's signs
        for (const TypedNumber& t : kTypedNumbers) {
            SCOPED_TRACE(l.locale.name().toStdString() + " " + t.text);
            const std::optional<double> v = l.expected(t);
            // A save may show the recipes' update window; the editor is the user's again.
            d->activateWindow();
            QCoreApplication::processEvents();
            iron->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), iron);
            iron->selectAll();
            typeKeys(iron, QString::fromUtf8(t.text));
            const int beeps = ui->beeps;
            child<QLineEdit>(d, "txtName")->setFocus();
            QCoreApplication::processEvents();
            EXPECT_EQ(ui->beeps, beeps + (v ? 0 : 1));
            EXPECT_EQ(QApplication::focusWidget() == iron, !v.has_value());
            if (!v)
                continue;
            child<QToolButton>(d, "cmdOK")->click();
            EXPECT_DOUBLE_EQ(scalar("SELECT Iron FROM Ingredients WHERE IngredientID=100001").toDouble(), *v);
        }
        iron->setText("0");
        child<QLineEdit>(d, "txtName")->setFocus();
        d->bDirty = false;
        delete d;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
