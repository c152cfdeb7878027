#include "devicelink/LinkProfileReader.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/EngineStrings.h"
#include "core/Logger.h"

#include <QFileInfo>

namespace linkreader {

constexpr int kNoColorSpace = 29;

Logger* log() { return Logger::instance(QStringLiteral("LinkLog.txt")); }

void releaseString(int64_t text) {
  if (text)
    vdt::binder::vantor().call(VDT_FN(KvUniStringRelease), text);
}

void closeLink(int64_t link) {
  int64_t error = 0;
  vdt::binder::vantor().call(VDT_FN(KvLinkClose), link, &error);
}

// One of the link's lists from the engine into the caller's; false, with
// the list untouched and the failure logged, when there is no link or the
// engine failed.
template <typename Call>
bool readList(int64_t link, const QString& failure, QList<double>& values, Call&& call) {
  Logger* logger = log();
  if (!link) {
    logger->error(LOG_LOCATION, QStringLiteral("Link profile is not open."));
    return false;
  }
  const double* data = nullptr;
  int64_t count = 0, error = 0;
  const bool ok = call(&data, &count, &error);
  if (!ok || error != 0 || count < 0 || (count > 0 && !data)) {
    logger->error(LOG_LOCATION, failure.arg(error));
    return false;
  }
  values.clear();
  values.reserve(static_cast<int>(count));
  for (int64_t i = 0; i < count; ++i)
    values.append(data[i]);
  return true;
}

} // namespace linkreader

LinkProfileReader::~LinkProfileReader() {
  if (link_)
    linkreader::closeLink(link_);
}

bool LinkProfileReader::open(const QString& path) {
  Logger* log = linkreader::log();
  if (!QFileInfo::exists(path))
    return false;
  if (link_) {
    linkreader::closeLink(link_);
    link_ = 0;
  }
  const int64_t name = createUniString(path);
  int64_t error = 0;
  link_ = vdt::binder::vantor().call(VDT_FN(KvLinkOpen), name, &error);
  linkreader::releaseString(name);
  if (link_ && error == 0)
    return true;
  log->error(LOG_LOCATION, QStringLiteral("Failed to open the link profile. Error code: %1").arg(error));
  return false;
}

bool LinkProfileReader::close() {
  if (!link_)
    return true;
  int64_t error = 0;
  vdt::binder::vantor().call(VDT_FN(KvLinkClose), link_, &error);
  link_ = 0;
  return error == 0;
}

int LinkProfileReader::inputColorSpaceCode() const {
  if (!link_)
    return linkreader::kNoColorSpace;
  int64_t error = 0;
  return vdt::binder::vantor().call(VDT_FN(KvGetLinkInputColorSpace), link_, &error);
}

int LinkProfileReader::outputColorSpaceCode() const {
  if (!link_)
    return linkreader::kNoColorSpace;
  int64_t error = 0;
  return vdt::binder::vantor().call(VDT_FN(KvGetLinkOutputColorSpace), link_, &error);
}

int LinkProfileReader::inputChannelCount() const {
  switch (inputColorSpaceCode()) {
    case 5: return 3;
    case 9: return 4;
    default: return -1;
  }
}

int LinkProfileReader::outputChannelCount() const { return outputColorSpaceCode() == 9 ? 4 : -1; }

bool LinkProfileReader::inputCurves(QList<double>& values) {
  return linkreader::readList(
      link_, QStringLiteral("Failed to read the input curve. Error code: %1"), values,
      [this](const double** data, int64_t* count, int64_t* error) {
        return vdt::binder::vantor().call(VDT_FN(KvGetLinkInputCurve), link_, data, count, error) != 0;
      });
}

bool LinkProfileReader::renderedData(QList<double>& values, int& gridPoints) {
  int32_t grid = 0;
  const bool read = linkreader::readList(
      link_, QStringLiteral("Failed to read the look up table. Error code: %1"), values,
      [this, &grid](const double** data, int64_t* count, int64_t* error) {
        return vdt::binder::vantor().call(VDT_FN(KvGetLinkRenderedData), link_, data, count, &grid, error) != 0;
      });
  if (read)
    gridPoints = grid;
  return read;
}
