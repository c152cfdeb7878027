/*
 * Sends drags and drops to a WorkflowButton and checks which signals leave it, in which order and
 * with which paths. A table of kind, step and URL texts drives the drop rules: each row sets the
 * workflow kind, which WorkflowModel keeps for the whole process, puts the step on a new button,
 * drops the URLs and compares the recorded lines with the expected ones. A second part connects
 * the button to a real WorkflowModel and follows one workflow file from the drop through the
 * model's reading to the question and the copy into the workspace. The kind has to be set before a
 * drop, because the button's answer depends on it as well as on its own step.
 */
#include "app/ProgramRegistration.h"
#include "transmissive/Tarvo3TransmissiveAssets.h"
#include "TestSupport.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowButton.h"
#include "workflow/WorkflowModel.h"
#include "core/Product.h"
#include "settings/MessagePresenter.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Every signal of the button, in the order it came, as "signal|arguments".
class ButtonDropRecorder {
 public:
  // Connects one lambda to each signal. These connections name no context object, so Qt would keep
  // them until the button dies, while the lambdas write into this recorder; the destructor
  // therefore has to cut them.
  explicit ButtonDropRecorder(WorkflowButton* button) {
    // Builds the slot for the signals that carry one path. The returned lambda keeps the bare
    // pointer to the name, which is fine for the string literals passed below, but a temporary
    // string would dangle by the time a drop arrives.
    auto text = [this](const char* name) {
      return [this, name](const QString& path) { seen << QString::fromLatin1(name) + '|' + path; };
    };
    connections_ << QObject::connect(button, &WorkflowButton::sgPatchSetDropped, text("patchSet"));
    connections_ << QObject::connect(button, &WorkflowButton::sgTestChartDropped, text("testChart"));
    connections_ << QObject::connect(button, &WorkflowButton::sgMeasurementDropped, text("measurement"));
    connections_ << QObject::connect(button, &WorkflowButton::sgDataSetADropped, text("dataSetA"));
    connections_ << QObject::connect(button, &WorkflowButton::sgDataSetBDropped, text("dataSetB"));
    // Several paths become a single entry joined with ';', so one signal with three files can be
    // told from three signals with one file each.
    connections_ << QObject::connect(button, &WorkflowButton::sgMeasurementsDropped,
                     [this](const QStringList& paths) { seen << "measurements|" + paths.join(';'); });
    connections_ << QObject::connect(button, &WorkflowButton::sgLinearizationResultsDropped, text("linearization"));
    connections_ << QObject::connect(button, &WorkflowButton::sgProfileSettingsDropped, text("profileSettings"));
    connections_ << QObject::connect(button, &WorkflowButton::sgLightingParametersDropped, text("lighting"));
    connections_ << QObject::connect(button, &WorkflowButton::sgIccProfileDropped, text("icc"));
    connections_ << QObject::connect(button, &WorkflowButton::sgDeviceLinkProfileSettingsDropped, text("linkSettings"));
    connections_ << QObject::connect(button, &WorkflowButton::sgSourceProfileDropped, text("source"));
    connections_ << QObject::connect(button, &WorkflowButton::sgDestinationProfileDropped, text("destination"));
    connections_ << QObject::connect(button, &WorkflowButton::sgDefineChartDropped, text("defineChart"));
    connections_ << QObject::connect(button, &WorkflowButton::sgDisplayProfileOptionsDropped, text("displayOptions"));
    connections_ << QObject::connect(button, &WorkflowButton::sgDisplayProfileSettingsDropped, text("displaySettings"));
    connections_ << QObject::connect(button, &WorkflowButton::sgDisplayMeasurementsDropped, text("displayMeasurements"));
    connections_ << QObject::connect(button, &WorkflowButton::sgWorkflowDropped, text("workflow"));
    // Steps and kinds are written as numbers, the same numbers the table rows use: a wave for step
    // 9 reads "animate|9".
    connections_ << QObject::connect(button, &WorkflowButton::sgAnimateUpdate,
                     [this](Step step) { seen << "animate|" + QString::number(toNumber(step)); });
    connections_ << QObject::connect(button, &WorkflowButton::sgRebuildAssetView,
                     [this](WorkflowKind kind) { seen << "rebuild|" + QString::number(toNumber(kind)); });
    connections_ << QObject::connect(button, &WorkflowButton::sgTransmissiveDragNdropped,
                                     [this](const QString& path, Step step) {
                                       seen << "transmissive|" + path + '|' + QString::number(toNumber(step));
                                     });
    // A scanning-table step's file goes out by its full path, for the
    // table's assets.
    connections_ << QObject::connect(button, &WorkflowButton::sgTarvo3TransmissiveDropped,
                                     [this](const QString& path, Step step) {
                                       seen << "tableTransmissive|" + path + '|' + QString::number(toNumber(step));
                                     });
  }
  ~ButtonDropRecorder() {
    // Needed because a button may outlive its recorder: the workspace test puts three recorders in
    // turn on one button, and a connection left behind would write into a destroyed list.
    for (const QMetaObject::Connection& c : connections_)
      QObject::disconnect(c);
  }
  QStringList seen;

 private:
  // Holds the handles in the order of connecting; the destructor is what uses them.
  QList<QMetaObject::Connection> connections_;
};

// Drops the URL texts, as a file manager puts them into text/uri-list, on the button.
bool dropUrlTexts(WorkflowButton& button, const QStringList& urlTexts) {
  // The drop event keeps a pointer to this object and no copy, so it has to live until the event
  // has been handled.
  QMimeData data;
  // An empty list stands for a drop without files: the data then holds plain text and no URL list
  // at all, which the "no urls" row uses.
  if (urlTexts.isEmpty())
    data.setText(QStringLiteral("no files here"));
  else
    data.setData(QStringLiteral("text/uri-list"), (urlTexts.join(QStringLiteral("\r\n")) + "\r\n").toUtf8());
  // The position lies inside the widget and has no influence on the expected signals; the action
  // is a plain copy with the left button.
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  drop.setAccepted(false);
  // Straight to the widget: the application's dispatch of a drop expects a
  // running drag.
  static_cast<QObject&>(button).event(&drop);
  // The cast to QObject is there because event() is public in QObject but protected in QWidget.
  // The call is virtual, so the button's own handling still runs. Acceptance was cleared
  // beforehand, so a true result comes from that handling.
  return drop.isAccepted();
}

// One row of the drop table. An empty list of expected lines means that the drop must cause no
// signal whatsoever, not even an animation.
struct ButtonDropCase {
  // Printed when a row fails, since all rows share one check.
  const char* name;
  // Kind and step are plain numbers that the loop converts with toWorkflowKind and toStep; this
  // also allows combinations the program may not offer itself.
  int kind;
  int step;
  // URL texts as they would arrive, still percent-encoded, whereas the expected lines hold the
  // decoded paths.
  QStringList urls;
  QStringList expected;
};

}  // namespace

// The state of a new button before anyone gives it a step: Unknown, no container, the fixed object
// name and drops switched on. Without the last, Qt would deliver no drag to it.
TEST(WorkflowButton, StartsWithoutStepAndTakesDrops) {
  WorkflowButton button;
  EXPECT_EQ(button.step, Step::Unknown);
  EXPECT_EQ(button.stepContainer, nullptr);
  EXPECT_EQ(button.objectName(), QStringLiteral("_workflowButton"));
  EXPECT_TRUE(button.acceptDrops());
  // Every drag that enters is accepted with its proposed action, whatever it carries.
  QMimeData data;
  data.setText(QStringLiteral("anything"));
  // Two actions are on offer, so the last check compares with the event's own proposal instead of
  // fixing one of them.
  QDragEnterEvent enter(QPoint(3, 3), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Cleared first, so that the acceptance seen below has to come from the button.
  enter.setAccepted(false);
  QApplication::sendEvent(&button, &enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_EQ(enter.dropAction(), enter.proposedAction());
}

// The comparison is strict and looks at x alone: 10 is left of 120 although the tops differ (0 and
// 40), a button is not left of itself, and a null neighbour gives false rather than a crash.
TEST(WorkflowButton, IsLeftOfComparesLeftEdgesInTheParent) {
  QWidget parent;
  WorkflowButton left(&parent), right(&parent);
  left.move(10, 0);
  right.move(120, 40);
  EXPECT_TRUE(left.isLeftOf(&right));
  EXPECT_FALSE(right.isLeftOf(&left));
  EXPECT_FALSE(left.isLeftOf(&left));
  EXPECT_FALSE(left.isLeftOf(nullptr));
}

// Fixes the whole answer to a drop for each combination. The usual pattern is the signal for the
// file followed by the animation of the button's step. A file the step does not take has two
// outcomes that must be kept apart: some steps still animate, as step 7 does for an .lxf file,
// while others stay silent, as step 13 does.
TEST(WorkflowButton, DropRulesByKindStepAndExtension) {
  const QStringList noSignal;
  // In "printer workflow, two files" the kind's own rule comes first and gives "animate|14" and
  // "workflow|/data/in/a.pwxf"; then the rule of step 7 runs on the same first file, finds no
  // chart and adds "animate|7". The second file is dropped silently. Each row with a local
  // workflow file of the current kind carries a second URL, so none of them is the lone file that
  // the workspace test below deals with. Step 8 is the one shown that passes on several files
  // together; step 13 uses the first.
  const ButtonDropCase cases[] = {
      // The prefix and the extension in capitals, on a reference step.
      {"capitals on reference", 13, 9, {"FILE:///data/in/REF.MXF"}, {"measurement|/data/in/REF.MXF", "animate|9"}},
      {"display reference", 10, 26, {"file:///data/in/r.mxf"}, {"measurement|/data/in/r.mxf", "animate|26"}},
      {"reference takes no profile", 13, 34, {"file:///data/in/r.icc"}, {"animate|34"}},
      // The percent form of a backslash in both cases.
      {"backslash lower case", 6, 7, {"file:///data/in/a%5cb.txf"}, {"testChart|/data/in/a\\b.txf", "animate|7"}},
      {"backslash upper case", 6, 7, {"file:///data/in/a%5Cb.txf"}, {"testChart|/data/in/a\\b.txf", "animate|7"}},
      // Names with blanks, '%', '#' and non-ASCII letters keep their spelling.
      {"decoded local name",
       6,
       8,
       {"file:///data/in/my%20chart%2520%23v%C3%A9.mxf"},
       {QStringLiteral("measurement|/data/in/my chart%20#v\u00e9.mxf"), "animate|8"}},
      // Not a local file: the URL's text.
      {"remote url", 13, 9, {"http://host/x%5Cy.mxf"}, {"measurement|http://host/x\\y.mxf", "animate|9"}},
      // Workflow files of the current kind, on any step, then the step rules.
      {"printer workflow, two files",
       8,
       7,
       {"file:///data/in/a.pwxf", "file:///data/in/b.pwxf"},
       {"animate|14", "workflow|/data/in/a.pwxf", "animate|7"}},
      {"printer workflow in display kind", 1, 8, {"file:///data/in/a.pwxf"}, noSignal},
      {"display workflow", 1, 16, {"file:///data/in/a.dwxf", "file:///data/in/b"}, {"animate|20", "workflow|/data/in/a.dwxf"}},
      {"projector workflow", 2, 0, {"file:///data/in/a.PJXF", "file:///x"}, {"animate|25", "workflow|/data/in/a.PJXF"}},
      {"chart workflow", 18, 57, {"file:///data/in/c.cwxf", "file:///x"}, {"animate|14", "workflow|/data/in/c.cwxf", "animate|57"}},
      {"reference workflow", 19, 8, {"file:///data/in/c.rwxf", "file:///x"}, {"animate|14", "workflow|/data/in/c.rwxf"}},
      {"reference workflow in chart kind", 18, 8, {"file:///data/in/c.rwxf"}, noSignal},
      {"link kind knows no workflow file", 20, 45, {"file:///data/in/l.lwxf"}, noSignal},
      {"remote workflow file is not copied", 6, 13, {"http://host/w.pwxf"}, {"animate|14", "workflow|http://host/w.pwxf"}},
      // Step 0 reacts to workflow files only.
      {"no step, measurement", 6, 0, {"file:///data/in/m.mxf"}, noSignal},
      {"no step, workflow", 6, 0, {"file:///data/in/w.pwxf", "file:///x"}, {"animate|14", "workflow|/data/in/w.pwxf"}},
      // Proof and patch-set steps.
      {"proof profile", 14, 4, {"file:///data/in/p.icc"}, {"icc|/data/in/p.icc", "animate|4"}},
      {"proof other file", 14, 4, {"file:///data/in/p.mxf"}, {"animate|4"}},
      {"patch set", 6, 6, {"file:///data/in/s.pxf"}, {"patchSet|/data/in/s.pxf", "animate|6"}},
      {"patch set txt in any kind", 7, 6, {"file:///data/in/s.txt"}, {"patchSet|/data/in/s.txt", "animate|6"}},
      {"patch set profile", 6, 6, {"file:///data/in/s.ICM"}, {"icc|/data/in/s.ICM", "animate|6"}},
      {"patch set other", 6, 6, {"file:///data/in/s.lxf"}, {"animate|6"}},
      {"editor", 26, 58, {"file:///data/in/s.mxf"}, {"patchSet|/data/in/s.mxf", "animate|58"}},
      {"test chart", 6, 7, {"file:///data/in/t.cmxf"}, {"testChart|/data/in/t.cmxf", "animate|7"}},
      {"test chart other", 6, 7, {"file:///data/in/t.lxf"}, {"animate|7"}},
      // Measurement step.
      {"measurement txt in kind 6", 6, 8, {"file:///data/in/m.txt"}, {"measurement|/data/in/m.txt", "animate|8"}},
      {"measurement txt in kind 9", 9, 8, {"file:///data/in/m.txt"}, {"measurement|/data/in/m.txt", "animate|8"}},
      {"measurement txt in kind 7", 7, 8, {"file:///data/in/m.txt"}, noSignal},
      {"measurement cxf", 18, 8, {"file:///data/in/m.cxf"}, {"measurement|/data/in/m.cxf", "animate|8"}},
      {"measurement profile", 6, 8, {"file:///data/in/m.icc"}, {"icc|/data/in/m.icc", "animate|8"}},
      {"measurement other", 6, 8, {"file:///data/in/m.sxf"}, noSignal},
      {"three measurements",
       6,
       8,
       {"file:///data/in/a.mxf", "file:///data/in/b%20c.txt", "file:///data/in/%C3%A9.rxf"},
       {QStringLiteral("measurements|/data/in/a.mxf;/data/in/b c.txt;/data/in/\u00e9.rxf"), "animate|8"}},
      {"several files elsewhere use the first", 6, 13, {"file:///data/in/a.sxf", "file:///data/in/b.mxf"},
       {"profileSettings|/data/in/a.sxf", "animate|13"}},
      // Single-file steps.
      {"linearization", 9, 10, {"file:///data/in/l.rxf"}, {"linearization|/data/in/l.rxf", "animate|10"}},
      {"linearization other", 9, 10, {"file:///data/in/l.icc"}, noSignal},
      {"rez", 8, 11, {"file:///data/in/o.oxf"}, {"measurement|/data/in/o.oxf", "animate|11"}},
      {"rez profile", 8, 11, {"file:///data/in/o.icc"}, {"icc|/data/in/o.icc", "animate|11"}},
      {"lighting", 6, 12, {"file:///data/in/l.LXF"}, {"lighting|/data/in/l.LXF", "animate|12"}},
      {"profile settings", 6, 13, {"file:///data/in/s.sxf"}, {"profileSettings|/data/in/s.sxf", "animate|13"}},
      {"profile settings other", 6, 13, {"file:///data/in/s.lxf"}, noSignal},
      {"printer profile", 6, 14, {"file:///data/in/p.icc"}, {"icc|/data/in/p.icc", "animate|14"}},
      {"printer profile other", 6, 14, {"file:///data/in/p.mxf"}, noSignal},
      {"display profile", 1, 20, {"file:///data/in/p.icm"}, {"icc|/data/in/p.icm", "animate|20"}},
      {"link profile", 20, 42, {"file:///data/in/p.icc"}, {"icc|/data/in/p.icc", "animate|42"}},
      {"display options", 2, 16, {"file:///data/in/o.ppxf"}, {"displayOptions|/data/in/o.ppxf", "animate|16"}},
      {"display settings", 1, 17, {"file:///data/in/o.dpsf"}, {"displaySettings|/data/in/o.dpsf", "animate|17"}},
      {"display patch set", 1, 18, {"file:///data/in/o.dptf"}, {"patchSet|/data/in/o.dptf", "animate|18"}},
      {"display measurement",
       1,
       19,
       {"file:///data/in/o.pmxf"},
       {"displayMeasurements|/data/in/o.pmxf", "animate|16", "animate|19"}},
      {"display measurement profile",
       1,
       19,
       {"file:///data/in/o.icc"},
       {"icc|/data/in/o.icc", "animate|17", "animate|16", "animate|19"}},
      // Data sets take profiles as data sets.
      {"data set A profile", 15, 36, {"file:///data/in/a.icc"}, {"dataSetA|/data/in/a.icc", "animate|36"}},
      {"data set B", 15, 37, {"file:///data/in/b.rmxf"}, {"dataSetB|/data/in/b.rmxf", "animate|37"}},
      {"data set other", 15, 37, {"file:///data/in/b.sxf"}, noSignal},
      // Device link.
      {"link settings", 20, 43, {"file:///data/in/s.lsxf"}, {"linkSettings|/data/in/s.lsxf", "animate|43"}},
      {"link settings profile", 20, 43, {"file:///data/in/s.icc"}, noSignal},
      {"destination", 20, 44, {"file:///data/in/d.icc"}, {"destination|/data/in/d.icc", "animate|44"}},
      {"source", 20, 45, {"file:///data/in/s.icm"}, {"source|/data/in/s.icm", "animate|45"}},
      {"source other", 20, 45, {"file:///data/in/s.mxf"}, noSignal},
      // Define chart.
      {"define chart", 19, 57, {"file:///data/in/c.rmxf"}, {"defineChart|/data/in/c.rmxf", "animate|57"}},
      {"define chart other", 19, 57, {"file:///data/in/c.icc"}, {"animate|57"}},
      // Transmissive steps take every file.
      {"light box", 29, 61, {"file:///data/in/m.any"}, {"transmissive|/data/in/m.any|61", "animate|61"}},
      {"scanning table",
       30,
       70,
       {"file:///data/in/sub%20dir/spot.smxf"},
       {"tableTransmissive|/data/in/sub dir/spot.smxf|70", "animate|70"}},
      // A step without rules.
      {"comparison", 15, 38, {"file:///data/in/a.mxf"}, noSignal},
      // Nothing to work with.
      {"no urls", 6, 8, {}, noSignal},
  };
  for (const ButtonDropCase& c : cases) {
    // The kind is static and would otherwise carry over from the row before; setting it for each
    // row keeps the rows independent of their order.
    WorkflowModel::setWorkflowType(toWorkflowKind(c.kind), 1);
    // A new button for each row, declared before the recorder: locals are destroyed in reverse, so
    // the recorder disconnects while the button still exists.
    WorkflowButton button;
    button.step = toStep(c.step);
    ButtonDropRecorder recorder(&button);
    dropUrlTexts(button, c.urls);
    // Comparing the whole list catches a missing signal, an extra one and a wrong order alike.
    EXPECT_EQ(recorder.seen, c.expected) << c.name;
  }
}

// Starts each test from a known kind together with a workflow object of that kind, since both live
// in static state that earlier tests may have changed.
class WorkflowButtonCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
    WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
    outside = vdt::test::makeTempFolder(QStringLiteral("dropped"));
  }
  // The folder files are dragged from. It is kept apart from the workspace folder, so a file that
  // appears in the workspace must have been copied there.
  QString outside;
};

// The button wired to the workflow model as the frame wires it: the model
// reads the dropped file at once, and only a file it read is offered for
// the workspace.
TEST_F(WorkflowButtonCopies, SingleWorkflowFileIsOfferedForTheWorkspaceOnceItWasRead) {
  registerProgramServices();  // the measure-chart workflow stands with its pages
  // Replaces the printer kind of SetUp. The kind and the workflow object are set together, because
  // the button goes by the kind and the save further down needs the object.
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureChart, 1);
  WorkFlow::createInstance(WorkflowKind::MeasureChart);
  WorkflowModel model(nullptr, nullptr, nullptr);
  // Blank, '#' and '%' are the characters that break when a path is decoded twice or not at all;
  // the copy must carry exactly the same name.
  const QString source = outside + QStringLiteral("/My run #2 100%.cwxf");
  const QString folder = WorkspaceUtilities::measureChartWorkflowsPath(1);
  const QString copy = folder + QStringLiteral("My run #2 100%.cwxf");
  // The encoded form is what a file manager would send: the name becomes
  // "My%20run%20%232%20100%25.cwxf", and the button has to turn it back into the path in source.
  const QString url = QString::fromLatin1(QUrl::fromLocalFile(source).toEncoded());
  QStringList asked;
  bool yes = false;
  // Stands in for the question box: it notes each text and answers with the current value of yes,
  // so the test can change the answer between drops without installing a new asker.
  MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
    asked << text;
    return yes;
  });
  // The asker is static and refers to locals of this test. The guard removes it on every way out,
  // including the early return of the ASSERT below.
  const auto restore = qScopeGuard([] { MessagePresenter::setAsker({}); });

  WorkflowButton button;
  button.step = Step::Measurement;
  // A direct connection: the model has finished reading, or failed, before the emit in the button
  // returns, which is what lets the button act on the outcome within the same drop.
  QObject::connect(&button, &WorkflowButton::sgWorkflowDropped, &model, &WorkflowModel::onLoadWorkFlow);
  // A file the model cannot read: no question, nothing copied.
  vdt::test::writeFile(source, "workflow");
  {
    ButtonDropRecorder recorder(&button);
    dropUrlTexts(button, {url});
    EXPECT_EQ(recorder.seen, (QStringList{"animate|14", "workflow|" + source}));
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    // The copy is looked for on disk as well, since a missing question alone would not prove that
    // nothing was written.
    EXPECT_FALSE(QFile::exists(copy));
  }
  // The workflow saved by the model: read, then offered.
  QFile::remove(source);
  // A list rather than a flag, so that the check demands exactly one report and that it is a
  // success.
  QList<bool> saved;
  QObject::connect(&model, &WorkflowModel::sgWorkflowSaved, [&saved](bool success) { saved << success; });
  model.onSaveWorkFlow(source);
  // Stops here on failure, because the two drops that follow need a file the model can read.
  ASSERT_EQ(saved, QList<bool>{true});
  const QString question =
      QStringLiteral("Would you like to copy this file to the %1 Assets?").arg(Product::applicationName());
  {
    ButtonDropRecorder recorder(&button);
    dropUrlTexts(button, {url});
    // Just the first two lines are compared; what a successful read triggers afterwards is not the
    // subject here.
    EXPECT_EQ(recorder.seen.mid(0, 2), (QStringList{"animate|14", "workflow|" + source}));
    // With the answer no, the question comes once but neither a copy nor a rebuild of the asset
    // view for kind 18, the measure-chart kind, may follow.
    EXPECT_FALSE(recorder.seen.contains(QStringLiteral("rebuild|18")));
    EXPECT_EQ(asked, QStringList{question});
    EXPECT_FALSE(QFile::exists(copy));
  }
  yes = true;
  // Emptied so that the next check counts the questions of the third drop alone.
  asked.clear();
  {
    ButtonDropRecorder recorder(&button);
    dropUrlTexts(button, {url});
    EXPECT_EQ(asked, QStringList{question});
    // The rebuild has to be the last signal: it refreshes the asset view, and the file must be in
    // the workspace for that view to show it.
    EXPECT_EQ(recorder.seen.last(), QStringLiteral("rebuild|18")) << recorder.seen.join('|').toStdString();
    EXPECT_TRUE(QFile::exists(copy));
  }
}
