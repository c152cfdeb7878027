// The printer measurement's whole road without hardware, in printer
// profiling entered as the program enters it: the engine's 917-patch CMYK set
// made by the chart model for the third-generation handheld, its pages
// printed through the chart printer onto the virtual press, read row by row
// into the measurement model's chart at the places the layout gave, finished
// and saved; the saved file dropped on the measurement page in a fresh
// process; and the profile built from it predicting the press.
#include "measurement/tests/MeasurementViewTestSupport.h"
#include "measurement/tests/PressLoopSupport.h"

#include "app/tests/MainFrameTestPages.h"
#include "engine/tests/EngineTestSupport.h"
#include "instruments/tests/ConversationSupport.h"

#include "Binder.h"
#include "build/CreateProfileThread.h"
#include "instruments/DeviceCenter.h"
#include "formats/cxf3/CxfWrapper.h"
#include "instruments/DeviceIdentifiers.h"
#include "measurement/IlluminationConditionWidget.h"
#include "core/LabColorValue.h"
#include "core/LightingInfo.h"
#include "app/MainFrame.h"
#include "core/MeasuredColor.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementConditionWidget.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "app/ModelFactory.h"
#include "core/ProfileSettingsInfo.h"
#include "core/DeviceColorValues.h"
#include "core/TestChartInfo.h"
#include "charts/TestChartModel.h"
#include "widgets/TestChartPrint.h"
#include "widgets/TestChartWrapper.h"
#include "TestSupport.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "instruments/ZaDavDeviceController.h"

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
  ASSERT_GE(makeChart(QStringLiteral("Press run"), eZaDav3Plus), 1);
  ASSERT_EQ(chart.measurementDeviceCode(), int(eZaDav3Plus));

  // Printed onto the press and read row by row under M0, M1 and M2 in one
  // pass, as a measurement the page starts.
  PressReading onPress;
  ASSERT_NO_FATAL_FAILURE(
      printAndRead(chart, onPress, [&] { measurement->startMeasurement(); }));
  const int pages = onPress.pages;
  const int filled = onPress.filled, paperCells = onPress.paperCells, rowsRead = onPress.rowsRead;
  const double paperWorst = onPress.paperWorst;
  QList<KvCT::Patch>& core = chart.getCorePatches();
  ASSERT_EQ(core.size(), 917);
  ASSERT_EQ(filled, 917);
  // Every cell of every row read: a last page may hold fewer rows.
  EXPECT_EQ(filled + paperCells, rowsRead * chart.getNumberPatchColumns());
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
  for (const KvCT::Patch& patch : core)
    for (const int condition : {0, 1, 2}) {
      cmsCIELab read{};
      ASSERT_TRUE(readingLab(patch, condition, read)) << condition;
      const cmsCIELab printed = pressLab(inksOf(patch), condition);
      worst = std::max(worst, cmsCIE2000DeltaE(&read, &printed, 1, 1, 1));
    }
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
  ASSERT_NE(WorkFlow::createInstance(WorkflowKind::PrinterProfilePro), nullptr);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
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
  EXPECT_EQ(chart.getMeasurementConditions(WorkflowModel::session()), (QList<int>{0, 1, 2}));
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
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileREZ, 1);
  TestChartInfo rezChart;
  rezChart.colorSpace = 1;
  MeasurementModel rezModel(nullptr, &rezChart);
  measurementviewtest::MinimalMeasurementView rezPage(&rezModel);
  rezPage.onMeasurementDropped(saved);
  ASSERT_EQ(rezChart.getCorePatches().size(), 917);
  EXPECT_TRUE(rezModel.isOpticalBrightenerPresent());
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join(';').toStdString();
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  MessagePresenter::setPresenter({});
  MessagePresenter::setAsker({});
  delete WorkFlow::getInstance();
}

// A chart made for the earlier display colorimeter (two pages of large
// patches, the last short) printed on the press and read at the places
// its record gives: every patch is read from the cell it was printed in.
TEST_F(PrinterMeasurementLoop, AChartForTheEarlierDisplayColorimeterIsReadWhereItIsPrinted) {
  TestChartInfo& chart = *measurement->testChartInfo();
  const int pages = makeChartOfType(QStringLiteral("Colorimeter chart"), eQeDisplay, 14, 100, 100, [](TestChartInfo& c) {
    c.setPatchSizeWidthPercent(100);
    c.setPatchSizeHeightPercent(100);
  });
  ASSERT_EQ(pages, 2);
  PressReading onPress;
  ASSERT_NO_FATAL_FAILURE(printAndRead(chart, onPress));
  EXPECT_EQ(onPress.filled, 100);
  double worst = 0;
  ASSERT_TRUE(worstAgainstPress(chart.getCorePatches(), worst));
  EXPECT_LE(worst, 0.5);
}
