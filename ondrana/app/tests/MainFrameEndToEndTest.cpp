// The profiling program as the bundle runs it, on the offscreen platform with
// the simulated third-generation handheld attached: the start brings up the
// landing page, the default display instrument follows the attached
// instrument, the M3 head narrows the display start buttons, the profiling
// workflow walks its steps, and a second start leaves at once. Each test runs
// the whole program in a process of its own and drives it once its main
// frame is shown.

#include "ProgramStart.h"

#include "Binder.h"
#include "DeviceSettings.h"
#include "LandingsView.h"
#include "MainFrame.h"
#include "MainFrameFlags.h"
#include "TestChartInfo.h"
#include "TestChartModel.h"
#include "TestSupport.h"
#include "WorkflowModel.h"
#include "WorkflowStartButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the program as the bundle starts it and drives it from drive() once
// the main frame is shown; the event loop ends when drive() returns.
int runEndToEnd(const std::function<void(MainFrame&)>& drive) {
  static char name[] = "Verdanto Display";
  char* argv[] = {name, nullptr};
  StartOptions options;
  options.whenShown = [&drive](MainFrame& frame) {
    drive(frame);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  };
  return runProgram(1, argv, options);
}

// Delivers the instrument framework's queued events.
void deliverDeviceEvents() { vdt::binder::korvelDevice().call<int64_t()>("KvSimulatorRunUntilIdle"); }

// Processes events until the condition holds or the time is up.
bool settleUntil(const std::function<bool()>& condition, int milliseconds = 10000) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > milliseconds)
      return false;
    deliverDeviceEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

bool showsLandingPage(MainFrame& frame) {
  auto* area = frame.findChild<QScrollArea*>(QStringLiteral("_scrollArea"));
  return area && gLandingsView && area->widget() == gLandingsView;
}

int currentStep() { return WorkflowModel::instance() ? WorkflowModel::instance()->currentStep() : -1; }

template <class T>
T* formWidget(MainFrame& frame, const char* name) {
  T* widget = frame.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

void mountHead(const char* head) {
  ASSERT_TRUE(vdt::binder::korvelDevice().call<bool(const char*, const char*)>("KvSimulatorSetHead", "Za Dav 3", head));
  deliverDeviceEvents();
}

// The basic printer workflow started with the engine's printer finder
// reading `printers`: the chart record the chart pages share, after the
// printer page has been shown and the chart size set to item `size`.
struct BasicPrinterChart {
  int colorSpace = -1;
  int patches = 0;
  QString printer;
};
BasicPrinterChart basicPrinterChart(const QByteArray& printers, int size) {
  QTemporaryDir folder;
  EXPECT_TRUE(folder.isValid());
  {
    QFile ppd(folder.filePath("cmyk.ppd"));
    EXPECT_TRUE(ppd.open(QIODevice::WriteOnly));
    ppd.write("*PPD-Adobe: \"4.3\"\n*OpenUI *ColorModel: PickOne\n"
              "*ColorModel CMYK/Colour: \"<</cupsColorSpace 6>>setpagedevice\"\n*CloseUI: *ColorModel\n");
    QFile list(folder.filePath("printers.conf"));
    EXPECT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(printers);
  }
  ::setenv("VDT_VANTOR_PRINTERS", QFile::encodeName(folder.filePath("printers.conf")).constData(), 1);
  BasicPrinterChart chart;
  EXPECT_EQ(runEndToEnd([&](MainFrame& frame) {
              ASSERT_TRUE(settleUntil([&] { return showsLandingPage(frame); }));
              ASSERT_TRUE(QMetaObject::invokeMethod(&frame, "onEasyModePrinterProfilingButtonClicked"));
              auto* page = frame.page(QStringLiteral("_easyModePrinterSelectView"));
              ASSERT_NE(page, nullptr);
              ASSERT_TRUE(settleUntil([&] { return currentStep() == 5 && static_cast<QWidget*>(page)->isVisible(); }));
              auto* sizes = page->findChild<QComboBox*>(QStringLiteral("_testChartSizeComboBox"));
              ASSERT_NE(sizes, nullptr);
              sizes->setCurrentIndex(size);
              TestChartInfo* record = frame.pageAs<TestChartModel>(QStringLiteral("gTestChartModel"))->testChartInfo();
              chart = {record->colorSpace, record->getNumberCorePatches(), record->getPrinterName()};
            }),
            0);
  ::unsetenv("VDT_VANTOR_PRINTERS");
  return chart;
}

} // namespace

TEST(MainFrameEndToEnd, OneCmykPrinterGivesTheBasicWorkflowACmykChartOfTheLargeSize) {
  const BasicPrinterChart chart =
      basicPrinterChart("printer = Studio Proofer\nppd = cmyk.ppd\n", 2);
  EXPECT_EQ(chart.colorSpace, 1);
  EXPECT_EQ(chart.patches, 1600);
  EXPECT_EQ(chart.printer, "Studio Proofer");
}

TEST(MainFrameEndToEnd, WithoutPrintersTheBasicWorkflowsChartIsRgb) {
  const BasicPrinterChart chart = basicPrinterChart("", 1);
  EXPECT_EQ(chart.colorSpace, 0);
  EXPECT_GT(chart.patches, 0);
  EXPECT_LE(chart.patches, 800);
  EXPECT_TRUE(chart.printer.isEmpty());
}

TEST(MainFrameEndToEnd, TheStartOpensTheLandingPageWithTheAttachedDefaultInstrument) {
  QString defaultInstrument;
  int step = -1;
  bool landing = false;
  EXPECT_EQ(runEndToEnd([&](MainFrame& frame) {
              landing = settleUntil([&] { return showsLandingPage(frame); });
              step = currentStep();
              if (auto* combo = gLandingsView ? gLandingsView->findChild<QComboBox*>(
                                                    QStringLiteral("cboDefaultDisplayDevice"))
                                              : nullptr)
                defaultInstrument = combo->currentText();
            }),
            0);
  EXPECT_TRUE(landing);
  EXPECT_EQ(step, 2);
  EXPECT_EQ(defaultInstrument, "ZaDav 3 SA");
  EXPECT_EQ(DeviceSettings::instance()->defaultDisplayDeviceRecord(), "ZaDav 3 SA");
}

TEST(MainFrameEndToEnd, TheM3HeadLeavesOnlyLoadCalibrationAmongTheDisplayButtons) {
  EXPECT_EQ(runEndToEnd([](MainFrame& frame) {
              ASSERT_TRUE(settleUntil([&] { return showsLandingPage(frame); }));
              auto* profiling = formWidget<WorkflowStartButton>(frame, "btnDisplayProfiling");
              auto* quality = formWidget<WorkflowStartButton>(frame, "btnDisplayQA");
              auto* uniformity = formWidget<WorkflowStartButton>(frame, "btnDisplayUniformity");
              auto* loadCalibration = formWidget<WorkflowStartButton>(frame, "btnLoadCalibration");
              ASSERT_TRUE(profiling && quality && uniformity && loadCalibration);
              ASSERT_TRUE(settleUntil([&] { return profiling->isEnabled(); }));

              for (int round = 0; round < 2; ++round) {
                mountHead("M3");
                ASSERT_TRUE(settleUntil([&] { return !profiling->isEnabled(); })) << round;
                EXPECT_TRUE(gIsM3HeadAttached);
                EXPECT_FALSE(quality->isEnabled());
                EXPECT_FALSE(uniformity->isEnabled());
                EXPECT_TRUE(loadCalibration->isEnabled());
                EXPECT_EQ(loadCalibration->labelText(), "Load Calibration (M3)");
                EXPECT_EQ(profiling->labelText(), "Profiling");

                mountHead("Standard");
                ASSERT_TRUE(settleUntil([&] { return profiling->isEnabled(); })) << round;
                EXPECT_FALSE(gIsM3HeadAttached);
                EXPECT_TRUE(quality->isEnabled());
                EXPECT_TRUE(uniformity->isEnabled());
                EXPECT_EQ(loadCalibration->labelText(), "Load Calibration");
              }
            }),
            0);
}

TEST(MainFrameEndToEnd, ProfilingWalksItsFiveStepsWithNextBackAndHome) {
  QList<int> steps;
  EXPECT_EQ(runEndToEnd([&](MainFrame& frame) {
              ASSERT_TRUE(settleUntil([&] { return showsLandingPage(frame); }));
              auto* profiling = formWidget<WorkflowStartButton>(frame, "btnDisplayProfiling");
              auto* next = formWidget<QAbstractButton>(frame, "_nextButton");
              auto* back = formWidget<QAbstractButton>(frame, "_backButton");
              auto* home = formWidget<QWidget>(frame, "_homeButton");
              ASSERT_TRUE(profiling && next && back && home);
              ASSERT_TRUE(settleUntil([&] { return profiling->isEnabled(); }));

              profiling->click();
              ASSERT_TRUE(settleUntil([] { return currentStep() == 16; }));
              steps << currentStep();
              for (int i = 0; i < 4; ++i) {
                const int before = currentStep();
                next->click();
                ASSERT_TRUE(settleUntil([before] { return currentStep() != before; })) << before;
                steps << currentStep();
              }
              back->click();
              ASSERT_TRUE(settleUntil([] { return currentStep() == 19; }));
              steps << currentStep();
              QTest::mouseClick(home, Qt::LeftButton);
              ASSERT_TRUE(settleUntil([&] { return showsLandingPage(frame); }));
              steps << currentStep();
            }),
            0);
  EXPECT_EQ(steps, (QList<int>{16, 17, 18, 19, 20, 19, 2}));
}

// A widget the user sees whole: shown, and inside the visible part of `area`.
bool shownWholeIn(QWidget* widget, QWidget* area) {
  if (!widget->isVisible()) return false;
  const QRect rect(widget->mapTo(area, QPoint(0, 0)), widget->size());
  return area->rect().contains(rect);
}

// The width a button needs for its icon and the longest line of its text.
int neededWidth(const QAbstractButton& button) {
  int text = 0;
  for (const QString& line : button.text().split(QLatin1Char('\n')))
    text = qMax(text, button.fontMetrics().horizontalAdvance(line));
  return (button.icon().isNull() ? 0 : button.iconSize().width()) + text;
}

TEST(MainFrameEndToEnd, TheStartShowsTheSelectorLabelsAndTheLandingPageWhole) {
  EXPECT_EQ(runEndToEnd([](MainFrame& frame) {
              ASSERT_TRUE(settleUntil([&] { return showsLandingPage(frame); }));
              QCoreApplication::processEvents();
              auto* left = formWidget<QWidget>(frame, "leftMainWidget");
              auto* stack = formWidget<QStackedWidget>(frame, "leftAssetStackWidget");
              ASSERT_TRUE(left && stack && stack->currentWidget());

              // The workflow selector: its title and every start button it
              // shows lie whole in its column, each wide enough for its label.
              QWidget* selector = stack->currentWidget();
              int startButtons = 0;
              for (QAbstractButton* button : selector->findChildren<QAbstractButton*>()) {
                if (!button->isVisible() || button->text().isEmpty()) continue;
                SCOPED_TRACE(button->objectName().toStdString());
                ++startButtons;
                EXPECT_TRUE(shownWholeIn(button, left));
                EXPECT_GE(button->width(), neededWidth(*button));
                EXPECT_GE(left->width(), neededWidth(*button));
              }
              EXPECT_GT(startButtons, 0);
              for (QLabel* title : selector->findChildren<QLabel*>()) {
                if (!title->isVisible() || title->text().isEmpty()) continue;
                SCOPED_TRACE(title->text().toStdString());
                EXPECT_TRUE(shownWholeIn(title, left));
                EXPECT_GE(title->width(), title->fontMetrics().horizontalAdvance(title->text()));
              }

              // The landing page: its logo, mode choice, instrument setting
              // and information line are shown whole in the page area,
              // which needs no sideways scrolling.
              auto* area = formWidget<QScrollArea>(frame, "_scrollArea");
              ASSERT_TRUE(area);
              EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
              auto* logo = gLandingsView->findChild<QLabel*>(QStringLiteral("lblOndranaLogo"));
              ASSERT_TRUE(logo && logo->pixmap());
              EXPECT_FALSE(logo->pixmap()->isNull());
              for (const char* name : {"lblOndranaLogo", "label", "_easyModeButton", "_deviceApplicationSettings",
                                       "label_6", "cboDefaultDisplayDevice", "deviceLabel", "_appInfoButton",
                                       "_lblApplicationInfoTitle"}) {
                SCOPED_TRACE(name);
                auto* widget = gLandingsView->findChild<QWidget*>(QString::fromLatin1(name));
                ASSERT_TRUE(widget);
                EXPECT_TRUE(shownWholeIn(widget, area->viewport()));
                if (auto* button = qobject_cast<QAbstractButton*>(widget))
                  EXPECT_GE(button->width(), neededWidth(*button));
              }
              auto* info = gLandingsView->findChild<QLabel*>(QStringLiteral("_lblApplicationInfoTitle"));
              EXPECT_FALSE(info->text().isEmpty());
              EXPECT_LE(info->heightForWidth(info->width()), info->height());
            }),
            0);
}

TEST(MainFrameEndToEnd, ASecondStartLeavesWithZeroWhileTheFirstRuns) {
  int secondExit = -100;
  QString secondOutput;
  EXPECT_EQ(runEndToEnd([&](MainFrame& frame) {
              ASSERT_TRUE(settleUntil([&] { return showsLandingPage(frame); }));
              // The suppressions the test executables carry: the offscreen
              // platform's screen is Qt's, made once per process.
              const QString suppressions = vdt::test::makeTempFolder() + QStringLiteral("/lsan.supp");
              vdt::test::writeFile(suppressions, "leak:QGuiApplicationPrivate::createPlatformIntegration\n");
              QProcess second;
              QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
              environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
              environment.insert(QStringLiteral("ASAN_OPTIONS"),
                                 QStringLiteral("detect_leaks=1:detect_odr_violation=0:fast_unwind_on_malloc=0"));
              environment.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=") + suppressions);
              second.setProcessEnvironment(environment);
              second.setProcessChannelMode(QProcess::MergedChannels);
              second.start(QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto Display.app/Contents/MacOS/Verdanto Display"),
                           QStringList());
              ASSERT_TRUE(second.waitForFinished(120000));
              secondOutput = QString::fromUtf8(second.readAll());
              secondExit = second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -200;
              // The first instance goes on running.
              EXPECT_TRUE(frame.isVisible());
            }),
            0);
  EXPECT_EQ(secondExit, 0) << secondOutput.toStdString();
}
