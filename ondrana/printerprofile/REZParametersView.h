#pragma once
// The REZ parameters step of printer profiling with optical brightener
// correction: the chart's title, printer and paper, the paper gloss and the
// reference target, the grey chart's computation and picture with one
// marker per column, the four matching letters (by combo box or by a click
// on a patch), REZ parameters files (".oxf") opened, saved and dropped, REZ
// profiles dropped, and the grey chart printed or saved as images.

#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "printerprofile/REZParametersForm.h"
#include "printerprofile/REZTestChartScene.h"

#include <QString>
#include <QWidget>

#include <memory>

class MeasurementModel;
class QComboBox;
class QGraphicsView;
class REZParametersModel;
class TestChartPrint;

class REZParametersView : public QWidget, private Ui::REZParametersForm {
  Q_OBJECT
 public:
  // Neither is owned.
  REZParametersView(MeasurementModel* measurementModel, REZParametersModel* model);
  ~REZParametersView() override;

  void updateChart();
  void updateControls();

  REZTestChartScene* scene() const { return scene_; }
  QGraphicsView* chartView() const { return chartView_; }
  const Ui::REZParametersForm& form() const { return *this; }
  // The chart printer, for tests that print onto the virtual press.
  TestChartPrint* chartPrinter() const { return printer_.get(); }

 signals:
  void sgSetN8Index(int index);
  void sgSetN65Index(int index);
  void sgSetN5Index(int index);
  void sgSetN35Index(int index);
  void sgWorkflowStepSetGreen(Step step, bool green);
  void sgREZMeasurementDropped(const QString& path);
  void sgRebuildAssetView(WorkflowKind workflowType);

 public slots:
  void onMeasurementDropped(const QString& path);
  void onProfileDropped(const QString& profilePath);
  void onPageSetupButton_clicked();
  void onImportButtonPressed(Step step);
  void onSaveButtonPressed(Step step);
  void onUpdateView();

 private slots:
  void onREZGreyChartThreadFinished(bool ok);
  void on__highGlossRadioButton_clicked(bool checked);
  void on__matteRadioButton_clicked(bool checked);
  void on__grayChartTypeComboBox_activated(int index);
  void on__N8ComboBox_activated(int index);
  void setN8MatchingIndex(int index);
  void on__N65ComboBox_activated(int index);
  void setN65MatchingIndex(int index);
  void on__N5ComboBox_activated(int index);
  void setN5MatchingIndex(int index);
  void on__N35ComboBox_activated(int index);
  void setN35MatchingIndex(int index);
  void on__generateGreyChartButton_clicked();
  void on_basicConditionsButton_clicked(bool checked);
  void on_glossLevelButton_clicked(bool checked);
  void on_uvConditionButton_clicked(bool checked);
  void onGrayPatchLetterClicked(const QString& letter, REZColumnIndex column);
  void on__btnPrint_clicked();
  void on__btnSaveAs_clicked();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void replaceScene();
  // The column's combo box set to the index, the record's index to one
  // less, and the scene's marker onto the letter while the grey chart exists.
  void setMatchingIndex(int column, int index);
  void letterActivated(int column, int index);
  QComboBox* lettersOf(int column) const;
  int rezIndex(int column) const;
  void setRezIndex(int column, int index);
  void reportStep11();

  QGraphicsView* chartView_ = nullptr;
  REZParametersModel* model_ = nullptr;
  MeasurementModel* measurementModel_ = nullptr;
  REZTestChartScene* scene_ = nullptr;
  std::unique_ptr<TestChartPrint> printer_;
};
