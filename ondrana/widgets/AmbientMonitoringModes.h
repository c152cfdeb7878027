#pragma once
// The names of the ambient-monitoring modes the display profile page shows.

#include <QMap>
#include <QString>

// 0 "Off", 1 "On (automatic)", 2 "On (user notify)", translated; a copy of
// the process-wide table built on first use.
QMap<int, QString> ambientMonitoringModeNames();
