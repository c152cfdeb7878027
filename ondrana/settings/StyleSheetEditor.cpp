#include "settings/StyleSheetEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>

StyleSheetEditor::StyleSheetEditor(QWidget* parent) : QDialog(parent) {
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("StyleSheetEditor"));
  resize(555, 587);
  setWindowTitle(tr("Style Sheet Editor"));

  auto* grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout"));
  styleTextEdit_ = new QTextEdit(this);
  styleTextEdit_->setObjectName(QStringLiteral("styleTextEdit"));
  grid->addWidget(styleTextEdit_, 0, 0, 1, 4);

  auto* row = new QHBoxLayout;
  row->setObjectName(QStringLiteral("hboxLayout"));
  auto* label = new QLabel(tr("Style Sheet:"), this);
  label->setObjectName(QStringLiteral("label_8"));
  label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  row->addWidget(label);
  styleSheetCombo_ = new QComboBox(this);
  styleSheetCombo_->setObjectName(QStringLiteral("styleSheetCombo"));
  styleSheetCombo_->addItem(QStringLiteral("stylesheet"));
  row->addWidget(styleSheetCombo_);
  row->addItem(new QSpacerItem(321, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  applyButton_ = new QPushButton(tr("&Apply"), this);
  applyButton_->setObjectName(QStringLiteral("applyButton"));
  applyButton_->setEnabled(false);
  row->addWidget(applyButton_);
  okButton_ = new QPushButton(tr("Close"), this);
  okButton_->setObjectName(QStringLiteral("okButton"));
  row->addWidget(okButton_);
  grid->addLayout(row, 1, 0, 1, 4);
  connect(okButton_, &QPushButton::clicked, this, &QDialog::close);

  styleTextEdit_->setPlainText(qApp->styleSheet());
  applyButton_->setEnabled(true);
  QMetaObject::connectSlotsByName(this);
}

void StyleSheetEditor::on_styleSheetCombo_activated(const QString&) {
  styleTextEdit_->setPlainText(qApp->styleSheet());
}

void StyleSheetEditor::on_styleTextEdit_textChanged() {}

void StyleSheetEditor::on_applyButton_clicked() { qApp->setStyleSheet(styleTextEdit_->toPlainText()); }
