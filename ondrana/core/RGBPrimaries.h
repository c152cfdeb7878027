#pragma once
// A display profile's choice of RGB primaries, with the six coordinates of
// the two custom choices (7 xy, 8 u'v').

#include <QMap>
#include <QObject>
#include <QPointF>
#include <QString>

class RGBPrimaries : public QObject {
 public:
  explicit RGBPrimaries(int choice);

  bool isCustom() const { return choice == 7 || choice == 8; }
  // Only for the custom choices; false otherwise, storing nothing.
  bool setCustomPrimaries(double redX, double redY, double greenX, double greenY, double blueX, double blueY);
  // Only for the custom choices; false otherwise, leaving the points alone.
  bool customPrimaries(QPointF& red, QPointF& green, QPointF& blue) const;

  // The eleven choices' names, filled on first use.
  static const QMap<int, QString>& primariesNames();

  int choice;
  double redX = 0;
  double redY = 0;
  double greenX = 0;
  double greenY = 0;
  double blueX = 0;
  double blueY = 0;
};
