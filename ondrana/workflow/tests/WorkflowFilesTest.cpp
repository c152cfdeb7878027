// The workflow model's kinds, usage labels and measurement folders, and
// the workflow files it saves and opens.
#include "app/ProgramRegistration.h"
#include "app/tests/MainFrameTestPages.h"
#include "printing/PatchWedgeView.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "core/BaseSettings.h"
#include "measurement/MeasurePrintChartWorkflow.h"
#include "settings/MessagePresenter.h"
#include "core/PrinterQAInfo.h"
#include "core/TestChartInfo.h"
#include "TestSupport.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "settings/WorkspaceUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

// The label lookup takes no argument; it reads the static kind, so each row has to set that kind
// first. The texts are compared literally, so any change to a label has to be made here too.
TEST(WorkflowKinds, UsageLabelsOfTheCurrentKind) {
  const std::pair<int, const char*> rows[] = {{1, "Display Profiling Workflow"},
                                              {8, "Printer Profiling Workflow(REZ)"},
                                              {11, "Display Univormity Workflow"},
                                              {20, "Link Profiling Workflow"},
                                              {29, "Transmissive Profiling with ZaDav3 PLUS"},
                                              {30, "Transmissive Profiling with QeTarvo3 PLUS"}};
  for (const auto& [kind, label] : rows) {
    WorkflowModel::setWorkflowType(toWorkflowKind(kind), 1);
    EXPECT_EQ(WorkflowModel::workflowUsageName(), QString::fromLatin1(label)) << kind;
  }
  // Kinds without a label give the word "unknown" and not an empty string, so callers cannot test
  // for emptiness here as they can with workflowTypeName. The value 31 lies just above the range 0
  // to 30 that the name test walks through.
  for (int kind : {0, 12, 14, 21, 22, 23, 24, 25, 31}) {
    WorkflowModel::setWorkflowType(toWorkflowKind(kind), 1);
    EXPECT_EQ(WorkflowModel::workflowUsageName(), QStringLiteral("unknown")) << kind;
  }
}

// Names are the bridge between numbers and stored text. This checks both directions, including the
// kinds and steps that have no name.
TEST(WorkflowKinds, KindsWithoutANameReadBackAsNoKind) {
  for (int kind : {3, 4, 16, 17, 21, 28}) {
    EXPECT_TRUE(WorkflowModel::workflowTypeName(toWorkflowKind(kind)).isEmpty()) << kind;
    // An empty name has to lead to Unknown; matching it with the first unnamed kind would turn,
    // say, 16 into 3.
    EXPECT_EQ(WorkflowModel::workflowTypeForName(WorkflowModel::workflowTypeName(toWorkflowKind(kind))),
              WorkflowKind::Unknown);
  }
  // Every named kind and step reads back as the lowest number of its name.
  for (int kind = 0; kind <= 30; ++kind) {
    const QString name = WorkflowModel::workflowTypeName(toWorkflowKind(kind));
    // Unnamed kinds are left out here because they cannot come back as themselves.
    if (!name.isEmpty()) {
      EXPECT_EQ(WorkflowModel::workflowTypeForName(name), toWorkflowKind(kind)) << kind;
    }
  }
  // Pairs of steps that share one name. Step 21 has the name of step 16, so reading that name
  // gives 16: whoever stores a step by its name gets the lower number back, and the difference
  // between the two is lost.
  const std::pair<int, int> shared[] = {{21, 16}, {22, 17}, {24, 19}, {25, 20}, {34, 26}, {35, 27}};
  for (const auto& [step, lowest] : shared)
    EXPECT_EQ(WorkflowModel::stepForName(WorkflowModel::stepName(toStep(step))), toStep(lowest)) << step;
  // The steps without a name, which therefore cannot be stored by name.
  for (int step : {1, 23, 32, 33, 39, 40, 41, 49, 58, 59, 67, 76})
    EXPECT_TRUE(WorkflowModel::stepName(toStep(step)).isEmpty()) << step;
}

// The folder is derived from two static values, the kind and the colour space. Kinds 6 and 15
// share the plain "Measurements" folder, while the others listed have one of their own.
TEST(WorkflowKinds, CurrentMeasurementsFolderFollowsKindAndColourSpace) {
  const std::pair<int, const char*> rows[] = {{7, "OptimizationMeasurements"},  {9, "LinearizationMeasurements"},
                                              {13, "QAMeasurements"},          {18, "MeasureChartMeasurements"},
                                              {19, "MeasureReferenceMeasurements"}, {6, "Measurements"},
                                              {15, "Measurements"}};
  for (const auto& [kind, folder] : rows) {
    // Colour space 2 rather than the 1 used in most tests, so that a folder path ignoring the
    // value would show up.
    WorkflowModel::setWorkflowType(toWorkflowKind(kind), 2);
    EXPECT_EQ(WorkflowModel::currentMeasurementsPath(),
              WorkspaceUtilities::assetFolderPath(2, QString::fromLatin1(folder)))
        << kind;
    // The first check goes through assetFolderPath and would follow any change made there; this
    // one pins the text itself. For kind 13 the path ends in "/ColorSpaceCMYK+1/QAMeasurements/",
    // with the closing slash that lets callers append a file name directly.
    EXPECT_TRUE(WorkflowModel::currentMeasurementsPath().endsWith("/ColorSpaceCMYK+1/" + QString::fromLatin1(folder) + "/"));
  }
}

// ---- Workflow files

namespace {

// Every signal of the model as one line, in the order emitted, while the
// recorder lives.
struct ModelSignals {
  // Signals and their arguments become short texts such as "TypeChanged(19,1)" or "Jump(7)", so a
  // test can compare a whole run of them as one list. The helpers below return the slots and keep
  // just the pointer to the name, so they must be given string literals.
  explicit ModelSignals(WorkflowModel& model) {
    // For signals with a kind and a colour space, in that order.
    const auto two = [this](const char* name) {
      return [this, name](WorkflowKind a, int b) {
        lines << QStringLiteral("%1(%2,%3)").arg(QLatin1String(name)).arg(toNumber(a)).arg(b);
      };
    };
    // The inner lambda is generic, because it serves signals that carry a kind and signals that
    // carry a step; either enum is cast to its number.
    const auto one = [this](const char* name) {
      return [this, name](auto a) { lines << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(static_cast<int>(a)); };
    };
    // Flags come out as the words true and false. The step-done signal below hands its bool
    // straight to arg() instead and so reads as 1, as in "SetGreen(7,1)".
    const auto flag = [this](const char* name) {
      return [this, name](bool a) { lines << QStringLiteral("%1(%2)").arg(QLatin1String(name), a ? "true" : "false"); };
    };
    QObject::connect(&model, &WorkflowModel::sgWorkFlowTypeChanged, &context, two("TypeChanged"));
    QObject::connect(&model, &WorkflowModel::sgWorkFlowTypeChangedUpdateView, &context, two("UpdateView"));
    QObject::connect(&model, &WorkflowModel::sgWorkflowStepSetGreen,
                     [this](Step step, bool green) { lines << QStringLiteral("SetGreen(%1,%2)").arg(toNumber(step)).arg(green); });
    QObject::connect(&model, &WorkflowModel::sgRebuildAssetView, &context, one("AssetView"));
    QObject::connect(&model, &WorkflowModel::sgRebuildWorkflowSelector, &context, flag("Selector"));
    QObject::connect(&model, &WorkflowModel::sgWorkflowSaved, &context, flag("Saved"));
    QObject::connect(&model, &WorkflowModel::sgWorkflowLoaded, &context, flag("Loaded"));
    QObject::connect(&model, &WorkflowModel::sgJumpToWorkflowStep, &context, one("Jump"));
    QObject::connect(&model, &WorkflowModel::sgQAReferenceFileSelected, &context, [this] { lines << "QAReference"; });
    QObject::connect(&model, &WorkflowModel::sgReferenceFileSelected, &context, [this] { lines << "Reference"; });
    QObject::connect(&model, &WorkflowModel::sgUpdatePageNumInfo, &context, [this] { lines << "Pages"; });
    QObject::connect(&model, &WorkflowModel::sgInitializePatches, &context, flag("InitializePatches"));
    QObject::connect(&model, &WorkflowModel::sgPrinterQAInfoChanged, &context, [this] { lines << "QAInfo"; });
    QObject::connect(&model, &WorkflowModel::sgAnimateUpdate, &context, one("Animate"));
    QObject::connect(&model, &WorkflowModel::sgCheckForSaved, &context, [this] { lines << "CheckForSaved"; });
  }
  // Ends the connections with the recorder.
  QObject context;
  // May be emptied by a test between two actions, so that later checks see just the signals of the
  // second one.
  QStringList lines;
};

// The smallest well-formed CxF3 document: a root and a creator, but no chart, no settings and no
// version stamp. The tests use it where a file has to parse as XML and still be refused as a
// workflow.
const QByteArray kWorkflowDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">"
    "<cc:FileInformation><cc:Creator>Ondrana</cc:Creator></cc:FileInformation></cc:CxF>";

// A reference-chart workflow file as the reference kind writes it for an
// empty chart; made once, with the kind and colour space left as they were.
QByteArray referenceWorkflowDocument() {
  // Built on the first call and kept for the rest of the run, an empty result included; callers
  // therefore assert that it is not empty before they rely on it.
  static const QByteArray bytes = [] {
    // Kind and colour space are static, so they are noted here and put back below. The workflow
    // object that stood before is not restored, so a test has to call this function before it
    // creates its own workflow.
    const int kind = toNumber(WorkflowModel::workflowKind());
    const int colorSpace = WorkflowModel::testChartColorSpace();
    WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 1);
    registerProgramServices();  // the measure-chart workflows stand with their pages
    WorkFlow* workflow = WorkFlow::createInstance(WorkflowKind::MeasureReferenceChart);
    const QString path = vdt::test::makeTempFolder(QStringLiteral("reference-document")) + QStringLiteral("/reference.rwxf");
    // Left empty, so the document carries no kind, step or wedge among its attributes. Tests that
    // open it therefore see the model's own step and not one from the file.
    QMap<QString, QString> attributes;
    const bool saved = workflow && workflow->saveAttributes(path, attributes);
    // Drops the reference workflow again, before the old kind is set, so that no object of kind 19
    // stays behind for the calling test.
    WorkFlow::createInstance(WorkflowKind::Unknown);
    WorkflowModel::setWorkflowType(toWorkflowKind(kind), colorSpace);
    return saved ? vdt::test::readFile(path) : QByteArray();
  }();
  return bytes;
}

// The suffix in the name matters as much as the bytes, since the model goes by it: the same
// document is ignored as notes.txt and refused with "Loaded(false)" as plain.cwxf.
QString fileIn(const QString& name, const QByteArray& bytes) {
  const QString path = vdt::test::makeTempFolder(QStringLiteral("workflows")) + QLatin1Char('/') + name;
  vdt::test::writeFile(path, bytes);
  return path;
}

} // namespace

// The suffix has to match in lower case, and just the last one counts: "chart.PWXF" and
// "chart.cwxf.bak" are both passed over. Passed over means no signal at all, which differs from a
// failed open, where "Loaded(false)" is sent.
TEST(WorkflowFiles, OtherSuffixesDoNothingAtAll) {
  PrinterQAInfo qa;
  WorkflowModel model(&qa, nullptr, nullptr);
  ModelSignals seen(model);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  for (const char* name : {"chart.PWXF", "chart.Cwxf", "notes.txt", "no-suffix", "chart.cwxf.bak"})
    model.onWorkflowDropped(fileIn(QString::fromLatin1(name), kWorkflowDocument));
  EXPECT_TRUE(seen.lines.isEmpty()) << seen.lines.join(' ').toStdString();
  EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::PrinterProfilePro);
}

TEST(WorkflowFiles, AFailedOpenKeepsTheCurrentWorkflow) {
  PrinterQAInfo qa;
  WorkflowModel model(&qa, nullptr, nullptr);
  WorkflowModel::setWorkflowType(WorkflowKind::DeviceLinkProfile, 1);
  registerProgramServices();  // the link workflow stands with its pages
  // The pointer is kept to compare identity later: a failed open must leave this very object in
  // place, not a new one of the same kind.
  WorkFlow* current = WorkFlow::createInstance(WorkflowKind::DeviceLinkProfile);
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("workflows"));
  // Three sorts of failure: no file, content that is not XML, and a well-formed document without
  // workflow data. The first 60 bytes of the document end inside the namespace attribute of its
  // root element, so the damaged file cannot be parsed.
  const QString files[] = {folder + "/missing.lwxf", fileIn("damaged.cwxf", kWorkflowDocument.left(60)),
                           fileIn("empty.rwxf", QByteArray()), fileIn("display.dwxf", kWorkflowDocument),
                           fileIn("projector.pjxf", kWorkflowDocument), fileIn("printer.pwxf", kWorkflowDocument)};
  for (const QString& file : files) {
    // A new recorder for each file, so each list starts empty and a failure can be traced to one
    // file.
    ModelSignals seen(model);
    // Calls the loading slot directly instead of going through onWorkflowDropped, so the suffix
    // check of the drop does not stand in front of it.
    model.onLoadWorkFlow(file);
    EXPECT_EQ(seen.lines, QStringList{"Loaded(false)"}) << file.toStdString();
    EXPECT_EQ(WorkFlow::getInstance(), current) << file.toStdString();
    EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::DeviceLinkProfile);
    // The colour space is checked as well as the kind, because setWorkflowType changes the two
    // together and a half-done switch would leave one of them wrong.
    EXPECT_EQ(WorkflowModel::testChartColorSpace(), 1);
  }
}

// Valid CxF3 documents that are no workflow file of the kind their suffix
// names: each is read on trial and refused, and the current workflow stays
// as it was, with its kind, its settings and its views, and so do the
// model's values.
TEST(WorkflowFiles, AValidCxfDocumentThatDoesNotReadKeepsTheCurrentWorkflowAsItWas) {
  // Has to come first: making the document replaces the current workflow object and ends with
  // none.
  const QByteArray reference = referenceWorkflowDocument();
  ASSERT_FALSE(reference.isEmpty());
  QStringList boxes;
  // Collects message texts instead of opening boxes, which would wait for a user.
  MessagePresenter::setPresenter(
      [&boxes](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { boxes << text; });
  PrinterQAInfo qa;
  // Values that differ from what a refused file could leave behind; after each attempt they must
  // still read 3 and "wedge.mxf".
  qa.controlWedgeType = 3;
  qa.referenceFileName = QStringLiteral("wedge.mxf");
  WorkflowModel model(&qa, nullptr, nullptr);
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureChart, 1);
  model.setCurrentStep(Step::Measurement);
  registerProgramServices();  // the measure-chart workflows stand with their pages
  // The cast gives access to the chart's rows and columns and yields null both for a missing
  // workflow and for one of another class; the assertion covers the two cases.
  auto* current = qobject_cast<MeasurePrintChartWorkflow*>(WorkFlow::createInstance(WorkflowKind::MeasureChart));
  ASSERT_NE(current, nullptr);
  ASSERT_TRUE(current->setNumberPatchRows(5));
  ASSERT_TRUE(current->setNumberPatchColumns(7));
  // The patches are laid out from the rows and columns set just before, so it has to follow them:
  // 5 rows by 7 columns give the 35 patches checked in the loop.
  current->rebuildChartPatches();
  QStringList views;
  // Installed after the current workflow was made, so that the log holds just what the open
  // attempts do. An attach or detach would mean that a workflow read on trial had touched the
  // visible measurement view.
  WorkFlow::setMeasurementViewHost([&views](MeasurementModel*) { views << QStringLiteral("attach"); },
                                   [&views] { views << QStringLiteral("detach"); });

  // A chart document is no link file; the unstamped document is of no
  // version the chart kinds read.
  const QString files[] = {fileIn("chart.lwxf", reference), fileIn("plain.cwxf", kWorkflowDocument),
                           fileIn("plain.rwxf", kWorkflowDocument)};
  for (const QString& file : files) {
    ModelSignals seen(model);
    // Goes through the drop slot here. A refused document gives "Loaded(false)" alone, without the
    // step animation that precedes the result for a document that reads.
    model.onWorkflowDropped(file);
    EXPECT_EQ(seen.lines, QStringList{"Loaded(false)"}) << file.toStdString();
    EXPECT_EQ(WorkFlow::getInstance(), current) << file.toStdString();
    EXPECT_EQ(WorkFlow::currentType(), 18);
    EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::MeasureChart);
    EXPECT_EQ(WorkflowModel::testChartColorSpace(), 1);
    EXPECT_EQ(model.step(), Step::Measurement);
    EXPECT_EQ(qa.controlWedgeType, 3);
    EXPECT_EQ(qa.referenceFileName, QStringLiteral("wedge.mxf"));
    EXPECT_EQ(current->numberPatchRows(), 5);
    EXPECT_EQ(current->numberPatchColumns(), 7);
    // Counts the patches and not just the dimensions, since an open that cleared the chart could
    // leave rows and columns untouched.
    EXPECT_EQ(current->testChartInfo().getCorePatches().size(), 35);
    EXPECT_TRUE(views.isEmpty()) << views.join(' ').toStdString();
  }
  // The link file's profiles are reported missing a second later, although
  // the workflow that read it is gone.
  EXPECT_TRUE(QTest::qWaitFor([&boxes] { return !boxes.isEmpty(); }, 10000));
  // Exactly one box for three files: the link file alone reports a missing profile, and the two
  // chart files must add nothing.
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes.first().startsWith(QStringLiteral("Source Profile not found: "))) << boxes.first().toStdString();

  // The host and the presenter are static and refer to locals of this test, so they must not
  // outlive them. The host goes before the workflow is dropped, so that dropping it reaches no
  // view callback.
  WorkFlow::setMeasurementViewHost({}, {});
  MessagePresenter::setPresenter({});
  WorkFlow::createInstance(WorkflowKind::Unknown);
}

TEST(WorkflowFiles, ASuccessfulOpenAnnouncesInOrderAndJumpsLast) {
  const QByteArray document = referenceWorkflowDocument();
  ASSERT_FALSE(document.isEmpty());
  PrinterQAInfo qa;
  WorkflowModel model(&qa, nullptr, nullptr);
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 1);
  // The document brings no step of its own, so this one is expected to survive the open and to
  // come back as "Jump(7)" at the end.
  model.setCurrentStep(Step::TestChart);
  // An object of another kind than the one set above, so that the checks at the end show a real
  // replacement by kind 19.
  WorkFlow* before = WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
  ModelSignals seen(model);
  model.onWorkflowDropped(fileIn("reference.rwxf", document));
  // The order is a contract with the receivers. Patch initialisation is switched off before the
  // kind and views are announced and switched on again after "Loaded(true)", so the receivers'
  // changes fall in between. The jump closes the list, when everything it could lead to has been
  // updated.
  EXPECT_EQ(seen.lines, (QStringList{"Animate(8)", "InitializePatches(false)", "TypeChanged(19,1)", "UpdateView(19,1)",
                                     "AssetView(19)", "Loaded(true)", "InitializePatches(true)", "CheckForSaved",
                                     "Jump(7)"}));
  EXPECT_NE(WorkFlow::getInstance(), before);
  EXPECT_EQ(WorkFlow::currentType(), 19);
}

TEST(WorkflowFiles, TheSavedStepWinsOverReceiversFromStepTwoOn) {
  const QByteArray document = referenceWorkflowDocument();
  ASSERT_FALSE(document.isEmpty());
  PrinterQAInfo qa;
  WorkflowModel model(&qa, nullptr, nullptr);
  // Plays a page that moves to another step while it handles the load. It is connected before the
  // recorder, so its change is already made when the recorder notes the signal.
  QObject::connect(&model, &WorkflowModel::sgWorkflowLoaded, [&model] { model.setCurrentStep(Step::ProfileSettings); });
  // Each pair holds the step before the open and the step jumped to. From 2 upwards the earlier
  // step is put back over the 13 that the receiver sets; 1 and 0 do not count as a step worth
  // restoring, so for them the 13 stays.
  for (const auto& [saved, jump] : {std::pair{7, 7}, std::pair{2, 2}, std::pair{1, 13}, std::pair{0, 13}}) {
    // Set again for each pair, since the opens work on static state. Colour space 0 is a valid one
    // here, unlike the -1 of the next test.
    WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 0);
    model.setCurrentStep(toStep(saved));
    ModelSignals seen(model);
    model.onWorkflowDropped(fileIn("reference.rwxf", document));
    // Asking an empty list for its last entry is not allowed, so the test stops here if nothing
    // was sent.
    ASSERT_FALSE(seen.lines.isEmpty());
    EXPECT_EQ(seen.lines.last(), QStringLiteral("Jump(%1)").arg(jump)) << saved;
    EXPECT_EQ(toNumber(model.step()), jump);
  }
}

// The document is the one that opens successfully above; what is missing is a current colour space
// (-1) or a current kind (0). The step animation still comes first, and then the open fails, so a
// receiver may see "Animate(8)" without a successful load after it.
TEST(WorkflowFiles, OpensWithoutAColourSpaceOrKindFail) {
  const QByteArray document = referenceWorkflowDocument();
  ASSERT_FALSE(document.isEmpty());
  PrinterQAInfo qa;
  WorkflowModel model(&qa, nullptr, nullptr);
  for (const auto& [kind, colorSpace] : {std::pair{19, -1}, std::pair{0, 1}}) {
    WorkflowModel::setWorkflowType(toWorkflowKind(kind), colorSpace);
    ModelSignals seen(model);
    model.onWorkflowDropped(fileIn("reference.rwxf", document));
    EXPECT_EQ(seen.lines, (QStringList{"Animate(8)", "Loaded(false)"})) << kind;
  }
}

TEST(WorkflowFiles, SavesWithoutAWriterFailCleanly) {
  PrinterQAInfo qa;
  WorkflowModel model(&qa, nullptr, nullptr);
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("saves"));
  // Each row pairs a kind with the signals of its failed save. The asset view is announced for the
  // display, projector and printer profiling kinds even though nothing was saved, so "AssetView"
  // must not be taken as a sign of success; "Saved" alone tells the outcome.
  const struct {
    int kind;
    QStringList lines;
  } rows[] = {{18, {"Selector(true)", "Saved(false)"}},  // no workflow object yet
              {1, {"AssetView(1)", "Selector(true)", "Saved(false)"}},
              {2, {"AssetView(2)", "Selector(true)", "Saved(false)"}},
              {3, {"AssetView(3)", "Selector(true)", "Saved(false)"}},
              {6, {"AssetView(6)", "Selector(true)", "Saved(false)"}},
              {13, {"Selector(true)", "Saved(false)"}}};
  for (const auto& row : rows) {
    WorkflowModel::setWorkflowType(toWorkflowKind(row.kind), 1);
    ModelSignals seen(model);
    model.onSaveWorkFlow(folder + "/saved.wxf");
    EXPECT_EQ(seen.lines, row.lines) << row.kind;
    // Hidden files are listed too, so that a temporary file starting with a dot would be noticed.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty()) << row.kind;
  }
}

// The counterpart to the test above: with a workflow object of the current kind in place the save
// succeeds. Kind 19 announces no asset view, just the selector and the result.
TEST(WorkflowFiles, WorkflowObjectsSaveTheirKinds) {
  PrinterQAInfo qa;
  WorkflowModel model(&qa, nullptr, nullptr);
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("saves"));
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 1);
  registerProgramServices();  // the measure-chart workflows stand with their pages
  WorkFlow::createInstance(WorkflowKind::MeasureReferenceChart);
  ModelSignals seen(model);
  model.onSaveWorkFlow(folder + "/reference.rwxf");
  EXPECT_EQ(seen.lines, (QStringList{"Selector(true)", "Saved(true)"}));
  // The reference-chart workflow writes its document, and nothing else is
  // left behind.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"reference.rwxf"});
}

TEST(WorkflowFiles, SavesReplaceTheFileOnlyWhenComplete) {
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("saves"));
  const QString path = folder + "/chart.cwxf";
  vdt::test::writeFile(path, "older workflow");
  // Narrowed to the owner so that the later check means something: a newly made file would often
  // be readable by the group as well, depending on the system's defaults.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  // A writer that fails half-way.
  EXPECT_FALSE(WorkflowModel::saveReplacing(path, [](const QString& to) {
    // The writer is handed a path that is not the target, so half-written content ends up beside
    // the old file and not in it.
    vdt::test::writeFile(to, "half");
    return false;
  }));
  EXPECT_EQ(vdt::test::readFile(path), QByteArray("older workflow"));
  // A writer that succeeds without writing.
  EXPECT_TRUE(WorkflowModel::saveReplacing(path, [](const QString&) { return true; }));
  // The writer's true is passed on, but with nothing written there is nothing to put in place, and
  // the old content has to stay rather than be replaced by an empty file.
  EXPECT_EQ(vdt::test::readFile(path), QByteArray("older workflow"));
  // A complete write replaces it and keeps its permissions.
  QString written;
  EXPECT_TRUE(WorkflowModel::saveReplacing(path, [&written](const QString& to) {
    written = to;
    vdt::test::writeFile(to, "new workflow");
    return true;
  }));
  EXPECT_NE(written, path);
  // The temporary file lies in the target's own folder and so on the same file system, which lets
  // it be renamed over the target instead of copied.
  EXPECT_EQ(QFileInfo(written).path(), folder);
  EXPECT_EQ(vdt::test::readFile(path), QByteArray("new workflow"));
  const QFile::Permissions kept = QFile::permissions(path);
  EXPECT_TRUE(kept.testFlag(QFile::ReadOwner) && kept.testFlag(QFile::WriteOwner));
  // A replacement made without care would take the permissions of the new file and could open a
  // private workflow to others.
  EXPECT_FALSE(kept.testFlag(QFile::ReadGroup) || kept.testFlag(QFile::ReadOther));
  // Covers all three attempts at once: neither the failed writer nor the successful one may leave
  // its temporary file in the folder.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"chart.cwxf"});
  // A folder that cannot be written fails and writes nothing.
  EXPECT_FALSE(WorkflowModel::saveReplacing(folder + "/no/such/folder/x.cwxf", [](const QString&) { return true; }));
}

// A save its folder does not take names the file and the system's reason,
// for the box that says the workflow was not saved.
TEST(WorkflowFiles, AFolderThatTakesNoFileIsNamedWithTheReason) {
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("unwritable"));
  // A file stands where the folder would be: no user can write into it.
  vdt::test::writeFile(folder + "/Workflows", "a file, not a folder");
  const QString path = folder + "/Workflows/chart.pwxf";
  // An optional last argument that receives the reason; the saves in the test above leave it out.
  QString why;
  EXPECT_FALSE(WorkflowModel::saveReplacing(path, [](const QString&) { return true; }, &why));
  EXPECT_TRUE(why.startsWith(QStringLiteral("\"%1\" cannot be written: ").arg(path))) << why.toStdString();
  // The fixed part is the path plus 22 characters: two quotation marks and the 20 of " cannot be
  // written: ". A length above path plus 24 therefore leaves at least three characters for the
  // reason, without tying the test to the wording of one system.
  EXPECT_GT(why.size(), path.size() + 24) << "a reason follows: " << why.toStdString();
}

// Takes the values out of one model as text and puts them into another. The step belongs to the
// model and the wedge to its QA record, while the kind is static, so each has to be shown to come
// from the map.
TEST(WorkflowFiles, AttributesRoundTripIntoASecondModel) {
  PrinterQAInfo first;
  first.controlWedgeType = 4;
  first.referenceFileName = QStringLiteral("reference measurement.mxf");
  QMap<QString, QString> attributes;
  {
    // The first model ends with this block, so that just the map carries its values on.
    WorkflowModel saving(&first, nullptr, nullptr);
    WorkflowModel::setWorkflowType(WorkflowKind::DeviceLinkProfile, 1);
    saving.setCurrentStep(Step::SelectDestinationProfile);
    attributes = saving.workflowAttributes();
  }
  // Kind, step and wedge are stored as names and not as numbers, so changing one of these texts
  // affects what can be read back.
  EXPECT_EQ(attributes.value("WorkflowType"), QStringLiteral("DeviceLinkProfile"));
  EXPECT_EQ(attributes.value("WorkflowStep"), QStringLiteral("SelectDestinationProfile"));
  EXPECT_EQ(attributes.value("ControlWedgeType"), controlWedgeName(4));
  PrinterQAInfo second;
  // Moves the static kind away from the saved one; otherwise the kind check below would pass even
  // if the map were ignored.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  WorkflowModel reading(&second, nullptr, nullptr);
  // Writes into the QA record the model was given, which is why the results are read from second.
  reading.updateFromAttributeMap(attributes);
  EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::DeviceLinkProfile);
  EXPECT_EQ(reading.step(), Step::SelectDestinationProfile);
  EXPECT_EQ(second.controlWedgeType, 4);
  EXPECT_EQ(second.referenceFileName, first.referenceFileName);
}

namespace {

// Print QA entered in the program's own frame, its message boxes answered
// with no; the wedge of a kind chosen on its page as the user chooses it.
class PrintQAInTheFrame {
 public:
  // The silent message handlers come before the frame, since building it or starting a workflow
  // may already bring up a box, and a real one would halt the test.
  PrintQAInTheFrame() {
    MessagePresenter::setPresenter([](MessagePresenter::Kind, QWidget*, const QString&, const QString&) {});
    MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return false; });
    frame = world.makeFrame();
    frame->startWorkflow(WorkflowKind::PrinterQA, 1);
    model = frame->pages().workflowModel.data();
    wedges = frame->pages().patchWedgeView.data();
    qa = frame->pages().referenceQASettingsModel.data();
  }
  ~PrintQAInTheFrame() {
    // The frame goes first, while the silent handlers still stand, so that a message during its
    // closing opens no box. After that the static handlers and the kind are reset for the tests
    // that follow, with -1 for no colour space.
    frame.reset();
    MessagePresenter::setPresenter({});
    MessagePresenter::setAsker({});
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
  // A constructor cannot use the ASSERT macros, so the tests ask here before they touch anything.
  // The shared chart is checked last, after the pointer it is reached through.
  bool ready() const { return model && wedges && qa && qa->sharedChart(); }
  void chooseWedge(int type) {
    // The entry in the list is not the number of the kind: the tested numbers jump from 5 to 8,
    // for example, so it has to be looked up.
    const int entry = wedges->entryOfType(type);
    wedges->form()->_controlWedgeComboBox->setCurrentIndex(entry);
    // Setting the index from code does not send the combo box's activated signal, which Qt keeps
    // for choices by the user; the slot is therefore called by hand.
    wedges->on__controlWedgeComboBox_activated(entry);
  }

  // Declared before the frame it creates, so that it is destroyed after it.
  mainframetest::MainFrameTestWorld world;
  std::unique_ptr<MainFrame> frame;
  WorkflowModel* model = nullptr;
  PatchWedgeView* wedges = nullptr;
  ReferenceQASettingsModel* qa = nullptr;
};

} // namespace

// A print-QA workflow saved in the program and opened again lays its wedge
// out on the printer chart in the rows and columns of the wedge's kind, in
// the program's own frame, models and pages.
TEST(WorkflowFiles, PrinterQAChartGeometryByControlWedge) {
  PrintQAInTheFrame qa;
  ASSERT_TRUE(qa.ready());
  // The chart the models share, held by reference: the open has to change this very object for the
  // checks below to see it.
  TestChartInfo& printer = *qa.qa->sharedChart();
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("qa-workflows"));
  // Wedge kind, then the rows and columns expected after opening. For kind 2 the chart must come
  // back with 50 rows and 33 columns, whatever it had before.
  const struct {
    int type, rows, columns;
  } cases[] = {{0, 3, 28},  {1, 3, 28},  {2, 50, 33}, {3, 2, 27},  {4, 49, 33},  {5, 25, 12}, {8, 3, 24},
               {9, 3, 24},  {10, 6, 12}, {11, 2, 27}, {12, 2, 27}, {13, 2, 27}, {14, 27, 31}, {15, 35, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Choosing a kind the list does not have would set an invalid entry, so this is settled first.
    ASSERT_GE(qa.wedges->entryOfType(c.type), 0);
    qa.chooseWedge(c.type);
    ModelSignals seen(*qa.model);
    const QString file = folder + QStringLiteral("/wedge %1.pwxf").arg(c.type);
    qa.model->onSaveWorkFlow(file);
    ASSERT_TRUE(seen.lines.contains(QStringLiteral("Saved(true)"))) << seen.lines.join(' ').toStdString();
    // Spoils the geometry between saving and opening. Without this the chart would still have the
    // right size from choosing the wedge, and an open that lays out nothing would pass.
    printer.setNumberPatchRows(1);
    printer.setNumberPatchColumns(1);
    // Leaves out the signals of the save, so that the lines checked next come from the open.
    seen.lines.clear();
    qa.model->onWorkflowDropped(file);
    ASSERT_TRUE(seen.lines.contains(QStringLiteral("Loaded(true)"))) << seen.lines.join(' ').toStdString();
    EXPECT_EQ(printer.getNumberPatchRows(), c.rows);
    EXPECT_EQ(printer.getNumberPatchColumns(), c.columns);
    EXPECT_EQ(printer.colorSpace, 1);
  }
}

// Opening a print-QA workflow announces as the kind before it, waves the
// steps it refills, counts the wedge's pages, hands the record to the pages
// and marks its steps done.
TEST(WorkflowFiles, APrintQAWorkflowOpensInTheOrderThePagesExpect) {
  PrintQAInTheFrame qa;
  ASSERT_TRUE(qa.ready());
  qa.chooseWedge(0);
  const QString file = vdt::test::makeTempFolder(QStringLiteral("qa-order")) + QStringLiteral("/wedge.pwxf");
  qa.model->onSaveWorkFlow(file);
  // Shows that the save produced a file; without one, the checks of the order would fail for the
  // wrong reason.
  ASSERT_TRUE(QFileInfo(file).isFile());

  // Opened from printer profiling.
  qa.frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  // Created after the switch, so the signals of starting printer profiling are not in the list.
  ModelSignals seen(*qa.model);
  qa.model->onWorkflowDropped(file);
  // The wave is not in numerical order, 11 comes before 9, and it runs before all other signals of
  // the open.
  EXPECT_EQ(seen.lines.mid(0, 6),
            (QStringList{"Animate(6)", "Animate(7)", "Animate(8)", "Animate(11)", "Animate(9)", "Animate(14)"}));
  // The kind before the file, once, before the record reaches the pages.
  EXPECT_EQ(seen.lines.count(QStringLiteral("TypeChanged(6,1)")), 1);
  EXPECT_FALSE(seen.lines.contains(QStringLiteral("TypeChanged(13,1)")));
  // If the record was not announced at all, indexOf gives -1 for it and this check fails too, so
  // no separate test for its presence is needed.
  EXPECT_LT(seen.lines.indexOf(QStringLiteral("TypeChanged(6,1)")), seen.lines.indexOf(QStringLiteral("QAInfo")));
  EXPECT_TRUE(seen.lines.contains(QStringLiteral("UpdateView(13,1)")));
  EXPECT_TRUE(seen.lines.contains(QStringLiteral("Reference")));
  // The 7 is the step and the 1 is the flag for done.
  EXPECT_TRUE(seen.lines.contains(QStringLiteral("SetGreen(7,1)")));
  EXPECT_GE(seen.lines.count(QStringLiteral("Pages")), 1);
  // Compared with the model's own step rather than a fixed number: the jump must lead to where the
  // model says it stands.
  EXPECT_EQ(seen.lines.last(), QStringLiteral("Jump(%1)").arg(toNumber(qa.model->step())));
  EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::PrinterQA);
  EXPECT_EQ(WorkFlow::currentType(), 13);
  // Opening the file fills the wedge page again; a fill that appended to the list instead of
  // replacing it would leave more entries than there are wedge names.
  EXPECT_EQ(qa.wedges->form()->_controlWedgeComboBox->count(), BaseSettings::controlWedgeNames().size());
}
