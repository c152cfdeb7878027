#include "transmissive/TransmissivePrinterIccProfileView.h"

#include "formats/cxf3/Cxf3TransmissiveMeasurementFile.h"
#include "core/MeasuredColorValue.h"
#include "core/TestChartInfo.h"
#include "transmissive/TransmissivePrinterIccProfileModel.h"
#include "core/RunningWorkflow.h"
#include "workflow/WorkflowModel.h"

#include <QCheckBox>
#include <QPushButton>

#include <memory>

TransmissivePrinterIccProfileView::TransmissivePrinterIccProfileView(IccProfileModel* model, QWidget* parent)
    : PrinterIccProfileView(model, parent), filmModel_(qobject_cast<TransmissivePrinterIccProfileModel*>(model)) {
  setObjectName(QStringLiteral("gTransmissiveIccProfileView"));
  // Every new page starts with the readings carried in the profile.
  ui._enableCxfChk->setEnabled(true);
  on__enableCxfChk_clicked(true);
}

TransmissivePrinterIccProfileView::~TransmissivePrinterIccProfileView() = default;

void TransmissivePrinterIccProfileView::showEvent(QShowEvent* event) {
  PrinterIccProfileView::showEvent(event);
  ui.createProfileButton->setEnabled(profileModel() && profileModel()->isAllowedToMakeProfile());
}

bool TransmissivePrinterIccProfileView::loadProfileData(const QString& path, bool replaceAll) {
  int version = -1;
  std::unique_ptr<Cxf3TransmissiveProfileFile> document;
  try {
    document.reset(Cxf3TransmissiveProfileFile::openFromProfile(path, version));
  } catch (const std::exception&) {
    document.reset();
  }
  if (!document) {
    showLoadingError(tr("Unsupported profile type."));
    return false;
  }
  document->setSession(RunningWorkflow::session());
  TestChartInfo chart;
  bool filled = false;
  try {
    if (filmModel_ && filmModel_->includeCxfData()) {
      WorkflowModel* workflow = WorkflowModel::instance();
      filled = document->load(chart, workflow ? workflow->step() : Step::TransmissiveIccProfile);
    } else {
      // Without its own data the profile's colours are read in the
      // condition the current chart's first patch was measured in.
      TestChartInfo* current = filmModel_ ? filmModel_->testChart() : nullptr;
      const QList<KvCT::Patch> core =
          current ? current->getCollectionPatches(KvCT::kPatchKindCore) : QList<KvCT::Patch>();
      KvCT::MeasuredColorValue* first = nullptr;
      if (!core.isEmpty() && core.first().measuredColorByIndex(0, first) && first)
        filled = document->loadFromAToB(chart, int(first->measurementCondition()));
    }
  } catch (const std::exception&) {
    filled = false;
  }
  if (!filled) {
    showLoadingError(tr("Error loading data from profile."));
    return false;
  }
  int colorSpace = -1;
  if (!document->profileColorSpace(colorSpace)) {
    showLoadingError(tr("Error reading colorspace."));
    return true;
  }
  KvCT::PatchList_t patches = chart.getCorePatches();
  patches.append(chart.getSecondChartPatches());
  return addChartGamut(chart, patches, path, replaceAll);
}
