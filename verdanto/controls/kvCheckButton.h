#pragma once
// The skinned check box: one of five "checkbox" pictures by checked, enabled
// and hover. It draws no caption.

#include "kvCanvas.h"

#include <QColor>
#include <QImage>

#include <functional>

class kvCheckButton : public kvCanvas {
  Q_OBJECT
 public:
  explicit kvCheckButton(QWidget* parent = nullptr);

  static void Setup();
  static bool HasSetup;
  static QImage uncheckEnabled, CheckEnabled, CheckHover, UncheckDisabled, CheckDisabled;

  // Asked once at Open; unanswered: false and black.
  std::function<bool()> initialValue;
  std::function<QColor()> setBackgroundColour;

  bool Value() const { return isChecked_; }
  // Every assignment raises Action, also when the value does not change.
  void setValue(bool value);
  void setValue(bool value, bool notify);
  // No redraw request of its own.
  void toggleEnabled(bool enabled) { setEnabled(enabled); }
  bool MouseIsIn() const { return mouseIsIn_; }
  QColor backgroundColour() const { return backgroundColour_; }
  QImage statePicture() const;

 signals:
  void Action();
  void Startup();

 protected:
  void Open() override;
  void Paint(QPainter& g) override;
  bool MouseDown(int x, int y) override;
  void MouseUp(int x, int y) override;
  void MouseEnter() override;
  void MouseExit() override;
  void changeEvent(QEvent* event) override;

 private:
  bool inside(int x, int y) const { return x >= 0 && x <= width() && y >= 0 && y <= height(); }

  QColor backgroundColour_ = QColor(0, 0, 0);
  bool isChecked_ = false;
  bool mouseIsIn_ = false;
};
