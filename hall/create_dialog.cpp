#include "create_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

CreateDialog::CreateDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("新建牌桌"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    name_ = new QLineEdit;
    name_->setMaxLength(32);
    password_ = new QLineEdit;
    password_->setMaxLength(int(wire::lobby::kPasswordMax));
    password_->setPlaceholderText(QString::fromUtf8("不填则人人可进"));
    bots_ = new QCheckBox(QString::fromUtf8("大家都按了开始后，空座由机器人补上"));
    bots_->setChecked(true);
    form->addRow(QString::fromUtf8("牌桌名称"), name_);
    form->addRow(QString::fromUtf8("密码"), password_);
    layout->addLayout(form);
    layout->addWidget(bots_);
    problem_ = new QLabel;
    problem_->setStyleSheet("color: #ff9080;");
    layout->addWidget(problem_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (request()) accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::optional<wire::lobby::Request> CreateDialog::request() {
    wire::lobby::Request r;
    r.code = wire::lobby::Code::kCreate;
    r.name = name_->text().trimmed().toStdString();
    r.password = password_->text().toStdString();
    r.botsFill = bots_->isChecked();
    if (!wire::lobby::validTableName(r.name)) {
        problem_->setText(QString::fromUtf8("请给牌桌起个名字（不超过 64 字节）"));
        return std::nullopt;
    }
    if (!wire::lobby::validPassword(r.password)) {
        problem_->setText(QString::fromUtf8("密码只能用英文字母、数字和符号，最多 16 个"));
        return std::nullopt;
    }
    return r;
}
