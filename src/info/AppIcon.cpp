/*
 * Draws a clock face and a note as vector shapes on a fixed grid and scales them to the pixel size
 * asked for, so each size in the window icon is drawn afresh instead of being stretched from one
 * bitmap.
 */
#include "info/AppIcon.h"

#include <QPainter>
#include <QPainterPath>

QPixmap appIconPixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);  // drawn on a 32 x 32 grid

    // Clock face.
    p.setPen(QPen(QColor(0, 0, 128), 2.5));
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QPointF(14, 14), 12, 12);
    p.setPen(QPen(QColor(0, 0, 128), 1.5));
    // Four ticks, for h = 0, 3, 6 and 9: at 30 degrees an hour, h = 3 turns the upright line by
    // 90.
    for (int h = 0; h < 12; h += 3) {
        // Saving and restoring keeps one tick's turn out of the next.
        p.save();
        p.translate(14, 14);
        p.rotate(h * 30);
        p.drawLine(QPointF(0, -10), QPointF(0, -8));
        p.restore();
    }
    // Hands at ten past ten.
    p.setPen(QPen(QColor(0, 0, 0), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 14), QPointF(9, 10));
    p.drawLine(QPointF(14, 14), QPointF(20, 7));

    // Note in the lower right corner.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(192, 0, 0));
    p.drawEllipse(QPointF(23, 27), 3.5, 2.8);
    p.drawRect(QRectF(25.5, 16, 1.8, 11));
    QPainterPath flag;
    flag.moveTo(25.5, 16);
    flag.cubicTo(29, 17, 31, 19, 30, 23);
    flag.cubicTo(29.5, 20.5, 28, 19.5, 27.3, 19.5);
    flag.closeSubpath();
    p.drawPath(flag);
    return pixmap;
}

QIcon appIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) icon.addPixmap(appIconPixmap(size));
    return icon;
}
