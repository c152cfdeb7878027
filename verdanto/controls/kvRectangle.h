#pragma once
// A plain rectangle control: a fill colour and a border whose top and left
// edges take one colour and whose bottom and right edges another. A host may
// claim a mouse press (MouseDown answers true), after which the matching
// release goes to MouseUp wherever the button comes up; KeyDown answering
// true consumes the key.

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class kvRectangle : public QWidget {
  Q_OBJECT
 public:
  explicit kvRectangle(QWidget* parent = nullptr);

  QColor FillColor() const { return fillColor_; }
  void setFillColor(const QColor& colour);
  QColor TopLeftColor() const { return topLeftColor_; }
  void setTopLeftColor(const QColor& colour);
  QColor BottomRightColor() const { return bottomRightColor_; }
  void setBottomRightColor(const QColor& colour);
  int BorderWidth() const { return borderWidth_; }
  void setBorderWidth(int width);

  // ---- Events towards the host; each raised only when set ----------------
  std::function<bool(int x, int y)> MouseDown;
  std::function<void(int x, int y)> MouseUp;
  std::function<bool(const QString& key)> KeyDown;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QColor fillColor_ = QColor(255, 255, 255);
  QColor topLeftColor_ = QColor(0, 0, 0);
  QColor bottomRightColor_ = QColor(0, 0, 0);
  int borderWidth_ = 1;
  bool pressClaimed_ = false;
};
