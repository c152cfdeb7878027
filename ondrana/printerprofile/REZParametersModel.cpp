#include "REZParametersModel.h"

#include "CxfWrapper.h"
#include "Logger.h"
#include "REZInfo.h"
#include "TestChartInfo.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

REZParametersModel::REZParametersModel(CxfWrapper* cxf, TestChartWrapper* chartWrapper, TestChartInfo* chart,
                                       REZInfo* rezInfo)
    : cxf_(cxf), chartWrapper_(chartWrapper), chart_(chart), rezInfo_(rezInfo) {}

REZParametersModel::~REZParametersModel() = default;

bool REZParametersModel::hasGreyPatches() const { return rezInfo_ && rezInfo_->hasPatches(); }

bool REZParametersModel::hasN8Selection() const { return rezInfo_ && rezInfo_->getN8Index() != -1; }

bool REZParametersModel::dataLoaded() {
  for (int step : {6, 7, 8, 11}) emit sgAnimateUpdate(step);
  emit sgTestChartInfoUpdated();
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
  for (auto it = rezAttributes.cbegin(); it != rezAttributes.cend(); ++it)
    attributes.insert(it.key(), it.value());
  const QString text =
      cxf->serializeREZDataToCxf(*chart_, chart_->getPlusNColorInfo(), rezInfo_->getPatches(), attributes);
  if (text.isEmpty()) {
    logError(LOG_LOCATION, QString("Could not save file, error serializing to cxf. filename: %1").arg(path));
    return false;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
    logError(LOG_LOCATION, QString("Could not save file, error opening file. filename: %1").arg(path));
    return false;
  }
  logInfo(QStringLiteral("Start writing the measurement + REZ file to disk: ") + path);
  {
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
