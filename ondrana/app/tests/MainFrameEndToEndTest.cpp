// The profiling program as the bundle runs it, on the offscreen platform with
// the simulated third-generation handheld attached: the start brings up the
// landing page, the default display instrument follows the attached
// instrument, the M3 head narrows the display start buttons, the profiling
// workflow walks its steps, and a second start leaves at once. Each test runs
// the whole program in a process of its own and drives it once its main
// frame is shown.

#include "app/tests/ProgramRunSupport.h"
#include "charts/EasyModePrinterSelectView.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "settings/DeviceSettings.h"
#include "app/HelpView.h"
#include "core/Logger.h"
#include "app/LandingsView.h"
#include "app/MainFrame.h"
#include "settings/MainFrameFlags.h"
#include "core/TestChartInfo.h"
#include "charts/TestChartModel.h"
#include "core/WorkflowSettings.h"
#include "TestSupport.h"
#include "workflow/WorkflowModel.h"
#include "widgets/WorkflowStartButton.h"
#include "core/Product.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace {

using programrun::currentStep;
using programrun::deliverDeviceEvents;
using programrun::run;
using programrun::settleUntil;

bool showsLandingPage(MainFrame& frame) {
  auto* area = frame.findChild<QScrollArea*>(QStringLiteral("_scrollArea"));
  return area && gLandingsView && area->widget() == gLandingsView;
}

template <class T>
T* formWidget(MainFrame& frame, const char* name) {
  T* widget = frame.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

void mountHead(const char* head) {
  ASSERT_TRUE(vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetHead), "Za Dav 3", head));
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
  EXPECT_EQ(run([&](MainFrame& frame) {
              ASSERT_TRUE(settleUntil([&] { return showsLandingPage(frame); }));
              ASSERT_TRUE(QMetaObject::invokeMethod(&frame, "onEasyModePrinterProfilingButtonClicked"));
              auto* page = frame.pages().easyModePrinterSelectView.data();
              ASSERT_NE(page, nullptr);
              ASSERT_TRUE(settleUntil([&] { return currentStep() == 5 && static_cast<QWidget*>(page)->isVisible(); }));
              auto* sizes = page->findChild<QComboBox*>(QStringLiteral("_testChartSizeComboBox"));
              ASSERT_NE(sizes, nullptr);
              sizes->setCurrentIndex(size);
              TestChartInfo* record = frame.pages().testChartModel.data()->testChartInfo();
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
  EXPECT_EQ(run([&](MainFrame& frame) {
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
  EXPECT_EQ(run([](MainFrame& frame) {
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
                EXPECT_TRUE(Product::isM3HeadAttached());
                EXPECT_FALSE(quality->isEnabled());
                EXPECT_FALSE(uniformity->isEnabled());
                EXPECT_TRUE(loadCalibration->isEnabled());
                EXPECT_EQ(loadCalibration->labelText(), "Load Calibration (M3)");
                EXPECT_EQ(profiling->labelText(), "Profiling");

                mountHead("Standard");
                ASSERT_TRUE(settleUntil([&] { return profiling->isEnabled(); })) << round;
                EXPECT_FALSE(Product::isM3HeadAttached());
                EXPECT_TRUE(quality->isEnabled());
                EXPECT_TRUE(uniformity->isEnabled());
                EXPECT_EQ(loadCalibration->labelText(), "Load Calibration");
              }
            }),
            0);
}

TEST(MainFrameEndToEnd, ProfilingWalksItsFiveStepsWithNextBackAndHome) {
  QList<int> steps;
  EXPECT_EQ(run([&](MainFrame& frame) {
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
  EXPECT_EQ(run([](MainFrame& frame) {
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
  EXPECT_EQ(run([&](MainFrame& frame) {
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

// ---- A first start as a new user makes it

namespace {

// Every line the program's log files hold, each with its file's name.
QStringList logLines() {
  const QString folder = QFileInfo(Logger::instance(QCoreApplication::applicationName() + "Logger.txt")->filePath()).path();
  QStringList lines;
  for (const QFileInfo& file : QDir(folder).entryInfoList({"*.txt"}, QDir::Files)) {
    QFile log(file.filePath());
    if (!log.open(QIODevice::ReadOnly)) continue;
    for (const QString& line : QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts))
      lines << file.fileName() + ": " + line;
  }
  return lines;
}

// The lines a reader takes for errors: the log's own and those of the colour
// toolkit's messages it carries.
QStringList errorLines() { return logLines().filter(QStringLiteral("ERROR ")); }

// The left pane's page in view once its slide has ended.
QWidget* leftPane(MainFrame& frame) {
  auto* stack = frame.findChild<QStackedWidget*>(QStringLiteral("leftAssetStackWidget"));
  return stack ? stack->currentWidget() : nullptr;
}

// The left pane shows a workflow selector: one of its start buttons is shown.
bool showsWorkflowSelector(MainFrame& frame) {
  QWidget* pane = leftPane(frame);
  if (!pane) return false;
  for (const char* name : {"_displayProfilingButton", "btnDisplayProfiling"}) {
    auto* start = pane->findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (start && start->isVisible()) return true;
  }
  return false;
}

// The start button of display profiling the selector shows.
QAbstractButton* shownDisplayProfilingButton(MainFrame& frame) {
  for (const char* name : {"_displayProfilingButton", "btnDisplayProfiling"}) {
    auto* start = frame.findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (start && start->isVisible()) return start;
  }
  return nullptr;
}

// The left pane shows the help, and the help begins with `heading`.
bool showsHelp(MainFrame& frame, const QString& heading) {
  auto* help = frame.findChild<HelpView*>();
  return help && leftPane(frame) && leftPane(frame)->isAncestorOf(help) && help->isVisible() &&
         help->textBrowser()->toPlainText().startsWith(heading);
}

// A control's name as the help writes it: no mnemonic, one line, no
// trailing colon or ellipsis.
QString controlName(QString text) {
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text = text.trimmed();
  while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text.trimmed();
}

// What the help in view names in bold, headings apart.
QStringList boldTerms(MainFrame& frame) {
  QStringList terms;
  auto* help = frame.findChild<HelpView*>();
  if (!help) return terms;
  const QTextDocument* document = help->textBrowser()->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() > 0) continue;
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().fontWeight() > QFont::Normal) terms << controlName(it.fragment().text());
  }
  return terms;
}

// The names the controls of the window and the start page carry, those the
// user sees apart from the others.
struct ControlNames {
  QSet<QString> shown;
  QSet<QString> hidden;
};
ControlNames controlNames(MainFrame& frame) {
  QList<QWidget*> widgets = frame.findChildren<QWidget*>();
  if (gLandingsView) widgets << gLandingsView << gLandingsView->findChildren<QWidget*>();
  ControlNames names;
  for (QWidget* widget : widgets) {
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text();
    else if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
    text = controlName(text);
    if (!text.isEmpty()) (widget->isVisible() ? names.shown : names.hidden).insert(text);
  }
  return names;
}

// The controls the help in view names that this edition keeps from the user
// on the page: a bold name that only hidden controls carried while the page
// was shown (a name a shown control carries too is fine).
QStringList hiddenControlsTheHelpNames(MainFrame& frame, const ControlNames& page) {
  QStringList named;
  for (const QString& term : boldTerms(frame))
    if (page.hidden.contains(term) && !page.shown.contains(term)) named << term;
  return named;
}

void pressF1(MainFrame& frame) {
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &frame;
  QTest::keyClick(target, Qt::Key_F1);
}

QString stepTitle(MainFrame& frame) {
  auto* title = frame.findChild<QLabel*>(QStringLiteral("_titleLabel"));
  return title ? title->text() : QString();
}

} // namespace

TEST(MainFrameEndToEnd, TheFirstStartChoosesTheAttachedColorimeterAndLogsNoError) {
  ::setenv("KORVELDEVICE_SIMULATOR", "Qe Display 3", 1);
  ASSERT_FALSE(WorkflowSettings::instance()->hasDefaultDisplayDeviceName());
  QString shown;
  EXPECT_EQ(run([&](MainFrame& frame) {
              ASSERT_TRUE(settleUntil([&] { return showsLandingPage(frame); }));
              auto* combo = gLandingsView->findChild<QComboBox*>(QStringLiteral("cboDefaultDisplayDevice"));
              ASSERT_TRUE(combo);
              settleUntil([&] { return combo->currentData().toString() == "QeDisplay"; });
              shown = combo->currentData().toString();
            }),
            0);
  EXPECT_EQ(shown.toStdString(), "QeDisplay");
  EXPECT_EQ(WorkflowSettings::instance()->defaultDisplayDeviceName(QString()).toStdString(), "QeDisplay");
  const QStringList errors = errorLines();
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  EXPECT_FALSE(logLines().isEmpty());
}

// The program names itself by the product's name with one version, the one
// its bundle carries, on the landing page (its information panel open or
// not) and in its product information, whose window coordinates are the
// window's as shown.
TEST(MainFrameEndToEnd, TheProgramShowsOneVersionAndTheShownWindowInItsProductInformation) {
  QRect window;
  QString line, opened;
  EXPECT_EQ(run([&](MainFrame& frame) {
              ASSERT_TRUE(settleUntil([&] { return showsLandingPage(frame); }));
              window = frame.geometry();
              auto* info = gLandingsView->findChild<QLabel*>(QStringLiteral("_lblApplicationInfoTitle"));
              auto* expander = gLandingsView->findChild<QAbstractButton*>(QStringLiteral("_appInfoButton"));
              ASSERT_TRUE(info && expander);
              line = info->text();
              expander->click();
              opened = info->text();
            }),
            0);
  const QString version = QStringLiteral(VDT_PROJECT_VERSION);
  const QString engine = MainFrame::productVersionText();
  EXPECT_TRUE(line.startsWith(QStringLiteral("v%1 | ").arg(version))) << line.toStdString();
  EXPECT_TRUE(line.contains(QStringLiteral(" | Vantor Version: %1 | ").arg(engine))) << line.toStdString();
  EXPECT_EQ(opened, line);
  const QStringList product = logLines().filter(QStringLiteral("ProductInfoLogger.txt: "));
  const QString logged = product.join(QLatin1Char('\n'));
  EXPECT_EQ(logged.count(QStringLiteral("  INFO  ")), 1) << logged.toStdString();
  EXPECT_TRUE(logged.contains(QStringLiteral(": Verdanto Display version: %1").arg(version))) << logged.toStdString();
  EXPECT_FALSE(logged.contains(QStringLiteral("Ondrana"))) << logged.toStdString();
  EXPECT_TRUE(logged.contains(QStringLiteral(": Vantor version: %1").arg(engine))) << logged.toStdString();
  EXPECT_TRUE(logged.contains(QStringLiteral(": Application Window coordinates: L: %1, T: %2, R: %3, B: %4")
                                  .arg(window.left())
                                  .arg(window.top())
                                  .arg(window.right())
                                  .arg(window.bottom())))
      << logged.toStdString() << "\nthe window: " << window.left() << ", " << window.top() << ", " << window.right()
      << ", " << window.bottom();
}

TEST(MainFrameEndToEnd, AColorimeterAttachedAfterTheFirstStartBecomesTheDefault) {
  ::setenv("KORVELDEVICE_SIMULATOR", "", 1);
  QString before;
  QString after;
  EXPECT_EQ(run([&](MainFrame& frame) {
              ASSERT_TRUE(settleUntil([&] { return showsLandingPage(frame); }));
              auto* combo = gLandingsView->findChild<QComboBox*>(QStringLiteral("cboDefaultDisplayDevice"));
              ASSERT_TRUE(combo);
              // Nothing attached: the list shows its first entry but keeps no choice.
              before = combo->currentData().toString();
              EXPECT_FALSE(WorkflowSettings::instance()->hasDefaultDisplayDeviceName());
              ASSERT_NE(vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorAttach), "Qe Display 3"), 0);
              settleUntil([&] { return combo->currentData().toString() == "QeDisplay"; });
              after = combo->currentData().toString();
            }),
            0);
  EXPECT_EQ(before.toStdString(), "ZaDav 3 SA");
  EXPECT_EQ(after.toStdString(), "QeDisplay");
  EXPECT_EQ(WorkflowSettings::instance()->defaultDisplayDeviceName(QString()).toStdString(), "QeDisplay");
}

TEST(MainFrameEndToEnd, F1OnEveryPageShowsItsHelpAndLeavesTheSelectorReachable) {
  ::setenv("KORVELDEVICE_SIMULATOR", "Qe Display 3", 1);
  QStringList titles;
  EXPECT_EQ(run([&](MainFrame& frame) {
              ASSERT_TRUE(settleUntil([&] { return showsLandingPage(frame) && showsWorkflowSelector(frame); }));
              // The landing page: its own help, and F1 again brings the
              // workflow selector back.
              for (int round = 0; round < 2; ++round) {
                const ControlNames landing = controlNames(frame);
                pressF1(frame);
                ASSERT_TRUE(settleUntil([&] { return showsHelp(frame, "The Start Page"); })) << round;
                EXPECT_EQ(hiddenControlsTheHelpNames(frame, landing).join(", ").toStdString(), "");
                pressF1(frame);
                ASSERT_TRUE(settleUntil([&] { return showsWorkflowSelector(frame); })) << round;
              }
              // Help shown, then Home from a step: the selector is back.
              QAbstractButton* start = shownDisplayProfilingButton(frame);
              ASSERT_TRUE(start);
              QTest::mouseClick(start, Qt::LeftButton);
              ASSERT_TRUE(settleUntil([] { return currentStep() > 2; }));
              pressF1(frame);
              ASSERT_TRUE(settleUntil([&] { return showsHelp(frame, stepTitle(frame)); })) << stepTitle(frame).toStdString();
              auto* home = formWidget<QWidget>(frame, "_homeButton");
              ASSERT_TRUE(home);
              QTest::mouseClick(home, Qt::LeftButton);
              ASSERT_TRUE(settleUntil([&] { return showsLandingPage(frame) && showsWorkflowSelector(frame); }));

              // Every step of display profiling: F1 shows the help of the
              // step in view, whichever help was shown before.
              start = shownDisplayProfilingButton(frame);
              ASSERT_TRUE(start);
              QTest::mouseClick(start, Qt::LeftButton);
              ASSERT_TRUE(settleUntil([] { return currentStep() > 2; }));
              auto* next = formWidget<QAbstractButton>(frame, "_nextButton");
              auto* area = formWidget<QScrollArea>(frame, "_scrollArea");
              ASSERT_TRUE(next && area);
              for (;;) {
                const QString title = stepTitle(frame);
                titles << title;
                // The measuring page offers its start once the instrument is ready.
                if (auto* measure = frame.findChild<QAbstractButton*>(QStringLiteral("btnStartMeasurement"));
                    measure && area->widget()->isAncestorOf(measure))
                  ASSERT_TRUE(settleUntil([&] { return measure->isVisible(); }));
                const ControlNames page = controlNames(frame);
                pressF1(frame);
                ASSERT_TRUE(settleUntil([&] { return showsHelp(frame, title); })) << title.toStdString();
                EXPECT_EQ(hiddenControlsTheHelpNames(frame, page).join(", ").toStdString(), "") << title.toStdString();
                auto* nextLabel = formWidget<QLabel>(frame, "_nextLabel");
                if (!nextLabel || nextLabel->text() != "Next") break;
                const int before = currentStep();
                next->click();
                ASSERT_TRUE(settleUntil([before] { return currentStep() != before; })) << before;
              }
              QTest::mouseClick(home, Qt::LeftButton);
              ASSERT_TRUE(settleUntil([&] { return showsLandingPage(frame) && showsWorkflowSelector(frame); }));
              pressF1(frame);
              ASSERT_TRUE(settleUntil([&] { return showsHelp(frame, "The Start Page"); }));
              pressF1(frame);
              ASSERT_TRUE(settleUntil([&] { return showsWorkflowSelector(frame); }));
            }),
            0);
  // The colorimeter's pages and the display without a profile of a new
  // user are nothing to report either.
  const QStringList errors = errorLines();
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  ASSERT_GE(titles.size(), 3) << titles.join(" | ").toStdString();
  EXPECT_EQ(titles.back().toStdString(), "ICC Profile");
}

namespace {

// One notch of the mouse wheel towards the user, over the middle of `widget`.
void wheelDown(QWidget* widget) {
  const QPoint centre = widget->rect().center();
  QWheelEvent wheel(QPointF(centre), QPointF(widget->mapToGlobal(centre)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &wheel);
}

} // namespace

TEST(MainFrameEndToEnd, TheWheelOverABoxWithoutFocusScrollsThePageAndChangesNothing) {
  EXPECT_EQ(run([&](MainFrame& frame) {
              ASSERT_TRUE(settleUntil([&] { return showsLandingPage(frame); }));
              QAbstractButton* start = shownDisplayProfilingButton(frame);
              ASSERT_TRUE(start);
              QTest::mouseClick(start, Qt::LeftButton);
              ASSERT_TRUE(settleUntil([] { return currentStep() > 2; }));
              // A window low enough for the settings page to scroll.
              frame.resize(frame.width(), 480);
              auto* area = formWidget<QScrollArea>(frame, "_scrollArea");
              ASSERT_TRUE(area && area->widget());
              auto* whitePoint = area->widget()->findChild<QComboBox*>(QStringLiteral("whitePointComboBox"));
              ASSERT_TRUE(whitePoint);
              ASSERT_TRUE(settleUntil([&] { return whitePoint->isVisible() && area->verticalScrollBar()->maximum() > 0; }));
              frame.activateWindow();
              ASSERT_TRUE(settleUntil([&] { return QApplication::activeWindow() == &frame; }));
              area->setFocus(Qt::OtherFocusReason);
              // The wheel gives the box no focus on the way in.
              EXPECT_NE(whitePoint->focusPolicy(), Qt::WheelFocus);

              const QString before = whitePoint->currentText();
              const int scrolled = area->verticalScrollBar()->value();
              wheelDown(whitePoint);
              QCoreApplication::processEvents();
              EXPECT_EQ(whitePoint->currentText(), before);
              EXPECT_GT(area->verticalScrollBar()->value(), scrolled);

              // A box the user went into takes the wheel.
              whitePoint->setFocus(Qt::TabFocusReason);
              ASSERT_TRUE(settleUntil([&] { return whitePoint->hasFocus(); }));
              const int index = whitePoint->currentIndex();
              ASSERT_LT(index + 1, whitePoint->count());
              const int held = area->verticalScrollBar()->value();
              wheelDown(whitePoint);
              EXPECT_EQ(whitePoint->currentIndex(), index + 1);
              EXPECT_EQ(area->verticalScrollBar()->value(), held);
            }),
            0);
}
