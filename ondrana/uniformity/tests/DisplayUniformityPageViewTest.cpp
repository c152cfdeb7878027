// The uniformity grid page and its model: the cells and their measuring
// order, the store of a measured cell, and the page walked with the
// noiseless simulated colorimeter reading what the page paints on the
// virtual "DDC Panel".
#include "display/tests/VirtualPanelSupport.h"
#include "ExportedFunctions.h"
#include "workflow/tests/LogLines.h"

#include "widgets/ConfirmationMessage.h"
#include "display/DisplayMeasureTestPatchesModel.h"
#include "display/DisplayTimings.h"
#include "display/DisplayUniformityInfo.h"
#include "uniformity/DisplayUniformityPageModel.h"
#include "displayprofile/InstructionPageVariants.h"
#include "uniformity/UniformityPageVariants.h"
#include "core/MeasuredColorValue.h"
#include "display/MonitorCalibrationIndicatorWindow.h"
#include "core/tests/PatchMakers.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "workflow/WorkflowModel.h"
#include "core/XYZColorValue.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace uniformitypagetest {

using RowColumn = std::pair<int, int>;

std::vector<RowColumn> order(const QList<UniformityCell>& cells) {
  std::vector<RowColumn> out;
  for (const UniformityCell& cell : cells)
    out.emplace_back(cell.row, cell.column);
  return out;
}

TEST(UniformityCells, SerpentineWithTheIndicatorsHomeCellsLast) {
  const struct {
    const char* name;
    QSize page;
    int n;
    QRect indicator;
    std::vector<RowColumn> expected;
    QSize cell;
  } cases[] = {
      {"3 x 3 on 1920 x 1080, a small indicator",
       {1920, 1080},
       3,
       {0, 0, 300, 340},
       {{0, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 0}},
       {640, 360}},
      {"3 x 3, an indicator over two cells of the first row",
       {1920, 1080},
       3,
       {0, 0, 700, 300},
       {{0, 2}, {1, 2}, {1, 1}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 0}, {0, 1}},
       {640, 360}},
      {"5 x 5, an indicator taller than a cell",
       {1920, 1080},
       5,
       {0, 0, 300, 400},
       {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 4}, {1, 3}, {1, 2}, {1, 1}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4},
        {3, 4}, {3, 3}, {3, 2}, {3, 1}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {0, 0}, {1, 0}},
       {384, 216}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QList<UniformityCell> cells = DisplayUniformityPageView::cellsFor(c.page, c.n, c.indicator);
    EXPECT_EQ(order(cells), c.expected);
    for (const UniformityCell& cell : cells) {
      EXPECT_EQ(cell.rect.size(), c.cell);
      EXPECT_EQ(cell.rect.topLeft(), QPoint(cell.column * c.cell.width(), cell.row * c.cell.height()));
    }
  }
  // A width the grid does not divide leaves its last columns to no cell.
  const QList<UniformityCell> odd = DisplayUniformityPageView::cellsFor({1000, 700}, 3, {0, 0, 10, 10});
  int right = 0;
  for (const UniformityCell& cell : odd)
    right = std::max(right, cell.rect.right());
  EXPECT_EQ(right, 998);
}

// A measured patch of the plan: emissive XYZ.
void measure(KvCT::Patch& patch, double X, double Y, double Z) {
  auto* value = new KvCT::MeasuredColorValue(eIlluminationEmissive, nullptr);
  value->addColorValue(new KvCT::XYZColorValue(X, Y, Z));
  patch.addMeasuredColor(value);
}

TEST(UniformityPageModel, AMeasuredCellIsStoredInItsPlaceWithItsColourTemperature) {
  patchtest::loadEngine();
  DisplayUniformityInfo info;
  info.createUniformityPatches(1);
  DisplayUniformityPageModel model(&info);
  EXPECT_EQ(model.gridSize(), 3);
  QMap<int, KvCT::Patch> cell;
  ASSERT_TRUE(model.findCellPatches(UniformityCell{QRect(), 1, 2}, cell));
  ASSERT_EQ(cell.size(), 3);
  EXPECT_EQ(cell[0].location().row(), 1);
  EXPECT_EQ(cell[0].location().column(), 2);
  EXPECT_FALSE(model.findCellPatches(UniformityCell{QRect(), 3, 0}, cell)) << "outside the grid";

  // A patch without a reading refuses the whole cell and leaves the list.
  ASSERT_TRUE(model.findCellPatches(UniformityCell{QRect(), 1, 2}, cell));
  measure(cell[0], 95.05, 100.0, 108.9);
  measure(cell[1], 19.0, 20.0, 21.8);
  EXPECT_FALSE(model.storeCellMeasurements(cell));
  EXPECT_FALSE(info.measurements[5][0].measuredColorCount());

  measure(cell[2], 3.8, 4.0, 4.36);
  ASSERT_TRUE(model.storeCellMeasurements(cell));
  QMap<int, KvCT::Patch>& stored = info.measurements[5];
  for (int key : {0, 1, 2}) {
    SCOPED_TRACE(key);
    KvCT::MeasuredColorValue* measured = nullptr;
    ASSERT_TRUE(stored[key].measuredColor(eIlluminationEmissive, measured));
    double temperature = 0;
    ASSERT_TRUE(measured->colorTemperature(temperature));
    EXPECT_NEAR(temperature, 6504, 20) << "about D65's white";
  }
  // The cell's lines: the target and the reading, 4 decimals in 8 places.
  EXPECT_TRUE(logFileText("DisplayLogger.txt")
                  .contains("[1, 2] RGB:\t 255.0000\t 255.0000\t 255.0000\t XYZ:\t  95.0500\t 100.0000\t 108.9000"));
  EXPECT_TRUE(logFileText("DisplayLogger.txt")
                  .contains("[1, 2] RGB:\t  63.0000\t  63.0000\t  63.0000\t XYZ:\t   3.8000\t   4.0000\t   4.3600"));

  // A cell the list does not hold is not stored.
  QMap<int, KvCT::Patch> foreign = cell;
  for (KvCT::Patch& patch : foreign)
    patch.location().setRow(7);
  EXPECT_FALSE(model.storeCellMeasurements(foreign));
}

TEST(UniformityPageModel, TheCellLabelListsEachLevelUntilOneLacksItsValues) {
  patchtest::loadEngine();
  DisplayUniformityInfo info;
  info.createUniformityPatches(1);
  DisplayUniformityPageModel model(&info);
  QMap<int, KvCT::Patch> cell = info.measurements[0];
  measure(cell[0], 95.05, 100.4, 108.9);
  measure(cell[1], 19.0, 20.0, 21.8);
  measure(cell[2], 3.8, 4.0, 4.36);
  ASSERT_TRUE(model.storeCellMeasurements(cell));
  const QFontMetrics metrics{QFont()};
  int width = 0;
  const QString text = DisplayUniformityPageView::cellLabel(info.measurements[0], metrics, &width);
  EXPECT_EQ(text.count("Luminance:   "), 3);
  KvCT::MeasuredColorValue* white = nullptr;
  double temperature = 0;
  ASSERT_TRUE(info.measurements[0][0].measuredColor(eIlluminationEmissive, white));
  ASSERT_TRUE(white->colorTemperature(temperature));
  EXPECT_TRUE(text.startsWith(QString("Luminance:   100 cd/m2\nWhite Point:  %1 K     \n\n")
                                  .arg(int(std::floor(temperature + 0.5)))))
      << text.toStdString();
  EXPECT_EQ(text.count("\n\n"), 2) << "a blank line between the levels";
  EXPECT_GT(width, 0);
  // An unmeasured cell shows nothing.
  EXPECT_TRUE(DisplayUniformityPageView::cellLabel(info.measurements[1], metrics, &width).isEmpty());
}

// The colorimeter's grid page on the virtual panel; the reminder answered
// OK without a box.
class UniformityGridPage : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = DisplayTimings::setCurrent(DisplayTimings{0, 1, 0});
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayUniformity, 0);
    screen = QGuiApplication::screens().front()->geometry();
    controller = paneltest::attachColorimeterOnPanel(screen.center());
    ASSERT_NE(controller, nullptr);
    if (controller->currentStep() == 1)
      controller->proceed();
    instrtest::runUntilIdle();
    ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetDiffuser), "Qed3", "display"));
    instrtest::runUntilIdle();
    ConfirmationMessage::setRunner([](ConfirmationMessage&) { return int(QMessageBox::Ok); });
    info.createUniformityPatches(1);
    model = std::make_unique<DisplayUniformityPageModel>(&info);
    page = std::make_unique<QeD3DisplayUniformityPageView>(model.get(), nullptr,
                                                           KorvelDevice::kQed3DeviceIdentifier());
    page->setGeometry(screen);
    controller->addListener(page.get());
  }
  void TearDown() override {
    if (controller && page)
      controller->removeListener(page.get());
    page.reset();
    instrtest::detachAndSettle();
    ConfirmationMessage::setRunner(nullptr);
    DisplayTimings::setCurrent(saved_);
  }
  static void placeInstrument(const QPoint& at) {
    instrtest::kvCall(VDT_FN(KvSimulatorSetInstrumentPosition), at.x(), at.y());
  }
  bool nextEnabled() const { return page->indicatorWindow()->nextButton()->isEnabled(); }
  // Shows the page and waits until Next can be pressed.
  bool showGrid() {
    page->showPage(PageActionNext);
    return vdt::test::runEventsUntil([&] {
      instrtest::runUntilIdle();
      return nextEnabled();
    });
  }
  // Next on the cell waiting, the instrument on the given point; true once
  // the cell is done.
  bool measureCell(const QPoint& at) {
    placeInstrument(page->mapToGlobal(at));
    if (!nextEnabled())
      return false;
    page->indicatorWindow()->nextButton()->click();
    return vdt::test::runEventsUntil([&] {
      instrtest::runUntilIdle();
      return !page->isMeasuring();
    });
  }
  QPoint centreOf(int index) const { return page->cells()[index].rect.center(); }
  // The centre of another cell than the given one that the indicator
  // window leaves free.
  QPoint freeCentreBesides(int index) const {
    for (int k = int(page->cells().size()) - 1; k >= 0; --k)
      if (k != index && !page->indicatorWindow()->geometry().contains(centreOf(k)))
        return centreOf(k);
    ADD_FAILURE() << "no free cell";
    return {};
  }
  const QMap<int, KvCT::Patch>& entryOf(const UniformityCell& cell) const {
    return info.measurements[cell.row * info.gridSize + cell.column];
  }
  static double readY(const KvCT::Patch& patch) {
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* xyz = nullptr;
    if (!patch.measuredColor(eIlluminationEmissive, measured) || !measured->colorValue(KvCT::KvCS_XYZ, xyz))
      return -1;
    return xyz->coordinates()[1];
  }

  QRect screen;
  KorvelDevice::DeviceController* controller = nullptr;
  DisplayUniformityInfo info;
  std::unique_ptr<DisplayUniformityPageModel> model;
  std::unique_ptr<QeD3DisplayUniformityPageView> page;

 private:
  DisplayTimings saved_;
};

TEST_F(UniformityGridPage, OneNextReadsWhiteGreyAndDarkGreyOfTheCellAndLabelsIt) {
  ASSERT_TRUE(showGrid());
  const UniformityCell first = page->cells()[0];
  ASSERT_EQ(page->cellIndex(), 0);
  page->grab().save(vdt::test::picturePath(QStringLiteral("u1-uniformity-grid-waiting.png")));
  ASSERT_TRUE(measureCell(centreOf(0)));
  EXPECT_EQ(page->cellIndex(), 1);
  const QMap<int, KvCT::Patch>& entry = entryOf(first);
  const double white = readY(entry[0]), grey = readY(entry[1]), dark = readY(entry[2]);
  EXPECT_GT(white, 100.0);
  EXPECT_GT(white, grey);
  EXPECT_GT(grey, dark);
  EXPECT_GT(dark, 0.0);
  EXPECT_TRUE(nextEnabled());
  EXPECT_TRUE(page->indicatorWindow()->previousButton()->isEnabled());
  const QImage shot = page->grab().toImage();
  shot.save(vdt::test::picturePath(QStringLiteral("u1-uniformity-grid-one-cell.png")));
  // The measured cell carries its white text; the cell waiting shows its
  // picture on grey.
  int whitePixels = 0;
  for (int x = first.rect.left(); x < first.rect.right(); x += 2)
    for (int y = first.rect.top(); y < first.rect.bottom(); y += 2)
      whitePixels += QColor(shot.pixel(x, y)) == QColor(Qt::white);
  EXPECT_GT(whitePixels, 20);
  const QRect second = page->cells()[1].rect;
  EXPECT_EQ(QColor(shot.pixel(second.left() + 5, second.bottom() - 5)), QColor(Qt::gray));

  // An instrument left on another cell reads the grey shown there.
  ASSERT_TRUE(measureCell(freeCentreBesides(1)));
  const QMap<int, KvCT::Patch>& offCell = entryOf(page->cells()[1]);
  EXPECT_LT(readY(offCell[0]), 0.6 * white);
  EXPECT_NEAR(readY(offCell[0]), readY(offCell[1]), 0.05 * readY(offCell[0])) << "the same grey each time";
}

// The simulated user acting by itself puts the instrument on the cell the
// page asks for, as a person does: left on another, the cell's own white,
// grey and dark grey are read, not the grey shown elsewhere.
TEST_F(UniformityGridPage, TheActingUserPutsTheInstrumentOnTheCellAskedFor) {
  ASSERT_TRUE(showGrid());
  ASSERT_TRUE(measureCell(centreOf(0)));
  const double white = readY(entryOf(page->cells()[0])[0]);
  instrtest::kvCall(VDT_FN(KvSimulatorSetAutoScan), true);
  const bool measured = measureCell(freeCentreBesides(1));
  instrtest::kvCall(VDT_FN(KvSimulatorSetAutoScan), false);
  ASSERT_TRUE(measured);
  const QMap<int, KvCT::Patch>& entry = entryOf(page->cells()[1]);
  EXPECT_GT(readY(entry[0]), 0.8 * white);
  EXPECT_GT(readY(entry[0]), readY(entry[1]));
  EXPECT_GT(readY(entry[1]), readY(entry[2]));
}

TEST_F(UniformityGridPage, KeysPreviousAndTheLastCellsEnd) {
  QSignalSpy changes(page.get(), qOverload<ePageAction, WorkflowKind>(&DisplayUniformityPageView::sgChangePage));
  ASSERT_TRUE(showGrid());
  // Left, or Esc, at the first cell leaves backwards.
  for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Escape}) {
    SCOPED_TRACE(key);
    if (key != Qt::Key_Left)
      ASSERT_TRUE(showGrid());
    QKeyEvent back(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(page.get(), &back);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionBack);
    EXPECT_EQ(changes.at(0).at(1).value<WorkflowKind>(), WorkflowKind::DisplayUniformity);
    changes.clear();
  }

  ASSERT_TRUE(showGrid());
  placeInstrument(page->mapToGlobal(centreOf(0)));
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
  QCoreApplication::sendEvent(page.get(), &space);
  EXPECT_TRUE(page->isMeasuring());
  EXPECT_EQ(page->cellIndex(), 1);
  // Keys while measuring do nothing.
  QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  QCoreApplication::sendEvent(page.get(), &right);
  EXPECT_EQ(page->cellIndex(), 1);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] {
    instrtest::runUntilIdle();
    return !page->isMeasuring();
  }));
  // Previous shows the measured cell again; measuring it again replaces it.
  page->indicatorWindow()->previousButton()->click();
  EXPECT_EQ(page->cellIndex(), 0);
  EXPECT_FALSE(page->isMeasuring());
  const UniformityCell first = page->cells()[0];
  const double before = readY(entryOf(first)[0]);
  ASSERT_TRUE(measureCell(freeCentreBesides(0)));
  EXPECT_LT(readY(entryOf(first)[0]), 0.6 * before) << "read off the cell this time";
  EXPECT_EQ(entryOf(first)[0].measuredColorCount(), 1);

  for (int k = 1; k < int(page->cells().size()); ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(measureCell(centreOf(k)));
  }
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionNext);
  EXPECT_EQ(changes.at(0).at(1).value<WorkflowKind>(), WorkflowKind::DisplayUniformity);
  EXPECT_TRUE(page->isHidden());
  EXPECT_TRUE(info.hasAllMeasurements());
}

// The window system may size the full-screen page after the user has begun:
// the cells take the new size in the order the run began with, so that no
// cell is measured twice and none is left without a reading.
TEST_F(UniformityGridPage, APageResizedDuringTheRunMeasuresEveryCellOnce) {
  QSignalSpy changes(page.get(), qOverload<ePageAction, WorkflowKind>(&DisplayUniformityPageView::sgChangePage));
  ASSERT_TRUE(showGrid());
  const std::vector<RowColumn> begun = order(page->cells());
  ASSERT_TRUE(measureCell(centreOf(0)));
  // At half the height the indicator window's home covers more cells: laid
  // out afresh, the order would be another.
  const QSize resized(screen.width(), screen.height() / 2);
  ASSERT_NE(begun, order(DisplayUniformityPageView::cellsFor(
                       resized, 3, QRect(QPoint(0, 0), page->indicatorWindow()->frameGeometry().size()))));
  page->setGeometry(QRect(screen.topLeft(), resized));
  QCoreApplication::processEvents();
  ASSERT_EQ(page->size(), resized);
  EXPECT_EQ(order(page->cells()), begun);
  EXPECT_EQ(page->cells()[0].rect.size(), QSize(resized.width() / 3, resized.height() / 3));
  for (int next = 1; changes.isEmpty(); ++next) {
    SCOPED_TRACE(next);
    ASSERT_EQ(page->cellIndex(), next);
    ASSERT_LT(next, int(page->cells().size()) + 1);
    ASSERT_TRUE(measureCell(centreOf(next)));
  }
  EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionNext);
  EXPECT_TRUE(info.hasAllMeasurements());
  for (const QMap<int, KvCT::Patch>& entry : info.measurements)
    EXPECT_EQ(entry[0].measuredColorCount(), 1) << entry[0].location().row() << ", " << entry[0].location().column();
}

// A host that shows its page from its own show event, as the full-screen
// host does, before its layout has given the page its size.
class ShowingHost : public QStackedWidget {
 public:
  std::function<void()> whenShown;

 protected:
  void showEvent(QShowEvent* event) override {
    QStackedWidget::showEvent(event);
    if (whenShown)
      whenShown();
  }
};

// In the full-screen host the grid is laid out for the host's area from the
// start, where the user sees the first ring.
TEST_F(UniformityGridPage, InTheHostTheGridIsLaidOutForTheHostsAreaFromTheStart) {
  ShowingHost host;
  host.setGeometry(screen);
  QSize laidOutFor;
  std::vector<RowColumn> shown;
  host.whenShown = [&] {
    host.addWidget(page.get());
    host.setCurrentWidget(page.get());
    page->showPage(PageActionNext);
    laidOutFor = page->cells()[0].rect.size() * 3;
    shown = order(page->cells());
  };
  host.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(laidOutFor, QSize(screen.width() / 3, screen.height() / 3) * 3);
  EXPECT_EQ(page->size(), host.size());
  EXPECT_EQ(order(page->cells()), shown);
  host.removeWidget(page.get());
  page->setParent(nullptr);
}

TEST_F(UniformityGridPage, AnUnusableReadingOrAnInstrumentErrorOffersTheCellAgain) {
  ASSERT_TRUE(showGrid());
  const struct {
    const char* name;
    bool error;
  } cases[] = {{"a reading without colour", false}, {"an instrument error", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(page->cellIndex(), 0);
    placeInstrument(page->mapToGlobal(centreOf(0)));
    page->indicatorWindow()->nextButton()->click();
    // The page has asked for its reading; this one comes first.
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !page->isReady(); }));
    if (c.error)
      page->deviceControllerError(controller, 5);
    else
      page->deviceControllerDidReceiveMeasurement(controller, {patchtest::makeMeasurement("SingleEmission", {})});
    // A reading without colour is refused when the cell is stored.
    ASSERT_TRUE(vdt::test::runEventsUntil([&] {
      instrtest::runUntilIdle();
      return !page->isMeasuring();
    }));
    EXPECT_FALSE(page->isMeasuring());
    EXPECT_EQ(page->cellIndex(), 0);
    EXPECT_TRUE(nextEnabled());
    EXPECT_TRUE(page->indicatorWindow()->previousButton()->isEnabled());
    // The reading asked for arrives late and is not taken.
    instrtest::runUntilIdle();
    QCoreApplication::processEvents();
    EXPECT_EQ(entryOf(page->cells()[0])[0].measuredColorCount(), 0);
  }
  ASSERT_TRUE(measureCell(centreOf(0)));
  EXPECT_EQ(page->cellIndex(), 1);
  EXPECT_GT(readY(entryOf(page->cells()[0])[0]), 100.0);
}

TEST_F(UniformityGridPage, AProfilingRunThatAsksForTheCorrectionStartsItInsteadOfEnding) {
  DisplayMeasureTestPatchesModel loop(nullptr, nullptr);
  loop.setUniformityCorrection(true);
  page->setTestPatchesModel(&loop);
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  info.createUniformityPatches(0);
  QSignalSpy changes(page.get(), qOverload<ePageAction, WorkflowKind>(&DisplayUniformityPageView::sgChangePage));
  QSignalSpy start(page.get(), &DisplayUniformityPageView::sgUniformityCorrectionStart);
  QSignalSpy message(page.get(), &DisplayUniformityPageView::sgShowMessage);
  ASSERT_TRUE(showGrid());
  for (int k = 0; k < int(page->cells().size()); ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(measureCell(centreOf(k)));
  }
  EXPECT_EQ(start.count(), 1);
  ASSERT_EQ(message.count(), 1);
  EXPECT_EQ(message.at(0).at(0).toString(), "Applying uniformity correction...");
  EXPECT_EQ(changes.count(), 0);
  EXPECT_TRUE(page->isHidden());
}

}  // namespace uniformitypagetest
