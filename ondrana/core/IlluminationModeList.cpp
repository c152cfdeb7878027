/*
 * Turns a list of measurement conditions into texts, looking each one up in the name table of the
 * requested style.
 */
#include "core/IlluminationModeList.h"

#include "core/MeasurementConditionNames.h"

#include <QCoreApplication>

namespace KvCT {

QStringList IlluminationModeList::toStringList(eIllumStringFormat format) const {
  const MeasurementConditionNames::NameMap& names = MeasurementConditionNames::instance()->names(format);
  QStringList texts;
  for (eIlluminationMode condition : *this) {
    // An unknown condition still adds an entry, so texts stay in step with the list.
    const auto it = names.constFind(condition);
    texts.append(it != names.constEnd() ? it.value() : QCoreApplication::translate("QObject", "<error>"));
  }
  return texts;
}

QString IlluminationModeList::toString(eIllumStringFormat format) const {
  return toStringList(format).join(QLatin1Char('/'));
}

} // namespace KvCT
