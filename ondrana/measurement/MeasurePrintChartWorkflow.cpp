/*
 * Runs the workflow that measures a chart without target values, described just by a grid of rows
 * and columns. The measurement model works directly on chart_, so setup() has to create it before
 * views are attached or files are saved and loaded. Changing the row or column count alters the
 * numbers alone; rebuildChartPatches() then fills the grid with copies of one placeholder patch.
 * Saving writes the geometry, device and mode as text attributes, and loading brings the geometry
 * back before the readings are laid on it.
 */
#include "measurement/MeasurePrintChartWorkflow.h"

#include "widgets/ColorSample.h"
#include "common/ConnectionHelpers.h"
#include "formats/cxf3/Cxf3MeasurementOnlyFile1_1.h"
#include "measurement/DefinePatchChartView.h"
#include "core/DeviceColorValues.h"
#include "instruments/DeviceSDKWrapper.h"
#include "engine/Exception.h"
#include "core/Logger.h"
#include "measurement/NoTestChartMeasurementModel.h"
#include "core/PatchCollection.h"
#include "core/PatchVec.h"
#include "core/Settings.h"
#include "workflow/WorkflowModel.h"

#include "workflow/WorkflowView.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QSet>

#include <limits>
#include <memory>

MeasurePrintChartWorkflow::MeasurePrintChartWorkflow(WorkflowKind workflowType, QObject* parent)
    : WorkFlow(workflowType, parent), workflowType_(workflowType) {
  setUsesPrinterAndPaper(false);
}

// The model was given the address of chart_, so it is deleted here while the chart still exists.
MeasurePrintChartWorkflow::~MeasurePrintChartWorkflow() { delete model_; }

// Null both when there is no current workflow to be had, which the base reports by throwing, and
// when the current one is of another class.
MeasurePrintChartWorkflow* MeasurePrintChartWorkflow::getInstance() {
  try {
    return qobject_cast<MeasurePrintChartWorkflow*>(WorkFlow::getInstance());
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Replaces the model, so pointers handed out earlier by measurementModel() or
// measurementDocument() become invalid and signal connections to the old model are gone.
void MeasurePrintChartWorkflow::createMeasurementModel(int flag) {
  delete model_;
  model_ = new NoTestChartMeasurementModel(&chart_, flag);
}

MeasurementModel* MeasurePrintChartWorkflow::measurementModel() { return model_; }

MeasurementDocumentModel* MeasurePrintChartWorkflow::measurementDocument() { return model_; }

// Looks up by this workflow's own kind, whereas the choices sent to the view are those of
// WorkflowKind::MeasureChart.
MeasurementDeviceMap_t MeasurePrintChartWorkflow::deviceMap() const {
  return DeviceSDKWrapper::chartInstrumentNamesForWorkflow(workflowType_);
}

// The model comes first because attachViews() connects to it. Grey 150, 150, 150 is the colour
// given to the placeholder patch that is copied into each cell.
void MeasurePrintChartWorkflow::setup() {
  createMeasurementModel(0);
  chart_.colorSpace = WorkflowModel::testChartColorSpace();
  if (!targetPatch_.addTargetColor(KvCT::RgbColorValue(150, 150, 150)))
    logError(LOG_LOCATION, QStringLiteral("addTargetColor() failed."));
  // 18 rows by 28 columns make 504 cells, but no patch is created until rebuildChartPatches()
  // runs.
  setNumberPatchRows(18);
  setNumberPatchColumns(28);
}

// Hands the device choices to the view directly, since attachViews() calls this before it connects
// sgSetDeviceChoices.
void MeasurePrintChartWorkflow::prepareDefineChartPage() {
  gDefinePatchChartView->setEditMode(false);
  gDefinePatchChartView->onSetDeviceChoices(
      DeviceSDKWrapper::chartInstrumentNamesForWorkflow(WorkflowKind::MeasureChart));
}

// Without the chart view nothing is attached, the base class's views included; detachViews() tests
// the same pointer, so the two stay paired. The connections made here have to be matched there.
void MeasurePrintChartWorkflow::attachViews() {
  if (!gDefinePatchChartView)
    return;
  prepareDefineChartPage();
  assertConnect(model_, SIGNAL(sgTestChartInfoUpdated()), gDefinePatchChartView, SLOT(onTestChartInfoUpdated()));
  if (WorkflowView* pane = gWorkflowView)
    connect(this, &MeasurePrintChartWorkflow::sgWorkflowStepSetGreen, pane, &WorkflowView::onWorkflowStepSetGreen);
  assertConnect(this, SIGNAL(sgSetDeviceChoices(MeasurementDeviceMap_t)), gDefinePatchChartView,
                SLOT(onSetDeviceChoices(MeasurementDeviceMap_t)));
  // Sent after the pane is connected, so that it starts with the measurement step not marked done.
  emit sgWorkflowStepSetGreen(Step::Measurement, false);
  WorkFlow::attachViews();
}

// Must run while model_ is still the object that attachViews() connected, because the disconnect
// names it as the sender.
void MeasurePrintChartWorkflow::detachViews() {
  if (!gDefinePatchChartView)
    return;
  assertDisconnect(model_, SIGNAL(sgTestChartInfoUpdated()), gDefinePatchChartView, SLOT(onTestChartInfoUpdated()));
  // The step signal reaches the pane through its one connection there.
  if (gWorkflowView)
    disconnect(this, &MeasurePrintChartWorkflow::sgWorkflowStepSetGreen, gWorkflowView, nullptr);
  assertDisconnect(this, SIGNAL(sgSetDeviceChoices(MeasurementDeviceMap_t)), gDefinePatchChartView,
                   SLOT(onSetDeviceChoices(MeasurementDeviceMap_t)));
  WorkFlow::detachViews();
}

// Zero is accepted and gives an empty grid. A refused count leaves the chart's present value in
// place, and the patches are not rebuilt in either case.
bool MeasurePrintChartWorkflow::setNumberPatchRows(int rows) {
  if (rows < 0 || rows > TestChartInfo::kMaxPatchRows) {
    logError(LOG_LOCATION, QStringLiteral("MeasurePrintChartWorkflow: %1 rows refused; a chart holds 0 to %2 rows.")
                               .arg(rows)
                               .arg(TestChartInfo::kMaxPatchRows));
    return false;
  }
  chart_.setNumberPatchRows(rows);
  return true;
}

bool MeasurePrintChartWorkflow::setNumberPatchColumns(int columns) {
  if (columns < 0 || columns > TestChartInfo::kMaxPatchColumns) {
    logError(LOG_LOCATION, QStringLiteral("MeasurePrintChartWorkflow: %1 columns refused; a chart holds 0 to %2 columns.")
                               .arg(columns)
                               .arg(TestChartInfo::kMaxPatchColumns));
    return false;
  }
  chart_.setNumberPatchColumns(columns);
  return true;
}

int MeasurePrintChartWorkflow::numberPatchPages() const {
  // The grid fills page 1 only, so the page count the user set is kept in
  // the record; a record without one counts the pages its patches fill.
  const int stored = chart_.getNumberPatchPages();
  return stored > 0 ? stored : chart_.getNumberOfPages();
}

bool MeasurePrintChartWorkflow::geometryWithinLimits(const TestChartInfo& chart) {
  return TestChartInfo::geometryWithinLimits(chart.getNumberPatchRows(), chart.getNumberPatchColumns());
}

void MeasurePrintChartWorkflow::clearChartPatches() { chart_.clearPatches(); }

void MeasurePrintChartWorkflow::clearMeasurements() {
  if (!model_)
    return;
  KvCT::PatchVec(model_->patches()).clearMeasurements();
}

// The argument is purely an output: whatever it held is replaced by a copy of this workflow's
// freshly laid chart, which itself loses its earlier patches.
void MeasurePrintChartWorkflow::layChartOnGrid(TestChartInfo& chart) {
  rebuildChartPatches();
  chart = chart_;
}

// Patches are cleared before the limits are tested, so a refused grid leaves the chart empty
// rather than holding patches of an older geometry.
void MeasurePrintChartWorkflow::rebuildChartPatches() {
  chart_.clearPatches();
  const int rows = numberPatchRows();
  const int columns = numberPatchColumns();
  if (!geometryWithinLimits(chart_)) {
    logError(LOG_LOCATION, QStringLiteral("MeasurePrintChartWorkflow: a grid of %1 x %2 patches refused.").arg(rows).arg(columns));
    return;
  }
  QList<KvCT::Patch> patches;
  patches.reserve(rows * columns);
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      KvCT::Patch patch(targetPatch_);
      patch.location().setPage(1);
      patch.location().setRow(row);
      patch.location().setColumn(column);
      // Ids run down each column, starting from 0. With 18 rows, column 2 and row 5 give 2 * 18 +
      // 5 = 41, and the default grid of 18 by 28 ends at 503. The loops run in the same order, so
      // a patch's id equals its index in the list.
      patch.location().setSampleId(column * rows + row);
      patches.append(patch);
    }
  }
  chart_.setCorePatches(patches);
}

// Each cell is 10 units square. A grid of 18 rows and 28 columns gives a scene of 280 by 180 and a
// fit rectangle of 290 by 190, the extra 10 leaving some margin. Both are set before the limits
// are tested, so a refused grid still yields a sized, empty scene.
void MeasurePrintChartWorkflow::drawChartPreview(QGraphicsScene* scene, const QTransform& transform, QRectF& fitRect) {
  Q_UNUSED(transform);
  const int rows = numberPatchRows();
  const int columns = numberPatchColumns();
  scene->setSceneRect(0, 0, columns * 10, rows * 10);
  fitRect.setWidth(columns * 10 + 10);
  fitRect.setHeight(rows * 10 + 10);
  // The scene owns its items: clear() deletes the samples of the previous drawing, and addItem()
  // below hands over the new ones.
  scene->clear();
  if (!geometryWithinLimits(chart_))
    return;
  // Display colours are cached in the colour values and travel with copies:
  // worked out once here, not once per sample.
  targetPatch_.createAllRGB();
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      auto* sample = new ColorSample(KvCT::Patch(targetPatch_), 10);
      sample->setPenWidth(0);
      sample->setColor(Qt::black);
      sample->setPos(j * 10, i * 10);
      scene->addItem(sample);
    }
  }
}

// The caller's map is read and not changed; this workflow's entries go into a copy. The file
// receives two sets, the current workflow's attributes and that extended copy.
bool MeasurePrintChartWorkflow::saveAttributes(const QString& path, QMap<QString, QString>& attributes) {
  QMap<QString, QString> copy = attributes;
  if (!saveCustomAttributes(copy))
    return false;
  if (!model_)
    return false;
  std::unique_ptr<Cxf3MeasurementOnlyFile1_1> document(
      Cxf3MeasurementOnlyFile1_1::create(path, Cxf3PatchSetFile::kVersion1_1));
  if (!document)
    return false;
  document->setSession(WorkflowModel::session());
  try {
    // The current workflow's attributes follow the caller's in the file.
    QMap<QString, QString> workflowAttributes;
    if (!WorkFlow::getInstance()->saveCustomAttributes(workflowAttributes))
      return false;
    document->setWorkflowAttributes(workflowAttributes);
    return document->saveWorkflow(*model_, copy);
  } catch (const Exception& error) {
    logError(LOG_LOCATION, error.message());
    return false;
  }
}

// Opens the file twice. The first pass reads the stored row and column counts and sets the grid;
// the second loads the measurements, with the grid callback laying the chart to those counts. If
// the first pass cannot parse the file or read its attributes, the second still runs on the
// present grid.
bool MeasurePrintChartWorkflow::loadAttributes(const QString& path, QMap<QString, QString>& attributes) {
  if (!model_)
    return false;
  try {
    int version = 0;
    // The grid is rebuilt from the file's own rows and columns before its
    // measurements are laid on it, so that the patches match the geometry;
    // a file refused after that gives the grid back.
    const int previousRows = numberPatchRows();
    const int previousColumns = numberPatchColumns();
    {
      // Lives in its own block so that this reader is gone before the same path is opened again.
      std::unique_ptr<Cxf3MeasurementOnlyFile1_1> first(Cxf3MeasurementOnlyFile1_1::open(path, version));
      if (!first)
        return false;
      QMap<QString, QString> stored;
      if (first->parse() && first->readCustomAttributes(stored)) {
        // Keys match whatever their case. A null string stands for a missing key, which differs
        // from a key whose value is empty; the tests below rely on isNull() for that.
        const auto value = [&stored](const char* key) {
          for (auto it = stored.constBegin(); it != stored.constEnd(); ++it)
            if (it.key().compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
              return it.value();
          return QString();
        };
        const QString rows = value("NumberPatchRows");
        const QString columns = value("NumberPatchColumns");
        // A count that is no number refuses the file before the grid is
        // touched: read as 0, it laid the chart out anew.
        QString damage = TestChartInfo::attributeDamage(stored);
        if (damage.isEmpty() && !rows.isNull() && !columns.isNull()) {
          damage = TestChartInfo::layoutCountDamage(QStringLiteral("NumberPatchRows"), rows);
          if (damage.isEmpty())
            damage = TestChartInfo::layoutCountDamage(QStringLiteral("NumberPatchColumns"), columns);
        }
        if (!damage.isEmpty()) {
          logError(LOG_LOCATION, damage);
          CxfIO::showDamage(path, damage);
          return false;
        }
        // The geometry is taken when both counts are present; with just one of them the current
        // grid stays.
        if (!rows.isNull() && !columns.isNull()) {
          if (!setNumberPatchRows(*TestChartInfo::wholeNumber(rows, TestChartInfo::kMaxPatchRows)) ||
              !setNumberPatchColumns(*TestChartInfo::wholeNumber(columns, TestChartInfo::kMaxPatchColumns))) {
            // The rows may already have been changed when the columns are refused, so both counts
            // are put back.
            setNumberPatchRows(previousRows);
            setNumberPatchColumns(previousColumns);
            return false;
          }
        }
      }
    }
    std::unique_ptr<Cxf3MeasurementOnlyFile1_1> document(Cxf3MeasurementOnlyFile1_1::open(path, version));
    if (!document)
      return false;
    document->setSession(WorkflowModel::session());
    document->setChartGrid(&WorkFlow::layOnCurrentGrid);
    const bool loaded = document->loadWorkflow(*model_, attributes);
    if (loaded)
      if (WorkflowModel* workflowModel = WorkflowModel::instance())
        workflowModel->updateFromAttributeMap(attributes);
    // Destroys the reader before the grid is restored or the views are told of the result.
    document.reset();
    if (!loaded) {
      setNumberPatchRows(previousRows);
      setNumberPatchColumns(previousColumns);
      return false;
    }
  } catch (const Exception& error) {
    logError(LOG_LOCATION, error.message());
    return false;
  }
  // A load that succeeded still counts as failed if the resulting geometry is out of range, and
  // the step is then not marked done.
  if (!geometryWithinLimits(chart_))
    return false;
  // The step turns green for readings of the current session; a file holding just an empty grid
  // leaves it as it was.
  if (chart_.hasMeasuredCorePatches(WorkflowModel::session()))
    emit sgWorkflowStepSetGreen(Step::Measurement, true);
  updateDeviceChoices();
  return true;
}

// Device, mode and colour space are written as display names looked up from their codes, not as
// the codes themselves. Changing a name in those tables therefore affects how
// loadCustomAttributes() understands existing files.
bool MeasurePrintChartWorkflow::saveCustomAttributes(QMap<QString, QString>& attributes) {
  if (!WorkFlow::saveCustomAttributes(attributes)) {
    logError(LOG_LOCATION, QStringLiteral("saveCustomAttributes() failed."));
    return false;
  }
  attributes.insert(QStringLiteral("NumberPatchRows"), QString::number(numberPatchRows()));
  attributes.insert(QStringLiteral("NumberPatchColumns"), QString::number(numberPatchColumns()));
  attributes.insert(QStringLiteral("NumberPatchPages"), QString::number(numberPatchPages()));
  attributes.insert(QStringLiteral("ColorSpace"), Settings::deviceColorSpaceChoices.value(chart_.colorSpace));
  attributes.insert(QStringLiteral("MeasurementDevice"), chart_.getMeasurementDeviceName());
  attributes.insert(QStringLiteral("MeasurementDeviceSerialNumber"),
                    QString::number(chart_.getMeasurementDeviceSerialNumber()));
  attributes.insert(QStringLiteral("MeasurementMode"), DeviceSDKWrapper::scanModeNames().value(chart_.getMeasurementMode()));
  return true;
}

// Works in two passes over the attributes: the first checks the three layout counts and returns
// before any of them is applied, the second applies the values. False can still come back after
// values were set, when a count is out of range or a required key is missing.
bool MeasurePrintChartWorkflow::loadCustomAttributes(const QMap<QString, QString>& attributes) {
  if (!WorkFlow::loadCustomAttributes(attributes)) {
    logError(LOG_LOCATION, QStringLiteral("loadCustomAttributes() failed."));
    return false;
  }
  const QStringList requiredKeys = {QStringLiteral("NumberPatchRows"), QStringLiteral("NumberPatchColumns"),
                                    QStringLiteral("NumberPatchPages"), QStringLiteral("MeasurementDevice"),
                                    QStringLiteral("MeasurementDeviceSerialNumber"), QStringLiteral("MeasurementMode")};
  // Starts with all six required keys and loses each one as it is met; what is left at the end was
  // absent from the attributes.
  QSet<QString> missing(requiredKeys.begin(), requiredKeys.end());
  bool accepted = true;
  const auto is = [](const QString& key, const char* name) { return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
  // The layout counts are read whole or not at all: one that is no number
  // would read as 0 and lay the chart out anew.
  for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it) {
    for (const char* count : {"NumberPatchRows", "NumberPatchColumns", "NumberPatchPages"}) {
      if (!is(it.key(), count))
        continue;
      // The caller's document has told the user of its damage; this names it
      // in the log and takes nothing.
      if (const QString damage = TestChartInfo::layoutCountDamage(QLatin1String(count), it.value()); !damage.isEmpty()) {
        logError(LOG_LOCATION, QStringLiteral("MeasurePrintChartWorkflow: the chart's settings were not read: %1").arg(damage));
        return false;
      }
    }
  }
  // Parsed against the largest int, so that a whole number beyond the chart's limits reaches the
  // setters, which log it and refuse it.
  const auto count = [](const QString& value) { return *TestChartInfo::wholeNumber(value, std::numeric_limits<int>::max()); };
  for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it) {
    const QString& key = it.key();
    const QString& value = it.value();
    if (is(key, "NumberPatchRows")) {
      // The setter stands before && so that it runs even if an earlier count was refused; the
      // other way round, short-circuiting would skip it.
      accepted = setNumberPatchRows(count(value)) && accepted;
    } else if (is(key, "NumberPatchColumns")) {
      accepted = setNumberPatchColumns(count(value)) && accepted;
    } else if (is(key, "NumberPatchPages")) {
      setNumberPatchPages(count(value));
    } else if (is(key, "MeasurementDevice")) {
      // The devices of this workflow's own type: a reference chart's chart
      // reader keeps its code.
      chart_.setMeasurementDevice(deviceMap().key(value, eMeasurementDeviceNone));
    } else if (is(key, "MeasurementMode")) {
      // Turns the stored name back into its code; a name the table does not know becomes mode 1.
      chart_.setMeasurementMode(DeviceSDKWrapper::scanModeNames().key(value, 1));
    } else if (!is(key, "MeasurementDeviceSerialNumber")) {
      // Keys outside the required six skip the bookkeeping below. The serial number falls through
      // to it, as its presence is required too.
      continue;
    }
    for (const QString& required : requiredKeys)
      if (is(key, required.toLatin1().constData())) missing.remove(required);
  }
  if (!missing.isEmpty()) {
    QString names;
    for (const QString& key : missing) names += key + QLatin1Char(' ');
    logError(LOG_LOCATION,
             QStringLiteral("MeasurePrintChartWorkflow: missing attributes { %1 }. Some state will not be restored.").arg(names));
    return false;
  }
  return accepted;
}

// Takes over a chart's layout without its readings. The definition is accepted if the chart and
// its attributes can both be read and its geometry is within limits; otherwise the user gets an
// error message.
bool MeasurePrintChartWorkflow::importChartDefinition(const QString& path) {
  std::unique_ptr<Cxf3MeasurementOnlyFile1_1> document;
  bool read = false;
  TestChartInfo chart;
  QMap<QString, QString> attributes;
  try {
    int version = 0;
    document.reset(Cxf3MeasurementOnlyFile1_1::open(path, version));
    if (!document)
      return false;
    document->setWithMeasurements(false);
    document->setSession(WorkflowModel::session());
    document->setChartGrid(&WorkFlow::layOnCurrentGrid);
    // Read into a copy: a refused definition leaves the chart as it was.
    chart = chart_;
    read = document->loadTestChart(chart, WorkflowModel::workflowKind()) && document->customAttributes(attributes) &&
           geometryWithinLimits(chart);
  } catch (const Exception& error) {
    logError(LOG_LOCATION, error.message());
    read = false;
  }
  if (read) {
    // Assigned into the existing object, because the model keeps a pointer to chart_ and has to
    // see the new content.
    chart_ = chart;
    loadCustomAttributes(attributes);
    // A definition carries the geometry, not the cells: the grid follows it.
    rebuildChartPatches();
  } else {
    showError(QCoreApplication::translate("MeasurePrintChartWorkflow", "Error loading chart."));
  }
  document.reset();
  if (!read)
    return false;
  // The model's view is refreshed after the patches have been rebuilt, so that it shows the new
  // grid.
  if (model_)
    model_->updateView(false);
  return true;
}

// Reaches the chart view through the connection made in attachViews(); before that, or after
// detachViews(), that view does not hear it.
void MeasurePrintChartWorkflow::updateDeviceChoices() {
  emit sgSetDeviceChoices(DeviceSDKWrapper::chartInstrumentNamesForWorkflow(WorkflowKind::MeasureChart));
}
