/*
 * Saves the options as CxF text and reads them back from a settings file or from a profile, going
 * through the CxfWrapper singleton each time. Both readers take the same path: they check that the
 * path is a file, call started if one was given, get a parameter handle from the wrapper and pass
 * it to applyParams with the chosen part. Failures up to that point are logged here, while a
 * failure inside applyParams is only returned as false.
 */
#include "displayprofile/DisplaySettingsFile.h"

#include "formats/cxf3/CxfEngineHandles.h"
#include "formats/cxf3/CxfWrapper.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "engine/DisplayEngineParams.h"
#include "core/Logger.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace DisplaySettingsFile {

namespace {

// Applies the part of the parameters and releases them on every path.
bool applyParams(DisplayProfileOptionsInfo& options, int64_t handle, Part part) {
  cxfhandles::DisplayParams params(handle);
  // An invalid handle ends here, before the options have been touched.
  if (!params)
    return false;
  return DisplayEngineParams::readFromParams(options, params.get(),
                                             part == DisplayPart ? Step::DisplayProfileOptions : Step::DisplayProfileSettings);
}

}  // namespace

bool save(DisplayProfileOptionsInfo& options, WorkflowKind workflowType, const QString& path, const QString& emptyText) {
  const QString text = CxfWrapper::instance()->serializeDisplayParamsToCxf(options, workflowType);
  if (text.isEmpty()) {
    logDisplayError(LOG_LOCATION, emptyText.arg(path));
    return false;
  }
  QSaveFile file(path);
  bool written = file.open(QIODevice::WriteOnly | QIODevice::Text);
  if (written) {
    QTextStream out(&file);
    // The codec must be set before the text goes in, as the stream would otherwise encode it with
    // the locale's codec.
    out.setCodec("UTF-8");
    out.setGenerateByteOrderMark(false);
    out << text;
    out.flush();
    // The stream buffers, so its status counts only after the flush. On a write error commit is
    // never called, and QSaveFile drops its temporary file when it is destroyed.
    written = out.status() == QTextStream::Ok && file.commit();
  }
  if (!written) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Could not save file, error opening file. filename: %1").arg(path));
    return false;
  }
  return true;
}

bool load(DisplayProfileOptionsInfo& options, const QString& path, Part part, const std::function<void()>& started) {
  CxfWrapper* cxf = CxfWrapper::instance();
  if (!QFileInfo(path).isFile()) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Profile Configuration file not found - %1").arg(path));
    return false;
  }
  QString text;
  if (!cxf->readCxfFile(path, text)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to read profile configuration file - %1").arg(path));
    return false;
  }
  if (started)
    started();
  return applyParams(options, cxf->profileParamsFromCxf(text), part);
}

bool loadFromProfile(DisplayProfileOptionsInfo& options, const QString& path, Part part,
                     const std::function<void()>& started) {
  if (!QFileInfo(path).isFile()) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Profile not found - %1").arg(path));
    return false;
  }
  if (started)
    started();
  return applyParams(options, CxfWrapper::instance()->profileParamsFromProfile(path), part);
}

}  // namespace DisplaySettingsFile
