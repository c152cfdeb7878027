/*
 * Gives the queries their defaults: isMonitorConnected follows monitorCount, while the others fail
 * at once without touching their arguments, so a backend has to override them to have any effect.
 */
#include "display/Cncs_EizoIF_base.h"

bool Cncs_EizoIF_base::isMonitorConnected() { return monitorCount() > 0; }

int Cncs_EizoIF_base::findMonitorAtPoint(qint16&, int, int) { return -1; }

bool Cncs_EizoIF_base::performCalibration(CGenericCalibrator*, qint16, double, double, double) { return false; }

bool Cncs_EizoIF_base::saveSettings(qint16, Cncs_EizoSettings&) { return false; }

bool Cncs_EizoIF_base::restoreSettings(qint16, const Cncs_EizoSettings&) { return false; }

bool Cncs_EizoIF_base::setLuts(qint16, const quint16*, const quint16*, const quint16*) { return false; }

bool Cncs_EizoIF_base::commitLuts(qint16) { return false; }
