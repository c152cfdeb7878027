/*
 * Drives the settings page of the uniformity workflow against a real model and a shared info
 * record, without a main frame. The tests plant grid, readings or names in the info, show the page
 * or call its slots directly, then read the outcome back from the info, the form, the preview
 * scene and the emitted step signals. Showing the page comes before the slot calls, since it
 * settles the grid list and the plan. The last test leaves the page aside and checks the messages
 * of the profile restore.
 */
#include "uniformity/DisplayUniformitySelectView.h"

#include "displayprofile/tests/BundledEngine.h"
#include "widgets/ColorChart.h"
#include "widgets/ColorSample.h"
#include "core/DeviceColorValues.h"
#include "app/DisplayModelFactory.h"
#include "display/DisplayUniformityInfo.h"
#include "uniformity/DisplayUniformitySelectModel.h"
#include "display/EizoUtil.h"
#include "core/MeasuredColorValue.h"
#include "display/RestoreLuts.h"
#include "engine/VantorSDKWrapper.h"
#include "measurement/MeasurementWidgetForm.h"
#include "settings/MessagePresenter.h"
#include "workflow/WorkflowModel.h"

#include <QComboBox>
#include <QGraphicsItem>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace uniformityselecttest {

// The page over the model the program's own registration makes.
struct SelectPage {
  DisplayUniformityInfo info;
  // Members are built in this order and destroyed in reverse: the factory takes the address of
  // info, and the view works on the model, so the view goes first and info last.
  DisplayModelFactory factory{nullptr, nullptr, nullptr, &info};
  std::unique_ptr<DisplayUniformitySelectModel> model;
  std::unique_ptr<DisplayUniformitySelectView> view;

  SelectPage() {
    useBundledEngine();
    model.reset(qobject_cast<DisplayUniformitySelectModel*>(factory.createUniformitySelectModel()));
    view = std::make_unique<DisplayUniformitySelectView>(model.get());
    view->resize(888, 452);
  }

  // The set folds samples lying on the same spot into one, so a caller also compares the scene's
  // item count. The size is that of the last item visited and stays untouched on an empty scene,
  // hence the caller's start value of 0.
  std::set<std::pair<int, int>> samplePositions(int* size) const {
    std::set<std::pair<int, int>> positions;
    for (QGraphicsItem* item : view->previewScene()->items()) {
      positions.insert({int(item->pos().x()), int(item->pos().y())});
      *size = int(item->boundingRect().width());
    }
    return positions;
  }
};

// Every offset is paired with every offset, as rows and columns share the same steps: {100, 3100,
// 6100} gives nine positions.
std::set<std::pair<int, int>> gridOf(const std::vector<int>& offsets) {
  std::set<std::pair<int, int>> positions;
  for (int x : offsets)
    for (int y : offsets)
      positions.insert({x, y});
  return positions;
}

} // namespace uniformityselecttest

using uniformityselecttest::SelectPage;

TEST(DisplayUniformitySelectView, ShowingDropsEarlierMeasurementsAndOffersTheCustomisationsGrid) {
  SelectPage page;
  page.info.setGridType(1);
  page.info.createUniformityPatches(0);
  auto* measured = new KvCT::MeasuredColorValue();
  // A single reading in the first cell is enough: its count of 0 after showing proves that the
  // list was made anew, which the cell count alone would not.
  page.info.measurements[0][0].addMeasuredColor(measured);

  page.view->show();

  ASSERT_EQ(page.view->form().cbGridType->count(), 1);
  EXPECT_EQ(page.view->form().cbGridType->itemText(0).toStdString(), "3x3 Grid");
  EXPECT_EQ(page.view->form().cbGridType->itemData(0).toInt(), 0);
  EXPECT_EQ(page.info.gridSize, 3);
  EXPECT_EQ(page.info.gridKind(), 0);
  ASSERT_EQ(page.info.measurements.size(), 9);
  for (const auto& cell : page.info.measurements) {
    EXPECT_EQ(cell.keys(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(cell[0].measuredColors().count(), 0);
  }
}

// Back on the settings over a grid measured in the uniformity workflow, its
// readings stay, the grid it was measured on chosen; only another plan (the
// display profiling's, above) starts afresh.
TEST(DisplayUniformitySelectView, ShowingAgainKeepsTheGridMeasuredInTheWorkflow) {
  SelectPage page;
  page.info.setGridType(0);
  page.info.createUniformityPatches(1);
  // Cell 4 of 0 to 8 is the middle of the 3x3 grid; the reading sits under key 1, so a rebuilt
  // list would show up as a count of 0 there.
  page.info.measurements[4][1].addMeasuredColor(new KvCT::MeasuredColorValue());
  page.info.runUnsaved = true;

  page.view->show();

  ASSERT_EQ(page.info.measurements.size(), 9);
  EXPECT_EQ(page.info.measurements[4][1].measuredColors().count(), 1);
  EXPECT_TRUE(page.info.runUnsaved);
  EXPECT_EQ(page.view->form().cbGridType->currentData().toInt(), 0);
  EXPECT_EQ(page.view->previewScene()->items().size(), 9);
}

// The grid it was measured on chosen again in the list: nothing to start
// afresh, the readings stay.
TEST(DisplayUniformitySelectView, ChoosingTheMeasuredGridAgainKeepsItsReadings) {
  SelectPage page;
  page.view->show();
  page.info.measurements[0][0].addMeasuredColor(new KvCT::MeasuredColorValue());
  page.info.runUnsaved = true;

  // QComboBox emits activated only on the user's choice, so the slot is called directly with the
  // row whose data is the current grid kind.
  page.view->on_cbGridType_activated(page.view->form().cbGridType->findData(page.info.gridKind()));

  ASSERT_EQ(page.info.measurements.size(), 9);
  EXPECT_EQ(page.info.measurements[0][0].measuredColors().count(), 1);
  EXPECT_TRUE(page.info.runUnsaved);
}

// The preview lays n x n samples of 10000 / (n + 1) with gaps of 500.
TEST(DisplayUniformitySelectView, PreviewFollowsTheChosenGrid) {
  struct Case {
    int key;
    int gridSize;
    int sampleSize;
    std::vector<int> offsets;
  };
  // The step from one sample to the next is its size plus the gap, starting at 100. For n = 3:
  // 10000 / 4 = 2500, step 3000, so 100, 3100, 6100. For n = 5: 10000 / 6 = 1666 in whole numbers,
  // step 2166, so 100, 2266, 4432 and on to 8764.
  const Case cases[] = {
      {0, 3, 2500, {100, 3100, 6100}},
      {1, 5, 1666, {100, 2266, 4432, 6598, 8764}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    SelectPage page;
    page.view->show();
    // The 5x5 entry is added by hand, so that findData has a row for key 1; without a match it
    // returns -1 and the check below stops the test.
    page.view->form().cbGridType->addItem(QStringLiteral("5x5"), 1);
    const int index = page.view->form().cbGridType->findData(c.key);
    ASSERT_GE(index, 0);
    page.view->on_cbGridType_activated(index);
    EXPECT_EQ(page.info.gridSize, c.gridSize);
    EXPECT_EQ(page.info.measurements.size(), c.gridSize * c.gridSize);
    int size = 0;
    EXPECT_EQ(page.samplePositions(&size), uniformityselecttest::gridOf(c.offsets));
    EXPECT_EQ(size, c.sampleSize + 10);  // the outline's margin
    EXPECT_EQ(page.view->previewScene()->items().size(), c.gridSize * c.gridSize);
  }
}

TEST(DisplayUniformitySelectView, PickingADisplayTurnsItsStepGreenWhateverTheName) {
  SelectPage page;
  page.view->show();
  // Spying starts after the page is shown, so signals from showing it are not counted.
  QSignalSpy green(page.view.get(), &DisplayUniformitySelectView::sgWorkflowStepSetGreen);
  DisplayInfo display;
  display.name = QString();
  display.displayIndex = 0;
  page.view->on_multipleDisplayWidget_displaySelected(display);
  ASSERT_EQ(green.size(), 1);
  EXPECT_EQ(green.at(0).at(0).value<Step>(), Step::DisplayUniformity);
  EXPECT_TRUE(green.at(0).at(1).toBool());
  EXPECT_EQ(page.info.displayIndex, 0);
  EXPECT_EQ(page.view->form().displayProfileLabel->text(), page.model->profileFileName());

  page.model->notifyWorkflowChanged();
  // The spy is not cleared, so the count runs on: entry 0 is the pick's signal, entry 1 the one
  // from this notification.
  ASSERT_EQ(green.size(), 2);
  EXPECT_EQ(green.at(1).at(0).value<Step>(), Step::DisplayUniformityMeasurement);
  EXPECT_FALSE(green.at(1).at(1).toBool());
}

// Another display chosen over a measured grid: the grid is none of the new
// display's. Kept in its file, it goes without a question; in no file, the
// one question comes first, Yes keeps the grid under its own display, No
// lets it go. The grid then starts afresh, unmarked, under the new name.
TEST(DisplayUniformitySelectView, AnotherDisplayOverAMeasuredGridStartsAfreshAfterTheQuestion) {
  // The first three fields set the scene, with stay as the answer given to the question; the last
  // two are what is expected of it.
  struct Case {
    const char* name;
    bool inAFile, stay;
    int questions;
    bool kept;
  };
  const Case cases[] = {
      {"kept in its file", true, false, 0, false},
      {"in no file, Yes", false, true, 1, true},
      {"in no file, No", false, false, 1, false},
  };
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayUniformity, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SelectPage page;
    // The run record handed over here dies with this pass of the loop, so the pass ends by calling
    // this again without it. The asker below, which captures locals by reference, is likewise
    // replaced before they go.
    MeasurementWidgetForm::followDisplayRuns(nullptr, nullptr, &page.info);
    int questions = 0;
    MessagePresenter::setAsker([&](QWidget*, const QString&, const QString&) {
      ++questions;
      return c.stay;
    });
    page.view->show();
    DisplayInfo first;
    first.name = QStringLiteral("Panel A");
    first.displayIndex = 0;
    page.view->on_multipleDisplayWidget_displaySelected(first);
    page.info.measurements[4][0].addMeasuredColor(new KvCT::MeasuredColorValue());
    page.info.runUnsaved = !c.inAFile;
    ASSERT_TRUE(page.info.holdsMeasuredGrid());
    // Taken before the second pick, because a kept grid must leave the title as it stood under the
    // first display.
    const QString measuredOn = page.view->form().displayNameTitleLabel->text();
    QSignalSpy green(page.view.get(), &DisplayUniformitySelectView::sgWorkflowStepSetGreen);

    DisplayInfo second;
    second.name = QStringLiteral("Panel B");
    second.displayIndex = 1;
    page.view->on_multipleDisplayWidget_displaySelected(second);

    EXPECT_EQ(questions, c.questions);
    EXPECT_EQ(page.info.holdsMeasuredGrid(), c.kept);
    EXPECT_EQ(page.info.displayIndex, c.kept ? 0 : 1);
    EXPECT_EQ(page.view->form().displayNameTitleLabel->text(), c.kept ? measuredOn : second.name);
    QStringList marks;
    // Each signal becomes a text of step number and flag, such as "N 0" for a step turned off. The
    // check looks for the measuring step's mark among them, so other marks may come along in any
    // order.
    for (const QList<QVariant>& mark : green)
      marks << QStringLiteral("%1 %2").arg(toNumber(mark.at(0).value<Step>())).arg(mark.at(1).toBool());
    if (!c.kept) {
      EXPECT_TRUE(marks.contains(QStringLiteral("%1 0").arg(toNumber(Step::DisplayUniformityMeasurement))))
          << marks.join(' ').toStdString();
      EXPECT_FALSE(page.info.runUnsaved);
    }
    MessagePresenter::setAsker({});
    MeasurementWidgetForm::followDisplayRuns(nullptr, nullptr);
  }
}

// The measured display's name wins when it is set, and the display's own name stands in when it is
// empty. The fields are written directly, so each change is followed by onUpdateView before the
// labels are read. The profile label shows the file name without its folder.
TEST(DisplayUniformitySelectView, TitleFallsBackToTheDisplayName) {
  SelectPage page;
  page.view->show();
  page.info.displayName = QStringLiteral("Panel A");
  page.info.measuredDisplayName.clear();
  page.view->onUpdateView();
  EXPECT_EQ(page.view->form().displayNameTitleLabel->text().toStdString(), "Panel A");
  page.info.measuredDisplayName = QStringLiteral("Studio");
  page.info.displayProfilePath.clear();
  page.view->onUpdateView();
  EXPECT_EQ(page.view->form().displayNameTitleLabel->text().toStdString(), "Studio");
  EXPECT_TRUE(page.view->form().displayProfileLabel->text().isEmpty()) << "a display without profile";
  page.info.displayProfilePath = QStringLiteral("/tmp/profiles/Panel A.icc");
  page.view->onUpdateView();
  EXPECT_EQ(page.view->form().displayProfileLabel->text().toStdString(), "Panel A.icc");
}

namespace uniformityselecttest {
// A monitor whose saved settings cannot be put back.
class UnrestorableMonitor : public EizoUtil {
 public:
  bool restoreSettings(int, bool) override { return false; }
};
} // namespace uniformityselecttest

// Every failed step adds its message, one right after the other.
TEST(RestoreLutsAndActivateProfile, ReportsEveryFailedStep) {
  useBundledEngine();
  const QString missing = QStringLiteral("/nonexistent/uniformity/none.icc");
  QString error;
  EXPECT_FALSE(restoreLutsAndActivateProfile(QString(), 0, true, error));
  EXPECT_EQ(error.toStdString(), "Empty profile name. Unable to install and activate");

  EXPECT_FALSE(restoreLutsAndActivateProfile(missing, 0, false, error));
  // Only the end is compared here, which leaves room for other text ahead of the profile's
  // message.
  EXPECT_TRUE(error.endsWith("Failed to install and active profile: " + missing)) << error.toStdString();

  // The replacement is shared by the whole program, so it stays in force for both calls below
  // until the last line of the test resets it.
  EizoUtil::setInstance(std::make_unique<uniformityselecttest::UnrestorableMonitor>());
  EXPECT_FALSE(restoreLutsAndActivateProfile(QString(), 2, true, error));
  // Compared whole, although the same string already held the previous call's message: each call
  // starts its text afresh. The flag picks the wording, true for the original LUTs and false for
  // the new ones, and the number is the display index passed in.
  EXPECT_EQ(error.toStdString(),
            "Failed to restore the original display LUTs for display: 2"
            "Empty profile name. Unable to install and activate");
  EXPECT_FALSE(restoreLutsAndActivateProfile(missing, 1, false, error));
  EXPECT_TRUE(error.startsWith("Failed to restore the new display LUTs for display: 1")) << error.toStdString();
  EizoUtil::setInstance(nullptr);
}
