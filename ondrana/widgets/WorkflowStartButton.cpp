/*
 * Lays a label out inside a button of fixed height and reads and writes the visible text through
 * it, leaving QPushButton's own text empty.
 */
#include "widgets/WorkflowStartButton.h"

#include <QHBoxLayout>
#include <QLabel>

// Delegates so that label_ exists whichever constructor runs; the accessors use it without a null
// check.
WorkflowStartButton::WorkflowStartButton(QWidget* parent) : WorkflowStartButton(QString(), parent) {}

WorkflowStartButton::WorkflowStartButton(const QString& text, QWidget* parent) : QPushButton(parent) {
  setMinimumHeight(21);
  setMaximumHeight(21);
  label_ = new QLabel(text, this);
  label_->setObjectName(QStringLiteral("workflowStartButtonLabel"));
  // Clicks go to the button, not the label.
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 0, 6, 0);
  layout->addWidget(label_);
}

QString WorkflowStartButton::labelText() const { return label_->text(); }

void WorkflowStartButton::setLabelText(const QString& text) { label_->setText(text); }
