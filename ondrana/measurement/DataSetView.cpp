/*
 * Shows one data set of the analysis model: file name, calibration standard and condition selector
 * on the left, a square grid of swatches on the right. The constructor builds the controls for
 * both data sets whatever the role, and onUpdateView fills and shows the half that matches role_.
 * The model's update signal and the show event both lead to onUpdateView, which redraws the chart
 * through showDataSet. An import only picks a path and emits it; the page itself loads nothing. A
 * condition picked by the user goes back to the model through setIlluminationMode.
 */
#include "measurement/DataSetView.h"
#include "common/Pictures.h"

#include "widgets/ChartFileDialog.h"
#include "widgets/ColorChart.h"
#include "widgets/ColorChartView.h"
#include "widgets/ColorSample.h"
#include "common/ConnectionHelpers.h"
#include "analysis/DataAnalysisModel.h"
#include "measurement/IlluminationConditionWidget.h"
#include "widgets/KvShrinkWidget.h"
#include "measurement/MeasurementConditionWidget.h"
#include "widgets/ReflectionContainerWidget.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkFlow.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Side of the square scene in scene units, not pixels; fitChart scales it to the view. The large
// number keeps the loss from the whole-number cell size small: 26 columns give cells of 384, which
// cover 9984 of the 10000 units.
constexpr int kSceneSide = 10000;
constexpr Step kDataSetAStep = Step::DataSetA;
constexpr Step kDataSetBStep = Step::DataSetB;

}  // namespace

// The form must be built first, because the lines after it use the containers and selectors that
// setupForm creates. A null model is accepted: no update signal is connected, and
// refreshConditions, showDataSet and setIlluminationMode return early.
DataSetView::DataSetView(DataAnalysisModel* model, int role, QWidget* parent)
    : QWidget(parent), model_(model), role_(role) {
  setupForm();
  scene_ = new ColorChart(this);
  scene_->setBackgroundBrush(QColor(0, 0, 0, 0));
  scene_->setSceneRect(0, 0, kSceneSide, kSceneSide);
  view_ = new ColorChartView(this);
  view_->setInteractive(true);
  view_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  view_->setFrameShape(QFrame::NoFrame);
  view_->setRenderHint(QPainter::Antialiasing);
  // Both scroll bars must stay off because resizeEvent calls fitInView. A bar that came and went
  // with the content would change the viewport size, cause another resize event and could repeat
  // without end.
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setBackgroundBrush(Qt::black);
  _reflectionContainerWidget->setContentWidget(view_);
  view_->setScene(scene_);

  // Each half shows only its own standard.
  dataSetAMeasurementConditionWidget->setMismatchWarningEnabled(false);
  dataSetBMeasurementConditionWidget->setMismatchWarningEnabled(false);
  // Both selectors start without choices; refreshConditions fills them once the model can supply a
  // list.
  dataSetAIlluminationConditionWidget->setMeasurementConditions({});
  dataSetBIlluminationConditionWidget->setMeasurementConditions({});

  if (model_)
    assertConnect(model_, role_ == 1 ? SIGNAL(sgUpdateDataSetA()) : SIGNAL(sgUpdateDataSetB()), this,
                  SLOT(onUpdateView()));
  // These connections match signal and slot by the text of their signatures, so renaming a slot or
  // its parameter type still compiles and shows up only at run time.
  assertConnect(dataSetAIlluminationConditionWidget, SIGNAL(sgActiveIllumination(eIlluminationMode)), this,
                SLOT(onSetDataSetAIlluminationMode(eIlluminationMode)));
  assertConnect(dataSetBIlluminationConditionWidget, SIGNAL(sgActiveIllumination(eIlluminationMode)), this,
                SLOT(onSetDataSetBIlluminationMode(eIlluminationMode)));
  // The signal is clicked, not toggled, so only a user's click folds a half; calling setChecked
  // from code changes the button but leaves the body as it is.
  connect(dataSetAButton, &QPushButton::clicked, this, &DataSetView::onDataSetAButtonClicked);
  connect(dataSetBButton, &QPushButton::clicked, this, &DataSetView::onDataSetBButtonClicked);
}

// Builds a control column fixed at 450 wide and a chart column that takes the remaining width. The
// view is not made here: the constructor puts it into the reflection container afterwards.
void DataSetView::setupForm() {
  setObjectName(QStringLiteral("DataSetForm"));
  setWindowTitle(QStringLiteral("Form"));
  setStyleSheet(QStringLiteral("setuppage"));
  // The page is still hidden here, and Qt holds the resize event back until it is shown. By then
  // view_ exists, which resizeEvent relies on.
  resize(844, 415);
  auto* outer = new QGridLayout(this);
  outer->setSpacing(0);
  outer->setContentsMargins(0, 0, 0, 0);

  auto* control = new QWidget(this);
  control->setObjectName(QStringLiteral("_controlWidget"));
  control->setFixedWidth(450);
  auto* grid = new QGridLayout(control);
  grid->setObjectName(QStringLiteral("gridLayout_3"));
  grid->setContentsMargins(10, 10, 5, 0);
  label_4 = new QLabel(control);
  label_4->setObjectName(QStringLiteral("label_4"));
  label_4->setMaximumSize(25, 25);
  label_4->setPixmap(pictures::pixmap(QStringLiteral(":/Data-Comparision-icon-16x16.png")));
  label_4->setScaledContents(true);
  dataSetTitleLabel = new QLabel(tr("Please select a measurement file or profile "), control);
  dataSetTitleLabel->setObjectName(QStringLiteral("dataSetTitleLabel"));
  dataSetTitleLabel->setMinimumSize(100, 26);
  dataSetTitleLabel->setStyleSheet(QStringLiteral("headline"));
  auto* title = new QHBoxLayout;
  title->addWidget(label_4);
  title->addWidget(dataSetTitleLabel, 1);
  grid->addLayout(title, 0, 0);

  // One collapsible half per data set.
  auto half = [control](char which, QWidget*& header, QPushButton*& button, KvShrinkWidget*& body,
                              QLabel*& fileName, MeasurementConditionWidget*& standard,
                              IlluminationConditionWidget*& conditions) {
    // The pointers come in by reference, so one call creates the widgets of a half and also fills
    // the matching members. The letter goes into the object names: 'A' gives dataSetAHeader,
    // dataSetAButton and so on.
    const QString set = QStringLiteral("dataSet%1").arg(QLatin1Char(which));
    header = new QWidget(control);
    header->setObjectName(set + QStringLiteral("Header"));
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    auto* line = new QFrame(header);
    line->setObjectName(which == 'A' ? QStringLiteral("line_4") : QStringLiteral("line_5"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setStyleSheet(QStringLiteral("imageline"));
    line->setFixedHeight(10);
    button = new QPushButton(which == 'A' ? tr("Data Set A") : tr("Data Set B"), header);
    button->setObjectName(set + QStringLiteral("Button"));
    button->setFixedSize(180, 24);
    QFont font = button->font();
    font.setPointSize(11);
    font.setBold(true);
    button->setFont(font);
    button->setStyleSheet(QStringLiteral("expandablebutton"));
    button->setWhatsThis(which == 'A' ? QStringLiteral("DataSetA") : QStringLiteral("DataSetB"));
    button->setFlat(true);
    button->setCheckable(true);
    // Checked means unfolded, matching the body, which starts visible within its parent. The On
    // and Off pictures below follow this state by themselves.
    button->setChecked(true);
    QIcon icon;
    icon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert open.png")), QIcon::Normal, QIcon::On);
    icon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert close.png")), QIcon::Normal, QIcon::Off);
    button->setIcon(icon);
    headerLayout->addWidget(line);
    headerLayout->addWidget(button);

    body = new KvShrinkWidget(control);
    body->setObjectName(set + QStringLiteral("Widget"));
    // 72 is the sum of three rows of 24: file name, standard and conditions. The maximum of 500
    // leaves room for a condition list that needs several rows.
    body->setMinimumHeight(72);
    body->setMaximumHeight(500);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    auto* fileRow = new QWidget(body);
    fileRow->setObjectName(QStringLiteral("filenameWidget"));
    fileRow->setMaximumHeight(24);
    auto* fileLayout = new QHBoxLayout(fileRow);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    auto* fileCaption = new QLabel(tr("Filename:"), fileRow);
    fileCaption->setObjectName(QStringLiteral("_fileName%1Label_2").arg(QLatin1Char(which)));
    fileCaption->setFixedSize(180, 24);
    fileCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fileName = new QLabel(fileRow);
    fileName->setObjectName(set + QStringLiteral("FileNameLabel"));
    // Caption and name need 180 + 246 = 426, which fits the 435 left of the 450 column after its
    // side margins of 10 and 5.
    fileName->setMinimumWidth(246);
    fileLayout->addWidget(fileCaption);
    fileLayout->addWidget(fileName, 1);
    standard = new MeasurementConditionWidget(body);
    standard->setObjectName(set + QStringLiteral("MeasurementConditionWidget"));
    standard->setFixedHeight(24);
    conditions = new IlluminationConditionWidget(body);
    conditions->setObjectName(set + QStringLiteral("IlluminationConditionWidget"));
    conditions->setMinimumHeight(24);
    conditions->setMaximumHeight(500);
    bodyLayout->addWidget(fileRow);
    bodyLayout->addWidget(standard);
    bodyLayout->addWidget(conditions);
  };
  half('A', dataSetAHeader, dataSetAButton, dataSetAWidget, dataSetAFileNameLabel, dataSetAMeasurementConditionWidget,
       dataSetAIlluminationConditionWidget);
  half('B', dataSetBHeader, dataSetBButton, dataSetBWidget, dataSetBFileNameLabel, dataSetBMeasurementConditionWidget,
       dataSetBIlluminationConditionWidget);
  grid->addWidget(dataSetAHeader, 3, 0);
  grid->addWidget(dataSetAWidget, 4, 0);
  grid->addWidget(dataSetBHeader, 5, 0);
  grid->addWidget(dataSetBWidget, 6, 0);
  // The empty row below the halves takes all spare height, so the headers stay at the top when a
  // body is folded or a half is hidden.
  grid->setRowStretch(7, 1);
  outer->addWidget(control, 0, 0);

  auto* chartColumn = new QWidget(this);
  chartColumn->setObjectName(QStringLiteral("_colorChartWidget"));
  chartColumn->setMinimumWidth(300);
  chartColumn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* chartLayout = new QVBoxLayout(chartColumn);
  chartLayout->setContentsMargins(30, 30, 30, 60);
  auto* frame = new QWidget(chartColumn);
  frame->setObjectName(QStringLiteral("widget"));
  frame->setStyleSheet(QStringLiteral("miniframe"));
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->setContentsMargins(20, 20, 20, 20);
  _reflectionContainerWidget = new ReflectionContainerWidget(frame);
  _reflectionContainerWidget->setObjectName(QStringLiteral("_reflectionContainerWidget"));
  frameLayout->addWidget(_reflectionContainerWidget);
  chartLayout->addWidget(frame);
  outer->addWidget(chartColumn, 0, 1);
}

void DataSetView::onDataSetAButtonClicked(bool checked) { dataSetAWidget->setVisible(checked); }

void DataSetView::onDataSetBButtonClicked(bool checked) { dataSetBWidget->setVisible(checked); }

void DataSetView::onSaveButtonPressed(Step) {}

// Reacts only to the step that belongs to this page's role, so both pages can receive the same
// import request and just one opens a dialog. With role 1, for example, a request for DataSetB
// returns at once.
void DataSetView::onImportButtonPressed(Step step) {
  if (!((step == kDataSetAStep && role_ == 1) || (step == kDataSetBStep && role_ == 2))) return;
  const QString path = selectMeasurementFile();
  // An empty path means that no file was chosen; nothing is emitted and the present data stays.
  if (path.isEmpty()) return;
  if (role_ == 1)
    emit sgLoadInDataSetAPage(path);
  else
    emit sgLoadInDataSetBPage(path);
}

QString DataSetView::selectMeasurementFile() {
  // The seven suffixes are filled in by one arg call, in order from %1 to %7, so a translation
  // must keep every placeholder. Two semicolons separate the entries of the list.
  const QString filter =
      tr("Measurement files (*%1);;CGATS files (*%2);;CxF files (*%3);;ICC Profiles (*%4);;ICC Profiles (*%5);;"
         "Measurement files (*%6);;Measurement files (*%7)")
          .arg(QStringLiteral(".mxf"), QStringLiteral(".txt"), QStringLiteral(".cxf"), QStringLiteral(".icc"),
               QStringLiteral(".icm"), QStringLiteral(".cmxf"), QStringLiteral(".rmxf"));
  // The dialog's start folder depends on the colour space of the running workflow's test chart.
  return ChartFileDialog::getOpenFileName(this, tr("Select measurement data"),
                                          WorkspaceUtilities::measurementsPath(RunningWorkflow::testChartColorSpace()),
                                          filter);
}

// Takes back the finished mark of this page's own step only, although the controls of both halves
// are emptied. The swatches are not touched here; the next showDataSet replaces them.
void DataSetView::reset() {
  emit sgWorkflowStepSetGreen(role_ == 1 ? kDataSetAStep : kDataSetBStep, false);
  // Clearing the name also matters to resetEmptyDataSets, which takes an empty name label as the
  // sign that a half has no data.
  dataSetAFileNameLabel->clear();
  dataSetAMeasurementConditionWidget->clear();
  dataSetAIlluminationConditionWidget->clear();
  dataSetBFileNameLabel->clear();
  dataSetBMeasurementConditionWidget->clear();
  dataSetBIlluminationConditionWidget->clear();
}

// Rebuilds the whole page from the model each time it is shown, so it is current even if no update
// signal came before.
void DataSetView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  onUpdateView();
}

void DataSetView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitChart();
}

// fitInView sets the zoom once and does not follow later size changes, so it is called again after
// every resize and after every redraw. Keeping the aspect ratio leaves the cells square.
void DataSetView::fitChart() { view_->fitInView(QRectF(0, 0, kSceneSide, kSceneSide), Qt::KeepAspectRatio); }

// Loads one half's selector from the model. If the model has no choices to give, the selector
// keeps what it had.
void DataSetView::refreshConditions(int role) {
  if (!model_) return;
  IlluminationConditionWidget* widget =
      role == 1 ? dataSetAIlluminationConditionWidget : dataSetBIlluminationConditionWidget;
  KvCT::IlluminationModeList choices;
  if (!model_->getMeasurementConditionChoices(role, choices)) return;
  // The model's condition first: filled without one, the widget offers its
  // default, which would overwrite the condition the loaded file chose.
  widget->setMeasurementConditionSelection(static_cast<eIlluminationMode>(model_->getSelectedMeasurementCondition(role)));
  widget->setMeasurementConditions(choices);
  // The warning texts always go in the same order, entry 0 before entry 1, whichever half is being
  // filled. Without a workflow the selector is filled but its warning is left alone.
  if (WorkFlow* workflow = WorkFlow::getInstance())
    widget->setWarning(workflow->mismatchMessage, workflow->dataSetLabel[0] + QLatin1Char(':'),
                       workflow->conditionName[0], workflow->dataSetLabel[1] + QLatin1Char(':'),
                       workflow->conditionName[1]);
}

// Refreshes the selectors of both halves but draws only the data set of this page's role, since
// there is one scene for both.
void DataSetView::onUpdateView() {
  dataSetBMeasurementConditionWidget->onUpdateWidget();
  refreshConditions(2);
  if (role_ == 2) {
    // The order counts: showDataSet writes the file name, and resetEmptyDataSets then clears the
    // halves without one. Swapped, the first load would lose the conditions that were just filled
    // in.
    showDataSet(2);
    resetEmptyDataSets();
  }
  dataSetAHeader->setVisible(role_ != 2);
  dataSetAWidget->setVisible(role_ != 2);
  dataSetBHeader->setVisible(role_ == 2);
  dataSetBWidget->setVisible(role_ == 2);
  dataSetAMeasurementConditionWidget->onUpdateWidget();
  refreshConditions(1);
  if (role_ != 2) {
    showDataSet(1);
    resetEmptyDataSets();
  }
}

// Replaces all swatches with those of the given data set and writes its file name and calibration
// standard into the matching half.
void DataSetView::showDataSet(int role) {
  if (!model_) return;
  const QList<KvCT::Patch>& patches = role == 1 ? model_->getDataSetA() : model_->getDataSetB();
  const int n = patches.size();
  // The old swatches go and the count is sent before the test for an empty list, so an empty data
  // set gives a blank chart and a count of "0".
  scene_->clear();
  emit sgUpdateMetaInfo(QString::number(n));
  if (n == 0) return;
  QLabel* fileName = role == 1 ? dataSetAFileNameLabel : dataSetBFileNameLabel;
  // Only the last part of the path is shown, without its folders.
  fileName->setText(QFileInfo(role == 1 ? model_->getDataSetAFileName() : model_->getDataSetBFileName()).fileName());
  // The first patch decides how every swatch is drawn.
  KvCT::ColorValue* target = nullptr;
  const KvCT::Patch& first = patches.first();
  // Target and measured colour is the default. The chart falls back to measured alone when the
  // first patch yields no target colour but has at least one measurement; with neither, the
  // default stays.
  int mode = ColorSample::TargetAndMeasured;
  if (!(first.targetColor(target) && target) && first.measuredColorCount() > 0) mode = ColorSample::Measured;
  // Adding one after rounding down makes columns times columns larger than n, so there are never
  // more rows than columns and the grid fits the square. For 24 patches the root 4.9 gives 5
  // columns, with cells of 2000; for 25 it gives 6, with cells of 1666.
  const int columns = int(std::sqrt(double(n))) + 1;
  const int cell = kSceneSide / columns;
  for (int k = 0; k < n; ++k) {
    auto* sample = new ColorSample(patches.at(k), cell, view_);
    sample->displayMode = mode;
    // Fills row by row from the top left. With 5 columns and cells of 2000, patch 7 lands in
    // column 2 and row 1, at 4000, 2000.
    sample->setPos((k % columns) * cell, (k / columns) * cell);
    scene_->addItem(sample);
  }
  fitChart();
  // Runs after the swatches are placed and the zoom is set, so the reflection is updated from the
  // finished chart.
  _reflectionContainerWidget->updateReflection();
  // Data set A shows the chart's own calibration standard, B its target calibration, each through
  // a different setter. Without a chart the standard is left unchanged.
  if (TestChartInfo* chart = model_->testChartInfo()) {
    if (role == 1)
      dataSetAMeasurementConditionWidget->setDeviceCalibrationStandard(chart->getCalibrationStandard());
    else
      dataSetBMeasurementConditionWidget->setFileCalibrationStandard(chart->getTargetCalibration());
  }
}

// Looks at both halves, not just the visible one. On the page with role 1 the name label of B is
// never filled, so whatever onUpdateView put into B's selector is cleared again here.
void DataSetView::resetEmptyDataSets() {
  if (dataSetAFileNameLabel->text().isEmpty()) {
    dataSetAMeasurementConditionWidget->clear();
    dataSetAIlluminationConditionWidget->clear();
  }
  if (dataSetBFileNameLabel->text().isEmpty()) {
    dataSetBMeasurementConditionWidget->clear();
    dataSetBIlluminationConditionWidget->clear();
  }
}

// Shared end of both selector slots; the role says which data set's condition is stored in the
// model.
void DataSetView::setIlluminationMode(int role, eIlluminationMode imode) {
  // The user's pick must not raise the mismatch question.
  WorkFlow* workflow = WorkFlow::getInstance();
  // The model records the choice in the current workflow; without one there
  // is nothing to record it in.
  if (!workflow || !model_) return;
  // The check has to be off while the model takes the new condition and on again afterwards, so no
  // return may be added between the two calls.
  workflow->setMismatchCheckEnabled(false);
  model_->setSelectedMeasurementCondition(role, imode);
  workflow->setMismatchCheckEnabled(true);
}

void DataSetView::onSetDataSetAIlluminationMode(eIlluminationMode imode) { setIlluminationMode(1, imode); }

void DataSetView::onSetDataSetBIlluminationMode(eIlluminationMode imode) { setIlluminationMode(2, imode); }
