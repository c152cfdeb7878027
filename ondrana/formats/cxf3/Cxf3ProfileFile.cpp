/*
 * Opens a printer ICC profile through the engine and picks the document class by the stamp in its
 * CxF3 text. The engine's profile handle is held in profile_, where 0 means none: openProfile
 * fills it, profileColorSpace reads it and the destructor gives it back. Chart loading is handed
 * to the 1.0 or 1.1 measurement reader. Saving is refused by the 1.0 class and passed by the 1.1
 * class to a registered build hook.
 */
#include "formats/cxf3/Cxf3ProfileFile.h"
#include "ExportedFunctions.h"

#include "formats/cxf3/Cxf3ExternalProfileFile.h"

#include "formats/cxf3/CxfEngineHandles.h"
#include "formats/cxf3/ProfileBuildHook.h"
#include "core/MultiLogger.h"
#include "core/TestChartInfo.h"

#include <QFileInfo>

#define PROFILE_FILE_LOCATION (QString::fromUtf8(__FILE__) + QLatin1Char(':') + QString::number(__LINE__))

Cxf3ProfileFile::Cxf3ProfileFile(LogStream* log) : Cxf3MeasurementFile1_1(log) {}

Cxf3ProfileFile::~Cxf3ProfileFile() {
  if (profile_)
    cxfhandles::engine().call(VDT_FN(KvProfileRelease), profile_);
}

// Opens no profile: profile_ stays 0, so profileColorSpace() answers false on the new document
// until openProfile() has succeeded.
Cxf3ProfileFile* Cxf3ProfileFile::create(const QString& path, int version) {
  LogStream* log = KvCT::ColorToolsLogger::getStream(0);
  Cxf3ProfileFile* document = nullptr;
  if (version == kVersion1_1)
    document = new Cxf3ProfileFile1_1(log);
  else if (version == kVersion1_0)
    document = new Cxf3ProfileFile(log);
  if (document)
    document->setPath(path);
  return document;
}

Cxf3ProfileFile* Cxf3ProfileFile::openFromProfile(const QString& iccPath, int& version) {
  LogStream* log = KvCT::ColorToolsLogger::getStream(0);
  UniStringHolder path(iccPath);
  int64_t err = 0;
  // Only the text counts: a profile without the tag answers an error and no
  // text, and is read through its A2B colours.
  cxfhandles::String buffer(
      cxfhandles::engine().call(VDT_FN(KvProfileGetCxfDataBuffer), path.handle(), &err));
  const QString text = cxfhandles::text(buffer.get());

  Cxf3ProfileFile* document = nullptr;
  // Three values of `version` come with a usable document here: 1 for no text at all, 0 for text
  // with an unknown stamp, and 2 or 3 for the program's own readers.
  if (text.isEmpty()) {
    version = 1;
    document = new Cxf3ExternalProfileFile(log);
  } else {
    version = fileVersionOfText(text);
    if (version == kVersionUnknown) {
      if (log)
        log->message(QStringLiteral("Unsupported cxf but continue getting patches"));
      document = new Cxf3ExternalProfileFile(log);
    } else if (version == kVersion1_0) {
      document = new Cxf3ProfileFile(log);
    } else if (version == kVersion1_1) {
      document = new Cxf3ProfileFile1_1(log);
    } else {
      return nullptr;
    }
  }
  // `version` is already set at this point, so a null result can come with a valid version number;
  // callers must test the pointer.
  if (!document->openProfile(path, text)) {
    delete document;
    return nullptr;
  }
  return document;
}

bool Cxf3ProfileFile::openProfile(UniStringHolder& path, const QString& cxfText) {
  int64_t err = 0;
  const int64_t opened =
      cxfhandles::engine().call(VDT_FN(KvProfileFromPathCreate), path.handle(), &err);
  // The handle is tested apart from the error, so one returned together with an error is still
  // released.
  if (err != 0 || !opened) {
    if (opened)
      cxfhandles::engine().call(VDT_FN(KvProfileRelease), opened);
    return false;
  }
  setName(QFileInfo(path.text()).completeBaseName());
  // A second open replaces the profile held before.
  if (profile_)
    cxfhandles::engine().call(VDT_FN(KvProfileRelease), profile_);
  // The old handle is given up only after the new profile has opened, so a failed second open
  // leaves the former profile in use.
  profile_ = opened;
  setCxfText(cxfText);
  profilePath_.assign(path.text());
  return true;
}

bool Cxf3ProfileFile::loadTestChart(TestChartInfo& chart, WorkflowKind workflowType) {
  // 1.0 data is read in the utility's layout, as the 1.0 measurement
  // document reads it, not through the per-condition groups of 1.1.
  return Cxf3MeasurementFile::loadTestChart(chart, workflowType);
}

bool Cxf3ProfileFile::saveProfile(TestChartInfo&, ProfileSettingsInfo&, LightingInfo&, int64_t, int&) {
  reportError(PROFILE_FILE_LOCATION,
              QString("Cxf3ProfileFile::saveProfile(%1): creating v1.0 profiles is not supported.").arg(path_));
  return false;
}

bool Cxf3ProfileFile::profileColorSpace(int& code) {
  if (!profile_)
    return false;
  // `code` is written only on success; on either false path the caller's value stays.
  int64_t err = 0;
  const int32_t space = cxfhandles::engine().call(VDT_FN(KvProfileGetColorSpace), profile_, &err);
  if (err != 0) {
    reportError(PROFILE_FILE_LOCATION, QString("KvProfileGetColorSpace() failed, error = %1.").arg(err));
    return false;
  }
  code = space;
  return true;
}

bool Cxf3ProfileFile::hasCxfData() { return true; }

// Needed because the parent class reads the 1.0 layout: without this override a 1.1 document would
// inherit that reading.
bool Cxf3ProfileFile1_1::loadTestChart(TestChartInfo& chart, WorkflowKind workflowType) {
  return Cxf3MeasurementFile1_1::loadTestChart(chart, workflowType);
}

// The printer-profile build, which the builds hand over at start.
bool Cxf3ProfileFile1_1::saveProfile(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting,
                                     int64_t progressControl, int& err) {
  // When no build is registered, `err` keeps the caller's value, so only the false result tells of
  // the failure.
  if (!Cxf3Hooks::printerProfileBuild) {
    reportError(PROFILE_FILE_LOCATION,
                QString("Cxf3ProfileFile1_1::saveProfile(%1): no profile build is registered.").arg(path_));
    return false;
  }
  return Cxf3Hooks::printerProfileBuild(*this, chart, settings, lighting, progressControl, err);
}
