#pragma once
// Where the settings layer reaches code that links in later: the CxF3 files
// and the workflow framework fill these hooks when the program starts. A
// hook left empty answers as the failure of the step it stands for.

#include <QMap>
#include <QString>

#include <functional>
#include <memory>

class TestChartInfo;

namespace KvCT {
class MeasuredColorValue;
}

namespace SettingsHooks {

// CxfWrapper::serializeAmbientMeasurementToCxf: fills the text with a CxF3
// document of one ambient measurement; false (the CxF3 code logs why) when it
// cannot. Empty: false.
extern std::function<bool(const KvCT::MeasuredColorValue& measurement, QString& document)>
    serializeAmbientMeasurementToCxf;

// The CxF3 data embedded in an ICC profile, opened as a measurement file.
class ProfileMeasurementFile {
 public:
  virtual ~ProfileMeasurementFile() = default;
  // Fills the record from the file's chart data; false when it holds none
  // that reads.
  virtual bool loadTestChartInfo(TestChartInfo& chart) = 0;
  // The file's custom attributes ("MeasurementDevice", ...).
  virtual bool attributeMap(QMap<QString, QString>& attributes) = 0;
};

// Cxf3MeasurementFile::openFromProfile: null when the profile holds no CxF3
// data or cannot be read (the CxF3 code logs it); status is the CxF3 code's.
// Empty: null.
extern std::function<std::unique_ptr<ProfileMeasurementFile>(const QString& profilePath, int& status)>
    openMeasurementFileFromProfile;

// WorkFlow::createInstance: finishes the current workflow and makes a new one
// of that kind current. Empty: nothing happens.
extern std::function<void(int workflowType)> createWorkflow;

} // namespace SettingsHooks
