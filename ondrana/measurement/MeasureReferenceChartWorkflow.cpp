/*
 * Drives a chart whose patches come from a measurement document, from page wiring through loading
 * and saving to the preview. The model, the device choices and the preview share the record
 * chart_. Both imports go through one private method that works on a copy and replaces chart_ only
 * once the file is accepted, while loadAttributes reads through the model. setup() has to run
 * before attributes are saved or loaded, since both return false without a model.
 */
#include "measurement/MeasureReferenceChartWorkflow.h"

#include "widgets/ColorSample.h"
#include "common/ConnectionHelpers.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "measurement/DefinePatchChartView.h"
#include "instruments/DeviceSDKWrapper.h"
#include "engine/Exception.h"
#include "core/Logger.h"
#include "measurement/NoTestChartMeasurementModel.h"
#include "workflow/WorkflowModel.h"
#include "core/Step.h"


#include <QGraphicsScene>

#include <algorithm>
#include <memory>

MeasureReferenceChartWorkflow::MeasureReferenceChartWorkflow(WorkflowKind workflowType, QObject* parent)
    : MeasurePrintChartWorkflow(workflowType, parent) {}

MeasureReferenceChartWorkflow* MeasureReferenceChartWorkflow::getInstance() {
  try {
    // The cast yields null for a workflow of another kind; the handler below turns an exception
    // from the lookup into null too.
    return qobject_cast<MeasureReferenceChartWorkflow*>(WorkFlow::getInstance());
  } catch (const std::exception&) {
    return nullptr;
  }
}

void MeasureReferenceChartWorkflow::setup() {
  createMeasurementModel(1);
  // Zero passes the range check, so the chart starts empty: with one page the preview is then 1 ×
  // (0 + 10) - 10 = 0 wide and 0 high.
  setNumberPatchRows(0);
  setNumberPatchColumns(0);
}

void MeasureReferenceChartWorkflow::prepareDefineChartPage() {
  // The page pointer is used unchecked here; attachViews has returned early when there is no page.
  gDefinePatchChartView->setEditMode(true);
  gDefinePatchChartView->onSetDeviceChoices(
      DeviceSDKWrapper::chartInstrumentNamesForWorkflow(WorkflowKind::MeasureReferenceChart));
}

void MeasureReferenceChartWorkflow::attachViews() {
  if (!gDefinePatchChartView)
    return;
  // The frame's Load button.
  connectFramePages(true);
  assertConnect(this, SIGNAL(sgUpdateView()), gDefinePatchChartView, SLOT(onUpdateView()));
  // The base class calls the overridden prepareDefineChartPage from here, so the page is set up
  // for reference charts.
  MeasurePrintChartWorkflow::attachViews();
}

void MeasureReferenceChartWorkflow::detachViews() {
  if (!gDefinePatchChartView)
    return;
  // Mirrors attachViews: a connection left in place would make the page update twice per signal
  // after the next attach.
  connectFramePages(false);
  assertDisconnect(this, SIGNAL(sgUpdateView()), gDefinePatchChartView, SLOT(onUpdateView()));
  MeasurePrintChartWorkflow::detachViews();
}

bool MeasureReferenceChartWorkflow::canImport(Step step) {
  return step == Step::Measurement || step == Step::DefineChart;
}

bool MeasureReferenceChartWorkflow::checkImport(TestChartInfo* chart) { return checkColorSpace(chart); }

void MeasureReferenceChartWorkflow::updateDeviceChoices() {
  // Read from chart_ at call time, so callers replace the record first. Kinds 11 and 14 still
  // count as chart readers, 10 and 15 do not.
  const int instrument = chart_.instrumentKind();
  if (instrument >= 11 && instrument <= 14)
    emit sgSetDeviceChoices(DeviceSDKWrapper::chartReaderModelNames());
  else
    emit sgSetDeviceChoices(DeviceSDKWrapper::rowInstrumentNames());
}

bool MeasureReferenceChartWorkflow::saveAttributes(const QString& path, QMap<QString, QString>& attributes) {
  if (!model_)
    return false;
  try {
    std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::create(path, true, Cxf3PatchSetFile::kVersion1_1));
    if (!document)
      return false;
    document->setSession(WorkflowModel::session());
    return document->saveWorkflow(*model_, attributes);
  } catch (const Exception& error) {
    logError(LOG_LOCATION, error.message());
    return false;
  }
}

bool MeasureReferenceChartWorkflow::loadAttributes(const QString& path, QMap<QString, QString>& attributes) {
  if (!model_)
    return false;
  try {
    int version = 0;
    std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::open(path, version));
    if (!document)
      return false;
    document->setSession(WorkflowModel::session());
    document->setWorkflowAttributesModel(WorkflowModel::instance());
    const bool loaded = document->loadWorkflow(*model_, attributes);
    // Released before the signals below go out, so no slot runs while the document is still held.
    document.reset();
    if (!loaded)
      return false;
  } catch (const Exception& error) {
    logError(LOG_LOCATION, error.message());
    return false;
  }
  // The model works over chart_, so the patches just loaded are found here.
  if (chart_.hasMeasuredCorePatches(WorkflowModel::session()))
    emit sgWorkflowStepSetGreen(Step::Measurement, true);
  model_->setChartGeometry(attributes);
  updateDeviceChoices();
  return true;
}

bool MeasureReferenceChartWorkflow::importChartDefinition(const QString& path) {
  return importMeasurementDocument(path, true);
}

bool MeasureReferenceChartWorkflow::importReferenceMeasurement(const QString& path) {
  return importMeasurementDocument(path, false);
}

bool MeasureReferenceChartWorkflow::importMeasurementDocument(const QString& path, bool withoutMeasurements) {
  std::unique_ptr<Cxf3MeasurementFile> document;
  TestChartInfo chart;
  QMap<QString, QString> attributes;
  bool read = false;
  try {
    int version = 0;
    document.reset(Cxf3MeasurementFile::open(path, version));
    if (!document)
      return false;
    if (withoutMeasurements)
      document->setWithMeasurements(false);
    // Read into a copy: a refused file leaves the chart as it was.
    chart = chart_;
    // Evaluated left to right: the attributes are read only from a chart that loaded, and the size
    // limits are tested last.
    read = document->loadTestChart(chart, WorkflowModel::workflowKind()) && document->customAttributes(attributes) &&
           geometryWithinLimits(chart);
  } catch (const Exception& error) {
    // Only the colour-space check's "Command canceled." passes on.
    logError(LOG_LOCATION, error.message());
    return false;
  }
  // The colour-space check shows its own boxes; its Exception passes on.
  read = read && checkChartColorSpace(&chart);
  if (read) {
    // The record goes first because the custom attributes write rows and columns into chart_; the
    // other way round they would be overwritten. Missing keys do not fail the import, as the
    // result is not used.
    chart_ = chart;
    loadCustomAttributes(attributes);
    if (model_)
      model_->setChartGeometry(attributes);
  }
  document.reset();
  if (!read)
    return false;
  updateDeviceChoices();
  if (model_)
    model_->updateView(false);
  return true;
}

void MeasureReferenceChartWorkflow::drawChartPreview(QGraphicsScene* scene, const QTransform& transform,
                                                     QRectF& fitRect) {
  Q_UNUSED(transform);
  // Cleared before the model test, so an old preview also disappears when there is no model.
  scene->clear();
  if (!model_)
    return;
  const int rows = numberPatchRows();
  const int columns = numberPatchColumns();
  // A chart has at least its first page, also before patches arrive.
  const int pages = std::max(1, numberPatchPages());
  // Equal counts go side by side. With 10 rows, 20 columns and 2 pages, the pages stack to 200
  // wide and 2 × 110 - 10 = 210 high; the subtraction drops the gap after the last page.
  const bool stacked = columns > rows;
  if (stacked) {
    fitRect.setWidth(columns * 10);
    fitRect.setHeight(pages * (rows * 10 + 10) - 10);
  } else {
    fitRect.setWidth(pages * (columns * 10 + 10) - 10);
    fitRect.setHeight(rows * 10);
  }
  scene->setSceneRect(fitRect);
  for (KvCT::Patch& patch : model_->patches()) {
    const auto& location = patch.location();
    if (location.row() < 0 || location.column() < 0)
      continue;
    // Cached in the chart's own patches, so a redraw converts nothing.
    patch.createAllRGB();
    double x = location.column() * 10;
    double y = location.row() * 10;
    // Pages count from 1, so page 1 has no offset; in the 10-row example page 2 starts at y = 110.
    if (stacked)
      y += (location.page() - 1) * (rows * 10 + 10);
    else
      x += (location.page() - 1) * (columns * 10 + 10);
    auto* sample = new ColorSample(patch, 10);
    sample->setPenWidth(0);
    sample->setColor(Qt::black);
    sample->setPos(x, y);
    // The scene takes ownership, and the clear() of the next redraw deletes the sample.
    scene->addItem(sample);
  }
}
