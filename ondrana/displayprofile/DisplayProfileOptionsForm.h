/*
 * Holds the pointers to the controls of one options page and declares the steps that create them
 * and give them their texts. The struct is plain storage: it has no constructor or destructor of
 * its own, so it neither builds nor deletes a control by itself. Every pointer starts null, and
 * setupUi has to run on a host widget before other code reads the members. The private steps split
 * the building by page section, and the members are grouped in much the same way. Forward
 * declarations are enough here because the struct stores pointers alone.
 */
#pragma once
// The display profile options page's form, written in code in the shape a
// form compiler would produce: setupUi builds every control under the object
// name the page's slots are bound by, with its help key (what's-this string)
// and style tag; retranslateUi sets the texts in the
// "DisplayProfileOptionsForm" context.

class ChromaticityWidget;
class MultipleDisplaySelectorWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class RGBPrimariesWidget;
class TobrenStyleSliderWidget;

struct DisplayProfileOptionsForm {
  // The numbers in these names only keep them apart and say nothing about position:
  // horizontalLayout_11 is declared ahead of horizontalLayout_10, and label_4 ahead of label_3.
  // Look a control up by its member, not by counting.
  QHBoxLayout* horizontalLayout_11 = nullptr;
  QWidget* widget = nullptr;
  QVBoxLayout* verticalLayout_2 = nullptr;
  QWidget* widget_2 = nullptr;
  QHBoxLayout* horizontalLayout_10 = nullptr;

  // Title row and display picker
  QHBoxLayout* horizontalLayout = nullptr;
  QLabel* lblDisplayProfileOptionsIcon = nullptr;
  QLabel* displayProfileOptionsTitleLabel = nullptr;
  QFrame* line_2 = nullptr;
  MultipleDisplaySelectorWidget* multiDisplayWidget = nullptr;

  // Presets
  QWidget* presetWidget = nullptr;
  QPushButton* presetButton = nullptr;
  QComboBox* presetCombobox = nullptr;
  QFrame* line = nullptr;

  RGBPrimariesWidget* primariesWidget = nullptr;

  // White point
  QWidget* whitePointWidget = nullptr;
  QPushButton* whitePointButton = nullptr;
  QComboBox* whitePointComboBox = nullptr;
  // A QStackedWidget shows one page at a time and numbers its pages by the order in which they are
  // added. The order of the page members below does not set that number, so switching by page
  // pointer survives a reordering, while switching by a fixed index does not.
  QStackedWidget* whitePointStackedWidget = nullptr;
  QWidget* colorTempPage = nullptr;
  QLabel* label_2 = nullptr;
  TobrenStyleSliderWidget* colorTempSliderTss = nullptr;
  QWidget* emptyPage = nullptr;
  QWidget* xyPage = nullptr;
  QLabel* label_6 = nullptr;
  TobrenStyleSliderWidget* xTss = nullptr;
  QLabel* label_7 = nullptr;
  TobrenStyleSliderWidget* yTss = nullptr;
  QWidget* uvPrimePage = nullptr;
  QLabel* label_13 = nullptr;
  TobrenStyleSliderWidget* uTss = nullptr;
  QLabel* label_15 = nullptr;
  TobrenStyleSliderWidget* vTss = nullptr;
  QWidget* measureWhitePage = nullptr;
  QLabel* label_4 = nullptr;
  QComboBox* cbWhitePointMeasurements = nullptr;
  QPushButton* rmWhiteMeasureButton = nullptr;
  QWidget* takeMeasurementPage = nullptr;
  QComboBox* cbMeasureModes = nullptr;
  QWidget* fromMeasurementPage = nullptr;
  QLabel* label_3 = nullptr;
  QLabel* lblFromMeasurementType = nullptr;
  QWidget* deviceStatusForWhitePoint = nullptr;
  QVBoxLayout* verticalLayout_13 = nullptr;
  QFrame* line_3 = nullptr;

  // Luminance
  QWidget* luminanceControlsWidget = nullptr;
  QGridLayout* gridLayout_3 = nullptr;
  QPushButton* luminanceButton_2 = nullptr;
  QComboBox* luminanceComboBox = nullptr;
  // Separate from the white point stack: each stack keeps its own current page, so a change of
  // choice in one section has to switch that section's stack and leaves the others as they are.
  QStackedWidget* luminanceStackedWidget = nullptr;
  QWidget* manualLumPage = nullptr;
  QHBoxLayout* targetLuminanceHBox = nullptr;
  QLabel* lblTargetLuminance = nullptr;
  TobrenStyleSliderWidget* luminanceSliderTss = nullptr;
  QLabel* label_5 = nullptr;
  QLabel* highNitsInfo = nullptr;
  QWidget* fromMeasurementLumPage = nullptr;
  QLabel* label_8 = nullptr;
  QLabel* lblFromLumMeasurementType = nullptr;
  QWidget* takeLumMeasurementPage = nullptr;
  QComboBox* cbLumMeasureModes = nullptr;
  QWidget* emptyLumPage = nullptr;
  QWidget* measureLumPage = nullptr;
  QLabel* label_10 = nullptr;
  QComboBox* cbLuminanceMeasurements = nullptr;
  QPushButton* rmLumMeasureButton = nullptr;
  QWidget* luminanceWarningWidget = nullptr;
  QHBoxLayout* horizontalLayout_3 = nullptr;
  QLabel* luminanceWarningIcon = nullptr;
  QLabel* luminanceWarningLabel = nullptr;
  QWidget* sameAsWhiteWidget = nullptr;
  QLabel* label = nullptr;
  QCheckBox* chkSameAsWhite = nullptr;
  QWidget* deviceStatusForLuminance = nullptr;
  QVBoxLayout* verticalLayout_48 = nullptr;

  // Tone curve
  QWidget* gammaWidget = nullptr;
  QPushButton* gammaButton = nullptr;
  QLabel* label_17 = nullptr;
  QComboBox* gammaComboBox = nullptr;
  QLabel* gammaLabel = nullptr;
  TobrenStyleSliderWidget* gammaTss = nullptr;
  QFrame* line_9 = nullptr;

  // Contrast ratio
  QWidget* contrastRatioWidget = nullptr;
  QPushButton* contrastRatioButton = nullptr;
  QComboBox* cbContrastRatio = nullptr;
  QStackedWidget* contrastRatioStackedWidget = nullptr;
  QWidget* customRatioPage = nullptr;
  QWidget* widget_3 = nullptr;
  QLabel* label_11 = nullptr;
  TobrenStyleSliderWidget* contrastRatioTss = nullptr;
  QWidget* fromPrinterProfilePage = nullptr;
  QLabel* label_12 = nullptr;
  QComboBox* cbProfileContrastRatio = nullptr;
  QLabel* label_14 = nullptr;
  QLabel* lblExtractedContrastRatio = nullptr;
  QWidget* customBlackPointPage = nullptr;
  QHBoxLayout* blackPointLuminanceHBox = nullptr;
  QLabel* lblCustomBlackPoint = nullptr;
  // A line edit, where the custom ratio page has a slider: its value is text, so it has to be
  // parsed, and empty or partial input must be expected by whoever reads it.
  QLineEdit* edCustomBlackPointLum = nullptr;
  QLabel* lblblackUnits = nullptr;
  QWidget* measuredBlackPointPage = nullptr;
  QHBoxLayout* measuredBlackPointHBox = nullptr;
  QLabel* lblMeasuredBlackPoint = nullptr;
  QLabel* lblMeasuredBlackPointLuminance = nullptr;
  QFrame* line_6 = nullptr;

  // Veilguard and Lumisense
  QWidget* veilguardWidget = nullptr;
  QPushButton* veilguardButton = nullptr;
  QLabel* lblFlare = nullptr;
  QCheckBox* chkFlare = nullptr;
  QFrame* line_7 = nullptr;
  QWidget* ambientLightControlWidget = nullptr;
  QPushButton* ambientLightControlButton = nullptr;
  QLabel* lblLumisense = nullptr;
  QCheckBox* chkLumisense = nullptr;
  QFrame* line_8 = nullptr;

  // Warm-up message
  QWidget* warmupMessageWidget = nullptr;
  QGridLayout* grdWarmup = nullptr;
  QLabel* lblWarning = nullptr;
  QLabel* lblWarmupMessage = nullptr;
  QCheckBox* chkWarmupMessage = nullptr;

  // Right column
  QStackedWidget* deviceStackedWidget = nullptr;
  QWidget* shoeSolePage = nullptr;
  QVBoxLayout* verticalLayout_4 = nullptr;
  ChromaticityWidget* chromaticityWidget = nullptr;
  QWidget* devicePage = nullptr;
  QGridLayout* gridLayout_2 = nullptr;
  QGridLayout* gridLayout = nullptr;

  // Gives the members their values, so it comes before any use of them. The controls hang on the
  // widget passed in, and the pointers here dangle once that widget tree is destroyed.
  void setupUi(QWidget* form);
  // Needs the controls to exist, so it belongs after setupUi. Being separate from the building, it
  // can set the texts again without creating the controls a second time.
  void retranslateUi(QWidget* form);

 private:
  // These steps are private although the data is public: outside code can enter only through the
  // two methods above and cannot build one section alone or twice. Each takes the column widget
  // that its section goes into.
  void setupTitleAndPresets(QWidget* column);
  void setupWhitePoint(QWidget* column);
  void setupLuminance(QWidget* column);
  void setupToneCurveAndContrast(QWidget* column);
  void setupSwitchesAndWarmup(QWidget* column);
  void setupRightColumn(QWidget* column);
};
