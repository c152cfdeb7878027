/*
 * Builds the page's controls in code and keeps them in step with the shared uniformity settings. A
 * choice arrives in a slot, goes through the model into the settings, and the labels and preview
 * are then drawn from the settings, not from the widgets. The slots for display and grid ask the
 * user before they replace a measured grid, while showing the page either keeps such a grid or
 * starts a new plan. The preview takes its size from the settings, so it is drawn after the grid
 * kind is set.
 */
#include "uniformity/DisplayUniformitySelectView.h"
#include "common/Pictures.h"

#include "core/Step.h"

#include "widgets/ColorChart.h"
#include "widgets/ColorChartView.h"
#include "widgets/ColorSample.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "core/DeviceColorValues.h"
#include "display/DisplayUniformityInfo.h"
#include "uniformity/DisplayUniformitySelectModel.h"
#include "display/MultipleDisplaySelectorWidget.h"
#include "measurement/MeasurementWidgetForm.h"
#include "core/Patch.h"
#include "widgets/ReflectionContainerWidget.h"
#include "engine/VantorSDKWrapper.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPixmap>
#include <QVBoxLayout>

namespace uniformityselect {
// The page's own step turns green once a display is chosen; the measuring step only ever loses its
// green here, when its readings go or the workflow changes.
constexpr Step kStepSelectDisplay = Step::DisplayUniformity;
constexpr Step kStepMeasure = Step::DisplayUniformityMeasurement;
// The preview's scene units: samples of 10000 / (n + 1) with gaps of 500.
constexpr int kSceneSide = 10000;
// Wider than kSceneSide because a fine grid runs past it: for n = 5 a sample is 10000 / 6 = 1666
// and the step 2166, so the last one starts at 4 * 2166 + 100 = 8764 and ends at 10430.
constexpr int kFitSide = 11000;

// The common minimum width and the right alignment set the captions in a column beside their
// values.
QLabel* conditionLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setMinimumWidth(180);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

QWidget* namedWidget(const char* name, QWidget* parent) {
  auto* widget = new QWidget(parent);
  widget->setObjectName(QLatin1String(name));
  return widget;
}
} // namespace uniformityselect

// Has to run before connectSlotsByName(), which finds the controls by the object names given here.
// The widgets belong to their Qt parents, so the form's raw pointers delete nothing.
void DisplayUniformitySelectForm::setupUi(QWidget* page) {
  using namespace uniformityselect;
  // A name the caller has already given the page is kept.
  if (page->objectName().isEmpty())
    page->setObjectName(QStringLiteral("DisplayUniformitySelectForm"));
  page->resize(888, 452);
  page->setMaximumSize(5600, 4500);
  page->setStyleSheet(QStringLiteral("setuppage"));
  auto* pageLayout = new QHBoxLayout(page);

  controlWidget = namedWidget("controlWidget", page);
  controlWidget->setFixedWidth(450);
  auto* column = new QVBoxLayout(controlWidget);

  auto* titleRow = new QHBoxLayout;
  lblDisplaySelectIcon = new QLabel(controlWidget);
  lblDisplaySelectIcon->setObjectName(QStringLiteral("lblDisplaySelectIcon"));
  lblDisplaySelectIcon->setFixedSize(25, 25);
  lblDisplaySelectIcon->setScaledContents(true);
  lblDisplaySelectIcon->setPixmap(pictures::pixmap(QStringLiteral(":/PhotoButtonDisplayHover.png")));
  titleRow->addWidget(lblDisplaySelectIcon);
  displayNameTitleLabel = new QLabel(controlWidget);
  displayNameTitleLabel->setObjectName(QStringLiteral("displayNameTitleLabel"));
  displayNameTitleLabel->setStyleSheet(QStringLiteral("headline"));
  QFont headline = displayNameTitleLabel->font();
  headline.setPointSize(8);
  displayNameTitleLabel->setFont(headline);
  titleRow->addWidget(displayNameTitleLabel, 1);
  column->addLayout(titleRow);

  multipleDisplayWidget = new MultipleDisplaySelectorWidget(controlWidget);
  // The slot on_multipleDisplayWidget_displaySelected is bound through this name; changing one
  // without the other still compiles but loses the connection.
  multipleDisplayWidget->setObjectName(QStringLiteral("multipleDisplayWidget"));
  column->addWidget(multipleDisplayWidget);

  auto* profileRow = new QHBoxLayout;
  lblMeasurementCondition_5 = conditionLabel("lblMeasurementCondition_5", controlWidget);
  profileRow->addWidget(lblMeasurementCondition_5);
  displayProfileLabel = new QLabel(controlWidget);
  displayProfileLabel->setObjectName(QStringLiteral("displayProfileLabel"));
  profileRow->addWidget(displayProfileLabel, 1);
  column->addLayout(profileRow);

  gridSizeWidget = namedWidget("gridSizeWidget", controlWidget);
  auto* gridRow = new QHBoxLayout(gridSizeWidget);
  lblMeasurementCondition_6 = conditionLabel("lblMeasurementCondition_6", gridSizeWidget);
  gridRow->addWidget(lblMeasurementCondition_6);
  cbGridType = new QComboBox(gridSizeWidget);
  // Ties the box to on_cbGridType_activated in the same way.
  cbGridType->setObjectName(QStringLiteral("cbGridType"));
  cbGridType->setMinimumSize(170, 22);
  gridRow->addWidget(cbGridType, 1);
  column->addWidget(gridSizeWidget);

  auto* chartRow = new QHBoxLayout;
  lblMeasurementCondition_3 = conditionLabel("lblMeasurementCondition_3", controlWidget);
  chartRow->addWidget(lblMeasurementCondition_3);
  chartNameLabel = new QLabel(controlWidget);
  chartNameLabel->setObjectName(QStringLiteral("chartNameLabel"));
  chartRow->addWidget(chartNameLabel, 1);
  column->addLayout(chartRow);

  measurementInstrumentWidget = namedWidget("measurementInstrumentWidget", controlWidget);
  auto* instrument = new QVBoxLayout(measurementInstrumentWidget);
  deltaEWidget = namedWidget("deltaEWidget", measurementInstrumentWidget);
  toleranceWidget = namedWidget("toleranceWidget", measurementInstrumentWidget);
  instrument->addWidget(deltaEWidget);
  instrument->addWidget(toleranceWidget);
  column->addWidget(measurementInstrumentWidget);
  // Takes up the spare height, so the rows above stay together at the top.
  column->addStretch(1);
  pageLayout->addWidget(controlWidget);

  _colorChartWidget = namedWidget("_colorChartWidget", page);
  _colorChartWidget->setMinimumWidth(300);
  auto* chart = new QVBoxLayout(_colorChartWidget);
  reflectionContainerWidget = new ReflectionContainerWidget(_colorChartWidget);
  reflectionContainerWidget->setObjectName(QStringLiteral("reflectionContainerWidget"));
  chart->addWidget(reflectionContainerWidget, 1);
  _colorChartView = new ColorChartView(reflectionContainerWidget);
  _colorChartView->setObjectName(QStringLiteral("_colorChartView"));
  _colorChartView->setMinimumSize(200, 320);
  _colorChartView->setFocusPolicy(Qt::NoFocus);
  _colorChartView->setStyleSheet(QStringLiteral("background: transparent;"));
  _colorChartView->setFrameShape(QFrame::NoFrame);
  // fitPreview() scales the whole grid into the view, so there is nothing to scroll. Bars that
  // came and went would also change the viewport size that the scaling is worked out from.
  _colorChartView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _colorChartView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The control column has a fixed width, so the preview gets whatever width is left.
  pageLayout->addWidget(_colorChartWidget, 1);

  retranslateUi(page);
}

// The form is no QObject and has no tr() of its own, hence the lambda with a fixed context. The
// texts for the display name and the profile hold only until onUpdateView() writes the real ones.
void DisplayUniformitySelectForm::retranslateUi(QWidget*) {
  auto tr = [](const char* text) { return QCoreApplication::translate("DisplayUniformitySelectForm", text); };
  displayNameTitleLabel->setText(tr("Reference"));
  lblMeasurementCondition_5->setText(tr("Current display profile:"));
  displayProfileLabel->setText(tr("Default profile name"));
  lblMeasurementCondition_6->setText(tr("Grid size:"));
}

DisplayUniformitySelectView::DisplayUniformitySelectView(DisplayUniformitySelectModel* model, QWidget* parent)
    : QWidget(parent), model_(model) {
  ui_.setupUi(this);
  scene_ = new ColorChart(this);
  ui_._colorChartView->setScene(scene_);
  ui_._colorChartView->setInteractive(true);
  ui_._colorChartView->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  ui_._colorChartView->setRenderHint(QPainter::Antialiasing);
  scene_->setSceneRect(0, 0, uniformityselect::kSceneSide, uniformityselect::kSceneSide);
  // Replaces the picture from setupUi() with the one under the running product's resource prefix.
  ui_.lblDisplaySelectIcon->setPixmap(
      QPixmap(Product::workflowButtonResourcePrefix() +
              QStringLiteral("PhotoButtonDisplayHover.png")));
  ui_.reflectionContainerWidget->setContentWidget(ui_._colorChartView);

  // Binds the slots named on_<object>_<signal>, so the object names must exist by now.
  QMetaObject::connectSlotsByName(this);
  // The signatures in SIGNAL and SLOT are compared as text at run time; a changed parameter type
  // on either side would still compile.
  assertConnect(model_, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()));
  assertConnect(model_, SIGNAL(sgWorkflowChanged(WorkflowKind)), this, SLOT(onWorkflowChanged(WorkflowKind)));
}

// The destructor's body runs before QWidget deletes the children, so the scene goes while the
// graphics view still exists. A QObject deleted by hand leaves its parent's list and is not
// deleted a second time.
DisplayUniformitySelectView::~DisplayUniformitySelectView() { delete scene_; }

// Qt sends this each time the page becomes visible, so it also runs when the user comes back from
// a later step.
void DisplayUniformitySelectView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  DisplayUniformityInfo* info = model_->info();
  // A grid measured in this workflow stays when the user comes back to its
  // settings: its readings go when the workflow is left, or when another
  // grid is chosen, each after the question. Any other plan starts afresh.
  if (info->holdsMeasuredGrid()) {
    fillGridTypesKeepingTheGrid();
  } else {
    // fillGridTypes() builds the patches again for the first kind, but returns early when the
    // product offers no kinds; this call then is the one that gives a fresh plan.
    model_->rebuildPatches();
    // onUpdateView() prefers this name to displayName for the title, so one left by an earlier
    // plan has to be replaced first.
    info->measuredDisplayName = info->displayName;
    fillGridTypes();
  }
  onUpdateView();
  ui_.multipleDisplayWidget->show();
  fitPreview();
}

// The fit is a scale worked out for one viewport size, so it has to be repeated after each change
// of size.
void DisplayUniformitySelectView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitPreview();
}

// Starts a fresh plan with the first kind offered. A QMap is walked in ascending key order, so
// item 0 carries the lowest key; the key travels as the item's data.
void DisplayUniformitySelectView::fillGridTypes() {
  ui_.cbGridType->clear();
  const QMap<int, QString> grids = Product::uniformityGridTypes();
  for (auto it = grids.cbegin(); it != grids.cend(); ++it)
    ui_.cbGridType->addItem(it.value(), it.key());
  // Without this, itemData(0) would be an invalid variant, read as 0, and kind 0 would be set
  // although it was not offered.
  if (ui_.cbGridType->count() == 0)
    return;
  // Filling the box does not emit activated(), which comes from the user's choice only, so the
  // model has to be told here.
  model_->setGridType(ui_.cbGridType->itemData(0).toInt());
  drawGridPreview();
}

// Fills the box without calling setGridType(), which would rebuild the patches and drop the
// readings this path is there to keep.
void DisplayUniformitySelectView::fillGridTypesKeepingTheGrid() {
  ui_.cbGridType->clear();
  const QMap<int, QString> grids = Product::uniformityGridTypes();
  for (auto it = grids.cbegin(); it != grids.cend(); ++it)
    ui_.cbGridType->addItem(it.value(), it.key());
  const int kept = ui_.cbGridType->findData(model_->info()->gridKind());
  // findData() gives -1 for a kind that is not offered; passing that on would blank the box, so it
  // stays on its first item. The preview still follows the grid in the settings.
  if (kept >= 0)
    ui_.cbGridType->setCurrentIndex(kept);
  drawGridPreview();
}

void DisplayUniformitySelectView::onUpdateView() {
  const DisplayUniformityInfo* info = model_->info();
  ui_.displayProfileLabel->setText(model_->profileFileName());
  ui_.displayNameTitleLabel->setText(info->measuredDisplayName.isEmpty() ? info->displayName
                                                                         : info->measuredDisplayName);
  drawGridPreview();
}

void DisplayUniformitySelectView::on_multipleDisplayWidget_displaySelected(const DisplayInfo& display) {
  DisplayUniformityInfo* info = model_->info();
  // A grid measured on one display is no grid of another: another display
  // starts afresh, after the question where no file keeps the readings;
  // Stay chooses the measured display again.
  if (info->holdsMeasuredGrid() && display.displayIndex != info->displayIndex) {
    // False means the user stays. The settings are untouched up to here, so displayName still
    // names the measured display and can be used to find its button.
    if (!MeasurementWidgetForm::confirmLeaving(MeasurementWidgetForm::ReadingsDoor::Setting)) {
      const QString measured = info->displayName;
      if (auto* button = ui_.multipleDisplayWidget->findChild<QAbstractButton*>(measured))
        button->setChecked(true);
      // Should this bring the signal back to the slot, the index equals the one in the settings,
      // so the else branch runs and the question is not asked twice.
      ui_.multipleDisplayWidget->onDisplaySelected(measured);
      return;
    }
    emit sgWorkflowStepSetGreen(uniformityselect::kStepMeasure, false);
    model_->setDisplay(display, display.displayIndex);
    // Setting the same kind again is what drops the old readings, since it rebuilds the patches;
    // setDisplay() changes only the name, index and profile.
    model_->setGridType(info->gridKind());
    onUpdateView();
  } else {
    // Reached with no measured grid, or when the measured display is chosen again, in which case
    // its readings stay.
    model_->setDisplay(display, display.displayIndex);
  }
  emit sgWorkflowStepSetGreen(uniformityselect::kStepSelectDisplay, true);
}

// The kind of workflow makes no difference: any change takes the green from the measuring step.
void DisplayUniformitySelectView::onWorkflowChanged(WorkflowKind) {
  emit sgWorkflowStepSetGreen(uniformityselect::kStepMeasure, false);
}

void DisplayUniformitySelectView::on_cbGridType_activated(int index) {
  const int kind = ui_.cbGridType->itemData(index).toInt();
  DisplayUniformityInfo* info = model_->info();
  // The grid measured stays while its own kind is chosen again; another
  // kind replaces it, the question first, as at every other way the
  // readings go.
  if (info->holdsMeasuredGrid()) {
    // activated() also comes when the user picks the item already shown, and that must neither ask
    // nor rebuild.
    if (kind == info->gridKind())
      return;
    if (!MeasurementWidgetForm::confirmLeaving(MeasurementWidgetForm::ReadingsDoor::Setting)) {
      // The box already shows the refused kind, so it is set back. setCurrentIndex() does not emit
      // activated(), so the slot is not entered again.
      ui_.cbGridType->setCurrentIndex(ui_.cbGridType->findData(info->gridKind()));
      return;
    }
    emit sgWorkflowStepSetGreen(uniformityselect::kStepMeasure, false);
  }
  model_->setGridType(kind);
  drawGridPreview();
}

// Draws n * n white samples from the grid size in the settings, so it must follow any change of
// kind.
void DisplayUniformitySelectView::drawGridPreview() {
  scene_->clear();
  KvCT::Patch patch;
  patch.addTargetColor(new KvCT::RgbColorValue(255, 255, 255));
  const int n = model_->info()->gridSize;
  // For n = 3 this gives 2500 and a step of 3000, so samples start at 100, 3100 and 6100 and the
  // last ends at 8600. A size of 0 divides by 1 and draws nothing.
  const int size = uniformityselect::kSceneSide / (n + 1);
  const int step = size + 500;
  // Cell 5 of a 3 x 3 grid has i / n = 1 and i % n = 2, which puts it at x 3100 and y 6100.
  for (int i = 0; i < n * n; ++i) {
    auto* sample = new ColorSample(patch, size, ui_._colorChartView);
    // The row index gives x.
    sample->setPos((i / n) * step + 100, (i % n) * step + 100);
    // The scene owns the sample from here on, and the clear() of the next drawing deletes it.
    scene_->addItem(sample);
  }
  fitPreview();
  ui_._colorChartView->update();
}

// The smaller side of the view decides the scale, so samples stay square. A view 660 wide and 440
// high is scaled by about 440 / 11000 = 0.04, which makes a sample of 2500 units about 100 pixels
// wide.
void DisplayUniformitySelectView::fitPreview() {
  ui_._colorChartView->fitInView(QRectF(0, 0, uniformityselect::kFitSide, uniformityselect::kFitSide),
                                 Qt::KeepAspectRatio);
}
