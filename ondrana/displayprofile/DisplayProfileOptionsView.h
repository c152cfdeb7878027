#pragma once
// The display and projector settings step of the display workflows: the page
// on which the user sets the profile's targets (white point, luminance, tone
// curve, contrast ratio or black point, flare correction, ambient-light
// control), with instrument measurements for targets taken from the screen.
// The page changes the targets only through the options model and
// refreshes every control from it on sgUpdateView and whenever it is shown;
// it keeps the targets as the user left them over the readings held (those
// they were measured with, and what the user changed since without a
// question), to put them back when the user keeps the readings over a
// change.

#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "widgets/ConfirmationMessage.h"
#include "display/DisplayPatchMeasureDelegate.h"
#include "settings/OptionLists.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

struct DisplayInfo;
struct DisplayProfileOptionsForm;
class DeviceDisplayMeasurementBase;
class DeviceSettings;
class DisplayProfileOptionsModel;
class DisplayUniformityInfo;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QScreen;

class DisplayProfileOptionsView : public QWidget {
  Q_OBJECT

 public:
  // The model is not owned.
  explicit DisplayProfileOptionsView(DisplayProfileOptionsModel* model, QWidget* parent = nullptr);
  ~DisplayProfileOptionsView() override;

  const DisplayProfileOptionsForm& form() const { return *ui; }
  // The run's uniformity settings, which take the display chosen here; the
  // program's registration gives them.
  void setUniformitySettings(DisplayUniformityInfo* uniformity) { uniformitySettings = uniformity; }
  // The "You currently have measured data." message of the last show, or
  // null.
  ConfirmationMessage* measuredDataConfirmation() const { return measuredDataMessage.data(); }

 signals:
  void sgWorkflowStepSetGreen(Step workflowStep, bool setGreen);
  void sgRefreshAssetView(WorkflowKind workflowType);
  void sgEnableWorkflowButton(int button, bool enable);
  void sgRebuildAssetView(WorkflowKind workflowType);
  void sgEnableSaveButton(bool enable);
  void sgMeasurementInProgress(bool inProgress);
  void sgMoveMainFrame();

 public slots:
  void onSetDisplaySettingsTitleString(const QString& titleString);
  void onMoveMainFrame();
  // Settings files and ICC profiles: the import and save buttons act for
  // this page's step only; the others take a file path.
  void onImportButtonPressed(Step workflowStep);
  void onSaveButtonPressed(Step workflowStep);
  void onLoadInDisplayProfileOptionsPage(const QString& filePath);
  void onDisplayProfileOptionsDropped(const QString& displayProfileOptionsPath);
  void onIccProfileDropped(const QString& profilePath);
  void onUpdateView();

 private slots:
  void onWorkflowChanged(WorkflowKind workflowType);
  void resetDisplayMeasurementInfo();
  void on_multiDisplayWidget_displaySelected(const DisplayInfo& display);
  void on_multiDisplayWidget_noDisplaysFound();
  void onUpdateWhitePoints(WorkflowKind workflowType);
  void onUpdateLuminanceComboBox(bool hasWhiteMeasurement);
  void onUpdateColorSpaceControls();
  void timeout();
  // White point.
  void on_whitePointComboBox_activated(const QString& illuminant);
  void on_colorTempSliderTss_dataChanged(float colorTempValue);
  void on_xTss_dataChanged(float xValue);
  void on_yTss_dataChanged(float yValue);
  void on_uTss_dataChanged(float uValue);
  void on_vTss_dataChanged(float vValue);
  void setStandardWhiteInComboBox(int whitePoint);
  void onSetWhitePointCIEIlluminant(int whitepointCIE);
  void onSetNativeWhitePoint();
  void onSetWhitePointTemp(int colorTemp);
  void onSetWhitePointXy(const QList<double>& whiteXy);
  void onSetWhitePointuv(const QList<double>& whiteUv);
  void onSetMeasuredWhitePoint(const QString& path);
  void onSetWhiteFromMeasurement();
  void onWhitePointMeasured(double x, double y);
  void onDrawXyPlot();
  void on_primariesWidget_sgUseCustomColorSpace(bool isCustomColorSpace);
  void onShoeSoleViewChanged(bool isUPrimeVPrime);
  // Luminance and contrast.
  void on_luminanceComboBox_activated(const QString& luminance);
  void on_luminanceSliderTss_dataChanged(float value);
  void on_chkSameAsWhite_stateChanged(int state);
  void updateSameAsWhiteWidget(int whitePointSelection);
  void setStandardLuminaceInComboBox(int luminance);
  void onSetLuminance(int luminance);
  void onSetNativeLuminance();
  void onSetCustomLuminance(int lumCd);
  void onSetMeasuredLuminance(const QString& path);
  void onSetSameAsWhiteLuminance();
  void onLuminanceMeasured(double luminance);
  void onSetLumFromMeasurement();
  void showHighLuminanceWarning(int luminance);
  void on_cbContrastRatio_activated(const QString& contrast);
  void on_contrastRatioTss_dataChanged(float data);
  void on_cbProfileContrastRatio_activated(int index);
  void updateCustomBlackLuminance();
  void on_edCustomBlackPointLum_returnPressed();
  void on_edCustomBlackPointLum_editingFinished();
  void showBlackLuminanceMeasurementPage();
  void onKeepMeasuredBlackLuminance(KvCT::MeasuredColorValue& value);
  // Tone curve, switches, presets, warm-up message.
  void on_gammaComboBox_activated(const QString& gammaTypeSelected);
  void on_gammaTss_dataChanged(float gammaValue);
  void on_chkFlare_clicked(bool checked);
  void on_chkLumisense_clicked(bool checked);
  void on_presetCombobox_activated(const QString& presetSelected);
  void on_chkWarmupMessage_clicked(bool checked);
  // Instrument measurements and saved measurement files.
  void on_cbMeasureModes_activated(const QString& modeSelected);
  void on_cbLumMeasureModes_activated(const QString& modeSelected);
  void onDeviceOnline(bool deviceIsOnline);
  void onSavedMeasurements(const QString& fileName, bool isWhite);
  void onCancelled(bool isWhite);
  void onKeepWhitePointMeasurement(KvCT::MeasuredColorValue& value);
  void onKeepWhiteLuminanceMeasurement(KvCT::MeasuredColorValue& value);
  void on_cbWhitePointMeasurements_activated(const QString& filename);
  void on_cbLuminanceMeasurements_activated(const QString& filename);
  void on_rmWhiteMeasureButton_pressed();
  void on_rmLumMeasureButton_pressed();
  void onIlluminantSaveAsFilename(const QString& illuminantFileName);
  void onUpdateAmbientFilenames();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Settings files and profiles dropped onto the page.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Step 4 of construction: ranges, choice lists and first values.
  void initControls();
  // Groups of onUpdateView.
  void refreshWhitePoint();
  void refreshLuminance();
  void refreshContrast();
  // The contrast choice of the process-wide options record selected.
  void selectContrastChoice();
  void refreshToneCurve();
  // Selection of a display (by the picker or by moving the main window).
  void selectDisplay(const DisplayInfo& display);

  // ---- Shared by the page's groups
  // A target changed: the measurements and the engine profile object go,
  // the measurement (19) and profile (20) steps lose their marks. Readings
  // that no file keeps go only after the one question: kept, the targets
  // go back to those they were measured with, the page shows them again,
  // and the answer is false.
  bool invalidateMeasurements();
  // The measurements go, unasked: a new workflow, or the workflow left.
  void dropMeasurements();
  // A white (isWhite) or luminance measurement taken over readings held:
  // true when none are held or the user let them go (they go now); false
  // after Stay, the page shown as before the measurement began.
  bool readingsLetGoForAKeptMeasurement(bool isWhite);
  // A target the user changed without a question over the readings held
  // (the luminance slider, a saved luminance measurement): a Stay on
  // another setting leaves it as the user set it.
  void keepTargetAsTheUserSetIt();
  // The targets the readings held were measured with, as the page shows
  // them now, and as the user changed them since without a question: what
  // invalidateMeasurements puts back when the user keeps the readings. The tone curve is none of them: it changes over the readings
  // without a question, and a Stay on another setting leaves it as chosen.
  struct TargetsOfTheReadings {
    int whitePointKind = 0;
    int illuminantIndex = 0;
    int colorTemperature = 0;
    QList<double> measuredWhiteValues;
    QString measuredWhiteName;
    int whiteMeasurementSource = 0;
    QList<double> whiteYxy;
    QList<double> whiteUpVp;
    int luminanceKind = 0;
    double luminance = 0;
    double ambientLux = -1;
    QList<double> measuredLuminanceValues;
    QString measuredLuminanceName;
    int luminanceMeasurementSource = 0;
    bool veilguard = false;
    bool lumisense = false;
  };
  void takeTargetsOfTheReadings();
  void putTargetsOfTheReadingsBack();
  // Both measuring-target lists: the full list, or "...ambient light" only.
  void fillMeasureModes(bool ambientOnly);
  // The contrast choices in code order, lastContrastIndex selected.
  void fillContrastChoices();
  // The tone curves, BT.1886 only when the instrument offers it.
  void refillToneCurves();
  // The saved white and luminance measurements, the last used selected.
  void refillSavedMeasurements();
  // While measuring the target controls are locked; the frame is told.
  void setMeasurementControls(bool measuring);
  // Shown when the instrument cannot measure that many cd/m².
  void updateInstrumentLuminanceWarning(double luminance);
  // Select the item of a choice code; none when the code is not listed.
  void selectWhitePointChoice(int code);
  void selectLuminanceChoice(int code);

  std::unique_ptr<DisplayProfileOptionsForm> ui;
  DisplayProfileOptionsModel* model = nullptr;
  DeviceSettings* deviceSettings = nullptr;
  DisplayUniformityInfo* uniformitySettings = nullptr;
  // The instrument page embedded while measuring; the page's.
  DeviceDisplayMeasurementBase* deviceView = nullptr;
  bool deviceViewConnected = false;
  WhiteLuminanceMeasureDelegate whiteLuminanceDelegate;
  WhitePatchMeasureDelegate whitePointDelegate;
  BlackLuminanceMeasureDelegate blackLuminanceDelegate;
  QString titleString;
  ChoiceList whitePointChoices;
  ChoiceList luminanceChoices;
  QStringList savedMeasurementNames;
  int previousWhitePointKind = 0;
  int previousLuminanceKind = 0;
  int whiteMeasureMode = 0;
  int luminanceMeasureMode = 0;
  int lastLuminanceIndex = 0;
  int lastContrastIndex = 0;
  bool measuringWhitePoint = false;
  bool measuringLuminance = false;
  bool displaysNotFound = false;
  bool returnPressedInBlackEdit = false;
  QPointer<QScreen> currentScreen;
  // One message, made at the first show that finds measurements and shown
  // again by later ones; the page deletes it.
  QPointer<ConfirmationMessage> measuredDataMessage;
  TargetsOfTheReadings targetsOfTheReadings;
  // The page shows the targets put back: the controls' own signals change
  // nothing then.
  bool puttingTargetsBack = false;

  // ---- The target groups' own steps.
  // Choice lists: the item of a code's label (-1 when absent); the first
  // code of a label (-1 when none).
  static int itemOfChoice(QComboBox* box, const ChoiceList& choices, int code);
  static int codeOfLabel(const ChoiceList& choices, const QString& label);
  // The Y, x, y of a measurement; false when it holds no Yxy value.
  static bool measuredYxy(const KvCT::MeasuredColorValue& measurement, double& Y, double& x, double& y);
  // White point.
  void showWhitePointPage(QWidget* page);
  // False when the readings held were kept and the white point put back.
  bool setWhitePoint(int code, bool updateSameAsWhite, bool invalidate);
  void setDaylightWhitePoint(int kelvin);
  void updateWhiteXy();
  void updateWhiteUv();
  // The white of the custom kinds after the control sets were applied.
  void refreshCustomWhitePoint();
  // Luminance and contrast; a refused luminance choice gives false.
  void showLuminancePage(QWidget* page);
  bool handleLuminanceSelection(int code, bool invalidate);
  void refuseLuminance(const QString& text);
  void showContrastPage(QWidget* page);
  bool fillContrastProfiles();
  void warnContrastProfile(const QString& path);
  // Presets.
  void refillPresets();
  // Instrument measurements.
  QWidget* statusAreaOf(const DisplayPatchMeasureDelegate* delegate) const;
  void connectDeviceView(bool on);
  void startMeasurementPage(DisplayPatchMeasureDelegate* delegate, int target);
  // Settings files: a load under the wait cursor; the file's name as title
  // and the step's mark on success, the failure's box otherwise. True when
  // the file was read.
  bool loadIntoOptions(const QString& path, bool (DisplayProfileOptionsModel::*load)(const QString&),
                       const QString& failure);

  // The chromaticity plot shows the u'v' diagram.
  bool uvDiagramShown = false;
};
