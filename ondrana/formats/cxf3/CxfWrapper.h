#pragma once
// The profiling program's stateless CxF3 utility: one process-wide object
// that turns the program's records into CxF3 text and back through the
// engine, and answers the small questions asked before any CxF3 document
// exists.

#include "core/CalibrationStandardNames.h"
#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "core/ColorEngine.h"
#include "core/IlluminationModeList.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

#include <cstdint>

struct _KvColor;
class TestChartInfo;
class UniStringHolder;
class DisplayProfileOptionsInfo;
class PrinterQAInfo;
class PlusNColorInfo;
class REZInfo;
class ProfileSettingsInfo;
class LightingInfo;
namespace KvCT {
class PatchVec;
class Patch;
class MeasuredColorValue;
}

// Conditions a version-1.0 measurement layout has no group for (it holds
// M0 and M2), each kept in a group of its own beside it.
struct CxfFurtherCondition {
  eIlluminationMode condition;
  const char* group;
};
inline constexpr CxfFurtherCondition kCxfFurtherConditions[] = {{eIlluminationM1, "M1Measurement"},
                                                                {eIlluminationM3, "M3Measurement"}};

class CxfWrapper {
 public:
  static CxfWrapper* instance();

  // The chart's extra-ink names on printer-profile parameters, in channel
  // order; true without names for RGB and CMYK.
  bool setExtraColorNames(int64_t params, TestChartInfo& chart);
  // One engine handle per patch of its measured colour in `condition`; the
  // handles stay the patches'. False at the first patch without one. With
  // `preferred`, a patch's value of that space where it holds one.
  bool kvMeasuredColors(KvCT::PatchVec& patches, eIlluminationMode condition, QVector<_KvColor*>& colors,
                        KvCT::KvColorSpace preferred = KvCT::KvCS_None);
  // The CxF3 text an ICC profile carries; empty when none.
  QString profileCxfData(const QString& profilePath);
  // Whether the profile carries CxF3 data (the caller warns when it does not).
  bool checkProfileHasCxfData(const QString& profilePath);
  // The calibration standard whose short name occurs first (by code) in the
  // text, ignoring case; unknown when none does.
  static eDeviceCalibrationStandard calibrationStandardFromText(const QString& text);

  // ---- Charts, measurements, display data, printer QA, REZ data, printer
  // workflows and the small records as CxF3 text. Every operation logs its
  // failure and answers with an empty text, false or a null handle; the
  // records it fills stay as they were when reading fails. Engine handles
  // (streams, strings, maps, parameters) are int64_t as the engine gives them.

  // contentKind: 1 patch set, 2 test chart, 3 measured chart (the first
  // patch decides whether M0/M2 or M2 readings are written).
  // Empty on failure; `failure`, when given, then says why.
  QString serializeTestChartInfoToCxf(TestChartInfo& info, int contentKind, QString* failure = nullptr);
  bool writeUVinclUVexclMeasurementsToCxf(int64_t stream, QList<KvCT::Patch>& patches, int64_t customAttributes,
                                          int64_t params, int64_t& message);
  bool writeMeasurementsToCxf(int64_t stream, QList<KvCT::Patch>& patches, int64_t customAttributes,
                              int64_t params);
  bool setCalibrationStandard(int64_t stream, const QString& group, eDeviceCalibrationStandard standard);
  // Shows a critical message when the engine cannot give the standard.
  bool readGroupCalibrationStandard(int64_t stream, const QString& group, eDeviceCalibrationStandard& standard);
  // Targets and custom attributes; every patch lands in "All".
  bool deSerializeFromCxf(UniStringHolder& cxf, TestChartInfo& info, WorkflowKind workflowType, Step workflowStep);
  // Profile parameters of a CxF3 text or of the text a profile carries; the
  // caller releases the handle.
  int64_t profileParamsFromCxf(const QString& cxf);
  int64_t unmarshalProfileParams(const QString& cxf);
  int64_t profileParamsFromProfile(const QString& profilePath);

  // Display parameters (built with the tone targets), any profile
  // parameters. The display measurement sets are Cxf3DisplayMeasurementFile's.
  QString serializeDisplayParamsToCxf(DisplayProfileOptionsInfo& options, WorkflowKind workflowType);
  QString marshalProfileParams(int64_t params);
  // Control wedge and reference chart with their M2 readings.
  QString serializePrinterQAWorkflowToCxf(const PrinterQAInfo& printerQAInfo,
                                          const QMap<QString, QString>& attributes);
  bool deSerializePrinterQAWorkflowFromCxf(const QString& cxf, PrinterQAInfo& printerQAInfo,
                                           QMap<QString, QString>& customAttributes);
  // Optical-brightener data: the chart's measured patches and the grey
  // patches with targets, M0 and M2, and the custom attributes.
  QString serializeREZDataToCxf(TestChartInfo& chart, PlusNColorInfo* extraInks,
                                const QList<KvCT::Patch>& grayPatches, const QMap<QString, QString>& attributes);
  // `standard` in: the standard wanted; out: the standard the data are in.
  bool deSerializeREZDataFromCxf(const QString& cxf, QList<KvCT::Patch>& measuredPatches,
                                 QList<KvCT::Patch>& grayPatches, QMap<QString, QString>& customAttributes,
                                 eDeviceCalibrationStandard& standard, bool anchorCalibration,
                                 WorkflowKind workflowType);

  // A printer workflow: chart ("Core"), REZ record, settings, lighting and
  // custom attributes.
  QString serializePrinterWorkflowToCxf(TestChartInfo& chart, REZInfo& rez, ProfileSettingsInfo& settings,
                                        LightingInfo& lighting, const QMap<QString, QString>& customAttributes);
  bool deserializePrinterWorkflowFromCxf(const QString& cxf, TestChartInfo& chart, REZInfo& rez,
                                         ProfileSettingsInfo& settings, LightingInfo& lighting,
                                         WorkflowKind workflowType, QMap<QString, QString>& customAttributes);

  // Small records: an ambient reading with its luminance and illuminance,
  // printer-profile settings, a viewing light, one attribute of a patch set,
  // one value of a colour's user map.
  bool serializeAmbientMeasurementToCxf(const KvCT::MeasuredColorValue& value, QString& cxf);
  bool deSerializeAttributesFromCxf(const QString& cxf, KvCT::MeasuredColorValue& value, double& luminance);
  QString serializeProfileSettingsToCxf(ProfileSettingsInfo& settings);
  QString serializeLightingToCxf(LightingInfo& lighting);
  bool deSerializeProfileSettingsFromCxf(const QString& cxf, ProfileSettingsInfo& settings, bool withWhitePoint);
  bool deSerializeLightingFromCxf(const QString& cxf, LightingInfo& lighting);
  QString patchSetCustomAttribute(const QString& cxf, const QString& key);
  bool colorUserMapValue(int64_t color, int64_t mapName, int64_t key, int& value);
  // ---- end of the CxF3 text of records
  // ---- Import of measurements and calibration standards. Streams are engine
  // CxF3 stream handles (0: none), colours engine colour handles. Failures are
  // logged; only the calibration decision and the KvGA conversion also show a
  // critical message. Every question goes through CxfImportQuestions.

  // A stream of the parsed file or text, which the caller closes; 0 on failure.
  int64_t validateCxfFile(const QString& path);
  int64_t parseCxfText(const QString& text);
  void closeStream(int64_t stream);
  bool readCxfFile(const QString& path, QString& text);
  // The "Measurement" colours, appended; they become the caller's.
  bool readMeasurementColors(int64_t stream, QVector<int64_t>& colors);
  static bool containsValue(const int* values, int count, int value);

  // One patch per colour, with (colour, device value) for L*a*b* and
  // (spectrum, L*a*b*, device value) for spectra through the profile; a
  // colour that cannot be converted is left out. Always true.
  bool colorsToDeviceFromKvColorRef(const QVector<int64_t>& colors, const QString& profilePath,
                                    QList<KvCT::Patch>& patches);
  bool colorsToDeviceFromKvColorRef(const int64_t* colors, int count, const QString& profilePath,
                                    QList<KvCT::Patch>& patches);
  // The spectral (else L*a*b*) colours of every group of the file.
  bool readMeasurementColorsFromFile(const QString& profilePath, const QString& path, QList<KvCT::Patch>& patches);
  // As above, for the chart record the colours are meant for; `state` out:
  // the calibration standard of the file's spectra (0 when it holds none).
  bool readMeasurementColorsFromFile(const QString& profilePath, const QString& path, TestChartInfo* record,
                                     QList<KvCT::Patch>& patches, int& state);

  // Targets and measurements (M0 and M2, or M2) of the stream, appended to
  // the list only when the whole import succeeds. fromCalStd out: the
  // standard the imported data are in.
  bool deSerializeMeasurementsFromCxf(int64_t stream, QList<KvCT::Patch>& patchList,
                                      QMap<QString, QString>& customAttributes, eDeviceCalibrationStandard& fromCalStd,
                                      bool isAnchorCalibration, eDeviceCalibrationStandard toCalStd,
                                      WorkflowKind workflowType);
  bool deSerializeMeasurementsFromCxf(const QString& cxfStr, QList<KvCT::Patch>& patchList,
                                      QMap<QString, QString>& customAttributes);
  static bool declareAndConvertCalibration(QList<KvCT::Patch>& patches, eDeviceCalibrationStandard declared,
                                           eDeviceCalibrationStandard target);

  // toCalStd and fromCalStd are int codes: -1 (none given) and 6 (display
  // workflows) lie outside the named standards. False when the user cancels
  // or the standard cannot be read (with a critical message).
  bool checkCalibrationStandard(int64_t stream, const QString& objectType, int& toCalStd, int& fromCalStd,
                                bool isAnchorCalibration, WorkflowKind workflowType);
  bool chooseCalibrationStandard(int& toCalStd, int& fromCalStd, bool hasSpectralData, bool isAnchorCalibration,
                                 WorkflowKind workflowType);
  // Whether the group's first colour is spectral; false for an empty group.
  // Raises Exception on an engine error.
  bool hasSpectralData(int64_t stream, const QString& objectType);
  // Converts FmDI or KvDI spectra in place; the colours stay the caller's.
  bool convertToKvGA(const int64_t* colors, int count, eDeviceCalibrationStandard from);

  bool askMeasurementDataType(const QStringList& dataTypes, QString& chosen);
  // Both raise Exception "User canceled command." on refusal.
  bool askConvertToKvGA(const QString& standardName);
  bool askContinueImport(const QString& standardName, const QString& detail);
  // ---- end of the import of measurements

 private:
  CxfWrapper() = default;
};
