#pragma once
// A push button of the workflow selector whose visible text is an inner
// label, so the text can carry its own style (and be rich text).

#include <QPushButton>
#include <QString>

class QLabel;

class WorkflowStartButton : public QPushButton {
  Q_OBJECT
 public:
  explicit WorkflowStartButton(QWidget* parent = nullptr);
  WorkflowStartButton(const QString& text, QWidget* parent = nullptr);

  QString labelText() const;
  void setLabelText(const QString& text);
  QLabel* label() const { return label_; }

 private:
  QLabel* label_ = nullptr;
};
