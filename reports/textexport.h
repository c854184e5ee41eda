#pragma once
// A laid-out report page as plain text: each value in the column its box
// stands in on paper, wrapped within that column, so that it stands under
// its heading however long it is.

#include "reports/reportlayout.h"

#include <QStringList>
#include <QVector>

// The text items of a page in the lines they share on paper (tops close
// together), top to bottom, each line read from left to right.
QVector<QVector<const PlacedItem*>> paperLines(const ReportPage& page);

// `text` (one paragraph) in lines of at most `width` characters, broken at
// blanks; a word longer than a line is broken at its edge. The blanks at a
// break go, every other character stays, in order.
QStringList wrapToWidth(const QString& text, int width);

// The lines of `page` as text, without their ends; `leftMargin` is where
// the first column stands on paper.
QStringList pageAsText(const ReportPage& page, double leftMargin);
