#pragma once
// Measurement documents: a test chart's targets with the colours measured on
// the printed chart, per measurement condition, its attributes and the
// calibration standard of the readings. Version 1.0 keeps the utility's
// chart layout ("Target", "Measurement", ...); version 1.1 one colour group
// per condition ("M0_Measurement" ... with a "_spec" condition each). Every
// other document kind derives from these two.

#include "formats/cxf3/Cxf3PatchSetFile.h"
#include "core/CalibrationStandardNames.h"
#include "core/IlluminationModeList.h"
#include "core/UniStringHolder.h"
#include "formats/cxf3/MeasurementDocumentModel.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

struct _KvColor;
namespace KvCT {
class PatchVec;
}
namespace cxfhandles {
class Colors;
}

class Cxf3MeasurementFile : public Cxf3PatchSetFile {
 public:
  explicit Cxf3MeasurementFile(LogStream* log);
  ~Cxf3MeasurementFile() override;

  // Factories; the caller owns the document. `create` with version 3 gives
  // the full (1.1) or the measurement-only document, with version 2 the 1.0
  // document (a measurement-only 1.0 request raises Exception), else null.
  static Cxf3MeasurementFile* create(const QString& path, bool full, int version);
  // A document of the file's version (not parsed yet), named after the file;
  // null for versions other than 1.0 and 1.1.
  static Cxf3MeasurementFile* open(const QString& path, int& version);
  // As open(), with the file read once and already parsed, so that loading
  // it reads nothing more; null on any failure, without a message or a
  // report (open() then says what went wrong). Touches no window and no
  // shared state of the program, so another thread may run it.
  static Cxf3MeasurementFile* openParsed(const QString& path);
  // A document of the CxF3 data an ICC profile carries, named after the
  // profile; null when the profile has none of a known version.
  static Cxf3MeasurementFile* openFromProfile(const QString& iccPath, int& version);

  bool parseAndLoadAttributes(TestChartInfo& chart);

  virtual bool loadTestChart(TestChartInfo& chart, WorkflowKind workflowType);
  virtual bool load(DataAnalysisDocumentModel& model, int role);
  virtual bool load(PrintQAReferenceDocumentModel& model);
  virtual bool readMeasurements(QList<KvCT::Patch>& patches, QMap<QString, QString>& attributes);
  virtual bool saveMeasurementModel(MeasurementDocumentModel& model, const QMap<QString, QString>& attributes);
  virtual bool saveChart(TestChartInfo& chart);
  virtual bool saveWorkflow(MeasurementDocumentModel& model, QMap<QString, QString>& attributes);
  // The colour-group name of a condition ("M1_Measurement", ...); false for
  // layouts without per-condition groups.
  virtual bool measurementObjectType(int condition, const QString& baseName, UniStringHolder& name);
  virtual bool calibrationStandard(int& standard);
  virtual QString name() const { return name_; }
  virtual void setName(const QString& name) { name_ = name; }
  virtual int64_t profileParams() const { return profileParams_; }
  // Adds the held printer-profile parameters to the stream; raises Exception.
  virtual void setProfileParams();
  // Printer-profile builds: the wrapper releases the parameters it refuses,
  // so the document forgets them without releasing them again.
  void forgetReleasedProfileParams() { profileParams_ = 0; }
  virtual bool measurementCondition(int& condition);
  virtual bool load(TestChartInfo& chart);
  // The running workflow's measured chart, given by the caller: version 1.1's
  // load(chart) brings its readings into the file's standard, and fails
  // without it.
  void setWorkflowMeasuredChart(TestChartInfo* chart) { workflowMeasuredChart_ = chart; }
  // How that load has the running workflow's data set 1 offer the read
  // conditions and select one; none offered without it.
  using ConditionOffer = std::function<void(const KvCT::IlluminationModeList& conditions, int selected)>;
  void setWorkflowConditionOffer(ConditionOffer offer) { workflowConditionOffer_ = std::move(offer); }
  virtual bool queryFlag() const { return false; }
  virtual bool loadWorkflow(MeasurementDocumentModel& model, QMap<QString, QString>& attributes);
  virtual bool withMeasurements() const { return withMeasurements_; }
  virtual void setWithMeasurements(bool on) { withMeasurements_ = on; }
  virtual bool readProfileCxfData(int64_t iccPath, QList<KvCT::Patch>& patches, int targetColorSpace,
                                  int condition);
  virtual bool readProfileAToB(int64_t iccPath, QList<KvCT::Patch>& patches, int condition);
  // The device colours of a profile's A2B table and their L*a*b*, one
  // colour each per patch; false, with the main log's line, when the
  // profile has no usable table. Shared by every reader of A2B charts.
  static bool readAToBColors(int64_t iccPath, cxfhandles::Colors& deviceColors, cxfhandles::Colors& labColors);
  virtual bool addPatchColors(int64_t objectType, QList<KvCT::Patch>& patches, int64_t params);
  virtual bool addMeasuredColors();
  virtual bool getMeasuredColors(const QString& objectType, int colorSpace, int condition,
                                 QList<KvCT::Patch>& patches);
  virtual bool addMeasurementCondition();
  // Writes the chart in the utility's version-1.0 layout straight to `path`.
  // The saves note the file as the last used of the document's session's
  // workflow, so every caller sets the session first.
  virtual bool saveMeasurements(TestChartInfo& chart);

  // For every patch in order, the engine handle of the first value of its
  // measured colour of `condition` in one of `colorSpaces`; false at the
  // first patch without one (the array keeps what was appended). The handles
  // stay the patches'.
  static bool collectMeasuredColorRefs(QList<KvCT::Patch>& patches, int condition,
                                       const std::vector<int>& colorSpaces, std::vector<_KvColor*>& colors);

  // Group-name patterns and the condition table of the 1.1 layout.
  struct ConditionCodes {
    int illumination;
    int measurementType;
    int filterType;
  };
  // False for custom (4) and codes outside 0..6.
  static bool conditionCodes(int condition, ConditionCodes& codes);
  // The second value of the measurement type by the chart's instrument code.
  static int deviceClassForDeviceCode(int deviceCode);

 protected:
  // Parses the 1.0 file and reads its measurements into the document's own
  // list and attributes against the anchor calibration; `standard` receives
  // the data's standard. The chart and print-QA loads share it.
  bool readAnchoredMeasurements(eDeviceCalibrationStandard& standard);

  int64_t measurementType_ = 0;
  int calibrationStandard_ = -1;
  QString name_;
  int64_t profileParams_ = 0;
  bool withMeasurements_ = true;
  TestChartInfo* workflowMeasuredChart_ = nullptr;
  ConditionOffer workflowConditionOffer_;
};

class Cxf3MeasurementFile1_1 : public Cxf3MeasurementFile {
 public:
  explicit Cxf3MeasurementFile1_1(LogStream* log) : Cxf3MeasurementFile(log) {}
  ~Cxf3MeasurementFile1_1() override = default;

  // The attributes read for the document's session's workflow, or for the
  // kind a chart load is given.
  bool loadAttributes(TestChartInfo& chart) override;
  bool loadAttributes(TestChartInfo& chart, WorkflowKind workflowType);
  bool loadTestChart(TestChartInfo& chart, WorkflowKind workflowType) override;
  // loadTestChart's reading, into `read` (a copy of the caller's chart)
  // alone; commitTestChart then gives it to the caller's chart. A document
  // of several parts reads them all before any is given.
  bool readTestChart(TestChartInfo& read, WorkflowKind workflowType);
  static void commitTestChart(TestChartInfo& chart, const TestChartInfo& read);
  bool load(DataAnalysisDocumentModel& model, int role) override;
  bool load(PrintQAReferenceDocumentModel& model) override;
  bool readMeasurements(QList<KvCT::Patch>& patches, QMap<QString, QString>& attributes) override;
  bool saveMeasurementModel(MeasurementDocumentModel& model, const QMap<QString, QString>& attributes) override;
  bool saveWorkflow(MeasurementDocumentModel& model, QMap<QString, QString>& attributes) override;
  bool measurementObjectType(int condition, const QString& baseName, UniStringHolder& name) override;
  bool measurementCondition(int& condition) override;
  bool load(TestChartInfo& chart) override;
  bool loadWorkflow(MeasurementDocumentModel& model, QMap<QString, QString>& attributes) override;
  // What damages the document as a measured chart (a document the engine
  // does not read, a value left out, targets that do not read, a
  // condition's count or place list that does not match its targets), read
  // into scratch patches only and shown as a load shows it; empty when
  // nothing does.
  QString chartDamage();

  virtual bool hasMeasurements();
  virtual bool saveMeasurements(MeasurementDocumentModel& model, const QMap<QString, QString>& attributes);
  virtual bool saveMeasurementsAndWrite(TestChartInfo& chart, const QMap<QString, QString>& attributes);
  virtual void setAuxiliaryValue2(int value) { auxiliaryValue2_ = value; }
  virtual void setAuxiliaryPair(int first, int second) {
    auxiliaryPair1_ = first;
    auxiliaryPair2_ = second;
  }
  virtual void setAuxiliaryValue1(int value) { auxiliaryValue1_ = value; }
  // "%1_spec" of the group name.
  virtual bool spectralObjectType(const QString& name, UniStringHolder& measurementName);
  virtual bool loadMeasurements(TestChartInfo& chart, WorkflowKind workflowType);
  // The measurements of every condition found, in 0, 1, 2, 3, 5, 6 order.
  virtual bool readConditionMeasurements(QList<KvCT::Patch>& patches, QList<int>& conditions,
                                         QStringList& names);
  // One condition's measured colours as its colour group.
  virtual bool save(int condition, const QString& baseName, QList<KvCT::Patch>& patches, TestChartInfo& chart);
  // Saves, through save(), every condition the first patch holds in a
  // printing colour space. False at the first that fails, named in
  // failedCondition; the patches must not be empty.
  bool saveEachCondition(const QString& baseName, QList<KvCT::Patch>& patches, TestChartInfo& chart,
                         int& failedCondition);
  virtual bool readCalibrationStandard(const QString& measurementName, TestChartInfo& chart, WorkflowKind workflowType);
  // Parses the file into the chart (targets, attributes, the measurements of
  // every condition and the first one's calibration standard); a missing
  // step is logged and answered false.
  bool readMeasuredChart(TestChartInfo& chart, QList<int>& conditions, QStringList& names);
  virtual bool readConditionCalibration(const QString& measurementName, int condition, TestChartInfo& chart,
                                        WorkflowKind workflowType);
  using Cxf3MeasurementFile::saveMeasurements;
  virtual bool saveMeasurements(TestChartInfo& chart, const QMap<QString, QString>& attributes);
  virtual bool saveAllMeasurements(TestChartInfo& chart);
  virtual bool readColorGroupCalibration(const QString& measurementName, TestChartInfo& chart,
                                         WorkflowKind workflowType);

  // True when the condition's readings read whole; a damaged condition is
  // reported as the document's damage (damage() names it), and its caller
  // refuses the document.
  bool readMeasurementsOfCondition(int condition, const QString& baseName, QList<KvCT::Patch>& patches,
                                   QString& measurementName);
  // One condition's readings as the file holds them: absent, read whole, or
  // damaged (a count or place list that does not match its patches, a
  // spectrum wholly outside the chart's range), with `damage` naming what.
  // A reading that belongs to no condition of the file (the condition's
  // group holds objects, but no specification of that name holds readings)
  // is damage, not absence; so is a specification of the condition whose
  // readings are all gone.
  enum class ConditionRead { Absent, Read, Damaged };
  ConditionRead readConditionOf(int condition, const QString& baseName, QList<KvCT::Patch>& patches,
                                QString& measurementName, QString& damage);
  // The objects of one colour group (ObjectType); 0 for a group the file
  // does not hold.
  int groupObjectCount(UniStringHolder& group);
  // What damages the chart's target list against the chart's own counts
  // ("numberCorePatches" and the other kinds' counts the attributes read
  // hold): a target dropped or retyped would put every later reading on the
  // next patch's target. Empty when the counts match, or the file names
  // none, or it holds no targets yet ("TargetNotYetDefined"). In a film
  // workflow a file of an earlier version, whose targets are the chart's
  // own kinds beside the counts of every film list, reads too.
  QString targetCountDamage(int targets);
  // The same for the target group `group` against the counts of `keys`: a
  // film document keeps each list as a group of its own ("LightTable_Target")
  // with the one count that names it.
  QString targetCountDamage(int targets, const QString& group, const QStringList& keys);
  // The chart's targets against its counts, before they are placed.
  QString targetCountFirst(const QString& objectType, int count) override;

  // A workflow saved on a chart measured only in part keeps the readings
  // there are: each condition's group holds the measured patches alone, in
  // list order, and this attribute names their places in the list
  // ("0-34,40"). A chart measured whole carries no such attribute.
  static const QString& measuredPatchesKey();
  // The places of the patches that hold a reading.
  static QList<int> measuredPatchIndices(const QList<KvCT::Patch>& patches);
  static QString patchIndexRanges(const QList<int>& indices);
  // The places a range text names, ascending and below patchCount; empty
  // for a text that is no such list.
  static QList<int> patchIndicesOfRanges(const QString& ranges, int patchCount);
  // True when the chart's own list holds readings that none of the saved
  // patches do: a save of the workflow would keep none of them.
  bool readingsOutsideTheList(TestChartInfo& chart, const QList<KvCT::Patch>& saved);
  // The attribute set as the patches stand: the key's stale value dropped,
  // and the measured places named when some patches, not all, hold one.
  static void markMeasuredPatches(QMap<QString, QString>& attributes, const QList<KvCT::Patch>& patches);
  // The attribute that names the places of one condition's readings where
  // fewer patches hold it than hold readings ("M2_MeasuredPatches"); empty
  // for a condition other than M0 to M3.
  static QString conditionPlacesKey(int condition);
  // The attribute that names the places of the readings of a list measured
  // in part, by the base name of its measurement groups: "MeasuredPatches"
  // for the chart's ("Measurement"), "SecondChart_MeasuredPatches" for a
  // film list's ("SecondChart_Measurement").
  static QString listPlacesKey(const QString& baseName);
  // Each condition read on the patches, with the places (ascending) of the
  // patches that hold it in a print measurement space.
  static QMap<int, QList<int>> conditionHolders(const QList<KvCT::Patch>& patches);
  bool addUndefinedMeasurement();
  bool addSpotColorNames(TestChartInfo& chart, int64_t objectType);

 protected:
  int auxiliaryPair1_ = 0;
  int auxiliaryPair2_ = 0;
  int auxiliaryValue1_ = 0;
  int auxiliaryValue2_ = 0;
};

