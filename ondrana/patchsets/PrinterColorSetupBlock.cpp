/*
 * Builds and fills the printer colour setup block: a heading, a row of ink swatches and extra-ink
 * buttons, and a panel that edits one extra ink. setupUi creates the widgets and stores them in
 * the struct's pointers, so it has to run before the other methods, which work through those
 * pointers. retranslateUi then gives the labels and the panel's two buttons their texts.
 * showExtraInk copies an ink into the panel and lets updateColorPreview paint the preview from the
 * sliders. No signals are connected here, and nothing is written back to the ink.
 */
#include "patchsets/PrinterColorSetupBlock.h"
#include "common/Pictures.h"

#include "widgets/DropAreaWidget.h"
#include "widgets/KvGlossyButton.h"
#include "widgets/KvShrinkWidget.h"
#include "widgets/LockLabel.h"
#include "core/PlusNColor.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "engine/VantorSDKWrapper.h"

#include <QColor>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace colorsetupblock {

// The new widget belongs to parent, so Qt deletes it together with parent. Mouse tracking starts
// on for each widget made here; setupUi and swatch() switch it off again where it is not wanted.
template <class W>
W* named(QWidget* parent, const char* name) {
  auto* widget = new W(parent);
  widget->setObjectName(QString::fromLatin1(name));
  widget->setMouseTracking(true);
  return widget;
}

// Fixes the label at 45 by 45, the same square as the extra-ink buttons, so swatches and buttons
// form one even row.
void swatch(QLabel* label, bool editor) {
  label->setFixedSize(45, 45);
  QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  policy.setHorizontalStretch(3);
  label->setSizePolicy(policy);
  label->setStyleSheet(QStringLiteral("n_color_flat"));
  label->setAlignment(Qt::AlignCenter);
  // Depends on the object name, so the label must already have been named. On the page this turns
  // off the tracking that named() switched on; in the editor only lblG goes without it.
  label->setMouseTracking(editor && label->objectName() != QLatin1String("lblG"));
  if (editor) label->setFocusPolicy(Qt::StrongFocus);
}

// Captions of equal width, aligned right, end at the same edge in front of their controls. The
// height is pinned to 24 by setting both limits.
QLabel* rowLabel(QWidget* parent, const char* name, int width) {
  auto* label = named<QLabel>(parent, name);
  label->setFixedWidth(width);
  label->setMaximumHeight(24);
  label->setMinimumHeight(24);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setWhatsThis(QStringLiteral("inksetup"));
  return label;
}

} // namespace colorsetupblock

// All widgets of the block hang below _colorSpaceIndicatorWidget, a child of parent. The block is
// not added to any layout of parent, so placing it is left to the caller. Without the separator,
// line keeps its null pointer.
void PrinterColorSetupBlock::setupUi(QWidget* parent, bool withSeparator, bool editorSwatches) {
  using namespace colorsetupblock;
  _colorSpaceIndicatorWidget = named<QWidget>(parent, "_colorSpaceIndicatorWidget");
  _colorSpaceIndicatorWidget->setMouseTracking(false);
  _colorSpaceIndicatorWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* column = new QVBoxLayout(_colorSpaceIndicatorWidget);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (withSeparator) {
    line = named<QFrame>(_colorSpaceIndicatorWidget, "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMinimumHeight(10);
    line->setStyleSheet(QStringLiteral("imageline"));
    line->setMouseTracking(false);
    column->addWidget(line);
  }
  auto* labelRow = new QHBoxLayout;
  labelRow->setContentsMargins(0, 0, 0, 6);
  labelRow->addSpacing(18);
  _inkSetupLabel = named<QLabel>(_colorSpaceIndicatorWidget, "_inkSetupLabel");
  _inkSetupLabel->setFixedHeight(24);
  _inkSetupLabel->setStyleSheet(QStringLiteral("noneexpandablebutton"));
  _inkSetupLabel->setWhatsThis(QStringLiteral("inksetup"));
  labelRow->addWidget(_inkSetupLabel);
  labelRow->addStretch();
  column->addLayout(labelRow);

  _inkSetupWidget = named<KvShrinkWidget>(_colorSpaceIndicatorWidget, "_inkSetupWidget");
  _inkSetupWidget->setMinimumHeight(47);
  _inkSetupWidget->setWhatsThis(QStringLiteral("inksetup"));
  auto* inks = new QHBoxLayout(_inkSetupWidget);
  inks->setContentsMargins(0, 0, 0, 0);
  inks->addSpacing(30);
  lblR = named<QLabel>(_inkSetupWidget, "lblR");
  lblG = named<QLabel>(_inkSetupWidget, "lblG");
  lblB = named<QLabel>(_inkSetupWidget, "lblB");
  lblC = named<LockLabel>(_inkSetupWidget, "lblC");
  lblM = named<LockLabel>(_inkSetupWidget, "lblM");
  lblY = named<LockLabel>(_inkSetupWidget, "lblY");
  lblK = named<LockLabel>(_inkSetupWidget, "lblK");
  // The order of this list is the order on screen from left to right. The casts bring the
  // LockLabel pointers and the plain labels to the one type that an initializer list needs.
  for (QLabel* label : {static_cast<QLabel*>(lblR), lblG, lblB, static_cast<QLabel*>(lblC), static_cast<QLabel*>(lblM),
                        static_cast<QLabel*>(lblY), static_cast<QLabel*>(lblK)}) {
    swatch(label, editorSwatches);
    inks->addWidget(label);
  }
  // Holds the addresses of the members, so the loop can store each new button in its own field.
  // This array and buttonNames must stay in the same order, or a field would point to a button
  // with another name.
  KvGlossyButton** buttons[] = {&_5Button, &_6Button, &_7Button, &_8Button};
  const char* buttonNames[] = {"_5Button", "_6Button", "_7Button", "_8Button"};
  for (int i = 0; i < 4; ++i) {
    auto* button = named<KvGlossyButton>(_inkSetupWidget, buttonNames[i]);
    button->setFixedSize(45, 45);
    QFont font = button->font();
    font.setPointSize(20);
    button->setFont(font);
    button->setStyleSheet(QStringLiteral("ink_setup_btn"));
    button->setWhatsThis(QStringLiteral("inksetup"));
    button->setColor(QColor(101, 101, 101));
    button->setUseCheck(false);
    button->setDoMouseHover(true);
    button->setText(QStringLiteral("+"));
    inks->addWidget(button);
    *buttons[i] = button;
  }
  // Takes up the spare width on the right, so the remaining swatches and buttons stay packed to
  // the left when some of them are hidden.
  inks->addStretch();
  column->addWidget(_inkSetupWidget);

  _plusNColorWidget = named<KvShrinkWidget>(_colorSpaceIndicatorWidget, "_plusNColorWidget");
  _plusNColorWidget->setMinimumHeight(195);
  _plusNColorWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* panel = new QVBoxLayout(_plusNColorWidget);
  panel->setSpacing(2);
  // Only the top and bottom margins are the block's; the sides keep the style's.
  const QMargins sides = panel->contentsMargins();
  panel->setContentsMargins(sides.left(), 10, sides.right(), 12);
  auto* top = new QHBoxLayout;
  top->setContentsMargins(20, 20, 0, 0);
  // This holder has no layout; its children are placed by hand and partly overlap. The icon covers
  // y 12 to 63 and the hint text starts at 65, both within the 90-pixel preview square that starts
  // at y 10.
  colorLabelWidget = named<QWidget>(_plusNColorWidget, "colorLabelWidget");
  colorLabelWidget->setMinimumWidth(90);
  const QString clear = QStringLiteral("background-color: rgba(255, 255, 255, 0);");
  colorLabelWidget->setStyleSheet(clear);
  _colorLabel = named<QLabel>(colorLabelWidget, "_colorLabel");
  _colorLabel->setGeometry(0, 10, 90, 90);
  _colorLabel->setFixedSize(90, 90);
  _colorLabel->setStyleSheet(clear);
  _colorLabel->setAlignment(Qt::AlignCenter);
  dropIconLabel = named<QLabel>(colorLabelWidget, "dropIconLabel");
  dropIconLabel->setGeometry(0, 12, 90, 51);
  dropIconLabel->setMaximumSize(90, 65);
  dropIconLabel->setStyleSheet(clear);
  dropIconLabel->setPixmap(pictures::pixmap(QStringLiteral(":/Qeg2style/Patches.png")));
  dropIconLabel->setAlignment(Qt::AlignCenter);
  // Qt stacks later siblings above earlier ones, so the drop area lies over the preview and the
  // icon, with only the hint text above it. Creating it earlier would change which widget the
  // mouse and a dragged colour meet first.
  dropAreaWidget = named<DropAreaWidget>(colorLabelWidget, "dropAreaWidget");
  dropAreaWidget->setGeometry(0, 10, 91, 91);
  dropAreaWidget->setStyleSheet(clear + QLatin1Char('\n'));
  dropBoxLabel = named<QLabel>(colorLabelWidget, "dropBoxLabel");
  dropBoxLabel->setGeometry(0, 65, 90, 34);
  dropBoxLabel->setMinimumWidth(90);
  QFont tiny = dropBoxLabel->font();
  tiny.setPointSize(9);
  dropBoxLabel->setFont(tiny);
  dropBoxLabel->setStyleSheet(QStringLiteral("tinyfont"));
  dropBoxLabel->setAlignment(Qt::AlignCenter);
  dropBoxLabel->setWordWrap(true);
  for (QWidget* w : {static_cast<QWidget*>(colorLabelWidget), static_cast<QWidget*>(_colorLabel),
                     static_cast<QWidget*>(dropIconLabel), static_cast<QWidget*>(dropAreaWidget),
                     static_cast<QWidget*>(dropBoxLabel)})
    w->setWhatsThis(QStringLiteral("dropPlusNColorFromMCM"));
  top->addWidget(colorLabelWidget);

  auto* fields = new QVBoxLayout;
  fields->setContentsMargins(0, 0, 0, 10);
  // One line of the panel: caption, a gap, control, and a stretch that keeps both at the left when
  // the panel is wider than they need.
  auto addRow = [&](QLabel* label, QWidget* control) {
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addSpacing(7);
    row->addWidget(control);
    row->addStretch();
    fields->addLayout(row);
  };
  label_2 = rowLabel(_plusNColorWidget, "label_2", 68);
  // Lifts only the lower limit set by rowLabel; the maximum of 24 still holds.
  label_2->setMinimumHeight(0);
  _plusNColorNameLineEdit = named<QLineEdit>(_plusNColorWidget, "_plusNColorNameLineEdit");
  _plusNColorNameLineEdit->setFixedWidth(232);
  _plusNColorNameLineEdit->setWhatsThis(QStringLiteral("inksetup"));
  addRow(label_2, _plusNColorNameLineEdit);
  // The four arrays run in parallel, L then a then b; a new field needs an entry at the same index
  // in each of them, and a higher loop bound.
  TobrenStyleSliderWidget** sliders[] = {&_LSlider, &_ASlider, &_BSlider};
  QLabel** labels[] = {&label_14, &label_15, &label_3};
  const char* sliderNames[] = {"_LSlider", "_ASlider", "_BSlider"};
  const char* labelNames[] = {"label_14", "label_15", "label_3"};
  for (int i = 0; i < 3; ++i) {
    *labels[i] = rowLabel(_plusNColorWidget, labelNames[i], 68);
    auto* slider = named<TobrenStyleSliderWidget>(_plusNColorWidget, sliderNames[i]);
    slider->setObjectNames(QString::fromLatin1(sliderNames[i]));
    slider->setFixedWidth(232);
    slider->setFocusPolicy(Qt::StrongFocus);
    slider->setWhatsThis(QStringLiteral("inksetup"));
    *sliders[i] = slider;
    addRow(*labels[i], slider);
  }
  top->addLayout(fields);
  panel->addLayout(top);

  auto* buttonRow = new QHBoxLayout;
  buttonRow->setSpacing(8);
  buttonRow->setContentsMargins(0, 0, 0, 10);
  buttonRow->addStretch();
  _applyButton = named<QPushButton>(_plusNColorWidget, "_applyButton");
  _cancelButton = named<QPushButton>(_plusNColorWidget, "_cancelButton");
  for (QPushButton* button : {_applyButton, _cancelButton}) {
    button->setMinimumSize(75, 22);
    button->setMaximumHeight(22);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("btn_workflow"));
    button->setMouseTracking(false);
    button->setWhatsThis(QString());
    buttonRow->addWidget(button);
  }
  buttonRow->addSpacing(18);
  panel->addLayout(buttonRow);
  column->addWidget(_plusNColorWidget);
}

// The context selects the translations, and a text without one comes back unchanged. Pass the same
// editorSwatches value as to setupUi, since here it decides whether the swatches get their help
// key. The extra-ink buttons are not touched and keep the "+" from setupUi.
void PrinterColorSetupBlock::retranslateUi(const char* context, bool editorSwatches) {
  auto tr = [context](const char* text) { return QCoreApplication::translate(context, text); };
  _inkSetupLabel->setText(tr("Printer color setup"));
  lblR->setText(tr("R"));
  lblG->setText(tr("G"));
  lblB->setText(tr("B"));
  lblC->setText(tr("C"));
  lblM->setText(tr("M"));
  lblY->setText(tr("Y"));
  lblK->setText(tr("K"));
  if (editorSwatches)
    for (QLabel* label : {static_cast<QLabel*>(lblR), lblG, lblB, static_cast<QLabel*>(lblC),
                          static_cast<QLabel*>(lblM), static_cast<QLabel*>(lblY), static_cast<QLabel*>(lblK)})
      label->setWhatsThis(tr("patchseteditor"));
  _colorLabel->setText(QString());
  dropIconLabel->setText(QString());
  dropBoxLabel->setText(tr("Drop color from MARLUNE\u00ae Color Manager"));
  label_2->setText(tr("Name:"));
  label_14->setText(tr("L:"));
  label_15->setText(tr("a:"));
  label_3->setText(tr("b:"));
  _applyButton->setText(tr("Apply"));
  _cancelButton->setText(tr("Cancel"));
}

// The sliders are filled before the preview is refreshed, because updateColorPreview reads its
// colour from them and not from ink.
void PrinterColorSetupBlock::showExtraInk(const PlusNColor& ink, bool isDefault) {
  _plusNColorWidget->show();
  _LSlider->setData(float(ink.lab.L()));
  _ASlider->setData(float(ink.lab.a()));
  _BSlider->setData(float(ink.lab.b()));
  _plusNColorNameLineEdit->setText(ink.getName());
  updateColorPreview();
  // Has to follow setText, which drops any selection. With the whole name selected, the first
  // typed character replaces it.
  _plusNColorNameLineEdit->selectAll();
  _plusNColorNameLineEdit->setFocus(Qt::OtherFocusReason);
  // Icon and text lie on top of the preview, so they are hidden once the ink has a colour of its
  // own to show.
  dropBoxLabel->setVisible(isDefault);
  dropIconLabel->setVisible(isDefault);
}

// Reads the sliders and changes only the preview label, so it can be called again after any slider
// change.
void PrinterColorSetupBlock::updateColorPreview() {
  // The conversion to int cuts off the fraction towards zero: 59.9 becomes 59 and -12.7 becomes
  // -12. The preview can therefore differ slightly from the exact slider values.
  const int L = int(_LSlider->data());
  const int a = int(_ASlider->data());
  const int b = int(_BSlider->data());
  const QColor color = VantorSDKWrapper::instance()->convertLabWithDefaultProfile(L, a, b);
  // Replaces the label's whole style sheet, including the transparent background from setupUi. A
  // colour of 255, 128, 0 gives "background-color: rgb(255, 128, 0);".
  _colorLabel->setStyleSheet(
      QStringLiteral("background-color: rgb(%1, %2, %3);").arg(color.red()).arg(color.green()).arg(color.blue()));
  // Paints at once instead of waiting for the event loop.
  _colorLabel->repaint();
}
