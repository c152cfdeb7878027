#pragma once
// Measurement conditions of measured colour values, and a list of them that
// renders itself as text in one of the condition-name styles.

#include <QList>
#include <QString>
#include <QStringList>

enum eIlluminationMode : int {
  eIlluminationNone = -1,
  eIlluminationM0 = 0,
  eIlluminationM1 = 1,
  eIlluminationM2 = 2,
  eIlluminationM3 = 3,
  eIlluminationCustom = 4,
  eIlluminationAmbient = 5,
  eIlluminationEmissive = 6
};

// The naming styles of the condition texts.
enum eIllumStringFormat : int { eIllumStringLong = 1, eIllumStringShort = 2, eIllumStringBracketed = 3 };

namespace KvCT {

class IlluminationModeList : public QList<eIlluminationMode> {
 public:
  IlluminationModeList() = default;
  IlluminationModeList(std::initializer_list<eIlluminationMode> modes) : QList<eIlluminationMode>(modes) {}
  ~IlluminationModeList() = default;

  // The texts of the listed conditions joined by "/"; a condition without a
  // text in that style reads as the translated "<error>".
  QString toString(eIllumStringFormat format) const;
  QStringList toStringList(eIllumStringFormat format) const;
};

} // namespace KvCT
