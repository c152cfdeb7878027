#pragma once
// The page of one of the two data sets of data analysis: A, the measured
// data (role 1), or B, the target or reference data (role 2). Left its file
// name, calibration standard and condition selector; right every patch as a
// swatch in a square grid above a reflection. Files are loaded by the
// analysis page, which this page hands the chosen path.

#include "core/IlluminationModeList.h"
#include "core/Step.h"

#include <QWidget>

class ColorChart;
class ColorChartView;
class DataAnalysisModel;
class IlluminationConditionWidget;
class KvShrinkWidget;
class MeasurementConditionWidget;
class QLabel;
class QPushButton;
class ReflectionContainerWidget;

class DataSetView : public QWidget {
  Q_OBJECT
 public:
  // The model is not owned.
  DataSetView(DataAnalysisModel* model, int role, QWidget* parent = nullptr);

  // When the workflow switches to data analysis: both halves emptied.
  Q_INVOKABLE void reset();
  int role() const { return role_; }
  ColorChart* chartScene() const { return scene_; }
  ColorChartView* chartView() const { return view_; }

  QLabel* label_4 = nullptr;
  QLabel* dataSetTitleLabel = nullptr;
  QWidget* dataSetAHeader = nullptr;
  QPushButton* dataSetAButton = nullptr;
  KvShrinkWidget* dataSetAWidget = nullptr;
  QLabel* dataSetAFileNameLabel = nullptr;
  MeasurementConditionWidget* dataSetAMeasurementConditionWidget = nullptr;
  IlluminationConditionWidget* dataSetAIlluminationConditionWidget = nullptr;
  QWidget* dataSetBHeader = nullptr;
  QPushButton* dataSetBButton = nullptr;
  KvShrinkWidget* dataSetBWidget = nullptr;
  QLabel* dataSetBFileNameLabel = nullptr;
  MeasurementConditionWidget* dataSetBMeasurementConditionWidget = nullptr;
  IlluminationConditionWidget* dataSetBIlluminationConditionWidget = nullptr;
  ReflectionContainerWidget* _reflectionContainerWidget = nullptr;

 signals:
  void sgWorkflowStepSetGreen(Step step, bool setGreen);
  void sgUpdateMetaInfo(QString text);
  void sgLoadInDataSetAPage(QString path);
  void sgLoadInDataSetBPage(QString path);

 public slots:
  void onDataSetAButtonClicked(bool checked);
  void onDataSetBButtonClicked(bool checked);
  void onImportButtonPressed(Step step);
  void onSaveButtonPressed(Step step);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private slots:
  void onUpdateView();
  void onSetDataSetAIlluminationMode(eIlluminationMode imode);
  void onSetDataSetBIlluminationMode(eIlluminationMode imode);

 private:
  void setupForm();
  void refreshConditions(int role);
  void showDataSet(int role);
  void resetEmptyDataSets();
  void setIlluminationMode(int role, eIlluminationMode imode);
  void fitChart();
  QString selectMeasurementFile();

  DataAnalysisModel* model_;
  ColorChart* scene_ = nullptr;
  ColorChartView* view_ = nullptr;
  int role_;
};
