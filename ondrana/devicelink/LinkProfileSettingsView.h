#pragma once
// The settings page of the device-link workflow (step 43): the link type
// with its black generation and curve, the link preferences (table size,
// ICC version, rendering intent, total ink) and the colour purity of each
// channel. The page keeps no settings of its own: every control reads and
// writes the current link workflow's record at once. It also saves and
// loads device-link settings files (".lsxf").

#include "core/BlackCoordinate.h"
#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "devicelink/LinkProfileInfo.h"
#include "devicelink/LinkProfileSettingsForm.h"

#include <QMap>
#include <QWidget>

class BlackCurvePlot;

class LinkProfileSettingsView : public QWidget {
  Q_OBJECT
 public:
  explicit LinkProfileSettingsView(QWidget* parent = nullptr);

  int currentChannel() const { return channel_; }
  int linkType() const { return linkType_; }
  bool isCurveConnected() const { return curveConnected_; }
  // The black-curve plot, as a widget (its class needs Qwt's headers).
  QWidget* curvePlot() const;
  // The names by key: 0 "Use Color Managed Solid", 1 "Force 100% Solid",
  // and for black (3) only 2 "Preserve Text".
  static QMap<int, QString> solidInkMappingNames(int channel);
  // Every link type's name, by type 0..5.
  static QMap<int, QString> allLinkTypeNames();
  const QMap<int, QString>& linkTypeNames() const { return linkTypeNames_; }

  Ui::LinkProfileSettingsForm ui;

 signals:
  void sgUpdateView();
  void sgRebuildAssetView(WorkflowKind workflowType);

 public slots:
  void onUpdateView();
  void onProfileSettingsDropped(const QString& path);
  void onProfileSettingsDropped(const LinkProfileInfo& info);
  void onSaveButtonPressed(Step step);
  void onImportButtonPressed(Step step);

 private slots:
  void on_generalSettingsButton_clicked(bool checked);
  void on_btnColorPurity_clicked(bool checked);
  void on_btnLinkType_clicked(bool checked);
  void on_btnBlack_clicked();
  void on_btnRed_clicked();
  void on_btnGreen_clicked();
  void on_btnBlue_clicked();
  void on_btnCyan_clicked();
  void on_btnMagenta_clicked();
  void on_btnYellow_clicked();
  void onUpdateCurve(QList<BlackCoordinate> curveVals);
  void on_chkPreserveColor_stateChanged(int);
  void on_cbColorMapping_activated(int);
  void on_cbSolidInkMapping_activated(int);
  void on_cbBlackCurve_activated(int);
  void on_cbTableSize_activated(int);
  void on_chkMaxBlack_stateChanged(int);
  void on_chkIntelligentBlack_stateChanged(int);
  void on_cbLinkType_activated(int index);
  void on_cbVersion_activated(const QString& versionSelected);
  void on_sliderToneRange_dataChanged(float);
  void on_sliderColorRange_dataChanged(float);
  void on_sliderTotalInkCoverage_dataChanged(float);
  void on_sliderMaxiumBlack_dataChanged(float);
  void on_sliderBlackStart_dataChanged(float);
  void on_sliderBlackWidth_dataChanged(float);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void fillVersionList();
  void updateControlsFromWorkflow();
  void updateLinkTypeList();
  void updateSolidInkMappingList();
  void applySolidInkMapping();
  void resetChannelButtons();
  void updatePreserveColor();
  void updateCurvePanel();
  void selectChannel(int channel);
  void showTableSizeWarning(bool shown);
  void logLinkError(const QString& location, const QString& message, const QString& path);

  BlackCurvePlot* plot_ = nullptr;
  int channel_ = 3;
  bool curveConnected_ = false;
  QMap<int, QString> linkTypeNames_;
  QMap<int, QString> solidInkNames_;
  int linkType_ = 0;
};
