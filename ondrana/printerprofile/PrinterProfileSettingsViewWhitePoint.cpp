// The settings page's white point: taken from the chart's paper white, set
// by hand, read from a printer profile or from a saved measurement, and
// always converted for the viewing light and the chosen adaptation.
#include "printerprofile/PrinterProfileSettingsView.h"

#include "formats/cgats/CGATSWrapper.h"
#include "widgets/SelectMeasurementConditionDialog.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "measurement/IlluminationConditionWidget.h"
#include "core/LabColorValue.h"
#include "core/LightingInfo.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/MeasurementConditionNames.h"
#include "settings/MessagePresenter.h"
#include "core/OverrideCursor.h"
#include "core/PatchVec.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "core/ProfileSettingsInfo.h"
#include "core/Settings.h"
#include "core/TestChartInfo.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "widgets/WorkflowFileDialog.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <memory>

namespace printerwhitepoint {
constexpr int kUserDomain = 1;
// In milliseconds, for QTimer::singleShot.
constexpr int kChosenLater = 500;
// The values are both the combo box's indexes and what whitePointType stores, so the entries of
// the box have to keep this order.
enum Origin { kFromMeasurement = 0, kCustom = 1, kFromProfile = 2, kFromSavedMeasurement = 3 };
// Tells the callers what is left to do: failed needs a message, cancelled needs the old choice
// back, taken needs a refresh. Refused means that the user has been told already and the selection
// will run again by itself.
enum Outcome { kFailed = -1, kCancelled = 0, kTaken = 1, kRefused = 2 };

// The same key is used to put a loaded file's patches into a TestChartInfo and to get them out
// again.
const QString kCorePatches = QStringLiteral("Core");

// Two decimals, padded on the left to eight characters: 95.5 becomes three spaces and "95.50".
QString labelText(double value) { return QStringLiteral("%1").arg(value, 8, 'f', 2); }

bool isPrinterProfileKind(int kind) {
  return kind == kProfileKindRgbPrinter || kind == kProfileKindCmykPrinter || kind == kProfileKind5ColorPrinter ||
         kind == kProfileKind6ColorPrinter || kind == kProfileKind7ColorPrinter || kind == kProfileKind8ColorPrinter;
}

// Looks at the first patch only. The order of the tests matters: first() must not be called on an
// empty list, and a negative condition means that none is selected.
bool hasMeasuredColour(const QList<KvCT::Patch>& patches, int condition) {
  KvCT::MeasuredColorValue* measured = nullptr;
  return !patches.isEmpty() && condition >= 0 &&
         patches.first().measuredColor(eIlluminationMode(condition), measured) && measured;
}

void informUser(const QString& text) {
  MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(),
                         Product::applicationName(), text);
}

} // namespace printerwhitepoint

using namespace printerwhitepoint;

// L runs from 20 to 100 and starts at 100, a and b run from -40 to 40 and start at 0, so the
// sliders begin at a neutral white.
void PrinterProfileSettingsView::setupWhitePoint() {
  _LSlider->setNumDecimal(1);
  _LSlider->setLowerLimit(20);
  _LSlider->setUpperLimit(100);
  _LSlider->setData(100);
  for (TobrenStyleSliderWidget* slider : {_ASlider, _BSlider}) {
    slider->setNumDecimal(1);
    slider->setLowerLimit(-40);
    slider->setUpperLimit(40);
    slider->setData(0);
  }
  // Lets the handlers ask for a refresh by signal. The second connection picks the overload that
  // records the chosen condition first, and its argument type in the string decides which one is
  // called.
  assertConnect(this, SIGNAL(sgUpdateWhitePointValues()), this, SLOT(onUpdateWhitePointValues()));
  assertConnect(_illuminationWidget, SIGNAL(sgActiveIllumination(eIlluminationMode)), this,
                SLOT(onUpdateWhitePointValues(eIlluminationMode)));
}

// Keeps the pointer and not a copy, so the object has to live on while the page uses it. Until one
// is set, measured white points can't be converted.
void PrinterProfileSettingsView::setViewingLighting(LightingInfo* lighting) { viewingLighting = lighting; }

// Converts the colour stored in the model's white point patch for this condition, with the viewing
// light and adaptation valid at the time of the call. Returns false if there is no light or the
// patch has no such measurement.
bool PrinterProfileSettingsView::convertMeasuredWhitePoint(int condition, KvCT::LabColorValue& value) {
  KvCT::MeasuredColorValue* measured = nullptr;
  if (!viewingLighting || !model->whitePointPatch.measuredColor(eIlluminationMode(condition), measured) || !measured)
    return false;
  return measured->convertToCustomLab(value, *viewingLighting,
                                      ChromaticAdaptationType(model->profileSettings()->chromaticAdaptation()));
}

// The average stays in model->whitePointPatch after the call. From there showWhitePointValues can
// convert it again when the condition changes, without going back to the patches.
bool PrinterProfileSettingsView::averageWhitePoint(QList<KvCT::Patch>& patches, int condition,
                                                   KvCT::LabColorValue& value) {
  KvCT::PatchVec wrapped(patches);
  const auto space = KvCT::KvColorSpace(colorSpaceForDeviceColorSpace(RunningWorkflow::testChartColorSpace()));
  if (!wrapped.averageWhitePoint(model->whitePointPatch, space))
    return false;
  return convertMeasuredWhitePoint(condition, value);
}

// The model's method called here shares its name with the page's own one below but takes patches.
// If it fails, the corrected patches are not copied and the callers give up.
bool PrinterProfileSettingsView::correctForBrighteners(QList<KvCT::Patch>& patches) {
  QList<KvCT::Patch> corrected;
  if (!model->loadWhitePointFromCurrentMeasurement(patches, corrected))
    return false;
  KvCT::PatchVec(patches).copyPatches(corrected);
  return true;
}

int PrinterProfileSettingsView::loadWhitePointFromCurrentMeasurement() {
  ProfileSettingsInfo& settings = *model->profileSettings();
  // Set before any check, so the settings point to the measurement even if no white point can be
  // taken from it.
  settings.whitePointType = kFromMeasurement;
  TestChartInfo* chart = model->testChart();
  if (!chart)
    return kFailed;
  QList<KvCT::Patch> patches = chart->getPatches(kCorePatches, RunningWorkflow::session());
  int condition = chart->getSelectedMeasurementCondition();
  // This workflow corrects the patches first and then uses M2, whatever condition is selected. The
  // others use the chart's selected condition and need a colour measured under it.
  if (RunningWorkflow::kind() == WorkflowKind::PrinterProfileREZ) {
    if (!correctForBrighteners(patches))
      return kFailed;
    condition = eIlluminationM2;
  } else if (!hasMeasuredColour(patches, condition)) {
    return kFailed;
  }
  KvCT::LabColorValue value;
  if (!averageWhitePoint(patches, condition, value))
    return kFailed;
  // Reached only on success; after a failure the earlier white point is still in the settings.
  whitePointFromSettings = false;
  settings.whitePoint = value;
  return kTaken;
}

// Can't fail: it takes whatever the three sliders show.
int PrinterProfileSettingsView::takeCustomWhitePoint() {
  ProfileSettingsInfo& settings = *model->profileSettings();
  settings.whitePoint = KvCT::LabColorValue(_LSlider->data(), _ASlider->data(), _BSlider->data(),
                                            KvCT::kDefaultIlluminant, KvCT::kDefaultObserver);
  settings.whitePointType = kCustom;
  return kTaken;
}

int PrinterProfileSettingsView::loadWhitePointFromProfile() {
  const QString path = WorkflowFileDialog::getOpenFileName(
      this, tr("Select printer profile"), WorkspaceUtilities::colorSyncProfilesPath(kUserDomain),
      tr("ICC Profiles (*%1 *%2)").arg(QStringLiteral(".icm"), QStringLiteral(".icc")));
  if (path.isEmpty())
    return kCancelled;
  // The dashes make clear that the values shown before don't belong to this path.
  if (!QFileInfo::exists(path)) {
    for (QLabel* label : {_Llabel, _Alabel, _Blabel})
      label->setText(QStringLiteral("-"));
    return kFailed;
  }
  VantorSDKWrapper* engine = VantorSDKWrapper::instance();
  if (!isPrinterProfileKind(engine->profileDeviceClass(path))) {
    informUser(tr("Only printer profiles may be used for white point extraction."));
    // Runs the selection again after the message, and so opens the file dialog once more if the
    // combo box still stands on the profile entry. The refused outcome keeps the caller from
    // showing a second message.
    QTimer::singleShot(kChosenLater, this, SLOT(onHandleWhitePointSelection()));
    return kRefused;
  }
  // A local value, so the settings keep the old white point if the profile gives none.
  KvCT::LabColorValue white;
  if (!engine->getProfileWhitePoint(path, white))
    return kFailed;
  ProfileSettingsInfo& settings = *model->profileSettings();
  settings.whitePoint = white;
  settings.whitePointType = kFromProfile;
  return kTaken;
}

// Reads the file into a temporary chart, so the page's own chart and its patches stay as they are.
// The settings, the condition and the illumination widget change only once a white point has been
// found.
int PrinterProfileSettingsView::loadWhitePointFromSavedMeasurement() {
  const int colorSpace = RunningWorkflow::testChartColorSpace();
  const QString path = WorkflowFileDialog::getOpenFileName(
      this, tr("Select measurement"), WorkspaceUtilities::measurementsPath(colorSpace),
      tr("Measurement files (*%1);; CGATS files (*%2)").arg(QStringLiteral(".mxf"), QStringLiteral(".txt")));
  if (path.isEmpty())
    return kCancelled;
  if (!QFileInfo::exists(path))
    return kFailed;
  const WorkflowSession session = RunningWorkflow::session();
  TestChartInfo loaded;
  {
    // Covers the reading of the file only; the cursor is restored before the message about missing
    // measurements.
    ScopedWaitCursor wait;
    if (path.endsWith(QLatin1String(".txt"))) {
      CGATSWrapper cgats;
      // Zero means success. The callback is there for the measurement condition to be asked for
      // during loading.
      if (cgats.load(path, loaded, session, &SelectMeasurementConditionDialog::askForCgatsLoad) != 0) {
        logError(LOG_LOCATION, QStringLiteral("PrinterProfileSettingsView::loadWhitePointFromSavedMeasurement() Error "
                                              "opening CGATS file: %1")
                                   .arg(path));
        return kFailed;
      }
    } else if (path.endsWith(QLatin1String(".mxf"))) {
      QList<KvCT::Patch> patches;
      QMap<QString, QString> attributes;
      bool read = false;
      // An exception, a null document and a failed read all end as read being false, so there is a
      // single place that logs and leaves.
      try {
        int version = 0;
        std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::open(path, version));
        read = document && document->readMeasurements(patches, attributes);
      } catch (...) {
        read = false;
      }
      if (!read) {
        logError(LOG_LOCATION,
                 QStringLiteral("PrinterProfileSettingsView::loadWhitePointFromSavedMeasurement(): CxF load() failed."));
        return kFailed;
      }
      // Stored under the key that getPatches uses further down.
      loaded.setPatches(patches, kCorePatches);
      loaded.setAttributes(attributes, session.kind, Step::Measurement);
      loaded.setTitle(QFileInfo(path).completeBaseName());
    } else {
      return kFailed;
    }
  }
  QList<int> conditions = loaded.getMeasurementConditions(session);
  // Tested before the list is replaced or its first entry taken, so first() below has something to
  // return.
  if (conditions.isEmpty()) {
    WorkFlow::showError(QStringLiteral("No measurements found. \n\n%1").arg(path));
    return kFailed;
  }
  const bool brightened = session.kind == WorkflowKind::PrinterProfileREZ;
  // The corrected patches have just this one condition to offer, whatever the file lists.
  if (brightened)
    conditions = {eIlluminationCustom};
  const int condition = conditions.first();
  QList<KvCT::Patch> patches = loaded.getPatches(kCorePatches, session);
  // With correction the patches are replaced first; without it the first patch must already have a
  // colour for the condition. Either failure ends the load with the settings untouched.
  if (brightened ? !correctForBrighteners(patches) : !hasMeasuredColour(patches, condition))
    return kFailed;
  KvCT::LabColorValue value;
  if (!averageWhitePoint(patches, condition, value))
    return kFailed;
  KvCT::IlluminationModeList offered;
  for (int code : conditions)
    offered.push_back(eIlluminationMode(code));
  _illuminationWidget->show();
  // The list goes in before the selection, which has to be one of its entries.
  _illuminationWidget->setMeasurementConditions(offered);
  _illuminationWidget->setMeasurementConditionSelection(eIlluminationMode(condition));
  whitePointFromSettings = false;
  // onUpdateWhitePointValues reads this to show the same condition on its next refresh.
  model->whitePointCondition = condition;
  ProfileSettingsInfo& settings = *model->profileSettings();
  settings.whitePoint = value;
  settings.whitePointType = kFromSavedMeasurement;
  return kTaken;
}

int PrinterProfileSettingsView::takeWhitePointFrom(int origin) {
  switch (origin) {
  case kFromMeasurement: return loadWhitePointFromCurrentMeasurement();
  case kCustom: return takeCustomWhitePoint();
  case kFromProfile: return loadWhitePointFromProfile();
  case kFromSavedMeasurement: return loadWhitePointFromSavedMeasurement();
  default: return kFailed;
  }
}

void PrinterProfileSettingsView::on__whitePointComboBox_activated(int index) {
  // The choice acts once the popup has closed: it may open a file dialog.
  if (index >= 0 && index <= 3)
    QTimer::singleShot(kChosenLater, this, SLOT(onHandleWhitePointSelection()));
}

// Reads the combo box when the timer fires, so if the user chose twice within the delay, the later
// choice counts.
void PrinterProfileSettingsView::onHandleWhitePointSelection() {
  onHandleWhitePointSelection(_whitePointComboBox->currentIndex());
}

void PrinterProfileSettingsView::onHandleWhitePointSelection(int index) {
  if (index < 0 || index > 3)
    return;
  // Read before any loader runs, because the loaders overwrite it. If the type was 1 and the user
  // cancels the profile dialog for entry 2, the box goes back to 1.
  const int old = model->profileSettings()->whitePointType;
  if (index == kCustom) {
    takeCustomWhitePoint();
    emit sgUpdateWhitePointValues();
    return;
  }
  const int outcome = takeWhitePointFrom(index);
  // The message has been shown and the next round is already scheduled.
  if (outcome == kRefused)
    return;
  if (outcome == kCancelled) {
    _whitePointComboBox->setCurrentIndex(old);
    emit sgUpdateWhitePointValues();
    return;
  }
  if (outcome == kTaken) {
    emit sgUpdateWhitePointValues();
    return;
  }
  // A chart without measured patches is an ordinary state and no error: the refresh then shows
  // dashes, without a message.
  if (index == kFromMeasurement) {
    TestChartInfo* chart = model->testChart();
    if (!chart || !chart->hasMeasuredCorePatches(RunningWorkflow::session())) {
      emit sgUpdateWhitePointValues();
      return;
    }
    if (loadWhitePointFromCurrentMeasurement() == kTaken)
      _whitePointComboBox->setCurrentIndex(old);
  } else {
    // The profile and saved measurement loaders set the type only on success, so the settings
    // still hold the old origin and the box returns to it.
    _whitePointComboBox->setCurrentIndex(old);
  }
  informUser(tr("Unable to extract the white point"));
  emit sgUpdateWhitePointValues();
}

// Repeats the load for the origin in the settings, for example to pick another profile. A type
// outside 0 to 3 counts as failed; a refused profile just refreshes the page, as its message has
// been shown.
void PrinterProfileSettingsView::on__loadWhitePointButton_clicked() {
  const int origin = model->profileSettings()->whitePointType;
  if (origin == kCustom) {
    takeCustomWhitePoint();
    emit sgUpdateWhitePointValues();
    return;
  }
  const int outcome = origin >= 0 && origin <= 3 ? takeWhitePointFrom(origin) : kFailed;
  if (outcome == kCancelled)
    _whitePointComboBox->setCurrentIndex(origin);
  else if (outcome == kFailed)
    informUser(tr("Unable to extract the white point"));
  else
    emit sgUpdateWhitePointValues();
}

void PrinterProfileSettingsView::on__whitePointButton_clicked(bool checked) {
  // A white point from the chart needs no extra controls, so the section stays closed for it even
  // when the button is checked. The button's state is stored all the same.
  _whitePointWidget->setVisible(checked && model->profileSettings()->whitePointType != kFromMeasurement);
  WorkflowSettings::instance()->setWhitePointNodeExpanded(checked);
}

// Setting the box from code doesn't send activated, so moving a slider doesn't start the delayed
// selection handler.
void PrinterProfileSettingsView::takeSliderWhitePoint(double L, double a, double b) {
  model->profileSettings()->whitePoint = KvCT::LabColorValue(L, a, b, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver);
  _whitePointComboBox->setCurrentIndex(kCustom);
  _loadWhitePointButton->hide();
}

void PrinterProfileSettingsView::on__LSlider_dataChanged(float data) {
  // The moved slider's value comes from its signal, the other two are read from their widgets.
  takeSliderWhitePoint(data, _ASlider->data(), _BSlider->data());
}

void PrinterProfileSettingsView::on__ASlider_dataChanged(float data) {
  takeSliderWhitePoint(_LSlider->data(), data, _BSlider->data());
}

void PrinterProfileSettingsView::on__BSlider_dataChanged(float data) {
  takeSliderWhitePoint(_LSlider->data(), _ASlider->data(), data);
}

// The condition is stored first because the refresh for a saved measurement reads it from the
// model.
void PrinterProfileSettingsView::onUpdateWhitePointValues(eIlluminationMode mode) {
  model->whitePointCondition = mode;
  onUpdateWhitePointValues();
}

// Only a white point taken from the chart depends on the new file. The patch is cleared first so
// that colours of the previous measurement don't remain in it.
void PrinterProfileSettingsView::onMeasurementFileLoaded() {
  if (model->profileSettings()->whitePointType != kFromMeasurement)
    return;
  model->whitePointPatch.clearMeasurements();
  if (loadWhitePointFromCurrentMeasurement() == kTaken)
    onUpdateWhitePointValues();
}

// Brings the whole section in line with the settings: it reads the origin and value from there,
// and the handlers end here after a change. For measured origins it can also write a freshly
// converted white point back, through showWhitePointValues.
void PrinterProfileSettingsView::onUpdateWhitePointValues() {
  const ProfileSettingsInfo& settings = *model->profileSettings();
  const int origin = settings.whitePointType;
  _whitePointComboBox->setCurrentIndex(origin);
  const bool expanded = origin != kFromMeasurement;
  _whitePointWidget->setVisible(expanded);
  WorkflowSettings::instance()->setWhitePointNodeExpanded(expanded);
  // Sliders and labels show the same three values, so exactly one of the two sets is visible.
  const auto showSliders = [this](bool sliders) {
    for (QWidget* widget : std::initializer_list<QWidget*>{_LSlider, _ASlider, _BSlider})
      widget->setVisible(sliders);
    for (QWidget* widget : std::initializer_list<QWidget*>{_Llabel, _Alabel, _Blabel})
      widget->setVisible(!sliders);
  };
  switch (origin) {
  case kFromMeasurement: {
    QList<int> conditions;
    model->measurementConditions(conditions);
    KvCT::IlluminationModeList offered;
    for (int code : conditions)
      offered.push_back(eIlluminationMode(code));
    _illuminationWidget->setMeasurementConditions(offered);
    TestChartInfo* chart = model->testChart();
    // -1 means that no condition is selected. The first available one is taken before the
    // selection is passed on to the widget below.
    if (chart && chart->getSelectedMeasurementCondition() == -1 && !conditions.isEmpty())
      chart->setSelectedMeasurementCondition(conditions.first());
    // Without measured patches there is nothing to convert, so the flag marks the value in the
    // settings as the one in force.
    whitePointFromSettings = !chart || !chart->hasMeasuredCorePatches(RunningWorkflow::session());
    if (chart)
      _illuminationWidget->setMeasurementConditionSelection(eIlluminationMode(chart->getSelectedMeasurementCondition()));
    showMeasuredWhitePoint(whitePointFromSettings);
    showSliders(false);
    _loadWhitePointButton->hide();
    break;
  }
  case kCustom:
    _LSlider->setData(float(settings.whitePoint.L()));
    _ASlider->setData(float(settings.whitePoint.a()));
    _BSlider->setData(float(settings.whitePoint.b()));
    _illuminationWidget->hide();
    showSliders(true);
    _loadWhitePointButton->hide();
    break;
  // The profile supplies a finished value, so it is shown in labels and there is no measurement
  // condition to choose.
  case kFromProfile:
    _Llabel->setText(labelText(settings.whitePoint.L()));
    _Alabel->setText(labelText(settings.whitePoint.a()));
    _Blabel->setText(labelText(settings.whitePoint.b()));
    _illuminationWidget->hide();
    showSliders(false);
    _loadWhitePointButton->show();
    break;
  case kFromSavedMeasurement:
    // Needs the patch filled by loadWhitePointFromSavedMeasurement. If it is empty, dashes are
    // shown.
    if (model->whitePointPatch.measuredColorCount() > 0)
      showWhitePointValues(whitePointFromSettings, eIlluminationMode(model->whitePointCondition));
    else
      clearWhitePointValues();
    showSliders(false);
    _loadWhitePointButton->show();
    break;
  default:
    _illuminationWidget->hide();
    break;
  }
  // The box gives up 17 pixels to the load button. isHidden is used because isVisible is also
  // false while the page itself isn't on screen.
  _whitePointComboBox->setFixedSize(!_loadWhitePointButton->isHidden() ? QSize(215, 22) : QSize(232, 22));
  // The page's wait cursors are scoped: each lifts its own.
  updatePreviewSize();
}

// Chooses the patches and the condition as loadWhitePointFromCurrentMeasurement does, but only to
// see whether there is a colour to show. The value itself comes from the patch averaged earlier.
void PrinterProfileSettingsView::showMeasuredWhitePoint(bool fromSettings) {
  TestChartInfo* chart = model->testChart();
  if (!chart) {
    clearWhitePointValues();
    return;
  }
  QList<KvCT::Patch> patches = chart->getPatches(kCorePatches, RunningWorkflow::session());
  int condition = chart->getSelectedMeasurementCondition();
  if (RunningWorkflow::kind() == WorkflowKind::PrinterProfileREZ) {
    if (!correctForBrighteners(patches)) {
      clearWhitePointValues();
      return;
    }
    condition = eIlluminationM2;
  }
  if (hasMeasuredColour(patches, condition))
    showWhitePointValues(fromSettings, eIlluminationMode(condition));
  else
    clearWhitePointValues();
}

// With fromSettings the stored value is checked and shown unchanged. Otherwise the white point
// patch is converted for the condition, and the result goes to the labels and into the settings.
void PrinterProfileSettingsView::showWhitePointValues(bool fromSettings, eIlluminationMode condition) {
  ProfileSettingsInfo& settings = *model->profileSettings();
  const auto showValue = [this](const KvCT::LabColorValue& value) {
    _Llabel->setText(labelText(value.L()));
    _Alabel->setText(labelText(value.a()));
    _Blabel->setText(labelText(value.b()));
  };
  if (fromSettings) {
    const KvCT::LabColorValue& value = settings.whitePoint;
    // NaN fails each comparison and counts as out of range.
    if (!(value.L() >= 0) || !(value.a() >= -120) || !(value.b() >= -120)) {
      WorkFlow::showError(QStringLiteral("White point loaded from settings is not valid. \n\nL = %1, a = %2, b = %3")
                              .arg(value.L(), 0, 'g', 6)
                              .arg(value.a(), 0, 'g', 6)
                              .arg(value.b(), 0, 'g', 6));
      _illuminationWidget->hide();
      clearWhitePointValues();
      return;
    }
    _illuminationWidget->hide();
    showValue(value);
    return;
  }
  // An empty patch is no error here, so the dashes appear without a message; a patch that can't be
  // converted is reported below.
  if (model->whitePointPatch.measuredColorCount() == 0) {
    clearWhitePointValues();
    _illuminationWidget->hide();
    return;
  }
  KvCT::LabColorValue value;
  if (!convertMeasuredWhitePoint(condition, value)) {
    WorkFlow::showError(QStringLiteral("Could not compute white point for measurement condition %1.")
                            .arg(MeasurementConditionNames::instance()->names(eIllumStringFormat(1)).value(eIlluminationMode(condition))));
    clearWhitePointValues();
    _illuminationWidget->hide();
    return;
  }
  // Written back so that the settings follow a new condition, viewing light or adaptation. What
  // the labels show is what the settings hold.
  settings.whitePoint = value;
  _illuminationWidget->show();
  showValue(value);
}

// Changes the display only; the white point in the settings stays. Dashes keep a missing value
// apart from a measured 0.
void PrinterProfileSettingsView::clearWhitePointValues() {
  _illuminationWidget->hide();
  for (QLabel* label : {_Llabel, _Alabel, _Blabel})
    label->setText(QStringLiteral("-"));
}
