/*
 * Keeps the state of the REZ step between the page, the REZ documents and the chart generator. A
 * worker thread computes the grey patches on a copy of the REZ record, and the finish slot moves
 * them into the shared record and announces the outcome. Documents fill the same records and
 * report through dataLoaded, which raises the same finished signal. The model owns just the
 * worker, so the records and the generator must outlive it.
 */
#include "printerprofile/REZParametersModel.h"

#include "build/PrinterProfileBuild.h"

#include "formats/cxf3/Cxf3REZParametersFile.h"
#include "formats/cxf3/CxfWrapper.h"
#include "core/Logger.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"
#include "measurement/MeasurementModel.h"
#include "workflow/WorkFlow.h"
#include "core/RunningWorkflow.h"
#include "settings/Utilities.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

REZParametersModel::REZParametersModel(CxfWrapper* cxf, TestChartWrapper* chartWrapper, TestChartInfo* chart,
                                       REZInfo* rezInfo)
    : cxf_(cxf), chartWrapper_(chartWrapper), chart_(chart), rezInfo_(rezInfo) {}

REZParametersModel::~REZParametersModel() {
  // A worker still in run uses the generator and the chart record, so it is waited for before it
  // is deleted. Its queued finish signal is no longer delivered, and its result is dropped.
  if (worker_) {
    worker_->wait();
    delete worker_;
  }
}

CreateREZGreyChartThread::CreateREZGreyChartThread(TestChartWrapper* chartWrapper, TestChartInfo* chart,
                                                   REZInfo* rezInfo)
    : chartWrapper_(chartWrapper), chart_(chart), result_(std::make_unique<REZInfo>()) {
  // The copy carries over the record's settings, and the patches are cleared so that none of the
  // previous grey chart is left in the result. A null record leaves a default REZInfo.
  if (rezInfo) *result_ = *rezInfo;
  result_->clearPatches();
}

// The wait comes before result_ and the QThread base are destroyed, since run writes into result_
// and Qt aborts when a running thread object is destroyed.
CreateREZGreyChartThread::~CreateREZGreyChartThread() { wait(); }

void CreateREZGreyChartThread::run() {
  // A missing generator or chart counts as an ordinary failure, so the finish signal is sent for
  // it too and the model can leave state 0.
  const bool ok = chartWrapper_ && chart_ && chartWrapper_->generateREZGrayValues(*chart_, *result_);
  emit sgREZGreyChartThreadFinished(ok);
}

bool REZParametersModel::canGenerateGreyChart() const {
  return chart_ && chart_->hasM0Measurements() && greyChartState_ != 0;
}

bool REZParametersModel::generateGreyChart() {
  if (worker_)
    return true;
  // The record keeps its grey patches until the computation succeeds: a
  // failed one must not lose the chart the user may already have printed.
  worker_ = new CreateREZGreyChartThread(chartWrapper_, chart_, rezInfo_);
  // The signal is emitted inside run, on the worker thread. The queued connection moves the slot
  // to the model's thread, where it can change the record and delete the worker.
  connect(worker_, &CreateREZGreyChartThread::sgREZGreyChartThreadFinished, this,
          &REZParametersModel::onREZGreyChartThreadFinished, Qt::QueuedConnection);
  worker_->start(QThread::InheritPriority);
  // State 0 is set before sgUpdateView, so that a directly connected view already draws without
  // patch colours and finds canGenerateGreyChart false.
  greyChartState_ = 0;
  emit sgRunProgressTimer(true);
  emit sgUpdateView();
  return true;
}

void REZParametersModel::onREZGreyChartThreadFinished(bool ok) {
  if (!worker_)
    return;
  // The thread has emitted its last signal; its result is complete once it
  // has returned from run.
  worker_->wait();
  // Just the patches are taken over. Gloss level, title or letters may have changed in the record
  // during the computation, and the worker's copy of them is older.
  if (ok && rezInfo_)
    rezInfo_->setPatches(worker_->result().getPatches());
  if (ok) {
    greyChartState_ = 1;
    emit sgUpdateView();
  } else {
    greyChartState_ = -1;
  }
  emit sgRunProgressTimer(false);
  emit sgUpdateProgressValue(-1);
  emit sgUpdateMetaInfo(QString());
  emit sgREZGreyChartThreadFinished(ok);
  // worker_ stays set until directly connected listeners have returned, so a generateGreyChart
  // call from one of them answers true without starting a second worker.
  delete worker_;
  worker_ = nullptr;
}

void REZParametersModel::getPaperAndPrinterNames(QString& paper, QString& printer) const {
  paper.clear();
  printer.clear();
  if (!chart_)
    return;
  const QMap<QString, QString> attributes = chart_->getAttributes();
  paper = attributes.value(QStringLiteral("Paper"));
  printer = attributes.value(QStringLiteral("PrinterName"));
}

QSize REZParametersModel::fitChartSize(int width, int height) {
  int paperWidth = 0, paperHeight = 0;
  if (chartWrapper_) {
    chartWrapper_->setREZPaperLayout(rezInfo_ ? rezInfo_->getGrayChartType() : 0);
    paperWidth = int(chartWrapper_->getPrintablePaperWidth());
    paperHeight = int(chartWrapper_->getPrintablePaperHeight());
  }
  return Utilities::fitSize(width, height, paperWidth, paperHeight);
}

QPixmap REZParametersModel::createGreyChartImage(int width, int height) {
  if (!rezInfo_ || !chartWrapper_)
    return QPixmap();
  if (chart_)
    rezInfo_->setTitle(chart_->getTitle());
  const QPixmap picture = chartWrapper_->generateREZChartImage(*rezInfo_, width, height);
  logInfo(QString("New REZ gray chart generated. Patch Count: %1").arg(rezInfo_->getPatches().size()));
  return picture;
}

int REZParametersModel::numberOfChartPages() { return chartWrapper_ ? chartWrapper_->getNumberOfPages() : 0; }

int REZParametersModel::saveChartImages(const QString& basePath, int format) {
  return chartWrapper_ ? chartWrapper_->saveChartBitmaps(basePath, format) : 0;
}

bool REZParametersModel::loadMeasurementFileWithREZ(Cxf3REZParametersFile* document) {
  if (!document) {
    logError(LOG_LOCATION, QStringLiteral("REZParametersModel::loadMeasurementFileWithREZ(): No CxF."));
    return false;
  }
  if (!document->load(*this)) {
    logError(LOG_LOCATION,
             QString("REZParametersModel::loadMeasurementFileWithREZ(): CxF load failed. File: %1").arg(document->path()));
    return false;
  }
  return true;
}

bool REZParametersModel::loadREZFromProfile(const QString& profilePath) {
  int version = 0;
  std::unique_ptr<Cxf3REZParametersFile> document;
  try {
    // An exception from opening leaves document empty, and updateFromProfile answers false for a
    // null document, so this failure ends in the same return value as a failed load.
    document.reset(Cxf3REZParametersFile::openFromProfile(profilePath, version));
  } catch (const std::exception& error) {
    logError(LOG_LOCATION, QString::fromUtf8(error.what()));
  }
  const bool loaded = updateFromProfile(document.get());
  if (!loaded)
    logError(LOG_LOCATION, QString("Failed to deSerialize and update from profile: %1").arg(profilePath));
  return loaded;
}

bool REZParametersModel::updateFromProfile(Cxf3REZParametersFile* document) {
  if (!document)
    return false;
  if (!document->loadFromProfile(*this)) {
    logError(LOG_LOCATION, QString("Failed to deSerialize and update from profile: %1").arg(document->path()));
    return false;
  }
  return true;
}

bool REZParametersModel::hasGreyPatches() const { return rezInfo_ && rezInfo_->hasPatches(); }

bool REZParametersModel::hasN8Selection() const { return rezInfo_ && rezInfo_->getN8Index() != -1; }

TestChartInfo* REZParametersModel::measurementChart() const { return printerMeasurementChart(); }

WorkflowKind REZParametersModel::runningWorkflowType() const { return RunningWorkflow::kind(); }

void REZParametersModel::clearRunningMeasurementCondition() {
  if (WorkFlow* workflow = WorkFlow::getInstance())
    workflow->clearMeasurementCondition(0);
}

bool REZParametersModel::dataLoaded() {
  for (Step step : {Step::PatchSet, Step::TestChart, Step::Measurement, Step::REZ}) emit sgAnimateUpdate(step);
  emit sgTestChartInfoUpdated();
  // The state is set before the finished signal because the page's handler redraws from
  // greyChartState() while the signal is being delivered.
  greyChartState_ = 1;
  emit sgREZGreyChartThreadFinished(true);
  emit sgUpdateView();
  return true;
}

void REZParametersModel::workflowLoaded() {
  if (greyChartState_ != 0) greyChartState_ = hasGreyPatches() ? 1 : -1;
  emit sgTestChartInfoUpdated();
}

void REZParametersModel::onTestChartInfoUpdated() {
  // While the grey chart is being computed its state stays.
  if (greyChartState_ != 0) greyChartState_ = hasGreyPatches() ? 1 : -1;
  emit sgUpdateView();
}

bool REZParametersModel::saveMeasurementFileWithREZ(const QString& path) {
  if (rezInfo_)
    rezInfo_->setTitle(QFileInfo(path).completeBaseName());
  if (path.isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("Empty save file name"));
    return false;
  }
  CxfWrapper* cxf = cxf_ ? cxf_ : CxfWrapper::instance();
  if (!chart_ || !rezInfo_ || !cxf) {
    logError(LOG_LOCATION, QString("Could not save file, error serializing to cxf. filename: %1").arg(path));
    return false;
  }
  // Both records name "TitleString"; a file holds each key once, and the
  // REZ record's settings are what this file is about, so its pairs win.
  QMap<QString, QString> attributes = chart_->getAttributes();
  const QMap<QString, QString> rezAttributes = rezInfo_->getAttributes();
  // insert replaces the value of an existing key: with TitleString "A" in the chart record and "B"
  // in the REZ record, the file gets "B".
  for (auto it = rezAttributes.cbegin(); it != rezAttributes.cend(); ++it)
    attributes.insert(it.key(), it.value());
  const QString text =
      cxf->serializeREZDataToCxf(*chart_, chart_->getPlusNColorInfo(), rezInfo_->getPatches(), attributes);
  if (text.isEmpty()) {
    logError(LOG_LOCATION, QString("Could not save file, error serializing to cxf. filename: %1").arg(path));
    return false;
  }
  // QSaveFile writes to a temporary file and replaces the target on commit, so a return before
  // that leaves an earlier file at this path as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
    logError(LOG_LOCATION, QString("Could not save file, error opening file. filename: %1").arg(path));
    return false;
  }
  logInfo(QStringLiteral("Start writing the measurement + REZ file to disk: ") + path);
  {
    // The block ends the stream's life before commit: its destructor flushes the buffered text
    // into the file, and commit would otherwise miss what is still buffered.
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream << text;
  }
  if (!file.commit()) {
    logError(LOG_LOCATION, QString("Could not save file, error opening file. filename: %1").arg(path));
    return false;
  }
  logInfo(QStringLiteral("Done writing the measurement + REZ file to disk: ") + path);
  return true;
}

REZParametersModel* gREZParametersModel = nullptr;

PrinterBuildRunning runningREZBuild() {
  PrinterBuildRunning running = runningPrinterBuild();
  // Until the model exists the build is handed a null REZ record; the other fields are those of a
  // printer build.
  running.rezModelRecord = gREZParametersModel ? gREZParametersModel->rezInfo() : nullptr;
  return running;
}
