#pragma once
// Printer-profile documents: the CxF3 data a printer ICC profile of this
// program carries (the chart's targets and measurements, the separation
// settings as attributes, the printer-profile parameters). The 1.1 document
// builds such a profile through the engine; the 1.0 document only reads one.
// Profiles without usable CxF3 data are read through their A2B colours by
// Cxf3ExternalProfileFile (Cxf3ExternalProfileFile.h).

#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "core/UniStringHolder.h"

#include <QString>

#include <cstdint>

class LightingInfo;
class LogStream;
class ProfileSettingsInfo;
class TestChartInfo;

class Cxf3ProfileFile : public Cxf3MeasurementFile1_1 {
 public:
  explicit Cxf3ProfileFile(LogStream* log);
  // Releases the opened profile.
  ~Cxf3ProfileFile() override;

  // A new document for building the profile at `path`: version 3 gives the
  // 1.1 document, 2 the 1.0 one, anything else null. The caller owns it.
  static Cxf3ProfileFile* create(const QString& path, int version);
  // The document for the CxF3 data of an existing ICC profile, opened on
  // it: 1.1 or 1.0 by the data's stamp, the external document when the
  // profile carries none (version 1) or another program's (version 0).
  // Null when the profile cannot be opened or the stamp is of another
  // version. The caller owns the document.
  static Cxf3ProfileFile* openFromProfile(const QString& iccPath, int& version);

  // The chart from the profile's CxF3 data as the 1.0 measurement document
  // reads it.
  bool loadTestChart(TestChartInfo& chart, WorkflowKind workflowType) override;

  // Builds the ICC profile at `path` from the chart's "Core" patches, the
  // settings and the viewing light; `progressControl` (an engine progress
  // control, 0 for none) is handed to the engine, which reports into it and
  // may be stopped through it. `err` receives the engine's result code: a
  // stop answers true with err 53. Version-1.0 documents refuse to build.
  // The engine's refusal of the parameters for the stream raises Exception;
  // the building thread catches it.
  virtual bool saveProfile(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting,
                           int64_t progressControl, int& err);
  // The engine colour-space code of the opened profile; false when none is
  // open or the engine cannot tell.
  virtual bool profileColorSpace(int& code);
  // Whether the document reads the profile's own CxF3 data (false for the
  // external document, which reads the A2B colours).
  virtual bool hasCxfData();
  // Opens the profile at `path` and keeps `cxfText` as the text to parse
  // (the document's `path` stays empty); false, nothing changed, when the
  // engine cannot open the profile.
  virtual bool openProfile(UniStringHolder& path, const QString& cxfText);

  // The opened profile (0 until openProfile) and its path.
  int64_t profile() const { return profile_; }
  QString profilePath() const { return profilePath_.text(); }

 protected:
  UniStringHolder profilePath_;
  int64_t profile_ = 0;
};

class Cxf3ProfileFile1_1 : public Cxf3ProfileFile {
 public:
  explicit Cxf3ProfileFile1_1(LogStream* log) : Cxf3ProfileFile(log) {}
  ~Cxf3ProfileFile1_1() override = default;

  // The chart from the profile's CxF3 data as the 1.1 measurement document
  // reads it.
  bool loadTestChart(TestChartInfo& chart, WorkflowKind workflowType) override;
  // The printer-profile build (build/PrinterProfileBuild.h), through the
  // hook the builds fill (formats/cxf3/ProfileBuildHook.h).
  bool saveProfile(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting,
                   int64_t progressControl, int& err) override;
};
