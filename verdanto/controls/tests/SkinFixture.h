#pragma once
// A private skin for control tests: every picture a solid colour of its own,
// and skin defaults written as the test needs them.

#include <QColor>
#include <QImage>
#include <QMap>
#include <QSize>
#include <QString>

class QWidget;
class kvCanvas;

namespace skintest {

class TestSkin {
 public:
  // Points the resources at a fresh folder, writes the skin defaults and opens
  // the preferences (unless openPreferences is false).
  explicit TestSkin(bool openPreferences = true);
  ~TestSkin();

  // A solid picture of a colour of its own; returns that colour.
  QColor picture(const QString& group, const QString& name, QSize size = QSize(10, 10));
  // The same with a given colour.
  void picture(const QString& group, const QString& name, QSize size, QColor colour);
  void defaults(const QMap<QString, QString>& entries);
  QString root() const { return root_; }

 private:
  QString root_;
  int next_ = 1;
};

// What a canvas control's Paint draws, in a transparent picture of its size.
QImage paint(kvCanvas& control);
// What any widget shows, rendered with its children.
QImage render(QWidget& widget);
// Whether two colours are the same opaque colour.
bool same(QColor a, QColor b);

}  // namespace skintest
