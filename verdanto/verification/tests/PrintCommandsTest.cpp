// The panel's print commands on the printing dialogs' fake: the dialogs in
// their order, one job of every label or report page, the sets as the
// commands leave them, and the faults: no group, a failed run, an empty job.
#include "OutputFixture.h"

#include "FakePrintDialogs.h"
#include "PdfTools.h"
#include "ReportTestReport.h"

#include <QFileInfo>
#include <QLineEdit>

#include <new>

using namespace outputtest;

namespace {

const Attributes kSetTests = {{"GroupName", "Std Group"}, {"ToleranceSetNames", "A,B"}, {"MaximumDeltaE", "3,5"},
                              {"AverageDeltaE", "2,4"}};

// A set whose run as a data source runs out of memory when told to.
class StrainedSet : public QC {
 public:
  using QC::QC;
  QVariant Field(const QString& name) override {
    if (failing)
      throw std::bad_alloc();
    return QC::Field(name);
  }
  bool failing = false;
};

QCPtr namedSet(const QString& name, int patches, bool failing = false) {
  Attributes a = kSetTests;
  a.append(qMakePair(QString("Name"), name));
  QDomDocument doc;
  auto set = std::make_shared<StrainedSet>(verifytest::element(doc, a), chartOf(patches),
                                           Vantor::KvInstrumentLayoutTypes(4), QString(), QString());
  set->failing = failing;
  return set;
}

// The printing module's page set-ups as the commands expect them: held for
// the run, the dialog always on a fresh set-up without a resolution cap.
struct HeldSetup {
  std::shared_ptr<Reports::PrinterSetup> held;
  std::vector<Reports::PrinterSetup*> made;
  std::shared_ptr<Reports::PrinterSetup> get(bool showDialog) {
    if (held && !showDialog)
      return held;
    auto fresh = std::make_shared<Reports::PrinterSetup>();
    fresh->MaxHorizontalResolution = fresh->MaxVerticalResolution = -1;
    made.push_back(fresh.get());
    if (!Reports::PrintDialogs::Current().PageSetupDialog(*fresh, nullptr))
      return nullptr;
    held = fresh;
    return held;
  }
};

class PrintCommands : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    dialogsFake = std::make_unique<reporttest::FakePrintDialogs>();
    dialogsFake->changeSetup = [](Reports::PrinterSetup& s) { reporttest::useLetter(s, 150, 0.25); };
    VerificationPrinting::GetQCLabelPageSetup = [this](bool show) { return labelSetup.get(show); };
    VerificationPrinting::GetReportPageSetup = [this](bool show) { return reportSetup.get(show); };
    // A report of a summary and one row per patch, an inch each.
    VerificationPrinting::NewValidationReport = [] {
      auto r = std::make_unique<reporttest::TableReport>(1, 1, 1, 1);
      r->Name->DataField = "PatchName";
      r->SummaryCaption->Text = "General Results";
      return std::unique_ptr<Reports::Report>(std::move(r));
    };
    panel->CustomerName()->setText("  Acme  ");
    panel->DeviceName()->setText("Press 4");
  }
  void TearDown() override {
    VerificationPrinting::GetQCLabelPageSetup = nullptr;
    VerificationPrinting::GetReportPageSetup = nullptr;
    VerificationPrinting::NewValidationReport = nullptr;
    dialogsFake.reset();
    OutputTest::TearDown();
  }
  QString output() const { return dialogsFake->outputFile; }

  std::unique_ptr<reporttest::FakePrintDialogs> dialogsFake;
  HeldSetup labelSetup, reportSetup;
};

TEST_F(PrintCommands, ALabelPagePerSetInOneJob) {
  hostGroup(groupOf({namedSet("Set One", 40), namedSet("Set Two", 24), namedSet("Set Three", 3)}));
  panel->PrintLabel_Action();
  EXPECT_EQ(dialogsFake->pageSetupCalls, 1);
  EXPECT_EQ(dialogsFake->printerCalls, 1);
  ASSERT_TRUE(QFileInfo::exists(output()));
  EXPECT_EQ(pdftest::pageCount(output()), 3);
  const QStringList names = {"Set One", "Set Two", "Set Three"};
  for (int page = 1; page <= 3; ++page) {
    const QString text = pdftest::text(output(), page);
    EXPECT_TRUE(text.contains(names[page - 1])) << page;
    EXPECT_TRUE(text.contains("Printed from Korvel Verdanto")) << page;
  }
  // Letter at 0.25 in margins: the card at the printable area's corner.
  EXPECT_NEAR(pdftest::pageSize(output()).width(), 612, 1);
  if (const char* keep = std::getenv("VDT_KEEP_PRINTED_LABELS"))
    QFile::copy(output(), QString::fromLocal8Bit(keep));

  for (const QCPtr& set : group->QCs) {
    EXPECT_EQ(set->CustomerName, "Acme");
    EXPECT_EQ(set->PrinterName, "Press 4");
    // Label mode is off again: a later report of the set is no label.
    EXPECT_FALSE(set->isLabel);
  }

  // The held set-up serves the next print: only the printer dialog opens.
  panel->PrintLabel_Action();
  EXPECT_EQ(dialogsFake->pageSetupCalls, 1);
  EXPECT_EQ(dialogsFake->printerCalls, 2);
  EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(PrintCommands, EveryPageOfEveryReportInOneJob) {
  // Page 1 takes the summary and seven rows, later pages eight: 1, 2 and 3.
  hostGroup(groupOf({namedSet("Set One", 5), namedSet("Set Two", 12), namedSet("Set Three", 20)}));
  group->QCs[1]->setIsLabel(true);  // as a label print of old left it
  panel->PrintReport_Action();
  EXPECT_EQ(dialogsFake->pageSetupCalls, 1);
  EXPECT_EQ(dialogsFake->printerCalls, 1);
  EXPECT_EQ(pdftest::pageCount(output()), 6);
  const QString all = pdftest::text(output());
  EXPECT_EQ(all.count("General Results"), 3);
  EXPECT_TRUE(pdftest::text(output(), 1).contains("A5"));
  EXPECT_TRUE(pdftest::text(output(), 2).contains("A1"));
  EXPECT_TRUE(pdftest::text(output(), 3).contains("A12"));
  EXPECT_TRUE(pdftest::text(output(), 6).contains("A20"));
  for (const QCPtr& set : group->QCs) {
    EXPECT_FALSE(set->isLabel);
    EXPECT_EQ(set->CustomerName, "Acme");
  }
  // The label set-up is the labels' own.
  EXPECT_EQ(labelSetup.held, nullptr);
  panel->PrintLabel_Action();
  EXPECT_EQ(dialogsFake->pageSetupCalls, 2);
}

TEST_F(PrintCommands, PageSetUpCommandsAlwaysShowTheDialogOnAFreshSetUp) {
  panel->LabelPageSetup_Action();
  ASSERT_NE(labelSetup.held, nullptr);
  const auto first = labelSetup.held;
  panel->LabelPageSetup_Action();
  EXPECT_EQ(dialogsFake->pageSetupCalls, 2);
  EXPECT_NE(labelSetup.held, first);
  ASSERT_EQ(dialogsFake->setupsShown.size(), 2u);
  EXPECT_NE(dialogsFake->setupsShown[1], first.get());
  EXPECT_EQ(dialogsFake->pageSetupParents[1], nullptr);
  // Cancelled: the earlier set-up stays.
  const auto kept = labelSetup.held;
  dialogsFake->confirmPageSetup = false;
  panel->LabelPageSetup_Action();
  EXPECT_EQ(labelSetup.held, kept);
  panel->ReportPageSetup_Action();
  EXPECT_EQ(reportSetup.held, nullptr);
  EXPECT_EQ(dialogsFake->pageSetupCalls, 4);
  EXPECT_EQ(dialogsFake->printerCalls, 0);
}

TEST_F(PrintCommands, CancelledDialogsChangeNothing) {
  hostGroup(groupOf({namedSet("Set One", 4)}));
  dialogsFake->confirmPageSetup = false;
  panel->PrintLabel_Action();
  panel->PrintReport_Action();
  EXPECT_EQ(dialogsFake->printerCalls, 0);
  dialogsFake->confirmPageSetup = true;
  dialogsFake->confirmPrinter = false;
  panel->PrintLabel_Action();
  panel->PrintReport_Action();
  EXPECT_EQ(dialogsFake->printerCalls, 2);
  EXPECT_TRUE(group->QCs[0]->CustomerName.isEmpty());
  EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(PrintCommands, NoGroupSaysSoBeforeAnyDialog) {
  panel->PrintLabel_Action();
  hostGroup(nullptr);
  panel->PrintReport_Action();
  EXPECT_EQ(dialogsFake->pageSetupCalls, 0);
  EXPECT_EQ(dialogsFake->printerCalls, 0);
  ASSERT_EQ(dialogs->messages.size(), 2);
  EXPECT_TRUE(dialogs->messages[0].contains("no verification results"));
}

TEST_F(PrintCommands, AnEmptyGroupLeavesNoJobBehind) {
  hostGroup(groupOf({}));
  panel->PrintLabel_Action();
  EXPECT_EQ(dialogsFake->printerCalls, 1);
  EXPECT_FALSE(QFileInfo::exists(output()));
  panel->PrintReport_Action();
  EXPECT_EQ(dialogsFake->printerCalls, 2);
  EXPECT_FALSE(QFileInfo::exists(output()));
  EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(PrintCommands, AFailedRunPrintsNothingAndSaysSo) {
  for (bool labels : {true, false}) {
    hostGroup(groupOf({namedSet("Set One", 3), namedSet("Set Two", 3, true), namedSet("Set Three", 3)}));
    dialogs->messages.clear();
    if (labels)
      panel->PrintLabel_Action();
    else
      panel->PrintReport_Action();
    EXPECT_FALSE(QFileInfo::exists(output())) << labels;
    ASSERT_EQ(dialogs->messages.size(), 1) << labels;
    EXPECT_TRUE(dialogs->messages[0].contains("Nothing was printed"));
    EXPECT_EQ(group->QCs[0]->CustomerName, "Acme");
    EXPECT_EQ(group->QCs[1]->CustomerName, "Acme");
    EXPECT_TRUE(group->QCs[2]->CustomerName.isEmpty());
    for (const QCPtr& set : group->QCs)
      EXPECT_FALSE(set->isLabel) << labels;
  }
}

} // namespace
