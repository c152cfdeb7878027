#pragma once
// A switch button painted from pictures: a well (padlock or plain switch)
// and a knob on the right when checked, on the left when not.

#include <QPushButton>

class QTobrenCheckableButton : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(bool useLockIcon READ useLockIcon WRITE setUseLockIcon)

 public:
  explicit QTobrenCheckableButton(QWidget* parent = nullptr);

  bool useLockIcon() const { return useLockIcon_; }
  void setUseLockIcon(bool use);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool useLockIcon_ = true;
};
