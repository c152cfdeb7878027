/*
 * Translates measurement conditions into display texts and back. A single shared object holds one
 * map for each naming style, and names() fills a map when its style is first asked for. nameOf()
 * and conditionForName() both go through names(), so either may trigger the filling and both work
 * on the same translated texts. conditionFromText() stands apart: it needs no table and looks for
 * the untranslated M codes inside a longer text.
 */
#include "core/MeasurementConditionNames.h"

#include <QCoreApplication>

namespace {

// Uses the "QObject" context, so translations of these texts must be filed under that name.
QString conditionText(const char* text) { return QCoreApplication::translate("QObject", text); }

} // namespace

MeasurementConditionNames* MeasurementConditionNames::instance() {
  // The object is not deleted, so references to its maps stay valid until the process ends.
  static MeasurementConditionNames* const names = new MeasurementConditionNames;
  return names;
}

// An empty map means "not filled yet". Once filled, a map keeps its texts, so a translator
// installed later does not change them.
const MeasurementConditionNames::NameMap& MeasurementConditionNames::names(eIllumStringFormat format) {
  switch (format) {
  case eIllumStringLong:
    if (longNames_.isEmpty()) {
      longNames_.insert(eIlluminationNone, conditionText("?"));
      longNames_.insert(eIlluminationM0, conditionText("M0 (UV Included)"));
      longNames_.insert(eIlluminationM1, conditionText("M1 (D50)"));
      longNames_.insert(eIlluminationM2, conditionText("M2 (UV Excluded)"));
      longNames_.insert(eIlluminationM3, conditionText("M3 (Polarized)"));
      longNames_.insert(eIlluminationCustom, conditionText("Custom"));
      longNames_.insert(eIlluminationAmbient, conditionText("Ambient Measurements"));
      longNames_.insert(eIlluminationEmissive, conditionText("Emissive Measurements"));
    }
    return longNames_;
  case eIllumStringShort:
    if (shortNames_.isEmpty()) {
      shortNames_.insert(eIlluminationNone, conditionText("?"));
      shortNames_.insert(eIlluminationM0, conditionText("M0"));
      shortNames_.insert(eIlluminationM1, conditionText("M1"));
      shortNames_.insert(eIlluminationM2, conditionText("M2"));
      shortNames_.insert(eIlluminationM3, conditionText("M3"));
      shortNames_.insert(eIlluminationCustom, conditionText("Cus"));
      shortNames_.insert(eIlluminationAmbient, conditionText("Amb"));
      shortNames_.insert(eIlluminationEmissive, conditionText("Esv"));
    }
    return shortNames_;
  case eIllumStringBracketed:
    if (bracketedNames_.isEmpty()) {
      // Ambient and emissive have no entry in this style, so nameOf() answers with the caller's
      // default text for them. eIlluminationNone does have one and gives "Unknown".
      bracketedNames_.insert(eIlluminationNone, conditionText("Unknown"));
      bracketedNames_.insert(eIlluminationM0, conditionText("UV included [M0]"));
      bracketedNames_.insert(eIlluminationM1, conditionText("[M1]"));
      bracketedNames_.insert(eIlluminationM2, conditionText("UV excluded [M2]"));
      bracketedNames_.insert(eIlluminationM3, conditionText("Polarized [M3]"));
      bracketedNames_.insert(eIlluminationCustom, conditionText("Custom"));
    }
    return bracketedNames_;
  }
  return emptyNames_;
}

// The default text stands in for a missing entry only. In the short style eIlluminationNone gives
// "?", whatever default was passed.
QString MeasurementConditionNames::nameOf(eIlluminationMode condition, eIllumStringFormat format,
                                          const QString& defaultText) {
  const NameMap& map = names(format);
  const auto it = map.constFind(condition);
  return it != map.constEnd() ? it.value() : defaultText;
}

// Compares whole translated texts, so the input must be in the language the map was filled in.
// eIlluminationNone is ambiguous: "?" in the long style yields it, and so does a text that is not
// found.
eIlluminationMode MeasurementConditionNames::conditionForName(const QString& text, eIllumStringFormat format) {
  const NameMap& map = names(format);
  for (auto it = map.constBegin(); it != map.constEnd(); ++it)
    if (it.value() == text)
      return it.key();
  return eIlluminationNone;
}

eIlluminationMode MeasurementConditionNames::conditionFromText(const QString& text) {
  // A plain substring test, so "UV included [M0]" gives M0, "M1/M0" also gives M0 because M0 is
  // tested first, and "M10" gives M1.
  if (text.contains(QLatin1String("M0")))
    return eIlluminationM0;
  if (text.contains(QLatin1String("M1")))
    return eIlluminationM1;
  if (text.contains(QLatin1String("M2")))
    return eIlluminationM2;
  if (text.contains(QLatin1String("M3")))
    return eIlluminationM3;
  return eIlluminationNone;
}

const KvCT::IlluminationModeList& MeasurementConditionNames::conditions() {
  if (conditions_.isEmpty())
    conditions_ << eIlluminationM0 << eIlluminationM1 << eIlluminationM2 << eIlluminationM3 << eIlluminationAmbient
                << eIlluminationEmissive;
  return conditions_;
}

// Codes 0 to 3 map to themselves and others are absent. QMap::value() returns 0 for an absent
// code, the same as for code 0, so use contains() to tell them apart.
const QMap<int, int>& MeasurementConditionNames::deviceIlluminationMap() {
  if (deviceIlluminationMap_.isEmpty())
    deviceIlluminationMap_ = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
  return deviceIlluminationMap_;
}
