#pragma once
// The printer colour setup block of the patch-set forms: the ink swatches,
// the four extra-ink buttons and the panel that edits one extra ink (drop
// area, name, L*, a*, b*, Apply and Cancel). Both the patch-set page and the
// patch-set editor build it with the same object names.

class DropAreaWidget;
class PlusNColor;
class KvGlossyButton;
class KvShrinkWidget;
class LockLabel;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;
class TobrenStyleSliderWidget;

struct PrinterColorSetupBlock {
  QWidget* _colorSpaceIndicatorWidget = nullptr;
  QFrame* line = nullptr;  // only where the form asks for its first separator
  QLabel* _inkSetupLabel = nullptr;
  KvShrinkWidget* _inkSetupWidget = nullptr;
  QLabel* lblR = nullptr;
  QLabel* lblG = nullptr;
  QLabel* lblB = nullptr;
  LockLabel* lblC = nullptr;
  LockLabel* lblM = nullptr;
  LockLabel* lblY = nullptr;
  LockLabel* lblK = nullptr;
  KvGlossyButton* _5Button = nullptr;
  KvGlossyButton* _6Button = nullptr;
  KvGlossyButton* _7Button = nullptr;
  KvGlossyButton* _8Button = nullptr;
  KvShrinkWidget* _plusNColorWidget = nullptr;
  QWidget* colorLabelWidget = nullptr;
  QLabel* _colorLabel = nullptr;
  QLabel* dropIconLabel = nullptr;
  DropAreaWidget* dropAreaWidget = nullptr;
  QLabel* dropBoxLabel = nullptr;
  QLabel* label_2 = nullptr;
  QLineEdit* _plusNColorNameLineEdit = nullptr;
  QLabel* label_14 = nullptr;
  TobrenStyleSliderWidget* _LSlider = nullptr;
  QLabel* label_15 = nullptr;
  TobrenStyleSliderWidget* _ASlider = nullptr;
  QLabel* label_3 = nullptr;
  TobrenStyleSliderWidget* _BSlider = nullptr;
  QPushButton* _applyButton = nullptr;
  QPushButton* _cancelButton = nullptr;

  // Builds the block under parent. The editor's swatches carry a help key
  // and take the focus, which the page's do not.
  void setupUi(QWidget* parent, bool withSeparator, bool editorSwatches);
  // Texts through the translator in the form's context.
  void retranslateUi(const char* context, bool editorSwatches);
  // Opens the extra-ink panel on the ink: its L*a*b* on the sliders, its
  // name selected for typing, the drop hint only while the channel keeps
  // its default colour.
  void showExtraInk(const PlusNColor& ink, bool isDefault);
  // The swatch of the sliders' whole-number L*a*b* through the default
  // display profile.
  void updateColorPreview();
};
