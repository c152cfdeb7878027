/*
 * Builds the patch-set page's widget tree in code: a fixed-width control panel on the left and the
 * patch display on the right. Small factory functions create the named widgets and the recurring
 * rows, and setupUi puts them together from top to bottom, so the order of its calls is the order
 * on screen. Texts are left to retranslateUi, which needs the finished tree and therefore runs
 * near the end. The slots are connected by object name last of all.
 */
#include "patchsets/PatchSetForm.h"
#include "common/Pictures.h"

#include "widgets/ColorChartView.h"
#include "widgets/DropAreaWidget.h"
#include "widgets/KvGlossyButton.h"
#include "widgets/KvShrinkWidget.h"
#include "widgets/LockLabel.h"
#include "widgets/ReflectionContainerWidget.h"
#include "widgets/TobrenStyleSliderWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace patchsetform {

// The parent owns the new widget and deletes it. The object name has to match the member's name,
// because connectSlotsByName finds the widgets by it.
template <class T>
T* make(QWidget* parent, const char* name) {
  auto* widget = new T(parent);
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// With maximum true, the minimum and maximum height are both 10, which fixes the height; with
// false the line may grow taller. The style sheet text is a bare keyword, not a rule with
// properties such as hintLabel uses.
QFrame* separator(QWidget* parent, const char* name, bool maximum = true) {
  auto* line = make<QFrame>(parent, name);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setStyleSheet(QStringLiteral("imageline"));
  line->setMinimumHeight(10);
  if (maximum) line->setMaximumHeight(10);
  return line;
}

// An argument of -1 keeps the margin the layout starts with, while 0 or more replaces it: row(-1,
// 0, -1, 0) changes just the top and bottom. The layout has no parent until the caller adds it to
// another layout.
QHBoxLayout* row(int left = -1, int top = -1, int right = -1, int bottom = -1) {
  auto* layout = new QHBoxLayout;
  QMargins margins = layout->contentsMargins();
  if (left >= 0) margins.setLeft(left);
  if (top >= 0) margins.setTop(top);
  if (right >= 0) margins.setRight(right);
  if (bottom >= 0) margins.setBottom(bottom);
  layout->setContentsMargins(margins);
  return layout;
}

// Creating the layout also installs it on the widget. A widget can have one layout, so this has to
// be called no more than once for the same widget.
QVBoxLayout* bare(QWidget* widget) {
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

// A flat, checkable section header, checked, with the expander icon.
QPushButton* sectionHeader(QWidget* parent, const char* name, const char* help, int minWidth, int maxWidth) {
  auto* button = make<QPushButton>(parent, name);
  button->setFlat(true);
  button->setCheckable(true);
  button->setChecked(true);
  // Works on a copy of the button's font, so the family and the other attributes stay as they
  // were.
  QFont font = button->font();
  font.setPointSize(11);
  font.setBold(true);
  button->setFont(font);
  button->setStyleSheet(QStringLiteral("expandablebutton"));
  QIcon icon;
  // For a checkable button, Off is the unchecked state and On the checked one, so the icon changes
  // with the section without further code.
  icon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert close.png")), QIcon::Normal, QIcon::Off);
  icon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert open.png")), QIcon::Normal, QIcon::On);
  button->setIcon(icon);
  // Minimum and maximum height are both 24, so the header can change only in width.
  button->setMinimumSize(minWidth, 24);
  button->setMaximumSize(maxWidth, 24);
  button->setWhatsThis(QLatin1String(help));
  return button;
}

QLabel* optionLabel(QWidget* parent, const char* name, const char* help) {
  auto* label = make<QLabel>(parent, name);
  // A fixed label width puts the controls of successive rows under each other. The height leaves
  // room for a wrapped text, from 24 up to 48 pixels.
  label->setFixedWidth(180);
  label->setMinimumHeight(24);
  label->setMaximumHeight(48);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setWordWrap(true);
  if (help) label->setWhatsThis(QLatin1String(help));
  return label;
}

TobrenStyleSliderWidget* slider(QWidget* parent, const char* name, const char* help) {
  // Created directly and not through make, because this widget is named with its own
  // setObjectNames call.
  auto* widget = new TobrenStyleSliderWidget(parent);
  widget->setObjectNames(QLatin1String(name));
  widget->setWhatsThis(QLatin1String(help));
  return widget;
}

TobrenStyleSliderWidget* wideSlider(QWidget* parent, const char* name, const char* help) {
  auto* widget = slider(parent, name, help);
  // Minimum and maximum width become 232, which outweighs the expanding horizontal policy set
  // next.
  widget->setFixedWidth(232);
  widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return widget;
}

// label, 7 px, control, stretch.
QHBoxLayout* optionRow(QWidget* label, QWidget* control) {
  // Label 180, gap 7 and control 232 add up to 419 pixels. The panel has 435 to give: its width of
  // 450 less the margins of 10 and 5. The stretch at the end takes the rest and holds the row to
  // the left.
  auto* layout = row();
  layout->addWidget(label);
  layout->addSpacing(7);
  layout->addWidget(control);
  layout->addStretch(1);
  return layout;
}

QLabel* warningIcon(QWidget* parent, const char* name) {
  auto* icon = make<QLabel>(parent, name);
  icon->setMinimumSize(24, 17);
  icon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  icon->setPixmap(pictures::pixmap(QStringLiteral(":/Qeg2style/LandingPage/Update-27x27 Kopie.png")));
  icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return icon;
}

QLabel* warningText(QWidget* parent, const char* name) {
  auto* label = make<QLabel>(parent, name);
  label->setMinimumWidth(300);
  label->setWordWrap(true);
  return label;
}

QHBoxLayout* warningRow(QWidget* icon, QWidget* text) {
  // The stretch comes first here, so icon and text sit at the right, unlike an option row. The 5
  // pixels above and below set the row apart from its neighbours.
  auto* layout = row(-1, 5, -1, 5);
  layout->setSpacing(6);
  layout->addStretch(1);
  layout->addWidget(icon);
  layout->addWidget(text);
  return layout;
}

QPushButton* groupButton(QWidget* parent, const char* name, const char* style, const char* on, const char* off) {
  auto* button = make<QPushButton>(parent, name);
  button->setFlat(true);
  button->setCheckable(true);
  button->setMinimumWidth(26);
  button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  button->setStyleSheet(QLatin1String(style));
  QIcon icon;
  // The first picture is for the enabled button and the second for the disabled one, not for
  // checked and unchecked. Both are registered for both check states, so checking the button does
  // not change its icon.
  for (QIcon::State state : {QIcon::Off, QIcon::On}) {
    icon.addPixmap(pictures::pixmap(QLatin1String(on)), QIcon::Normal, state);
    icon.addPixmap(pictures::pixmap(QLatin1String(off)), QIcon::Disabled, state);
  }
  button->setIcon(icon);
  return button;
}

QPushButton* flatButton(QWidget* parent, const char* name, const char* style) {
  auto* button = make<QPushButton>(parent, name);
  button->setFlat(true);
  button->setStyleSheet(QLatin1String(style));
  return button;
}

QLabel* hintLabel(QWidget* parent, const char* name) {
  auto* label = make<QLabel>(parent, name);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: rgb(80, 80, 80);\nfont: bold 14px;"));
  // The hint texts break their lines with newline characters, which plain text shows as line
  // breaks.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

// A free function has no class context, so the caller passes it. Translations are found by context
// and source text together; changing either loses the existing translation.
QString tr(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

} // namespace patchsetform

using namespace patchsetform;

namespace Ui {

// Expects a form without a layout and creates the whole tree on it, so it is to be called once per
// form. The widgets belong to their Qt parents; the members only point to them.
void patchSetForm::setupUi(QWidget* form) {
  // A name that the caller has already given is kept.
  if (form->objectName().isEmpty()) form->setObjectName(QStringLiteral("patchSetForm"));
  form->resize(1215, 947);
  form->setMaximumSize(4400, 2200);
  form->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  form->setStyleSheet(QStringLiteral("setuppage"));
  auto* main = new QHBoxLayout(form);
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(0);

  // ---- Control panel
  _controlWidget = make<QWidget>(form, "_controlWidget");
  // The panel keeps this width, so changes in the window's width go to the display: at the start
  // size of 1215 it gets 765 pixels.
  _controlWidget->setFixedWidth(450);
  _controlWidget->setMinimumHeight(0);
  _controlWidget->setMaximumHeight(QWIDGETSIZE_MAX);
  QWidget* panel = _controlWidget;
  auto* controls = new QVBoxLayout(panel);
  controls->setSpacing(0);
  controls->setContentsMargins(10, 10, 5, 0);

  _importButtonWidget = make<QWidget>(panel, "_importButtonWidget");
  // The layout starts empty. It can be reached through the widget's layout() by whoever adds a
  // button.
  bare(_importButtonWidget);
  controls->addWidget(_importButtonWidget);

  QHBoxLayout* title = row(-1, -1, -1, 0);
  title->setSpacing(6);
  label_7 = make<QLabel>(panel, "label_7");
  label_7->setMaximumSize(25, 25);
  label_7->setPixmap(pictures::pixmap(QStringLiteral(":/Patchset-icon-16x16.png")));
  label_7->setScaledContents(false);
  _patchSetLabel = make<QLabel>(panel, "_patchSetLabel");
  _patchSetLabel->setFixedHeight(26);
  _patchSetLabel->setStyleSheet(QStringLiteral("headline"));
  title->addWidget(label_7);
  title->addWidget(_patchSetLabel);
  title->addStretch(1);
  controls->addLayout(title);

  sourceProfileWidget = make<QWidget>(panel, "sourceProfileWidget");
  sourceProfileWidget->setMinimumHeight(65);
  auto* source = new QVBoxLayout(sourceProfileWidget);
  line_15 = separator(sourceProfileWidget, "line_15");
  source->addWidget(line_15);
  QHBoxLayout* sourceTitle = row();
  label_9 = make<QLabel>(sourceProfileWidget, "label_9");
  label_9->setMaximumHeight(24);
  label_9->setStyleSheet(QStringLiteral("noneexpandablebutton"));
  label_9->setWhatsThis(QStringLiteral("optimizationsourceprofile"));
  // Indents the title by 18 pixels. This title is a plain label and has no expander icon as the
  // section headers do.
  sourceTitle->addSpacing(18);
  sourceTitle->addWidget(label_9);
  sourceTitle->addStretch(1);
  source->addLayout(sourceTitle);
  label_8 = make<QLabel>(sourceProfileWidget, "label_8");
  label_8->setFixedWidth(180);
  label_8->setMaximumHeight(24);
  label_8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label_8->setWordWrap(true);
  label_8->setWhatsThis(QStringLiteral("optimizationsourceprofile"));
  cbSourceProfiles = make<QComboBox>(sourceProfileWidget, "cbSourceProfiles");
  cbSourceProfiles->setFixedSize(232, 22);
  cbSourceProfiles->setWhatsThis(QStringLiteral("optimizationsourceprofile"));
  QHBoxLayout* chooser = optionRow(label_8, cbSourceProfiles);
  // Changes only the bottom margin, to 6; the other three are read back and set to what they were.
  chooser->setContentsMargins(chooser->contentsMargins().left(), chooser->contentsMargins().top(),
                              chooser->contentsMargins().right(), 6);
  source->addLayout(chooser);
  controls->addWidget(sourceProfileWidget);

  // Has to run before the next line, and before the mouse tracking list further down: these use
  // the indicator widget, the channel labels and the apply and cancel buttons, none of which this
  // method creates itself.
  PrinterColorSetupBlock::setupUi(panel, true, false);
  controls->addWidget(_colorSpaceIndicatorWidget);
  lineInkSetup = separator(panel, "lineInkSetup");
  controls->addWidget(lineInkSetup);

  // Adds its row to the panel at once, so a section's place is decided by where this is called.
  // Passing null for the count gives a header without a number, as for ink limiting and
  // linearisation.
  auto header = [&](QPushButton* button, QLabel* count) {
    QHBoxLayout* layout = row(-1, 0, -1, 0);
    layout->addWidget(button);
    if (count) {
      layout->addSpacing(7);
      layout->addWidget(count);
    }
    layout->addStretch(1);
    controls->addLayout(layout);
  };
  auto countLabel = [panel](const char* name, const char* help) {
    auto* label = make<QLabel>(panel, name);
    // The spot colour and image counts pass null and so get no help text.
    if (help) label->setWhatsThis(QLatin1String(help));
    return label;
  };

  // Smart patch generator
  _numberOfPatchesButton = sectionHeader(panel, "_numberOfPatchesButton", "genericpatchgenerator", 180, 240);
  _lblNumberOfPatches = countLabel("_lblNumberOfPatches", "totalnumberofpatches");
  header(_numberOfPatchesButton, _lblNumberOfPatches);
  // The header button, this body and the separator line below form one section. The body is a
  // separate widget, so it can shrink or hide without the header.
  _numberOfPatchesWidget = make<KvShrinkWidget>(panel, "_numberOfPatchesWidget");
  QVBoxLayout* generator = bare(_numberOfPatchesWidget);
  _numberOfPatchesLabel = optionLabel(_numberOfPatchesWidget, "_numberOfPatchesLabel", "totalnumberofsteps");
  // Copies the label's font and changes only its size, so the longer caption takes less room.
  QFont small = _numberOfPatchesLabel->font();
  small.setPointSize(8);
  _numberOfPatchesLabel->setFont(small);
  _numberPatchesTss = wideSlider(_numberOfPatchesWidget, "_numberPatchesTss", "totalnumberofsteps");
  generator->addLayout(optionRow(_numberOfPatchesLabel, _numberPatchesTss));
  _numberOfPatchesLabel_2 = optionLabel(_numberOfPatchesWidget, "_numberOfPatchesLabel_2", "totalnumberofpatches");
  _totalNumberOfStepsLabel = make<QLabel>(_numberOfPatchesWidget, "_totalNumberOfStepsLabel");
  _totalNumberOfStepsLabel->setWhatsThis(QStringLiteral("totalnumberofpatches"));
  generator->addLayout(optionRow(_numberOfPatchesLabel_2, _totalNumberOfStepsLabel));
  // Two warnings, one for very many patches and one for too few, each with its own icon and text.
  // Neither is hidden here, so which of them shows has to be decided after setup.
  _patchAmountWarningIcon = warningIcon(_numberOfPatchesWidget, "_patchAmountWarningIcon");
  _patchAmountWarningLabel = warningText(_numberOfPatchesWidget, "_patchAmountWarningLabel");
  generator->addLayout(warningRow(_patchAmountWarningIcon, _patchAmountWarningLabel));
  _patchSmallCountWarningIcon = warningIcon(_numberOfPatchesWidget, "_patchSmallCountWarningIcon");
  _patchSmallCountWarningLabel = warningText(_numberOfPatchesWidget, "_patchSmallCountWarningLabel");
  generator->addLayout(warningRow(_patchSmallCountWarningIcon, _patchSmallCountWarningLabel));
  scramblePathchesLabel = optionLabel(_numberOfPatchesWidget, "scramblePathchesLabel", "scramblepatch");
  scramblePathchesLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  _scrambleCheckBox = make<QCheckBox>(_numberOfPatchesWidget, "_scrambleCheckBox");
  _scrambleCheckBox->setWhatsThis(QStringLiteral("scramblepatch"));
  generator->addLayout(optionRow(scramblePathchesLabel, _scrambleCheckBox));
  // The label and its slider carry the same help word, so help opened on either leads to the same
  // topic; the two have to be changed together.
  _darkLightRatioLabel = optionLabel(_numberOfPatchesWidget, "_darkLightRatioLabel", "draklightratio");
  _darkLightRatioTss = wideSlider(_numberOfPatchesWidget, "_darkLightRatioTss", "draklightratio");
  generator->addLayout(optionRow(_darkLightRatioLabel, _darkLightRatioTss));
  controls->addWidget(_numberOfPatchesWidget);
  lineGeneric = separator(panel, "lineGeneric");
  controls->addWidget(lineGeneric);

  // Patches from spot colours
  _additionalPatchesButton =
      sectionHeader(panel, "_additionalPatchesButton", "patchesfromspotcolors", 180, QWIDGETSIZE_MAX);
  _lblSpotColorTotal = countLabel("_lblSpotColorTotal", nullptr);
  header(_additionalPatchesButton, _lblSpotColorTotal);
  _additionalPatchesWidget = make<KvShrinkWidget>(panel, "_additionalPatchesWidget");
  _spotColorLabel = optionLabel(_additionalPatchesWidget, "_spotColorLabel", "granularityofpatches");
  QFont normal = _spotColorLabel->font();
  normal.setWeight(QFont::Normal);
  _spotColorLabel->setFont(normal);
  _spotColorSlider = slider(_additionalPatchesWidget, "_spotColorSlider", "granularityofpatches");
  // A minimum and not a fixed size, so this slider may be wider than the ones made by wideSlider.
  _spotColorSlider->setMinimumSize(232, 24);
  // This body has one row, so its layout is created, filled and then reached only through the
  // widget.
  bare(_additionalPatchesWidget)->addLayout(optionRow(_spotColorLabel, _spotColorSlider));
  controls->addWidget(_additionalPatchesWidget);
  lineOptimization = separator(panel, "lineOptimization");
  controls->addWidget(lineOptimization);

  // Patches from an image
  _patchesFromImageBtn = sectionHeader(panel, "_patchesFromImageBtn", "patchesfromimages", 180, QWIDGETSIZE_MAX);
  _lblImageColorTotal = countLabel("_lblImageColorTotal", nullptr);
  header(_patchesFromImageBtn, _lblImageColorTotal);
  // A plain QWidget, unlike the KvShrinkWidget bodies of the other sections, so code that handles
  // those cannot treat this one the same way. No separator follows it either.
  _patchesFromImageWidget = make<QWidget>(panel, "_patchesFromImageWidget");
  _patchesFromImageWidget->setMinimumHeight(40);
  _marluneOptimizedLabel = optionLabel(_patchesFromImageWidget, "_marluneOptimizedLabel", "numberofextractedpatches");
  _imagesSlider = slider(_patchesFromImageWidget, "_imagesSlider", "numberofextractedpatches");
  _imagesSlider->setMinimumSize(232, 24);
  bare(_patchesFromImageWidget)->addLayout(optionRow(_marluneOptimizedLabel, _imagesSlider));
  controls->addWidget(_patchesFromImageWidget);

  // Ink limiting
  _inkLimitingButton = sectionHeader(panel, "_inkLimitingButton", "patchsetinklimiting", 0, QWIDGETSIZE_MAX);
  header(_inkLimitingButton, nullptr);
  _inkLimitingWidget = make<KvShrinkWidget>(panel, "_inkLimitingWidget");
  _inkLimitingLabel = optionLabel(_inkLimitingWidget, "_inkLimitingLabel", "patchsetinklimiting");
  _inkLimitingTss = wideSlider(_inkLimitingWidget, "_inkLimitingTss", "patchsetinklimiting");
  // Set through the property system by name, so a misspelt name would not fail to compile but only
  // add an unused dynamic property.
  _inkLimitingTss->setProperty("numDecimal", 0);
  bare(_inkLimitingWidget)->addLayout(optionRow(_inkLimitingLabel, _inkLimitingTss));
  controls->addWidget(_inkLimitingWidget);
  lineInkLimiting = separator(panel, "lineInkLimiting");
  controls->addWidget(lineInkLimiting);

  // Linearisation
  _linearizationButton = sectionHeader(panel, "_linearizationButton", "linearization", 0, QWIDGETSIZE_MAX);
  header(_linearizationButton, nullptr);
  _linearizationWidget = make<KvShrinkWidget>(panel, "_linearizationWidget");
  _linearizationLabel = optionLabel(_linearizationWidget, "_linearizationLabel", "linearization");
  _linearizationComboBox = make<QComboBox>(_linearizationWidget, "_linearizationComboBox");
  _linearizationComboBox->setFixedSize(232, 22);
  _linearizationComboBox->setWhatsThis(QStringLiteral("linearization"));
  // An empty entry holds index 0, and retranslateUi gives it its text. Without it setItemText(0)
  // would have nothing to change, and entries added later would start at 0.
  _linearizationComboBox->addItem(QString());
  bare(_linearizationWidget)->addLayout(optionRow(_linearizationLabel, _linearizationComboBox));
  controls->addWidget(_linearizationWidget);
  lineLinearization = separator(panel, "lineLinearization");
  controls->addWidget(lineLinearization);

  // The one expanding item in this column: it takes up spare height, keeping the sections at the
  // top and the export area at the bottom.
  controls->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
  _exportButtonWidget = make<QWidget>(panel, "_exportButtonWidget");
  // Left empty like the import area, but as a horizontal row.
  auto* exportRow = new QHBoxLayout(_exportButtonWidget);
  exportRow->setContentsMargins(0, 0, 0, 0);
  exportRow->setSpacing(0);
  controls->addWidget(_exportButtonWidget);
  controls->addSpacing(20);
  main->addWidget(_controlWidget);

  // Mouse tracking over the control panel, but for the marked widgets.
  form->setMouseTracking(true);
  panel->setMouseTracking(true);
  // findChildren goes through the whole subtree, so this has to come after the panel's last
  // widget. A widget added later does not get mouse tracking from here.
  for (QWidget* child : panel->findChildren<QWidget*>()) child->setMouseTracking(true);
  // Has to follow the loop above, which has just turned tracking on for these widgets as well.
  for (QWidget* untracked :
       std::initializer_list<QWidget*>{_importButtonWidget, _exportButtonWidget, _colorSpaceIndicatorWidget, line,
                                       lblR, lblG, lblB, lblC, lblM, lblY, lblK, _applyButton, _cancelButton,
                                       _lblNumberOfPatches, _totalNumberOfStepsLabel, _patchAmountWarningIcon,
                                       _patchAmountWarningLabel, _patchSmallCountWarningIcon,
                                       _patchSmallCountWarningLabel, _lblSpotColorTotal, _lblImageColorTotal})
    untracked->setMouseTracking(false);

  // ---- Patch display
  _colorChartWidget = make<QWidget>(form, "_colorChartWidget");
  _colorChartWidget->setMinimumWidth(300);
  // Takes the width that the fixed panel leaves, but no less than the 300 set above, so the two
  // together need at least 750 pixels.
  _colorChartWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  _colorChartWidget->setStyleSheet(QStringLiteral("n_color_flat"));
  _colorChartWidget->setMouseTracking(false);
  auto* display = new QVBoxLayout(_colorChartWidget);
  display->setSpacing(0);
  display->setContentsMargins(30, 30, 30, 60);

  _selectorWidget = make<QWidget>(_colorChartWidget, "_selectorWidget");
  _selectorWidget->setFixedHeight(28);
  _selectorWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  _selectorWidget->setStyleSheet(QStringLiteral("minititlebar"));
  auto* selector = new QHBoxLayout(_selectorWidget);
  selector->setContentsMargins(0, 0, 0, 0);
  selector->setSpacing(0);
  selector->addSpacing(3);
  _allBtn = groupButton(_selectorWidget, "_allBtn", "minibutton_left", ":/IconAllPatches_20x11.png",
                        ":/IconAllPatchesDisabled_20x11.png");
  // Checked before the buttons join the group, so the page starts with one view chosen.
  _allBtn->setChecked(true);
  _genBtn = groupButton(_selectorWidget, "_genBtn", "minibutton_center", ":/IconGenPatches_15x11.png",
                        ":/IconGenPatchesDisabled_15x11.png");
  _spotBtn = groupButton(_selectorWidget, "_spotBtn", "minibutton_center", ":/IconSpotColors_9x13.png",
                         ":/IconSpotColorsDisabled_9x13.png");
  _imgBtn = groupButton(_selectorWidget, "_imgBtn", "minibutton_right", ":/Icon_Image.png",
                        ":/Icon_ImageDisabled_24x16.png");
  // A button group is exclusive unless told otherwise, so checking one button unchecks the others.
  // It is no widget and does not own the buttons; the form is its parent so that it is deleted
  // with the form.
  buttonGroup = new QButtonGroup(form);
  buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
  // The order matches the left, centre, centre and right styles given above. Without explicit ids
  // Qt assigns negative ones, so the buttons are best told apart by pointer.
  for (QPushButton* button : {_allBtn, _genBtn, _spotBtn, _imgBtn}) {
    buttonGroup->addButton(button);
    selector->addWidget(button);
  }
  selector->addStretch(1);
  display->addWidget(_selectorWidget);

  _displayWidget = make<QWidget>(_colorChartWidget, "_displayWidget");
  _displayWidget->setStyleSheet(QStringLiteral("miniframe"));
  auto* frame = new QVBoxLayout(_displayWidget);
  frame->setSpacing(0);
  frame->setContentsMargins(20, 20, 20, 20);
  // The layout holds only the container. The stack created next is its child but is not added to a
  // layout here.
  _reflectionContainerWidget = make<ReflectionContainerWidget>(_displayWidget, "_reflectionContainerWidget");
  _reflectionContainerWidget->setStyleSheet(QStringLiteral("miniframe"));
  frame->addWidget(_reflectionContainerWidget);
  // The page makes the stack the container's content.
  _stackWidget = make<QStackedWidget>(_reflectionContainerWidget, "_stackWidget");
  display->addWidget(_displayWidget);

  // Spot colour page
  _spotPage = make<QWidget>(_stackWidget, "_spotPage");
  auto* spotColumn = new QVBoxLayout(_spotPage);
  // The drop area encloses the stack with both the hint and the patch view, so it is in place
  // whichever of the two is showing.
  _spotDropAreaWidget = make<DropAreaWidget>(_spotPage, "_spotDropAreaWidget");
  _spotDropAreaWidget->setMinimumHeight(40);
  _spotDropAreaWidget->setStyleSheet(QString());
  auto* spotArea = new QVBoxLayout(_spotDropAreaWidget);
  spotArea->setContentsMargins(0, 0, 0, 0);
  _spotStackWidget = make<QStackedWidget>(_spotDropAreaWidget, "_spotStackWidget");
  _spotDropHint = make<QWidget>(_spotStackWidget, "_spotDropHint");
  auto* spotHint = new QVBoxLayout(_spotDropHint);
  // This spacer and the two below expand with almost equal starting heights, 143, 141 and 143,
  // which spreads picture and text evenly over the page.
  spotHint->addItem(new QSpacerItem(20, 143, QSizePolicy::Minimum, QSizePolicy::Expanding));
  label = make<QLabel>(_spotDropHint, "label");
  label->setPixmap(pictures::pixmap(QStringLiteral(":/DropSpotHint_144x39.png")));
  label->setAlignment(Qt::AlignCenter);
  spotHint->addWidget(label);
  spotHint->addItem(new QSpacerItem(20, 141, QSizePolicy::Minimum, QSizePolicy::Expanding));
  spotDropHintLbl = hintLabel(_spotDropHint, "spotDropHintLbl");
  spotDropHintLbl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Equal stretches on both sides keep the hint text in the middle.
  QHBoxLayout* spotHintRow = row();
  spotHintRow->addStretch(1);
  spotHintRow->addWidget(spotDropHintLbl);
  spotHintRow->addStretch(1);
  spotHint->addLayout(spotHintRow);
  spotHint->addItem(new QSpacerItem(20, 143, QSizePolicy::Minimum, QSizePolicy::Expanding));
  // The hint is page 0 of this stack and the patch view added below is page 1.
  _spotStackWidget->addWidget(_spotDropHint);
  _spotDropDisplay = make<QWidget>(_spotStackWidget, "_spotDropDisplay");
  auto* spotShown = new QVBoxLayout(_spotDropDisplay);
  spotShown->addSpacing(20);
  _spotPatchView = make<ColorChartView>(_spotDropDisplay, "_spotPatchView");
  spotShown->addWidget(_spotPatchView);
  _spotStackWidget->addWidget(_spotDropDisplay);
  spotArea->addWidget(_spotStackWidget);
  spotColumn->addWidget(_spotDropAreaWidget);
  // These buttons sit below the drop area and outside the inner stack, so they stay visible with
  // the hint as well as with the patches.
  QHBoxLayout* spotButtons = row();
  _loadSpotBtn = flatButton(_spotPage, "_loadSpotBtn", "mac_btn_single");
  _loadSpotBtn->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  _removeSpotBtn = flatButton(_spotPage, "_removeSpotBtn", "mac_btn_single");
  _removeSpotBtn->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  spotButtons->addStretch(1);
  spotButtons->addWidget(_loadSpotBtn);
  spotButtons->addWidget(_removeSpotBtn);
  spotButtons->addStretch(1);
  spotColumn->addLayout(spotButtons);
  // The spot page becomes page 0 of the outer stack, and the image page added at the end becomes
  // page 1. Code that selects by index depends on this order.
  _stackWidget->addWidget(_spotPage);

  // Image page
  _imgPage = make<QWidget>(_stackWidget, "_imgPage");
  auto* imageColumn = new QVBoxLayout(_imgPage);
  _imgDropAreaWidget = make<DropAreaWidget>(_imgPage, "_imgDropAreaWidget");
  _imgDropAreaWidget->setMinimumHeight(40);
  // Keeps the style's margins, whereas the spot colour area sets its own to 0.
  auto* imageArea = new QVBoxLayout(_imgDropAreaWidget);
  _imgStackWidget = make<QStackedWidget>(_imgDropAreaWidget, "_imgStackWidget");
  _imgDropHint = make<QWidget>(_imgStackWidget, "_imgDropHint");
  auto* imageHint = new QVBoxLayout(_imgDropHint);
  imageHint->addItem(new QSpacerItem(20, 132, QSizePolicy::Minimum, QSizePolicy::Expanding));
  label_5 = make<QLabel>(_imgDropHint, "label_5");
  label_5->setPixmap(pictures::pixmap(QStringLiteral(":/DropImageHint_144x39.png")));
  label_5->setAlignment(Qt::AlignCenter);
  imageHint->addWidget(label_5);
  imageHint->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
  imgDropHintLbl = hintLabel(_imgDropHint, "imgDropHintLbl");
  imageHint->addWidget(imgDropHintLbl);
  imageHint->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
  // The first page added to a stacked widget becomes its current one, so the image stack starts
  // with its hint without an explicit call.
  _imgStackWidget->addWidget(_imgDropHint);
  _imgDropDisplay = make<QWidget>(_imgStackWidget, "_imgDropDisplay");
  _imgDropDisplay->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  QVBoxLayout* imageShown = bare(_imgDropDisplay);
  // bare has set the spacing to 0; -1 hands it back to the style's default.
  imageShown->setSpacing(-1);
  imageShown->addSpacing(20);
  QHBoxLayout* nameRow = row();
  _imgFilenameLbl = make<QLabel>(_imgDropDisplay, "_imgFilenameLbl");
  _imgFilenameLbl->setAlignment(Qt::AlignCenter);
  nameRow->addSpacing(17);
  nameRow->addWidget(_imgFilenameLbl);
  nameRow->addSpacing(17);
  imageShown->addLayout(nameRow);
  imageShown->addSpacing(5);
  QHBoxLayout* pictureRow = row();
  _imgImageView = make<QGraphicsView>(_imgDropDisplay, "_imgImageView");
  pictureRow->addSpacing(20);
  pictureRow->addWidget(_imgImageView);
  pictureRow->addSpacing(20);
  imageShown->addLayout(pictureRow);
  // At least 20 pixels high and growing from there, so the picture and the patches below it stay
  // apart.
  imageShown->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
  // Insets the patches by 40 pixels on either side, while the picture above is inset by 20. The
  // bottom margin is not changed.
  QHBoxLayout* patchRow = row(40, 0, 40, -1);
  patchRow->setSpacing(0);
  _imgPatchView = make<QGraphicsView>(_imgDropDisplay, "_imgPatchView");
  patchRow->addWidget(_imgPatchView);
  imageShown->addLayout(patchRow);
  _imgStackWidget->addWidget(_imgDropDisplay);
  imageArea->addWidget(_imgStackWidget);
  imageColumn->addWidget(_imgDropAreaWidget);
  QHBoxLayout* imageButtons = row();
  _loadImgBtn = flatButton(_imgPage, "_loadImgBtn", "mac_btn_single");
  _removeImgBtn = flatButton(_imgPage, "_removeImgBtn", "mac_btn_single");
  imageButtons->addStretch(1);
  imageButtons->addWidget(_loadImgBtn);
  imageButtons->addWidget(_removeImgBtn);
  imageButtons->addStretch(1);
  imageColumn->addLayout(imageButtons);
  _stackWidget->addWidget(_imgPage);

  // The counterpart of the pass over the control panel: the finished display, nested pages
  // included, has tracking turned off.
  for (QWidget* child : _colorChartWidget->findChildren<QWidget*>()) child->setMouseTracking(false);
  main->addWidget(_colorChartWidget);

  // Runs only now because it writes to nearly every widget through its member pointer, and those
  // have to be set by then.
  retranslateUi(form);
  // Starts on the image page, page 1, although the button checked above is the one for all
  // patches.
  _stackWidget->setCurrentIndex(1);
  _spotStackWidget->setCurrentIndex(0);
  // Matches slots named on_object_signal against the names of the form's children, so it has to
  // come after the last widget is created and named.
  QMetaObject::connectSlotsByName(form);
}

// Can be run again after a change of language. It also sets the patch counts back to 0 and the
// image name to its placeholder, so a caller that repeats it has to fill those in again.
void patchSetForm::retranslateUi(QWidget* form) {
  const char* c = "patchSetForm";
  form->setWindowTitle(tr(c, "Form"));
  // A label showing a pixmap has an empty text already, so this leaves the picture alone. A text
  // that is not empty would replace the picture.
  label_7->setText(QString());
  _patchSetLabel->setText(QString());
  label_9->setText(tr(c, "Source profile"));
  label_8->setText(tr(c, "Choose profile to optimize:"));
  // The shared block is translated under this form's context, so its texts are looked up together
  // with the page's own.
  PrinterColorSetupBlock::retranslateUi(c, false);
  _numberOfPatchesButton->setText(tr(c, "Smart patch generator"));
  _lblNumberOfPatches->setText(tr(c, "0"));
  _numberOfPatchesLabel->setText(tr(c, "Number of steps per channel:"));
  _numberOfPatchesLabel_2->setText(tr(c, "Number of generated patches:"));
  _totalNumberOfStepsLabel->setText(tr(c, "0"));
  _patchAmountWarningIcon->setText(QString());
  _patchAmountWarningLabel->setText(
      tr(c, "Note that the use of very large patch sets may significantly increase profile creation and measurement "
            "time. This impact on performance will vary depending on your workstation specifications."));
  _patchSmallCountWarningIcon->setText(QString());
  _patchSmallCountWarningLabel->setText(tr(c, "Patch counts less than 400 may negatively affect profile quality."));
  scramblePathchesLabel->setText(tr(c, "Scramble patches:"));
  _scrambleCheckBox->setText(QString());
  _darkLightRatioLabel->setText(tr(c, "Patch weighting (dark/light):"));
  _additionalPatchesButton->setText(tr(c, "Patches from spot colors"));
  _lblSpotColorTotal->setText(tr(c, "0"));
  _spotColorLabel->setText(tr(c, "Number of surrounding colors:"));
  _patchesFromImageBtn->setText(tr(c, "Patches from image"));
  _lblImageColorTotal->setText(tr(c, "0"));
  _marluneOptimizedLabel->setText(tr(c, "Number of patches to extract:"));
  _inkLimitingButton->setText(tr(c, "Patchset ink limiting"));
  _inkLimitingWidget->setWhatsThis(tr(c, "patchsetinklimiting"));
  _inkLimitingLabel->setText(tr(c, "Total ink coverage:"));
  _linearizationButton->setToolTip(QString());
  _linearizationButton->setText(tr(c, "Linearization"));
  _linearizationWidget->setWhatsThis(tr(c, "linearization"));
  _linearizationLabel->setToolTip(QString());
  _linearizationLabel->setText(tr(c, "Linearization file:"));
  // Names the empty entry made in setupUi. Entries after index 0 are not touched.
  _linearizationComboBox->setItemText(0, tr(c, "None"));
  _linearizationComboBox->setToolTip(QString());
  _allBtn->setToolTip(tr(c, "All patches."));
  _allBtn->setText(QString());
  _genBtn->setToolTip(tr(c, "Generated patches."));
  _genBtn->setText(QString());
  _spotBtn->setToolTip(tr(c, "Load spot color patches."));
  _spotBtn->setText(QString());
  _imgBtn->setToolTip(tr(c, "Extract patches from an image."));
  _imgBtn->setText(QString());
  label->setText(QString());
  spotDropHintLbl->setText(tr(c, "To add patches, either drop them from\n\nMARLUNE\u00ae Color Manager\n\nor click the "
                                 "button below to load them from a CxF file."));
  _loadSpotBtn->setText(tr(c, "Load spot colors..."));
  _removeSpotBtn->setText(tr(c, "Remove all spot colors"));
  label_5->setText(QString());
  imgDropHintLbl->setText(tr(c, "Drop an image file here\n\nor load an image file by clicking the button below."));
  _imgFilenameLbl->setText(tr(c, "file name - DO NOT TRANSLATE"));
  _loadImgBtn->setText(tr(c, "Load Image..."));
  _removeImgBtn->setText(tr(c, "Remove Image"));
}

} // namespace Ui
