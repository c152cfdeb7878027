#pragma once
// The reference step of print QA: the user picks the reference measurement
// the printed wedge is judged against (from the list, a drop, the asset tree
// or the Import button); the print-QA model reads it and checks that it
// holds every wedge colour, and the page shows its printer and paper, its
// measurement condition and its patches, those of the wedge standing out.

#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "printing/ReferenceQASettingsForm.h"

#include <QString>
#include <QWidget>

class AssetsModel;
class ColorChart;
class ColorChartView;
class MeasurementModel;
class ReferenceQASettingsModel;

class ReferenceQASettingsView : public QWidget {
  Q_OBJECT
 public:
  // The printer measurement model the printer pages share takes the
  // condition the workflow announces.
  ReferenceQASettingsView(ReferenceQASettingsModel* model, AssetsModel* assets, MeasurementModel* measurement,
                          QWidget* parent = nullptr);
  ~ReferenceQASettingsView() override;

  Ui::ReferenceQASettingsForm* form() { return &ui_; }
  ColorChart* scene() const { return scene_; }
  ColorChartView* view() const { return view_; }
  // The file name, without folder, of the reference last accepted.
  QString currentReferenceFileName() const { return currentReferenceFileName_; }

  // True when a reference is chosen; else tells the user that the step
  // needs one and answers false (Next and the later steps wait for it).
  bool askForReferenceIfNone();

  // Redraws the reference's patches, the wedge's at full strength.
  void drawMeasurementFilePatches();
  // Refills the list from the reference-measurements folder.
  void fillReferenceList();

 signals:
  void sgWorkflowStepSetGreen(Step step, bool setGreen);
  void sgUpdateMetaInfo(const QString& text);
  void sgReferenceFileSelected(const QString& fileName);
  void sgRebuildAssetView(WorkflowKind workflowType);
  void sgAnimateUpdate(Step step);

 public slots:
  // A list item chosen, or a reference file named by the asset tree.
  void on__referenceMeasurementComboBox_currentIndexChanged(const QString& text);
  void on_illumWidget_sgActiveIllumination(eIlluminationMode condition);
  void onMeasurementDropped(const QString& fullFilePath);
  void onImportButtonPressed(Step step);
  void onReferenceChartNameChanged(const QString& fileName);
  void onResetReferenceChart();
  void on__referenceDataButton_clicked(bool checked);
  void on_btnMeasurementConditions_clicked(bool checked);
  void onInitializeReferenceFile();
  void onUpdateView();
  void onUpdateIllumination(int condition);

 protected:
  virtual void connectModelSignals();
  virtual void disconnectModelSignals();
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showErrorAndReset(const QString& message);
  // Copies a reference from elsewhere into the reference folder, asking
  // before it replaces one of its name, and loads the copy.
  void takeIntoReferenceFolder(const QString& chosen);
  void applyReferenceCondition(int condition);
  void fitScene();

  Ui::ReferenceQASettingsForm ui_;
  ReferenceQASettingsModel* model_;
  AssetsModel* assets_;
  MeasurementModel* measurement_;
  ColorChart* scene_ = nullptr;
  ColorChartView* view_ = nullptr;
  QString currentReferenceFileName_;
  bool fillingReferenceList_ = false;
  bool modelSignalsConnected_ = false;
  QMetaObject::Connection workflowConnection_;
};
