#include "measurement/MeasurementWidgetForm.h"

#include "common/ConnectionHelpers.h"
#include "measurement/FileReadBack.h"
#include "measurement/MeasurementModel.h"
#include "measurement/MeasurementViewBase.h"
#include "measurement/MeasurementViewRegistry.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "settings/MessagePresenter.h"
#include "settings/Utilities.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "core/Step.h"
#include "core/TestChartInfo.h"
#include "core/Product.h"
#include "core/KeptReadings.h"
#include "core/DisplayMeasurementInfo.h"
#include "display/DisplayQAReferenceInfo.h"
#include "display/DisplayUniformityInfo.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowKind.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace measurementform {

MeasurementWidgetForm* theForm = nullptr;

// The print-QA model the current view's updates were connected to.
QPointer<ReferenceQASettingsModel> connectedQA;

// The records of the frame's display runs and checks: the leave question
// reads from them whether they hold readings that no file keeps.
const DisplayMeasurementInfo* displayRun = nullptr;
const DisplayQAReferenceInfo* displayCheck = nullptr;
// The uniformity grid the frame's uniformity runs measure into.
QPointer<DisplayUniformityInfo> uniformityGrid;
// The chart a page is reading again, part-way through: which workflow's,
// which of its lists, and that list's readings as the last row read anew
// left them. A list changed since by anything else (a new print, a file
// loaded) is no longer the one read again.
struct ReadAgain {
  QPointer<WorkFlow> workflow;
  const TestChartInfo* chart = nullptr;
  QString list;
  QByteArray readings;
};
ReadAgain readAgain;

WorkFlow* currentWorkflow() {
  WorkFlow* current = nullptr;
  WorkFlow::withCurrent([&current](WorkFlow* workflow) { current = workflow; });
  return current;
}

// The view's signals the form relays under the same names.
const char* const kRelayed[][2] = {
    {SIGNAL(sgRefreshAssetView(WorkflowKind, Step)), SIGNAL(sgRefreshAssetView(WorkflowKind, Step))},
    {SIGNAL(sgRebuildAssetView(WorkflowKind)), SIGNAL(sgRebuildAssetView(WorkflowKind))},
    {SIGNAL(sgWorkflowStepSetGreen(Step, bool)), SIGNAL(sgWorkflowStepSetGreen(Step, bool))},
    {SIGNAL(sgEnableIterativeWorkflow(bool)), SIGNAL(sgEnableIterativeWorkflow(bool))},
    {SIGNAL(sgMeasurementInProgress(bool)), SIGNAL(sgMeasurementInProgress(bool))},
    {SIGNAL(sgEnableWorkflowButton(int, bool)), SIGNAL(sgEnableWorkflowButton(int, bool))},
    {SIGNAL(sgUpdateDeviceView()), SLOT(onUpdateDeviceView())},
    {SIGNAL(sgLaunchConfirmationDialog(bool)), SLOT(onLaunchConfirmationDialog(bool))},
};

TestChartInfo* currentChart(WorkFlow* workflow) {
  MeasurementModel* model = workflow ? workflow->measurementModel() : nullptr;
  return model ? model->testChartInfo() : nullptr;
}

// A list of the chart that takes readings, by its kind.
struct List {
  QString kind;
  const QList<KvCT::Patch>* patches;
};
using Lists = std::vector<List>;

// The lists of the chart that take readings: its patches, and the film
// route's second chart once it has one.
Lists readingLists(TestChartInfo& chart) {
  Lists lists{{KvCT::kPatchKindCore, &chart.getCorePatches()}};
  if (chart.getNumberSecondChartPatches() > 0)
    lists.push_back({KvCT::kPatchKindSecondChart, &chart.getCollectionPatches(KvCT::kPatchKindSecondChart)});
  return lists;
}

// The lists of those kinds the record has: asking for another would add it.
Lists listsHeld(TestChartInfo& chart, std::initializer_list<QString> kinds) {
  Lists lists;
  for (const QString& kind : kinds)
    if (chart.collection().getPatchCount(kind) > 0)
      lists.push_back({kind, &chart.getCollectionPatches(kind)});
  return lists;
}

// The film routes' light box, read before their charts: its surface with
// the light off and on, and its light along the template's rows.
Lists lightBoxLists(TestChartInfo& chart) {
  return listsHeld(chart, {KvCT::kPatchKindReflectiveSpot, KvCT::kPatchKindEmissiveSpot, KvCT::kPatchKindLightTable});
}

// The viewing light box the film is shown on, read at ambient, light off
// and light on: readings the user took, that no print drops.
Lists viewingLists(TestChartInfo& chart) {
  return listsHeld(chart, {KvCT::kPatchKindViewingReflectiveSpot, KvCT::kPatchKindViewingEmissiveSpot});
}

// The film's back, read on the first chart's step before its rows: a reading
// the user took, kept by the same files as the chart.
Lists substrateLists(TestChartInfo& chart) { return listsHeld(chart, {KvCT::kPatchKindReflectiveBackspot}); }

// Every list that takes readings.
Lists everyList(TestChartInfo& chart) {
  Lists lists = readingLists(chart);
  for (const Lists& more : {lightBoxLists(chart), viewingLists(chart), substrateLists(chart)})
    lists.insert(lists.end(), more.begin(), more.end());
  return lists;
}

int measuredCount(const QList<KvCT::Patch>& patches) {
  return int(std::count_if(patches.begin(), patches.end(),
                           [](const KvCT::Patch& patch) { return patch.measuredColorCount() > 0; }));
}

int measuredPatchCount(const Lists& lists) {
  int count = 0;
  for (const List& list : lists)
    count += measuredCount(*list.patches);
  return count;
}

// Some list holds readings of some of its patches but not of all.
bool measuredInPart(const Lists& lists) {
  for (const List& list : lists)
    if (const int measured = measuredCount(*list.patches); measured > 0 && measured < list.patches->size())
      return true;
  return false;
}

// The readings last kept in a file, of which workflow and chart: each list's
// readings as they stood when a file read them back (or was read), by kind.
// A list no file holds has no entry. The workflow is watched: one made later
// at the same address is another.
// Beside each list, the files that hold it as it stands, by clean absolute
// path: it stays kept while one of them is where it was written. An empty
// path is a keeper no move in the asset pane follows (a workflow or page
// file read, a profile read).
struct Kept {
  QPointer<WorkFlow> workflow;
  const TestChartInfo* chart = nullptr;
  QMap<QString, QByteArray> lists;
  QMap<QString, QSet<QString>> files;
};
Kept kept;

bool keptOf(WorkFlow* workflow, const TestChartInfo& chart) {
  return kept.workflow && kept.workflow == workflow && kept.chart == &chart;
}

// The lists hold readings that no file keeps as they stand: a list is kept
// by value, against the readings last kept of its kind.
bool heldUnkept(WorkFlow* workflow, TestChartInfo& chart, const Lists& lists) {
  if (measuredPatchCount(lists) == 0)
    return false;
  if (!keptOf(workflow, chart))
    return true;
  return std::any_of(lists.begin(), lists.end(), [](const List& list) {
    return measuredCount(*list.patches) > 0 &&
           kept.lists.value(list.kind) != KeptReadings::fingerprint(*list.patches);
  });
}

// The marks start afresh for another workflow or chart.
void keepingFor(WorkFlow* workflow, const TestChartInfo* chart) {
  if (!(kept.workflow && kept.workflow == workflow && kept.chart == chart))
    kept = {workflow, chart, {}, {}};
}

QString keeperPath(const QString& path) {
  return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The list's readings as they stand are held by the file at that path
// (empty: by one no move follows): beside the files that held them, or in
// place of those that held other readings.
void keptIn(const QString& kind, const QByteArray& readings, const QString& path) {
  QSet<QString>& keepers = kept.files[kind];
  if (kept.lists.value(kind) != readings) keepers.clear();
  kept.lists.insert(kind, readings);
  keepers.insert(keeperPath(path));
}

bool isProfileName(const QString& name) {
  return name.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive) ||
         name.endsWith(QLatin1String(".icm"), Qt::CaseInsensitive);
}

// The leave question asked so far.
int questionsAsked = 0;

}  // namespace measurementform

MeasurementWidgetForm::MeasurementWidgetForm(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MeasurementWidgetForm"));
  setWindowTitle(QCoreApplication::translate("MeasurementWidgetForm", "Form"));
  resize(897, 709);
  setMaximumSize(5600, 4500);
  gridLayout_ = new QGridLayout(this);
  gridLayout_->setObjectName(QStringLiteral("gridLayout"));
  gridLayout_->setSpacing(0);
  gridLayout_->setContentsMargins(0, 0, 0, 0);
  contentWidget_ = new QWidget(this);
  contentWidget_->setObjectName(QStringLiteral("contentWidget"));
  contentWidget_->setMinimumWidth(300);
  contentLayout_ = new QGridLayout(contentWidget_);
  contentLayout_->setObjectName(QStringLiteral("gridLayout_2"));
  contentLayout_->setSpacing(0);
  contentLayout_->setContentsMargins(0, 0, 0, 0);
  gridLayout_->addWidget(contentWidget_, 0, 0);
  measurementform::theForm = this;
  onUpdateDeviceView();
}

MeasurementWidgetForm::~MeasurementWidgetForm() {
  if (currentView_) {
    disconnectViewSignals(currentView_);
    currentView_->disconnectModelSignals();
  }
  currentView_ = nullptr;
  registry_.reset();
  if (measurementform::theForm == this) measurementform::theForm = nullptr;
}

MeasurementWidgetForm* MeasurementWidgetForm::instance() { return measurementform::theForm; }

bool MeasurementWidgetForm::measurementUnfinished() { return measurementUnfinished(QString(KvCT::kPatchKindCore)); }

bool MeasurementWidgetForm::measurementUnfinished(const QString& list) {
  WorkFlow* workflow = measurementform::currentWorkflow();
  MeasurementModel* model = workflow ? workflow->measurementModel() : nullptr;
  TestChartInfo* chart = model ? model->testChartInfo() : nullptr;
  if (!chart) return false;
  // The chart's own list: the table stores its rows there, and the full
  // list is taken again only after the run.
  const QList<KvCT::Patch>& core = chart->getCollectionPatches(list);
  return (chart->hasAnyMeasuredColor(core) && !chart->hasMeasuredColors(core)) || chartReadAgainInPart(chart, list);
}

void MeasurementWidgetForm::onWorkflowFileKept(bool kept) {
  if (!kept) return;
  WorkFlow* workflow = measurementform::currentWorkflow();
  TestChartInfo* chart = measurementform::currentChart(workflow);
  if (!chart) {
    measurementform::kept = {};
    return;
  }
  measurementform::kept = {workflow, chart, {}, {}};
  for (const measurementform::List& list : measurementform::everyList(*chart))
    measurementform::keptIn(list.kind, KeptReadings::fingerprint(*list.patches), QString());
}

void MeasurementWidgetForm::onAssetFileMoved(const QString& from, const QString& to) {
  measurementform::Kept& kept = measurementform::kept;
  const QString gone = measurementform::keeperPath(from);
  if (gone.isEmpty()) return;
  for (auto keepers = kept.files.begin(); keepers != kept.files.end(); ++keepers) {
    if (!keepers->remove(gone)) continue;
    if (!to.isEmpty())
      keepers->insert(measurementform::keeperPath(to));
    else if (keepers->isEmpty())
      kept.lists.remove(keepers.key());
  }
}

void MeasurementWidgetForm::onReadingsKept() { onWorkflowFileKept(true); }

QStringList MeasurementWidgetForm::keepWhatReadsBack(const QList<const TestChartInfo*>& readBack, const QString& path) {
  WorkFlow* workflow = measurementform::currentWorkflow();
  TestChartInfo* chart = measurementform::currentChart(workflow);
  if (!chart) return {};
  measurementform::keepingFor(workflow, chart);
  QStringList notHeld;
  for (const measurementform::List& list : measurementform::everyList(*chart)) {
    if (measurementform::measuredCount(*list.patches) == 0) continue;
    QList<const QList<KvCT::Patch>*> read;
    for (const TestChartInfo* file : readBack)
      if (file) read << &const_cast<TestChartInfo*>(file)->getCollectionPatches(list.kind);
    // A list the file holds otherwise, or not at all, keeps the mark an
    // earlier file gave it.
    if (!read.isEmpty() && KeptReadings::heldBy(*list.patches, read))
      measurementform::keptIn(list.kind, KeptReadings::fingerprint(*list.patches), path);
    else
      notHeld << list.kind;
  }
  return notHeld;
}

bool MeasurementWidgetForm::keepWhatAPageFileReadsBack(const QString& path, const TestChartInfo* readBack,
                                                       const QStringList& own) {
  const QString name = QFileInfo(path).fileName();
  const auto tell = [](const QString& text) {
    MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(), text);
  };
  if (!readBack) {
    tell(QCoreApplication::translate("MeasurementWidgetForm",
                                     "The measurements were written to \"%1\", but the file does not read back: "
                                     "they are in no file yet.")
             .arg(name));
    return false;
  }
  // The file keeps the page's lists; what it holds of the others beside
  // them is kept too, and the rest is asked about at the next way out.
  QStringList lost = keepWhatReadsBack({readBack}, path);
  lost.erase(std::remove_if(lost.begin(), lost.end(), [&own](const QString& kind) { return !own.contains(kind); }),
             lost.end());
  if (lost.isEmpty()) return true;
  tell(QCoreApplication::translate("MeasurementWidgetForm",
                                   "The measurements were written to \"%1\", but the file does not hold the "
                                   "readings of %2 as they stand: they are in no file yet.")
           .arg(name, listsInWords(lost)));
  return false;
}

void MeasurementWidgetForm::keepWhatAProfileReadsBack(const QString& path, bool builtWithThem) {
  WorkFlow* workflow = measurementform::currentWorkflow();
  TestChartInfo* chart = measurementform::currentChart(workflow);
  if (!chart || path.isEmpty()) return;
  const std::unique_ptr<TestChartInfo> readBack = filereadback::profileData(path, *chart, RunningWorkflow::kind());
  QStringList lost;
  if (readBack) {
    lost = keepWhatReadsBack({readBack.get()}, path);
  } else {
    for (const measurementform::List& list : measurementform::everyList(*chart))
      if (measurementform::measuredCount(*list.patches) > 0) lost << list.kind;
  }
  if (!builtWithThem || lost.isEmpty()) return;
  MessagePresenter::warning(measurementform::theForm, Product::applicationName(),
                            tr("The profile was saved to \"%1\", but the measurements it carries do not give back the "
                               "readings of %2 as they stand: they are in no file yet.")
                                .arg(QFileInfo(path).fileName(), listsInWords(lost)));
}

QString MeasurementWidgetForm::listsInWords(const QStringList& kinds) {
  QStringList words;
  const auto add = [&words](const QString& word) {
    if (!words.contains(word)) words << word;
  };
  for (const QString& kind : kinds) {
    if (kind == KvCT::kPatchKindCore)
      add(QCoreApplication::translate("MeasurementWidgetForm", "the chart"));
    else if (kind == KvCT::kPatchKindSecondChart)
      add(QCoreApplication::translate("MeasurementWidgetForm", "the second chart"));
    else if (kind == KvCT::kPatchKindViewingReflectiveSpot || kind == KvCT::kPatchKindViewingEmissiveSpot)
      add(QCoreApplication::translate("MeasurementWidgetForm", "the viewing light box"));
    else if (kind == KvCT::kPatchKindReflectiveBackspot)
      add(QCoreApplication::translate("MeasurementWidgetForm", "the film's substrate"));
    else
      add(QCoreApplication::translate("MeasurementWidgetForm", "the light box"));
  }
  return words.join(QStringLiteral(", "));
}

void MeasurementWidgetForm::onWorkflowSaved(bool saved) {
  if (!saved) return;
  WorkFlow* workflow = measurementform::currentWorkflow();
  TestChartInfo* chart = measurementform::currentChart(workflow);
  WorkflowModel* files = WorkflowModel::instance();
  const WorkflowKind kind = WorkflowModel::workflowKind();
  // The kinds whose workflow file holds the chart: in the measurement
  // document's layout (the film routes' in the film layout, or earlier in
  // the one list of its step), the measure-chart kinds' measurements, print
  // QA's control wedge. The others (the device link, the display kinds) keep
  // no reading of the chart.
  const bool film = kind == WorkflowKind::PrinterTransmissiveProfile ||
                    kind == WorkflowKind::PrinterTarvoTransmissiveProfile;
  const bool chartFile = film || kind == WorkflowKind::PrinterProfileEasy || kind == WorkflowKind::PrinterProfilePro ||
                         kind == WorkflowKind::PrinterProfileOptimization || kind == WorkflowKind::PrinterProfileREZ ||
                         kind == WorkflowKind::PrinterProfileLinearization ||
                         kind == WorkflowKind::PrinterProfileVariant1 || kind == WorkflowKind::PrinterProfileVariant2 ||
                         kind == WorkflowKind::PrinterProfileVariant3 || kind == WorkflowKind::MeasureChart ||
                         kind == WorkflowKind::MeasureReferenceChart || kind == WorkflowKind::PrinterQA;
  if (!chart || !files) return;
  // Without a reading there is nothing the file must give back.
  if (measurementform::measuredPatchCount(measurementform::everyList(*chart)) == 0) {
    measurementform::keepingFor(workflow, chart);
    return;
  }
  if (!chartFile) return;
  const QString path = files->savedFile();
  std::unique_ptr<TestChartInfo> readBack;
  if (film) {
    readBack = filereadback::filmDocument(path, *chart);
  } else if (kind == WorkflowKind::MeasureChart) {
    readBack = filereadback::measurementOnlyDocument(path, *chart);
  } else if (kind == WorkflowKind::PrinterQA) {
    ReferenceQASettingsModel* qa = ReferenceQASettingsModel::instance();
    if (qa && qa->referenceChart())
      readBack = filereadback::printQAWorkflow(path, *chart, *qa->referenceChart());
  }
  if (!readBack && kind != WorkflowKind::MeasureChart && kind != WorkflowKind::PrinterQA)
    readBack = filereadback::measurementDocument(path, *chart, kind);
  const QString name = QFileInfo(path).fileName();
  if (!readBack) {
    MessagePresenter::warning(this, Product::applicationName(),
                              tr("The workflow was written to \"%1\", but the file does not read back: its "
                                 "readings are in no file yet.")
                                  .arg(name));
    return;
  }
  const QStringList notHeld = keepWhatReadsBack({readBack.get()}, path);
  if (!notHeld.isEmpty())
    MessagePresenter::warning(this, Product::applicationName(),
                              tr("The workflow was written to \"%1\", but the file does not hold the readings of "
                                 "%2 as they stand: they are in no file yet.")
                                  .arg(name, listsInWords(notHeld)));
}

void MeasurementWidgetForm::followChartReadAgain(TestChartInfo* chart, const QString& list) {
  if (!chart) {
    measurementform::readAgain = {};
    return;
  }
  measurementform::readAgain = {measurementform::currentWorkflow(), chart, list,
                                KeptReadings::fingerprint(chart->getCollectionPatches(list))};
}

bool MeasurementWidgetForm::chartReadAgainInPart(TestChartInfo* chart, const QString& list) {
  const measurementform::ReadAgain& again = measurementform::readAgain;
  return chart && again.chart == chart && again.workflow && again.workflow == measurementform::currentWorkflow() &&
         (list.isEmpty() || again.list == list) &&
         again.readings == KeptReadings::fingerprint(chart->getCollectionPatches(again.list));
}

void MeasurementWidgetForm::followDisplayRuns(const DisplayMeasurementInfo* run, const DisplayQAReferenceInfo* check,
                                              DisplayUniformityInfo* uniformity) {
  measurementform::displayRun = run;
  measurementform::displayCheck = check;
  measurementform::uniformityGrid = uniformity;
}

void MeasurementWidgetForm::stopFollowingDisplayRuns(const DisplayMeasurementInfo* run) {
  if (measurementform::displayRun != run)
    return;
  measurementform::displayRun = nullptr;
  measurementform::displayCheck = nullptr;
  measurementform::uniformityGrid = nullptr;
}

int MeasurementWidgetForm::readingsQuestionsAsked() { return measurementform::questionsAsked; }

bool MeasurementWidgetForm::askToKeepReadings(const QString& whatIsLost, ReadingsDoor door) {
  ++measurementform::questionsAsked;
  const QString text =
      whatIsLost + QLatin1Char('\n') +
      (door == ReadingsDoor::Setting
           ? QCoreApplication::translate("MeasurementWidgetForm",
                                         "Do you want to keep the measurement and the setting as it was?")
       : door == ReadingsDoor::Replace
           ? QCoreApplication::translate("MeasurementWidgetForm", "Do you want to keep the measurement?")
           : QCoreApplication::translate("MeasurementWidgetForm",
                                         "Do you want to keep the measurement and stay in this workflow?"));
  // Over the main window the form stands in, active or not: a question of
  // a window in the background is its own, not the screen's. Stay is the
  // box's escape, so a box dismissed keeps the readings.
  return !MessagePresenter::askYesToStay(measurementform::theForm, text);
}

bool MeasurementWidgetForm::askToStayOnUnfinishedChart() {
  return askToStayOnUnfinishedChart(QString(KvCT::kPatchKindCore));
}

bool MeasurementWidgetForm::askToStayOnUnfinishedChart(const QString& list) {
  // Next keeps the readings with the workflow: the question says so, and
  // dismissing it stays as Yes does.
  const QString text = QCoreApplication::translate(
      "MeasurementWidgetForm",
      "The chart is measured only in part: its readings stay with this workflow when you go on to the next "
      "step.\nDo you want to stay and measure the rest of the chart?");
  // The scan goes on behind the question: a chart completed meanwhile
  // closes it, and Next goes on.
  const auto inPart = [list] { return measurementUnfinished(list); };
  return MessagePresenter::askYesToStayWhile(measurementform::theForm, text, inPart) && inPart();
}

bool MeasurementWidgetForm::askToStayOnUnreadLightBox() {
  WorkFlow* workflow = measurementform::currentWorkflow();
  TestChartInfo* chart = measurementform::currentChart(workflow);
  if (!chart) return false;
  const QList<KvCT::Patch>& cells = chart->getCollectionPatches(KvCT::kPatchKindLightTable);
  const auto unread = [chart] {
    const QList<KvCT::Patch>& now = chart->getCollectionPatches(KvCT::kPatchKindLightTable);
    return now.isEmpty() || !chart->hasMeasuredColors(now);
  };
  if (!unread()) return false;
  const QString text =
      chart->hasAnyMeasuredColor(cells)
          ? QCoreApplication::translate(
                "MeasurementWidgetForm",
                "The light box is measured only in part: the film charts are read over its template once it is "
                "read whole.\nDo you want to stay and measure the rest of the light box?")
          : QCoreApplication::translate(
                "MeasurementWidgetForm",
                "The light box is not measured yet: the film charts are read over its template once it is read "
                "whole.\nDo you want to stay and measure the light box?");
  return MessagePresenter::askYesToStayWhile(measurementform::theForm, text, unread) && unread();
}

bool MeasurementWidgetForm::askForTheWholeWedgeIfNotRead() {
  WorkFlow* workflow = measurementform::currentWorkflow();
  MeasurementModel* model = workflow ? workflow->measurementModel() : nullptr;
  TestChartInfo* chart = model ? model->testChartInfo() : nullptr;
  // The report judges every patch of the wedge: a wedge read in part, or
  // not at all, has nothing it could pass.
  const QList<KvCT::Patch> wedge = chart ? chart->getCorePatches() : QList<KvCT::Patch>();
  if (!wedge.isEmpty() && chart->hasMeasuredColors(wedge))
    return true;
  MessagePresenter::warning(measurementform::theForm, Product::applicationName(),
                            QCoreApplication::translate("MeasurementWidgetForm",
                                                        "Please measure the whole control wedge before going on: "
                                                        "the QA report judges every one of its patches."));
  return false;
}

bool MeasurementWidgetForm::confirmLeaving(ReadingsDoor door, ReadingsOf dropped) {
  // What the readings are lost at: the workflow left, the setting changed,
  // or the page going on to put others in their place.
  const QString when = door == ReadingsDoor::Setting
                           ? QCoreApplication::translate("MeasurementWidgetForm", "you change this setting")
                       : door == ReadingsDoor::Replace
                           ? QCoreApplication::translate("MeasurementWidgetForm", "you go on")
                           : QCoreApplication::translate("MeasurementWidgetForm", "you leave this workflow");
  // Each text is marked for translation where it stands, and translated here.
  const auto ask = [door, &when](const char* whatIsLost) {
    return askToKeepReadings(QCoreApplication::translate("MeasurementWidgetForm", whatIsLost).arg(when), door);
  };
  // A finished display run that no profile or measurement file keeps yet,
  // or a finished display check that no saved report or trend keeps.
  // Read from the records themselves, not from a mark of their own: what
  // is asked about is always what they hold.
  const WorkflowKind kind = RunningWorkflow::kind();
  if (const DisplayMeasurementInfo* run = measurementform::displayRun;
      run && isDisplayProfiling(kind) && run->holdsUnkeptRun())
    return ask(QT_TRANSLATE_NOOP(
        "MeasurementWidgetForm",
        "The display is measured, but no profile or measurement file keeps its readings yet: they are lost when %1."));
  if (const DisplayQAReferenceInfo* check = measurementform::displayCheck;
      check && (kind == WorkflowKind::DisplayQA || kind == WorkflowKind::ProjectorQA) && check->holdsUnkeptCheck())
    return ask(QT_TRANSLATE_NOOP("MeasurementWidgetForm",
                                 "The display is checked, but no saved report or trend keeps its result yet: it is "
                                 "lost when %1."));
  // A uniformity grid is saved by the program as its run ends; one whose
  // save failed, or whose readings changed since, is in no file.
  if (const DisplayUniformityInfo* grid = measurementform::uniformityGrid;
      grid && grid->holdsUnkeptGrid() && kind == WorkflowKind::DisplayUniformity)
    return ask(QT_TRANSLATE_NOOP(
        "MeasurementWidgetForm",
        "The display's uniformity is measured, but its file could not be saved: the readings are lost when %1."));
  WorkFlow* workflow = measurementform::currentWorkflow();
  TestChartInfo* chart = measurementform::currentChart(workflow);
  if (!chart) return true;
  // Readings kept as they stand, in a workflow file, a measurement or
  // light-box file or a saved profile, are not asked about. Every list that
  // no file keeps is named in the one question.
  QStringList lost;
  const auto unkept = [&when, &lost](const char* whatIsLost) {
    lost << QCoreApplication::translate("MeasurementWidgetForm", whatIsLost).arg(when);
  };
  const measurementform::Lists readings = measurementform::readingLists(*chart);
  if (dropped != ReadingsOf::TheLightBox && measurementform::heldUnkept(workflow, *chart, readings))
    unkept(measurementUnfinished() || chartReadAgainInPart(chart) || measurementform::measuredInPart(readings)
               ? QT_TRANSLATE_NOOP("MeasurementWidgetForm",
                                   "The chart is measured only in part: its readings are lost when %1.")
               : QT_TRANSLATE_NOOP("MeasurementWidgetForm",
                                   "The chart is measured, but no file or profile keeps its readings yet: they "
                                   "are lost when %1."));
  const measurementform::Lists lightBox = measurementform::lightBoxLists(*chart);
  if (dropped != ReadingsOf::TheChart &&
      measurementform::heldUnkept(workflow, *chart, lightBox))
    unkept(measurementform::measuredInPart(lightBox)
               ? QT_TRANSLATE_NOOP("MeasurementWidgetForm",
                                   "The light box is measured only in part: its readings are lost when %1.")
               : QT_TRANSLATE_NOOP("MeasurementWidgetForm",
                                   "The light box is measured, but no file keeps its readings yet: they are lost "
                                   "when %1."));
  // The viewing light box is read apart from the sheets: a print of either
  // leaves it; a way out, a load or a setting of the patch set takes it.
  const measurementform::Lists viewing = measurementform::viewingLists(*chart);
  if (dropped == ReadingsOf::Everything &&
      measurementform::heldUnkept(workflow, *chart, viewing))
    unkept(measurementform::measuredInPart(viewing)
               ? QT_TRANSLATE_NOOP("MeasurementWidgetForm",
                                   "The viewing light box is measured only in part: its readings are lost when "
                                   "%1.")
               : QT_TRANSLATE_NOOP("MeasurementWidgetForm",
                                   "The viewing light box is measured, but no file or profile keeps its readings "
                                   "yet: they are lost when %1."));
  // A new print of either sheet, or a setting of the sheets, leaves the
  // film's back as it was read; the ways out and the loads take it.
  if (door != ReadingsDoor::Setting && dropped == ReadingsOf::Everything &&
      measurementform::heldUnkept(workflow, *chart, measurementform::substrateLists(*chart)))
    unkept(QT_TRANSLATE_NOOP("MeasurementWidgetForm",
                             "The film's substrate is measured, but no file keeps its reading yet: it is lost "
                             "when %1."));
  if (!lost.isEmpty())
    return askToKeepReadings(lost.join(QLatin1Char('\n')), door);
  return true;
}

void MeasurementWidgetForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  onUpdateDeviceView();
}

void MeasurementWidgetForm::onUpdateDeviceView() {
  // A form made outside a workflow waits for the first update that finds one.
  WorkFlow* workflow = measurementform::currentWorkflow();
  if (!workflow) return;
  MeasurementModel* model = workflow->measurementModel();
  if (!registry_) registry_ = std::make_unique<MeasurementViewRegistry>(model);
  MeasurementViewBase* view = registry_->viewForCurrentChart(model);
  if (view == currentView_) {
    if (view) view->setModel(model);
    return;
  }
  if (currentView_) {
    currentView_->setModel(model);
    disconnectViewSignals(currentView_);
    currentView_->disconnectModelSignals();
    contentLayout_->removeWidget(currentView_);
    currentView_->hide();
  }
  currentView_ = view;
  if (!view) return;
  view->setModel(model);
  connectViewSignals(view);
  contentLayout_->addWidget(view, 0, 0);
  view->show();
}

void MeasurementWidgetForm::connectViewSignals(MeasurementViewBase* view) {
  for (const auto& relay : measurementform::kRelayed) assertConnect(view, relay[0], this, relay[1]);
  measurementform::connectedQA = ReferenceQASettingsModel::instance();
  if (measurementform::connectedQA)
    assertConnect(measurementform::connectedQA, SIGNAL(sgUpdateView()), view, SLOT(onUpdateView()));
}

void MeasurementWidgetForm::disconnectViewSignals(MeasurementViewBase* view) {
  for (const auto& relay : measurementform::kRelayed) assertDisconnect(view, relay[0], this, relay[1]);
  if (measurementform::connectedQA)
    assertDisconnect(measurementform::connectedQA, SIGNAL(sgUpdateView()), view, SLOT(onUpdateView()));
  measurementform::connectedQA = nullptr;
}

void MeasurementWidgetForm::attachCurrentView(MeasurementModel* model) {
  if (!currentView_) return;
  if (!model) {
    WorkFlow* workflow = measurementform::currentWorkflow();
    model = workflow ? workflow->measurementModel() : nullptr;
  }
  currentView_->setModel(model);
  currentView_->connectModelSignals();
}

void MeasurementWidgetForm::detachCurrentView() {
  if (currentView_) currentView_->disconnectModelSignals();
}

void MeasurementWidgetForm::onImportButtonPressed(Step step) {
  if (step == Step::Measurement && currentView_) currentView_->onImportButtonPressed(step);
}

void MeasurementWidgetForm::onSaveButtonPressed(Step step) {
  if (currentView_) currentView_->onSaveButtonPressed(step);
}

void MeasurementWidgetForm::onProfileDropped(QString profileName) {
  if (currentView_) currentView_->onProfileDropped(profileName);
}

void MeasurementWidgetForm::onMeasurementDropped(QString fileName) {
  if (currentView_) currentView_->onMeasurementDropped(fileName);
}

void MeasurementWidgetForm::onMeasurementsDropped(QStringList fileNames) {
  if (currentView_) currentView_->onMeasurementsDropped(fileNames);
}

void MeasurementWidgetForm::onLoadInMeasurementPage(QString fileName) {
  if (!currentView_) return;
  if (measurementform::isProfileName(fileName))
    currentView_->onProfileDropped(fileName);
  else
    currentView_->onMeasurementDropped(fileName);
}

void MeasurementWidgetForm::onUpdateView() {
  if (currentView_) currentView_->onUpdateView();
}

void MeasurementWidgetForm::onLaunchConfirmationDialog(bool result) {
  Utilities::showMeasurementCompletedWithDontAsk(result, WorkflowSettings::instance()->useEasyMode());
}
