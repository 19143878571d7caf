#include "tables_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace lb = wire::lobby;

namespace {

// The seats' places around a table, as the table window puts them: seat 1 at the
// bottom, then left lower, left upper, top, right upper, right lower.
const QPointF kSeatAt[6] = {{0, 1},  {-0.9, 0.45}, {-0.9, -0.45},
                            {0, -1}, {0.9, -0.45}, {0.9, 0.45}};
const QColor kTeam[2] = {QColor("#e0b040"), QColor("#5fa8e8")};

}  // namespace

TablesView::TablesView(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(kCellH);
    setMouseTracking(false);
}

void TablesView::setTables(const std::map<std::uint32_t, lb::TableEntry>* tables) {
    tables_ = tables;
    if (tables_ && !tables_->count(selected_)) selected_ = 0;
    updateGeometry();
    update();
}

void TablesView::select(std::uint32_t id) {
    selected_ = id;
    update();
    if (onSelected) onSelected();
}

int TablesView::columns() const { return std::max(1, width() / kCellW); }

QSize TablesView::sizeHint() const {
    const int n = tables_ ? int(tables_->size()) : 0;
    return {kCellW * 2, kCellH * std::max(1, (n + columns() - 1) / columns())};
}

QRect TablesView::cell(int index) const {
    return {(index % columns()) * kCellW, (index / columns()) * kCellH, kCellW, kCellH};
}

QRect TablesView::seatRect(int index, int seat) const {
    const QRect c = cell(index);
    const QPointF mid(c.center().x() + 0.5, c.center().y() + 4.5);
    const QPointF at(mid.x() + kSeatAt[seat].x() * 100, mid.y() + kSeatAt[seat].y() * 82);
    return {int(at.x()) - 42, int(at.y()) - 13, 84, 26};
}

std::uint32_t TablesView::idAt(int index) const {
    if (!tables_ || index < 0 || index >= int(tables_->size())) return 0;
    return std::next(tables_->begin(), index)->first;
}

std::pair<int, int> TablesView::at(QPoint p) const {
    const int n = tables_ ? int(tables_->size()) : 0;
    for (int i = 0; i < n; ++i) {
        if (!cell(i).contains(p)) continue;
        for (int k = 0; k < 6; ++k)
            if (seatRect(i, k).contains(p)) return {i, k};
        return {i, -1};
    }
    return {-1, -1};
}

void TablesView::resizeEvent(QResizeEvent*) { updateGeometry(); }

void TablesView::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.fillRect(rect(), QColor("#0b3d1e"));
    if (!tables_ || tables_->empty()) {
        g.setPen(QColor("#c8c0a0"));
        g.drawText(rect(), Qt::AlignCenter, QString::fromUtf8("还没有牌桌：点“新建牌桌”开一张"));
        return;
    }
    int i = 0;
    for (const auto& [id, e] : *tables_) {
        const QRect c = cell(i);
        if (id == selected_) {
            g.setPen(QPen(QColor("#f2d27a"), 2));
            g.setBrush(QColor(255, 255, 255, 18));
            g.drawRoundedRect(c.adjusted(3, 3, -3, -3), 10, 10);
        }
        // The table.
        const QPointF mid(c.center().x() + 0.5, c.center().y() + 4.5);
        g.setPen(QPen(QColor("#5a3a1a"), 4));
        g.setBrush(QColor("#1f7a3e"));
        g.drawEllipse(mid, 66, 50);
        g.setPen(QColor("#f8f0d0"));
        QFont f = font();
        f.setBold(true);
        g.setFont(f);
        const QString name =
            e.name.empty() ? QString::fromUtf8("%1 号桌").arg(id) : QString::fromStdString(e.name);
        const auto line = [&](int dy, const QString& text) {
            g.drawText(QRectF(mid.x() - 60, mid.y() + dy, 120, 18), Qt::AlignCenter,
                       g.fontMetrics().elidedText(text, Qt::ElideRight, 116));
        };
        line(-38, name);
        f.setBold(false);
        g.setFont(f);
        QString state = e.gameOn ? QString::fromUtf8("对局中") : QString::fromUtf8("等待开始");
        if (e.isPrivate) state = QString::fromUtf8("私密 · ") + state;
        line(-19, state);
        line(0, e.botsFill ? QString::fromUtf8("机器人补位") : QString::fromUtf8("满六人开局"));
        if (e.watchers) line(19, QString::fromUtf8("旁观 %1 人").arg(e.watchers));
        // The seats.
        for (int k = 0; k < 6; ++k) {
            const QRect r = seatRect(i, k);
            const QColor team = kTeam[k % 2];
            QString who;
            QColor fill("#123d26");
            switch (e.seats[k]) {
                case lb::SeatKind::kFree:
                    who = QString::fromUtf8("%1 空座").arg(k + 1);
                    break;
                case lb::SeatKind::kPerson:
                    who = QString::fromStdString(e.accounts[k]);
                    fill = team.darker(260);
                    break;
                case lb::SeatKind::kBot:
                    who = QString::fromUtf8("机器人");
                    fill = QColor("#3a3a3a");
                    break;
                case lb::SeatKind::kReserved:
                    who = QString::fromUtf8("…%1").arg(QString::fromStdString(e.accounts[k]));
                    fill = team.darker(380);
                    break;
            }
            g.setPen(QPen(team, e.seats[k] == lb::SeatKind::kFree ? 1 : 2,
                          e.seats[k] == lb::SeatKind::kFree ? Qt::DashLine : Qt::SolidLine));
            g.setBrush(fill);
            g.drawRoundedRect(r, 6, 6);
            g.setPen(e.seats[k] == lb::SeatKind::kFree ? QColor("#9a9480") : QColor("#f8f0d0"));
            g.drawText(r, Qt::AlignCenter, g.fontMetrics().elidedText(who, Qt::ElideRight, 80));
        }
        ++i;
    }
}

void TablesView::mousePressEvent(QMouseEvent* e) {
    const auto [index, seat] = at(e->position().toPoint());
    if (index >= 0) select(idAt(index));
}

void TablesView::mouseDoubleClickEvent(QMouseEvent* e) {
    const auto [index, seat] = at(e->position().toPoint());
    if (index < 0 || seat < 0 || !tables_) return;
    const lb::TableEntry& t = std::next(tables_->begin(), index)->second;
    if (t.seats[seat] == lb::SeatKind::kFree && onSit) onSit(t.id, seat);
}
