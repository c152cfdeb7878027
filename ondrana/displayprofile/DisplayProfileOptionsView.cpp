/*
 * Shows the record of display targets on the options page and keeps its controls in step with the
 * model and with the readings taken so far. A refresh runs from the record to the controls through
 * onUpdateView, and parts of it write the shown value back through the model. Readings belong to
 * the targets they were taken with, so a copy of those targets is kept; it is renewed when the
 * page is shown or readings are dropped, and written back when the user refuses to lose them.
 * Flags for a running white or luminance measurement switch the refresh between target pages and
 * instrument page, and puttingTargetsBack marks control signals that come from the page restoring
 * itself. Combo boxes are filled from lists of code and label, so a stored code has to be turned
 * into a row before it is selected.
 */
#include "displayprofile/DisplayProfileOptionsView.h"
#include "widgets/WidgetHooks.h"

#include "widgets/ChromaticityWidget.h"
#include "widgets/ConfirmationMessage.h"
#include "common/ConnectionHelpers.h"
#include "workflow/WorkFlow.h"
#include "instruments/DeviceCustomization.h"
#include "core/Product.h"
#include "display/DeviceDisplayMeasurementBase.h"
#include "settings/DeviceSettings.h"
#include "displayprofile/DisplayOptionNames.h"
#include "displayprofile/DisplayOptionsPageRules.h"
#include "displayprofile/DisplayProfileOptionsForm.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "settings/DisplaySelector.h"
#include "display/DisplayUniformityInfo.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"
#include "display/MultipleDisplaySelectorWidget.h"
#include "core/RGBPrimaries.h"
#include "displayprofile/RGBPrimariesWidget.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHideEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMetaObject>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QTimer>
#include <QWindow>

namespace DisplayOptionsViewDetail {

// The place text for the error log: a fixed source name and the number passed in, so 12 gives a
// text ending in ":12". Callers pass __LINE__, which keeps the number right when code moves.
QString errorLocation(int line) { return QStringLiteral("Sources/Display/DisplayProfileOptionsView:%1").arg(line); }

// For texts looked up under the page's own translation context. The context string has to match
// the one in the translation files; if it does not, Qt returns the source text untranslated.
QString trView(const char* text) { return QCoreApplication::translate("DisplayProfileOptionsView", text); }

// The position of a choice code in a choice list, -1 when it is not listed.
int positionOfCode(const ChoiceList& choices, int code) {
  // Separators take a row in the box too, so the position found here is also the box's row: in a
  // list with codes 0, -1 and 4, code 4 gives 2. With a code listed twice the first one wins.
  for (int k = 0; k < choices.size(); ++k)
    if (choices.at(k).first == code) return k;
  return -1;
}

// Clears the box and inserts the labels, a "-" label as a separator.
void insertChoices(QComboBox* box, const ChoiceList& choices) {
  // Clearing loses the selection, and Qt selects row 0 when the first item enters an empty box, so
  // each caller sets the row it wants after this returns.
  box->clear();
  for (const auto& choice : choices) {
    if (choice.first == -1 && choice.second == QLatin1String("-"))
      box->insertSeparator(box->count());
    else
      box->addItem(choice.second);
  }
}

// What the tone-curve row shows for a stored kind and gamma: the kind, whether
// the gamma slider can be moved, the gamma.
struct ToneCurveShown {
  int kind;
  bool sliderEnabled;
  double gamma;
};
ToneCurveShown toneCurveShown(int gammaKind, double gammaValue, bool bt1886Offered) {
  switch (gammaKind) {
    case -1:  // unset
      return bt1886Offered ? ToneCurveShown{DisplayProfileOptionsInfo::GammaBt1886, false, gammaValue}
                           : ToneCurveShown{DisplayProfileOptionsInfo::GammaStandard, true, 2.2};
    case DisplayProfileOptionsInfo::GammaStandard:
      return {DisplayProfileOptionsInfo::GammaStandard, true, 2.2};
    case DisplayProfileOptionsInfo::GammaSrgb:
      return {DisplayProfileOptionsInfo::GammaSrgb, false, 2.2};
    case DisplayProfileOptionsInfo::GammaBt1886:
      return {DisplayProfileOptionsInfo::GammaBt1886, false, gammaValue};
    default:  // custom and any other kind
      // An unknown kind keeps its number here; the caller finds no name for it and deals with it
      // there.
      return {gammaKind, true, gammaValue};
  }
}

// Counts as present only when the call reports success and also delivers an object. The result
// decides whether the white point list is built with a measured white.
bool hasYxyValue(const KvCT::MeasuredColorValue& measurement) {
  KvCT::ColorValue* value = nullptr;
  return measurement.colorValue(KvCT::KvCS_Yxy, value) && value;
}

// A widget has a window handle only once its native window exists; before that the screen under
// the centre of its geometry is taken. screenAt gives null for a point on no screen, so callers
// have to accept null as well as for a null window.
QScreen* screenOf(QWidget* window) {
  if (!window) return nullptr;
  if (QWindow* handle = window->windowHandle()) return handle->screen();
  return QGuiApplication::screenAt(window->geometry().center());
}

// The header of the page: the settings' own name, or where the records hold
// only the placeholder of a measurement not yet named (the patch set's and
// the defaults' "Default Measurement"), the name the other steps show.
QString headerOfTheSettings(const QString& name, const QString& titleString) {
  // The record holds the name as translated text, so it is compared with the placeholder in the
  // running language. Both contexts are tried because each may translate the same words
  // differently.
  const bool placeholder = name == QCoreApplication::translate("DisplayPatchSetModel", "Default Measurement") ||
                           name == QCoreApplication::translate("DisplayProfileOptionsModel", "Default Measurement");
  // With the title "Studio", a record named "Default Measurement" is headed "Studio", while one
  // named "Office" keeps "Office".
  return placeholder ? titleString : name;
}

}  // namespace DisplayOptionsViewDetail

using namespace DisplayOptionsViewDetail;

DisplayProfileOptionsView::DisplayProfileOptionsView(DisplayProfileOptionsModel* model, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<DisplayProfileOptionsForm>()), model(model) {
  deviceSettings = DeviceSettings::instance();

  ui->setupUi(this);
  ui->whitePointComboBox->setCurrentIndex(-1);
  ui->whitePointStackedWidget->setCurrentIndex(3);
  ui->luminanceStackedWidget->setCurrentIndex(0);
  ui->contrastRatioStackedWidget->setCurrentIndex(0);
  ui->deviceStackedWidget->setCurrentIndex(0);
  // Connects the on_object_signal slots, which works only after setupUi has created and named the
  // widgets. The index resets above come before it and so reach none of these slots, whereas the
  // filling in initControls does.
  QMetaObject::connectSlotsByName(this);

  initControls();

  // These connections are matched by signature text at run time, so a renamed slot or a changed
  // parameter type still compiles. Keep the strings equal to the declarations.
  assertConnect(model, SIGNAL(sgWorkflowChanged(WorkflowKind)), this, SLOT(onWorkflowChanged(WorkflowKind)));
  assertConnect(model, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()));
  assertConnect(model, SIGNAL(sgUpdateWhitePoints(WorkflowKind)), this, SLOT(onUpdateWhitePoints(WorkflowKind)));
  assertConnect(model, SIGNAL(sgUpdateAmbientFilenames()), this, SLOT(onUpdateAmbientFilenames()));
  assertConnect(model, SIGNAL(sgWhitePointMeasured(double, double)), this, SLOT(onWhitePointMeasured(double, double)));
  assertConnect(model, SIGNAL(sgLuminanceMeasured(double)), this, SLOT(onLuminanceMeasured(double)));
  assertConnect(model, SIGNAL(sgUpdateLuminanceComboBox(bool)), this, SLOT(onUpdateLuminanceComboBox(bool)));
  assertConnect(ui->chromaticityWidget, SIGNAL(sgShoeSoleViewChanged(bool)), this,
                SLOT(onShoeSoleViewChanged(bool)));

  setObjectName(QStringLiteral("_displayProfileOptionsView"));
  // Settings files and profiles may be dropped onto the page.
  setAcceptDrops(true);
  // The header used while the record carries only a placeholder name;
  // onSetDisplaySettingsTitleString replaces it.
  titleString = QStringLiteral("Default Display Settings");
  const DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
  previousWhitePointKind = options->whitePointKind;
  previousLuminanceKind = options->luminanceKind;

  ui->primariesWidget->setVisible(Product::showsRgbPrimaries());
  ui->luminanceWarningWidget->hide();

  blackLuminanceDelegate.setSaveEnabled(false);
  blackLuminanceDelegate.setPatchColor(QStringLiteral("rgb(0, 0, 0)"));
  // The instructions below name this button, so the two texts have to change together,
  // translations included.
  blackLuminanceDelegate.setPatchButtonText(trView("Black Patch..."));
  blackLuminanceDelegate.setInstructions(
      trView("Click the Black Patch button and drag the black patch window to the target display. Mount the device "
             "in the center of the black patch window and click the Measure button."));
  whitePointDelegate.setInstructions(
      trView("Click the White Patch button and drag the white patch window to the target display. Mount the device "
             "in the center of the white patch window and click the Measure button."));

  // The three delegates send the same signal; the slot each is tied to is what tells a black
  // reading from a white point or a luminance reading.
  assertConnect(&blackLuminanceDelegate, SIGNAL(sgKeepMeasurement(KvCT::MeasuredColorValue&)), this,
                SLOT(onKeepMeasuredBlackLuminance(KvCT::MeasuredColorValue&)));
  assertConnect(&whitePointDelegate, SIGNAL(sgKeepMeasurement(KvCT::MeasuredColorValue&)), this,
                SLOT(onKeepWhitePointMeasurement(KvCT::MeasuredColorValue&)));
  assertConnect(&whiteLuminanceDelegate, SIGNAL(sgKeepMeasurement(KvCT::MeasuredColorValue&)), this,
                SLOT(onKeepWhiteLuminanceMeasurement(KvCT::MeasuredColorValue&)));
  assertConnect(this, SIGNAL(sgMoveMainFrame()), this, SLOT(onMoveMainFrame()));
}

DisplayProfileOptionsView::~DisplayProfileOptionsView() {
  // The instrument page first, then its status widget, which the page
  // placed in its own layouts and owns.
  if (deviceView) {
    // Fetched before the instrument page goes, as that page is the way to reach it. The QPointer
    // turns null if the widget is deleted along with the page, and deleting null does nothing, so
    // it cannot be deleted twice.
    QPointer<QWidget> status = deviceView->statusControlWidget();
    delete deviceView;
    deviceView = nullptr;
    delete status.data();
  }
  // The message is created with the main window rather than with this page, so the page's own
  // child cleanup would not reach it.
  delete measuredDataMessage.data();
  // QObject's destructor would cut these connections too, but only after this class's members are
  // gone. Cutting them here keeps a late signal from reaching a half-destroyed page.
  for (DisplayPatchMeasureDelegate* delegate :
       std::initializer_list<DisplayPatchMeasureDelegate*>{&blackLuminanceDelegate, &whitePointDelegate,
                                                          &whiteLuminanceDelegate})
    QObject::disconnect(delegate, nullptr, this, nullptr);
}

// Fills the boxes and gives the sliders their ranges and first values. Each range is set before
// the value, because a slider clips its value to the range in force.
void DisplayProfileOptionsView::initControls() {
  DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
  onUpdateWhitePoints(RunningWorkflow::kind());

  ui->colorTempSliderTss->setLowerLimit(5000);
  ui->colorTempSliderTss->setUpperLimit(9300);
  ui->xTss->setNumDecimal(3);
  ui->xTss->setLowerLimit(0.24f);
  ui->xTss->setUpperLimit(0.32f);
  ui->yTss->setNumDecimal(3);
  ui->yTss->setLowerLimit(0.2f);
  ui->yTss->setUpperLimit(0.4f);
  for (TobrenStyleSliderWidget* slider : {ui->uTss, ui->vTss}) {
    slider->setNumDecimal(3);
    slider->setLowerLimit(0);
    slider->setUpperLimit(0.6f);
  }

  // A native white has no target list: the sliders keep their defaults.
  const QList<double> white = options->targetWhitePoint();
  // x and y are elements 1 and 2 of the list, so three elements are needed before at() may be
  // called.
  if (white.size() >= 3) {
    ui->xTss->setData(float(white.at(1)));
    ui->yTss->setData(float(white.at(2)));
    double u = 0, v = 0;
    // The conversion can refuse a pair; the u and v sliders then stay where they are rather than
    // taking the zeros.
    if (RGBPrimariesWidget::xyToUv(u, v, white.at(1), white.at(2))) {
      ui->uTss->setData(float(u));
      ui->vTss->setData(float(v));
    }
  }

  onUpdateLuminanceComboBox(false);
  ui->luminanceStackedWidget->hide();
  ui->luminanceSliderTss->setLowerLimit(40);
  // The refresh sets the upper limit again; set now, the slider does not
  // clip the record's luminance to its default limit of 100.
  ui->luminanceSliderTss->setUpperLimit(float(Product::maximumTargetLuminance()));
  ui->luminanceSliderTss->setData(float(model->luminance()));

  fillContrastChoices();
  ui->contrastRatioTss->setLowerLimit(10);
  ui->contrastRatioTss->setUpperLimit(1000);
  // Only a starting position: refreshContrast puts the record's ratio here when the custom kind is
  // shown.
  ui->contrastRatioTss->setData(200);

  ui->whitePointStackedWidget->hide();
  ui->luminanceStackedWidget->hide();
  ui->deviceStatusForLuminance->hide();
  ui->deviceStatusForWhitePoint->hide();
  ui->sameAsWhiteWidget->setEnabled(false);

  refillSavedMeasurements();
  refillToneCurves();
  ui->gammaTss->setLowerLimit(1);
  ui->gammaTss->setUpperLimit(3);
  ui->gammaTss->setNumDecimal(2);

  const QPixmap icon(Product::workflowButtonResourcePrefix() + QStringLiteral("Display-Profiling-Opt-75x75"));
  // A missing resource gives a null pixmap, and the label then keeps the picture it has from the
  // form.
  if (!icon.isNull()) ui->lblDisplayProfileOptionsIcon->setPixmap(icon);

  QSettings store(Product::organizationName(), Product::applicationName());
  // Without a stored setting the warm-up message is shown; only a stored true hides it.
  const bool hideWarmup = store.value(QStringLiteral("HideWarmupMessage"), false).toBool();
  ui->highNitsInfo->hide();
  ui->warmupMessageWidget->setVisible(!hideWarmup);
}

// ---- Shared by the page's groups

bool DisplayProfileOptionsView::invalidateMeasurements() {
  // While targets are put back, the controls signal values the record already holds. Answering
  // false here keeps those signals from asking the question again or dropping the very readings
  // the user kept.
  if (puttingTargetsBack)
    return false;
  // The user is asked only if there are readings to lose. On a refusal the old targets are
  // restored first and false tells the caller that its change does not stand; true means it does
  // and that the readings are gone.
  if (model->hasDisplayMeasurements() && !WidgetHooks::readingsMayGoForASetting()) {
    putTargetsOfTheReadingsBack();
    return false;
  }
  dropMeasurements();
  return true;
}

// Drops the readings without a question, so a caller that owes the user one asks it beforehand, as
// invalidateMeasurements and selectDisplay do. The profile step loses its green mark too, since
// the profile rests on the readings.
void DisplayProfileOptionsView::dropMeasurements() {
  model->resetDisplayMeasurementInfo();
  emit sgWorkflowStepSetGreen(Step::DisplayMeasurement, false);
  emit sgWorkflowStepSetGreen(Step::IccDisplayProfile, false);
  // Without readings, the targets as they are now are those of the next.
  takeTargetsOfTheReadings();
}

// The list is positional and has to follow the member order of TargetsOfTheReadings; two swapped
// members of the same type would compile unnoticed. A target added here also needs its line in
// putTargetsOfTheReadingsBack, or a refusal would leave the new value standing.
void DisplayProfileOptionsView::takeTargetsOfTheReadings() {
  const DisplayProfileOptionsInfo& o = *model->options();
  targetsOfTheReadings = {o.whitePointKind,
                          o.illuminantIndex,
                          o.colorTemperature,
                          o.measuredWhiteValues,
                          o.measuredWhiteName,
                          o.whiteMeasurementSource,
                          o.whiteYxy,
                          o.whiteUpVp,
                          o.luminanceKind,
                          o.luminance,
                          o.ambientLux,
                          o.measuredLuminanceValues,
                          o.measuredLuminanceName,
                          o.luminanceMeasurementSource,
                          o.veilguard,
                          o.lumisense};
}

// Moves the copy forward without touching the readings. It has to run before the change that asks
// is written to the record; run after it, a refusal would restore the refused value.
void DisplayProfileOptionsView::keepTargetAsTheUserSetIt() {
  // What a Stay puts back is the record as the user left it before the
  // door that asked; a change the page shows back, or one made while
  // measuring, is no door of the user's.
  if (puttingTargetsBack || measuringWhitePoint || measuringLuminance)
    return;
  takeTargetsOfTheReadings();
}

// Undoes a refused change by writing the copy into the record and redrawing the page from it. With
// a copy at 6500 K and the slider moved to 5000 K, the record gets 6500 back and the refresh then
// moves the slider.
void DisplayProfileOptionsView::putTargetsOfTheReadingsBack() {
  DisplayProfileOptionsInfo& o = *model->options();
  const TargetsOfTheReadings& t = targetsOfTheReadings;
  o.whitePointKind = t.whitePointKind;
  o.illuminantIndex = t.illuminantIndex;
  o.colorTemperature = t.colorTemperature;
  o.measuredWhiteValues = t.measuredWhiteValues;
  o.measuredWhiteName = t.measuredWhiteName;
  o.whiteMeasurementSource = t.whiteMeasurementSource;
  o.whiteYxy = t.whiteYxy;
  o.whiteUpVp = t.whiteUpVp;
  o.luminanceKind = t.luminanceKind;
  o.luminance = t.luminance;
  o.ambientLux = t.ambientLux;
  o.measuredLuminanceValues = t.measuredLuminanceValues;
  o.measuredLuminanceName = t.measuredLuminanceName;
  o.luminanceMeasurementSource = t.luminanceMeasurementSource;
  o.veilguard = t.veilguard;
  o.lumisense = t.lumisense;
  // The controls show the record again; what they signal meanwhile is the
  // record's own values. The contrast is no target of the readings either:
  // the basic workflow's refresh sets it native, and a Stay on another
  // setting leaves it as the user chose it.
  const int contrastKind = o.contrastKind;
  const int contrastRatio = o.contrastRatio;
  // Raised before the refresh, because setting controls sends their signals. While it is up,
  // invalidateMeasurements, keepTargetAsTheUserSetIt and the question in selectDisplay stand
  // aside, so it has to be lowered on every way out.
  puttingTargetsBack = true;
  // Cleared before the refresh, which would otherwise show the instrument page instead of the
  // restored targets.
  measuringWhitePoint = measuringLuminance = false;
  onUpdateView();
  // Redrawn only if the refresh did alter the contrast, and still under the flag, so that this
  // selection is not taken for a change by the user.
  if (o.contrastKind != contrastKind || o.contrastRatio != contrastRatio) {
    o.contrastKind = contrastKind;
    o.contrastRatio = contrastRatio;
    refreshContrast();
    selectContrastChoice();
  }
  puttingTargetsBack = false;
}

// A QMap is walked in ascending key order, so the rows follow the source numbers. Both boxes go
// back to the first row at every refill.
void DisplayProfileOptionsView::fillMeasureModes(bool ambientOnly) {
  const QMap<int, QString> modes = OptionLists::measureSourceChoices(ambientOnly);
  for (QComboBox* box : {ui->cbMeasureModes, ui->cbLumMeasureModes}) {
    box->clear();
    for (const QString& label : modes) box->addItem(label);
    box->setCurrentIndex(0);
  }
}

void DisplayProfileOptionsView::fillContrastChoices() {
  ui->cbContrastRatio->clear();
  for (const QString& label : OptionLists::blackPointChoices()) ui->cbContrastRatio->addItem(label);
  // Clearing and filling has moved the selection, so the remembered row is set again at the end.
  ui->cbContrastRatio->setCurrentIndex(lastContrastIndex);
}

// The BT1886 entry is left out when the current device does not support it, so a row here is not
// the kind's number: kinds are found by their text. The refill also loses the selection, which
// refreshToneCurve sets again.
void DisplayProfileOptionsView::refillToneCurves() {
  ui->gammaComboBox->clear();
  const bool bt1886 = DeviceCustomization::currentSupportsBt1886();
  for (const QString& name : DisplayOptionNames::gammaKindNames()) {
    if (name.contains(QLatin1String("BT1886")) && !bt1886) continue;
    ui->gammaComboBox->addItem(name);
  }
}

// Both boxes get the same names in the same order as savedMeasurementNames, so a row in either is
// also an index into that list. All three have to be refilled together.
void DisplayProfileOptionsView::refillSavedMeasurements() {
  ui->cbWhitePointMeasurements->clear();
  ui->cbLuminanceMeasurements->clear();
  savedMeasurementNames = model->ambientMeasurementNames();
  ui->cbWhitePointMeasurements->addItems(savedMeasurementNames);
  ui->cbLuminanceMeasurements->addItems(savedMeasurementNames);
  // findText gives -1 when the last used file is no longer listed; the first entry is then
  // selected, and an empty box stays without a selection.
  const int white = ui->cbWhitePointMeasurements->findText(model->lastIlluminantSelectionFile());
  ui->cbWhitePointMeasurements->setCurrentIndex(white < 0 ? 0 : white);
  const int luminance = ui->cbLuminanceMeasurements->findText(model->lastLuminanceSelectionFile());
  ui->cbLuminanceMeasurements->setCurrentIndex(luminance < 0 ? 0 : luminance);
}

void DisplayProfileOptionsView::setMeasurementControls(bool measuring) {
  // Disabling a page also disables the controls on it, so whole pages are listed instead of single
  // sliders. The casts give the list one element type, which the loop over a braced list needs.
  for (QWidget* control :
       {static_cast<QWidget*>(ui->whitePointComboBox), ui->colorTempPage, ui->xyPage, ui->measureWhitePage,
        ui->fromMeasurementPage, static_cast<QWidget*>(ui->luminanceComboBox), ui->manualLumPage,
        ui->fromMeasurementLumPage, ui->measureLumPage, ui->contrastRatioWidget, static_cast<QWidget*>(ui->lblFlare),
        static_cast<QWidget*>(ui->chkFlare), static_cast<QWidget*>(ui->lblLumisense),
        static_cast<QWidget*>(ui->chkLumisense)})
    control->setEnabled(!measuring);
  // Sent at each refresh too, with false, so a receiver has to cope with the same state being
  // reported repeatedly.
  emit sgMeasurementInProgress(measuring);
}

void DisplayProfileOptionsView::updateInstrumentLuminanceWarning(double luminance) {
  // The rule compares the instrument's maximum with the luminance passed in; an empty text means
  // there is nothing to warn about.
  const QString warning = DisplayOptionsPageRules::instrumentLuminanceWarning(
      DeviceCustomization::currentMaximumLuminance(), luminance);
  if (warning.isEmpty()) {
    ui->luminanceWarningWidget->hide();
    return;
  }
  ui->luminanceWarningWidget->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color : orange; }"));
  ui->luminanceWarningLabel->setText(warning);
  ui->luminanceWarningWidget->show();
}

// Takes a choice code, not a row. A code missing from the current list gives row -1, which clears
// the selection.
void DisplayProfileOptionsView::selectWhitePointChoice(int code) {
  ui->whitePointComboBox->setCurrentIndex(positionOfCode(whitePointChoices, code));
}

// Works only while luminanceChoices is the list last put into the box, so the two are always
// replaced together in onUpdateLuminanceComboBox.
void DisplayProfileOptionsView::selectLuminanceChoice(int code) {
  ui->luminanceComboBox->setCurrentIndex(positionOfCode(luminanceChoices, code));
}

// ---- Life cycle

void DisplayProfileOptionsView::onSetDisplaySettingsTitleString(const QString& title) { titleString = title; }

// Prepares the groups for the running workflow, then refreshes the controls from the record. The
// lists are refilled before onUpdateView because it selects entries in them. The copy of the
// targets is taken after it, since the refresh can itself write to the record.
void DisplayProfileOptionsView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  const DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
  QString title = headerOfTheSettings(options->name, titleString);
  const WorkflowKind type = RunningWorkflow::kind();
  // Hidden for every kind first, so the presets cannot remain from an earlier workflow; only the
  // basic display workflow of the suite edition shows them again.
  ui->presetWidget->hide();
  switch (type) {
    case WorkflowKind::DisplayProfile:
      ui->lblDisplayProfileOptionsIcon->show();
      ui->luminanceControlsWidget->show();
      fillMeasureModes(false);
      ui->whitePointWidget->show();
      ui->gammaWidget->show();
      refillToneCurves();
      // Checked against the luminance remembered in the workflow settings, not the one in the
      // options record.
      updateInstrumentLuminanceWarning(WorkflowSettings::instance()->lastLuminanceValue());
      break;
    case WorkflowKind::BasicDisplayProfile:
      ui->lblDisplayProfileOptionsIcon->hide();
      title = tr("Choose your display's target white point and luminance");
      ui->luminanceControlsWidget->show();
      model->setNativeContrast();
      // True restricts both measuring boxes to the ambient sources; the full display workflow
      // passes false.
      fillMeasureModes(true);
      if (Product::isSuiteEdition()) {
        ui->presetWidget->show();
        refillPresets();
      }
      ui->whitePointWidget->hide();
      ui->gammaWidget->hide();
      refillToneCurves();
      updateInstrumentLuminanceWarning(WorkflowSettings::instance()->lastLuminanceValue());
      break;
    case WorkflowKind::ProjectorProfile:
      ui->lblDisplayProfileOptionsIcon->show();
      ui->luminanceControlsWidget->hide();
      refillToneCurves();
      break;
    case WorkflowKind::BasicProjectorProfile:
      ui->lblDisplayProfileOptionsIcon->hide();
      title = tr("Choose your projector's target white point");
      ui->luminanceControlsWidget->hide();
      refillToneCurves();
      break;
    default:
      break;
  }
  // Two kinds are in play: the running one above chose the title and the groups, while this one,
  // from the last workflow made, decides on the three rows below.
  const WorkflowKind kind = WorkFlow::currentKind();
  ui->contrastRatioWidget->setVisible(Product::showsContrastRatioRow(kind));
  ui->ambientLightControlWidget->setVisible(Product::showsAmbientControlRow(kind));
  ui->veilguardWidget->setVisible(Product::showsFlareControls(kind));

  ui->displayProfileOptionsTitleLabel->setText(title);
  ui->chromaticityWidget->setDiagramSelectorVisible(Product::showsDiagramSelector());

  refillSavedMeasurements();
  onUpdateView();
  // The refresh plots only the kinds with a white to mark; the diagram's
  // texts are set here for every kind, a native white and luminance too.
  onDrawXyPlot();
  ui->chromaticityWidget->redraw();
  // What the page shows on entry is what the readings held were measured
  // with: a change the user takes back over them returns to it.
  takeTargetsOfTheReadings();
  // Takes one override cursor off Qt's stack; with none set the call does nothing.
  QApplication::restoreOverrideCursor();

  // Set by on_multiDisplayWidget_noDisplaysFound and not reset here, so the warning comes at each
  // show while it is set.
  if (displaysNotFound)
    MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(),
                              tr("Failed to enumerate the displays correctly. Please re-start the application."));

  if (model->hasDisplayMeasurements()) {
    // One message for the page's life: a show while it exists reuses it.
    if (!measuredDataMessage)
      measuredDataMessage = new ConfirmationMessage(
          tr("You currently have measured data."),
          tr("Any changes made to the display settings will result in invalidating the measurements."),
          Utilities::mainWindow(), QMessageBox::Ok);
    // The message blocks in exec, so it waits 350 ms, which lets this handler return and the page
    // be painted first. With the page as context object the call is dropped if the page is
    // destroyed in the meantime.
    QTimer::singleShot(350, this, &DisplayProfileOptionsView::timeout);
  }
}

void DisplayProfileOptionsView::timeout() {
  // The notice is this page's: a page left meanwhile (Load Workflow goes on
  // to the Measurement step) shows it over no other step.
  if (measuredDataMessage && isVisible()) measuredDataMessage->exec();
}

void DisplayProfileOptionsView::hideEvent(QHideEvent* event) {
  if (deviceView) {
    // sendEvent delivers the event before it returns, so an event on the stack is enough, and the
    // instrument page has handled it before this page hides.
    QHideEvent hide;
    QCoreApplication::sendEvent(deviceView, &hide);
  }
  QWidget::hideEvent(event);
  if (!Product::showsRgbPrimaries()) return;
  const int key = ui->primariesWidget->colorSpaceKey();
  // Only with colour space keys 7 and 8 are the primaries taken from the widget into the record;
  // with any other key the record's primaries stay untouched.
  if (key != 7 && key != 8) return;
  double rx = 0, ry = 0, gx = 0, gy = 0, bx = 0, by = 0;
  // All three primaries are read before any is stored. If red and green are valid but blue is not,
  // the record keeps its old three instead of a mixed set.
  if (!ui->primariesWidget->redPrimary(rx, ry) || !ui->primariesWidget->greenPrimary(gx, gy) ||
      !ui->primariesWidget->bluePrimary(bx, by))
    return;
  DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
  options->setRedPrimary(rx, ry);
  options->setGreenPrimary(gx, gy);
  options->setBluePrimary(bx, by);
}

void DisplayProfileOptionsView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ui->chromaticityWidget->redraw();
}

// Resets the page for a new workflow. The choice lists are rebuilt first because the refresh
// selects in them, and the instrument page is removed before the refresh so that no control points
// at it any longer.
void DisplayProfileOptionsView::onWorkflowChanged(WorkflowKind workflowType) {
  onUpdateLuminanceComboBox(false);
  onUpdateWhitePoints(workflowType);
  if (deviceView) {
    // Cut before the deletion, so that nothing the instrument page sends while being destroyed
    // reaches this page.
    if (deviceViewConnected) {
      QObject::disconnect(deviceView, nullptr, this, nullptr);
      deviceViewConnected = false;
    }
    QPointer<QWidget> status = deviceView->statusControlWidget();
    if (status) {
      // The status widget may sit in either layout; removing it from one that does not hold it has
      // no effect, so both are simply tried.
      ui->verticalLayout_13->removeWidget(status);
      ui->verticalLayout_48->removeWidget(status);
      status->hide();
    }
    delete deviceView;
    deviceView = nullptr;
    // The status widget is the page's, not the instrument page's.
    delete status.data();
  }
  measuringWhitePoint = false;
  measuringLuminance = false;
  // Refreshed once the measurement is over, so the page shows the targets
  // and the diagram rather than the instrument page just taken away.
  onUpdateView();
  logDisplayInfo("DisplayProfileOptionsView::onWorkflowChanged ===========");
  // No question is asked here. Coming after the refresh, the new copy of the targets matches what
  // the page now shows.
  dropMeasurements();
}

void DisplayProfileOptionsView::resetDisplayMeasurementInfo() { dropMeasurements(); }

void DisplayProfileOptionsView::onUpdateWhitePoints(WorkflowKind workflowType) {
  QComboBox* box = ui->whitePointComboBox;
  // The row is remembered, not the code, and a row past the end of the new list clears the
  // selection: row 6 in a list of 5 gives -1. After a workflow change the following refresh
  // selects by code again.
  int remembered = box->currentIndex();
  if (remembered < 0 || remembered >= box->count()) remembered = 0;
  whitePointChoices = OptionLists::whitePointChoicesForWorkflow(
      workflowType, !model->ambientMeasurementNames().isEmpty(), hasYxyValue(model->whitePointMeasurement()));
  insertChoices(box, whitePointChoices);
  box->setCurrentIndex(remembered < box->count() ? remembered : -1);
}

void DisplayProfileOptionsView::onUpdateLuminanceComboBox(bool hasWhiteMeasurement) {
  const LuminanceSourceTypes sourceTypes;
  luminanceChoices = sourceTypes.sourceChoices(!model->ambientMeasurementNames().isEmpty(), hasWhiteMeasurement,
                                               RunningWorkflow::kind() == WorkflowKind::BasicDisplayProfile);
  insertChoices(ui->luminanceComboBox, luminanceChoices);
  // The remembered code decides the row, as a row's meaning shifts with the entries offered. If
  // the code is not in this list, the row used before stays.
  const int last = WorkflowSettings::instance()->lastLuminanceTypeSelected();
  const int found = positionOfCode(luminanceChoices, last);
  if (found >= 0) lastLuminanceIndex = found;
  // With nothing remembered, the row of code 2 is taken. This test has to come after the one
  // above, because separators carry the code -1 as well and the search could have found one of
  // them.
  if (last == -1) lastLuminanceIndex = positionOfCode(luminanceChoices, 2);
  ui->luminanceComboBox->setCurrentIndex(lastLuminanceIndex);
}

// ---- Displays

void DisplayProfileOptionsView::on_multiDisplayWidget_displaySelected(const DisplayInfo& display) {
  selectDisplay(display);
}

void DisplayProfileOptionsView::on_multiDisplayWidget_noDisplaysFound() { displaysNotFound = true; }

void DisplayProfileOptionsView::selectDisplay(const DisplayInfo& display) {
  // Another display over readings of this one: the question first, and
  // kept, the display they were measured on stays chosen.
  if (display.displayIndex != model->options()->displayIndex && model->hasDisplayMeasurements() &&
      !puttingTargetsBack && !WidgetHooks::readingsMayGoForASetting()) {
    // Choosing the old display in the widget may signal back into this method, and the flag keeps
    // such a nested call from asking again.
    puttingTargetsBack = true;
    ui->multiDisplayWidget->onDisplaySelected(model->options()->displayName);
    puttingTargetsBack = false;
    return;
  }
  // Recorded even when the display turns out to be unchanged, since onMoveMainFrame compares later
  // moves with it.
  currentScreen = screenOf(Utilities::mainWindow());
  const bool changed = model->selectDisplay(display);
  // Updated before the early return, so the uniformity settings follow the chosen display even
  // when its index is the same as before.
  if (uniformitySettings) {
    uniformitySettings->displayIndex = display.displayIndex;
    uniformitySettings->displayName = display.name;
  }
  // The model has taken the display's facts by now; with the same index the readings still apply
  // and are kept.
  if (!changed) return;
  DisplaySelector::instance()->setSelectedIndex(display.displayIndex);
  onUpdateLuminanceComboBox(false);
  logDisplayInfo("DisplayProfileOptionsView::on_multiDisplayWidget_displaySelected =====");
  dropMeasurements();
  onUpdateView();
}

void DisplayProfileOptionsView::onMoveMainFrame() {
  // Null until a display has been selected for the first time; until then there is nothing to
  // compare a move with.
  if (!currentScreen) return;
  QScreen* screen = screenOf(Utilities::mainWindow());
  if (!screen) return;
  for (const DisplayInfo& display : DisplaySelector::instance()->displays()) {
    // Screens are matched by name. Dragging the window from "A" to "B" finds the entry "B" and
    // selects it; a move within "A" finds "A" but fails the second test, so it changes nothing.
    if (screen->name() == display.name && display.name != currentScreen->name()) {
      selectDisplay(display);
      return;
    }
  }
}

// ---- Refresh

void DisplayProfileOptionsView::onUpdateColorSpaceControls() {
  // The rows follow the kind of the last workflow made.
  const WorkflowKind kind = WorkFlow::currentKind();
  QString title = headerOfTheSettings(DisplayProfileOptionsInfo::instance()->name, titleString);
  // The running kind sets the title and the groups. The visibility calls after the switch come
  // last and therefore decide for their rows, also for a kind that has no case here.
  switch (RunningWorkflow::kind()) {
    case WorkflowKind::DisplayProfile:
      ui->sameAsWhiteWidget->show();
      ui->ambientLightControlWidget->setVisible(Product::showsAmbientControlRow(kind));
      ui->veilguardWidget->setVisible(Product::showsFlareControls(kind));
      ui->primariesWidget->setVisible(Product::showsRgbPrimaries());
      fillMeasureModes(false);
      break;
    case WorkflowKind::BasicDisplayProfile:
      ui->sameAsWhiteWidget->hide();
      title = tr("Choose your display's target white point and luminance");
      ui->ambientLightControlWidget->setVisible(Product::showsAmbientControlRow(kind));
      ui->veilguardWidget->hide();
      ui->primariesWidget->setVisible(Product::showsRgbPrimaries());
      // Repeated at each refresh of the basic workflow, which is why putTargetsOfTheReadingsBack
      // saves the contrast around its own refresh.
      model->setNativeContrast();
      fillMeasureModes(true);
      break;
    case WorkflowKind::BasicProjectorProfile:
      ui->sameAsWhiteWidget->hide();
      title = tr("Choose your projector's target white point");
      ui->ambientLightControlWidget->hide();
      ui->veilguardWidget->hide();
      ui->primariesWidget->hide();
      break;
    case WorkflowKind::ProjectorProfile:
      ui->sameAsWhiteWidget->show();
      ui->ambientLightControlWidget->hide();
      ui->veilguardWidget->hide();
      ui->primariesWidget->hide();
      break;
    default:
      break;
  }
  ui->luminanceControlsWidget->setVisible(Product::showsLuminanceControls(kind));
  ui->whitePointWidget->setVisible(Product::showsWhitePointControls(kind));
  ui->gammaWidget->setVisible(Product::showsToneCurveRow());
  ui->contrastRatioWidget->setVisible(Product::showsContrastRatioRow(kind));
  ui->displayProfileOptionsTitleLabel->setText(title);
  refreshCustomWhitePoint();
}

// Redraws the whole page from the record. Colour spaces and the luminance limit come first because
// later steps select or set values within them.
void DisplayProfileOptionsView::onUpdateView() {
  ui->primariesWidget->fillColorSpaces();
  ui->luminanceSliderTss->setUpperLimit(float(Product::maximumTargetLuminance()));
  onUpdateColorSpaceControls();

  ui->deviceStatusForWhitePoint->hide();
  ui->deviceStatusForLuminance->hide();
  // The diagram is put in front by default; refreshWhitePoint and refreshLuminance bring the
  // instrument page back if their measurement is still running.
  ui->deviceStackedWidget->setCurrentWidget(ui->shoeSolePage);
  setMeasurementControls(false);

  refreshWhitePoint();
  refreshLuminance();
  refreshContrast();
  refreshToneCurve();

  const DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
  ui->chkFlare->setChecked(options->veilguard);
  ui->chkLumisense->setChecked(options->lumisense);
  selectContrastChoice();
  emit sgEnableWorkflowButton(1, true);
  emit sgEnableWorkflowButton(2, true);
}

// Each kind brings its own entry, page and plot. The two kinds with a measured white enable the
// same-as-white control, and the fixed and native ones disable it.
void DisplayProfileOptionsView::refreshWhitePoint() {
  const DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
  if (measuringWhitePoint) {
    ui->deviceStatusForWhitePoint->show();
    ui->deviceStackedWidget->setCurrentWidget(ui->devicePage);
    ui->sameAsWhiteWidget->hide();
  } else {
    ui->sameAsWhiteWidget->show();
    // Starts from the present state, so a kind without a case below leaves the control as it was.
    bool sameAsWhiteEnabled = ui->sameAsWhiteWidget->isEnabled();
    switch (options->whitePointKind) {
      case DisplayProfileOptionsInfo::DaylightTemperature:
        onSetWhitePointTemp(options->colorTemperature);
        sameAsWhiteEnabled = false;
        break;
      case DisplayProfileOptionsInfo::CustomXy:
        onSetWhitePointXy(options->targetWhitePoint());
        sameAsWhiteEnabled = false;
        break;
      case DisplayProfileOptionsInfo::CustomUpVp:
        onSetWhitePointuv(options->whitePointUpVp());
        sameAsWhiteEnabled = false;
        break;
      case DisplayProfileOptionsInfo::Illuminant: {
        const int illuminant = options->illuminantIndex;
        model->setWhitePointCIEIlluminant(illuminant);
        onDrawXyPlot();
        ui->whitePointStackedWidget->hide();
        // Illuminant indexes 0 to 3 are also their codes in the choice list; 4 already stands for
        // the native white there, so higher indexes must not be passed on.
        selectWhitePointChoice(illuminant >= 0 && illuminant <= 3 ? illuminant : -1);
        sameAsWhiteEnabled = false;
        break;
      }
      case DisplayProfileOptionsInfo::Native:
        selectWhitePointChoice(4);
        ui->whitePointStackedWidget->hide();
        sameAsWhiteEnabled = false;
        break;
      case DisplayProfileOptionsInfo::MeasuredFile:
        onSetMeasuredWhitePoint(options->measuredWhiteName);
        sameAsWhiteEnabled = true;
        break;
      case DisplayProfileOptionsInfo::Measured:
        onSetWhiteFromMeasurement();
        sameAsWhiteEnabled = true;
        break;
      default:
        break;
    }
    ui->sameAsWhiteWidget->setEnabled(sameAsWhiteEnabled);
  }
  ui->deviceStatusForWhitePoint->setVisible(measuringWhitePoint);
}

void DisplayProfileOptionsView::refreshLuminance() {
  const DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
  if (measuringLuminance) {
    ui->deviceStatusForLuminance->show();
    ui->deviceStackedWidget->setCurrentWidget(ui->devicePage);
  } else {
    // Cut to a whole number, not rounded: a stored 119.9 is shown as 119. The record keeps its
    // fraction.
    const int luminance = int(options->luminance);
    switch (options->luminanceKind) {
      case DisplayProfileOptionsInfo::LuminancePreset:
        ui->luminanceStackedWidget->hide();
        // The record holds a preset's value, not its entry, so the code is found again from the
        // value.
        selectLuminanceChoice(OptionLists::indexForLuminance(luminance));
        break;
      case DisplayProfileOptionsInfo::LuminanceCustom:
        ui->luminanceStackedWidget->setCurrentWidget(ui->manualLumPage);
        ui->luminanceStackedWidget->show();
        ui->luminanceSliderTss->setData(float(luminance));
        selectLuminanceChoice(6);
        break;
      case DisplayProfileOptionsInfo::LuminanceFromFile:
        onSetMeasuredLuminance(options->measuredLuminanceName);
        break;
      case DisplayProfileOptionsInfo::LuminanceNative:
        ui->luminanceStackedWidget->hide();
        selectLuminanceChoice(5);
        break;
      case DisplayProfileOptionsInfo::LuminanceSameAsWhite:
        onSetSameAsWhiteLuminance();
        break;
      case DisplayProfileOptionsInfo::LuminanceMeasured:
        onSetLumFromMeasurement();
        break;
      default:
        break;
    }
  }
  ui->deviceStatusForLuminance->setVisible(measuringLuminance);
}

void DisplayProfileOptionsView::selectContrastChoice() {
  // value() gives an empty text for a kind outside the table, and the box then shows no selection
  // instead of a wrong one.
  const QString contrastName = OptionLists::blackPointChoices().value(DisplayProfileOptionsInfo::instance()->contrastKind);
  ui->cbContrastRatio->setCurrentIndex(contrastName.isEmpty() ? -1 : ui->cbContrastRatio->findText(contrastName));
}

void DisplayProfileOptionsView::refreshContrast() {
  const DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
  const int kind = options->contrastKind;
  const int ratio = options->contrastRatio;
  QStackedWidget* stack = ui->contrastRatioStackedWidget;
  auto showPage = [stack](QWidget* page) {
    stack->setCurrentWidget(page);
    stack->show();
  };
  // A kind above 5 is logged and the page stays as it is; a negative kind reaches the default case
  // below and changes nothing either.
  if (kind > 5) {
    logDisplayError(errorLocation(__LINE__), QStringLiteral("Unknown contrast ratio type %1.").arg(kind));
    return;
  }
  switch (kind) {
    case DisplayProfileOptionsInfo::ContrastCustom:
      ui->contrastRatioTss->setData(float(ratio));
      showPage(ui->customRatioPage);
      break;
    case DisplayProfileOptionsInfo::ContrastFromProfile: {
      showPage(ui->fromPrinterProfilePage);
      ui->lblExtractedContrastRatio->setText(QString::number(ratio));
      // The box is searched by file name, so the folder is cut off the stored path first; a
      // profile not found there selects the first row.
      const int item = ui->cbProfileContrastRatio->findText(QFileInfo(options->contrastProfilePath).fileName());
      ui->cbProfileContrastRatio->setCurrentIndex(item < 0 ? 0 : item);
      break;
    }
    case DisplayProfileOptionsInfo::ContrastCustomBlackPoint:
      ui->edCustomBlackPointLum->setText(QString::number(options->customBlackLuminance, 'f', 3));
      showPage(ui->customBlackPointPage);
      break;
    case DisplayProfileOptionsInfo::ContrastMeasuredBlackPoint:
      // Width 6 with three decimals pads short numbers: 0.25 becomes " 0.250". The superscript two
      // is added by its code point, so it does not depend on the encoding of the source.
      ui->lblMeasuredBlackPointLuminance->setText(
          QStringLiteral("%1 cd/m").arg(options->measuredBlackLuminance, 6, 'f', 3) + QChar(0x00B2));
      showPage(ui->measuredBlackPointPage);
      break;
    // These two kinds have nothing to enter, so the whole stack is hidden.
    case DisplayProfileOptionsInfo::ContrastNative:
    case DisplayProfileOptionsInfo::ContrastIso287:
      stack->hide();
      break;
    default:
      break;
  }
}

// Shows the tone curve and also stores what it shows, so a refresh can change the record: an unset
// kind without BT1886 support ends up as the standard curve with gamma 2.2.
void DisplayProfileOptionsView::refreshToneCurve() {
  const DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
  const bool bt1886 = DeviceCustomization::currentSupportsBt1886();
  const ToneCurveShown shown = toneCurveShown(options->gammaKind, options->gammaValue, bt1886);
  ui->gammaTss->setEnabled(shown.sliderEnabled);
  ui->gammaLabel->setEnabled(shown.sliderEnabled);
  // Without a colour space the model returns null, and the primaries widget keeps what it shows.
  if (RGBPrimaries* primaries = model->rgbPrimaries()) ui->primariesWidget->setPrimaries(*primaries);
  const QString name = DisplayOptionNames::gammaKindNames().value(shown.kind);
  // A kind known to the table can still give -1, because the box lacks BT1886 where it is not
  // supported; the branch below then stores the standard curve.
  const int item = name.isEmpty() ? -1 : ui->gammaComboBox->findText(name, Qt::MatchExactly);
  if (item >= 0) {
    ui->gammaComboBox->setCurrentIndex(item);
    model->setGammaType(name);
  } else if (!bt1886) {
    // No name of the table: the model stores the standard curve.
    model->setGammaType(QStringLiteral("Standard"));
  }
  ui->gammaTss->setData(float(shown.gamma));
  // Stored last and as a double. The slider gets a float, in which 2.2 is about 2.20000005, and
  // this line leaves the exact value in the record whatever the controls' signals stored before.
  model->setGammaValue(shown.gamma);
}
