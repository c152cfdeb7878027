#include "measurement/FileReadBack.h"

#include "core/Logger.h"
#include "core/PatchCollection.h"
#include "core/RunningWorkflow.h"
#include "core/Step.h"
#include "formats/cgats/CGATSFile.h"
#include "formats/cgats/CGATSOptionsInfo.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "formats/cxf3/Cxf3REZParametersFile.h"
#include "formats/cxf3/REZParametersAccess.h"
#include "core/REZInfo.h"
#include "formats/cxf3/Cxf3TransmissiveMeasurementFile.h"
#include "formats/cxf3/CxfImportQuestions.h"

#include <exception>

namespace filereadback {

std::unique_ptr<TestChartInfo> withoutReadings(const TestChartInfo& chart) {
  auto copy = std::make_unique<TestChartInfo>(chart);
  copy->clearMeasurements(copy->collection().getKinds());
  copy->updateAllPatches();
  return copy;
}

namespace {

// A file read back asks the user nothing: its readings are taken in the
// standard it declares, converted to none, and every other question gets
// the answer of a run without a display.
class ReadBackQuestions : public CxfImportQuestions {
 public:
  std::optional<Declared> declareAndConvert(const DeclareAndConvert& question) override {
    if (question.choices.isEmpty())
      return std::nullopt;
    const int declared = question.declared.value_or(question.choices.firstKey());
    return Declared{declared, declared};
  }
};

// Asks nothing while it stands; the questions in use before come back.
class NoQuestions {
 public:
  NoQuestions() : before_(&CxfImportQuestions::current()) { CxfImportQuestions::setCurrent(&questions_); }
  ~NoQuestions() { CxfImportQuestions::setCurrent(before_); }
  NoQuestions(const NoQuestions&) = delete;
  NoQuestions& operator=(const NoQuestions&) = delete;

 private:
  ReadBackQuestions questions_;
  CxfImportQuestions* before_;
};

// A reader that throws refuses the file.
template <typename Read>
std::unique_ptr<TestChartInfo> readInto(const QString& path, const TestChartInfo& chart, Read read) {
  std::unique_ptr<TestChartInfo> into = withoutReadings(chart);
  const NoQuestions silent;
  try {
    if (read(*into))
      return into;
  } catch (const std::exception& caught) {
    logError(LOG_LOCATION, QStringLiteral("Reading %1 back failed: %2").arg(path, QString::fromUtf8(caught.what())));
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("Reading %1 back failed.").arg(path));
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<TestChartInfo> measurementDocument(const QString& path, const TestChartInfo& chart, WorkflowKind kind) {
  return readInto(path, chart, [&](TestChartInfo& into) {
    int version = 0;
    std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::open(path, version));
    if (!document)
      return false;
    document->setSession(RunningWorkflow::session());
    return document->loadTestChart(into, kind);
  });
}

std::unique_ptr<TestChartInfo> filmDocument(const QString& path, const TestChartInfo& chart, Step step) {
  return readInto(path, chart, [&](TestChartInfo& into) {
    int version = 0;
    std::unique_ptr<Cxf3TransmissiveMeasurementFile1_1> document(Cxf3TransmissiveMeasurementFile1_1::open(path, version));
    if (!document)
      return false;
    document->setSession(RunningWorkflow::session());
    return document->load(into, step);
  });
}

namespace {

// The records a REZ profile's data is read into: the chart read back, and a
// grey chart of its own, asking nothing of the running workflow.
class REZReadBack : public REZParametersAccess {
 public:
  explicit REZReadBack(TestChartInfo& chart) : chart_(chart) {}
  REZInfo* rezInfo() const override { return &rez_; }
  TestChartInfo* measurementChart() const override { return &chart_; }
  WorkflowKind runningWorkflowType() const override { return WorkflowKind::PrinterProfileREZ; }
  void clearRunningMeasurementCondition() override {}
  bool dataLoaded() override { return true; }
  bool saveMeasurementFileWithREZ(const QString&) override { return false; }

 private:
  TestChartInfo& chart_;
  mutable REZInfo rez_;
};

}  // namespace

std::unique_ptr<TestChartInfo> profileData(const QString& path, const TestChartInfo& chart, WorkflowKind kind) {
  const bool film = kind == WorkflowKind::PrinterTransmissiveProfile ||
                    kind == WorkflowKind::PrinterTarvoTransmissiveProfile;
  return readInto(path, chart, [&](TestChartInfo& into) {
    int version = 0;
    // A REZ profile carries its data in the REZ layout, read as the REZ
    // page reads it.
    if (kind == WorkflowKind::PrinterProfileREZ) {
      std::unique_ptr<Cxf3REZParametersFile> document(Cxf3REZParametersFile::openFromProfile(path, version));
      REZReadBack records(into);
      return document && document->loadFromProfile(records);
    }
    if (film) {
      std::unique_ptr<Cxf3TransmissiveProfileFile> document(Cxf3TransmissiveProfileFile::openFromProfile(path, version));
      if (!document) return false;
      document->setSession(RunningWorkflow::session());
      return document->load(into, Step::TransmissiveBacklight);
    }
    std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::openFromProfile(path, version));
    if (!document) return false;
    document->setSession(RunningWorkflow::session());
    return document->loadTestChart(into, kind);
  });
}

QList<std::shared_ptr<TestChartInfo>> cgatsFiles(const QString& path, const QList<int>& conditions,
                                                 const TestChartInfo& chart) {
  QList<std::shared_ptr<TestChartInfo>> read;
  for (int condition : conditions) {
    const QString file = CGATSFile::outputPath(path, condition);
    std::unique_ptr<TestChartInfo> one = readInto(file, chart, [&](TestChartInfo& into) {
      CGATSOptionsInfo options;
      std::unique_ptr<CGATSFile> reader(CGATSFile::openFile(file, options));
      // The file names the condition it was written for; one that names
      // none is the condition it was written as.
      return reader && reader->loadChart(file, into, RunningWorkflow::session(), [condition] { return condition; }) == 0;
    });
    if (!one)
      return {};
    read << std::shared_ptr<TestChartInfo>(std::move(one));
  }
  return read;
}

}  // namespace filereadback
