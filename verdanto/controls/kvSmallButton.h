#pragma once
// The small icon button without a caption (add, delete, clear, left, right,
// import, export): one of four pictures of its type, scaled to the button.

#include "kvPressableCanvas.h"

#include <QColor>
#include <QImage>

class kvSmallButton : public kvPressableCanvas {
  Q_OBJECT
 public:
  explicit kvSmallButton(QWidget* parent = nullptr);

  // Takes effect only when called before the pictures load, i.e. from the
  // page's Open handler.
  void setButtonType(qint64 type) { buttonType_ = type; }
  qint64 buttonType() const { return buttonType_; }
  void setBackgroundColor(const QColor& colour) { backgroundColor_ = colour; }
  QColor backgroundColor() const { return backgroundColor_; }
  void ping() { redraw(); }

  // The picture names of a type: standard, hover, pushed, disabled; empty for
  // a type outside 0 to 6.
  static QStringList pictureNames(qint64 type);

  QImage statePicture() const;
  QImage StandardImage, HoverImage, PushedImage, DisabledImage;

 signals:
  void Action();
  void Opened();  // the page's Open event, raised at the start of Open

 protected:
  void Open() override;
  void Paint(QPainter& g) override;
  void triggerAction() override { emit Action(); }

 private:
  qint64 buttonType_ = 0;
  QColor backgroundColor_ = QColor(0, 0, 0);
};
