/*
 * Holds one raw pointer for each control of the patch-set page, grouped by the section the control
 * belongs to. The pointers start as null and are filled when setupUi runs, so page code may use
 * them only after that call. The struct declares no destructor, so letting it go frees none of the
 * controls through these pointers.
 */
#pragma once
// The printer patch-set page's form, written in code in the shape a form
// compiler would produce: setupUi builds every control under the object name
// the page's slots are bound by, with its help key (what's-this string) and
// style class; retranslateUi sets the texts in the "patchSetForm" context.
// The colour setup block (ink swatches, extra-ink buttons and the extra-ink
// editor) is the one the editor page carries too (PrinterColorSetupBlock).

#include "patchsets/PrinterColorSetupBlock.h"

// Forward declarations are enough here because the form stores only pointers. Code that calls
// methods on a control must include that control's own header.
class ColorChartView;
class DropAreaWidget;
class KvGlossyButton;
class KvShrinkWidget;
class LockLabel;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class ReflectionContainerWidget;
class TobrenStyleSliderWidget;

namespace Ui {

// The base struct's controls become members of this form too, so page code reaches the colour
// setup block through the same object as everything below.
struct patchSetForm : PrinterColorSetupBlock {
  QWidget* _controlWidget = nullptr;
  QWidget* _importButtonWidget = nullptr;
  QLabel* label_7 = nullptr;
  QLabel* _patchSetLabel = nullptr;
  QWidget* sourceProfileWidget = nullptr;
  QFrame* line_15 = nullptr;
  QLabel* label_9 = nullptr;
  QLabel* label_8 = nullptr;
  QComboBox* cbSourceProfiles = nullptr;
  QFrame* lineInkSetup = nullptr;

  // A section here is made up of a push button, a KvShrinkWidget and the labels and inputs that go
  // with them. The spot colour, ink limiting and linearization groups repeat this shape.
  QPushButton* _numberOfPatchesButton = nullptr;
  QLabel* _lblNumberOfPatches = nullptr;
  KvShrinkWidget* _numberOfPatchesWidget = nullptr;
  QLabel* _numberOfPatchesLabel = nullptr;
  TobrenStyleSliderWidget* _numberPatchesTss = nullptr;
  QLabel* _numberOfPatchesLabel_2 = nullptr;
  QLabel* _totalNumberOfStepsLabel = nullptr;
  QLabel* _patchAmountWarningIcon = nullptr;
  QLabel* _patchAmountWarningLabel = nullptr;
  QLabel* _patchSmallCountWarningIcon = nullptr;
  QLabel* _patchSmallCountWarningLabel = nullptr;
  QLabel* scramblePathchesLabel = nullptr;
  QCheckBox* _scrambleCheckBox = nullptr;
  QLabel* _darkLightRatioLabel = nullptr;
  TobrenStyleSliderWidget* _darkLightRatioTss = nullptr;
  QFrame* lineGeneric = nullptr;

  QPushButton* _additionalPatchesButton = nullptr;
  QLabel* _lblSpotColorTotal = nullptr;
  KvShrinkWidget* _additionalPatchesWidget = nullptr;
  QLabel* _spotColorLabel = nullptr;
  TobrenStyleSliderWidget* _spotColorSlider = nullptr;
  QFrame* lineOptimization = nullptr;

  QPushButton* _patchesFromImageBtn = nullptr;
  QLabel* _lblImageColorTotal = nullptr;
  // A plain QWidget, unlike the KvShrinkWidget of the neighbouring sections, so code that treats
  // those sections alike through their KvShrinkWidget type cannot take this one in.
  QWidget* _patchesFromImageWidget = nullptr;
  QLabel* _marluneOptimizedLabel = nullptr;
  TobrenStyleSliderWidget* _imagesSlider = nullptr;

  QPushButton* _inkLimitingButton = nullptr;
  KvShrinkWidget* _inkLimitingWidget = nullptr;
  QLabel* _inkLimitingLabel = nullptr;
  TobrenStyleSliderWidget* _inkLimitingTss = nullptr;
  QFrame* lineInkLimiting = nullptr;

  QPushButton* _linearizationButton = nullptr;
  KvShrinkWidget* _linearizationWidget = nullptr;
  QLabel* _linearizationLabel = nullptr;
  QComboBox* _linearizationComboBox = nullptr;
  QFrame* lineLinearization = nullptr;
  QWidget* _exportButtonWidget = nullptr;

  QWidget* _colorChartWidget = nullptr;
  QWidget* _selectorWidget = nullptr;
  QPushButton* _allBtn = nullptr;
  QPushButton* _genBtn = nullptr;
  QPushButton* _spotBtn = nullptr;
  QPushButton* _imgBtn = nullptr;
  // QButtonGroup is a QObject and not a widget: it takes no place in a layout and only manages the
  // checked state of the buttons added to it.
  QButtonGroup* buttonGroup = nullptr;
  QWidget* _displayWidget = nullptr;
  ReflectionContainerWidget* _reflectionContainerWidget = nullptr;
  // A QStackedWidget shows one page at a time. The spot and image groups have stacks of their own,
  // so changing the index of one stack leaves the other two as they were.
  QStackedWidget* _stackWidget = nullptr;

  QWidget* _spotPage = nullptr;
  DropAreaWidget* _spotDropAreaWidget = nullptr;
  QStackedWidget* _spotStackWidget = nullptr;
  QWidget* _spotDropHint = nullptr;
  QLabel* label = nullptr;
  QLabel* spotDropHintLbl = nullptr;
  QWidget* _spotDropDisplay = nullptr;
  ColorChartView* _spotPatchView = nullptr;
  QPushButton* _loadSpotBtn = nullptr;
  QPushButton* _removeSpotBtn = nullptr;

  QWidget* _imgPage = nullptr;
  DropAreaWidget* _imgDropAreaWidget = nullptr;
  QStackedWidget* _imgStackWidget = nullptr;
  QWidget* _imgDropHint = nullptr;
  QLabel* label_5 = nullptr;
  QLabel* imgDropHintLbl = nullptr;
  QWidget* _imgDropDisplay = nullptr;
  QLabel* _imgFilenameLbl = nullptr;
  QGraphicsView* _imgImageView = nullptr;
  QGraphicsView* _imgPatchView = nullptr;
  QPushButton* _loadImgBtn = nullptr;
  QPushButton* _removeImgBtn = nullptr;

  void setupUi(QWidget* form);
  // Sets texts on controls that must already exist, so it can only run once setupUi has created
  // them.
  void retranslateUi(QWidget* form);
};

} // namespace Ui
