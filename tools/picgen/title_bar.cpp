// Pictures of the table window's own title bar and corner: the close and minimise
// buttons in their normal, hover and pressed looks (ImgClose1..3, ImgMin1..3,
// 16 x 16, made to sit in the skin's 20-pixel title strip), the window icon and the
// emblem Bird that fills the advertisement corner while no page is shown.
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "art.h"
#include "catalogue.h"

namespace picgen {

namespace {

enum class Look { kNormal, kHover, kPressed };

QImage titleButton(bool close, Look look) {
    const int s = 16;
    QImage img = canvas(s, s);
    QPainter p;
    begin(p, img);
    QColor top, bottom;
    if (close) {
        top = look == Look::kNormal ? QColor(0x7A, 0x2A, 0x1E) : ink::lacquer.lighter(125);
        bottom = look == Look::kNormal ? QColor(0x4A, 0x14, 0x0C) : ink::lacquer;
    } else {
        top = look == Look::kNormal ? QColor(0x8A, 0x52, 0x2A) : QColor(0xB8, 0x78, 0x3E);
        bottom = look == Look::kNormal ? QColor(0x4E, 0x28, 0x10) : QColor(0x7A, 0x46, 0x22);
    }
    if (look == Look::kPressed) std::swap(top, bottom);
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(look == Look::kNormal ? ink::goldDark : ink::goldLight, 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), 3, 3);
    // The glyph sits one pixel lower while the button is held down.
    const double d = look == Look::kPressed ? 1 : 0;
    QColor glyph = look == Look::kNormal ? ink::cream : Qt::white;
    p.setPen(QPen(glyph, 1.8, Qt::SolidLine, Qt::RoundCap));
    if (close) {
        p.drawLine(QPointF(5, 5 + d), QPointF(11, 11 + d));
        p.drawLine(QPointF(11, 5 + d), QPointF(5, 11 + d));
    } else {
        p.drawLine(QPointF(4.5, 11 + d), QPointF(11.5, 11 + d));
    }
    return img;
}

}  // namespace

// The window icon: a fan of three cards on a felt disc.
QImage windowIcon() {
    const int s = 32;
    QImage img = canvas(s, s);
    QPainter p;
    begin(p, img);
    QRadialGradient g(QPointF(13, 12), 18);
    g.setColorAt(0, ink::feltLight);
    g.setColorAt(1, ink::feltDark);
    p.setPen(QPen(ink::gold, 1.5));
    p.setBrush(g);
    p.drawEllipse(QRectF(1, 1, s - 2, s - 2));
    const Suit suits[] = {Suit::kClubs, Suit::kHearts, Suit::kSpades};
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(16, 26);
        p.rotate(-22 + 22 * i);
        QRectF card(-6, -19, 12, 17);
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), 0.8));
        p.setBrush(ink::paper);
        p.drawRoundedRect(card, 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(suitColor(suits[i]));
        p.drawPath(suitPath(suits[i], QRectF(-3.5, -14, 7, 7.5)));
        p.restore();
    }
    return img;
}

namespace {

// The corner emblem in the bottom rail's right well: a gilded bird on a dark
// medallion, with the game's name under it.
QImage bird() {
    const int w = 82, h = 80;
    QImage img = canvas(w, h, QColor(0x2A, 0x16, 0x0A));
    QPainter p;
    begin(p, img);
    QRadialGradient g(QPointF(w / 2.0, 32), 34);
    g.setColorAt(0, QColor(0x4A, 0x2A, 0x14));
    g.setColorAt(1, QColor(0x22, 0x10, 0x06));
    p.setPen(QPen(ink::goldDark, 1.5));
    p.setBrush(g);
    p.drawEllipse(QPointF(w / 2.0, 32), 28, 28);
    p.setPen(QPen(ink::gold, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(w / 2.0, 32), 25, 25);
    // The bird: body, raised wing, head and tail as one gold path.
    QPainterPath b;
    b.moveTo(22, 38);
    b.cubicTo(30, 30, 40, 30, 48, 34);  // back
    b.cubicTo(44, 20, 50, 12, 60, 10);  // raised wing, front edge
    b.cubicTo(56, 20, 56, 28, 54, 34);  // wing, back edge
    b.cubicTo(58, 32, 62, 30, 64, 27);  // neck
    b.lineTo(68, 28);                   // beak
    b.cubicTo(64, 33, 60, 38, 52, 42);  // breast
    b.cubicTo(42, 46, 32, 44, 26, 46);  // belly
    b.lineTo(16, 50);                   // tail
    b.lineTo(22, 42);
    b.closeSubpath();
    QLinearGradient gold(0, 10, 0, 50);
    gold.setColorAt(0, ink::goldLight);
    gold.setColorAt(1, ink::goldDark);
    p.setPen(QPen(QColor(0x5A, 0x3A, 0x10), 0.8));
    p.setBrush(gold);
    p.drawPath(b);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x22, 0x10, 0x06));
    p.drawEllipse(QPointF(62.5, 28), 1.1, 1.1);
    text(p, QRectF(0, 62, w, 16), "Dravik", latin(12, true), ink::gold, QColor(0, 0, 0, 160));
    return img;
}

}  // namespace

void addTitleBar(Catalogue& c) {
    GifOptions flat;
    flat.dither = false;
    flat.matte = 0xFF5E3418;  // the middle of the skin's title strip
    const Look looks[] = {Look::kNormal, Look::kHover, Look::kPressed};
    for (int i = 0; i < 3; ++i) {
        Look look = looks[i];
        addDesign(
            c, "ImgClose" + std::to_string(i + 1), [look] { return titleButton(true, look); },
            flat);
        addDesign(
            c, "ImgMin" + std::to_string(i + 1), [look] { return titleButton(false, look); }, flat);
    }
    addDesign(c, "Icon", windowIcon);
    addDesign(c, "Bird", bird);
}

}  // namespace picgen
