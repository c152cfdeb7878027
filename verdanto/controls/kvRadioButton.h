#pragma once
// The skinned radio button: "RadiobuttonOn" or "RadiobuttonOff" of the group
// "radio". A click turns it on; only its owner turns it off.

#include "kvCanvas.h"

#include <QColor>
#include <QImage>

class kvRadioButton : public kvCanvas {
  Q_OBJECT
 public:
  // Runs Setup while the class has none; a failure reaches the creator.
  explicit kvRadioButton(QWidget* parent = nullptr);

  static void Setup();
  static bool HasSetup;
  static QImage OffPic, OnPic;

  bool Value() const { return isOn_; }
  // True raises Action (also when already on); false raises nothing.
  void setValue(bool value);
  void setBackgroundColor(const QColor& colour) { backgroundColor_ = colour; }
  QColor backgroundColor() const { return backgroundColor_; }

 signals:
  void Action();
  void Initialize();

 protected:
  void Open() override;
  void Paint(QPainter& g) override;
  bool MouseDown(int x, int y) override;
  void MouseUp(int x, int y) override;

 private:
  bool inside(int x, int y) const { return x >= 0 && x <= width() && y >= 0 && y <= height(); }

  QColor backgroundColor_ = QColor(0, 0, 0);
  bool isOn_ = false;
};
