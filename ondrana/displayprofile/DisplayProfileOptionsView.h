#pragma once
// The display and projector settings step of the display workflows: the page
// on which the user sets the profile's targets (white point, luminance, tone
// curve, contrast ratio or black point, flare correction, ambient-light
// control), with instrument measurements for targets taken from the screen.
// The page keeps no copy of the targets: it changes them only through the
// options model and refreshes every control from it on sgUpdateView and
// whenever it is shown.

#include "ConfirmationMessage.h"
#include "DisplayPatchMeasureDelegate.h"
#include "OptionLists.h"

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
  void sgWorkflowStepSetGreen(int workflowStep, bool setGreen);
  void sgRefreshAssetView(int workflowType);
  void sgEnableWorkflowButton(int button, bool enable);
  void sgRebuildAssetView(int workflowType);
  void sgEnableSaveButton(bool enable);
  void sgMeasurementInProgress(bool inProgress);
  void sgMoveMainFrame();

 public slots:
  void onSetDisplaySettingsTitleString(const QString& titleString);
  void onMoveMainFrame();

 private slots:
  void onWorkflowChanged(int workflowType);
  void resetDisplayMeasurementInfo();
  void on_multiDisplayWidget_displaySelected(const DisplayInfo& display);
  void on_multiDisplayWidget_noDisplaysFound();
  void onUpdateWhitePoints(int workflowType);
  void onUpdateLuminanceComboBox(bool hasWhiteMeasurement);
  void onUpdateView();
  void onUpdateColorSpaceControls();
  void timeout();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Step 4 of construction: ranges, choice lists and first values.
  void initControls();
  // Groups of onUpdateView.
  void refreshWhitePoint();
  void refreshLuminance();
  void refreshContrast();
  void refreshToneCurve();
  void callGroupSlot(const char* slot, QGenericArgument argument = QGenericArgument());
  // Selection of a display (by the picker or by moving the main window).
  void selectDisplay(const DisplayInfo& display);

  // ---- Shared by the page's groups
  // A target changed: the measurements and the engine profile object go,
  // the measurement (19) and profile (20) steps lose their marks.
  void invalidateMeasurements();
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
};
