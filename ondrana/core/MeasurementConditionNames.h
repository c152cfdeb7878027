#pragma once
// The process-wide table of measurement-condition texts in three naming
// styles, the program's list of conditions and the map from the engine's
// illumination codes. Filled on first use on the main thread, in the
// language of the translation active then; no lock.

#include "core/IlluminationModeList.h"

#include <QMap>
#include <QString>

class MeasurementConditionNames {
 public:
  using NameMap = QMap<eIlluminationMode, QString>;

  static MeasurementConditionNames* instance();

  // The map of the style; any style but 1, 2 and 3 gives an empty map.
  const NameMap& names(eIllumStringFormat format);
  QString nameOf(eIlluminationMode condition, eIllumStringFormat format, const QString& defaultText);
  // The first condition (ascending) whose text in that style is the text; -1.
  eIlluminationMode conditionForName(const QString& text, eIllumStringFormat format);
  // "M0", "M1", "M2", "M3" tested in that order, case-sensitively; -1.
  static eIlluminationMode conditionFromText(const QString& text);
  // 0, 1, 2, 3, 5, 6 (custom is not listed).
  const KvCT::IlluminationModeList& conditions();
  const QMap<int, int>& deviceIlluminationMap();

 private:
  MeasurementConditionNames() = default;

  QMap<int, int> deviceIlluminationMap_;
  NameMap longNames_;
  NameMap shortNames_;
  NameMap bracketedNames_;
  const NameMap emptyNames_;
  KvCT::IlluminationModeList conditions_;
};
