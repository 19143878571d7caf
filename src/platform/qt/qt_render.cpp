#include "platform/qt/qt_render.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <future>

#include "platform/qt/qt_picture.h"

namespace platform {

namespace {

// How far a list line may be condensed to fit its list's width.
constexpr double kMinCondense = 0.7;

QString cjkFamily;
std::future<QString> loadingFamily;

// The CJK family the set-up installs, as the system's fonts have it (reading the
// font file again as an application font costs a third more than listing the
// fonts); else the first of the files that loads; else the generic sans-serif. The
// font database may be used from any thread.
QString loadCjkFamily() {
    const QStringList installed = QFontDatabase::families();
    for (const char* family : {"WenQuanYi Micro Hei", "Noto Sans CJK SC"})
        if (installed.contains(QString::fromUtf8(family))) return QString::fromUtf8(family);
    for (const char* path : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                             "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"}) {
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0) continue;
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) return families.first();
    }
    return "sans-serif";
}

// How many device pixels the painter's device has to a design pixel (2 on a screen at
// 200 %): above 1 the doubled pictures are painted.
qreal deviceRatio(const QPainter& p) { return p.device() ? p.device()->devicePixelRatioF() : 1; }

// A rectangle of design pixels in a picture's own pixels: twice as many in a doubled
// one, whose device pixel ratio is 2.
QRectF inPicturePixels(const QRectF& r, const QImage& img) {
    const qreal k = img.devicePixelRatio();
    return QRectF(r.topLeft() * k, r.size() * k);
}

QColor rgb(ui::Rgb c) { return QColor((c >> 16) & 255, (c >> 8) & 255, c & 255); }

void paintControl(QPainter& p, ui::Control& c, bool includeTextBoxes, const QRectF& area);

// The rectangle of text a label that sizes itself needs beyond its own.
QRectF autoSizedText(const ui::Control& c, const QRectF& r) {
    QFontMetricsF fm(toQFont(c.font));
    QRectF need = fm.boundingRect(QString::fromStdString(c.caption));
    return QRectF(r.left(), r.top(), std::max(r.width(), need.width() + 1),
                  std::max(r.height(), need.height()));
}

// Where a control paints on its container's surface: an image that does not stretch
// paints its whole picture, a label that sizes itself its whole text.
QRectF paintedArea(const ui::Control& c) {
    QRectF r(c.left, c.top, c.width, c.height);
    if (c.kind == ui::ControlKind::kImage && !c.stretch && c.picture)
        r = r.united(QRectF(c.left, c.top, c.picture->width, c.picture->height));
    if (c.kind == ui::ControlKind::kLabel && c.autoSize) r = autoSizedText(c, r);
    return r;
}

// Paints the visible controls of a list that reach into the area (in the list's
// surface coordinates); the others cannot change a pixel of it.
void paintChildren(QPainter& p, const std::vector<ui::Control*>& list, bool includeTextBoxes,
                   const QRectF& area) {
    for (ui::Control* c : list)
        if (c->visible && paintedArea(*c).intersects(area))
            paintControl(p, *c, includeTextBoxes, area);
}

int qtAlign(ui::Align a) {
    switch (a) {
        case ui::Align::kRight:
            return Qt::AlignRight;
        case ui::Align::kCenter:
            return Qt::AlignHCenter;
        default:
            return Qt::AlignLeft;
    }
}

// A page of rich text, laid out at the control's width and cut at its height.
void paintPage(QPainter& p, const ui::Control& c, const QRectF& r) {
    QTextDocument page;
    page.setDefaultFont(toQFont(c.font));
    page.setHtml(QString::fromUtf8(c.caption.data(), static_cast<qsizetype>(c.caption.size())));
    page.setTextWidth(r.width());
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    p.translate(r.topLeft());
    page.drawContents(&p, QRectF(0, 0, r.width(), r.height()));
    p.restore();
}

void paintControl(QPainter& p, ui::Control& c, bool includeTextBoxes, const QRectF& area) {
    QRectF r(c.left, c.top, c.width, c.height);
    const QImage* img = nativeImage(c.picture, deviceRatio(p));
    switch (c.kind) {
        case ui::ControlKind::kImage:
            if (img) {
                if (c.stretch)
                    p.drawImage(r, *img);
                else
                    p.drawImage(QPointF(c.left, c.top), *img);
            }
            break;
        case ui::ControlKind::kPictureBox: {
            p.save();
            p.setClipRect(r, Qt::IntersectClip);
            if (!c.transparent) p.fillRect(r, rgb(c.backColor));
            if (img) p.drawImage(QPointF(c.left, c.top), *img);
            p.translate(c.left, c.top);
            paintChildren(p, c.children, includeTextBoxes, area.translated(-c.left, -c.top));
            p.restore();
            break;
        }
        case ui::ControlKind::kLabel: {
            if (!c.transparent) p.fillRect(r, rgb(c.backColor));
            if (c.richText) {
                paintPage(p, c, r);
                break;
            }
            p.setFont(toQFont(c.font));
            p.setPen(rgb(c.foreColor));
            const QRectF text = c.autoSize ? autoSizedText(c, r) : r;
            p.drawText(text, qtAlign(c.alignment) | Qt::AlignTop | Qt::TextWordWrap,
                       QString::fromStdString(c.caption));
            break;
        }
        case ui::ControlKind::kListBox: {
            p.save();
            p.setClipRect(r, Qt::IntersectClip);
            if (!c.transparent) p.fillRect(r, rgb(c.backColor));
            const QFont font = toQFont(c.font);
            p.setFont(font);
            const QFontMetricsF metrics(font);
            int row = listRowHeight(c);
            // A list lower than a row (the one-line message lists) centres its line
            // in the height it has, so the line is not cut at the bottom.
            const double lineHeight = std::min<double>(row, c.height);
            double y = c.top;
            for (int i = ui::firstShownItem(c, row); i < static_cast<int>(c.items.size()); ++i) {
                if (y >= c.top + c.height) break;
                QRectF line(c.left + 2, y, c.width - 4, lineHeight);
                if (i == c.listIndex) {
                    p.fillRect(line, QColor(0, 90, 160));
                    p.setPen(Qt::white);
                } else {
                    p.setPen(rgb(c.foreColor));
                }
                const QString text = QString::fromStdString(c.items[static_cast<std::size_t>(i)]);
                // A line wider than the list is drawn condensed to fit, down to
                // kMinCondense of its width: the lists' texts and widths are given,
                // and a cut line loses its end. Past that it is cut.
                const double natural = metrics.horizontalAdvance(text);
                const double factor =
                    natural > line.width() ? std::max(kMinCondense, line.width() / natural) : 1.0;
                p.save();
                p.translate(line.left(), 0);
                p.scale(factor, 1.0);
                p.drawText(QRectF(0, line.top(), line.width() / factor, line.height()),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
                p.restore();
                y += row;
            }
            p.restore();
            break;
        }
        case ui::ControlKind::kTextBox:
            if (!includeTextBoxes) break;
            if (!c.transparent) p.fillRect(r, rgb(c.backColor));
            p.setFont(toQFont(c.font));
            p.setPen(rgb(c.foreColor));
            p.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromStdString(c.caption));
            break;
    }
}

}  // namespace

void startInstallingFonts() {
    if (cjkFamily.isEmpty() && !loadingFamily.valid())
        loadingFamily = std::async(std::launch::async, loadCjkFamily);
}

void installFonts() {
    if (!cjkFamily.isEmpty()) return;
    cjkFamily = loadingFamily.valid() ? loadingFamily.get() : loadCjkFamily();
    for (const char* name :
         {"宋体", "隶书", "黑体", "楷体", "新宋体", "微软雅黑", "Arial", "MS Sans Serif", "Tahoma"})
        QFont::insertSubstitution(QString::fromUtf8(name), cjkFamily);
}

QFont toQFont(const ui::Font& f) {
    installFonts();
    QFont q(cjkFamily);
    // Point sizes are for a 96 dpi screen, as the forms were designed.
    q.setPixelSize(std::max(1, static_cast<int>(std::lround(f.size * 96.0 / 72.0))));
    q.setBold(f.bold);
    return q;
}

int listRowHeight(const ui::Control& c) {
    QFontMetrics fm(toQFont(c.font));
    return fm.height() + 2;
}

ui::Rect paintedRect(const ui::Control& c, const ui::Rect& r) {
    if (c.kind != ui::ControlKind::kLabel || !c.autoSize) return r;
    const QRect text = autoSizedText(c, QRectF(r.left, r.top, r.width, r.height)).toAlignedRect();
    return {text.left(), text.top(), text.width(), text.height()};
}

void paintForm(QPainter& p, ui::Form& form, bool includeTextBoxes, const QRect& area) {
    QRect all(0, 0, form.pixelWidth(), form.pixelHeight());
    const QRect paint = area.isNull() ? all : area.intersected(all);
    p.fillRect(paint, rgb(form.backColor));
    const qreal ratio = deviceRatio(p);
    if (const QImage* img = nativeImage(form.picture, ratio))
        p.drawImage(QPointF(paint.topLeft()), *img, inPicturePixels(paint, *img));
    for (const ui::PaintedPiece& piece : form.painted) {
        const QImage* img = nativeImage(piece.picture, ratio);
        if (!img || piece.target.width <= 0 || piece.target.height <= 0) continue;
        const ui::Rect& s = piece.source;
        const ui::Rect& t = piece.target;
        p.drawImage(QRectF(t.left, t.top, t.width, t.height), *img,
                    inPicturePixels(QRectF(s.left, s.top, s.width, s.height), *img));
    }
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paintChildren(p, form.topLevel(), includeTextBoxes, QRectF(paint));
}

QImage renderForm(ui::Form& form) {
    QImage out(std::max(1, form.pixelWidth()), std::max(1, form.pixelHeight()),
               QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::black);
    QPainter p(&out);
    paintForm(p, form);
    p.end();
    return out;
}

bool saveFormPng(ui::Form& form, const std::string& path) {
    return renderForm(form).save(QString::fromStdString(path), "PNG");
}

}  // namespace platform
