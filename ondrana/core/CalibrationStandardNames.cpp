/*
 * Gives the standards 0 to 5 their display names, their conversion choices and their library
 * codes. The two name tables fill on first use and then keep the texts of that moment, while the
 * conversion choices take fresh ones. The pointers and references handed out by the class lead
 * into its own members, so they last no longer than the object.
 */
#include "core/CalibrationStandardNames.h"

#include "core/OptionTable.h"

const QString kKvDIStandardName = QStringLiteral("KvDI");
const QString kFmDIStandardName = QStringLiteral("FmDI");
const QString kKvGAStandardName = QStringLiteral("KvGA");
const QString kNISTStandardName = QStringLiteral("NIST");
const QString kReferenceStandardName = QStringLiteral("Reference");

void CalibrationStandardNames::fillLongNames() {
  if (!longNames_.isEmpty())
    return;
  longNames_.insert(0, OptionTable::tr("Unknown"));
  longNames_.insert(1, OptionTable::tr("KvGA - Korvel"));
  longNames_.insert(2, OptionTable::tr("FmDI - Fennimar"));
  longNames_.insert(3, OptionTable::tr("KvDI - Korvel Legacy"));
  longNames_.insert(4, OptionTable::tr("NIST - NIST"));
  longNames_.insert(5, OptionTable::tr("Reference - External standard"));
}

void CalibrationStandardNames::fillShortNames() {
  if (!shortNames_.isEmpty())
    return;
  shortNames_.insert(0, OptionTable::tr("unknown"));
  shortNames_.insert(1, OptionTable::tr("KvGA"));
  shortNames_.insert(2, OptionTable::tr("FmDI"));
  shortNames_.insert(3, OptionTable::tr("KvDI"));
  shortNames_.insert(4, OptionTable::tr("NIST"));
  shortNames_.insert(5, OptionTable::tr("Reference"));
}

const QMap<int, QString>* CalibrationStandardNames::names(int style) {
  switch (style) {
    case 1: fillLongNames(); return &longNames_;
    case 2:
    case 3: fillShortNames(); return &shortNames_;
    default: return nullptr;
  }
}

// Fills the table first, so it works on a fresh object. A number outside 0 to 5, such as -1, gives
// false and leaves target as it was.
bool CalibrationStandardNames::copyLongName(int standard, QMap<int, QString>& target) {
  fillLongNames();
  const auto it = longNames_.constFind(standard);
  if (it == longNames_.constEnd())
    return false;
  target.insert(standard, it.value());
  return true;
}

// The declared standard is tested first, so one that is also the recommended one reads as no
// conversion.
QString CalibrationStandardNames::conversionSuffix(int standard, int declared, int recommended) {
  if (standard == declared)
    return OptionTable::tr("(no conversion)");
  if (standard == recommended)
    return OptionTable::tr("(recommended)");
  return QString();
}

const QMap<int, QMap<int, QString>>& CalibrationStandardNames::conversionChoices(int declared, int recommended) {
  conversionChoices_.clear();
  const QString words[] = {OptionTable::tr("Unknown "), OptionTable::tr("KvGA "),  OptionTable::tr("FmDI "),
                           OptionTable::tr("KvDI "),    OptionTable::tr("NIST "),  OptionTable::tr("Reference ")};
  QString labels[6];
  for (int standard = 0; standard < 6; ++standard)
    labels[standard] = words[standard] + conversionSuffix(standard, declared, recommended);
  auto offer = [&](int from, std::initializer_list<int> targets) {
    QMap<int, QString> choices;
    for (int target : targets)
      choices.insert(target, labels[target]);
    conversionChoices_.insert(from, choices);
  };
  // Only 1, 2 and 3 convert among one another; the others offer just themselves. With declared 1
  // and recommended 2, the row of 1 holds KvGA (no conversion), FmDI (recommended) and KvDI
  // without a suffix.
  offer(0, {0});
  for (int from : {1, 2, 3})
    offer(from, {1, 2, 3});
  offer(4, {4});
  offer(5, {5});
  return conversionChoices_;
}

// The library's order differs: 1, 2 and 3 become 2, 1 and 0. Look up with a default of -1, since
// QMap's value() gives 0, the code of KvDI, for a number not listed.
const QMap<int, int>& engineStandardCodes() {
  static QMap<int, int> codes;
  if (codes.isEmpty()) {
    QMap<int, int> built;
    built.insert(0, -1);
    built.insert(1, 2);
    built.insert(2, 1);
    built.insert(3, 0);
    built.insert(4, -1);
    built.insert(5, -1);
    codes = built;
  }
  return codes;
}
