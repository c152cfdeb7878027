/*
 * Stacks a label over an inner push button and ties both to the outer button. The inner clicked
 * signal reaches onClicked, which calls the outer click(), while a new name is stored first and
 * copied to the label at paint time.
 */
#include "display/DisplayNameButtonWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DisplayNameButtonWidget::DisplayNameButtonWidget(QWidget* parent) : QAbstractButton(parent) {
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("DisplayNameButtonWidget"));
  resize(139, 70);
  setWindowTitle(tr("Form"));
  auto* layout = new QVBoxLayout(this);
  displayNameLabel_ = new QLabel(tr("TEST TEST"), this);
  displayNameLabel_->setObjectName(QStringLiteral("displayNameLabel"));
  displayButton_ = new QPushButton(tr("Test button"), this);
  displayButton_->setObjectName(QStringLiteral("displayButton"));
  layout->addWidget(displayNameLabel_);
  layout->addWidget(displayButton_);
  connect(displayButton_, &QPushButton::clicked, this, &DisplayNameButtonWidget::onClicked);
}

DisplayNameButtonWidget::~DisplayNameButtonWidget() = default;

// Until the repaint the label keeps its old text, and of two names set before it only the last is
// shown.
void DisplayNameButtonWidget::setDisplayName(const QString& name) {
  displayName_ = name;
  update();
}

void DisplayNameButtonWidget::onClicked(bool) { click(); }

// The children draw the widget; painting only brings the label up to date.
void DisplayNameButtonWidget::paintEvent(QPaintEvent*) { displayNameLabel_->setText(displayName_); }
