/*
 * Holds the print-QA record and copies it field by field, as a QObject cannot be copied by itself.
 * The wedge type is a number in memory but is exchanged as a name in the attribute map, which
 * leaves the two patch lists out. The search by target colour uses nothing of the record and works
 * on whatever list it is given.
 */
#include "core/PrinterQAInfo.h"

#include "core/BaseSettings.h"

#include <algorithm>

PrinterQAInfo::PrinterQAInfo() : QObject(nullptr) {}

PrinterQAInfo::PrinterQAInfo(const PrinterQAInfo& other) : QObject(nullptr) { *this = other; }

PrinterQAInfo& PrinterQAInfo::operator=(const PrinterQAInfo& other) {
  if (this != &other) {
    controlWedgeType = other.controlWedgeType;
    controlWedgePatches = other.controlWedgePatches;
    referenceFileName = other.referenceFileName;
    referencePatches = other.referencePatches;
  }
  return *this;
}

PrinterQAInfo::~PrinterQAInfo() = default;

void PrinterQAInfo::reset() {
  controlWedgeType = -1;
  controlWedgePatches.clear();
  referenceFileName.clear();
  referencePatches.clear();
}

void PrinterQAInfo::setControlWedgePatches(const QList<KvCT::Patch>& patches) {
  if (&patches != &controlWedgePatches)
    controlWedgePatches = patches;
}

// The test for an empty list is needed because all_of is true when there is nothing to check. One
// measured colour is enough for a patch to count as read, whatever its measurement condition.
bool PrinterQAInfo::controlWedgeReadWhole() const {
  return !controlWedgePatches.isEmpty() &&
         std::all_of(controlWedgePatches.begin(), controlWedgePatches.end(),
                     [](const KvCT::Patch& patch) { return patch.measuredColorCount() > 0; });
}

void PrinterQAInfo::setReferencePatches(const QList<KvCT::Patch>& patches) {
  if (&patches != &referencePatches)
    referencePatches = patches;
}

QMap<QString, QString> PrinterQAInfo::getAttributes() const {
  QMap<QString, QString> m;
  m.insert(QStringLiteral("ReferenceFileName"), referenceFileName);
  m.insert(QStringLiteral("ControlWedgeType"), controlWedgeName(controlWedgeType));
  return m;
}

void PrinterQAInfo::setAttributes(const QMap<QString, QString>& map) {
  // Keys other than these two are ignored, and each key sets its own field, so their order does
  // not matter.
  for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
    if (it.key() == QLatin1String("ReferenceFileName"))
      referenceFileName = it.value();
    else if (it.key() == QLatin1String("ControlWedgeType"))
      controlWedgeType = controlWedgeId(it.value());
  }
}

bool PrinterQAInfo::findPatchByTargetColor(const QList<KvCT::Patch>& patches, const KvCT::Patch& patch,
                                           KvCT::Patch& found) {
  KvCT::ColorValue* target = nullptr;
  if (!patch.targetColor(KvCT::KvCS_CMYK, target) || !target) return false;
  // Candidates without a CMYK target are skipped. The first match wins even if a later patch lies
  // nearer, and found is left untouched when there is no match, so the result must be checked
  // before found is used.
  for (const KvCT::Patch& candidate : patches) {
    KvCT::ColorValue* candidateTarget = nullptr;
    if (candidate.targetColor(KvCT::KvCS_CMYK, candidateTarget) && candidateTarget &&
        candidateTarget->withinTolerance(target, 0.1)) {
      found = candidate;
      return true;
    }
  }
  return false;
}
