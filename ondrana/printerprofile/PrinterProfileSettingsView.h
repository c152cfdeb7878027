#pragma once
// The printer profile settings page (step 13): separation and black
// generation (per extra ink on a CMYK+N chart), perceptual rendering, table
// sizes and the advanced settings of the profile the ICC profile page will
// build. It shows and edits its model's settings record: the model's
// sgProfileSettingsUpdated puts a record into the controls, each control's
// slot writes the model's record. It adapts its swatches, ink buttons and
// preview pages to the chart's colour space.

#include "core/BlackCoordinate.h"
#include "core/IlluminationModeList.h"
#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "printerprofile/ProfileSettingsForm.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

class BlackCurvePicker;
class BlackCurvePlot;
class LightingInfo;
class PlusNColor;
class PrinterProfileSettingsModel;
class ProfileSettingsInfo;
class QButtonGroup;
class QLabel;
namespace KvCT {
class LabColorValue;
class Patch;
} // namespace KvCT

namespace profilesettingsview {
// An extra ink's colour on screen: its L*a*b* in sRGB, white when that fails.
QColor inkColour(const PlusNColor& ink);
} // namespace profilesettingsview

class PrinterProfileSettingsView : public QWidget, public Ui::ProfileSettingsForm {
  Q_OBJECT
 public:
  // The model is not owned; without one the page stays an empty widget.
  explicit PrinterProfileSettingsView(PrinterProfileSettingsModel* model, QWidget* parent = nullptr);
  ~PrinterProfileSettingsView() override;

  // Limits, words, label texts and help keys of the black-generation and
  // rendering sliders; the black ink button restores them with it.
  virtual void setupSliders();
  // Sizes the curve and preview areas: the curve chart stays square.
  virtual void updatePreviewSize();

  // The viewing light a measured white point is converted for: the
  // lighting page's, which the frame's registration hands over.
  void setViewingLighting(LightingInfo* lighting);
  BlackCurvePlot* blackCurvePlot() const { return curvePlot; }
  BlackCurvePicker* blackCurvePicker() const { return curvePicker; }
  QLabel* printPreviewLabel() const { return previewLabel; }
  QPixmap printPreview() const { return previewPixmap; }

  PrinterProfileSettingsModel* settingsModel() const { return model; }
  int currentCurveChannel() const { return curveChannel; }
  QString title() const { return titleString; }
  // The widgets shown or hidden with the black generation, and those
  // disabled while full black is on.
  QList<QWidget*> blackGenerationGroup() const;
  QList<QWidget*> fullBlackGroup() const;

 signals:
  void sgUpdateProfileSettings();
  void sgEnableProfileCreation(bool value);
  void sgRefreshAssetView(WorkflowKind workflowType, Step step);
  void sgRebuildAssetView(WorkflowKind workflowType);
  void sgWorkflowStepSetGreen(Step step, bool setGreen);
  void sgAnimateUpdate(Step step);
  void sgUpdateWhitePointValues();
  void sgUpdateGreenCheckMarks();

 public slots:
  void onSetProfileSettingsTitleString(const QString& titleString);
  void onColorSpaceChanged();
  void onEnableBlackgenerationControls(bool enable);
  void onShowBlackgenerationControls(bool show);
  void on__maxBlackCheckBox_stateChanged(int state);
  void on__intelligentBlackCheckBox_stateChanged(int state);
  void onBlackStartHueLikenessDataChanged(float newValue);
  void onInkLimitDataChanged(float value);
  void onBlackWidthDataChanged(float value);
  void onMaxBlackNeutralAmountDataChanged(float value);
  void onSmoothnessDataChanged(float value);
  void onContrastDataChanged(float value);
  void onSaturationDataChanged(float value);
  void onNeutralizeGrayDataChanged(float value);
  void onSeparationsRangeDataChanged(float value);
  void on__smoothingTypeCombo_currentIndexChanged(int index);
  void onProfileSettingsUpdated(const ProfileSettingsInfo& profileSettingsInfo);
  void on__aToBTableSizeComboBox_activated(const QString& text);
  void on__bToATableSizeComboBox_activated(const QString& text);
  void on__separationSettingsButton_clicked(bool checked);
  void on__perceptualRenderingButton_clicked(bool checked);
  void on__tablesButton_clicked(bool checked);
  void on__advancedSettingsButton_clicked(bool checked);
  void on__defaultAdvancedCheckBox_stateChanged(int state);
  void on__defaultSeparationsCheckBox_stateChanged(int state);
  void on__perceptualRenderingComboBox_activated(int index);
  void on__tableSizeComboBox_activated(int index);
  void on__bitDepthComboBox_activated(int index);
  void on__versionComboBox_activated(const QString& versionSelected);
  void on__chromeAdaptComboBox_currentIndexChanged(int index);

  // ---- settings files and profiles
  void onIccProfileDropped(const QString& fileName);
  void onProfileSettingsDropped(const QString& fileName);
  void onLoadInProfileSettingsPage(const QString& fullfilePath);
  void onImportButtonPressed(Step step);
  void onSaveButtonPressed(Step step);
  void on__importSettingsBtn_clicked();
  void on__exportSettingsBtn_clicked();

  // ---- white point
  void onMeasurementFileLoaded();
  void on__whitePointComboBox_activated(int index);
  void onHandleWhitePointSelection(int index);
  void onHandleWhitePointSelection();
  void on__LSlider_dataChanged(float data);
  void on__ASlider_dataChanged(float data);
  void on__BSlider_dataChanged(float data);
  void on__whitePointButton_clicked(bool checked);
  void on__loadWhitePointButton_clicked();
  void onUpdateWhitePointValues();
  void onUpdateWhitePointValues(eIlluminationMode mode);

  // ---- black curve chart and ink channels
  void onUpdateCurve(QList<BlackCoordinate> curveVals);
  void onSwitch2CustomMode();
  void onAddPoint(int newXvalue, int newYvalue);
  void onRemovePoint(int index);
  void onPointChanged(int index, int newXvalue, int newYvalue);
  void on__cmyk0Button_toggled(bool checked);
  void on__cmyk1Button_toggled(bool checked);
  void on__cmyk2Button_toggled(bool checked);
  void on__cmyk3Button_toggled(bool checked);
  void on__cmyk4Button_toggled(bool checked);

  // ---- print preview
  void onRefreshPreviewImage();
  void on__curveButton_toggled(bool checked);
  void on__previewButton_toggled(bool checked);
  void on__curveButton2_toggled(bool checked);
  void on__previewButton2_toggled(bool checked);
  void on__combinedButton_toggled(bool checked);
  void on__cyanButton_toggled(bool checked);
  void on__magentaButton_toggled(bool checked);
  void on__yellowButton_toggled(bool checked);
  void on__blackButton_toggled(bool checked);
  void on__cbPreviewImages_activated(int index);
  void on_btnLoadImage_clicked();
  void on_btnResetImage_clicked();
  void updateImage(const QString& fileName);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

  PrinterProfileSettingsModel* model = nullptr;
  QWidget* previousPage = nullptr;
  QButtonGroup* channelGroup = nullptr;
  QButtonGroup* curvePreviewGroup = nullptr;
  QButtonGroup* curvePreviewGroup2 = nullptr;
  QButtonGroup* inkGroup = nullptr;
  int aToBTableSize = 0;
  int bToATableSize = 0;
  QString titleString;
  int curveChannel = 0;
  float defaultSmoothness = 50.0f;
  bool separationsAtDefaults = false;
  bool advancedAtDefaults = false;
  bool customTableSize = false;
  bool settingsUpdateBlocked = false;
  QLabel* previewLabel = nullptr;
  BlackCurvePlot* curvePlot = nullptr;
  QPixmap previewPixmap;
  // A child of the chart, deleted with it.
  BlackCurvePicker* curvePicker = nullptr;
  int previewChannel = 0;
  bool whitePointFromSettings = false;
  LightingInfo* viewingLighting = nullptr;

 private:
  ProfileSettingsInfo& record() const;
  void refresh();
  void separationChanged();
  void advancedChanged();
  void setFullBlack(bool on);
  void applyInkColorsAtShow();
  void applyCustomTableSize();
  void choosePerceptualPreset(int index);
  void chooseTableSizePreset(int index);

  // settings files
  void showLoadResult(bool ok, const QString& path);
  // white point; the takers answer 1 taken, 0 cancelled, -1 failed, 2
  // refused with a message of their own
  void setupWhitePoint();
  int loadWhitePointFromCurrentMeasurement();
  int takeCustomWhitePoint();
  int loadWhitePointFromProfile();
  int loadWhitePointFromSavedMeasurement();
  int takeWhitePointFrom(int origin);
  void takeSliderWhitePoint(double L, double a, double b);
  bool correctForBrighteners(QList<KvCT::Patch>& patches);
  bool averageWhitePoint(QList<KvCT::Patch>& patches, int condition, KvCT::LabColorValue& value);
  bool convertMeasuredWhitePoint(int condition, KvCT::LabColorValue& value);
  void showMeasuredWhitePoint(bool fromSettings);
  void showWhitePointValues(bool fromSettings, eIlluminationMode condition);
  void clearWhitePointValues();
  // black curve chart
  void setupCurvePlot();
  bool curveMirrored() const;
  void onInkButtonToggled(int ink, bool checked);
  void showBlackChannel();
  void showExtraInkChannel(int ink);
  // print preview
  void setupPreviewLabel();
  void setupPreviewImages();
  void storeImageChoice(bool custom, const QString& path);
  void enablePreviewChoices(bool enable);
  void reportUnloadableImage(const QString& reason);
  void choosePreviewChannel(int channel, bool checked);
  void showCurvePage(bool checked);
  void showPreviewPage(bool checked);
};
