/*
 * Gives the test chart page direct access to its widgets through public pointers, grouped by
 * section. One call to setupUi has to come first; retranslateUi then works on the finished widgets
 * and can be repeated when the language changes. The form holds pointers and nothing else: the
 * chart's values belong to TestChartModel and its record, so the widgets have to be brought back
 * in line with the model after a change.
 */
#pragma once
// The printer test chart page's form: the control column (title, instrument,
// measurement mode, easy-mode printer choice, paper, patch layout, units and
// print options) and the preview column (page title bar, the preview and the
// print and save buttons). Written in code in the shape a form compiler would
// produce: setupUi builds the tree on the page under the object names the
// page's slots are bound by, and retranslateUi sets the translatable texts in
// the "TestChartForm" context. The page variants reuse this form unchanged.

class KvShrinkWidget;
// Forward declarations are enough because the class holds just pointers. Code that calls a method
// on one of these widgets has to include that widget's header itself.
class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;
class ReflectionContainerWidget;
class TobrenStyleSliderWidget;

namespace Ui {

// Every pointer starts null and must not be used before setupUi. No destructor is declared and the
// pointers are plain, so the form deletes none of the widgets; Qt's parent and child tree does
// that, and the pointers dangle once the page is gone.
class TestChartForm {
 public:
  void setupUi(QWidget* page);
  void retranslateUi(QWidget* page);

  QHBoxLayout* horizontalLayout = nullptr;
  QWidget* _controlWidget = nullptr;
  QVBoxLayout* verticalLayout = nullptr;
  QVBoxLayout* verticalLayout_2 = nullptr;
  QVBoxLayout* verticalLayout_3 = nullptr;

  // ---- title and instrument
  QHBoxLayout* titleLayout = nullptr;
  QLabel* label_4 = nullptr;
  QLabel* _testChartLabel = nullptr;
  QLabel* fileLoadedLabel = nullptr;
  QFrame* _ultraVioletLineFrame = nullptr;
  QHBoxLayout* deviceLayout = nullptr;
  QPushButton* deviceSetupButton = nullptr;
  QComboBox* deviceTypeComboBox = nullptr;
  QLabel* _deviceLabel = nullptr;
  KvShrinkWidget* deviceSetupWidget = nullptr;
  QWidget* legacyChartWidget = nullptr;
  QLabel* lblLegacyCharts = nullptr;
  QCheckBox* chbLegacyCharts = nullptr;
  QWidget* enableBarcodeWidget = nullptr;
  QLabel* labelBarCodeEnable = nullptr;
  QCheckBox* dscaBarCodeEnabledCheckBox = nullptr;
  QWidget* barcodeWarningIcon = nullptr;
  QLabel* label_3 = nullptr;
  QLabel* lblSaveSettings = nullptr;
  QWidget* enableTightMarginsWidget = nullptr;
  QLabel* labelTightMarginsEnable = nullptr;
  // TestChartModel clears the bar code flag whenever tight margins are set, on or off, so
  // dscaBarCodeEnabledCheckBox has to be refreshed from the model afterwards.
  QCheckBox* dscaTightMarginsEnabledCheckBox = nullptr;

  // ---- measurement mode
  QWidget* MModeWidget = nullptr;
  QLabel* lblMeasurementMode = nullptr;
  // Qt makes radio buttons under the same parent exclusive by default, so these four act as one
  // choice as long as they share a parent widget.
  QRadioButton* spotMode = nullptr;
  QRadioButton* singleScan = nullptr;
  QRadioButton* dualSpotMode = nullptr;
  QRadioButton* dualScan = nullptr;
  QFrame* deviceSetupLine = nullptr;

  // ---- easy mode
  QWidget* _easyModePrinterSelectWidget = nullptr;
  QLabel* label = nullptr;
  QComboBox* _printerComboBox = nullptr;
  QLabel* label_8 = nullptr;
  QLabel* _colorSpaceLabel = nullptr;
  QLabel* label_5 = nullptr;
  QComboBox* _paperComboBox = nullptr;
  QLabel* label_7 = nullptr;
  QComboBox* _testChartSizeComboBox = nullptr;
  QFrame* deviceSetupLine_2 = nullptr;

  // ---- paper
  QHBoxLayout* paperLayout = nullptr;
  QPushButton* paperSetupButton = nullptr;
  QComboBox* paperFormatComboBox = nullptr;
  KvShrinkWidget* paperSetupWidget = nullptr;
  QWidget* paperSizeWidget = nullptr;
  QLabel* _paperWidthLabel = nullptr;
  TobrenStyleSliderWidget* _paperWidthSlider = nullptr;
  QLabel* _unitLabelWidth = nullptr;
  QLabel* _paperHeightLabel = nullptr;
  TobrenStyleSliderWidget* _paperHeightSlider = nullptr;
  QLabel* _unitLabelHeight = nullptr;
  QLabel* _paperSizeWarningIcon = nullptr;
  QLabel* _paperSizeWarningLabel = nullptr;
  QWidget* pageOrientationWidget = nullptr;
  QLabel* lblPaperOrientation = nullptr;
  QPushButton* _portraitButton = nullptr;
  QPushButton* _landscapeButton = nullptr;
  QLabel* label_10 = nullptr;
  QLabel* label_2 = nullptr;
  QWidget* marginsWidget = nullptr;
  TobrenStyleSliderWidget* _topMarginSlider = nullptr;
  QLabel* _unitLabelTop = nullptr;
  TobrenStyleSliderWidget* _leftMarginSlider = nullptr;
  QLabel* _unitLabelLeft = nullptr;
  TobrenStyleSliderWidget* _rightMarginSlider = nullptr;
  QLabel* _unitLabelRight = nullptr;
  TobrenStyleSliderWidget* _bottomMarginSlider = nullptr;
  QLabel* _unitLabelBottom = nullptr;
  QFrame* paperSetupLine = nullptr;

  // ---- patch layout
  QHBoxLayout* patchLayout = nullptr;
  QPushButton* patchLayoutButton = nullptr;
  // TestChartModel drops its defaults flag as soon as a patch width, patch height or header length
  // is set, so this box can need updating without having been clicked.
  QCheckBox* patchLayoutDefaultCheckBox = nullptr;
  KvShrinkWidget* patchLayoutWidget = nullptr;
  QLabel* label_15 = nullptr;
  TobrenStyleSliderWidget* _patchWidthSlider = nullptr;
  QLabel* _unitLabePatchHeight = nullptr;
  QLabel* label_16 = nullptr;
  TobrenStyleSliderWidget* _patchHeightSlider = nullptr;
  QLabel* _unitLabePatchWidth = nullptr;
  QLabel* lblHeaderLength = nullptr;
  TobrenStyleSliderWidget* headerLengthTss = nullptr;
  QLabel* _unitLabelHeaderLength = nullptr;
  QLabel* _patchWidthWarningIcon = nullptr;
  QLabel* _patchWidthWarningLabel = nullptr;
  QLabel* _patchHeightWarningIcon = nullptr;
  QLabel* _patchHeightWarningLabel = nullptr;
  QFrame* paperSetupLine_2 = nullptr;

  // ---- units and print options
  QWidget* widget = nullptr;
  QLabel* label_6 = nullptr;
  // The unit reaches well beyond this box: slider ranges taken from TestChartModel change with it,
  // the largest page size for instance being 1270 in unit 2 and 50 otherwise.
  QComboBox* paperDimensionUnitsComboBox = nullptr;
  QFrame* paperSetupLine_3 = nullptr;
  QPushButton* printOptionsButton = nullptr;
  KvShrinkWidget* printOptionsWidget = nullptr;
  QLabel* printOrientationLabel = nullptr;
  QCheckBox* printMirroredCheckBox = nullptr;
  QFrame* line = nullptr;

  // ---- preview column
  QWidget* _colorChartWidget = nullptr;
  QWidget* widget_2 = nullptr;
  QLabel* _pageLabel = nullptr;
  QPushButton* pageBackButton = nullptr;
  QPushButton* pageForwardButton = nullptr;
  QWidget* widget_3 = nullptr;
  ReflectionContainerWidget* _reflectionContainerWidget = nullptr;
  QWidget* widget_4 = nullptr;
  QWidget* widget_5 = nullptr;
  QPushButton* _btnPrint = nullptr;
  QPushButton* _btnSaveAs = nullptr;

 private:
  // The section builders take no page argument, so whatever parent or layout they attach to must
  // already be stored in a member when they run. They are private because a section built alone
  // would leave the other pointers null.
  void setupDeviceRows();
  void setupEasyMode();
  void setupPaper();
  void setupPatchLayout();
  void setupUnitsAndPrintOptions();
  void setupPreview();
};

}  // namespace Ui
