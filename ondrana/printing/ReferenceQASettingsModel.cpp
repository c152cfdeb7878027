/*
 * Keeps the wedge and reference charts of print QA and answers questions about control wedges: the
 * selected type, its standard's name and the order of its patches. The type is read from the
 * PrinterQAInfo at each call, with -1 when there is none.
 */
#include "ReferenceQASettingsModel.h"

#include "ColorValue.h"
#include "JapanColorTables.h"
#include "PrinterQAInfo.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"

namespace {
// Not owned here. The constructor does not set it; setInstance has to be called.
ReferenceQASettingsModel* processQAModel = nullptr;
} // namespace

// The model owns the two charts it creates; the objects passed in are not deleted here.
ReferenceQASettingsModel::ReferenceQASettingsModel(TestChartWrapper* chartWrapper, TestChartInfo* sharedChart,
                                                   PrinterQAInfo* printerQAInfo, QObject* parent)
    : QObject(parent),
      chartWrapper_(chartWrapper),
      sharedChart_(sharedChart),
      printerQAInfo_(printerQAInfo),
      wedgeChart_(new TestChartInfo),
      referenceChart_(new TestChartInfo) {
  wedgeChart_->colorSpace = 1;
}

ReferenceQASettingsModel::~ReferenceQASettingsModel() {
  // Another model may be registered by now, and that one must stay.
  if (processQAModel == this) processQAModel = nullptr;
  delete wedgeChart_;
  delete referenceChart_;
}

ReferenceQASettingsModel* ReferenceQASettingsModel::instance() { return processQAModel; }

void ReferenceQASettingsModel::setInstance(ReferenceQASettingsModel* model) { processQAModel = model; }

const QList<int>& ReferenceQASettingsModel::paperPatchPositions() {
  static const QList<int> positions = {1505, 1540, 1575, 1610, 1645};
  return positions;
}

int ReferenceQASettingsModel::controlWedgeType() const {
  return printerQAInfo_ ? printerQAInfo_->controlWedgeType : -1;
}

// In workflow type 13, wedge type 12 gives true only with allStrips, while 14 gives true either
// way.
bool ReferenceQASettingsModel::usesSpecialWedge(bool allStrips) const {
  if (WorkflowModel::workflowType() != 13) return false;
  const int type = controlWedgeType();
  return allStrips ? type >= 11 && type <= 15 : type == 14 || type == 15;
}

QString ReferenceQASettingsModel::wedgeStandardName() const { return wedgeStandardName(controlWedgeType()); }

// Types 6 to 10 have an empty name, whereas -1 or 16 gives "Not defined".
QString ReferenceQASettingsModel::wedgeStandardName(int wedgeType) {
  if (wedgeType >= 0 && wedgeType <= 3) return tr("IDEAlliance ISO12647-7");
  if (wedgeType == 4 || wedgeType == 5) return tr("ISO 12647-7");
  if (wedgeType >= 6 && wedgeType <= 10) return QString();
  if (wedgeType >= 11 && wedgeType <= 13) return tr("Japan Color Control Strip");
  if (wedgeType == 14 || wedgeType == 15) return tr("Japan Color Proof Equip/Operation Coated");
  return tr("Not defined");
}

// Positions count from 0 and the table from 1, so position 1673 asks for 1674.
int ReferenceQASettingsModel::getChartPatchIndex(int position) {
  if (position < 0 || position >= 1674) return -1;
  return JapanColorTables::tarvoPositionOfIndex(position + 1);
}

// The first 27 positions take the odd indices, the rest the even ones: 0 gives 1, 26 gives 53, 27
// gives 2 and 53 gives 54.
int ReferenceQASettingsModel::getWedgePatchIndex(int position) {
  if (position < 0 || position >= 54) return -1;
  return position < 27 ? 2 * position + 1 : 2 * (position - 27) + 2;
}

// The first match wins. On false, found is left untouched.
bool ReferenceQASettingsModel::findPatchByTargetColor(const QList<KvCT::Patch>& patches, const KvCT::Patch& patch,
                                                      KvCT::Patch& found) {
  KvCT::ColorValue* target = nullptr;
  if (!patch.targetColor(KvCT::KvCS_CMYK, target) || !target) return false;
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
