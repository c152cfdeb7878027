// The display patch-set page over the program's own model maker: the
// default patches of a size, dropped spot colours, the ".dptf" file saved
// and reopened by a fresh page, and the files and profiles it refuses.

#include "display/DisplayPatchSetModel.h"
#include "ExportedFunctions.h"
#include "display/DisplayPatchSetView.h"

#include "widgets/BasePatchSetModel.h"
#include "display/tests/DisplayFileTestSupport.h"
#include "display/tests/RunProfileSupport.h"
#include "core/DisplayMeasurementInfo.h"
#include "app/DisplayModelFactory.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayQAReferenceInfo.h"
#include "display/DisplayUniformityInfo.h"
#include "core/KeptReadings.h"
#include "measurement/MeasurementRegistration.h"
#include "measurement/MeasurementWidgetForm.h"
#include "widgets/DropAreaWidget.h"
#include "settings/MessagePresenter.h"
#include "widgets/SpotColorPatchSetModel.h"
#include "workflow/WorkFlow.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "settings/WorkspaceUtilities.h"
#include "TestPictures.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <memory>

using namespace cxftest;
using namespace cxfserialtest;
using namespace displayfiletest;

namespace {

// Gives a Lab colour in the engine's own byte form, as the drop area expects it. KvColorCopyData
// is called twice: with a null buffer it only yields the size, then it fills a QByteArray of
// exactly that size.
QByteArray labBytes(double l, double a, double b) {
  const double lab[3] = {l, a, b};
  int64_t error = 0;
  const int64_t color = engine().call(VDT_FN(KvColorCreate), lab, 3, 1, int64_t(0), &error);
  const int64_t size =
      engine().call(VDT_FN(KvColorCopyData), color, nullptr, 0, &error);
  QByteArray bytes(int(size), '\0');
  engine().call(VDT_FN(KvColorCopyData), color, bytes.data(), size, &error);
  // The handle is released only after the copy; the returned bytes are a separate array and do not
  // depend on it.
  engine().call(VDT_FN(KvColorRelease), color);
  return bytes;
}

// One page over its own run records, its model made by the program's maker.
struct Page {
  // The factory works on this page's own four records, so a test reads the effects of the view
  // straight from info and options. When the maker returns another model type, the cast gives null
  // and no view is made, which is why the first test asserts on view before it goes on.
  Page() : factory(&options, &info, &qa, &uniformity) {
    model.reset(qobject_cast<DisplayPatchSetModel*>(factory.createPatchSetModel()));
    if (model)
      view = std::make_unique<DisplayPatchSetView>(model.get(), nullptr);
  }
  // Member order matters. The factory takes the addresses of the four records, and the view points
  // at the model, so destruction in reverse order drops the view first, then the model, the
  // factory and last the records.
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo info;
  DisplayQAReferenceInfo qa;
  DisplayUniformityInfo uniformity;
  DisplayModelFactory factory;
  std::unique_ptr<DisplayPatchSetModel> model;
  std::unique_ptr<DisplayPatchSetView> view;
};

class DisplayPatchSetPage : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("VDT_KORVELSTANDARD_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelStandard.so", 1);
    useBundledEngine();
    vdt::binder::korvelStandard().reset();
    WorkFlow::createInstance(WorkflowKind::DisplayProfile);
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
    folder_ = vdt::test::makeTempFolder(QStringLiteral("displaypatchset"));
    srgb_ = folder_ + "/srgb.icc";
    // The spot colour model takes its target profile as a path, so the built-in lcms2 sRGB profile
    // is written to disk before any test starts.
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    ASSERT_TRUE(cmsSaveProfileToFile(srgb, srgb_.toLocal8Bit().constData()));
    cmsCloseProfile(srgb);
    // Boxes are recorded as "title: text" instead of being shown, so a test can compare the whole
    // message and no modal window can block the run.
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title,
                                          const QString& text) { messages_ << title + ": " + text; });
    // The chooser reads chosen_ at the moment of the call, so a test must set it before it presses
    // a button. An empty chosen_ means that no file was picked.
    WorkflowFileDialog::setChooser([this](WorkflowFileDialog::Mode mode, QWidget*, const QString& caption,
                                          const QString& folder, const QString& filter) {
      // One entry per dialog, with the mode, caption, folder and filter joined by "|". All four go
      // into a single arg call, which replaces them in one pass, so a "%1" inside a path would
      // stay as it is.
      asked_ << QStringLiteral("%1|%2|%3|%4").arg(mode == WorkflowFileDialog::Mode::Open ? "open" : "save", caption,
                                                 folder, filter);
      return chosen_;
    });
  }
  void TearDown() override {
    // Both callbacks capture this, and gtest makes a new fixture object for each test, so they are
    // taken out before the object they point to is gone.
    MessagePresenter::setPresenter({});
    WorkflowFileDialog::setChooser({});
    // The workflow instance and type are shared by the whole process; clearing them here keeps one
    // test's workflow from reaching the next.
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }

  // The medium set with three spot colours dropped on the spot page.
  void fillMediumWithSpots(Page& page) {
    // The helper works through the page's own widgets, found by object name, so the same slots run
    // as for a user. Its ASSERTs end only the helper itself, not the test that called it.
    auto* combo = page.view->findChild<QComboBox*>(QStringLiteral("_defaultOptimizationPatchesComboBox"));
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(1);
    // setCurrentIndex emits no textActivated, since Qt keeps that signal for a choice by the user.
    // It is emitted by hand so that the page reacts as to a real pick.
    emit combo->textActivated(QStringLiteral("Medium"));
    ASSERT_FALSE(page.info.patches(0).isEmpty());
    // The dropped colours carry only Lab values. The profile is in place before the drop, and the
    // reopening test later reads RGB targets from the same patches.
    page.view->spotColorModel()->setTargetColorProfilePath(srgb_);
    auto* area = page.view->findChild<DropAreaWidget*>(QStringLiteral("_spotDropAreaWidget"));
    ASSERT_NE(area, nullptr);
    // Drag events keep only a pointer to their mime data, so this object has to outlive both the
    // enter and the drop event.
    QMimeData mime;
    mime.setData(QLatin1String(kDropAreaColorArrayMimeType),
                 dropAreaColorArrayPlist({labBytes(50, 10, -20), labBytes(70, -5, 30), labBytes(30, 0, 0)}));
    const Qt::DropActions actions = Qt::CopyAction | Qt::LinkAction;
    QDragEnterEvent enter(QPoint(5, 5), actions, &mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so the events can live on the stack and the patches can be
    // checked right after the drop. The enter goes first, as in a real drag.
    QCoreApplication::sendEvent(area, &enter);
    QDropEvent drop(QPointF(5, 5), actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &drop);
    // Kind 2 holds the spot colours, while kinds 0 and 1 together make up the default set.
    ASSERT_EQ(page.info.patches(2).size(), 3);
  }

  static QString text(Page& page, const char* name) {
    auto* label = page.view->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
  }

  // A saved patch set inside the workspace, so opening it asks no copy.
  QString workspaceFile(const QString& name) const { return WorkspaceUtilities::displayPatchSetsPath() + name; }

  QString folder_;
  QString srgb_;
  QString chosen_;
  QStringList messages_;
  QStringList asked_;
};

}  // namespace

TEST_F(DisplayPatchSetPage, AMediumSetWithThreeSpotColoursReopensFromItsFile) {
  Page page;
  ASSERT_NE(page.view, nullptr);
  fillMediumWithSpots(page);
  const int first = page.info.patches(0).size();
  const int second = page.info.patches(1).size();
  EXPECT_GT(second, 0);
  // The label counts both parts of the default set but not the spot colours, which have their own
  // total.
  EXPECT_EQ(text(page, "_defaultOptimizationPatchesLabel"), QString::number(first + second));
  EXPECT_EQ(text(page, "_lblSpotColorTotal"), "3");
  // The chart type matches the combo index that the helper chose.
  EXPECT_EQ(page.options.standardChartType, 1);
  EXPECT_EQ(page.view->allPatchesModel()->patches().size(), first + second + 3);

  chosen_ = workspaceFile("Medium spots.dptf");
  // Signal spies record only what is emitted after they are made, so this one must stand before
  // the button press.
  QSignalSpy green(page.view.get(), &DisplayPatchSetView::sgWorkflowStepSetGreen);
  page.view->onSaveButtonPressed(Step::MonitorPatchSet);
  ASSERT_TRUE(QFile::exists(chosen_));
  // The folder argument also carries the suggested file name, "Default Patch Set.dptf". Only the
  // start is compared, so further filters after the first would not break the check.
  EXPECT_TRUE(asked_.last().startsWith("save|Save Patch Set File|" + WorkspaceUtilities::displayPatchSetsPath() +
                                       "Default Patch Set.dptf|Patch Set files (*.dptf)"))
      << asked_.last().toStdString();
  ASSERT_FALSE(green.isEmpty());
  EXPECT_EQ(green.last(), (QList<QVariant>{18, true}));
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();

  Page reopened;
  // Both spies are set up before the load, since the title and the total are sent while the file
  // is being read in.
  QSignalSpy meta(reopened.view.get(), &DisplayPatchSetView::sgUpdateMetaInfo);
  QSignalSpy title(reopened.model.get(), &DisplayPatchSetModel::sgSetPageTitle);
  reopened.view->onLoadInDisplayPatchSetPage(chosen_);
  for (int kind = 0; kind < 4; ++kind)
    EXPECT_EQ(reopened.info.patches(kind).size(), page.info.patches(kind).size()) << kind;
  // Index 1 is the second dropped colour. Its RGB is held against the first page and its Lab, on
  // the next check, against the dropped numbers 70, -5, 30, so an error already present before
  // saving would show too.
  EXPECT_TRUE(near(targetIn(reopened.info.patches(2)[1], KvCT::KvCS_RGB), targetIn(page.info.patches(2)[1], KvCT::KvCS_RGB),
                   0.01));
  EXPECT_TRUE(near(targetIn(reopened.info.patches(2)[1], KvCT::KvCS_Lab), {70, -5, 30}, 0.01));
  EXPECT_EQ(reopened.options.standardChartType, 1);
  EXPECT_EQ(text(reopened, "_lblSpotColorTotal"), "3");
  // The title is the file name without its folder and extension: "Medium spots.dptf" gives "Medium
  // spots".
  EXPECT_EQ(text(reopened, "displayPatchSetTitleLabel"), "Medium spots");
  ASSERT_FALSE(title.isEmpty());
  ASSERT_FALSE(meta.isEmpty());
  // The first argument of the signal is the total over default and spot patches, sent as text.
  EXPECT_EQ(meta.last().first().toString(), QString::number(first + second + 3));
  EXPECT_EQ(reopened.view->spotColorModel()->patches().size(), 3);
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
}

TEST_F(DisplayPatchSetPage, ChangingAPatchSetEmptiesTheRunsReadings) {
  Page page;
  fillMediumWithSpots(page);
  // This is a copy of the list, so the readings reach the run only through setPatches below.
  QList<KvCT::Patch> measured = page.info.patches(0);
  for (KvCT::Patch& patch : measured)
    measure(patch, {1, 2, 3});
  page.info.setPatches(0, measured);
  FlareReadings flare(2);
  page.info.setFlareMeasurements(flare.pointers());
  // Proves that there are readings to lose; without it the later EXPECT_FALSE could pass on a run
  // that never had them.
  ASSERT_TRUE(page.model->hasDefaultMeasurements());

  QSignalSpy green(page.view.get(), &DisplayPatchSetView::sgWorkflowStepSetGreen);
  // Only the spot colours are edited, yet the readings of the default patches and the flare
  // readings must go as well. The default patches themselves stay.
  page.view->spotColorModel()->clearPatches(true);
  EXPECT_TRUE(page.info.patches(2).isEmpty());
  EXPECT_FALSE(page.info.patches(0).isEmpty());
  EXPECT_FALSE(page.model->hasDefaultMeasurements());
  EXPECT_TRUE(page.info.flareMeasurements().empty());
  ASSERT_FALSE(green.isEmpty());
  EXPECT_EQ(green.last(), (QList<QVariant>{19, false}));
}

// A finished run that no file keeps: an edit of the spot colours and an ICC
// profile dropped on the page each ask the one question first. Stay keeps
// the readings, by count and value, and the spot colours as they were; No
// lets the run go, and the leave question then asks nothing.
TEST_F(DisplayPatchSetPage, AnEditOrAProfileOverAFinishedRunAsksFirst) {
  registerMeasurementPages();
  const QString profile = writeRunProfile(folder_ + "/Run.icc");
  // One edit with one answer. The name appears in failure output through SCOPED_TRACE, and stay is
  // what the asker replies.
  struct Case {
    const char* name;
    std::function<void(Page&)> act;
    bool stay;
  };
  const std::vector<Case> cases = {
      {"the spot colours removed, Stay", [](Page& page) { page.view->spotColorModel()->clearPatches(true); }, true},
      {"the spot colours removed, No", [](Page& page) { page.view->spotColorModel()->clearPatches(true); }, false},
      {"a profile dropped, Stay", [&](Page& page) { page.view->onIccProfileDropped(profile); }, true},
      {"a profile dropped, No", [&](Page& page) { page.view->onIccProfileDropped(profile); }, false},
  };
  // Sums up the whole run as a reading count and a fingerprint. The count alone would miss a run
  // whose values changed while their number stayed the same.
  const auto allReadings = [](Page& page) {
    QList<KvCT::Patch> all;
    page.info.allPatches(all);
    int read = 0;
    for (const KvCT::Patch& patch : all)
      read += patch.measuredColorCount();
    return std::make_pair(read, KeptReadings::fingerprint(all));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh page for each case, because an answer of No empties the run and would leave the next
    // case nothing to ask about.
    Page page;
    // A failed ASSERT inside the helper would only return from it; this macro ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(fillMediumWithSpots(page));
    // Only the default patches get readings. The three spot patches stay unread, and the run still
    // counts as one that no file keeps.
    for (int kind : {0, 1}) {
      QList<KvCT::Patch> measured = page.info.patches(kind);
      for (KvCT::Patch& patch : measured)
        measure(patch, {95, 100, 108});
      page.info.setPatches(kind, measured);
    }
    ASSERT_TRUE(page.info.holdsUnkeptRun());
    // The leave question looks at the run registered here, so confirmLeaving further down judges
    // this page's readings.
    MeasurementWidgetForm::followDisplayRuns(&page.info, nullptr);
    QStringList asked;
    bool stay = c.stay;
    // The asker holds references to asked and stay, which live for one pass of the loop, so it is
    // removed at the end of each pass.
    MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
      asked << text;
      return stay;
    });
    const auto held = allReadings(page);
    // Guards the Stay comparison, which would also hold for two empty runs.
    ASSERT_GT(held.first, 0);

    c.act(page);

    EXPECT_EQ(asked.size(), 1) << asked.join('|').toStdString();
    // value(0) gives an empty string when nothing was asked, so a missing question is a plain
    // failure and not an out-of-range access.
    EXPECT_TRUE(asked.value(0).contains(QStringLiteral("no profile or measurement file keeps its readings")))
        << asked.join('|').toStdString();
    if (c.stay) {
      EXPECT_EQ(allReadings(page), held);
      EXPECT_EQ(page.info.patches(2).size(), 3);
      EXPECT_EQ(page.view->spotColorModel()->patches().size(), 3);
      EXPECT_EQ(text(page, "_lblSpotColorTotal"), "3");
    } else {
      // After No the readings are gone, so nothing is left to protect. The list is emptied first
      // so that it shows only what confirmLeaving itself asks.
      EXPECT_FALSE(page.info.holdsUnkeptRun());
      asked.clear();
      EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
      EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    }
    MessagePresenter::setAsker({});
    // The registered record belongs to the page of this pass and is destroyed with it, so the
    // pointer is withdrawn here.
    MeasurementWidgetForm::followDisplayRuns(nullptr, nullptr);
  }
}

TEST_F(DisplayPatchSetPage, RefusedFilesAndProfilesShowTheirBoxAndChangeNothing) {
  Page page;
  fillMediumWithSpots(page);
  const int first = page.info.patches(0).size();

  // Has the right extension but stops in the middle of a tag, so it gets past a look at the name
  // and fails on its content.
  QFile truncated(workspaceFile("cut.dptf"));
  ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
  truncated.write("<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\"><cc:Object");
  // QFile buffers its writes; closing makes sure the page reads the full bytes from disk.
  truncated.close();
  QFile other(workspaceFile("notes.txt"));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("plain text");
  other.close();
  QFile plainProfile(folder_ + "/plain.icc");
  ASSERT_TRUE(plainProfile.open(QIODevice::WriteOnly));
  // 300 equal bytes are longer than the 128-byte ICC header but hold no valid header fields.
  plainProfile.write(QByteArray(300, '\7'));
  plainProfile.close();

  struct Case {
    std::function<bool()> act;
    // Empty where the wording of the box is not checked.
    QString message;
  };
  const std::vector<Case> cases = {
      {[&] { return page.view->loadDisplayPatchSetFile(workspaceFile("cut.dptf")); },
       "Verdanto Display: Invalid display patch set file"},
      {[&] { return page.view->loadDisplayPatchSetFile(workspaceFile("notes.txt")); },
       "Verdanto Display: Invalid display patch set file"},
      {[&] { return page.view->loadDisplayPatchSetFile(folder_ + "/missing.dptf"); },
       "Verdanto Display: Unable to open " + folder_ + "/missing.dptf file"},
      // A profile the engine wrapper's check refuses shows the check's own box.
      {[&] {
         // The handler's result is not used; false only satisfies the common EXPECT_FALSE. What
         // this case really tests is the unchanged state checked at the end of the loop.
         page.view->onIccProfileDropped(folder_ + "/plain.icc");
         return false;
       },
       QString()},
  };
  for (const Case& c : cases) {
    // Messages pile up over the cases. Cleared here, the list must equal exactly one entry, so a
    // second box for the same file would fail too.
    messages_.clear();
    EXPECT_FALSE(c.act());
    if (!c.message.isEmpty())
      EXPECT_EQ(messages_, QStringList{c.message});
    // The earlier set must survive each refusal: both patch lists and the chart type are as the
    // helper left them.
    EXPECT_EQ(page.info.patches(0).size(), first);
    EXPECT_EQ(page.info.patches(2).size(), 3);
    EXPECT_EQ(page.options.standardChartType, 1);
    // No override cursor may be left over, so a path that sets a wait cursor has to restore it on
    // failure too.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

TEST_F(DisplayPatchSetPage, PathsAndWorkflowsThePageLeavesAlone) {
  Page page;
  fillMediumWithSpots(page);
  chosen_ = workspaceFile("Upper.DPTF");
  page.view->onSaveButtonPressed(Step::MonitorPatchSet);
  ASSERT_TRUE(QFile::exists(chosen_));

  // Upper-case extension and a path without its leading "/" both load.
  Page upper;
  // mid(1) cuts the first character, so "/a/Upper.DPTF" is passed as "a/Upper.DPTF".
  EXPECT_TRUE(upper.view->loadDisplayPatchSetFile(chosen_.mid(1)));
  EXPECT_EQ(upper.info.patches(2).size(), 3);

  // Import is for display profiling only; load-in not in the QA workflows.
  asked_.clear();
  WorkflowModel::setWorkflowType(WorkflowKind::ProjectorProfile, 0);
  upper.view->onImportButtonPressed(Step::MonitorPatchSet);
  EXPECT_TRUE(asked_.isEmpty());
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  // With no file picked the import ends after the dialog, so only the question itself is examined.
  chosen_.clear();
  upper.view->onImportButtonPressed(Step::MonitorPatchSet);
  EXPECT_EQ(asked_, QStringList{"open|Select Patch Set File|" + WorkspaceUtilities::displayPatchSetsPath() +
                                "|Patch Set Files (*.dptf)"});
  // This page starts empty and is given the file that loaded above, so three spot patches would
  // appear if either workflow let the load through.
  Page qa;
  for (int kind : {10, 12}) {
    WorkflowModel::setWorkflowType(toWorkflowKind(kind), 0);
    qa.view->onLoadInDisplayPatchSetPage(workspaceFile("Upper.DPTF"));
    EXPECT_TRUE(qa.info.patches(2).isEmpty());
  }
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);

  // A name without a base name saves nothing.
  chosen_ = workspaceFile(".dptf");
  // The page still holds its patches, so it is the name that stops the save: ".dptf" has nothing
  // before its dot.
  page.view->onSaveButtonPressed(Step::MonitorPatchSet);
  EXPECT_FALSE(QFile::exists(chosen_));
}

TEST_F(DisplayPatchSetPage, ModeButtonsSwitchTheStack) {
  Page page;
  auto* stack = page.view->findChild<QStackedWidget*>(QStringLiteral("_stackWidget"));
  auto* spot = page.view->findChild<QToolButton*>(QStringLiteral("_spotBtn"));
  auto* all = page.view->findChild<QToolButton*>(QStringLiteral("_allBtn"));
  auto* image = page.view->findChild<QToolButton*>(QStringLiteral("_imgBtn"));
  // Stops before any of the four pointers is used, should a widget have been renamed.
  ASSERT_TRUE(stack && spot && all && image);
  EXPECT_EQ(stack->currentIndex(), 0);
  spot->click();
  EXPECT_EQ(stack->currentIndex(), 2);
  EXPECT_TRUE(spot->isChecked());
  EXPECT_FALSE(all->isChecked());
  // Unchecking still shows the button's page and leaves the marks alone.
  image->setChecked(true);
  // setChecked emits toggled but not clicked. The image button is already on, so the click that
  // follows switches it off.
  spot->setChecked(true);
  image->click();
  EXPECT_EQ(stack->currentIndex(), 3);
  EXPECT_TRUE(spot->isChecked());
  // A workflow change brings the page back to its starting mode: stack page 0 with the "all"
  // button marked.
  page.model->notifyWorkflowChanged(true);
  EXPECT_EQ(stack->currentIndex(), 0);
  EXPECT_TRUE(all->isChecked());
  EXPECT_FALSE(spot->isChecked());

  // A fixed size keeps the picture's dimensions steady between runs. Only the saving of the file
  // is checked, not what the picture shows.
  page.view->resize(700, 800);
  page.view->show();
  const QImage shot = page.view->grab().toImage();
  EXPECT_TRUE(shot.save(vdt::test::picturePath(QStringLiteral("display-patch-set-page.png"))));
}
