#pragma once
// The CxF3 document of a display profiling run: the patch lists of the four
// patch roles (targets, optionally their emissive XYZ readings and extra
// L*a*b* or spectral targets), the flare readings and the run's display
// parameters with custom attributes. It serves the display measurement,
// patch-set (".dptf") and workflow (".dwxf") files and the CxF3 text that
// display profiles carry.

#include "formats/cxf3/Cxf3MeasurementFile.h"

#include <QMap>
#include <QString>

#include <cstdint>

class DisplayMeasurementInfo;
class DisplayProfileOptionsInfo;

class Cxf3DisplayMeasurementFile : public Cxf3MeasurementFile {
 public:
  explicit Cxf3DisplayMeasurementFile(LogStream* log);
  ~Cxf3DisplayMeasurementFile() override;

  // Workflow steps of the pages that open documents: the patch-set page
  // reads targets only, the measurement and profile pages and the workflow
  // also the readings.
  static constexpr Step kPatchSetStep = Step::MonitorPatchSet;
  static constexpr Step kMeasurementStep = Step::DisplayMeasurement;
  static constexpr Step kWorkflowStep = Step::DisplayWorkflow;

  // The colour-group names of a role (0 to 3); empty for any other role.
  static QString targetObjectType(int role);
  static QString readingsObjectType(int role);
  static const char* const kFlareObjectType;  // "FlareMeasurement"

  using Cxf3PatchSetFile::save;
  // Saving: the parameters built from the options for the caller's workflow
  // kind, the display data and the document written to `path`. Without
  // measurements (patch sets) no readings and no flare are written.
  bool save(DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& info, const QString& path,
            bool withMeasurements, WorkflowKind workflowType);
  bool saveWithAttributes(DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& info,
                          const QMap<QString, QString>& attributes, const QString& path, bool withMeasurements,
                          WorkflowKind workflowType);
  // With the caller's engine display parameters (not released here).
  bool saveWithParams(DisplayMeasurementInfo& info, int64_t params, const QString& path, bool withMeasurements);
  // The display data as CxF3 text; true when the text is not empty.
  bool serializeDisplayData(DisplayMeasurementInfo& info, int64_t params, QString& text, bool withMeasurements);
  // The two measurement sets of a run (targets and emissive readings of
  // roles 0 and 1) as the engine's display data text; empty, logged, when a
  // set cannot be written.
  static QString serializeDisplayMeasurementsToCxf(DisplayMeasurementInfo& measurements, int64_t displayParams);

  // Loading for a workflow step: readings and flare only for the measurement
  // step and a whole workflow.
  // Everything is read before anything changes: a refused document leaves
  // the options and the measurement info as they were.
  bool open(const QString& path, DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& info, Step step);
  bool openWithAttributes(const QString& path, DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& info,
                          QMap<QString, QString>& attributes, Step step);
  // The CxF3 data an ICC profile carries; false without a log line when the
  // profile has none.
  bool loadFromProfile(const QString& iccPath, DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& info,
                       Step step);
  bool loadFromText(const QString& text, DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& info, Step step);

  // When set, reading a colour group the document lacks gives no colours
  // and no error.
  bool optionalColors() const { return optionalColors_; }
  void setOptionalColors(bool on) { optionalColors_ = on; }

 private:
  struct ColorList;
  bool writeDisplayData(DisplayMeasurementInfo& info, int64_t params, bool withMeasurements);
  bool saveDisplayDataToCxf3(const std::vector<ColorList>& lists, int64_t params);
  // Parses the file for a step; a workflow the engine does not read is
  // refused as damaged, with the engine's reason.
  bool parseDocument(const QString& path, Step step);
  bool readDisplayData(DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& info,
                       QMap<QString, QString>* attributes, Step step);
  // The custom attributes of the engine display parameters; false, logged,
  // when the engine refuses them.
  bool setRecordAttributes(int64_t params, int64_t map);
  bool saveBuilt(DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& info,
                 const QMap<QString, QString>& attributes, const QString& path, bool withMeasurements,
                 WorkflowKind workflowType);

  bool optionalColors_ = false;
};
