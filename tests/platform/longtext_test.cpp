// Long texts in every window: a box the program fills shows its start, the
// user's typing keeps its cursor, and a cell cut short shows its whole text
// as its tool tip. The test main installs both rules as the program does.

#include "celltooltip.h"
#include "platform/longtext.h"
#include "boxfit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kShort = QStringLiteral("Ann's Kitchen");
const QString kLong = QStringLiteral("Ann's Kitchen ") + QString(241, QLatin1Char('x'));   // 255 characters

// A window with two boxes and a combo box, as an editor's page holds them.
struct Page {
    Page()
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second),
                           static_cast<QWidget*>(combo), static_cast<QWidget*>(next)})
            layout->addWidget(w);
        combo->setEditable(true);
        combo->addItems({kShort, kLong});
        window.resize(200, 120);
    }
    void show()
    {
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }
    QWidget window;
    QLineEdit* first = new QLineEdit;
    QLineEdit* second = new QLineEdit;
    QComboBox* combo = new QComboBox;
    QPushButton* next = new QPushButton(QStringLiteral("Next"));
};

TEST(LongTextBoxes, ABoxTheProgramFillsShowsItsStartHoweverItIsFilled)
{
    struct Case {
        const char* fill;
        QString text;
        std::function<QLineEdit*(Page&)> act;   // fills a box; returns it
    };
    const Case cases[] = {
        // Shown whole as it is today.
        {"short text before the window opens", kShort, [](Page& p) {
             p.second->setText(kShort);
             p.show();
             return p.second;
         }},
        {"before the window opens", kLong, [](Page& p) {
             p.second->setText(kLong);
             p.show();
             return p.second;
         }},
        {"into the box that gets the focus as the window opens", kLong, [](Page& p) {
             p.first->setText(kLong);
             p.show();
             return p.first;
         }},
        {"after the window opened", kLong, [](Page& p) {
             p.show();
             p.second->setText(kLong);
             return p.second;
         }},
        {"into the box the user is in, by a click on a button (Next)", kLong, [](Page& p) {
             p.show();
             p.first->setFocus();
             QObject::connect(p.next, &QPushButton::clicked, p.first, [&p] { p.first->setText(kLong); });
             p.next->setFocusPolicy(Qt::NoFocus);
             QTest::mouseClick(p.next, Qt::LeftButton);
             EXPECT_TRUE(p.first->hasFocus());
             return p.first;
         }},
        {"the same text given again", kLong, [](Page& p) {
             p.second->setText(kLong);
             p.show();
             p.second->setText(kLong);   // no change of text: Qt moves the cursor to the end all the same
             QApplication::processEvents();
             p.second->repaint();
             return p.second;
         }},
        {"a box entered by Tab, its whole text selected to be typed over", kLong, [](Page& p) {
             p.second->setText(kLong);
             p.show();
             p.first->setFocus();
             QTest::keyClick(p.first, Qt::Key_Tab);
             EXPECT_TRUE(p.second->hasFocus());
             EXPECT_EQ(p.second->selectedText(), kLong);
             return p.second;
         }},
        {"a combo box's pick set by the program", kLong, [](Page& p) {
             p.show();
             p.combo->setCurrentIndex(1);
             return p.combo->lineEdit();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        Page page;
        QLineEdit* box = c.act(page);
        QApplication::processEvents();
        EXPECT_EQ(box->text(), c.text);
        // Its start shows: the text is whole in the box, or the cursor is at its start.
        EXPECT_TRUE(boxfit::showsWhole(box, c.text) || box->cursorPosition() == 0) << box->cursorPosition();
        EXPECT_FALSE(box->isModified());
    }
}

TEST(LongTextBoxes, TypingKeepsItsCursorWhereItIs)
{
    Page page;
    page.first->setText(kLong);
    page.show();
    page.first->setFocus();
    // The user goes to the end and types on.
    QTest::keyClick(page.first, Qt::Key_End);
    QTest::keyClicks(page.first, QStringLiteral("yz"));
    EXPECT_EQ(page.first->text(), kLong + QStringLiteral("yz"));
    EXPECT_EQ(page.first->cursorPosition(), kLong.size() + 2);

    // A window that rewrites the box as the user types (here upper case)
    // leaves the cursor where its own code puts it.
    QObject::connect(page.second, &QLineEdit::textEdited, page.second,
                     [box = page.second](const QString& t) { box->setText(t.toUpper()); });
    page.second->setFocus();
    QTest::keyClicks(page.second, QStringLiteral("abc"));
    EXPECT_EQ(page.second->text(), QStringLiteral("ABC"));
    EXPECT_EQ(page.second->cursorPosition(), 3);

    // Typed into an editable combo box: the completion keeps the cursor after the typing.
    page.combo->setCurrentIndex(-1);
    page.combo->lineEdit()->clear();
    page.combo->setFocus();
    QTest::keyClicks(page.combo->lineEdit(), QStringLiteral("Ann's Kitchen x"));
    EXPECT_EQ(page.combo->lineEdit()->text().left(15), QStringLiteral("Ann's Kitchen x"));
    EXPECT_EQ(page.combo->lineEdit()->cursorPosition(), 15);
}

TEST(LongTextCells, ACellCutShortShowsItsWholeTextAsItsToolTip)
{
    const QString title = QStringLiteral("Boneless chicken breasts with ") + QString(70, QLatin1Char('z'));   // 100 characters

    QTableWidget grid(2, 2);
    grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("1 cup")));
    grid.setItem(0, 1, new QTableWidgetItem(title));
    auto* own = new QTableWidgetItem(title);
    own->setToolTip(QStringLiteral("The cell's own tip"));
    grid.setItem(1, 1, own);
    grid.setColumnWidth(1, 120);
    grid.resize(320, 160);
    grid.show();

    QTreeWidget list;
    list.setColumnCount(2);
    auto* row = new QTreeWidgetItem(QStringList{title, QStringLiteral("$2.25")});
    list.addTopLevelItem(row);
    list.setColumnWidth(0, 150);
    list.resize(320, 160);
    list.show();

    QListWidget names;
    names.addItem(title);
    names.resize(150, 100);
    names.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&names));

    struct Case {
        const char* cell;
        QAbstractItemView* view;
        QModelIndex index;
        bool cut;
        QString tip;
    };
    const Case cases[] = {
        {"a grid cell shown whole", &grid, grid.model()->index(0, 0), false, QString()},
        {"a grid cell cut short", &grid, grid.model()->index(0, 1), true, title},
        {"a grid cell with its own tip", &grid, grid.model()->index(1, 1), true, QStringLiteral("The cell's own tip")},
        {"a list column cut short", &list, list.model()->index(0, 0), true, title},
        {"a list column shown whole", &list, list.model()->index(0, 1), false, QString()},
        {"a one-column list cut short", &names, names.model()->index(0, 0), true, title},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(toolTipOf(c.view, c.index), c.tip);
        EXPECT_EQ(cutCellText(c.view, c.index), c.cut ? title : QString());
    }
    QToolTip::hideText();
}

// The text a style was asked to draw as a box's chosen item.
struct LabelRecorder : QProxyStyle {
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_ComboBoxLabel)
            if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option))
                drawn = combo->currentText;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable QString drawn;
};

// A drop-down list box cut short draws its chosen text with "..." and shows
// it whole as its tool tip; one shown whole, or with its own tip, does not.
TEST(LongTextCells, ADropDownListCutShortShowsItsWholeTextAsItsToolTip)
{
    const QString name = QStringLiteral("Zweimal-Schwarzenbergerova, Annegretxyz");
    struct Case {
        const char* box;
        QString text;
        QString ownTip;
        bool cut;
    };
    const Case cases[] = {
        {"a name shown whole", QStringLiteral("Lee, Ann"), QString(), false},
        {"a name cut short", name, QString(), true},
        {"a box with its own tip", name, QStringLiteral("The box's own tip"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        QComboBox box;
        box.addItem(c.text);
        box.setToolTip(c.ownTip);
        box.setFixedWidth(box.fontMetrics().horizontalAdvance(QStringLiteral("Lee, Ann")) + 60);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        EXPECT_EQ(cutComboText(&box), c.cut ? c.text : QString());
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 20000));
        const QPoint at = box.rect().center();
        QHelpEvent help(QEvent::ToolTip, at, box.mapToGlobal(at));
        QApplication::sendEvent(&box, &help);
        const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
        EXPECT_EQ(tip, !c.ownTip.isEmpty() ? c.ownTip : c.cut ? c.text : QString());
        // Drawn with "..." where it is cut.
        LabelRecorder recorder;
        box.setStyle(&recorder);
        box.grab();
        box.setStyle(nullptr);
        ASSERT_FALSE(recorder.drawn.isEmpty());
        if (c.cut)
            EXPECT_TRUE(recorder.drawn.endsWith(QChar(0x2026)) && recorder.drawn.size() < c.text.size())
                << recorder.drawn.toStdString();
        else
            EXPECT_EQ(recorder.drawn, c.text);
        QToolTip::hideText();
    }
}

} // namespace
