#include "sharedui/figurefit.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>

namespace figurefit {

QString widest(const QFont& font, const QString& shape)
{
    const QFontMetrics fm(font);
    QChar digit = u'0';
    for (char16_t c = u'1'; c <= u'9'; ++c)
        if (fm.horizontalAdvance(QChar(c)) > fm.horizontalAdvance(digit))
            digit = QChar(c);
    QString out = shape;
    for (QChar& c : out)
        if (c.isDigit())
            c = digit;
    return out;
}

int boxWidth(const QLineEdit* box, const QString& text)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.state |= QStyle::State_Sunken;
    const QMargins tm = box->textMargins();
    const QMargins cm = box->contentsMargins();
    // Two pixels on each side of the text, and room for the cursor.
    const int inside = box->fontMetrics().horizontalAdvance(text) + 4 + 2 + tm.left() + tm.right() + cm.left() + cm.right();
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(inside, box->fontMetrics().height()), box).width();
}

void keepWhole(QLineEdit* box, const QString& shape)
{
    const int least = boxWidth(box, widest(box->font(), shape));
    auto fit = [box, least] { box->setFixedWidth(qMax(least, boxWidth(box, widest(box->font(), box->text())))); };
    QObject::connect(box, &QLineEdit::textChanged, box, fit);
    fit();
}

int cellWidth(const QWidget* view, const QString& text)
{
    QStyleOptionViewItem opt;
    opt.initFrom(view);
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
    const int need = cellWidth(view, widest(view->font(), text)) + 1;
    if (need > header->sectionSize(column))
        header->resizeSection(column, need);
}

}  // namespace figurefit
