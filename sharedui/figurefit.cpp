/*
 * Sizes and draws line edits and view cells so that figures are never shown in part. Widths come
 * from the style's own size for a text in which every digit is replaced by the font's widest
 * digit. Line edits recompute their width on each textChanged. For a cut box, an Elider event
 * filter paints the text with an ellipsis while the box lacks focus and keeps the whole text as
 * its tool tip. Two dynamic properties on the box keep state between calls: one marks that it
 * already elides, the other holds the tip it set.
 */
#include "sharedui/figurefit.h"

#include "platform/lineedittext.h"

#include <QFontMetrics>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>

namespace figurefit {

QString widest(const QFont& font, const QString& shape)
{
    const QFontMetrics fm(font);
    // Starts at 0 and takes a later digit only when it is strictly wider, so ties keep the lowest
    // digit; in a font with tabular figures the result is 0.
    QChar digit = u'0';
    for (char16_t c = u'1'; c <= u'9'; ++c)
        if (fm.horizontalAdvance(QChar(c)) > fm.horizontalAdvance(digit))
            digit = QChar(c);
    QString out = shape;
    // Only digits change; separators and signs keep their own widths.
    for (QChar& c : out)
        if (c.isDigit())
            c = digit;
    return out;
}

int boxWidth(const QLineEdit* box, const QString& text)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    // A frameless box gets a zero frame width, so the style adds no border room for it.
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.state |= QStyle::State_Sunken;
    const QMargins tm = box->textMargins();
    const QMargins cm = box->contentsMargins();
    // Two pixels on each side of the text, and room for the cursor.
    const int inside = box->fontMetrics().horizontalAdvance(text) + 4 + 2 + tm.left() + tm.right() + cm.left() + cm.right();
    // The style wraps its own padding and frame around this inner size; only the width is used.
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(inside, box->fontMetrics().height()), box).width();
}

void keepWhole(QLineEdit* box, const QString& shape)
{
    // least comes from the shape once; the lambda recomputes the text's need on each change.
    const int least = boxWidth(box, widest(box->font(), shape));
    // setFixedWidth pins both minimum and maximum, so the box also shrinks back as the text
    // shortens, but never below least.
    auto fit = [box, least] { box->setFixedWidth(qMax(least, boxWidth(box, widest(box->font(), box->text())))); };
    QObject::connect(box, &QLineEdit::textChanged, box, fit);
    fit();
}

namespace {

// The tip this code last set, kept to tell it apart from a tip set elsewhere.
const char* const kElideTip = "figurefitTip";

class Elider : public QObject {
public:
    // Parented to the box, the filter is deleted together with it.
    explicit Elider(QLineEdit* box) : QObject(box), m_box(box)
    {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &Elider::updateTip);
    }

    // The whole text as the tool tip while it is cut; a tip the program
    // set for another reason is left alone.
    void updateTip()
    {
        const QString ours = m_box->property(kElideTip).toString();
        // An empty tip, or one equal to the last one set here, counts as ours. After "12,345.67"
        // was set, a later change may replace or clear it, but a tip the program set to "Price"
        // stays.
        const bool mine = m_box->toolTip().isEmpty() || m_box->toolTip() == ours;
        if (!mine)
            return;
        const QString tip = isCut(m_box) ? m_box->text() : QString();
        m_box->setProperty(kElideTip, tip);
        m_box->setToolTip(tip);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_box)
            return false;
        switch (e->type()) {
        // A change in width, font or style can start or end the cut, so the tip is worked out
        // again.
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            updateTip();
            break;
        // A repaint on a focus change switches between the plain scrolling edit and the elided
        // drawing.
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            m_box->update();
            break;
        case QEvent::Paint:
            // Returning true replaces QLineEdit's own painting, but only while the box is
            // unfocused and cut.
            if (!m_box->hasFocus() && isCut(m_box)) {
                paintElided();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void paintElided()
    {
        // The panel is drawn first, then the text, clipped to the text rect, in the palette's text
        // colour and the box's horizontal alignment.
        QPainter p(m_box);
        QStyleOptionFrame panel = lineEditFrameOption(m_box);
        panel.rect = m_box->rect();
        m_box->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, m_box);
        const QRect r = lineEditTextRect(m_box);
        p.setClipRect(r);
        p.setFont(m_box->font());
        p.setPen(panel.palette.color(QPalette::Text));
        p.drawText(r, int(m_box->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, shownText(m_box));
    }

    QLineEdit* m_box;
};

} // namespace

bool isCut(const QLineEdit* box)
{
    // Compares the advance of the full text with the width of the rect the text is drawn in.
    return box->fontMetrics().horizontalAdvance(box->text()) > lineEditTextRect(box).width();
}

QString shownText(const QLineEdit* box)
{
    if (!isCut(box))
        return box->text();
    // ElideRight keeps the head of the text and ends it with an ellipsis within the rect's width.
    return box->fontMetrics().elidedText(box->text(), Qt::ElideRight, lineEditTextRect(box).width());
}

void elideWhenCut(QLineEdit* box)
{
    // The mark makes a second call a no-op, so no second filter or textChanged connection is
    // added.
    if (box->property("figurefitElides").toBool())
        return;
    box->setProperty("figurefitElides", true);
    (new Elider(box))->updateTip();
}

void fitWithin(QLineEdit* box, const QString& shape)
{
    const int least = boxWidth(box, widest(box->font(), shape));
    // Unlike keepWhole, only the maximum follows the text, so the layout may give anything from
    // least up to the text's width, and elision covers the rest.
    box->setMinimumWidth(least);
    auto fit = [box, least] {
        box->setMaximumWidth(qMax(least, boxWidth(box, widest(box->font(), box->text()))));
    };
    QObject::connect(box, &QLineEdit::textChanged, box, fit);
    fit();
    elideWhenCut(box);
}

int cellWidth(const QWidget* view, const QString& text)
{
    QStyleOptionViewItem opt;
    opt.initFrom(view);
    // Only a display text is measured, with no icon or check box.
    opt.features = QStyleOptionViewItem::HasDisplay;
    opt.font = view->font();
    opt.fontMetrics = QFontMetrics(opt.font);
    opt.text = text;
    return view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), view).width();
}

void widenColumn(QHeaderView* header, int column, const QString& text)
{
    // One pixel more for a grid's line.
    QWidget* view = header->parentWidget();
    // Measured with the view's font and style, not the header's, since the cells are what show the
    // values.
    const int need = cellWidth(view, widest(view->font(), text)) + 1;
    if (need > header->sectionSize(column))
        header->resizeSection(column, need);
}

}  // namespace figurefit
