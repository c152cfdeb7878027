#pragma once
// The profiling program's stateless CxF3 utility: one process-wide object
// that turns the program's records into CxF3 text and back through the
// engine, and answers the small questions asked before any CxF3 document
// exists.

#include "CalibrationStandardNames.h"
#include "IlluminationModeList.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

#include <cstdint>

struct _KvColor;
class TestChartInfo;
namespace KvCT {
class PatchVec;
class Patch;
class MeasuredColorValue;
}

class CxfWrapper {
 public:
  static CxfWrapper* instance();

  // The chart's extra-ink names on printer-profile parameters, in channel
  // order; true without names for RGB and CMYK.
  bool setExtraColorNames(int64_t params, TestChartInfo& chart);
  // One engine handle per patch of its measured colour in `condition`; the
  // handles stay the patches'. False at the first patch without one.
  bool kvMeasuredColors(KvCT::PatchVec& patches, eIlluminationMode condition, QVector<_KvColor*>& colors);
  // The CxF3 text an ICC profile carries; empty when none.
  QString profileCxfData(const QString& profilePath);
  // Whether the profile carries CxF3 data; warns the user (through
  // MessagePresenter) when it does not.
  bool checkProfileHasCxfData(const QString& profilePath);
  // The calibration standard whose short name occurs first (by code) in the
  // text, ignoring case; unknown when none does.
  static eDeviceCalibrationStandard calibrationStandardFromText(const QString& text);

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

  // Targets and measurements (M0 and M2, or M2) of the stream, appended to
  // the list only when the whole import succeeds. fromCalStd out: the
  // standard the imported data are in.
  bool deSerializeMeasurementsFromCxf(int64_t stream, QList<KvCT::Patch>& patchList,
                                      QMap<QString, QString>& customAttributes, eDeviceCalibrationStandard& fromCalStd,
                                      bool isAnchorCalibration, eDeviceCalibrationStandard toCalStd, int workflowType);
  bool deSerializeMeasurementsFromCxf(const QString& cxfStr, QList<KvCT::Patch>& patchList,
                                      QMap<QString, QString>& customAttributes);
  static bool declareAndConvertCalibration(QList<KvCT::Patch>& patches, eDeviceCalibrationStandard declared,
                                           eDeviceCalibrationStandard target);

  // toCalStd and fromCalStd are int codes: -1 (none given) and 6 (display
  // workflows) lie outside the named standards. False when the user cancels
  // or the standard cannot be read (with a critical message).
  bool checkCalibrationStandard(int64_t stream, const QString& objectType, int& toCalStd, int& fromCalStd,
                                bool isAnchorCalibration, int workflowType);
  bool chooseCalibrationStandard(int& toCalStd, int& fromCalStd, bool hasSpectralData, bool isAnchorCalibration,
                                 int workflowType);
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
