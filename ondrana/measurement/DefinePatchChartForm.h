#pragma once
// The define-chart page's form: the control column (title, instrument,
// legacy layouts, chart-reader patch size, rows, columns and pages) and the
// chart grid. Written in code in the shape a form compiler would produce:
// setupUi builds the tree on the page under the object names the page's
// slots are bound by, and retranslateUi sets the translatable texts in the
// "DefinePatchChartForm" context.

class ColorChartView;
class KvShrinkWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
class TobrenStyleSliderWidget;

namespace Ui {

class DefinePatchChartForm {
 public:
  void setupUi(QWidget* page);
  void retranslateUi(QWidget* page);

  QHBoxLayout* horizontalLayout = nullptr;
  QWidget* _controlWidget = nullptr;
  QVBoxLayout* controlLayout = nullptr;
  QLabel* pageIcon = nullptr;
  QLabel* _lblTitle = nullptr;
  QFrame* line_15 = nullptr;
  QWidget* _deviceSetupWidget = nullptr;
  QPushButton* _btnDeviceSetup = nullptr;
  QComboBox* _cbxDeviceType = nullptr;
  QWidget* _legacyChartWidget = nullptr;
  QLabel* lblLegacyCharts = nullptr;
  QCheckBox* _ckbUseLegacyCharts = nullptr;
  KvShrinkWidget* _patchLayoutWidget = nullptr;
  QLabel* label_15 = nullptr;
  TobrenStyleSliderWidget* _patchWidthSlider = nullptr;
  QLabel* _unitLabePatchHeight = nullptr;
  QLabel* label_16 = nullptr;
  TobrenStyleSliderWidget* _patchHeightSlider = nullptr;
  QLabel* _unitLabePatchWidth = nullptr;
  QFrame* line_16 = nullptr;
  QPushButton* _btnPatchLayout = nullptr;
  QLabel* _patchGridCount = nullptr;
  QWidget* _rowColWidget = nullptr;
  QWidget* _subRowColWidget = nullptr;
  QLabel* lblRows = nullptr;
  TobrenStyleSliderWidget* _tssRowCount = nullptr;
  QLabel* _lblRowCount = nullptr;
  QLabel* lblCols = nullptr;
  TobrenStyleSliderWidget* _tssColCount = nullptr;
  QLabel* _lblColumnCount = nullptr;
  QWidget* _subPageWidget = nullptr;
  QLabel* lblPages = nullptr;
  QLabel* _lblPageCount = nullptr;
  QWidget* _chartWidget = nullptr;
  QWidget* widget = nullptr;
  ColorChartView* _chartGridView = nullptr;
};

} // namespace Ui
