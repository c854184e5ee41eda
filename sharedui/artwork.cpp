/*
 * Draws the program's pictures at run time with QPainter. The product mark and the module icons
 * share a transparent canvas sized for the screen's device pixel ratio. A module icon is a
 * coloured tile with one of four figures on it. The side-bar strip is a gradient with its caption
 * turned upright. Shapes are laid out as fractions of the side s, so the same code draws at any
 * size.
 */
#include "sharedui/artwork.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kInk(0x2b, 0x3a, 0x55);
const QColor kAccent(0xd9, 0x6c, 0x2b);
const QColor kLeaf(0x4f, 0x8a, 0x3c);

QPixmap canvas(int size)
{
    // Without a QGuiApplication the ratio falls back to 1; the pixmap holds size×dpr device pixels
    // but paints in size logical units, so at a ratio of 2 a 64 picture has 128 pixels each way.
    const qreal dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pm(int(size * dpr), int(size * dpr));
    pm.setDevicePixelRatio(dpr);
    // Filled transparent so that the corners outside the round plate and the rounded tile show
    // whatever lies behind the picture.
    pm.fill(Qt::transparent);
    return pm;
}

// A cooking pot with steam over a round plate: the product's mark.
void drawPot(QPainter& p, qreal s)
{
    // The filled shapes get no outline; the pen is set only for the steam further down.
    p.setPen(Qt::NoPen);
    QRadialGradient plate(QPointF(s / 2, s / 2), s / 2);
    plate.setColorAt(0, QColor(0xfd, 0xf6, 0xec));
    plate.setColorAt(1, QColor(0xf0, 0xdc, 0xc0));
    p.setBrush(plate);
    // The plate is inset by 2% of s on each side so that its antialiased edge stays inside the
    // canvas.
    p.drawEllipse(QRectF(0, 0, s, s).adjusted(s * .02, s * .02, -s * .02, -s * .02));

    QLinearGradient body(0, s * .45, 0, s * .8);
    body.setColorAt(0, kAccent.lighter(120));
    body.setColorAt(1, kAccent.darker(130));
    p.setBrush(body);
    // Body first, then a lid wider than the body drawn over its top, then two handles at equal
    // height on the left and right.
    p.drawRoundedRect(QRectF(s * .25, s * .45, s * .5, s * .32), s * .06, s * .06);
    p.setBrush(kAccent.darker(150));
    p.drawRoundedRect(QRectF(s * .2, s * .41, s * .6, s * .07), s * .03, s * .03);
    p.drawRoundedRect(QRectF(s * .14, s * .5, s * .1, s * .05), s * .02, s * .02);
    p.drawRoundedRect(QRectF(s * .76, s * .5, s * .1, s * .05), s * .02, s * .02);

    QPen steam(kInk.lighter(170), s * .03, Qt::SolidLine, Qt::RoundCap);
    p.setPen(steam);
    p.setBrush(Qt::NoBrush);
    // Three steam curves at 38%, 50% and 62% of the width, each an S-shaped cubic rising from 36%
    // to 18% of the height.
    for (int i = 0; i < 3; ++i) {
        const qreal x = s * (.38 + i * .12);
        QPainterPath path(QPointF(x, s * .36));
        path.cubicTo(QPointF(x - s * .05, s * .3), QPointF(x + s * .05, s * .25), QPointF(x, s * .18));
        p.drawPath(path);
    }
}

// Draws with the caller's pen, which modulePicture has set to none; only a head and a rounded
// body.
void drawPerson(QPainter& p, qreal s)
{
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(s * .36, s * .18, s * .28, s * .28));
    p.drawRoundedRect(QRectF(s * .24, s * .5, s * .52, s * .3), s * .14, s * .14);
}

void drawCarrot(QPainter& p, qreal s)
{
    p.setBrush(QColor(0xff, 0xb0, 0x55));
    QPainterPath root;
    // The root is a closed shape from the tip at the bottom up to a top bowed by a quadratic
    // curve, with three leaf ellipses above it.
    root.moveTo(s * .5, s * .84);
    root.lineTo(s * .36, s * .38);
    root.quadTo(s * .5, s * .3, s * .64, s * .38);
    root.closeSubpath();
    p.drawPath(root);
    p.setBrush(QColor(0xb8, 0xe6, 0x9a));
    p.drawEllipse(QRectF(s * .38, s * .14, s * .1, s * .22));
    p.drawEllipse(QRectF(s * .52, s * .14, s * .1, s * .22));
    p.drawEllipse(QRectF(s * .45, s * .1, s * .1, s * .24));
}

void drawCalendar(QPainter& p, qreal s)
{
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(s * .2, s * .24, s * .6, s * .56), s * .06, s * .06);
    p.setBrush(QColor(0xff, 0xd9, 0xc2));
    p.drawRect(QRectF(s * .2, s * .24, s * .6, s * .14));
    p.setBrush(kAccent);
    // A grid of 3 rows by 4 columns of day squares, 13% of s apart across and 11% down.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            p.drawRect(QRectF(s * (.26 + c * .13), s * (.45 + r * .11), s * .07, s * .06));
}

void drawBook(QPainter& p, qreal s)
{
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(s * .22, s * .2, s * .27, s * .6), s * .03, s * .03);
    p.drawRoundedRect(QRectF(s * .51, s * .2, s * .27, s * .6), s * .03, s * .03);
    // Set after the pages are drawn so that the pages themselves stay without an outline.
    p.setPen(QPen(QColor(0x9a, 0xaa, 0xc4), s * .025));
    for (int i = 0; i < 4; ++i) {
        const qreal y = s * (.32 + i * .11);
        p.drawLine(QPointF(s * .27, y), QPointF(s * .44, y));
        p.drawLine(QPointF(s * .56, y), QPointF(s * .73, y));
    }
}

} // namespace

QPixmap productPicture(int size)
{
    QPixmap pm = canvas(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    drawPot(p, size);
    return pm;
}

// Every icon is drawn once at 64 logical pixels; QIcon scales this one pixmap for other requested
// sizes.
QIcon modulePicture(ModulePicture which)
{
    const int s = 64;
    QPixmap pm = canvas(s);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QColor tile;
    // Each enumerator picks its tile colour here and its figure in the second switch below.
    switch (which) {
    case ModulePicture::Customers: tile = QColor(0x3d, 0x6f, 0xb6); break;
    case ModulePicture::Ingredients: tile = kLeaf; break;
    case ModulePicture::Menus: tile = kAccent; break;
    case ModulePicture::Recipes: tile = QColor(0x7a, 0x4e, 0x9c); break;
    }
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, tile.lighter(125));
    g.setColorAt(1, tile.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // The tile keeps a 2-pixel margin inside the canvas and has 12-pixel corners.
    p.drawRoundedRect(QRectF(2, 2, s - 4, s - 4), 12, 12);
    switch (which) {
    case ModulePicture::Customers: drawPerson(p, s); break;
    case ModulePicture::Ingredients: drawCarrot(p, s); break;
    case ModulePicture::Menus: drawCalendar(p, s); break;
    case ModulePicture::Recipes: drawBook(p, s); break;
    }
    // The painter is ended before the pixmap is handed to the icon, so the icon gets the finished
    // picture.
    p.end();
    return QIcon(pm);
}

QPixmap sideBarPicture(int height, const QString& caption, SideBarColour colour)
{
    // A 44-pixel strip; a height below 1 is raised to 1 so that the pixmap is never null. The
    // gradient fills all of it, so no transparent fill is needed.
    QPixmap pm(44, qMax(height, 1));
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    const bool red = colour == SideBarColour::Red;
    g.setColorAt(0, red ? QColor(110, 20, 40) : QColor(0, 0, 128));
    g.setColorAt(1, red ? QColor(200, 90, 60) : QColor(70, 110, 190));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPointSize(14);
    p.setFont(f);
    // The origin moves to 30 pixels from the left and 12 above the bottom; after turning by -90
    // degrees the caption runs bottom to top from there.
    p.translate(30, pm.height() - 12);
    p.rotate(-90);
    p.drawText(0, 0, caption);
    return pm;
}
