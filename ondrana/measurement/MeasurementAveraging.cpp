// The measurement model's file exchange beside its own documents: several
// measurement files of one chart averaged into one measurement, CGATS text
// read into the chart and written out, one file per measurement condition.

#include "measurement/MeasurementModel.h"
#include "widgets/SelectMeasurementConditionDialog.h"

#include "formats/cgats/CGATSFile.h"
#include "formats/cgats/CGATSHeaderInfo.h"
#include "formats/cgats/CGATSOptionsInfo.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "settings/MessagePresenter.h"
#include "core/MultiLogger.h"
#include "core/OverrideCursor.h"
#include "core/PatchVec.h"
#include "core/Settings.h"
#include "core/TestChartInfo.h"
#include "settings/Utilities.h"
#include "workflow/WorkFlow.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <QThread>

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace averaging {

// Targets of files to average are the same within this much.
constexpr double kTargetTolerance = 0.1;

QString completeBaseName(const QString& path) { return QFileInfo(path).completeBaseName(); }

// A document that does not open (or throws while opening) is no document.
std::unique_ptr<Cxf3MeasurementFile> openDocument(const QString& path) {
  try {
    int version = 0;
    return std::unique_ptr<Cxf3MeasurementFile>(Cxf3MeasurementFile::open(path, version));
  } catch (const std::exception& caught) {
    logError(LOG_LOCATION, QStringLiteral("Opening %1 failed: %2").arg(path, QString::fromUtf8(caught.what())));
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("Opening %1 failed.").arg(path));
  }
  return nullptr;
}

// The files are read and parsed ahead on their own threads, a few at a time,
// while the chart is gathered from them one by one in the order given.
class ParsedAhead {
 public:
  // The processors this process may run on. Qt counts the machine's, which
  // in a container or under an affinity mask are more than there are: the
  // files then all parse at once at a fraction of a processor each, and the
  // first, which the chart waits for, comes last with the others.
  static int usableProcessors() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return QThread::idealThreadCount();
  }

  explicit ParsedAhead(const QStringList& paths) : paths_(paths), parsed_(size_t(paths.size())) {
    try {
      WorkFlow::getInstance();
    } catch (...) {
      return;  // without a workflow every file goes the single file's way
    }
    // The log the documents write to exists before the threads ask for it.
    KvCT::ColorToolsLogger::getStream(0);
    window_ = std::max(1, std::min(paths.size(), usableProcessors()));
    for (int i = 0; i < window_; ++i) launch(i);
  }

  // The parsed document of file `i`; null when it was not read ahead or
  // reading it failed: the file is then opened as a single file is, with
  // its messages.
  std::unique_ptr<Cxf3MeasurementFile> take(int i) {
    launch(i + window_);
    std::future<std::unique_ptr<Cxf3MeasurementFile>>& pending = parsed_[size_t(i)];
    return pending.valid() ? pending.get() : nullptr;
  }

 private:
  void launch(int i) {
    if (window_ == 0 || i >= paths_.size()) return;
    parsed_[size_t(i)] = std::async(std::launch::async, [path = paths_.at(i)] {
      try {
        return std::unique_ptr<Cxf3MeasurementFile>(Cxf3MeasurementFile::openParsed(path));
      } catch (...) {
        return std::unique_ptr<Cxf3MeasurementFile>();
      }
    });
  }

  const QStringList paths_;
  // An abandoned future waits for its thread and deletes its document.
  std::vector<std::future<std::unique_ptr<Cxf3MeasurementFile>>> parsed_;
  int window_ = 0;
};

bool readDocument(Cxf3MeasurementFile& document, TestChartInfo& record, WorkflowKind workflowType) {
  try {
    return document.loadTestChart(record, workflowType);
  } catch (const std::exception& caught) {
    logError(LOG_LOCATION, QStringLiteral("Reading %1 failed: %2").arg(document.name(), QString::fromUtf8(caught.what())));
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("Reading %1 failed.").arg(document.name()));
  }
  return false;
}

}  // namespace averaging

bool MeasurementModel::averageMeasurementFiles(const QStringList& paths, QString& errorText) {
  const QString head = tr("Cannot average measurement files.\n");
  const QString pair = tr("File1: %1\nFile2: %2");
  const QString counts = tr("Expected: %1\nFound: %2");
  const QString separator = QStringLiteral("\n\n");
  errorText = QLatin1String("");
  if (!chart_) {
    errorText = head;
    return false;
  }
  const WorkflowKind type = RunningWorkflow::kind();
  // Everything is gathered apart from the chart, which changes only once
  // every file has been read, compared and summed.
  QList<KvCT::Patch> sum;
  KvCT::PatchVec sumVec(sum);
  QMap<QString, QString> attributes;
  int reference = 0;
  int expected = -1;
  int files = 0;
  int firstColorSpace = -1;
  QString firstPath;
  std::vector<std::future<void>> disposed;  // waited for on the way out
  averaging::ParsedAhead ahead(paths);
  for (int index = 0; index < paths.size(); ++index) {
    const QString& path = paths.at(index);
    std::unique_ptr<Cxf3MeasurementFile> document = ahead.take(index);
    if (!document) document = averaging::openDocument(path);
    if (!document) {
      errorText = tr("Error opening CxF file: \n\n%1").arg(path);
      return false;
    }
    if (firstPath.isEmpty()) firstPath = path;
    const QString files12 = pair.arg(averaging::completeBaseName(firstPath), averaging::completeBaseName(path));
    // The record is let go of with its document, below: its patches are the
    // document's in number.
    std::optional<TestChartInfo> held(std::in_place);
    TestChartInfo& record = *held;
    ++files;
    if (!averaging::readDocument(*document, record, type)) {
      errorText = tr("Error reading CxF file: \n\n%1").arg(path);
      return false;
    }
    QList<KvCT::Patch>& core = record.getCorePatches();
    if (expected < 0) {
      // The record goes with this file: its patches become the sum as they
      // are, without a copy.
      sum.swap(core);
      firstColorSpace = record.colorSpace;
      expected = sum.size();
    } else {
      if (core.size() != expected) {
        errorText = head + tr("All files must have the same number of patches.") + separator +
                    counts.arg(expected).arg(core.size()) + separator + files12;
        return false;
      }
      if (!sumVec.hasEqualTargets(core, KvCT::KvColorSpace(colorSpaceForDeviceColorSpace(firstColorSpace)),
                                  averaging::kTargetTolerance)) {
        errorText = head + tr("All files must have the same target values in the same order.\n\n") + files12;
        return false;
      }
    }
    const int standard = record.getCalibrationStandard();
    if (reference == 0) {
      reference = standard;
    } else if (standard != reference) {
      errorText = head + tr("All files must use the same calibration.") + separator + files12;
      return false;
    }
    if (attributes.isEmpty()) document->customAttributes(attributes);
    if (files > 1) {
      QString report;
      if (!sumVec.sumMeasurements(core, report)) {
        errorText = head + report + separator + files12;
        return false;
      }
    }
    // A document read through is let go of on a thread of its own, with the
    // patches of its record: freeing thousands of patches need not hold up
    // the next file. The record itself (an object of this thread) goes here,
    // leaving the thread the last hold on its patches.
    QList<KvCT::Patch> readPatches = core;
    held.reset();
    disposed.push_back(std::async(std::launch::async, [gone = std::move(document),
                                                       patches = std::move(readPatches)]() mutable {
      gone.reset();
      patches = QList<KvCT::Patch>();
    }));
  }
  if (files == 0 || !sumVec.divideMeasurements(files)) {
    errorText = head;
    return false;
  }

  // The measurements the chart held before go the same way.
  QList<KvCT::Patch> replaced = chart_->getCorePatches();
  chart_->setPatches(sum, KvCT::kPatchKindCore);
  disposed.push_back(
      std::async(std::launch::async, [gone = std::move(replaced)]() mutable { gone = QList<KvCT::Patch>(); }));
  chart_->setAttributes(attributes, type, Step::Measurement);
  chart_->setMeasurementState(reference, type);
  emit sgSetMeasurementCalibration(reference);
  regenerateTestChart();
  updatePatchLayout();
  chart_->setFileBaseName(tr("MultipleFilesAveraged"));
  emit sgUpdateView();
  emit sgTestChartInfoUpdated();
  return true;
}

bool MeasurementModel::confirmWorkflowChange(const QString& baseName) {
  // The arrow while the box is open, whatever cursor the caller holds.
  OverrideCursor arrow(Qt::ArrowCursor);
  QMessageBox box(QMessageBox::Warning, tr("Warning"),
                  tr("The document %1 could not be loaded into this workflow. The data uses a different color setup.")
                      .arg(baseName),
                  QMessageBox::Ok | QMessageBox::Cancel, MessagePresenter::ownerWindow(),
                  Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  box.setInformativeText(QStringLiteral(" Press 'OK' to change to the appropriate workflow for loading the document."));
  // Run as the program runs its own dialogs, so that the question is
  // answered wherever the file is taken in.
  return MessagePresenter::runDialog(box) == QMessageBox::Ok;
}

int MeasurementModel::loadCgatsFile(const QString& path) { return loadCgatsFile(path, path); }

int MeasurementModel::loadCgatsFile(const QString& path, const QString& shownPath) {
  cgatsRefusal_.clear();
  if (!chart_) return 2;
  CGATSOptionsInfo options;
  std::unique_ptr<CGATSFile> reader(CGATSFile::openFile(path, options));
  if (!reader) {
    WorkFlow::showError(tr("Error opening CGATS file: \n\n%1.").arg(shownPath));
    return 5;
  }
  // The record as it was, for a reader that leaves it half-filled and for
  // the user declining the file's colour setup.
  const TestChartInfo backup(*chart_);
  CGATSHeaderInfo header;
  int result = 2;
  try {
    result = reader->load(path, *chart_, header, RunningWorkflow::session(), &SelectMeasurementConditionDialog::askForCgatsLoad);
  } catch (const std::exception& caught) {
    logError(LOG_LOCATION, QStringLiteral("Reading %1 failed: %2").arg(shownPath, QString::fromUtf8(caught.what())));
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("Reading %1 failed.").arg(shownPath));
  }
  cgatsRefusal_ = reader->refusal();
  reader.reset();
  if (result == 2 || result == 3) {
    *chart_ = backup;
    logError(LOG_LOCATION, QStringLiteral("Error reading CGATS file: %1").arg(shownPath));
    return result;
  }
  if (result == 1) {
    *chart_ = backup;
    logInfo(QStringLiteral("user canceled declaring measurements in CGATS file: %1").arg(shownPath));
    return 1;
  }
  if (result == 4) {
    *chart_ = backup;
    if (path != shownPath) {
      // A copy that still reads as carriage-return text is not read again.
      logError(LOG_LOCATION, QStringLiteral("Error reading CGATS file: %1").arg(shownPath));
      return 2;
    }
    logError(LOG_LOCATION, QStringLiteral("Upgrading CGATS file with <CR> line endings: \n\n%1.").arg(path));
    const QString copy = CGATSFile::copyWithUnixLineEnds(path);
    if (!copy.isEmpty() && QFileInfo::exists(copy)) {
      const int copied = loadCgatsFile(copy, path);
      QFile::remove(copy);
      return copied;
    }
    MessagePresenter::warning(MessagePresenter::ownerWindow(), QCoreApplication::applicationName(),
                              tr("Cannot load CGATS file %1").arg(averaging::completeBaseName(path) + QStringLiteral(".txt")));
    return 2;
  }
  if (result != 0) {
    *chart_ = backup;
    logError(LOG_LOCATION, QStringLiteral("Error reading CGATS file: %1").arg(shownPath));
    return 2;
  }
  logInfo(QStringLiteral("loaded cgats file: %1").arg(shownPath));

  const int workflowSpace = RunningWorkflow::testChartColorSpace();
  const bool otherSetup = header.deviceColorSpace != workflowSpace;
  if (otherSetup && !confirmWorkflowChange(averaging::completeBaseName(shownPath))) {
    // Declining keeps what the page showed before the file was dropped.
    *chart_ = backup;
    chart_->colorSpace = workflowSpace;
    logError(LOG_LOCATION, QStringLiteral("Cancelled reading CGATS file: %1").arg(shownPath));
    return 1;
  }
  if (header.instrument == 3 || header.instrument == 5)
    emit sgDisplayDiscontinuedWarning(tr("The file \"%1\" was created by the %2 device, which is no longer supported in "
                                         "Ondrana. The measurement data will be reformatted for the ZaDav 3 device.")
                                          .arg(shownPath, Utilities::spotInstrumentName(header.instrument)));
  const WorkflowKind type = RunningWorkflow::kind();
  RunningWorkflow::set(type, header.deviceColorSpace);
  regenerateTestChart();
  if (type != WorkflowKind::PrinterQA) updatePatchLayout();
  if (otherSetup)
    emit sgInitializePatches(false);
  else
    emit sgUpdateView();
  emit sgSetMeasurementCalibration(chart_->getCalibrationStandard());
  emit sgMeasurementFileLoaded();
  emit sgTestChartInfoUpdated();
  return 0;
}

bool MeasurementModel::exportCgatsFiles(const QString& path, CGATSOptionsInfo& options) {
  if (!chart_ || patches().isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("No patches available"));
    return false;
  }
  // Every condition any patch was read in, in the order met: a condition
  // that only some patches hold is no whole file either.
  QList<int> conditions;
  for (const KvCT::Patch& patch : patches()) {
    for (int i = 0; i < patch.measuredColorCount(); ++i) {
      KvCT::MeasuredColorValue* measured = nullptr;
      if (!patch.measuredColorByIndex(i, measured) || !measured) {
        logError(LOG_LOCATION, QStringLiteral("measuredColorByIndex() failed: %1").arg(path));
        return false;
      }
      const int condition = measured->measurementCondition();
      if (!conditions.contains(condition) && (condition == 0 || !options.writeM0Only)) conditions.append(condition);
    }
  }
  if (conditions.isEmpty()) return false;
  // The custom dialect may write the device values alone; every other file
  // holds a reading of each patch, so a chart with a patch unread in one of
  // the conditions is refused before any file is written.
  const bool readingsWritten = options.selectedCGATSVersion != 2 || options.writeXYZ || options.writexyY ||
                               options.writeLab || options.writeLch || options.writeSpectrum || options.writeDensity;
  if (readingsWritten) {
    for (const KvCT::Patch& patch : patches()) {
      for (int condition : conditions) {
        KvCT::MeasuredColorValue* measured = nullptr;
        if (patch.measuredColor(static_cast<eIlluminationMode>(condition), measured) && measured) continue;
        logError(LOG_LOCATION, QStringLiteral("The measurements are incomplete and cannot be saved to a file: %1")
                                   .arg(path));
        return false;
      }
    }
  }
  for (int condition : conditions) {
    options.selectedMeasurementCondition = condition;
    std::unique_ptr<CGATSFile> writer(CGATSFile::saveFile(path, options));
    if (!writer) {
      logError(LOG_LOCATION, QStringLiteral("Factory error on: %1").arg(path));
      return false;
    }
    writer->setSession(RunningWorkflow::session());
    if (!writer->saveForCondition(path, *chart_, condition)) {
      logError(LOG_LOCATION, QStringLiteral("Error creating CGATS file: %1").arg(path));
      return false;
    }
  }
  WorkflowSettings::instance()->setLastUsedFile(RunningWorkflow::kind(), path);
  return true;
}
