// The ingredient editor's number boxes read by the one number rule in the
// user's locale, show stored numbers in it, and save what was typed.

#include "ingrtest.h"

#include "ingredients/frmIngrDetail.h"
#include "numbercases.h"
#include "sharedui/typinglimit.h"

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

TEST_F(IngrNumbersTest, NumberBoxesFollowTheRuleInEveryLocale)
{
    static const char* const columns[] = {"UnitQuantity", "Calories", "TotalFat", "SatFat", "Cholesterol", "Sodium",
                                          "Carbo", "Fiber", "Sugars", "Protein", "Alcohol", "Calcium", "Iron",
                                          "VitaminA", "VitaminC", "Cup_1", "Small", "Whole1GMet", "Large"};
    ingredient(100001, "beans", 78);
    for (const NumberLocale& l : kNumberLocales) {
        QLocale::setDefault(l.locale);
        exec("UPDATE Ingredients SET Iron=2.5 WHERE IngredientID=100001");
        openIngredientDetail(QStringLiteral("edit"), 100001, nullptr);
        frmIngrDetail* d = ingrDetailWindow();
        ASSERT_TRUE(d);
        d->activateWindow();
        QCoreApplication::processEvents();
        EXPECT_EQ(child<QLineEdit>(d, "txtIron")->text(), l.german ? "2,5" : "2.5");   // in the user's signs
        for (const char* column : columns) {
            const QString sql = QStringLiteral("SELECT %1 FROM Ingredients WHERE IngredientID=100001").arg(column);
            auto* box = child<QLineEdit>(d, (QByteArray("txt") + column).constData());
            for (const TypedNumber& t : kTypedNumbers) {
                SCOPED_TRACE(l.locale.name().toStdString() + " " + column + " " + t.text);
                const QString typed = QString::fromUtf8(t.text);
                const auto* limit = dynamic_cast<const TypingLimit*>(box->validator());
                if (typed.size() > (limit ? limit->maxLength() : box->maxLength()))
                    continue;   // cut short as typed
                const std::optional<double> v = l.expected(t);
                const double before = scalar(sql).toDouble();
                // A save may show the recipes' update window; the editor is the user's again.
                d->activateWindow();
                QCoreApplication::processEvents();
                box->setFocus();
                ASSERT_EQ(QApplication::focusWidget(), box);
                box->selectAll();
                typeKeys(box, typed);
                const int beeps = ui->beeps;
                child<QLineEdit>(d, "txtName")->setFocus();
                QCoreApplication::processEvents();
                EXPECT_EQ(ui->beeps, beeps + (v ? 0 : 1));
                EXPECT_EQ(QApplication::focusWidget() == box, !v.has_value());
                EXPECT_EQ(box->text(), typed);
                // Save with the text still there: a refused one is not stored.
                child<QToolButton>(d, "cmdOK")->click();
                EXPECT_DOUBLE_EQ(scalar(sql).toDouble(), v ? *v : before);
                if (!v) {
                    box->setText("0");
                    child<QLineEdit>(d, "txtName")->setFocus();
                    QCoreApplication::processEvents();
                    child<QToolButton>(d, "cmdOK")->click();
                }
            }
        }
        d->bDirty = false;
        delete d;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
