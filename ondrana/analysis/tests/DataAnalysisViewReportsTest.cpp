// The data-analysis page's deliveries, reports, trend entry, quality-report
// export and patch tooltip, run through the page's own slots with the save
// question, the boxes and the options dialog answered by their replaceable
// seams.

#include "analysis/DataAnalysisView.h"

#include "analysis/AnalysisFileDialog.h"
#include "analysis/tests/AnalysisTestSupport.h"
#include "formats/cgats/CGATSDialogRunner.h"
#include "app/Customization.h"
#include "analysis/DataAnalysisModel.h"
#include "core/DeviceColorValues.h"
#include "display/DisplayQAReferenceInfo.h"
#include "displayprofile/DisplayQATrendingFile.h"
#include "widgets/IDEAllianceOptionsDialog.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "analysis/MeasurementDetailControl.h"
#include "analysis/MeasurementDetailModel.h"
#include "core/XYZColorValue.h"
#include "settings/MessagePresenter.h"
#include "NamedLock.h"
#include "settings/OndranaSettings.h"
#include "PdfTools.h"
#include "core/PrinterQAInfo.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QLocale>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <deque>

namespace {

struct Box {
  MessagePresenter::Kind kind;
  QString title;
  QString text;
};

// The boxes and save questions of one test, answered without blocking.
struct Seams {
  Seams() {
    MessagePresenter::setPresenter([this](MessagePresenter::Kind kind, QWidget*, const QString& title,
                                          const QString& text) { boxes.push_back({kind, title, text}); });
    AnalysisFileDialog::setChooser([this](QWidget*, const QString& caption, const QString& proposed,
                                          const QString& filters, QString* selected) {
      asked << caption + "|" + proposed + "|" + filters;
      if (selected) *selected = filter;
      return answer;
    });
    for (const char* key : {"QAReportPath", "DataComparePath", "IDEAllianceXMLPath"})
      OndranaSettings::instance()->remove(QString::fromLatin1(key));
  }
  ~Seams() {
    MessagePresenter::setPresenter({});
    AnalysisFileDialog::setChooser({});
  }
  std::vector<Box> boxes;
  QStringList asked;
  QString answer;
  QString filter;
};

KvCT::Patch measuredPatch(const std::vector<double>& target, const std::vector<double>& lab) {
  KvCT::Patch patch;
  if (target.size() == 3)
    patch.addTargetColor(new KvCT::RgbColorValue(target[0], target[1], target[2]));
  else
    patch.addTargetColor(new KvCT::CmykColorValue(target));
  patch.addMeasuredColor(eIlluminationM2, new KvCT::LabColorValue(lab[0], lab[1], lab[2], 1, 0));
  return patch;
}

// A page of the kind over a model with both conditions on M2, on the
// analysis step.
struct Page {
  explicit Page(int workflowType) : model(nullptr, &chart, &printerQA, &displayQA) {
    WorkFlow::createInstance(toWorkflowKind(workflowType));
    WorkflowModel::setWorkflowType(toWorkflowKind(workflowType), 0);
    if (WorkflowModel::instance()) WorkflowModel::instance()->setCurrentStep(Step::Comparison);
    model.setSelectedMeasurementCondition(1, eIlluminationM2);
    model.setSelectedMeasurementCondition(2, eIlluminationM2);
    view = std::make_unique<DataAnalysisView>(&model);
  }
  // Four display patches against their references.
  void deliverDisplayQA() {
    const std::vector<std::vector<double>> rgb = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    for (size_t i = 0; i < rgb.size(); ++i) {
      const double l = 30.0 + 15.0 * double(i);
      displayQA.referencePatches << measuredPatch(rgb[i], {l, 10, -10});
      displayQA.displayPatches << measuredPatch(rgb[i], {l + 0.5 * double(i), 10.5, -9.0});
      // A display measurement holds its XYZ too.
      KvCT::MeasuredColorValue* measured = nullptr;
      if (displayQA.displayPatches.last().measuredColor(eIlluminationM2, measured) && measured)
        measured->addColorValue(new KvCT::XYZColorValue(0.2, 0.2 + 0.1 * double(i), 0.3));
    }
    displayQA.referenceName = "sRGB reference";
    displayQA.hardwareId = "HW-page-test";
    view->onDisplayQAMeasurements(displayQA);
  }
  TestChartInfo chart;
  PrinterQAInfo printerQA;
  DisplayQAReferenceInfo displayQA;
  DataAnalysisModel model;
  std::unique_ptr<DataAnalysisView> view;
};

QString readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

TEST(DataAnalysisViewReports, DisplayQADeliveryComparesUnderDisplayQuality) {
  Seams seams;
  Page page(10);
  page.deliverDisplayQA();
  DataAnalysisView& view = *page.view;
  EXPECT_TRUE(view.dataSetALoaded());
  EXPECT_TRUE(view.dataSetBLoaded());
  EXPECT_EQ(view.currentCriteria(), view.standards().displayQuality());
  EXPECT_FALSE(view.extraStatisticsShown());
  EXPECT_EQ(view.gridMode(), 1);
  EXPECT_EQ(view.gridCount(), 0);
  ASSERT_NE(view._measurementDetailControl->detailModel(), nullptr);
  EXPECT_EQ(view._measurementDetailControl->detailModel()->rowCount(), 4);
  view.show();
  EXPECT_EQ(view._referenceFileLbl->text(), "sRGB reference");

  // Unequal lists are refused: the page is cleared, nothing loaded.
  page.displayQA.displayPatches.removeLast();
  view.onDisplayQAMeasurements(page.displayQA);
  EXPECT_FALSE(view.dataSetALoaded());
  EXPECT_FALSE(seams.boxes.empty());
  view.onClearDisplayQAMeasurements();
  EXPECT_EQ(view._measurementCompleteLbl->text(), "N/A");
}

TEST(DataAnalysisViewReports, QAReportAsHtmlThenPdf) {
  Seams seams;
  Page page(10);
  page.deliverDisplayQA();
  QTemporaryDir dir;
  // Typed bare, the name is written with the chosen kind's extension.
  seams.answer = dir.filePath("qa");
  seams.filter = "HTML (*.html)";
  page.view->onSaveAsQAReportButtonPressed();
  ASSERT_EQ(seams.asked.size(), 1);
  EXPECT_EQ(seams.asked[0], "Save QA report as|" + QDir::homePath() + QDir::separator() + "NewQAReport|HTML (*.html);;PDF (*.pdf)");
  EXPECT_FALSE(QFile::exists(seams.answer));
  const QString html = readAll(dir.filePath("qa.html"));
  ASSERT_FALSE(html.isEmpty()) << (seams.boxes.empty() ? std::string() : seams.boxes[0].text.toStdString());
  QTextDocument document;
  document.setHtml(html);
  const QString text = document.toPlainText();
  EXPECT_TRUE(text.contains("Verification Display"));
  EXPECT_TRUE(text.contains("sRGB reference"));
  EXPECT_EQ(html.count("<td class=\"wr\">"), 4);
  // Display QA shows the measurement's XYZ and u'v' too.
  EXPECT_TRUE(html.contains("<th>XYZ</th>\n<th>u'v'</th>"));
  EXPECT_EQ(OndranaSettings::instance()->value("QAReportPath").toString(), QFileInfo(dir.path()).absoluteFilePath());

  // The second save proposes the first one's folder. A PDF name without its
  // ending gets one; a user's HTML file of that name stays as it was.
  QFile user(dir.filePath("summary.html"));
  ASSERT_TRUE(user.open(QIODevice::WriteOnly));
  user.write("mine");
  user.close();
  seams.answer = dir.filePath("summary");
  seams.filter = "PDF (*.pdf)";
  page.view->onSaveAsQAReportButtonPressed();
  ASSERT_EQ(seams.asked.size(), 2);
  EXPECT_TRUE(seams.asked[1].contains("|" + QFileInfo(dir.path()).absoluteFilePath() + QDir::separator() + "NewQAReport|"));
  const QString pdf = dir.filePath("summary.pdf");
  ASSERT_TRUE(QFile::exists(pdf));
  EXPECT_EQ(readAll(dir.filePath("summary.html")), "mine");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);  // qa.html, summary.html, summary.pdf
  const QSizeF size = pdftest::pageSize(pdf);
  EXPECT_GT(size.width(), size.height());
  EXPECT_TRUE(pdftest::info(pdf).contains(Customization::instance()->organizationName() + "-" +
                                          Customization::instance()->applicationName()));
  EXPECT_TRUE(pdftest::text(pdf).contains("Verification Display"));
  EXPECT_TRUE(seams.boxes.empty());
}

TEST(DataAnalysisViewReports, ReportFailuresAreSaid) {
  Seams seams;
  Page page(10);
  // No detail model yet: logged, nothing asked.
  page.view->onSaveAsQAReportButtonPressed();
  EXPECT_TRUE(seams.asked.isEmpty());
  const QString log = readAll(Logger::instance(Customization::instance()->applicationName() + "Logger.txt")->filePath());
  EXPECT_TRUE(log.contains("DataAnalysisView::onSaveAsQAReportButtonPressed(): getSourceModel() failed."));
  page.deliverDisplayQA();
  seams.answer = "/nonexistent-folder/qa.html";
  seams.filter = "HTML (*.html)";
  page.view->onSaveAsQAReportButtonPressed();
  ASSERT_EQ(seams.boxes.size(), 1u);
  EXPECT_TRUE(seams.boxes[0].text.contains("/nonexistent-folder/qa.html"));
  EXPECT_TRUE(OndranaSettings::instance()->value("QAReportPath").toString().isEmpty());
  // A cancelled question writes nothing.
  seams.answer.clear();
  page.view->onSaveAsQAReportButtonPressed();
  EXPECT_EQ(seams.boxes.size(), 1u);
}

// The check judged, its mean goes into the trend once: the button goes off
// over the check the trend holds, and a second press adds nothing. It is in
// the trend only where the trend, read back, holds it at its time with its
// mean: one written at no time there is (a clock gone wrong) is told as not
// added, and the button stays on.
TEST(DataAnalysisViewReports, AddToTrendingAppendsAnEntry) {
  Seams seams;
  Page page(10);
  page.deliverDisplayQA();
  // The QA report page, as the frame makes it, shown on its step: it
  // judges the check.
  WorkflowModel workflow{nullptr, nullptr, nullptr};
  workflow.setCurrentStep(Step::QAReport);
  page.view->setReportMode(1);
  page.view->show();
  ASSERT_TRUE(page.view->resultsShown());
  ASSERT_GT(page.view->meanDeltaE(), 0.1);
  QFile::remove(DisplayQATrendingFile::trendFilePath("HW-page-test"));
  auto* add = page.view->findChild<QPushButton*>(QStringLiteral("btnAddToTrending"));
  ASSERT_NE(add, nullptr);
  EXPECT_TRUE(add->isEnabled());
  DisplayQATrendingFile::setClock([] { return QDateTime(); });
  page.view->on_btnAddToTrending_clicked();
  ASSERT_EQ(seams.boxes.size(), 1u);
  EXPECT_EQ(seams.boxes[0].text, "Unable to add measurement to the trend file.");
  EXPECT_TRUE(add->isEnabled());
  EXPECT_FALSE(page.displayQA.trendHoldsTheCheck());
  seams.boxes.clear();
  QFile::remove(DisplayQATrendingFile::trendFilePath("HW-page-test"));
  // A minute between the presses, so that a second entry would show.
  QDateTime pressed = QDateTime::currentDateTime();
  DisplayQATrendingFile::setClock([&] { return pressed = pressed.addSecs(60); });
  page.view->on_btnAddToTrending_clicked();
  ASSERT_EQ(seams.boxes.size(), 1u);
  EXPECT_EQ(seams.boxes[0].kind, MessagePresenter::Kind::Information);
  EXPECT_EQ(seams.boxes[0].text, "This measurement was successfully added to the trend file.");
  const QMap<QString, double> trend = DisplayQATrendingFile::readTrend("HW-page-test");
  ASSERT_EQ(trend.size(), 1);
  EXPECT_NEAR(trend.first(), page.view->meanDeltaE(), 0.005);
  EXPECT_FALSE(add->isEnabled());
  page.view->on_btnAddToTrending_clicked();
  EXPECT_EQ(seams.boxes.size(), 1u);
  EXPECT_EQ(DisplayQATrendingFile::readTrend("HW-page-test").size(), 1);
  DisplayQATrendingFile::setClock({});

  page.displayQA.hardwareId.clear();
  page.view->on_btnAddToTrending_clicked();
  ASSERT_EQ(seams.boxes.size(), 2u);
  EXPECT_EQ(seams.boxes[1].kind, MessagePresenter::Kind::Warning);
  EXPECT_EQ(seams.boxes[1].title, "Error");
  EXPECT_EQ(seams.boxes[1].text, "Unable to add measurement to the trend file.");
}

// Another copy of the program is writing the display's trend and keeps its
// lock: the check is not added over its head, and the page says so.
TEST(DataAnalysisViewReports, AddToTrendingWhileAnotherCopyWritesTheTrendSaysItCouldNotAdd) {
  Seams seams;
  Page page(10);
  page.deliverDisplayQA();
  const QString path = DisplayQATrendingFile::trendFilePath("HW-page-test");
  QFile::remove(path);
  {
    vdt::desktop::FileLock otherCopy(path);
    ASSERT_TRUE(otherCopy.lock(0));
    page.view->on_btnAddToTrending_clicked();
  }
  ASSERT_EQ(seams.boxes.size(), 1u);
  EXPECT_EQ(seams.boxes[0].kind, MessagePresenter::Kind::Warning);
  EXPECT_EQ(seams.boxes[0].text, "Unable to add measurement to the trend file.");
  EXPECT_TRUE(DisplayQATrendingFile::readTrend("HW-page-test").isEmpty());
  // Once it is done, the same click adds the check.
  page.view->on_btnAddToTrending_clicked();
  ASSERT_EQ(seams.boxes.size(), 2u);
  EXPECT_EQ(seams.boxes[1].text, "This measurement was successfully added to the trend file.");
  EXPECT_EQ(DisplayQATrendingFile::readTrend("HW-page-test").size(), 1);
}

namespace {

// Accepts or cancels the options dialog after choosing a company.
class OptionsRunner : public CGATSDialogRunner {
 public:
  explicit OptionsRunner(bool accept) : accept_(accept) { setCurrent(this); }
  ~OptionsRunner() override { setCurrent(nullptr); }
  int run(QDialog& dialog) override {
    ++runs;
    if (auto* options = dynamic_cast<IDEAllianceOptionsDialog*>(&dialog)) {
      dialog.show();
      options->on_lineEditDescription_editingFinished();
    }
    return accept_ ? QDialog::Accepted : QDialog::Rejected;
  }
  int runs = 0;

 private:
  bool accept_;
};

}  // namespace

TEST(DataAnalysisViewReports, PrinterQADeliveryAndQualityReportExport) {
  Seams seams;
  Page page(13);
  const auto cyan = [](double l) { return measuredPatch({100, 0, 0, 0}, {l, -37, -50}); };
  page.printerQA.referencePatches = {cyan(55.0), measuredPatch({0, 100, 0, 0}, {48, 74, -3})};
  TestChartInfo measured;
  measured.allPatches() = {cyan(55.4), measuredPatch({0, 100, 0, 0}, {48.5, 73, -2})};
  page.printerQA.controlWedgePatches = measured.getAllPatches();
  // The wedge picks the standard before the comparison.
  page.printerQA.controlWedgeType = 2;
  ReferenceQASettingsModel printQA(nullptr, nullptr, &page.printerQA);
  ReferenceQASettingsModel::setInstance(&printQA);
  page.view->onQAReferenceFileSelected(&measured);
  ReferenceQASettingsModel::setInstance(nullptr);
  EXPECT_EQ(page.view->currentCriteria(), page.view->standards().ideAlliance());
  ASSERT_TRUE(page.view->dataSetALoaded());
  ASSERT_NE(page.view->_measurementDetailControl->detailModel(), nullptr);

  {
    OptionsRunner cancel(false);
    page.view->on_btnIDEAlliance_clicked();
    EXPECT_EQ(cancel.runs, 1);
    EXPECT_TRUE(seams.asked.isEmpty());
  }
  QTemporaryDir dir;
  seams.answer = dir.filePath("job.xml");
  {
    OptionsRunner accept(true);
    page.view->on_btnIDEAlliance_clicked();
  }
  ASSERT_EQ(seams.asked.size(), 1);
  EXPECT_EQ(seams.asked[0], "Export IDEAlliance Report as|" + QDir::homePath() + QDir::separator() +
                                "NewIDEALLianceReport.xml|*.xml");
  EXPECT_TRUE(readAll(seams.answer).contains("PrintedBy"));
  EXPECT_EQ(OndranaSettings::instance()->value("IDEAllianceXMLPath").toString(), QFileInfo(dir.path()).absoluteFilePath());
  EXPECT_TRUE(seams.boxes.empty());

  // An export that makes no report says so and keeps the stored folder.
  page.printerQA.referencePatches = {measuredPatch({0, 0, 100, 0}, {90, -5, 90})};
  page.printerQA.controlWedgePatches = {cyan(55.0)};
  seams.answer = "/nonexistent-folder/job.xml";
  {
    OptionsRunner accept(true);
    page.view->on_btnIDEAlliance_clicked();
  }
  ASSERT_EQ(seams.boxes.size(), 1u);
  EXPECT_TRUE(seams.boxes[0].text.contains("could not be written"));
  EXPECT_EQ(OndranaSettings::instance()->value("IDEAllianceXMLPath").toString(), QFileInfo(dir.path()).absoluteFilePath());
}

// The record keeps the whole reference; the report pairs each wedge patch
// with the reference sample of its CMYK target, in wedge order.
TEST(DataAnalysisViewReports, PrinterQAComparesTheWedgeWithItsReferenceSamples) {
  const auto patch = [](double c, double l) { return measuredPatch({c, 0, 0, 0}, {l, -20, -30}); };
  struct Case {
    const char* name;
    QList<KvCT::Patch> reference;
    bool compared;
  };
  const QList<KvCT::Patch> wedge = {patch(100, 55.4), patch(50, 70.3)};
  for (const Case& c : {Case{"whole chart, other order", {patch(0, 95), patch(50, 70), patch(100, 55), patch(25, 80)}, true},
                        Case{"the wedge's size", {patch(50, 70), patch(100, 55)}, true},
                        Case{"lacking a wedge colour", {patch(0, 95), patch(100, 55), patch(25, 80)}, false}}) {
    Seams seams;
    Page page(13);
    page.printerQA.referencePatches = c.reference;
    page.printerQA.controlWedgePatches = wedge;
    page.printerQA.controlWedgeType = 2;
    TestChartInfo chart;
    chart.allPatches() = wedge;
    ReferenceQASettingsModel printQA(nullptr, nullptr, &page.printerQA);
    ReferenceQASettingsModel::setInstance(&printQA);
    page.view->onQAReferenceFileSelected(&chart);
    ReferenceQASettingsModel::setInstance(nullptr);
    ASSERT_EQ(page.view->dataSetALoaded(), c.compared) << c.name;
    if (!c.compared) {
      ASSERT_EQ(seams.boxes.size(), 1u) << c.name;
      EXPECT_TRUE(seams.boxes[0].text.contains("Sizes must be equal")) << c.name;
      continue;
    }
    EXPECT_TRUE(seams.boxes.empty()) << c.name;
    MeasurementDetailModel* detail = page.view->_measurementDetailControl->detailModel();
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->rowCount(), 2) << c.name;
    for (int row = 0; row < 2; ++row) {
      KvCT::ColorValue* sample = nullptr;
      KvCT::ColorValue* read = nullptr;
      ASSERT_TRUE(detail->patchAt(detail->index(row, 0))->targetColor(KvCT::KvCS_CMYK, sample));
      ASSERT_TRUE(detail->patchAt(detail->index(row, 1))->targetColor(KvCT::KvCS_CMYK, read));
      EXPECT_EQ(sample->coordinates(), read->coordinates()) << c.name << row;
    }
  }
  // A wedge laid out but not read has nothing to report, and says nothing.
  Seams seams;
  Page page(13);
  page.printerQA.referencePatches = wedge;
  page.printerQA.controlWedgePatches = {KvCT::Patch(wedge[0]), KvCT::Patch(wedge[1])};
  for (KvCT::Patch& patch : page.printerQA.controlWedgePatches) patch.clearMeasurements();
  TestChartInfo chart;
  chart.allPatches() = page.printerQA.controlWedgePatches;
  page.view->onQAReferenceFileSelected(&chart);
  EXPECT_FALSE(page.view->dataSetALoaded());
  EXPECT_TRUE(seams.boxes.empty());
}

// Only a wedge read whole is judged, from the readings the record keeps:
// the chart handed over carries the reference's own readings where the
// wedge matched it, so a wedge never read would pass against itself. A
// verdict still held when the page is shown over a wedge not read whole (a
// workflow opened without readings) goes, and the page says the wedge is not
// measured.
TEST(DataAnalysisViewReports, PrinterQAJudgesOnlyAWedgeReadWhole) {
  const auto patch = [](double c, double l) { return measuredPatch({c, 0, 0, 0}, {l, -20, -30}); };
  const QList<KvCT::Patch> reference = {patch(100, 55), patch(50, 70)};
  const auto unread = [](KvCT::Patch p) {
    p.clearMeasurements();
    return p;
  };
  struct Case {
    const char* name;
    QList<KvCT::Patch> recorded;
    bool judged;
  };
  for (const Case& c : {Case{"never read", {}, false},
                        Case{"read in part", {patch(100, 55.4), unread(patch(50, 0))}, false},
                        Case{"read whole", {patch(100, 55.4), patch(50, 70.3)}, true}}) {
    Seams seams;
    Page page(13);
    page.printerQA.referencePatches = reference;
    page.printerQA.controlWedgePatches = c.recorded;
    page.printerQA.controlWedgeType = 2;
    TestChartInfo matched;
    matched.allPatches() = reference;
    ReferenceQASettingsModel printQA(nullptr, nullptr, &page.printerQA);
    ReferenceQASettingsModel::setInstance(&printQA);
    page.view->onQAReferenceFileSelected(&matched);
    ReferenceQASettingsModel::setInstance(nullptr);
    EXPECT_EQ(page.view->dataSetALoaded(), c.judged) << c.name;
    page.view->show();
    EXPECT_EQ(page.view->_measurementCompleteLbl->text(), c.judged ? "Completed" : "Not measured") << c.name;
    EXPECT_TRUE(seams.boxes.empty()) << c.name;
  }

  // Judged, then shown over a workflow that holds no readings of its wedge.
  Seams seams;
  Page page(13);
  page.printerQA.referencePatches = reference;
  page.printerQA.controlWedgePatches = {patch(100, 55.4), patch(50, 70.3)};
  page.printerQA.controlWedgeType = 2;
  TestChartInfo chart;
  chart.allPatches() = page.printerQA.controlWedgePatches;
  ReferenceQASettingsModel printQA(nullptr, nullptr, &page.printerQA);
  ReferenceQASettingsModel::setInstance(&printQA);
  page.view->onQAReferenceFileSelected(&chart);
  ASSERT_TRUE(page.view->dataSetALoaded());
  page.printerQA.controlWedgePatches.clear();
  page.view->show();
  ReferenceQASettingsModel::setInstance(nullptr);
  EXPECT_FALSE(page.view->dataSetALoaded());
  EXPECT_EQ(page.view->_measurementCompleteLbl->text(), "Not measured");
}

TEST(DataAnalysisViewReports, ReferenceFileChoice) {
  struct Case { int workflow; QString name; QString shown; };
  for (const Case& c : {Case{10, "", "N/A"}, Case{10, "ref.txt", "ref.txt"}, Case{13, "", "N/A"}, Case{13, "wedge.txt", "wedge.txt"}}) {
    Seams seams;
    Page page(c.workflow);
    page.view->onReferenceFileSelected(c.name);
    page.view->show();
    EXPECT_EQ(page.view->_referenceFileLbl->text(), c.shown) << c.workflow << c.name.toStdString();
  }
}

TEST(DataAnalysisViewReports, PatchTooltipDescribesTheHoveredPatch) {
  Seams seams;
  Page page(15);
  analysistest::DetailTable table;
  KvCT::PatchLocation& located = table.addRow({51.25, -2.5, 3}, {50, -2, 3.125}, {0, 0, 0, 0}, -1, 10002.5).location();
  located.setPage(1);
  located.setRow(3);
  located.setColumn(7);
  table.addRow({40, 0, 0}, {std::nan("")}, {0, 0, 0, 0}, -1, 1.0);
  DataAnalysisView& view = *page.view;

  view.onPatchMouseHover(&table.model, 0);
  const QString right = view._currentPatchDataRight->text();
  EXPECT_TRUE(right.contains("<td>DeltaE:</td><td><b>2.500    </b></td>")) << right.toStdString();
  EXPECT_TRUE(right.contains("<tr><td>Location:</td><td><b>3  7  1</b></td></tr>"));
  EXPECT_TRUE(view._currentPatchDataLeft->text().contains("L: <b>51.25    </b>"));
  EXPECT_TRUE(view._currentPatchDataLeft->text().contains("Data Set B </td><td>L: <b>50.00    </b>"));

  // Under a decimal comma only the numbers change; the templates keep
  // their style.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  view.onPatchMouseHover(&table.model, 0);
  QLocale::setDefault(QLocale::c());
  EXPECT_TRUE(view._currentPatchDataLeft->text().contains("L: <b>51,25    </b>"));
  EXPECT_TRUE(view._currentPatchDataLeft->text().contains("{width:5.5cm;}"));
  EXPECT_TRUE(view._currentPatchDataRight->text().contains("<b>2,500    </b>"));

  view.onPatchMouseHover(&table.model, 1);
  EXPECT_EQ(view._currentPatchDataLeft->text(), "No Lab data.");
  EXPECT_TRUE(view._currentPatchDataRight->text().isEmpty());
  view.onPatchMouseHover(&table.model, 0);
  view.onPatchMouseExit();
  EXPECT_TRUE(view._currentPatchDataLeft->text().isEmpty());
  EXPECT_TRUE(view._currentPatchDataRight->text().isEmpty());
}

TEST(DataAnalysisViewReports, IlluminantNameKeepsTheLastNamedOne) {
  Page page(15);
  page.model.setIlluminant(2);
  EXPECT_EQ(page.view->illuminantName(), "D65");
  page.model.setIlluminant(5);
  EXPECT_EQ(page.view->illuminantName(), "D65");
  page.model.setObserverAngle(10);
  EXPECT_EQ(page.view->observerAngle(), 10);
}

TEST(DataAnalysisViewReports, DataAnalysisReportNamesTheDataSets) {
  Seams seams;
  Page page(15);
  page.deliverDisplayQA();
  page.model.setDataSetAFileName("/sets/first & <one>.txt");
  page.model.setDataSetBFileName("/sets/second.mxf");
  QTemporaryDir dir;
  seams.answer = dir.filePath("analysis.html");
  seams.filter = "HTML (*.html)";
  page.view->onSaveAsDataAnalysisButtonPressed();
  ASSERT_EQ(seams.asked.size(), 1);
  EXPECT_TRUE(seams.asked[0].startsWith("Save data analysis report as|" + QDir::homePath() + QDir::separator() +
                                        "NewDataAnalysisReport|"));
  QTextDocument document;
  document.setHtml(readAll(seams.answer));
  const QString text = document.toPlainText();
  for (const char* expected : {"Data Analysis", "Data set 1", "first & <one>.txt", "Data set 2", "second.mxf"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  EXPECT_EQ(OndranaSettings::instance()->value("DataComparePath").toString(), QFileInfo(dir.path()).absoluteFilePath());
  EXPECT_TRUE(OndranaSettings::instance()->value("QAReportPath").toString().isEmpty());
  EXPECT_TRUE(seams.boxes.empty()) << seams.boxes[0].text.toStdString();
}
