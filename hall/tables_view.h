#pragma once
// The lobby's tables, each drawn as a round table with its six seats around it in
// the places the table window gives them (seat 1 at the bottom, on clockwise), the two
// teams in two colours. A click selects a table; a double-click on a free seat asks to
// sit there.
#include <QWidget>
#include <functional>
#include <map>

#include "wire/lobby.h"

class TablesView : public QWidget {
  public:
    explicit TablesView(QWidget* parent = nullptr);

    void setTables(const std::map<std::uint32_t, wire::lobby::TableEntry>* tables);
    std::uint32_t selected() const { return selected_; }
    void select(std::uint32_t id);

    std::function<void(std::uint32_t table, int seat)> onSit;
    std::function<void()> onSelected;

    // Where a table's cell and its seats are; also the tests' and the scripts' way of
    // naming a place on the screen.
    static constexpr int kCellW = 300, kCellH = 230;
    QRect cell(int index) const;
    QRect seatRect(int index, int seat) const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    int columns() const;
    // The table and seat under a point: the index of the table, -1 for none; the seat,
    // -1 for none.
    std::pair<int, int> at(QPoint p) const;
    std::uint32_t idAt(int index) const;

    const std::map<std::uint32_t, wire::lobby::TableEntry>* tables_ = nullptr;
    std::uint32_t selected_ = 0;
};
