#pragma once
// Film (transmissive) measurement documents. A film chart is measured on a
// light box: the light itself, reflective and emissive spot readings, the
// back side of the film, one or two charts and optionally a second
// ("viewing") light box. The chart record keeps all of it as named patch
// lists; one document stores every list, and which lists a file yields
// depends on the workflow step that loads it. The same document builds the
// film ICC profile from its own stream, and the profile document reads such
// a profile back.

#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "core/Patch.h"
#include "core/UniStringHolder.h"
#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class LightingInfo;
class ProfileSettingsInfo;
class TestChartInfo;

// The 1.0 form exists for completeness only: film documents are always 1.1.
class Cxf3TransmissiveMeasurementFile : public Cxf3MeasurementFile {
 public:
  explicit Cxf3TransmissiveMeasurementFile(LogStream* log) : Cxf3MeasurementFile(log) {}
  ~Cxf3TransmissiveMeasurementFile() override = default;
};

class Cxf3TransmissiveMeasurementFile1_1 : public Cxf3MeasurementFile1_1 {
 public:
  explicit Cxf3TransmissiveMeasurementFile1_1(LogStream* log);
  ~Cxf3TransmissiveMeasurementFile1_1() override;

  // Factories; the caller owns the document. Version 3 gives a document
  // (`create`: for `path`, nothing read; `open`: named after the file),
  // version 2 raises Exception (film documents have no 1.0 form), any other
  // version gives null.
  static Cxf3TransmissiveMeasurementFile1_1* create(const QString& path, int version);
  static Cxf3TransmissiveMeasurementFile1_1* open(const QString& path, int& version);

  // Whether a file loaded in workflow step `step` yields the targets,
  // respectively the measurements, of the patch list `kind`.
  static bool stepHasTargets(Step step, const QString& kind);
  static bool stepHasMeasurements(Step step, const QString& kind);

  using Cxf3MeasurementFile1_1::load;
  using Cxf3MeasurementFile1_1::saveMeasurements;

  // An export of measurements: a list holding readings is written with all
  // of them, or the save fails (a workflow keeps a list's targets alone).
  void setReadingsWhole(bool whole) { readingsWhole_ = whole; }

  // Every list of the file that the step holds, into the chart. The lists are
  // read into a local chart first: a failure leaves the caller's untouched.
  virtual bool load(TestChartInfo& chart, Step step);
  // The file's custom attributes into the chart, as the step reads them.
  virtual bool loadChartAttributes(TestChartInfo& chart, Step step);
  // Builds the film ICC profile at `profilePath` from the chart's lists with
  // the document's stream embedded. `progress` is the engine progress control
  // (0: none); `err` receives the engine's result code (53: stopped by the
  // user), 1 when the build failed before reaching the engine.
  virtual bool saveProfile(const QString& profilePath, TestChartInfo& chart, ProfileSettingsInfo* settings,
                           LightingInfo* lighting, int64_t progress, int* err);
  // The same for the given workflow kind, which chooses the light source's
  // readings (the one above takes the document's session's): a build's
  // snapshot hands the kind of its start.
  bool saveProfile(const QString& profilePath, TestChartInfo& chart, ProfileSettingsInfo* settings,
                   LightingInfo* lighting, int64_t progress, int* err, WorkflowKind workflow);
  // The measurements of one list, per condition found, with their
  // calibration; "Core" and "SecondChart" also get L*a*b* relative to the
  // light source ("LightTable" gets its own in `load`, against the light's
  // spot reading).
  virtual bool loadPatchListMeasurements(TestChartInfo& chart, WorkflowKind workflowType, const QString& kind,
                                         QList<KvCT::Patch>& patches);
  // The measurements of every condition (0, 1, 2, 3, 5, 6) the file holds for
  // the list; false when none.
  virtual bool readPatchListConditions(const QString& kind, QList<KvCT::Patch>& patches, QList<int>& conditions,
                                       QStringList& objectTypes);
  // One list's measurements under every print condition its first patch has,
  // in groups of base name `baseName`, with the chart's calibration standard.
  virtual bool savePatchListMeasurements(TestChartInfo& chart, QList<KvCT::Patch>& patches,
                                         const QString& baseName);
  // The chart's non-empty lists in the fixed kind order (only measured ones
  // with `measuredOnly`) into `patchLists`.
  virtual void collectPatchLists(TestChartInfo& chart, bool measuredOnly);
  // `load` of the model's chart in workflow mode; the file's attributes go to
  // the chart, the chart geometry and `attributes` (the caller hands them on
  // to the workflow model).
  virtual bool loadWorkflowAtStep(MeasurementDocumentModel& model, QMap<QString, QString>& attributes, Step step);

  // Profile parameters, attributes and every list's targets and
  // measurements into the stream (not written). Raises Exception when the
  // parameters or the attributes cannot be added.
  bool saveMeasurements(TestChartInfo& chart) override;
  // saveMeasurements, then write.
  bool saveChart(TestChartInfo& chart) override;
  // The model chart's "Core" list as the measurement document writes it, the
  // attributes with the chart geometry, and every list in the film layout so
  // that loadWorkflowAtStep reads the file back. Raises Exception when the
  // attributes, targets or measurements cannot be added; a failed write is
  // logged and still answered true.
  bool saveWorkflow(MeasurementDocumentModel& model, QMap<QString, QString>& attributes) override;

  // A film workflow file the workflow's own document wrote at the path:
  // every list of the chart added to it in the film layout, with the places
  // of the readings of each list measured in part, and the file written
  // again. Save Workflow keeps the whole record so.
  bool addEveryList(TestChartInfo& chart);
  // The file at the path holds lists in the film layout (a film workflow
  // file of the earlier form holds the list of its step alone).
  bool holdsEveryList();

  // The targets of one list ("TargetNotYetDefined": none, and true).
  bool readPatchListTargets(const QString& kind, QList<KvCT::Patch>& patches);
  // What damages the document's lists as a whole (a list's targets against
  // its count, a list without its count), whichever the step reads; empty
  // when nothing does. The attributes must have been read.
  QString listsDamage();
  // Loads the file in the session's step and fills the settings and lighting
  // from fresh engine defaults. `chartRead` runs once the chart is read,
  // before the defaults (the caller clears the workflow's condition there);
  // an exception it raises is logged and the load goes on.
  bool loadChartWithDefaultSettings(TestChartInfo& chart, ProfileSettingsInfo* settings, LightingInfo* lighting,
                                    const std::function<void()>& chartRead = {});

  // The light source of the charts' L*a*b* conversion: the first patch of
  // the first "Core" or "LightTable" list read with measurements.
  const KvCT::Patch& lightSourcePatch() const { return lightSourcePatch_; }
  const QList<QPair<QString, QList<KvCT::Patch>*>>& patchLists() const { return patchLists_; }

 protected:
  // The targets (kind + "_Target") and measurements of every collected list;
  // false when targets cannot be added outside the measure-print-chart
  // workflow, or the ink names cannot be attached.
  // With `readingsWhole`, a list whose readings cannot all be written fails
  // the save instead of leaving them out.
  bool saveCollectedLists(TestChartInfo& chart, bool readingsWhole = false);
  bool readingsWhole_ = false;
  // The places of the readings of each list measured in part, by the
  // attribute each list names them under.
  static QMap<QString, QString> placesOfListsInPart(TestChartInfo& chart);

  KvCT::Patch lightSourcePatch_;
  // The spectral value of lightSourcePatch_'s measurement; not owned.
  KvCT::ColorValue* lightSourceSpectrum_ = nullptr;
  // The lists stay the chart's.
  QList<QPair<QString, QList<KvCT::Patch>*>> patchLists_;
};

// A film ICC profile read back: its embedded CxF3 data or its A2B table.
class Cxf3TransmissiveProfileFile : public Cxf3TransmissiveMeasurementFile1_1 {
 public:
  explicit Cxf3TransmissiveProfileFile(LogStream* log) : Cxf3TransmissiveMeasurementFile1_1(log) {}
  ~Cxf3TransmissiveProfileFile() override;

  // A document of the profile's embedded CxF3 data (version 1 when it has
  // none; 0 and 2 are read as well); null above 3 or when the profile cannot
  // be opened. The caller owns it.
  static Cxf3TransmissiveProfileFile* openFromProfile(const QString& iccPath, int& version);

  // Binds the document to the profile and its CxF3 text; false when the
  // engine cannot open the profile.
  bool openProfile(const QString& iccPath, const QString& cxfText);
  // The engine colour-space code of the profile.
  bool profileColorSpace(int& code);
  // The colours of the profile's A2B table as the chart's "Core" list,
  // measured under `condition` (-1: asked from the user).
  bool loadFromAToB(TestChartInfo& chart, int condition);

 private:
  UniStringHolder profilePath_;
  int64_t profile_ = 0;
};
