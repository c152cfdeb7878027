// The display measurement page over the program's own model maker: the
// chart of the measured patches, the dispilot and pre-calibration boxes,
// drops, Import and Save, a damaged file refused, a saved file reopened in
// a fresh process that rebuilds the same profile, and the start and end of
// a run through the full-screen host.

#include "displayprofile/tests/PanelLoopSupport.h"
#include "display/DisplayControllers.h"
#include "ExportedFunctions.h"
#include "displayprofile/tests/ScreenProfileSupport.h"
#include "display/tests/DisplayFileTestSupport.h"
#include "display/tests/RunProfileSupport.h"

#include "display/BaseDisplayController.h"
#include "displayprofile/tests/BundledEngine.h"
#include "app/Customization.h"
#include "settings/DisplaySelector.h"
#include "widgets/ColorChart.h"
#include "widgets/ColorChartView.h"
#include "widgets/ColorSample.h"
#include "widgets/ConfirmationMessage.h"
#include "display/DeviceDisplayMeasurementBase.h"
#include "display/DisplayMeasureTestPatchesView.h"
#include "core/DisplayMeasurementInfo.h"
#include "display/DisplayMeasurementModel.h"
#include "display/DisplayMeasurementView.h"
#include "app/DisplayDeviceFactory.h"
#include "app/FullScreenStackedWidget.h"
#include "app/DisplayModelFactory.h"
#include "display/DisplayProfileEngine.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "build/DisplayProfileWrapper.h"
#include "display/DisplayQAReferenceInfo.h"
#include "display/DisplayUniformityInfo.h"
#include "core/KeptReadings.h"
#include "measurement/MeasurementRegistration.h"
#include "measurement/MeasurementWidgetForm.h"
#include "settings/MessagePresenter.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "settings/Utilities.h"
#include "workflow/WorkFlow.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>

#include <memory>

using namespace displayfiletest;

namespace {

// One page over its own run records, its model made by the program's maker;
// with a host, the full-screen host over the program's page maker.
struct Page {
  // The factory is handed the addresses of this page's own records, so whatever the test writes
  // into options or info is what the model sees. When the maker's object is not a measurement
  // model the cast gives null and the constructor returns early, leaving view empty; that is why
  // the tests assert page.view before anything else.
  explicit Page(bool withHost = false) : factory(&options, &info, &qa, &uniformity) {
    model.reset(qobject_cast<DisplayMeasurementModel*>(factory.createMeasurementModel()));
    if (!model)
      return;
    if (withHost) {
      pages = std::make_unique<DisplayDeviceFactory>(&factory);
      host = std::make_unique<FullScreenStackedWidget>(&options, pages.get());
      model->setHost(host.get());
    }
    // Without a host, host.get() is null here, and the page then works for drops, Import and Save
    // only; the tests that start a run pass true to the constructor.
    view = std::make_unique<DisplayMeasurementView>(model.get(), host.get());
    view->resize(1053, 851);
  }
  // Takes things down from the outside in: the view first, as it holds pointers to the model and
  // the host, then the host, which holds the page maker. The profile object is released while
  // options is still alive. The model goes after this body and before the factory, by the reverse
  // order of declaration.
  ~Page() {
    view.reset();
    host.reset();
    pages.reset();
    options.releaseDisplayProfileObject();
  }
  // The four records stand before factory because the factory keeps to their addresses: members
  // are built in the order they are declared and destroyed in reverse, so the records exist before
  // the factory and outlive it.
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo info;
  DisplayQAReferenceInfo qa;
  DisplayUniformityInfo uniformity;
  DisplayModelFactory factory;
  std::unique_ptr<DisplayMeasurementModel> model;
  std::unique_ptr<DisplayDeviceFactory> pages;
  std::unique_ptr<FullScreenStackedWidget> host;
  std::unique_ptr<DisplayMeasurementView> view;
};

// Gives each test one virtual monitor, a display profile workflow and text lists in place of modal
// boxes. Messages, file dialogs and confirmations are answered at once from here, so no test waits
// for a user, and what the page would have shown can be compared as strings.
class MeasurementPage : public ::testing::Test {
 protected:
  void SetUp() override {
    useBundledEngine();
    // The virtual monitors are emptied before the one panel is attached at index 0, so a test does
    // not inherit monitors from the one before. Both calls must return 0, or the setup stops here.
    ASSERT_EQ(virtualMonitors().call(VDT_FN(VmReset)), 0);
    ASSERT_EQ(virtualMonitors().call(VDT_FN(VmAttach), 0, "DDC Panel"), 0);
    WorkFlow::createInstance(WorkflowKind::DisplayProfile);
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
    setTestPatchRunCancelled(false);
    QDir().mkpath(WorkspaceUtilities::displayMeasurementsPath());
    QDir().mkpath(WorkspaceUtilities::projectorMeasurementsPath());
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title,
                                          const QString& text) { messages << title + ": " + text; });
    // Stands for the user at a file dialog: notes the request as mode, caption, folder and filter
    // joined by bars, then returns whatever the test last put in chosen. A test therefore sets
    // chosen before it presses Import or Save.
    WorkflowFileDialog::setChooser([this](WorkflowFileDialog::Mode mode, QWidget*, const QString& caption,
                                          const QString& folder, const QString& filter) {
      asked << QStringLiteral("%1|%2|%3|%4").arg(mode == WorkflowFileDialog::Mode::Open ? "open" : "save", caption,
                                                folder, filter);
      return chosen;
    });
    ConfirmationMessage::setRunner([this](ConfirmationMessage& box) {
      notes << box.text();
      return int(QMessageBox::Ok);
    });
  }
  // The three handlers set up above capture this fixture, so they must be taken out before it is
  // destroyed; a later box would otherwise write into a dead object. The workflow instance created
  // in SetUp is deleted here as well, and the cancel flag and workflow kind are put back for the
  // next test.
  void TearDown() override {
    MessagePresenter::setPresenter({});
    WorkflowFileDialog::setChooser({});
    ConfirmationMessage::setRunner({});
    setTestPatchRunCancelled(false);
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }

  // The name is appended as it is, so this relies on the folder path ending in a separator; the
  // save dialog's expected path in the import test is joined in the same way.
  static QString workspaceFile(const QString& name) { return WorkspaceUtilities::displayMeasurementsPath() + name; }

  QStringList messages;
  QStringList asked;
  QStringList notes;
  QString chosen;
};

template <class T>
T* child(QWidget* page, const char* name) {
  // Gives null when the page has no child of that name and type, so callers assert the result
  // before using it.
  return page->findChild<T*>(QLatin1String(name));
}

// A drag that enters the page and is dropped there.
void dropOn(QWidget* page, QMimeData& mime) {
  // The events are sent straight to the page, so both are handled before this function returns and
  // the caller can check the outcome at once. The enter must be accepted even for a text the page
  // will later ignore: what the data is gets decided at the drop.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(page, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(page, &drop);
}

}  // namespace

TEST(DisplayMeasurementChart, TheChartTakesTheSquareRootOfTheCountPlusOneColumns) {
  struct ChartCase {
    int patches, columns, side;
  };
  // The expected sides follow 10000 / (columns + 1), cut to a whole number. For 2000 patches the
  // root of 2001 is about 44.7, rounded up to 45 columns, and 10000 / 46 gives 217. No patches
  // still gives one column, so the layout never divides into zero columns.
  const ChartCase cases[] = {{0, 1, 5000}, {1, 2, 3333}, {9, 4, 2000}, {10, 4, 2000}, {2000, 45, 217}};
  for (const ChartCase& c : cases) {
    int columns = 0, side = 0;
    DisplayMeasurementView::chartLayout(c.patches, columns, side);
    EXPECT_EQ(columns, c.columns) << c.patches;
    EXPECT_EQ(side, c.side) << c.patches;
  }
}

TEST(DisplayMeasurementDrop, FileUrlsAreReadAsUrlsAndOtherTextStays) {
  struct DropCase {
    const char* text;
    const char* path;
  };
  // The scheme is matched in either case and percent escapes are decoded, so %20 becomes a space,
  // while the case of the file name and its extension is left alone. A plain path or a word
  // without the scheme comes back unchanged.
  const DropCase cases[] = {
      {"file:///tmp/Run.DMXF", "/tmp/Run.DMXF"},
      {"FILE:///tmp/Office%20Panel.dmxf", "/tmp/Office Panel.dmxf"},
      {"/tmp/plain.icc", "/tmp/plain.icc"},
      {"hello", "hello"},
  };
  for (const DropCase& c : cases)
    EXPECT_EQ(DisplayMeasurementView::droppedPath(QLatin1String(c.text)).toStdString(), c.path) << c.text;
}

TEST_F(MeasurementPage, TheChartShowsEveryRoleSquareByRowsAndFitsTheView) {
  Page page;
  ASSERT_TRUE(page.view);
  // Three roles of 5, 3 and 1 patches make the nine squares counted below, so a role left out of
  // the chart shows up as a wrong count.
  page.info.setPatches(0, rolePatches(0, 5, true));
  page.info.setPatches(1, rolePatches(1, 3, true));
  page.info.setPatches(2, rolePatches(2, 1, false));
  page.view->onUpdateView();
  const QList<QGraphicsItem*> items = page.view->chart()->items(Qt::AscendingOrder);
  ASSERT_EQ(items.size(), 9);
  // Nine patches: four columns of side 2000, the fifth starts row two.
  QList<QPointF> positions;
  for (QGraphicsItem* item : items)
    positions << item->pos();
  // A square sits at 100 + 2000 times its column and row. The fourth is at x = 100 + 3 * 2000 =
  // 6100, the fifth begins row two at y = 2100, and the ninth begins row three at y = 4100.
  EXPECT_TRUE(positions.contains(QPointF(100, 100)));
  EXPECT_TRUE(positions.contains(QPointF(6100, 100)));
  EXPECT_TRUE(positions.contains(QPointF(100, 2100)));
  EXPECT_TRUE(positions.contains(QPointF(100, 4100)));
  // The cast is unchecked and holds only because the chart's items are colour samples; anything
  // else added to that scene would break this line.
  EXPECT_EQ(static_cast<ColorSample*>(items.first())->size(), 2000);
  EXPECT_EQ(page.view->form().colorGridStackWidget->currentWidget(), page.view->form().ColorGridPage);

  page.view->show();
  vdt::test::runEventsUntil([&] { return page.view->isVisible(); }, 2000);
  page.view->grab().save(vdt::test::picturePath(QStringLiteral("display-measurement-page.png")));
  // A patch set dropped on the patch-set step leaves the measurement step
  // undone.
  QSignalSpy green(page.view.get(), &DisplayMeasurementView::sgWorkflowStepSetGreen);
  // The last role is emptied in the record first, so the drop has something to redraw: 5 + 3 = 8
  // squares remain. The path is only handed over as a name; no such file is created by the test.
  page.info.setPatches(2, {});
  page.view->onDisplayPatchSetDropped(QStringLiteral("/w/set.dptf"));
  EXPECT_EQ(page.view->chart()->items().size(), 8);
  ASSERT_EQ(green.size(), 1);
  EXPECT_EQ(green.first(), (QList<QVariant>{QVariant::fromValue(Step::DisplayMeasurement), false}));
  // With all three roles empty the old squares must be taken off the chart, not merely left
  // without an update.
  page.info.setPatches(0, {});
  page.info.setPatches(1, {});
  page.view->onUpdateView();
  EXPECT_TRUE(page.view->chart()->items().isEmpty());
}

TEST_F(MeasurementPage, DispilotAndPreCalibrationExcludeEachOtherAndALockDisablesThem) {
  Page page;
  ASSERT_TRUE(page.view);
  // Both stored choices are cleared before the page is shown, so the boxes start from a known
  // state. From here on pageFlagA follows the dispilot box and pageFlagB the pre-calibration box.
  page.options.pageFlagA = page.options.pageFlagB = false;
  page.view->show();
  auto* ddc = child<QCheckBox>(page.view.get(), "enableDDCCheckBox");
  auto* preCal = child<QCheckBox>(page.view.get(), "preCalCheckBox");
  ASSERT_TRUE(ddc && preCal);
  EXPECT_TRUE(ddc->isEnabled() && preCal->isEnabled());
  ddc->setChecked(true);
  EXPECT_TRUE(page.options.pageFlagA);
  // Checking one box has to uncheck the other and also write both flags. The boxes and the flags
  // are compared separately, since a box cleared without its flag would leave the run with both
  // choices on.
  preCal->setChecked(true);
  EXPECT_FALSE(ddc->isChecked());
  EXPECT_FALSE(page.options.pageFlagA);
  EXPECT_TRUE(page.options.pageFlagB);
  ddc->setChecked(true);
  EXPECT_FALSE(preCal->isChecked());
  EXPECT_FALSE(page.options.pageFlagB);

  // Native white and luminance lock both choices; pre-calibration goes off.
  page.view->hide();
  // The options change while the page is hidden and no update is called: showing the page again is
  // what must read them and apply the lock.
  page.options.whitePointKind = DisplayProfileOptionsInfo::Native;
  page.options.luminanceKind = DisplayProfileOptionsInfo::LuminanceNative;
  page.view->show();
  EXPECT_FALSE(ddc->isEnabled());
  EXPECT_FALSE(preCal->isEnabled());
  EXPECT_FALSE(preCal->isChecked());
  EXPECT_FALSE(child<QLabel>(page.view.get(), "preCalLabel")->isEnabled());
}

TEST_F(MeasurementPage, ImportAndSaveAnswerOnlyTheMeasurementStepsOfDisplaysAndProjectors) {
  Page page;
  ASSERT_TRUE(page.view);
  const QString displays = WorkspaceUtilities::displayMeasurementsPath();
  const QString projectors = WorkspaceUtilities::projectorMeasurementsPath();
  struct FileCase {
    int type, step;
    QStringList asked;
  };
  // Type and step must fit together: 1 with step 19 is answered for displays and 2 with step 24
  // for projectors, each with its own folder and extension. The remaining rows, a wrong step or
  // another workflow, must open no dialog at all.
  const FileCase cases[] = {
      {1, 19,
       {"open|Select Display Measurements|" + displays + "|Measurements (*.dmxf )",
        "save|Save File|" + displays + "Default Measurement.dmxf|Display Measurement Files (*.dmxf)"}},
      {2, 24,
       {"open|Select Projector Measurements|" + projectors + "|Measurements (*.pmxf )",
        "save|Save File|" + projectors + "Default Measurement.pmxf|Projector Measurement Files (*.pmxf)"}},
      {1, 18, {}},
      {10, 19, {}},
      {3, 19, {}},
  };
  for (const FileCase& c : cases) {
    WorkflowModel::setWorkflowType(toWorkflowKind(c.type), 0);
    // Cleared for each case, so the list holds the requests of one Import followed by one Save, in
    // that order. Since chosen is never set in this test, both dialogs come back without a path
    // and nothing is read, written or complained about.
    asked.clear();
    page.view->onImportButtonPressed(toStep(c.step));
    page.view->onSaveButtonPressed(toStep(c.step));
    EXPECT_EQ(asked, c.asked) << c.type << " " << c.step;
  }
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MeasurementPage, ASavedFileReopensAndADamagedOrForeignOneChangesNothing) {
  Page page;
  ASSERT_TRUE(page.view);
  // The counts are per role: 9, 5, 2 and none. They differ from each other, so a file that mixed
  // up its roles would not pass the size checks after the reload.
  fillRun(page.info, {9, 5, 2, 0}, true);
  FlareReadings flare(5);
  page.info.setFlareMeasurements(flare.pointers());
  QSignalSpy green(page.view.get(), &DisplayMeasurementView::sgWorkflowStepSetGreen);
  QSignalSpy assets(page.view.get(), &DisplayMeasurementView::sgRebuildAssetView);

  // Save: the options take the file's name.
  chosen = workspaceFile(QStringLiteral("Office Panel.dmxf"));
  page.view->onSaveButtonPressed(Step::DisplayMeasurement);
  ASSERT_TRUE(QFileInfo::exists(chosen));
  EXPECT_EQ(page.options.name, QStringLiteral("Office Panel"));
  // The step arrives as a number, 19 being the display measurement step that the import test
  // passes through toStep.
  EXPECT_EQ(green.last(), (QList<QVariant>{19, true}));
  EXPECT_EQ(assets.last(), QList<QVariant>{1});
  // A folder that cannot be written: the page says so.
  chosen = QStringLiteral("/proc/none/Run.dmxf");
  page.view->onSaveButtonPressed(Step::DisplayMeasurement);
  EXPECT_EQ(messages, QStringList{"Error: Unable to save the measurements."});
  messages.clear();

  // A damaged file, a foreign one and a missing one are refused with the
  // page's box; the run's record, the name and the title stay.
  const QString damaged = workspaceFile(QStringLiteral("Damaged.dmxf"));
  // Keeping the first 700 bytes cuts the document off before its closing tags, so it starts out as
  // a real measurement file and fails only part way through.
  vdt::test::writeFile(damaged, vdt::test::readFile(workspaceFile(QStringLiteral("Office Panel.dmxf"))).left(700));
  const QString foreign = workspaceFile(QStringLiteral("Foreign.dmxf"));
  vdt::test::writeFile(foreign, "<?xml version=\"1.0\"?><note>not a measurement</note>");
  const QString empty = workspaceFile(QStringLiteral("Empty.dmxf"));
  vdt::test::writeFile(empty, QByteArray());
  // The name is changed away from the saved file's, and the update carries it into the title
  // label. A refused file that had already renamed the page before failing would then be caught.
  page.options.name = QStringLiteral("Earlier");
  page.view->onUpdateView();
  // An empty file says so.
  page.view->onLoadInDisplayMeasurementPage(empty);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.first().endsWith(QStringLiteral("\"Empty.dmxf\": the file is empty."))) << messages.first().toStdString();
  messages.clear();
  // Each file must bring exactly one box that names it, and nothing may be half taken over: name,
  // title, 9 patches and 5 flare readings are checked after every refusal. The spy is cleared
  // first so that a mark from the earlier save is not counted.
  for (const QString& bad : {damaged, foreign, workspaceFile(QStringLiteral("missing.dmxf"))}) {
    green.clear();
    page.view->onLoadInDisplayMeasurementPage(bad);
    ASSERT_EQ(messages.size(), 1) << bad.toStdString();
    EXPECT_TRUE(messages.first().contains(
        QStringLiteral(": Cannot load the display measurement file \"%1\": ").arg(QFileInfo(bad).fileName())))
        << messages.first().toStdString();
    messages.clear();
    EXPECT_EQ(page.options.name, QStringLiteral("Earlier"));
    EXPECT_EQ(page.view->form().displayMeasurementTitleLabel->text(), QStringLiteral("Earlier"));
    EXPECT_EQ(page.info.patches(0).size(), 9);
    EXPECT_EQ(page.info.flareMeasurements().size(), 5u);
    EXPECT_TRUE(green.isEmpty());
  }
  // A run file one reading short: the page's one box names the damage, and
  // the run held stays.
  {
    QString text = QString::fromUtf8(vdt::test::readFile(workspaceFile(QStringLiteral("Office Panel.dmxf"))));
    // The match is lazy and the dot also takes line breaks, so it spans one Measurement object
    // over several lines and ends at the first closing tag. A greedy match would run on to the
    // last one and remove far more than one reading.
    static const QRegularExpression reading(
        QStringLiteral("<cc:Object ObjectType=\"Measurement\"[^>]*>.*?</cc:Object>\\s*"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch first = reading.match(text);
    ASSERT_TRUE(first.hasMatch());
    // Only the reading goes; its target stays. The XML is still well formed, so the refusal must
    // come from comparing the counts, 8 readings against 9 targets, and not from the parser.
    text.remove(first.capturedStart(), first.capturedLength());
    const QString shortRun = workspaceFile(QStringLiteral("Short.dmxf"));
    vdt::test::writeFile(shortRun, text.toUtf8());
    page.view->onLoadInDisplayMeasurementPage(shortRun);
    ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral(": Cannot load the display measurement file \"Short.dmxf\": it is "
                                                    "damaged: it holds 8 readings \"Measurement\" for 9 targets "
                                                    "\"Target\".")))
        << messages[0].toStdString();
    messages.clear();
    EXPECT_EQ(page.info.patches(0).size(), 9);
    EXPECT_TRUE(page.info.hasMeasurements(0));
    EXPECT_EQ(page.options.name, QStringLiteral("Earlier"));
  }
  // None of the refused files may bring the reminder about saved measurements; it belongs to a
  // file that really loaded.
  EXPECT_TRUE(notes.isEmpty());

  // The saved file, named in capitals and dropped as a file URL, loads into
  // an emptied record; the page names itself after it and reminds once.
  const QString capitals = workspaceFile(QStringLiteral("Office Panel.DMXF"));
  // Renaming also takes the lower case name away, so the drop below can only be answered by the
  // file ending in capitals. The rename fails when the target already exists, and the assertion
  // then stops the test.
  ASSERT_TRUE(QFile::rename(workspaceFile(QStringLiteral("Office Panel.dmxf")), capitals));
  // The record is emptied so that the counts checked after the drop can come only from the file.
  page.info.reset();
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(capitals)});
  dropOn(page.view.get(), mime);
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(page.info.patches(0).size(), 9);
  EXPECT_EQ(page.info.patches(1).size(), 5);
  EXPECT_EQ(page.info.patches(2).size(), 2);
  EXPECT_EQ(page.info.flareMeasurements().size(), 5u);
  EXPECT_EQ(page.options.name, QStringLiteral("Office Panel"));
  EXPECT_EQ(page.view->form().displayMeasurementTitleLabel->text(), QStringLiteral("Office Panel"));
  EXPECT_EQ(green.last(), (QList<QVariant>{19, true}));
  EXPECT_EQ(notes, QStringList{"Please note: It is not recommended to use saved measurements to create display "
                               "profiles."});
  // The chart holds 9 + 5 + 2 = 16 squares; the five flare readings are kept in the record but are
  // not drawn.
  EXPECT_EQ(page.view->chart()->items().size(), 16);

  // Text that is neither a measurement file nor a profile does nothing.
  QMimeData text;
  text.setUrls({QUrl(QStringLiteral("hello"))});
  dropOn(page.view.get(), text);
  EXPECT_TRUE(messages.isEmpty());
  QFile::remove(capitals);
  QFile::remove(damaged);
  QFile::remove(foreign);
}

// A saved measurement file keeps the run only as it gives the run back,
// read as the page opens it: then leaving asks nothing. A reading the file
// does not hold (one under a condition it keeps no list of) makes the save
// a failed one, told in the page's words, and leaving asks about the run.
TEST_F(MeasurementPage, ASavedFileKeepsTheRunOnlyAsItGivesItBack) {
  registerMeasurementPages();
  const struct Case {
    const char* name;
    bool readingTheFileDoesNotHold;
  } cases[] = {{"the run as measured", false}, {"an ambient reading beside a patch's", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page;
    ASSERT_TRUE(page.view);
    fillRun(page.info, {9, 5, 2, 0}, true);
    if (c.readingTheFileDoesNotHold) {
      // Taken by reference, so the reading added below becomes part of the run that is saved. It
      // joins the patch's own reading under another illumination condition, which leaves the
      // number of patches and targets as it was.
      KvCT::Patch& patch = page.info.patches(0)[3];
      auto* ambient = new KvCT::MeasuredColorValue(eIlluminationAmbient, &patch);
      ambient->addColorValue(new KvCT::XYZColorValue(std::vector<double>{41.0, 43.0, 47.0}));
      patch.addMeasuredColor(ambient);
    }
    MeasurementWidgetForm::followDisplayRuns(&page.info, nullptr);
    // This local list hides the fixture's list of the same name. The questions about leaving go
    // here, while the file dialog's requests still go to the fixture's list and do not disturb the
    // count below.
    QStringList asked;
    MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
      asked << text;
      return true;  // Stay
    });
    QSignalSpy green(page.view.get(), &DisplayMeasurementView::sgWorkflowStepSetGreen);

    chosen = workspaceFile(QStringLiteral("Given back.dmxf"));
    page.view->onSaveButtonPressed(Step::DisplayMeasurement);

    // The file exists in both cases, as the failure lies not in writing it but in what it gives
    // back when read. The run with the extra reading therefore stays unkept and the step gets no
    // mark, though there is a file on disk.
    ASSERT_TRUE(QFileInfo::exists(chosen));
    EXPECT_EQ(messages, c.readingTheFileDoesNotHold ? QStringList{"Error: Unable to save the measurements."}
                                                    : QStringList{});
    EXPECT_EQ(page.info.holdsUnkeptRun(), c.readingTheFileDoesNotHold);
    EXPECT_EQ(green.isEmpty(), c.readingTheFileDoesNotHold);
    // A kept run lets the user leave without a question. For the unkept one the asker above
    // answers Stay, so leaving is refused and exactly one question has been noted.
    EXPECT_EQ(MeasurementWidgetForm::confirmLeaving(), !c.readingTheFileDoesNotHold);
    ASSERT_EQ(asked.size(), c.readingTheFileDoesNotHold ? 1 : 0) << asked.join('|').toStdString();
    if (c.readingTheFileDoesNotHold)
      EXPECT_TRUE(asked[0].contains(QStringLiteral("no profile or measurement file keeps its readings")))
          << asked[0].toStdString();
    messages.clear();
    MessagePresenter::setAsker({});
    // The form was given the address of this pass's record and the asker refers to this pass's
    // list. Both end with the loop body, so they must be let go before the next case begins.
    MeasurementWidgetForm::followDisplayRuns(nullptr, nullptr);
    QFile::remove(chosen);
  }
}

// A measurement file or a profile of the program's read over a finished
// run that no file keeps (the window's Load, a drop on the page or on the
// step's button) replaces the run: the one question first. Stay keeps the
// run, by count and value, and the page's name; No reads the file, and the
// leave question then asks nothing.
TEST_F(MeasurementPage, AFileReadOverAnUnkeptRunAsksFirst) {
  registerMeasurementPages();
  // Written once for all the cases and removed after the loop, whereas the earlier run's
  // measurement file is saved again and removed within each case.
  const QString profile = writeRunProfile(workspaceFile(QStringLiteral("Run profile.icc")));
  struct Case {
    const char* name;
    bool profile;
    bool load;
    bool stay;
  };
  const std::vector<Case> cases = {
      {"Load, Stay", false, true, true},       {"Load, No", false, true, false},
      {"a drop, Stay", false, false, true},    {"a drop, No", false, false, false},
      {"a profile dropped, Stay", true, false, true}, {"a profile dropped, No", true, false, false},
  };
  // Identifies a run by its patch count together with a fingerprint of the patches, so a run of
  // equal size but with other readings is still told apart.
  const auto held = [](Page& page) {
    QList<KvCT::Patch> all;
    page.info.allPatches(all);
    return std::make_pair(int(all.size()), KeptReadings::fingerprint(all));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page;
    ASSERT_TRUE(page.view);
    // A run before, kept in a file; then the run held, of other counts.
    fillRun(page.info, {4, 3, 1, 0}, true);
    chosen = workspaceFile(QStringLiteral("Run before.dmxf"));
    page.view->onSaveButtonPressed(Step::DisplayMeasurement);
    ASSERT_TRUE(QFileInfo::exists(chosen));
    // The Load case reads chosen through the dialog and not this variable, so a profile can only
    // be tested by a drop; the table has no row that loads one.
    const QString file = c.profile ? profile : chosen;
    fillRun(page.info, {9, 5, 2, 0}, true);
    page.options.name = QStringLiteral("Held");
    page.view->onUpdateView();
    // The second fill must count as a new run although the record has just been saved; if it still
    // passed as kept, the question would rightly not come and the case would prove nothing.
    ASSERT_TRUE(page.info.holdsUnkeptRun());
    MeasurementWidgetForm::followDisplayRuns(&page.info, nullptr);
    QStringList asked;
    const bool stay = c.stay;
    MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
      asked << text;
      return stay;
    });
    const auto before = held(page);

    if (c.load) {
      page.view->onImportButtonPressed(Step::DisplayMeasurement);
    } else {
      QMimeData mime;
      mime.setUrls({QUrl::fromLocalFile(file)});
      dropOn(page.view.get(), mime);
    }

    EXPECT_EQ(asked.size(), 1) << asked.join('|').toStdString();
    // value(0) gives an empty string when no question came, so a missing one is reported as a
    // failed check instead of reading past the end of the list.
    EXPECT_TRUE(asked.value(0).contains(QStringLiteral("no profile or measurement file keeps its readings")))
        << asked.join('|').toStdString();
    if (c.stay) {
      EXPECT_EQ(held(page), before);
      EXPECT_TRUE(page.info.holdsUnkeptRun());
      EXPECT_EQ(page.options.name, QStringLiteral("Held"));
      EXPECT_EQ(page.view->form().displayMeasurementTitleLabel->text(), QStringLiteral("Held"));
    } else {
      EXPECT_NE(held(page), before);
      EXPECT_EQ(page.options.name, QFileInfo(file).completeBaseName());
      // The question already answered is dropped, so anything in the list after confirmLeaving is
      // a second one. The run just read has a file behind it, and leaving must go through without
      // asking.
      asked.clear();
      EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
      EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    messages.clear();
    MessagePresenter::setAsker({});
    MeasurementWidgetForm::followDisplayRuns(nullptr, nullptr);
    QFile::remove(workspaceFile(QStringLiteral("Run before.dmxf")));
  }
  QFile::remove(profile);
}

// ---- A saved file reopened in a fresh process ------------------------------

namespace {

// The run of the fresh-process test: the engine's two passes read on the
// simulated screen, a spot colour, five flare readings; D65, 120 cd/m2,
// gamma 2.2.
void fillMeasuredRun(DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& info) {
  // The targets are set before the first pass, because the measuring helper and the profile object
  // below both work from these options.
  options.luminance = 120.0;
  options.gammaValue = 2.2;
  measureFirstPass(options, info);
  QList<KvCT::Patch> second;
  // The second pass has its own targets, which come from the profile object made from these
  // options, so they are asked for only after the first pass is in the record. A failed assertion
  // leaves only this helper; the caller goes on.
  ASSERT_TRUE(
      DisplayProfileWrapper::targetPreview(DisplayProfileEngine::updateDisplayProfileObject(options, WorkflowKind::DisplayProfile), 1, second));
  measureOnScreen(second);
  info.setPatches(1, second);
  QList<KvCT::Patch> spots = rolePatches(2, 2, false);
  measureOnScreen(spots);
  info.setPatches(2, spots);
  // The object used for the targets is let go, so the profile built later in the test starts from
  // the saved record and not from what this helper left behind.
  options.releaseDisplayProfileObject();
}

// The white the options' rebuilt profile states.
panelloop::Vec3 rebuiltWhite(DisplayProfileOptionsInfo& options, const QString& path) {
  panelloop::Vec3 white{};
  EXPECT_NE(options.displayProfileObject.get(), 0);
  EXPECT_TRUE(DisplayProfileWrapper::buildProfile(options.displayProfileObject.get()));
  EXPECT_TRUE(DisplayProfileWrapper::saveProfile(options.displayProfileObject.get(), QString(), path));
  EXPECT_TRUE(panelloop::profileWhite(path, white));
  return white;
}

}  // namespace

TEST_F(MeasurementPage, ASavedFileReopensInAFreshProcessAndRebuildsTheSameProfile) {
  Page page;
  ASSERT_TRUE(page.view);
  fillMeasuredRun(page.options, page.info);
  FlareReadings flare(5);
  page.info.setFlareMeasurements(flare.pointers());
  page.options.ambientLux = 250;
  chosen = workspaceFile(QStringLiteral("Fresh Panel.dmxf"));
  page.view->onSaveButtonPressed(Step::DisplayMeasurement);
  ASSERT_TRUE(QFileInfo::exists(chosen));

  // The white to compare with comes from the run in memory, built in this process. The other
  // process has only the file, so a difference between the two whites shows what saving and
  // reading lost.
  ASSERT_TRUE(DisplayProfileEngine::buildDisplayProfile(page.options, page.info, WorkflowKind::DisplayProfile));
  QTemporaryDir folder;
  const panelloop::Vec3 white = rebuiltWhite(page.options, folder.filePath(QStringLiteral("before.icc")));
  page.options.releaseDisplayProfileObject();

  QProcess fresh;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY_FILE_UNDER_TEST"), chosen);
  // Seventeen significant digits bring a double back exactly, so passing the white as text adds no
  // difference of its own to the comparison.
  env.insert(QStringLiteral("DISPLAY_WHITE_BEFORE"),
             QStringLiteral("%1 %2 %3").arg(white[0], 0, 'g', 17).arg(white[1], 0, 'g', 17).arg(white[2], 0, 'g', 17));
  env.insert(QStringLiteral("DISPLAY_COUNTS_BEFORE"), QStringLiteral("%1 %2 %3")
                                                         .arg(page.info.patches(0).size())
                                                         .arg(page.info.patches(1).size())
                                                         .arg(page.info.patches(2).size()));
  fresh.setProcessEnvironment(env);
  // Starts this same test program again with a filter for the one test below. Its DISABLED_ prefix
  // keeps it out of ordinary runs, where the variables are not set, so the flag that admits
  // disabled tests is needed as well as the filter.
  fresh.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_also_run_disabled_tests"),
               QStringLiteral("--gtest_filter=MeasurementPage.DISABLED_TheFreshPageReopensTheFile")});
  ASSERT_TRUE(fresh.waitForFinished(120000));
  const QByteArray output = fresh.readAllStandardOutput() + fresh.readAllStandardError();
  EXPECT_EQ(fresh.exitCode(), 0) << output.toStdString();
  // An exit code of 0 can also mean that the filter matched nothing, for instance after the test
  // below was renamed. The line counting one passed test shows that it really ran.
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
  QFile::remove(chosen);
}

TEST_F(MeasurementPage, DISABLED_TheFreshPageReopensTheFile) {
  const QString file = QString::fromLocal8Bit(qgetenv("DISPLAY_FILE_UNDER_TEST"));
  const QStringList white = QString::fromLocal8Bit(qgetenv("DISPLAY_WHITE_BEFORE")).split(' ');
  const QStringList counts = QString::fromLocal8Bit(qgetenv("DISPLAY_COUNTS_BEFORE")).split(' ');
  // Without the variables each split yields a single empty part, so the test stops here before it
  // tries to open a file.
  ASSERT_EQ(white.size(), 3);
  ASSERT_EQ(counts.size(), 3);
  Page page;
  ASSERT_TRUE(page.view);
  page.view->onLoadInDisplayMeasurementPage(file);
  ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  for (int role = 0; role < 3; ++role) {
    ASSERT_EQ(page.info.patches(role).size(), counts[role].toInt()) << role;
    EXPECT_TRUE(page.info.hasMeasurements(role)) << role;
  }
  // The spot colours keep their targets and readings.
  for (int i = 0; i < 2; ++i) {
    // Compared with the values the test patches were made from, not with anything sent by the
    // first process, so an error shared by saving and reading would show as well.
    const std::vector<double> rgb = targetIn(page.info.patches(2)[i], KvCT::KvCS_RGB);
    ASSERT_EQ(rgb.size(), 3u);
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(rgb[size_t(k)], rgbOf(2, i)[size_t(k)], 0.01);
  }
  ASSERT_EQ(page.info.flareMeasurements().size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const std::vector<double> xyz = xyzOfReading(page.info.flareMeasurements()[size_t(i)]);
    ASSERT_EQ(xyz.size(), 3u);
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(xyz[size_t(k)], flareOf(i)[size_t(k)], 1e-4);
  }
  // These options belong to a page made in this process, so the values and the name have to arrive
  // with the file.
  EXPECT_DOUBLE_EQ(page.options.luminance, 120.0);
  EXPECT_DOUBLE_EQ(page.options.gammaValue, 2.2);
  EXPECT_EQ(page.options.name, QStringLiteral("Fresh Panel"));

  // The model rebuilt the profile object from what was read.
  QTemporaryDir folder;
  // No build is asked for before this call: loading the file must already have left a profile
  // object in the options, which the helper checks first.
  const panelloop::Vec3 after = rebuiltWhite(page.options, folder.filePath(QStringLiteral("after.icc")));
  const panelloop::Vec3 before{white[0].toDouble(), white[1].toDouble(), white[2].toDouble()};
  // Both colours are converted with the earlier white as the reference, which makes that white
  // itself L = 100, a = b = 0. The difference is then simply how far the new white has moved, and
  // at most 0.1 is allowed.
  const double dE = panelloop::deltaE2000(panelloop::labOf(after, before), panelloop::labOf(before, before));
  EXPECT_LE(dE, 0.1) << after[0] << " " << after[1] << " " << after[2];
  page.options.releaseDisplayProfileObject();
}

// ---- A run started from the page -------------------------------------------

TEST_F(MeasurementPage, StartShowsTheHostAndOnlyAMeasuredRunMarksTheStep) {
  Page page(true);
  ASSERT_TRUE(page.view);
  FullScreenStackedWidget& host = *page.host;
  page.options.displayIndex = 0;
  // The stored choices: manual pre-calibration, no dispilot.
  page.options.pageFlagA = false;
  page.options.pageFlagB = true;
  page.view->show();
  auto* start = child<QPushButton>(page.view.get(), "btnStartMeasurement");
  ASSERT_NE(start, nullptr);
  EXPECT_FALSE(start->isEnabled());
  ASSERT_NE(page.view->instrumentPanel(), nullptr);
  // Stands for the instrument reporting that it is calibrated. The button was disabled until then,
  // so it is this signal that offers the start.
  emit page.view->instrumentPanel()->sgDeviceCalibrationChanged(true);
  ASSERT_TRUE(start->isEnabled());
  EXPECT_EQ(start->text(), QStringLiteral("Start Measurement"));

  QSignalSpy green(page.view.get(), &DisplayMeasurementView::sgWorkflowStepSetGreen);
  struct EndCase {
    const char* name;
    bool cancelled, success;
    QStringList greens, notes;
  };
  // The expected note is taken from the same routine with the current easy mode setting, so the
  // check holds in either mode and does not depend on the exact wording.
  const auto result = [](bool success) {
    QString text, icon;
    Utilities::measurementCompletedText(success, WorkflowSettings::instance()->useEasyMode(), text, icon);
    return QStringList{text};
  };
  const EndCase cases[] = {
      // Cancelled: no message, and no tick left over the emptied chart.
      {"cancelled", true, false, {"19 0"}, {}},
      {"failed", false, false, {"19 0"}, result(false)},
      {"measured", false, true, {"19 1"}, result(true)},
  };
  for (const EndCase& c : cases) {
    green.clear();
    notes.clear();
    // A click on a disabled button does nothing, so the button is enabled by hand and each case
    // starts whatever state the last one left it in.
    start->setEnabled(true);
    start->click();
    ASSERT_TRUE(host.isVisible()) << c.name;
    EXPECT_FALSE(host.useDispilot()) << c.name;
    EXPECT_TRUE(host.runPreCalibration()) << c.name;
    // Hiding the host stops its pages without ending the run: the model still counts as running
    // and the system is still kept awake. Only the done signal emitted below finishes it.
    host.hide();
    EXPECT_TRUE(page.model->isRunning()) << c.name;
    EXPECT_TRUE(testPatchRunCancelled()) << c.name;
    EXPECT_TRUE(Utilities::instance()->isSystemActivityTimerRunning()) << c.name;
    // Stands for what the pages would have put into the record. The 4 + 4 patches are the 8
    // squares expected in the chart at the end, in the cancelled and failed cases too.
    page.info.setPatches(0, rolePatches(0, 4, true));
    page.info.setPatches(1, rolePatches(1, 4, true));
    // The flag stands at true after the host was hidden, so each case sets its own value, and does
    // so before the signal: the page handles the end within the emit, and by then the flag must
    // tell a cancelled run from a failed one.
    setTestPatchRunCancelled(c.cancelled);
    emit host.sgMeasurementsDone(c.success);
    EXPECT_FALSE(page.model->isRunning()) << c.name;
    EXPECT_FALSE(Utilities::instance()->isSystemActivityTimerRunning()) << c.name;
    QStringList greens;
    // Each mark becomes a step number and a 0 or 1, so "19 0" is the measurement step left undone.
    // Comparing the whole list also catches a second mark for the same run.
    for (const QList<QVariant>& mark : green)
      greens << QStringLiteral("%1 %2").arg(mark.at(0).toInt()).arg(mark.at(1).toBool());
    EXPECT_EQ(greens, c.greens) << c.name;
    EXPECT_EQ(notes, c.notes) << c.name;
    EXPECT_EQ(page.model->measurementsDone(), c.success) << c.name;
    // The chart shows the run's patches, measured or not.
    EXPECT_EQ(page.view->chart()->items().size(), 8) << c.name;
    EXPECT_EQ(page.view->instrumentPanel()->isListening(), true) << c.name;
  }
  // After a measured run the button offers the next at once.
  EXPECT_TRUE(start->isEnabled());
  EXPECT_EQ(start->text(), QStringLiteral("Re-Measure"));
  // A dispilot run that could not start ends the run without a mark.
  start->setEnabled(true);
  start->click();
  host.hide();
  green.clear();
  // The form with two numbers reports a dispilot status instead of a plain success or failure, and
  // for this one the page ends the run without asking.
  emit host.sgMeasurementsDone(3, 0);
  EXPECT_FALSE(page.model->isRunning());
  ASSERT_EQ(green.size(), 1);
  EXPECT_EQ(green.first(), (QList<QVariant>{QVariant::fromValue(Step::DisplayMeasurement), false}));
  // Hidden, the page no longer hears the host.
  page.view->hide();
  // The click still starts a run although the page is hidden, which gives the host's signal
  // something to end if the page were still listening.
  start->setEnabled(true);
  start->click();
  host.hide();
  green.clear();
  emit host.sgMeasurementsDone(true);
  EXPECT_TRUE(green.isEmpty());
  // Nobody heard the end of this last run, so it is finished by hand; otherwise it would still
  // count as running when the page is destroyed.
  page.model->onRunFinished(false);
}

namespace {

// A monitor controller with nothing of its own: the dispilot status is
// judged by the base.
class StatusController : public BaseDisplayController {
 public:
  // Built on the shared options rather than the page's own, which is why the test below sets the
  // display index in the shared instance too.
  StatusController() : BaseDisplayController(DisplayProfileOptionsInfo::instance(), "NoSuchInstrument") {}
  // Reports success and, like the empty calibration below it, touches no hardware, so the base
  // class's judgement of the status is all that is left to test.
  bool attachObservers() override { return true; }
  void startCalibration() override {}
};

}  // namespace

TEST_F(MeasurementPage, ADispilotRunThatFailedGoesOnOnlyWhenTheMonitorsControllerAcceptsIt) {
  DisplayInfo display;
  display.name = QStringLiteral("DDC Panel");
  display.displayIndex = 0;
  DisplaySelector::instance()->setDisplays({display});
  DisplayProfileOptionsInfo::instance()->displayIndex = 0;
  // The creator is set after the display list and before the rebuild, because the rebuild makes
  // the controllers: it needs the display to make one for and the creator to make it with.
  DisplayControllers::setCreator(
      [](const DisplayInfo&, QWidget*, const std::string&) -> BaseDisplayController* { return new StatusController; });
  DisplayControllers::rebuild(nullptr);
  bool accept = true;
  // The answer is captured by reference, so changing accept later in the test changes what the
  // same asker replies.
  MessagePresenter::setAsker([&accept](QWidget*, const QString&, const QString&) { return accept; });

  Page page(true);
  ASSERT_TRUE(page.view);
  FullScreenStackedWidget& host = *page.host;
  page.view->show();
  emit page.view->instrumentPanel()->sgDeviceCalibrationChanged(true);
  QSignalSpy green(page.view.get(), &DisplayMeasurementView::sgWorkflowStepSetGreen);
  auto* start = child<QPushButton>(page.view.get(), "btnStartMeasurement");
  start->click();
  ASSERT_TRUE(page.model->isRunning());
  // The target luminance not reached, and the user accepts what was: the
  // host measures on and the run is not over.
  emit host.sgMeasurementsDone(4, 9);
  EXPECT_TRUE(page.model->isRunning());
  EXPECT_TRUE(green.isEmpty());
  EXPECT_TRUE(host.isVisible());
  // Refused, the run ends unmarked.
  accept = false;
  emit host.sgMeasurementsDone(4, 9);
  EXPECT_FALSE(page.model->isRunning());
  ASSERT_EQ(green.size(), 1);
  EXPECT_EQ(green.first(), (QList<QVariant>{QVariant::fromValue(Step::DisplayMeasurement), false}));
  host.hide();

  // The asker refers to a local variable, and the creator, the controllers and the display list
  // are shared by the whole program. The fixture's TearDown resets none of them, so they are put
  // back here.
  MessagePresenter::setAsker({});
  DisplayControllers::setCreator(nullptr);
  DisplayControllers::rebuild(nullptr);
  DisplaySelector::instance()->setDisplays({});
}
