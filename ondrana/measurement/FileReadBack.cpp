#include "measurement/FileReadBack.h"

#include "core/Logger.h"
#include "core/PatchCollection.h"
#include "core/RunningWorkflow.h"
#include "core/Step.h"
#include "formats/cgats/CGATSFile.h"
#include "formats/cgats/CGATSOptionsInfo.h"
#include "core/PrinterQAInfo.h"
#include "formats/cxf3/Cxf3ControlWedgeMeasurementFile.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "formats/cxf3/Cxf3MeasurementOnlyFile1_1.h"
#include "formats/cxf3/MeasurementDocumentModel.h"
#include "formats/cxf3/Cxf3REZParametersFile.h"
#include "formats/cxf3/REZParametersAccess.h"
#include "core/REZInfo.h"
#include "formats/cxf3/Cxf3TransmissiveMeasurementFile.h"
#include "formats/cxf3/CxfImportQuestions.h"
#include "widgets/TabDelimitedFileDialog.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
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

std::unique_ptr<TestChartInfo> measurementOnlyDocument(const QString& path, const TestChartInfo& chart) {
  return readInto(path, chart, [&](TestChartInfo& into) {
    int version = 0;
    std::unique_ptr<Cxf3MeasurementOnlyFile1_1> document(Cxf3MeasurementOnlyFile1_1::open(path, version));
    if (!document)
      return false;
    // No grid of the workflow's: laying one rebuilds the workflow's own
    // chart. The copy is the chart's grid already.
    document->setSession(RunningWorkflow::session());
    return document->loadTestChart(into, WorkflowKind::MeasureChart);
  });
}

namespace {

// The workflow keys a print-QA file carries are read and given to no one.
class NoWorkflowAttributes : public WorkflowAttributesModel {
 public:
  bool updateFromAttributeMap(const QMap<QString, QString>&) override { return true; }
};

// Ink values as a text of two decimals keeps them.
bool sameTarget(const KvCT::Patch& held, const KvCT::Patch& read) {
  KvCT::ColorValue* a = nullptr;
  KvCT::ColorValue* b = nullptr;
  if (!held.targetColor(a) || !a || !read.targetColor(b) || !b)
    return false;
  const std::vector<double> x = a->coordinates();
  const std::vector<double> y = b->coordinates();
  if (x.size() != y.size())
    return false;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (!(std::fabs(x[i] - y[i]) <= 0.006))
      return false;
  return true;
}

}  // namespace

std::unique_ptr<TestChartInfo> printQAWorkflow(const QString& path, const TestChartInfo& chart,
                                               const TestChartInfo& reference) {
  return readInto(path, chart, [&](TestChartInfo& into) {
    int version = 0;
    std::unique_ptr<Cxf3ControlWedgeMeasurementFile> document(Cxf3ControlWedgeMeasurementFile::open(path, version));
    if (!document)
      return false;
    document->setSession(RunningWorkflow::session());
    NoWorkflowAttributes keys;
    document->setWorkflowAttributesModel(&keys);
    PrinterQAInfo qa;
    QMap<QString, QString> attributes;
    TestChartInfo referenceRead(reference);
    if (!document->loadWorkflow(qa, attributes, {&referenceRead, &into}))
      return false;
    into.setCorePatches(qa.controlWedgePatches);
    return true;
  });
}

std::unique_ptr<TestChartInfo> tabDelimitedFile(const QString& path, const TestChartInfo& chart) {
  return readInto(path, chart, [&](TestChartInfo& into) {
    // The text holds the readings of the condition the chart shows.
    TestChartInfo lines(into);
    lines.setSelectedMeasurementCondition(chart.getSelectedMeasurementCondition());
    TabDelimitedInfo options;
    options.colorSpaceIndex = lines.colorSpace;
    TabDelimitedFileDialog reader(&lines, &options);
    if (reader.readTabDelimitedData(path, &lines, false) != 0)
      return false;
    // The text has no places: a line is the patch of its order, whose ink
    // values it holds.
    const QList<KvCT::Patch>& read = lines.getCorePatches();
    QList<KvCT::Patch> patches = into.getCorePatches();
    if (read.size() != patches.size())
      return false;
    for (qsizetype i = 0; i < patches.size(); ++i) {
      if (!sameTarget(patches.at(i), read.at(i)))
        return false;
      patches[i].setMeasuredColor(read.at(i).measuredColors());
    }
    into.setCorePatches(patches);
    return true;
  });
}

namespace {

// The sheet's rows put on the chart's places by the SAMPLE_ID the writer
// gave each place (its own, else its count in the list): the reader lays a
// sheet out by its own rows, which need not be the chart's pages and rows.
// False when a row names no place of the chart, or a place twice, or holds
// other ink values than its place.
bool placeBySampleId(const QList<KvCT::Patch>& sheet, TestChartInfo& into) {
  QList<KvCT::Patch> places = into.getCorePatches();
  QHash<int, qsizetype> placeOf;
  int running = 1;
  for (qsizetype i = 0; i < places.size(); ++i) {
    const int id = places.at(i).location().sampleId() > 0 ? places.at(i).location().sampleId() : running;
    running = id + 1;
    placeOf.insert(id, i);
  }
  QSet<qsizetype> taken;
  for (const KvCT::Patch& row : sheet) {
    const auto found = placeOf.constFind(row.location().sampleId());
    if (found == placeOf.constEnd() || taken.contains(*found))
      return false;
    KvCT::ColorValue* ink = nullptr;
    if (row.targetColor(ink) && ink && !sameTarget(places.at(*found), row))
      return false;
    taken.insert(*found);
    places[*found].setMeasuredColor(row.measuredColors());
  }
  into.setCorePatches(places);
  return true;
}

}  // namespace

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
      TestChartInfo sheet(into);
      if (!reader || reader->loadChart(file, sheet, RunningWorkflow::session(), [condition] { return condition; }) != 0)
        return false;
      const QList<KvCT::Patch>& rows = sheet.getCorePatches();
      const bool identified = !rows.isEmpty() && std::all_of(rows.begin(), rows.end(), [](const KvCT::Patch& row) {
        return row.location().sampleId() > 0;
      });
      // A sheet without SAMPLE_IDs has only its own layout to go by.
      if (!identified) {
        into = sheet;
        return true;
      }
      return placeBySampleId(rows, into);
    });
    if (!one)
      return {};
    read << std::shared_ptr<TestChartInfo>(std::move(one));
  }
  return read;
}

}  // namespace filereadback
