#pragma once
// Link-profile documents: the device-link workflow's two sides and link
// settings turned into the engine's link parameters, and the device link
// built from them. Data set 0 (the workflow's source) is the side the link
// reads, so it becomes the engine's target data; data set 1 (the
// destination) the engine's source data. The 1.0 document builds nothing.

#include "formats/cxf3/Cxf3MeasurementFile.h"

#include <QList>
#include <QString>

#include <cstdint>

class LightingInfo;
struct LinkBuildSettings;
class ProfileSettingsInfo;
class TestChartInfo;
namespace KvCT {
class Patch;
}

class Cxf3LinkProfileFile : public Cxf3MeasurementFile1_1 {
 public:
  explicit Cxf3LinkProfileFile(LogStream* log) : Cxf3MeasurementFile1_1(log) {}
  ~Cxf3LinkProfileFile() override = default;

  // Version 3 gives the 1.1 document, 2 the 1.0 one, anything else null;
  // on the colour toolkit's log stream with `path` set. The caller owns it.
  static Cxf3LinkProfileFile* create(const QString& path, int version);

  // Version 1.0 documents build no profiles: logs and answers false.
  virtual bool saveProfile(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting,
                           int64_t progressControl);
};

class Cxf3LinkProfileFile1_1 : public Cxf3LinkProfileFile {
 public:
  explicit Cxf3LinkProfileFile1_1(LogStream* log) : Cxf3LinkProfileFile(log) {}
  ~Cxf3LinkProfileFile1_1() override = default;

  // The printer-profile build of the printer document on this document's
  // stream, at its path; the engine's code stays inside (a stop is still
  // true). Device links are built by buildLinkProfile. Through the hook the
  // builds fill (formats/cxf3/ProfileBuildHook.h).
  bool saveProfile(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting,
                   int64_t progressControl) override;

  // Builds the device link of the link workflow's `link` settings
  // (formats/cxf3/LinkBuildSettings.h; null: no link workflow) at
  // `outputPath` from the two sides' "Core" patches measured in
  // `condition0` and `condition1`. `progressControl` (an engine progress control, 0 for
  // none) is handed to the engine, which reports into it and may be stopped
  // through it. `err` receives the engine's code: true for a link made, and
  // also for a stop (err 53), false for every other failure. A refusal
  // before the engine is asked leaves the caller's value.
  bool buildLinkProfile(const QString& outputPath, int condition0, int condition1, int& err, int64_t progressControl,
                        const LinkBuildSettings* link);
  // New engine link parameters (`params` owns them; KvLinkProfileParamsRelease)
  // filled from the link workflow's settings. False without them (null) or
  // on a refused step; `params` is 0 unless the parameters were
  // made, and a refused link type still hands them out.
  bool getLinkProfileParamsRefCopy(int64_t& params, const LinkBuildSettings* link);
  // One side's chart into the parameters: the patches' target colours in
  // `targetColorSpace` and their measured colours of `condition`; `source`
  // picks the engine's source side (else its target side).
  virtual bool setLinkData(int64_t params, QList<KvCT::Patch>& patches, bool source, int condition,
                           int targetColorSpace);
};
