/*
 * Each function fetches its grey-balance table on the first call and returns a reference to that
 * one static map afterwards, so the table is not built again and callers can keep the reference.
 */
#include "settings/G7PatchNames.h"

#include "core/BaseSettings.h"

const QMap<QString, QString>& g7PatchNames54() {
  static const QMap<QString, QString> table = BaseSettings::g7GreyTargets54();
  return table;
}

const QMap<QString, QString>& g7PatchNames300() {
  static const QMap<QString, QString> table = BaseSettings::g7GreyTargets300();
  return table;
}

const QMap<QString, QString>& g7PatchNames1617() {
  static const QMap<QString, QString> table = BaseSettings::g7GreyTargets1617();
  return table;
}

const QMap<QString, QString>& g7PatchNames1650() {
  static const QMap<QString, QString> table = BaseSettings::g7GreyTargets1650();
  return table;
}
