/*
 * A plain value pair that starts at 0, 0 and compares its doubles exactly, declared as a Qt
 * metatype so that a point or a list of points fits in a QVariant.
 */
#pragma once
// One point of a black-generation curve: K and L.

#include <QList>
#include <QMetaType>

class BlackCoordinate {
 public:
  BlackCoordinate() = default;
  BlackCoordinate(double x, double y) : x_(x), y_(y) {}
  void setPoint(double x, double y) {
    x_ = x;
    y_ = y;
  }
  double x() const { return x_; }
  double y() const { return y_; }
  bool operator==(const BlackCoordinate& other) const { return x_ == other.x_ && y_ == other.y_; }

 private:
  double x_ = 0;
  double y_ = 0;
};
Q_DECLARE_METATYPE(BlackCoordinate)
Q_DECLARE_METATYPE(QList<BlackCoordinate>)
