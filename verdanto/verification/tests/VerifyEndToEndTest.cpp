// The verification workflow end to end on the simulated instruments: a
// reference chart and its tolerance file in the configuration, the chart
// chosen on the page for the attached handheld, measured, reviewed against
// the chart's tolerance sets, and its labels, reports and CSV file printed
// and written from the Print step.
#include "HostFixture.h"

#include "FakePrintDialogs.h"
#include "OutputFixture.h"
#include "PdfTools.h"
#include "TestSupport.h"
#include "Printing.h"
#include "ValidationReport.h"
#include "VerificationPrinter.h"
#include "kvPushButton.h"
#include "CreateCustomPrintStandardWidget.h"
#include "Extensions.h"
#include "customStandardNotice.h"
#include "ToleranceTableEditor.h"
#include <QComboBox>
#include <QTest>

#include "ConfigurationUtilities.h"
#include "DeviceButton.h"
#include "ProgramRegistration.h"
#include "KvDeviceHelper.h"
#include "KvDeviceRef.h"
#include "KvStringRef.h"
#include "MeasurementChart.h"
#include "MeasurementViewer.h"
#include "MeasurementWidget.h"
#include "MeasuringDialogs.h"
#include "Preferences.h"
#include "TargetSelectionByDeviceWidget.h"
#include "TheDeviceSelection.h"
#include "VerificationResults.h"
#include "VerifyWidget.h"
#include "kvListBox.h"
#include "kvPopupMenu.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QLabel>
#include <QLineEdit>

#include <cstdlib>

using canvastest::makeChart;
using canvastest::printPages;
using canvastest::PrintedChart;

namespace {

// Two sets over the whole chart; the levels are strict and loose.
constexpr char kTolerances[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- the press check of the virtual press -->
<Tolerances Name="Press Check" ChartFormat="Virtual press">
  <QCDescription GroupName="Whole chart" ToleranceSetNames="Strict,Loose"
                 MaximumDeltaE="2,4" AverageDeltaE="1,2"/>
  <QCDescription GroupName="Worst patches" ToleranceSetNames="Strict,Loose"
                 AllPatchesQuantile="1.5,3,0.9"/>
</Tolerances>
)";

class VerifyEndToEndTest : public hosttest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // The instrument buttons follow the instruments through the program's
    // own connections.
    registerProgramServices();
    ConfigurationUtilities::currentRegion = QStringLiteral("EU");
    const QString configuration = skin->root() + QStringLiteral("/versions/1 EU");
    for (const char* icon : {"profilecover", "verificationcover", "spot", "iccprofile"})
      skin->picture(QStringLiteral("targetdisplay"), QLatin1String(icon), QSize(300, 76));
    QDir().mkpath(configuration + QStringLiteral("/tolerances"));
    QFile qet(configuration + QStringLiteral("/tolerances/Press Check.qet"));
    ASSERT_TRUE(qet.open(QIODevice::WriteOnly));
    qet.write(kTolerances);
    qet.close();
    // The reference: a 3 × 4 page whose aims are the press's own (M1), read
    // in one averaging pass.
    Preferences::userPrefs->IntegerValue(QStringLiteral("NoAveragingMeasurements"), 1);
    printed = makeChart(4, 1, 3, 4, 1);
    printed.chart->setTestChartName(QStringLiteral("Press check (M1)"));
    printed.chart->setTestChartFormat(QStringLiteral("Virtual press"));
    printed.chart->setCustomTolerance(QStringLiteral("Press Check"));
    printed.chart->setVerificationType(2);
    const QString folder = configuration + QStringLiteral("/References/ZaDav 2");
    QDir().mkpath(folder);
    printed.chart->Save(folder + QStringLiteral("/Press check.reference"));
    TargetSelectionByDeviceWidget::isZaDav3LA = [] { return false; };
    TargetSelectionByDeviceWidget::releaseStage = [] { return 3; };
    TheDeviceSelection::CurrentMMode = 0;
  }
  void TearDown() override {
    verify.reset();
    ConfigurationUtilities::currentRegion.clear();
    HostTest::TearDown();
  }

  // The page as the main window shows it, the chart chosen on it.
  void chooseTheChart() {
    verify = std::make_unique<VerifyWidget>();
    verify->resize(617, 454);
    verify->setWorkflowActiveState(true);
    verify->show();
    settle();
    auto* choice = verify->VerificationTargetSelection();
    ASSERT_EQ(choice->targetType, 2);
    ASSERT_TRUE(waitFor([&] { return choice->deviceImage[0]->getIsEnabled(); }));
    choice->deviceImage_Action(0);
    ASSERT_EQ(choice->TargetList[2]->rowCount(), 1);
    EXPECT_EQ(choice->TargetList[2]->item(0, 0)->text(), QStringLiteral("Press check (M1)"));
    choice->TargetList[2]->selectRow(0);
    ASSERT_TRUE(choice->getHasTargetSelection())
        << TargetSelectionByDeviceWidget::selectedRow(choice->TargetList[2]) << " "
        << choice->shownToolTip.toStdString() << " " << choice->TargetList[2]->isEnabled();
    ASSERT_TRUE(verify->canStepForward());
  }
  // The user clicks the status of a set over the measured chart.
  void clickSetStatus(int64_t set) {
    verify->measurements()->viewer()->MeasureDisplay()->ValidationSetClicked = set;
    verify->measurements()->viewer_DeviceMessage(KvDeviceHelper::kvMessage7);
    settle();
  }
  QList<int> statusTags() const {
    QList<int> tags;
    auto* list = verify->TheResults()->BasicResults();
    for (int r = 0; r < list->rowCount(); ++r)
      for (int c = 1; c < list->columnCount(); ++c)
        if (auto* item = list->item(r, c); item && item->data(VerificationResults::kTagRole).isValid())
          tags << item->data(VerificationResults::kTagRole).toInt();
    return tags;
  }
  void screenshot(const char* name) {
    const char* dir = std::getenv("VDT_SCREENSHOT_DIR");
    if (!dir)
      return;
    QCoreApplication::processEvents();
    ASSERT_TRUE(verify->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name))));
  }

  PrintedChart printed;
  std::unique_ptr<VerifyWidget> verify;
};

TEST_F(VerifyEndToEndTest, TheChosenChartIsMeasuredAndReviewedAgainstItsToleranceFile) {
  ASSERT_NE(handheld("Za Dav 2", "ScanningReflectanceDual"), nullptr);
  ASSERT_NO_FATAL_FAILURE(chooseTheChart());
  TheDeviceSelection::IsSpotMode = true;
  verify->setSubStepIndex(1);
  ASSERT_EQ(verify->getSubStepIndex(), 1);
  EXPECT_FALSE(TheDeviceSelection::GetCurrentSpotMode());
  const auto chart = verify->measurements()->getTarget();
  ASSERT_EQ(chart, verify->VerificationTargetSelection()->getSelectedTarget());
  EXPECT_FALSE(verify->canStepForward());
  // The measuring view fills the chart with simulated readings.
  verify->measurements()->viewer()->fakeMeasurements();
  ASSERT_TRUE(verify->canStepForward());

  clickSetStatus(1);
  ASSERT_EQ(verify->getSubStepIndex(), 2);
  auto* results = verify->TheResults();
  ASSERT_NE(results->getQCGroup(), nullptr);
  ASSERT_NE(results->q, nullptr);
  EXPECT_EQ(results->pmQCGroup()->ListCount(), 2);
  EXPECT_EQ(results->pmQCGroup()->ListIndex(), 1);
  EXPECT_EQ(results->q->getGroupName(), QStringLiteral("Worst patches"));
  EXPECT_EQ(results->TargetName()->text(), QStringLiteral("Press Check"));
  // The simulated readings are the chart's aims: every cell passes.
  const QList<int> tags = statusTags();
  ASSERT_FALSE(tags.isEmpty());
  for (int tag : tags)
    EXPECT_EQ(tag, VerificationResults::kNotFailed);
  EXPECT_EQ(results->q->Field(QStringLiteral("PassFail")).toString(), QStringLiteral("Successful Strict"));
  screenshot("verification-review.png");

  // Previous, then Next: evaluated again, the set clicked last shown first.
  verify->setSubStepIndex(1);
  const auto before = results->q;
  clickSetStatus(0);
  ASSERT_EQ(verify->getSubStepIndex(), 2);
  EXPECT_NE(results->q, before);
  EXPECT_EQ(results->q->getGroupName(), QStringLiteral("Whole chart"));
}

// ---- Measured on the virtual press ------------------------------------------------

class VerifyPressTest : public VerifyEndToEndTest {
 protected:
  // The chart chosen, the panel on M1 as for an M1 chart, the press printing
  // the chart as it was read from its file; on the measuring sub-step.
  void measureOnThePress() {
    ASSERT_NE(handheld("Za Dav 2", "ScanningReflectanceDual"), nullptr);
    ASSERT_NO_FATAL_FAILURE(chooseTheChart());
    const auto chosen = verify->VerificationTargetSelection()->getSelectedTarget();
    printPages(PrintedChart{chosen, printed.cmyk, printed.rows, printed.columns});
    TheDeviceSelection::CurrentMMode = 1;
    verify->setSubStepIndex(1);
    settle();
    ASSERT_EQ(verify->getSubStepIndex(), 1);
    ASSERT_EQ(verify->measurements()->getTarget(), chosen);
  }
  // Each pass scans every row twice: the first scan is checked, the second
  // stored. The off row reads with 8 % more black in every scan.
  void scanEveryRow(int64_t offRow) {
    const auto chart = verify->measurements()->getTarget();
    for (int64_t pass = 0; pass < chart->getNumberOfAveragingPasses(); ++pass)
      for (int64_t row = 0; row < printed.rows; ++row)
        for (int twice = 0; twice < 2; ++twice) {
          SCOPED_TRACE(testing::Message() << "pass " << pass << " row " << row);
          if (row == offRow) {
            std::vector<double> off;
            for (int64_t c = 0; c < printed.columns; ++c) {
              const auto patch = chart->getPageAtIndex(0)->getPatchAtGridPosition(row, c);
              auto cmyk = printed.cmyk.at(size_t(patch->getIndex() - 1));
              cmyk[3] = std::min(1.0, cmyk[3] + 0.08);
              off.insert(off.end(), cmyk.begin(), cmyk.end());
            }
            KvSimulatorScriptNextPatches("Za Dav", printed.columns, off.data());
          }
          scan(QStringLiteral("Za Dav"), 0, row);
          ASSERT_TRUE(shownMessages.isEmpty()) << shownMessages.front().toStdString();
        }
  }
};

TEST_F(VerifyPressTest, AGoodPrintPassesAtTheStrictLevel) {
  ASSERT_NO_FATAL_FAILURE(measureOnThePress());
  ASSERT_NO_FATAL_FAILURE(scanEveryRow(-1));
  ASSERT_TRUE(verify->canStepForward());
  clickSetStatus(0);
  ASSERT_EQ(verify->getSubStepIndex(), 2);
  auto* results = verify->TheResults();
  ASSERT_NE(results->q, nullptr);
  EXPECT_EQ(results->q->getGroupName(), QStringLiteral("Whole chart"));
  const QList<int> tags = statusTags();
  ASSERT_FALSE(tags.isEmpty());
  for (int tag : tags)
    EXPECT_EQ(tag, VerificationResults::kNotFailed);
  EXPECT_EQ(results->q->Field(QStringLiteral("PassFail")).toString(), QStringLiteral("Successful Strict"));
}

TEST_F(VerifyPressTest, OffTargetReadingsTurnCellsRedAndTheSetFails) {
  ASSERT_NO_FATAL_FAILURE(measureOnThePress());
  ASSERT_NO_FATAL_FAILURE(scanEveryRow(1));
  ASSERT_TRUE(verify->canStepForward());
  clickSetStatus(0);
  ASSERT_EQ(verify->getSubStepIndex(), 2);
  auto* results = verify->TheResults();
  ASSERT_NE(results->q, nullptr);
  EXPECT_TRUE(statusTags().contains(VerificationResults::kFailed));
  EXPECT_EQ(results->q->Field(QStringLiteral("PassFail")).toString(), QStringLiteral("Unsuccessful"));
  screenshot("verification-review-failed.png");
}

// ---- A custom standard from the measured print ------------------------------------

TEST_F(VerifyPressTest, AStandardSavedFromTheMeasuredPrintIsListedAndPassesItsFirstLevel) {
  ASSERT_NO_FATAL_FAILURE(measureOnThePress());
  ASSERT_NO_FATAL_FAILURE(scanEveryRow(-1));
  clickSetStatus(0);
  ASSERT_EQ(verify->getSubStepIndex(), 2);
  verify->setSubStepIndex(3);
  settle();
  verify->setSubStepIndex(4);
  settle();
  ASSERT_EQ(verify->getSubStepIndex(), 4);
  EXPECT_FALSE(verify->canStepForward());
  CreateCustomPrintStandardWidget* page = verify->customPanel();
  ASSERT_TRUE(page->isVisible());
  ASSERT_EQ(page->theTarget(), verify->measurements()->getTarget());
  ASSERT_EQ(page->pmQCGroup()->count(), 2);
  EXPECT_FALSE(page->pmQCGroup()->isHidden());

  QStringList messages;
  page->showMessage = [&](const QString& text) { messages << text; };
  int notices = 0;
  const auto keptRun = customStandardNotice::runModal;
  customStandardNotice::runModal = [&](customStandardNotice& notice) {
    ++notices;
    notice.kvPushButton1_Action();
  };
  page->newCustomname()->setText(QStringLiteral("My press"));
  page->customQCName()->setText(QStringLiteral("My press check"));
  // Two more rows of the whole chart, at the set's two levels.
  kvListBox* rows = page->standardSpecification();
  for (const auto& [test, typed] : {std::pair<int64_t, const char*>{14, "1,2"}, {15, "3,6"}}) {
    const int r = page->table()->rowOfTest(test);
    rows->scrollToItem(rows->item(r, 0));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(rows->model()->index(r, 0)).center());
    ASSERT_NE(rows->ActiveEditor(), nullptr);
    QTest::keyClicks(rows->ActiveEditor(), QLatin1String(typed));
    QTest::keyClick(rows->ActiveEditor(), Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(page->table()->toleranceText(page->table()->rowOfTest(15)), QStringLiteral("3,6"));
  EXPECT_TRUE(page->SaveCustomStandardButton()->isEnabled());
  rows->scrollToTop();
  screenshot("verification-standardize.png");

  auto* choice = verify->VerificationTargetSelection();
  ASSERT_EQ(choice->TargetList[2]->rowCount(), 1);
  page->SaveCustomStandardButton_Action();
  settle();
  customStandardNotice::runModal = keptRun;
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  const QString support = Extensions::GetSupportFolder(QStringLiteral("VIZi3"));
  EXPECT_TRUE(QFileInfo::exists(support + QStringLiteral("/tolerances/My press check.qet")));
  EXPECT_TRUE(QFileInfo::exists(support + QStringLiteral("/References/ZaDav/My press.reference")));
  EXPECT_EQ(notices, 1);
  // The Reference step's list gains the chart at its end.
  ASSERT_EQ(choice->TargetList[2]->rowCount(), 2);
  EXPECT_EQ(choice->TargetList[2]->item(1, 0)->text(), QStringLiteral("My press"));

  // Chosen and the same print measured again: it passes at its first level.
  // Home leaves the measured chart, whose readings no file keeps: asked
  // about, they are left.
  int asked = 0;
  MeasuringDialogs::askAboutUnkept = [&asked](const QString&, bool) {
    ++asked;
    return MeasuringDialogs::UnkeptAnswer::Leave;
  };
  verify->setSubStepIndex(0);
  MeasuringDialogs::restoreDefaults();
  EXPECT_EQ(asked, 1);
  settle();
  choice->TargetList[2]->selectRow(1);
  ASSERT_TRUE(choice->getHasTargetSelection());
  const auto standard = choice->getSelectedTarget();
  ASSERT_EQ(standard->getTestChartName(), QStringLiteral("My press"));
  verify->setSubStepIndex(1);
  settle();
  ASSERT_EQ(verify->getSubStepIndex(), 1);
  ASSERT_EQ(verify->measurements()->getTarget(), standard);
  ASSERT_NO_FATAL_FAILURE(scanEveryRow(-1));
  ASSERT_TRUE(verify->canStepForward());
  clickSetStatus(0);
  ASSERT_EQ(verify->getSubStepIndex(), 2);
  auto* results = verify->TheResults();
  ASSERT_NE(results->q, nullptr);
  EXPECT_EQ(results->q->getGroupName(), QStringLiteral("Whole chart"));
  EXPECT_EQ(results->q->toleranceList(15), QVector<double>({3, 6}));
  // Its levels keep the names of the standard it was made from.
  EXPECT_EQ(results->q->getSetNames(), QStringList({"Strict", "Loose"}));
  EXPECT_EQ(results->q->Field(QStringLiteral("PassFail")).toString(), QStringLiteral("Successful Strict"));

  // A list built later finds the standard in the handheld's folder.
  TargetSelectionByDeviceWidget later;
  later.Event_Open();
  later.setTargetType(2);
  later.deviceImage_Action(0);
  QStringList listed;
  for (int r = 0; r < later.TargetList[2]->rowCount(); ++r)
    listed << later.TargetList[2]->item(r, 0)->text();
  EXPECT_TRUE(listed.contains(QStringLiteral("My press"))) << listed.join('|').toStdString();
}

// ---- The Print step ---------------------------------------------------------------

class VerifyOutputTest : public VerifyEndToEndTest {
 protected:
  void SetUp() override {
    VerifyEndToEndTest::SetUp();
    skin->picture(QStringLiteral("verification"), QStringLiteral("VerdantoLogo"), QSize(400, 126));
    Printing::LabelPageSetup.reset();
    Printing::ReportPageSetup.reset();
    printDialogs = std::make_unique<reporttest::FakePrintDialogs>();
    printDialogs->changeSetup = [](Reports::PrinterSetup& s) { reporttest::useLetter(s, 150, 0.25); };
  }
  void TearDown() override {
    Printing::LabelPageSetup.reset();
    Printing::ReportPageSetup.reset();
    printDialogs.reset();
    VerifyEndToEndTest::TearDown();
  }
  // The chart chosen, measured with simulated readings and its first set
  // clicked: on the review.
  void verifyTheChart() {
    ASSERT_NO_FATAL_FAILURE(chooseTheChart());
    verify->setSubStepIndex(1);
    ASSERT_EQ(verify->getSubStepIndex(), 1);
    verify->measurements()->viewer()->fakeMeasurements();
    ASSERT_TRUE(verify->canStepForward());
    clickSetStatus(0);
    ASSERT_EQ(verify->getSubStepIndex(), 2);
    ASSERT_NE(verify->TheResults()->getQCGroup(), nullptr);
  }
  VerificationPrinter* panel() const { return verify->VerificationPrinter1(); }
  QStringList deviceFields() const {
    return {panel()->DeviceName()->text(), panel()->DeviceSerialNumber()->text()};
  }
  void typeDevice() {
    panel()->DeviceName()->setText(QStringLiteral("typed"));
    panel()->DeviceSerialNumber()->setText(QStringLiteral("1"));
  }
  // The pages of one set's report on the kept report set-up.
  static int reportPages(const QCPtr& set) {
    ValidationReport report;
    EXPECT_TRUE(report.Run(set.get(), Printing::ReportPageSetup.get()));
    return report.Document().PageCount();
  }

  std::unique_ptr<reporttest::FakePrintDialogs> printDialogs;
};

TEST_F(VerifyOutputTest, TheVerifiedChartPrintsItsLabelsAndReportsAndExportsItsResults) {
  const auto zaDav = handheld("Za Dav 2", "ScanningReflectanceDual");
  ASSERT_NE(zaDav, nullptr);
  ASSERT_NO_FATAL_FAILURE(verifyTheChart());
  const QCGroupPtr group = verify->TheResults()->getQCGroup();
  ASSERT_EQ(group->QCs.size(), 2);
  // The panel asks the page for what the review holds.
  EXPECT_EQ(panel()->getQCGroup(), group);
  EXPECT_EQ(panel()->getQC(1), group->QCs[1]);
  EXPECT_EQ(panel()->getQC(2), nullptr);

  // Review → Print: the printer the user named stays; the handheld is the
  // measuring device, never the printer.
  typeDevice();
  verify->setSubStepIndex(3);
  settle();
  ASSERT_EQ(verify->getSubStepIndex(), 3);
  ASSERT_TRUE(panel()->isVisible());
  EXPECT_EQ(panel()->geometry(), QRect(0, 0, 617, 454));
  // The panel's buttons opened with it.
  EXPECT_TRUE(panel()->PrintLabel()->isVisible());
  EXPECT_EQ(panel()->PrintLabel()->Caption(), QStringLiteral("Print"));
  EXPECT_EQ(panel()->ExportReport()->Caption(), QStringLiteral("Export CSV"));
  const QString serial = zaDav->serialNumber()->toText();
  EXPECT_FALSE(serial.isEmpty());
  EXPECT_EQ(deviceFields(), (QStringList{QStringLiteral("typed"), QStringLiteral("1")}));
  // Empty fields get the default print queue's name, and still not the
  // handheld's identity.
  panel()->DeviceName()->clear();
  panel()->DeviceSerialNumber()->clear();
  verify->setSubStepIndex(2);
  verify->setSubStepIndex(3);
  EXPECT_EQ(deviceFields(), (QStringList{QPrinterInfo::defaultPrinterName(), QString()}));
  EXPECT_NE(panel()->DeviceName()->text(), QStringLiteral("Za Dav"));
  panel()->DeviceName()->setText(QStringLiteral("Press 4"));
  panel()->DeviceSerialNumber()->setText(QStringLiteral("PX-77"));
  panel()->CustomerName()->setText(QStringLiteral("Acme Print"));
  auto dialogs = std::make_shared<outputtest::FakeDialogs>();
  panel()->setDialogs(dialogs);
  screenshot("verification-print.png");

  // Print Label: one label page per set, in one job.
  panel()->PrintLabel_Action();
  EXPECT_EQ(printDialogs->pageSetupCalls, 1);
  EXPECT_EQ(printDialogs->printerCalls, 1);
  const QString labels = printDialogs->outputFile;
  ASSERT_TRUE(QFileInfo::exists(labels));
  EXPECT_EQ(pdftest::pageCount(labels), 2);
  // Each label names its set's group, in the group's order.
  EXPECT_TRUE(pdftest::text(labels, 1).contains(QStringLiteral("Whole"))) << pdftest::text(labels, 1).toStdString();
  EXPECT_TRUE(pdftest::text(labels, 2).contains(QStringLiteral("Worst"))) << pdftest::text(labels, 2).toStdString();
  for (const QCPtr& set : group->QCs) {
    EXPECT_EQ(set->CustomerName, QStringLiteral("Acme Print"));
    EXPECT_EQ(set->PrinterName, QStringLiteral("Press 4"));
    EXPECT_EQ(set->PrinterSerialNumber, QStringLiteral("PX-77"));
  }

  // Print: every page of each set's report, in the group's order.
  panel()->PrintReport_Action();
  EXPECT_EQ(printDialogs->pageSetupCalls, 2);
  EXPECT_EQ(printDialogs->printerCalls, 2);
  const QString reports = printDialogs->outputFile;
  ASSERT_NE(reports, labels);
  ASSERT_TRUE(QFileInfo::exists(reports));
  const int pages[] = {reportPages(group->QCs[0]), reportPages(group->QCs[1])};
  EXPECT_EQ(pdftest::pageCount(reports), pages[0] + pages[1]);
  EXPECT_EQ(pdftest::text(reports).count(QStringLiteral("General Results")), 2);
  EXPECT_TRUE(pdftest::text(reports, 1).contains(QStringLiteral("Whole chart")));
  EXPECT_TRUE(pdftest::text(reports, 1 + pages[0]).contains(QStringLiteral("Worst patches")));

  // Export CSV: the file chosen in the save dialog.
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("csv"));
  dialogs->answer = QDir(folder).filePath(QStringLiteral("press check"));
  panel()->ExportReport_Action();
  ASSERT_EQ(dialogs->requests.size(), 1u);
  EXPECT_TRUE(dialogs->requests.front().folder.endsWith(QStringLiteral("VerifyMeasurements")));
  EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join(' ').toStdString();
  QFile csv(QDir(folder).filePath(QStringLiteral("press check.csv")));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QByteArray bytes = csv.readAll();
  ASSERT_TRUE(bytes.endsWith('\n'));
  const QStringList lines = QString::fromUtf8(bytes.chopped(1)).split(QLatin1Char('\n'));
  // Per set 31 lines and a line per patch of the 3 × 4 chart, then the notice.
  EXPECT_EQ(lines.size(), 2 * (31 + 12) + 1);
  EXPECT_EQ(lines.last(), VerificationPrinter::copyrightNotice());
  EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("Printer,Press 4 - PX-77")));
  EXPECT_FALSE(lines.join('\n').contains(serial));
  EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("Acme Print")));

  // Fields the user left empty reach the label and the report as empty
  // texts: no printer is named there that the user did not name.
  panel()->DeviceName()->clear();
  panel()->DeviceSerialNumber()->clear();
  for (const auto print : {&VerificationPrinter::PrintLabel_Action, &VerificationPrinter::PrintReport_Action}) {
    (panel()->*print)();
    for (const QCPtr& set : group->QCs) {
      EXPECT_TRUE(set->PrinterName.isEmpty()) << set->PrinterName.toStdString();
      EXPECT_TRUE(set->Field(QStringLiteral("Printer")).toString().isEmpty());
    }
  }
}

TEST_F(VerifyOutputTest, TheTableNeverBecomesThePrinter) {
  KvSimulatorAttach("Qe Tarvo Empty");
  settle();
  verify = std::make_unique<VerifyWidget>();
  verify->show();
  // A chart measured on the table: the table answers only with a handheld mounted.
  verify->measurements()->setTarget(makeChart(9, 1, 3, 4, 0).chart);
  verify->subStepPanel()->DoSetPanel(2);
  typeDevice();
  verify->setSubStepIndex(3);
  settle();
  ASSERT_EQ(verify->getSubStepIndex(), 3);
  EXPECT_EQ(deviceFields(), (QStringList{QStringLiteral("typed"), QStringLiteral("1")}));

  // With the handheld mounted the typed printer stays too.
  KvSimulatorDetachAll();
  settle();
  KvSimulatorAttach("Qe Tarvo");
  settle();
  const auto table = device(QStringLiteral("Qe Tarvo"));
  ASSERT_NE(table, nullptr);
  verify->setSubStepIndex(2);
  verify->setSubStepIndex(3);
  EXPECT_EQ(deviceFields(), (QStringList{QStringLiteral("typed"), QStringLiteral("1")}));
}

} // namespace
