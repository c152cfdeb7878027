#pragma once
// The printer profile settings page (step 13): separation and black
// generation (per extra ink on a CMYK+N chart), perceptual rendering, table
// sizes and the advanced settings of the profile the ICC profile page will
// build. It shows and edits its model's settings record: the model's
// sgProfileSettingsUpdated puts a record into the controls, each control's
// slot writes the model's record. It adapts its swatches, ink buttons and
// preview pages to the chart's colour space.

#include "ProfileSettingsForm.h"

#include <QList>
#include <QString>
#include <QWidget>

class PrinterProfileSettingsModel;
class ProfileSettingsInfo;
class QButtonGroup;

class PrinterProfileSettingsView : public QWidget, public Ui::ProfileSettingsForm {
  Q_OBJECT
 public:
  // The model is not owned; without one the page stays an empty widget.
  explicit PrinterProfileSettingsView(PrinterProfileSettingsModel* model, QWidget* parent = nullptr);
  ~PrinterProfileSettingsView() override;

  // Limits, words, label texts and help keys of the black-generation and
  // rendering sliders; the black ink button restores them with it.
  virtual void setupSliders();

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
  void sgRefreshAssetView(int workflowType, int step);
  void sgRebuildAssetView(int workflowType);
  void sgWorkflowStepSetGreen(int step, bool setGreen);
  void sgAnimateUpdate(int step);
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

 protected:
  void showEvent(QShowEvent* event) override;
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
};
