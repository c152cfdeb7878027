#pragma once
// The lighting page of the printer workflows (step 12): the user picks the
// viewing illuminant (a standard illuminant, a daylight temperature, a saved
// measurement, a new ambient measurement with the handheld or the last one)
// and sees its spectral curve. It imports and exports lighting settings
// files, takes dropped lighting files and profiles, and plots dropped ASCII
// spectra for comparison. All data live in the lighting model; the page is
// connected to it (and to its instrument panel) only while shown.

#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "printerprofile/LightingParametersForm.h"
#include "core/SpectralColorValue.h"

#include <QPointer>
#include <QVector>
#include <QWidget>

class LightingParametersModel;
class QStandardItemModel;
class SpectralCurvePlot;
class ZaDavIlluminant;

namespace KvCT {
class MeasuredColorValue;
}

class LightingParametersView : public QWidget {
  Q_OBJECT
 public:
  // The model is not owned; the parent is not used (the frame places the
  // page). The frame passes plot mode 2.
  LightingParametersView(LightingParametersModel* model, QWidget* parent = nullptr, int plotMode = 2);
  ~LightingParametersView() override;

  // Replaces the instrument panel with one for the instrument.
  Q_INVOKABLE void setupAmbientMeasurement(const QString& identifier);

  virtual void adjustPlotSize();
  virtual QWidget* measurementPage();
  virtual QString lightingFolder();

  Ui::LightingParametersForm& form() { return ui; }
  SpectralCurvePlot* plot() const { return plot_; }
  ZaDavIlluminant* measurementPanel() const { return measurementPanel_; }
  QStandardItemModel* typeModel() const { return typeModel_; }
  QString title() const { return title_; }
  int droppedSpectraCount() const { return droppedSpectra_.size(); }

 signals:
  void sgRefreshAssetView(WorkflowKind workflowType, Step step);
  void sgRebuildAssetView(WorkflowKind workflowType);
  void sgUpdateWhitePointValues();
  void sgMeasurementInProgress(bool shouldLock);
  void sgReMeasure();

 public slots:
  virtual void onLightingParametersDropped(const QString& fileName);
  void onIccProfileDropped(const QString& fullFilePath);
  virtual void onLoadInLightingParametersPage(const QString& filePath);
  void on_cbCieIlluminants_activated(int index);
  void on_colorTempTss_dataChanged(float data);
  void on_removeMeasurementButton_clicked();
  void onIlluminantSaveAsFilename(const QString& illuminantFileName);
  void onSetLightingParametersTitleString(const QString& titleString);
  virtual void on_instructionContinueBtn_clicked();
  virtual void onUpdateView();
  void onMeasurementReceived();
  void onReMeasure();
  virtual void onSaveButtonPressed(Step step);
  void onDone(bool isWhite);
  // Connected by the frame to its import button.
  void onImportButtonPressed(Step workflowStep);

 private slots:
  void on_cbAmbientMeasurements_activated(const QString& text);
  void on_exportDataBtn_clicked();
  void on_importDataBtn_clicked();
  void onSavedMeasurements(const QString& fileName, bool isWhite);
  void onDone(const KvCT::MeasuredColorValue& mc, bool isWhite);
  void on_cbIlluminantType_activated(int index);

 protected:
  // The lighting settings written where the user chooses, proposed under
  // the name (".lxf" added) in the page's folder: the path written, or
  // empty when cancelled or not written (the user is told).
  QString saveLightingSettingsAs(const QString& proposedName);
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void makeConnections(bool connect);
  void drawCurve(const KvCT::SpectralColorValue& curve, const QString& name);
  void reportLoad(bool loaded, const QString& path);
  bool isTransmissiveWorkflow() const;
  void setMeasureStatusVisible(bool visible);

  Ui::LightingParametersForm ui;
  SpectralCurvePlot* plot_ = nullptr;
  // The frame's shared model may go first when the program ends.
  QPointer<LightingParametersModel> model_;
  QVector<KvCT::SpectralColorValue> droppedSpectra_;
  double maxValue_ = 0;
  bool connected_ = false;
  QString title_;
  QStandardItemModel* typeModel_ = nullptr;
  ZaDavIlluminant* measurementPanel_ = nullptr;
};
