// Patches of a chart printed on the virtual press and read by the simulated
// handheld, opened one by one from a chart grid through the main frame's
// routing: the viewer shows each condition's L*a*b* (D50, 2°) as the press
// printed it, and the paper's densities less the paper as nothing.
#include "measurement/tests/PressLoopSupport.h"

#include "app/tests/MainFrameTestPages.h"

#include "formats/cxf3/CxfWrapper.h"
#include "instruments/DeviceIdentifiers.h"
#include "app/MainFrame.h"
#include "settings/MainFrameFlags.h"
#include "measurement/MeasurementModel.h"
#include "app/ModelFactory.h"
#include "widgets/PatchControlItem.h"
#include "printerprofile/PatchViewerWidget.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTest>

#include <iostream>

namespace patchviewerpress {

using pressloop::Inks;

// The viewer's L*a*b* of one column as numbers.
cmsCIELab shownLab(QLabel* L, QLabel* a, QLabel* b) {
  return {L->text().toDouble(), a->text().toDouble(), b->text().toDouble()};
}

class PatchViewerOnThePress : public pressloop::PressLoopTest {};

}  // namespace patchviewerpress

using namespace patchviewerpress;

TEST_F(PatchViewerOnThePress, EachReadPatchShowsThePressColourAndThePaperNoDensity) {
  ASSERT_NE(measurement, nullptr);
  ASSERT_NE(chartModel, nullptr);
  auto* viewer = frame->pages().patchViewerWidget.data();
  ASSERT_NE(viewer, nullptr);
  TestChartInfo& chart = *measurement->testChartInfo();

  // A small CMYK chart with its paper, laid out for the handheld.
  const std::vector<Inks> inks = {{0, 0, 0, 0},    {100, 0, 0, 0},  {0, 100, 0, 0}, {0, 0, 100, 0},
                                  {0, 0, 0, 100},  {50, 40, 40, 0}, {20, 80, 0, 10}, {70, 0, 60, 20},
                                  {30, 30, 30, 30}, {10, 5, 5, 0}};
  QList<KvCT::Patch> patches;
  for (const Inks& c : inks) {
    KvCT::Patch patch;
    KvCT::ColorValue* target = KvCT::ColorValue::colorValueFactory(KvCT::KvCS_CMYK);
    ASSERT_TRUE(target->setCoordinates({c[0], c[1], c[2], c[3]}));
    patch.addTargetColor(target);
    patches << patch;
  }
  chart.colorSpace = 1;
  chart.setTitle(QStringLiteral("Viewer run"));
  chartModel->setMeasurementDevice(eZaDav3Plus);
  chart.setCorePatches(patches);
  ASSERT_EQ(chartModel->createTestChart(0), int(inks.size()));
  measurement->regenerateTestChart();
  measurement->updatePatchLayout();

  pressloop::PressReading read;
  ASSERT_NO_FATAL_FAILURE(printAndRead(chart, read,
                                                         [&] { measurement->startMeasurement(); }));
  QList<KvCT::Patch>& core = chart.getCorePatches();
  ASSERT_EQ(read.filled, core.size());
  // Finished as the page finishes a run: the chart's full list, which the
  // frame hands patches from, takes the readings.
  ASSERT_TRUE(measurement->finalizeMeasurement());

  // Each patch opened from a grid of the chart by a double click.
  frame->show();
  QApplication::setActiveWindow(frame.get());
  ASSERT_EQ(QApplication::activeWindow(), frame.get());
  QGraphicsScene scene;
  QGraphicsView grid(&scene);
  grid.resize(400, 100);
  for (int i = 0; i < core.size(); ++i) {
    ASSERT_EQ(core[i].patchIndex(), i);
    auto* item = new PatchControlItem(&chart, KvCT::kPatchKindCore, i, 20, 20);
    item->setPos(22 * i, 0);
    scene.addItem(item);
  }
  grid.show();
  QApplication::setActiveWindow(frame.get());

  double worst = 0;
  for (int i = 0; i < core.size(); ++i) {
    SCOPED_TRACE(i);
    gPatchViewerShown = false;
    const QPoint at = grid.mapFromScene(QPointF(22 * i + 10, 10));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(gPatchViewerShown);
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(viewer->shownPatch().targetColor(target));
    EXPECT_EQ(pressloop::inksOf(viewer->shownPatch()), pressloop::inksOf(core[i]));
    EXPECT_EQ(viewer->_cbCieIlluminants->currentText(), QStringLiteral("D50"));
    EXPECT_EQ(viewer->_cbCieObservers->currentIndex(), 0);
    const Inks printed = pressloop::inksOf(core[i]);
    const cmsCIELab columns[3] = {
        shownLab(viewer->_labelM0L_val, viewer->_labelM0a_val, viewer->_labelM0b_val),
        shownLab(viewer->_labelM1L_val, viewer->_labelM1a_val, viewer->_labelM1b_val),
        shownLab(viewer->_labelM2L_val, viewer->_labelM2a_val, viewer->_labelM2b_val),
    };
    for (int condition = 0; condition < 3; ++condition) {
      const cmsCIELab expected = pressloop::pressLab(printed, condition);
      const double difference = cmsCIE2000DeltaE(&columns[condition], &expected, 1, 1, 1);
      EXPECT_LE(difference, 0.5) << "condition " << condition;
      worst = std::max(worst, difference);
    }
    EXPECT_EQ(viewer->_label1Color_val->text(), QString::number(printed[0], 'f', 2));
  }
  std::cout << "viewer against the press: max " << worst << " CIEDE2000" << std::endl;

  // The paper less the paper: no density in any column.
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, grid.mapFromScene(QPointF(10, 10)));
  ASSERT_TRUE(viewer->_checkBoxMinusPaper->isEnabled());
  viewer->_checkBoxMinusPaper->setChecked(true);
  ASSERT_TRUE(viewer->_checkBoxMinusPaper->isChecked());
  for (QLabel* value : {viewer->_labelM0VISUAL_val, viewer->_labelM0RED_val, viewer->_labelM0GREEN_val,
                        viewer->_labelM0BLUE_val, viewer->_labelM1VISUAL_val, viewer->_labelM2VISUAL_val,
                        viewer->_labelM2BLUE_val})
    EXPECT_EQ(value->text(), QStringLiteral("0.00")) << value->objectName().toStdString();
  // A printed patch keeps its own density above the paper's.
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, grid.mapFromScene(QPointF(22 * 4 + 10, 10)));
  EXPECT_GT(viewer->_labelM0VISUAL_val->text().toDouble(), 1.0);

  if (const QByteArray png = qgetenv("PATCH_VIEWER_PNG"); !png.isEmpty()) {
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, grid.mapFromScene(QPointF(22 * 6 + 10, 10)));
    vdt::test::runEventsUntil([viewer] { return viewer->isVisible(); }, 3000);
    viewer->scrollAreaWidgetContents->grab().save(QString::fromLocal8Bit(png));
  }
}
