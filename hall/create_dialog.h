#pragma once
// 新建牌桌: the new table's name, an optional password (a private table) and whether
// bots take the seats left free once everyone seated is ready.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <optional>

#include "wire/lobby.h"

class CreateDialog : public QDialog {
  public:
    explicit CreateDialog(QWidget* parent);
    // The request the dialog's fields make, or nothing (with the reason shown) when a
    // field breaks the lobby's rules.
    std::optional<wire::lobby::Request> request();

  private:
    QLineEdit* name_;
    QLineEdit* password_;
    QCheckBox* bots_;
    QLabel* problem_;
};
