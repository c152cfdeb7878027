#pragma once
// The mouse wheel over a combo or spin box that has no focus scrolls the page
// under the pointer instead of changing the box: otherwise a setting changes
// whenever a page scrolls it under a resting pointer. A box the user has
// clicked or tabbed into takes the wheel as before. The application object
// installs one filter for every box of the program.

#include <QObject>

class QWheelEvent;
class QWidget;

class UnfocusedWheelFilter : public QObject {
 public:
  explicit UnfocusedWheelFilter(QObject* parent = nullptr);

  bool eventFilter(QObject* watched, QEvent* event) override;

  // A combo or spin box: the boxes whose value the wheel changes.
  static bool isWheelBox(const QObject* object);

 private:
  // Hands the wheel to the box's parents, innermost first, as Qt does with a
  // wheel a widget ignores; true when one of them took it.
  static bool passToParents(QWidget* box, const QWheelEvent& event);
};
