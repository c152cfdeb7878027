// The printer measurement's whole road without hardware, in printer
// profiling entered as the program enters it: the engine's 917-patch CMYK set
// made by the chart model for the third-generation handheld, its pages
// printed through the chart printer onto the virtual press, read row by row
// into the measurement model's chart at the places the layout gave, finished
// and saved; the saved file dropped on the measurement page in a fresh
// process; and the profile built from it predicting the press.
#include "MeasurementViewTestSupport.h"
#include "PressLoopSupport.h"

#include "../../app/tests/MainFrameTestPages.h"
#include "../../engine/tests/EngineTestSupport.h"
#include "../../instruments/tests/ConversationSupport.h"

#include "Binder.h"
#include "CreateProfileThread.h"
#include "DeviceCenter.h"
#include "CxfWrapper.h"
#include "DeviceIdentifiers.h"
#include "IlluminationConditionWidget.h"
#include "LabColorValue.h"
#include "LightingInfo.h"
#include "MainFrame.h"
#include "MeasuredColor.h"
#include "MeasuredColorValue.h"
#include "MeasurementConditionWidget.h"
#include "MeasurementModel.h"
#include "MessagePresenter.h"
#include "ModelFactory.h"
#include "ProfileSettingsInfo.h"
#include "DeviceColorValues.h"
#include "TestChartInfo.h"
#include "TestChartModel.h"
#include "TestChartPrint.h"
#include "TestChartWrapper.h"
#include "TestSupport.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"
#include "ZaDavDeviceController.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <tuple>

namespace pressloop {

// Target and reading (M2) of a patch as the order check compares them.
bool orderColours(const KvCT::Patch& patch, QColor& target, QColor& measured) {
  KvCT::ColorValue* ink = nullptr;
  KvCT::MeasuredColorValue* reading = nullptr;
  KvCT::RgbColorValue targetRgb, measuredRgb;
  if (!patch.targetColor(ink) || !ink || !ink->convertToSrgb(targetRgb)) return false;
  if (!patch.measuredColor(eIlluminationM2, reading) || !reading || !reading->convertToSrgb(measuredRgb)) return false;
  target = QColor(targetRgb);
  measured = QColor(measuredRgb);
  return true;
}

QString savedFileVariable() { return QStringLiteral("PRINTER_MEASUREMENT_LOOP_FILE"); }

class PrinterMeasurementLoop : public PressLoopTest {};

}  // namespace pressloop

using namespace pressloop;

TEST_F(PrinterMeasurementLoop, PrintedReadSavedReopenedAndProfiled) {
  ASSERT_NE(measurement, nullptr);
  ASSERT_NE(chartModel, nullptr);
  TestChartInfo& chart = *measurement->testChartInfo();
  ASSERT_EQ(chartModel->testChartInfo(), &chart);

  // The engine's 917 patches for the handheld, laid out on its pages.
  const int pages = make917PatchChart(QStringLiteral("Press run"), eZaDav3Plus);
  ASSERT_GE(pages, 1);

  // Printed as TIFF pages onto the press.
  printPages(QStringLiteral("Press run"), pages);
  if (HasFatalFailure()) return;

  // The places the layout gave, by page, row and column.
  QList<KvCT::Patch>& core = chart.getCorePatches();
  ASSERT_EQ(core.size(), 917);
  std::map<std::tuple<int, int, int>, int> places;
  std::map<std::pair<int, int>, int> rowLengths;  // patches per row
  for (int i = 0; i < core.size(); ++i) {
    const KvCT::PatchLocation& at = core[i].location();
    ASSERT_TRUE(places.emplace(std::make_tuple(at.page(), at.row(), at.column()), i).second) << i;
    ++rowLengths[{at.page(), at.row()}];
  }

  // Read row by row under M0, M1 and M2 in one pass, as a measurement the
  // page starts.
  measurement->startMeasurement();
  instrtest::attach("Za Dav 3");
  instrtest::kvCall<void(const char*, bool)>("KvSimulatorSetCalibrated", "Za Dav 3", true);
  auto controller = std::make_unique<KorvelDevice::ZaDav3DeviceController>();
  controller->registerObservers();
  pump();
  convtest::PlainRecorder listener;
  controller->addListener(&listener);
  controller->selectMode(KorvelDevice::kKvDeviceModeScanningReflectance());
  pump();
  // A row is read whole: cells the layout leaves empty are bare paper.
  int filled = 0, paperCells = 0;
  int currentPage = 0;
  KvCT::Patch paper;
  double paperWorst = 0;
  listener.onReading = [&](const std::vector<KorvelDevice::Measurement>& set) {
    for (const KorvelDevice::Measurement& reading : set) {
      const KorvelDevice::MeasurementRep& first = reading.representationAtIndex(0);
      const auto place = places.find(
          std::make_tuple(currentPage, first.intAttributeForKey("Row"), first.intAttributeForKey("Column")));
      KvCT::MeasuredColor measured;
      ASSERT_TRUE(measured.setMeasuredColorValues(reading));
      if (place == places.end()) {
        KvCT::Patch empty;
        ASSERT_TRUE(empty.setMeasuredColor(measured));
        cmsCIELab read{};
        ASSERT_TRUE(readingLab(empty, 2, read));
        const cmsCIELab bare = pressLab({0, 0, 0, 0}, 2);
        paperWorst = std::max(paperWorst, cmsCIE2000DeltaE(&read, &bare, 1, 1, 1));
        ++paperCells;
        continue;
      }
      ASSERT_TRUE(core[place->second].setMeasuredColor(measured));
      ++filled;
    }
  };
  int rowsRead = 0;
  for (const auto& row : rowLengths) {
    currentPage = row.first.first;
    controller->setPatchesPerLine(chart.getNumberPatchColumns());
    pump();
    instrtest::kvCall<void(int64_t, int64_t, int64_t)>("KvSimulatorSetHandheldPosition",
                                                       int64_t(row.first.first - 1), int64_t(row.first.second), 0);
    instrtest::kvCall<void(const char*)>("KvSimulatorTriggerReading", "Za Dav 3");
    pump();
    ++rowsRead;
  }
  listener.onReading = nullptr;
  controller->removeListener(&listener);
  controller.reset();
  ASSERT_TRUE(listener.errors.empty()) << listener.errors.front() << " after " << filled << " readings";
  ASSERT_EQ(filled, 917);
  EXPECT_EQ(filled + paperCells, pages * chart.getNumberPatchRows() * chart.getNumberPatchColumns());
  EXPECT_LE(paperWorst, 0.5);

  // Every row in its order; every reading the press's colour.
  std::map<std::pair<int, int>, std::pair<QList<QColor>, QList<QColor>>> rows;
  for (const KvCT::Patch& patch : core) {
    QColor target, measured;
    ASSERT_TRUE(orderColours(patch, target, measured));
    auto& row = rows[{patch.location().page(), patch.location().row()}];
    row.first << target;
    row.second << measured;
  }
  EXPECT_EQ(int(rows.size()), rowsRead);
  for (const auto& [row, colours] : rows)
    EXPECT_EQ(measurement->checkMeasurementOrder(colours.first, colours.second), 0)
        << "page " << row.first << " row " << row.second;
  double worst = 0;
  ASSERT_TRUE(worstAgainstPress(core, worst));
  EXPECT_LE(worst, 0.5);
  std::cout << "readings against the press: max " << worst << " CIEDE2000" << std::endl;

  // Finished and saved; dropped on the page of a fresh process.
  ASSERT_TRUE(measurement->finalizeMeasurement());
  const QString saved = folder + "/Press run.mxf";
  ASSERT_TRUE(measurement->saveMeasurementFile(saved));
  {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(savedFileVariable(), saved);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=PrinterMeasurementFreshProcess.DISABLED_SavedRunDroppedOnThePage")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
  }

  // The profile of the readings predicts the press.
  expectProfilePredictsPress(chart, folder + "/Press run.icc");
}

// Run by the test above in a process of its own.
TEST(PrinterMeasurementFreshProcess, DISABLED_SavedRunDroppedOnThePage) {
  const QString saved = QString::fromLocal8Bit(qgetenv(savedFileVariable().toUtf8().constData()));
  ASSERT_FALSE(saved.isEmpty());
  ASSERT_NE(WorkFlow::createInstance(6), nullptr);
  WorkflowModel::setWorkflowType(6, 1);
  QStringList boxes;
  MessagePresenter::setPresenter(
      [&](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { boxes << text; });
  // Measurement files are not copied into the workspace.
  MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return false; });

  // No window waits for an answer.
  QStringList modal;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&modal] {
    if (QWidget* asked = QApplication::activeModalWidget()) {
      auto* box = qobject_cast<QMessageBox*>(asked);
      modal << QString::fromLatin1(asked->metaObject()->className()) + QLatin1Char('|') + asked->windowTitle() +
                   QLatin1Char('|') + (box ? box->text() : QString());
      asked->close();
    }
  });
  closer.start(20);
  TestChartInfo chart;
  chart.colorSpace = 1;
  MeasurementModel model(nullptr, &chart);
  measurementviewtest::MinimalMeasurementView page(&model);
  page.show();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(saved)});
  QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  page.dropEvent(&drop);
  EXPECT_EQ(page.dropped, QStringList{saved});
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join(';').toStdString();
  EXPECT_TRUE(modal.isEmpty()) << modal.join(';').toStdString();

  // Read through a constant list: the page's grid points into the record's.
  const QList<KvCT::Patch>& loaded = chart.getCorePatches();
  ASSERT_EQ(loaded.size(), 917);
  EXPECT_EQ(chart.getMeasurementConditions(), (QList<int>{0, 1, 2}));
  for (const KvCT::Patch& patch : loaded) {
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(patch.targetColor(KvCT::KvCS_CMYK, target));
    for (const int condition : {0, 1, 2}) {
      KvCT::MeasuredColorValue* reading = nullptr;
      ASSERT_TRUE(patch.measuredColor(eIlluminationMode(condition), reading) && reading) << condition;
      ASSERT_EQ(reading->colorValueCount(KvCT::KvCS_Spectral), 1) << condition;
    }
  }
  EXPECT_EQ(page.form()._measurementTitleLabel->text(), QStringLiteral("Press run"));
  EXPECT_EQ(page.form().measurementConditionWidget->_calibrationLbl->text(), QStringLiteral("KvGA - Korvel"));
  EXPECT_EQ(page.form().illuminationWidget->_dualConditionCbx->count(), 3);

  // In the brightener workflow the press's paper, which carries
  // brighteners, loads without a box.
  WorkflowModel::setWorkflowType(8, 1);
  TestChartInfo rezChart;
  rezChart.colorSpace = 1;
  MeasurementModel rezModel(nullptr, &rezChart);
  measurementviewtest::MinimalMeasurementView rezPage(&rezModel);
  rezPage.onMeasurementDropped(saved);
  ASSERT_EQ(rezChart.getCorePatches().size(), 917);
  EXPECT_TRUE(rezModel.isOpticalBrightenerPresent());
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join(';').toStdString();
  WorkflowModel::setWorkflowType(6, 1);
  MessagePresenter::setPresenter({});
  MessagePresenter::setAsker({});
  delete WorkFlow::getInstance();
}
