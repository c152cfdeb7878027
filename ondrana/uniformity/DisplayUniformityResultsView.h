#pragma once
// The last page of the uniformity workflow: the newest saved result of the
// chosen display and grid loaded into the shared measurement list (unless
// that list holds a grid no file keeps, which is judged instead), judged
// cell by cell against the centre cell in a grid (and in 3-D), with the
// grey level, the kind of result and three tolerance thresholds to choose.

#include "core/Step.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class DisplayUniformityMeasurementModel;
class DisplayUniformityResult3DView;
class DisplayUniformityResultsModel;
class GridWidget;
class KvShrinkWidget;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class ReflectionContainerWidget;
class TobrenStyleSliderWidget;

// The page's form, written in code in the shape a form compiler would
// produce: every control under the object name the page's slots bind by.
struct DisplayUniformityResultsForm {
  QWidget* _controlWidget = nullptr;
  QLabel* lblDataAnalysisIcon = nullptr;
  QLabel* _displayNameLabel = nullptr;
  QFrame* _selectMeasurementLine = nullptr;
  QFrame* line_17 = nullptr;
  QFrame* line_18 = nullptr;
  QPushButton* _selectMeasurementButton = nullptr;
  QLabel* _dateTimeLabel = nullptr;
  KvShrinkWidget* _selectMeasurementWidget = nullptr;
  QLabel* label_14 = nullptr;
  TobrenStyleSliderWidget* _loadFileTss = nullptr;
  QPushButton* _advancedSettingsButton = nullptr;
  KvShrinkWidget* _advancedSettingsWidget = nullptr;
  QLabel* label = nullptr;
  TobrenStyleSliderWidget* _deltaLThresholdSlider = nullptr;
  QLabel* label_2 = nullptr;
  TobrenStyleSliderWidget* _deltaEThresholdSlider = nullptr;
  QLabel* label_3 = nullptr;
  TobrenStyleSliderWidget* _deltaEabThresholdSlider = nullptr;
  QWidget* widget_3 = nullptr;
  QWidget* widget_7 = nullptr;
  QPushButton* _dataGridButton = nullptr;
  QPushButton* _dataGrid3DButton = nullptr;
  QComboBox* _cbGreyLevels = nullptr;
  QComboBox* _cbResultsType = nullptr;
  QStackedWidget* _stackedWidget = nullptr;
  QWidget* _trendViewPage = nullptr;
  QPushButton* _dataGridButton2 = nullptr;
  QPushButton* _trendViewButton = nullptr;
  QLabel* _inkCurveLabel = nullptr;
  ReflectionContainerWidget* _reflectionContainerWidgetCurve = nullptr;
  QWidget* _dataGridPage = nullptr;
  QWidget* _dataGridWidget = nullptr;
  QStackedWidget* _imageStackedWidget = nullptr;
  QWidget* _customImagePage = nullptr;
  QWidget* _measurementGridWidget = nullptr;
  QLabel* gridWarningLabel = nullptr;
  QWidget* _dataGrid3DPage = nullptr;
  DisplayUniformityResult3DView* _dataGrid3DView = nullptr;
  QWidget* _noEntryPage = nullptr;
  QWidget* _emptyWidgetPage = nullptr;

  void setupUi(QWidget* page);
  void retranslateUi(QWidget* page);
};

class DisplayUniformityResultsView : public QWidget {
  Q_OBJECT
 public:
  // The settings store's keys of the three thresholds.
  static const char* const kDeltaLKey;    // "UniformityThresholdDeltaL"
  static const char* const kDeltaEKey;    // "UniformityThresholdDeltaE"
  static const char* const kDeltaEabKey;  // "UniformityThresholdDeltaEab"

  // Neither model is owned; `files` is the process-wide uniformity model the
  // result files are read into.
  DisplayUniformityResultsView(DisplayUniformityResultsModel* model, DisplayUniformityMeasurementModel* files,
                               QWidget* parent = nullptr);
  ~DisplayUniformityResultsView() override;

  const DisplayUniformityResultsForm& form() const { return ui_; }
  GridWidget* gridWidget() const { return gridWidget_; }
  const QStringList& resultFiles() const { return resultFiles_; }
  double deltaLThreshold() const { return deltaLThreshold_; }
  double deltaEThreshold() const { return deltaEThreshold_; }
  double deltaEabThreshold() const { return deltaEabThreshold_; }
  int displayMode() const { return displayMode_; }
  int greyLevel() const { return greyLevel_; }
  int resultType() const { return resultType_; }
  const QList<int>& valueKinds() const { return valueKinds_; }

  // The result files of the display and grid size in the grid's folder,
  // oldest first; an empty display name offers every result file.
  static QStringList resultFilesOf(const QStringList& names, const QString& displayName);

 signals:
  void sgWorkflowStepSetGreen(Step workflowStep, bool setGreen);

 public slots:
  void onUpdateView();
  void onDeltaLThresholdChanged(float value);
  void onDeltaEThresholdChanged(float value);
  void onDeltaEabThresholdChanged(float value);
  void onLoadFileDataChanged(int lastIndex);
  void on__dataGridButton_toggled(bool checked);
  void on__dataGrid3DButton_toggled(bool checked);
  void on__cbGreyLevels_activated(int index);
  void on__cbResultsType_activated(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The listed file at that position read into the shared list, unasked.
  void loadListedFile(int lastIndex);
  bool loadResultFile(const QString& path);
  void rebuildGrid();
  void adjustLayout();
  void thresholdChanged(double& field, const char* key, float value);
  void showDisplayName();
  QString resultFolder() const;

  DisplayUniformityResultsForm ui_;
  DisplayUniformityResultsModel* model_;
  DisplayUniformityMeasurementModel* files_;
  QStringList resultFiles_;
  double deltaLThreshold_ = 10.0;
  double deltaEThreshold_ = 10.0;
  double deltaEabThreshold_ = 10.0;
  int displayMode_ = 0;
  int greyLevel_ = 0;
  int resultType_ = 0;
  QList<int> valueKinds_{0, 2};
  GridWidget* gridWidget_ = nullptr;
};
