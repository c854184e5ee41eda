/*
 * Rebuilds the frame option a QLineEdit paints with, and from it the rectangle its text is drawn
 * in, so a text can be measured against the box's own space.
 */
#include "platform/lineedittext.h"

#include <QLineEdit>
#include <QStyle>

namespace {

// QLineEdit's own margins around its text.
constexpr int kTextMarginX = 2, kTextMarginY = 1;

} // namespace

QStyleOptionFrame lineEditFrameOption(const QLineEdit* box)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->contentsRect();
    // A frameless box gets a frame width of 0, so its contents are not inset by a frame.
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (box->isReadOnly())
        opt.state |= QStyle::State_ReadOnly;
    opt.features = QStyleOptionFrame::None;
    return opt;
}

QRect lineEditTextRect(const QLineEdit* box)
{
    const QStyleOptionFrame opt = lineEditFrameOption(box);
    // The style's contents area, less the box's text margins, less QLineEdit's fixed 2 by 1
    // pixels: a contents width of 100 with no text margins leaves 96.
    return box->style()
        ->subElementRect(QStyle::SE_LineEditContents, &opt, box)
        .marginsRemoved(box->textMargins())
        .adjusted(kTextMarginX, kTextMarginY, -kTextMarginX, -kTextMarginY);
}
