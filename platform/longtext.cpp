#include "platform/longtext.h"

#include "platform/lineedittext.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QStylePainter>
#include <QToolTip>

namespace {

const char* const kStartShown = "zlStartShown";

// What the user is doing while the program changes a box: typing (any key,
// wherever it goes) or a click or drop on one widget. Noted as the event
// comes and forgotten once it has been handled.
struct UserInput {
    bool underway = false;
    bool keys = false;
    QPointer<QObject> target;
};

UserInput& userInput()
{
    static UserInput input;
    return input;
}

// Boxes whose cursor Qt's own dialogs and the spin boxes keep themselves.
bool leftAlone(const QLineEdit* box)
{
    if (qobject_cast<const QAbstractSpinBox*>(box->parentWidget()))
        return true;
    const QWidget* window = box->window();
    return qobject_cast<const QInputDialog*>(window) || qobject_cast<const QFileDialog*>(window);
}

// Whether the user is the one moving the box's text: typing, or a click or
// a drop on the box itself or on a completer's pop-up list beside it.
bool userMoves(const QLineEdit* box)
{
    const UserInput& input = userInput();
    if (!input.underway)
        return false;
    if (input.keys)
        return true;
    const auto* target = qobject_cast<const QWidget*>(input.target.data());
    if (!target)
        return false;
    if (target == box)
        return true;
    const QWidget* window = target->window();
    return window->windowType() == Qt::Popup && !window->inherits("QComboBoxPrivateContainer");
}

// Whether the box shows its whole text wherever its cursor stands, as the
// box measures its text area when it paints.
bool showsWhole(const QLineEdit* box)
{
    return box->fontMetrics().horizontalAdvance(box->displayText()) <= lineEditTextRect(box).width();
}

// A text that does not fit shows its start; one that fits keeps the cursor
// where Qt put it (at its end, where typing goes on).
void showStart(QLineEdit* box)
{
    if (box->isModified() || box->cursorPosition() == 0 || box->hasSelectedText() || leftAlone(box)
        || showsWhole(box))
        return;
    box->setCursorPosition(0);
}

void selectFromTheStart(QLineEdit* box, Qt::FocusReason reason)
{
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
        return;
    if (box->isModified() || box->hasSelectedText() || !box->inputMask().isEmpty() || leftAlone(box)
        || showsWhole(box))
        return;
    const int length = int(box->text().size());
    box->setSelection(length, -length);
}

void take(QLineEdit* box)
{
    if (box->property(kStartShown).isValid())
        return;
    box->setProperty(kStartShown, true);
    // A text the program gives the box; the user's edits leave it modified.
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        if (!userMoves(box))
            showStart(box);
    });
    showStart(box);
}

class BoxesFromTheStart : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Polish:
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                take(box);
            break;
        case QEvent::FocusIn:
            // Tab (and a dialog as it opens) selects the whole text with the
            // cursor at its end: a text that does not fit is selected from
            // its end back to its start, so that its start shows.
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                selectFromTheStart(box, static_cast<QFocusEvent*>(e)->reason());
            break;
        case QEvent::Paint:
            // The same text given again moves the cursor to the end without
            // a change to follow: a box the user is not in shows its start.
            if (auto* box = qobject_cast<QLineEdit*>(watched); box && box->window()->focusWidget() != box)
                showStart(box);
            break;
        case QEvent::KeyPress:
        case QEvent::InputMethod:
            note(watched, true);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Drop:
            note(watched, false);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void note(QObject* target, bool keys)
    {
        UserInput& input = userInput();
        input.keys = keys;
        input.target = target;
        if (input.underway)
            return;
        input.underway = true;
        // Runs once the event and what it set off have been handled.
        QMetaObject::invokeMethod(this, [] { userInput() = UserInput(); }, Qt::QueuedConnection);
    }
};

// The box's own look of its chosen item.
struct ComboOptions : QComboBox {
    using QComboBox::initStyleOption;
};

QStyleOptionComboBox comboOption(const QComboBox* box)
{
    QStyleOptionComboBox option;
    (box->*(&ComboOptions::initStyleOption))(&option);
    return option;
}

// The width the style leaves a drop-down list box's chosen text: its field,
// less the picture and the style's own margins.
int comboTextRoom(const QComboBox* box, const QStyleOptionComboBox& option)
{
    const QRect field =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    int room = field.width() - 2;
    if (!option.currentIcon.isNull())
        room -= option.iconSize.width() + 4;
    return room;
}

// A drop-down list box whose chosen text is cut draws it with "..." at the
// end, as a list cell does.
bool paintCutCombo(QComboBox* box)
{
    QStyleOptionComboBox option = comboOption(box);
    const int room = comboTextRoom(box, option);
    if (option.currentText.isEmpty() || box->fontMetrics().horizontalAdvance(option.currentText) <= room)
        return false;
    QStylePainter painter(box);
    painter.setPen(box->palette().color(QPalette::Text));
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = box->fontMetrics().elidedText(option.currentText, Qt::ElideRight, room);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    return true;
}

class CutCellsWhole : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if ((e->type() != QEvent::ToolTip && e->type() != QEvent::Paint) || !watched->isWidgetType())
            return false;
        if (auto* box = qobject_cast<QComboBox*>(watched); box && !box->isEditable()) {
            if (e->type() == QEvent::Paint)
                return paintCutCombo(box);
            const QString text = cutComboText(box);
            if (text.isEmpty() || !box->toolTip().isEmpty())
                return false;
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text, box);
            return true;
        }
        if (e->type() != QEvent::ToolTip)
            return false;
        auto* view = qobject_cast<QAbstractItemView*>(watched->parent());
        if (!view || view->viewport() != watched)
            return false;
        const auto* help = static_cast<QHelpEvent*>(e);
        const QModelIndex index = view->indexAt(help->pos());
        // A cell's own tool tip is the view's to show.
        if (!index.isValid() || !index.data(Qt::ToolTipRole).toString().isEmpty())
            return false;
        const QString text = cutCellText(view, index);
        if (text.isEmpty())
            return false;
        QToolTip::showText(help->globalPos(), text, view->viewport(), view->visualRect(index));
        return true;
    }
};

// The view's own look of a cell (font, alignment, decoration, check box).
struct ViewOptions : QAbstractItemView {
    using QAbstractItemView::initViewItemOption;
};

// Installs the filter once; false when it was there already.
template <class Filter>
bool install()
{
    static QPointer<Filter> filter;
    if (filter || !qApp)
        return false;
    filter = new Filter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
    return true;
}

} // namespace

QString cutCellText(const QAbstractItemView* view, const QModelIndex& index)
{
    if (!view || !index.isValid())
        return {};
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return {};
    const QRect cell = view->visualRect(index);
    if (cell.isEmpty() || !view->viewport()->rect().intersects(cell))
        return {};
    QStyleOptionViewItem option;
    (view->*(&ViewOptions::initViewItemOption))(&option);
    option.rect = cell;
    QAbstractItemDelegate* delegate = view->itemDelegateForIndex(index);
    if (!delegate)
        return {};
    // The delegate's size for the whole text, margins and pictures included,
    // against the part of the cell the view shows: cut with "..." or by the
    // view's edge.
    const QRect shown = cell & view->viewport()->rect();
    const QSize need = delegate->sizeHint(option, index);
    // A cell that wraps its text is cut when its lines need more height.
    const bool wraps = option.features & QStyleOptionViewItem::WrapText;
    return need.width() > shown.width() || (wraps && need.height() > shown.height()) ? text : QString();
}

QString cutComboText(const QComboBox* box)
{
    if (!box || box->isEditable())
        return {};
    const QStyleOptionComboBox option = comboOption(box);
    return box->fontMetrics().horizontalAdvance(option.currentText) > comboTextRoom(box, option)
        ? option.currentText
        : QString();
}

void showBoxesFromTheStart()
{
    if (!install<BoxesFromTheStart>())
        return;
    // Boxes already polished before the rule was there.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* box = qobject_cast<QLineEdit*>(w); box && box->testAttribute(Qt::WA_WState_Polished))
            take(box);
}

void showCutCellsWhole()
{
    install<CutCellsWhole>();
}
