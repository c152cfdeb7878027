/*
 * Builds the mode-number-to-label table once and returns it by value on each call.
 */
#include "widgets/AmbientMonitoringModes.h"

#include <QObject>

QMap<int, QString> ambientMonitoringModeNames() {
  static const QMap<int, QString> names{
      {0, QObject::tr("Off")},
      {1, QObject::tr("On (automatic)")},
      {2, QObject::tr("On (user notify)")},
  };
  return names;
}
