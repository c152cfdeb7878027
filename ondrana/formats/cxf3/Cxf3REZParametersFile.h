#pragma once
// Optical-brightener (REZ) parameter files (".oxf"): the measured chart, the
// grey-chart patches with their targets ("GrayTarget") and their M0 and M2
// readings ("Gray", one colour group per condition), and the REZ chart
// settings as custom attributes. Loading moves everything into the two
// program-wide models, the printer measurement model (its chart) and the
// REZ parameters model (its REZ record), both reached through the REZ
// parameters model (formats/cxf3/REZParametersAccess.h); the document keeps
// nothing.
//
// Version 1.0 is the utility's REZ layout; version 1.1 the measurement
// document's layout plus the grey groups.

#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "core/Patch.h"

#include <QList>
#include <QString>

class LogStream;
class REZInfo;
class REZParametersAccess;

class Cxf3REZParametersFile : public Cxf3MeasurementFile1_1 {
 public:
  explicit Cxf3REZParametersFile(LogStream* log);
  ~Cxf3REZParametersFile() override;

  // Factories; the caller owns the document. Version 3 gives the 1.1
  // document, 2 the 1.0 one, anything else null. `open` reads the file's
  // version (Cxf3PatchSetFile::fileVersion, which raises Exception for an
  // unreadable file) and names the document after the file.
  static Cxf3REZParametersFile* create(const QString& path, int version);
  static Cxf3REZParametersFile* open(const QString& path, int& version);
  // A document over the CxF3 text an ICC profile carries, named after the
  // profile; its `path` stays empty. Null, `version` untouched, when the
  // profile carries no text; null for a text of another version.
  static Cxf3REZParametersFile* openFromProfile(const QString& iccPath, int& version);

  using Cxf3MeasurementFile1_1::load;
  // Reads the file into the measurement model's chart and the model's REZ
  // record, then lets the model announce the new data.
  virtual bool load(REZParametersAccess& model);
  // The same from the CxF3 text of an REZ profile.
  virtual bool loadFromProfile(REZParametersAccess& model);
  // The utility's REZ layout into `patches`, the grey patches, the custom
  // attributes and the calibration standard of the data.
  virtual bool readREZData(const QString& cxfText);
  // Fills the measurement model's chart and the model's REZ record from the
  // document and lets the model announce them. False without a measurement
  // model.
  virtual bool applyToModel(REZParametersAccess& model);
  // Version 1.0: the model writes its own file at `path`.
  virtual bool saveREZMeasurements(REZParametersAccess& model);
  // Version 1.0: saveREZMeasurements, which writes the whole file.
  virtual bool saveREZParameters(REZParametersAccess& model);

  QList<KvCT::Patch>& grayPatches() { return grayPatches_; }

 protected:
  // The grey-chart patches read or to be written.
  QList<KvCT::Patch> grayPatches_;
};

class Cxf3REZParametersFile1_1 : public Cxf3REZParametersFile {
 public:
  // The object types of the grey patches.
  static const char* const kGrayTargetType;  // "GrayTarget"
  static const char* const kGrayType;        // "Gray"

  explicit Cxf3REZParametersFile1_1(LogStream* log) : Cxf3REZParametersFile(log) {}
  ~Cxf3REZParametersFile1_1() override = default;

  using Cxf3REZParametersFile::load;
  bool load(REZParametersAccess& model) override;
  bool loadFromProfile(REZParametersAccess& model) override;
  // The measurement model's chart with its measurements, then the grey
  // targets, the REZ attributes and every condition the first grey patch
  // was measured under.
  bool saveREZMeasurements(REZParametersAccess& model) override;
  // saveREZMeasurements, then write.
  bool saveREZParameters(REZParametersAccess& model) override;

  // The document's custom attributes into the record.
  virtual bool applyREZAttributes(REZInfo& rez);
  // The "Gray" readings of one condition into the grey patches (new patches
  // when the list is empty, else patch by patch in order).
  virtual bool readGrayMeasurements(int condition);
  // The grey chart alone, into the grey patches anew: its targets and its M0
  // and M2 readings, each read whole or absent. Absent when the document
  // holds no grey chart; Damaged, reported as the document's damage, when a
  // part of it does not read.
  enum class GrayChartRead { Absent, Read, Damaged };
  GrayChartRead readGrayChart();
  // What damages the document as a measured chart with its grey chart, read
  // into scratch patches only and shown as a load shows it; empty when
  // nothing does.
  QString rezDamage();
};
