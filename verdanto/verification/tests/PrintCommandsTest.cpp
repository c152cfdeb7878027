// The panel's print commands on the printing dialogs' fake: the dialogs in
// their order, one job of every label or report page, the sets as the
// commands leave them, and the faults: no group, a failed run, an empty job.
#include "OutputFixture.h"

#include "FakePrintDialogs.h"
#include "PdfTools.h"
#include "Printing.h"
#include "TestSupport.h"
#include "ValidationReport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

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

class PrintCommands : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    skin->picture("verification", "VerdantoLogo", QSize(400, 126));
    Printing::LabelPageSetup.reset();
    Printing::ReportPageSetup.reset();
    dialogsFake = std::make_unique<reporttest::FakePrintDialogs>();
    dialogsFake->changeSetup = [](Reports::PrinterSetup& s) { reporttest::useLetter(s, 150, 0.25); };
    panel->CustomerName()->setText("  Acme  ");
    panel->DeviceName()->setText("Press 4");
  }
  void TearDown() override {
    Printing::LabelPageSetup.reset();
    Printing::ReportPageSetup.reset();
    dialogsFake.reset();
    OutputTest::TearDown();
  }
  QString output() const { return dialogsFake->outputFile; }
  // The pages of one set's report on the kept report set-up.
  int reportPages(const QCPtr& set) {
    ValidationReport report;
    set->setIsLabel(false);
    EXPECT_TRUE(report.Run(set.get(), Printing::ReportPageSetup.get()));
    return report.Document().PageCount();
  }

  std::unique_ptr<reporttest::FakePrintDialogs> dialogsFake;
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
  hostGroup(groupOf({namedSet("Set One", 5), namedSet("Set Two", 60), namedSet("Set Three", 130)}));
  group->QCs[1]->setIsLabel(true);  // as a label print leaves a set
  panel->PrintReport_Action();
  EXPECT_EQ(dialogsFake->pageSetupCalls, 1);
  EXPECT_EQ(dialogsFake->printerCalls, 1);
  for (const QCPtr& set : group->QCs) {
    EXPECT_FALSE(set->isLabel);
    EXPECT_EQ(set->CustomerName, "Acme");
  }
  const QString pdf = output();
  ASSERT_TRUE(QFileInfo::exists(pdf));
  // Every page of each report, in the group's order.
  const int pages[] = {reportPages(group->QCs[0]), reportPages(group->QCs[1]), reportPages(group->QCs[2])};
  ASSERT_GT(pages[2], 1);
  EXPECT_EQ(pdftest::pageCount(pdf), pages[0] + pages[1] + pages[2]);
  EXPECT_EQ(pdftest::text(pdf).count("General Results"), 3);
  EXPECT_TRUE(pdftest::text(pdf, 1).contains("Set One"));
  EXPECT_TRUE(pdftest::text(pdf, 1 + pages[0]).contains("Set Two"));
  EXPECT_TRUE(pdftest::text(pdf, 1 + pages[0] + pages[1]).contains("Set Three"));
  EXPECT_TRUE(pdftest::text(pdf, pages[0] + pages[1] + pages[2]).contains("F10"));  // patch 130

  // The label set-up is the labels' own.
  EXPECT_EQ(Printing::LabelPageSetup, nullptr);
  panel->PrintLabel_Action();
  EXPECT_EQ(dialogsFake->pageSetupCalls, 2);
}

TEST_F(PrintCommands, PageSetUpCommandsAlwaysShowTheDialogOnAFreshSetUp) {
  panel->LabelPageSetup_Action();
  ASSERT_NE(Printing::LabelPageSetup, nullptr);
  const Reports::PrinterSetup* first = Printing::LabelPageSetup.get();
  EXPECT_EQ(first->MaxHorizontalResolution, -1);
  panel->LabelPageSetup_Action();
  EXPECT_EQ(dialogsFake->pageSetupCalls, 2);
  ASSERT_EQ(dialogsFake->setupsShown.size(), 2u);
  EXPECT_NE(dialogsFake->setupsShown[1], first);
  EXPECT_EQ(dialogsFake->setupsShown[1], Printing::LabelPageSetup.get());
  EXPECT_EQ(dialogsFake->pageSetupParents[1], nullptr);
  // Cancelled: the earlier set-up stays.
  const Reports::PrinterSetup* kept = Printing::LabelPageSetup.get();
  dialogsFake->confirmPageSetup = false;
  panel->LabelPageSetup_Action();
  EXPECT_EQ(Printing::LabelPageSetup.get(), kept);
  panel->ReportPageSetup_Action();
  EXPECT_EQ(Printing::ReportPageSetup, nullptr);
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

// ---- Qt's own dialogs, as the user meets them ----

// A dialog the print command showed: what it was and whether it stood in
// front of the window the click came from.
struct Met {
  QString kind;
  bool inFront = false;
};

// The dialog's own button of the role (not one of a dialog inside it).
QPushButton* buttonOf(QWidget* dialog, QDialogButtonBox::ButtonRole role) {
  for (auto* box : dialog->findChildren<QDialogButtonBox*>())
    if (box->window() == dialog)
      for (QAbstractButton* b : box->buttons())
        if (box->buttonRole(b) == role)
          return qobject_cast<QPushButton*>(b);
  return nullptr;
}

// Answers the dialogs of the print commands once each is shown, as a user
// does: the page set-up confirmed, the printer dialog printing to writeTo
// or, with it empty, cancelled.
class DialogAnswers {
 public:
  explicit DialogAnswers(QWidget* opener) : opener_(opener) {
    watcher_.setInterval(10);
    QObject::connect(&watcher_, &QTimer::timeout, [this] { answer(); });
    watcher_.start();
  }
  std::vector<Met> met;
  QString writeTo;

 private:
  void answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal->property("answered").toBool())
      return;
    modal->setProperty("answered", true);
    const QWindow* own = modal->windowHandle();
    met.push_back({QString::fromLatin1(modal->metaObject()->className()),
                   own && opener_->windowHandle() && own->transientParent() == opener_->windowHandle()});
    if (modal->inherits("QPrintDialog") && !writeTo.isEmpty()) {
      auto* printers = modal->findChild<QComboBox*>(QStringLiteral("printers"));
      auto* name = modal->findChild<QLineEdit*>(QStringLiteral("filename"));
      if (printers && name) {
        printers->setCurrentIndex(printers->findText(QStringLiteral("PDF"), Qt::MatchContains));
        name->setText(writeTo);
      }
    }
    const bool confirm =
        modal->inherits("QPageSetupDialog") || (modal->inherits("QPrintDialog") && !writeTo.isEmpty());
    QPushButton* button = buttonOf(modal, confirm ? QDialogButtonBox::AcceptRole : QDialogButtonBox::RejectRole);
    if (button)
      QTest::mouseClick(button, Qt::LeftButton);
    else
      modal->close();
  }

  QWidget* opener_;
  QTimer watcher_;
};

// Every click on Print asks, once, with one printer dialog (the page set-up
// before it the first time only), each in front of the page's window, where
// a click on that window cannot bury it; a cancelled dialog writes nothing.
TEST_F(PrintCommands, EveryPrintAsksInFrontOfThePageAndACancelWritesNothing) {
  dialogsFake.reset();  // Qt's own dialogs, as the program runs them
  hostGroup(groupOf({namedSet("Set One", 24)}));
  panel->show();
  panel->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
  DialogAnswers answers(panel.get());
  const QPoint inside(5, 5);

  const QString report = folder + QStringLiteral("/report.pdf");
  answers.writeTo = report;
  QTest::mouseClick(panel->PrintReport(), Qt::LeftButton, {}, inside);
  ASSERT_EQ(answers.met.size(), 2u);
  EXPECT_EQ(answers.met[0].kind, "QPageSetupDialog");
  EXPECT_EQ(answers.met[1].kind, "QPrintDialog");
  ASSERT_TRUE(QFileInfo(report).size() > 0);
  EXPECT_TRUE(pdftest::text(report, 1).contains("Set One"));
  const QByteArray printed = vdt::test::readFile(report);

  answers.writeTo.clear();
  for (int click = 2; click <= 5; ++click) {
    QTest::mouseClick(panel->PrintReport(), Qt::LeftButton, {}, inside);
    ASSERT_EQ(answers.met.size(), static_cast<size_t>(click + 1)) << click;
    EXPECT_EQ(answers.met.back().kind, "QPrintDialog") << click;
  }
  for (const Met& m : answers.met)
    EXPECT_TRUE(m.inFront) << m.kind.toStdString();
  EXPECT_EQ(vdt::test::readFile(report), printed);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("report.pdf")});
  EXPECT_TRUE(dialogs->messages.isEmpty());
}

} // namespace
