/*
 * Sets up the film profile page and reads a finished profile back for the gamut comparison. Each
 * time the page is shown, the model decides whether Save Profile is enabled and which missing
 * steps are named beside it. loadProfileData fills a chart of its own, either from the CxF data in
 * the profile or from its A-to-B table, as the model's includeCxfData() says, and hands that
 * chart's patches to addChartGamut. The record's own chart is asked only for the condition its
 * first patch was measured in.
 */
#include "transmissive/TransmissivePrinterIccProfileView.h"

#include "formats/cxf3/Cxf3TransmissiveMeasurementFile.h"
#include "core/MeasuredColorValue.h"
#include "core/TestChartInfo.h"
#include "transmissive/TransmissivePrinterIccProfileModel.h"
#include "core/RunningWorkflow.h"
#include "workflow/WorkflowModel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <memory>

// A model of another class leaves filmModel_ null, so every use of it below is tested first.
TransmissivePrinterIccProfileView::TransmissivePrinterIccProfileView(IccProfileModel* model, QWidget* parent)
    : PrinterIccProfileView(model, parent), filmModel_(qobject_cast<TransmissivePrinterIccProfileModel*>(model)) {
  setObjectName(QStringLiteral("gTransmissiveIccProfileView"));
  // Every new page starts with the readings carried in the profile.
  ui._enableCxfChk->setEnabled(true);
  // Enabling a check box emits no clicked(), so the inherited slot is called by hand.
  on__enableCxfChk_clicked(true);
}

TransmissivePrinterIccProfileView::~TransmissivePrinterIccProfileView() = default;

void TransmissivePrinterIccProfileView::showEvent(QShowEvent* event) {
  PrinterIccProfileView::showEvent(event);
  // After the base's showEvent, so that this test has the last word on the button.
  ui.createProfileButton->setEnabled(profileModel() && profileModel()->isAllowedToMakeProfile());
  showWhatTheProfileLacks();
}

void TransmissivePrinterIccProfileView::showWhatTheProfileLacks() {
  // Beside the button: a Save Profile that is off says which steps are
  // not measured whole.
  if (!notReadyLabel_) {
    // The label is made on first need and put just before the button in its row. Without a box
    // layout there is no place for it, and the next showing tries again.
    QWidget* row = ui.createProfileButton->parentWidget();
    auto* box = row ? qobject_cast<QBoxLayout*>(row->layout()) : nullptr;
    if (!box)
      return;
    notReadyLabel_ = new QLabel(row);
    notReadyLabel_->setObjectName(QStringLiteral("profileNotReadyLabel"));
    notReadyLabel_->setWordWrap(true);
    box->insertWidget(box->indexOf(ui.createProfileButton), notReadyLabel_, 1);
  }
  const QStringList steps = filmModel_ ? filmModel_->stepsNotMeasured() : QStringList();
  notReadyLabel_->setText(
      steps.isEmpty() ? QString()
                      : tr("Save Profile needs every reading. Not measured whole: %1.").arg(steps.join(QStringLiteral(", "))));
  notReadyLabel_->setVisible(!steps.isEmpty());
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
      // An empty record or an unmeasured first patch gives no condition to read the table in;
      // filled then stays false and the loading error is shown.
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
  // The gamut covers both charts, the first chart's patches ahead of the second's.
  KvCT::PatchList_t patches = chart.getCorePatches();
  patches.append(chart.getSecondChartPatches());
  return addChartGamut(chart, patches, path, replaceAll);
}
