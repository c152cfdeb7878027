/*
 * Drives one DataAnalysisView through its drop handlers, slots and properties, then reads back its
 * widgets, the model behind it, its signals and the message texts it raises. The fixture builds
 * the page over a model and the process-wide workflow, reference and message hooks, and takes
 * those hooks down again after the test. Data sets come from CGATS text written to a temporary
 * directory, from sample files on disk, or from patch lists put straight into the model. Whatever
 * the page would tell the user lands in a list instead of a dialog, so a refusal is checked by its
 * exact words. Settings and hooks outlive a single test, so a test that changes a setting removes
 * it again.
 */
#include "analysis/tests/AnalysisTestSupport.h"
#include "analysis/CriteriaWidgets.h"
#include "analysis/DataAnalysisModel.h"
#include "analysis/DataAnalysisView.h"
#include "core/DeviceColorValues.h"
#include "analysis/MeasurementDetailModel.h"
#include "settings/MessagePresenter.h"
#include "settings/OndranaSettings.h"
#include "core/PrinterQAInfo.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "analysis/StandardCriteria.h"
#include "formats/cgats/CGATSDialogRunner.h"
#include "core/MeasuredColorValue.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using analysistest::cmykCgats;
using analysistest::logCount;
using analysistest::rgbCgats;

namespace {

// count CMYK patches of distinct targets at lightness 50 (plus the patch's
// number for the spread); each patch's lightness lowered by its number
// (1-based) times shift.
QByteArray spreadCgats(int count, double shift) {
  // The field count must match the names in the format line: number, name, four CMYK and three
  // L*a*b* fields make 9.
  QByteArray text = "CGATS.17\nORIGINATOR\t\"Ondrana\"\nFILTER\t\"D50\"\nNUMBER_OF_FIELDS\t9\nBEGIN_DATA_FORMAT\n"
                    "SAMPLE_ID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\n"
                    "NUMBER_OF_SETS\t" +
                    QByteArray::number(count) + "\nBEGIN_DATA\n";
  // Patch i gets cyan 5i, magenta 100 - 5i, lightness 40 + i - shift * i, a* 2i and b* -3. With
  // shift 0.3, patch 10 is C 50, M 50, L* 47 against L* 50 with shift 0. The device values stay
  // within 0 to 100 for counts up to 20. Since shift touches only the lightness, files made with
  // different shifts pair patch by patch.
  for (int i = 1; i <= count; ++i)
    text += QStringLiteral("%1\tP%1\t%2\t%3\t0\t0\t%4\t%5\t-3\n")
                .arg(i)
                .arg(i * 5)
                .arg(100 - i * 5)
                .arg(40.0 + i - shift * i)
                .arg(i * 2)
                .toLatin1();
  return text + "END_DATA\n";
}

// CIEDE2000 of two colours that differ in lightness alone.
double lightnessDeltaE2000(double l1, double l2) {
  // The divisor is the formula's lightness weight, which grows as the mean moves away from 50. For
  // 50 and 47 the mean offset is -1.5, the divisor about 1.007 and the result about 2.98. It holds
  // only while a* and b* are equal in both colours, as they are between two spreadCgats files.
  const double mean = (l1 + l2) / 2 - 50;
  return std::abs(l1 - l2) / (1 + 0.015 * mean * mean / std::sqrt(20 + mean * mean));
}

// One message the page raised, kept by the presenter that SetUp installs; the parent widget and
// the title are dropped.
struct PageBox {
  MessagePresenter::Kind kind;
  QString text;
};

class DataAnalysisPage : public ::testing::Test {
 protected:
  // The order matters: workflow, reference settings and message hooks are in place before the page
  // is built, so that its constructor already finds them and a message raised there is recorded.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    WorkFlow::createInstance(WorkflowKind::DataAnalysis)->setMismatchCheckEnabled(false);
    WorkflowModel::setWorkflowType(WorkflowKind::DataAnalysis, 1);
    workflow.setCurrentStep(Step::Comparison);
    ReferenceQASettingsModel::setInstance(&reference);
    // The lambda captures this fixture, so TearDown has to replace it before the fixture is
    // destroyed.
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind kind, QWidget*, const QString&, const QString& text) { shown.push_back({kind, text}); });
    // Answers no to each question, so no test waits for a user.
    MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return false; });
    page = std::make_unique<DataAnalysisView>(&model);
    selector = new CriteriaSelectorWidget;
    page->setCriteriaSelector(selector);
    // As the frame sets the data-compare page up.
    page->resetDataSetLabel();
  }
  // The page goes first, while the model, the reference settings and the message hooks it may use
  // still exist. Only then are the global pointers and callbacks into this fixture released.
  void TearDown() override {
    page.reset();
    ReferenceQASettingsModel::setInstance(nullptr);
    MessagePresenter::setPresenter({});
    MessagePresenter::setAsker({});
  }
  // Writes a file into the temporary directory and returns its full path. The QFile closes when
  // the function returns, so the bytes are on disk before the caller hands the path to the page.
  // The check is an EXPECT because ASSERT works only in functions that return void.
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  // Empty when nothing was shown, so a comparison with an expected text fails plainly instead of
  // reading past the list.
  QString lastText() const { return shown.empty() ? QString() : shown.back().text; }
  // Presses Analyze through the slot and then runs the event loop until the detail table has rows,
  // for at most five seconds. Both data sets must be loaded first. A failed ASSERT in here leaves
  // only this helper; the calling test goes on.
  void analyze() {
    page->on__AnalyzeButton_clicked();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          // The detail model may still be null while waiting, so it is fetched anew and tested on
          // each poll.
          MeasurementDetailModel* detail = page->_measurementDetailControl->detailModel();
          return detail && detail->rowCount() > 0;
        },
        5000));
  }

  QTemporaryDir dir;
  WorkflowModel workflow{nullptr, nullptr, nullptr};
  // Must be declared before the reference settings, which take its address. Tests change its
  // fields directly to alter what those settings describe.
  PrinterQAInfo printerQA;
  ReferenceQASettingsModel reference{nullptr, nullptr, &printerQA};
  DataAnalysisModel model{nullptr, nullptr, nullptr, nullptr};
  std::vector<PageBox> shown;
  // Declared after the model it points to, so that it would also be destroyed before it, even
  // without the reset in TearDown.
  std::unique_ptr<DataAnalysisView> page;
  // A plain pointer kept for emitting the selector's signals and reading its help key; the fixture
  // does not delete it.
  CriteriaSelectorWidget* selector = nullptr;
};

} // namespace

// Finds each control by its object name, as the form gives it, so renaming a widget breaks this
// test even if the page still works.
TEST_F(DataAnalysisPage, TheFormCarriesItsNamesTextsStylesAndHelpKeys) {
  struct Control {
    const char* name;
    const char* text;
    const char* style;
    const char* help;
  };
  // The columns are object name, text, style name and help key. An empty style is not checked,
  // while an empty text or help key is itself the expected value.
  const Control controls[] = {
      {"_pageTitleLbl", "Data compare tool", "headline", ""},
      {"label_6", "Data Set", "noneexpandablebutton", "dataset"},
      {"label_2", "Data set A:", "", "dataset"},
      {"label_3", "Data set B:", "", "dataset"},
      {"refLbl", "Reference:", "", "referencedataanalysis"},
      {"_measurementCompleteLbl", "N/A", "datalabel", "measurementdataanalysis"},
      {"testCriteriaLabel", "Test Criteria", "", ""},
      {"label_12", "\u2206E Type", "noneexpandablebutton", "deltaEtype"},
      {"_aveargeDeltaEThresholdLabel", "Average  \u2206E Threshold:", "", "averagedeltaethreshold"},
      {"_maxDeltaEThresholdLabel", "Maximum \u2206E Threshold:", "", "maximumdeltaethreshold"},
      {"_toleranceLabel", "Tolerance", "", "tolerancethreshold"},
      {"label_7", "\u2206E results", "noneexpandablebutton", ""},
      {"_deltaELabelLine1", "dE Line1", "", "averagedeltaeresult"},
      {"_deltaELine5TolLbl", "-", "datalabel", ""},
      {"_maxDeltaELine3TestLbl", "", "", "averagedeltahresult"},
      {"_deltaHLine1Label", "dH LIne 1", "", "standarddeviationresults"},
      {"_deltaCLine2Label", "dC Line 2", "", ""},
      {"_sigmaBest90Label", "Of the lowest 90%:", "", "standarddeviationresults"},
      {"labelForAvgDH", "\u2206H results", "noneexpandablebutton", ""},
      {"label", "\u2206Ch results", "noneexpandablebutton", ""},
      {"label_15", "Standard deviation results", "noneexpandablebutton", "standarddeviationresults"},
      {"_KvGAwarningLabel", "<calibration warning>", "", ""},
      {"_currentPatchDataLeft", "", "gray_text", ""},
      {"_AnalyzeButton", "Analyze", "mac_btn_single", ""},
      {"btnSaveReport", "Save report...", "mac_btn_single", ""},
      {"btnAddToTrending", "Add to Trending", "mac_btn_single", ""},
      {"btnIDEAlliance", "ICMXL...", "mac_btn_single", ""},
  };
  for (const Control& c : controls) {
    auto* w = page->findChild<QWidget*>(QString::fromLatin1(c.name));
    ASSERT_TRUE(w) << c.name;
    // Reading the text as a property serves labels and buttons alike. A widget without such a
    // property yields an empty string.
    const QVariant text = w->property("text");
    EXPECT_EQ(text.toString().toStdString(), QString::fromUtf8(c.text).toStdString()) << c.name;
    if (*c.style) EXPECT_EQ(w->styleSheet().toStdString(), c.style) << c.name;
    EXPECT_EQ(w->whatsThis().toStdString(), c.help) << c.name;
    // A control with a help key must also report mouse moves while no button is held; a control
    // without a key is not tested for it.
    if (*c.help) EXPECT_TRUE(w->hasMouseTracking()) << c.name;
  }
  EXPECT_EQ(page->styleSheet(), QStringLiteral("setuppage"));
  EXPECT_EQ(page->_containerWidget2->width(), 450);
  // Every statistics row's four labels are there.
  for (int slot = 1; slot <= 17; ++slot) {
    // Slots count from 1, not 0, and each must yield its container and all four labels.
    const DataAnalysisView::RowWidgets row = page->rowWidgets(slot);
    EXPECT_TRUE(row.container && row.label && row.value && row.tolerance && row.mark) << slot;
  }
}

TEST_F(DataAnalysisPage, ANewPageShowsTheDataSetPanelAndOnlyTheChoicesItOffers) {
  // The page is not shown in this test, so isVisible() would be false for all its widgets.
  // isHidden() tells whether a widget itself was hidden, which is what the panel switching
  // changes.
  EXPECT_FALSE(page->_dataCompareSelectorWidget->isHidden());
  EXPECT_TRUE(page->_refMeasurementWidget->isHidden());
  EXPECT_EQ(page->_dataViewStackedWidget->currentIndex(), 1);
  EXPECT_FALSE(page->_AnalyzeButton->isEnabled());
  EXPECT_FALSE(page->btnSaveReport->isEnabled());
  EXPECT_FALSE(page->btnAddToTrending->isEnabled());
  EXPECT_TRUE(page->btnIDEAlliance->isHidden());
  EXPECT_EQ(page->_referenceFileLbl->text(), QStringLiteral("N/A"));
  ASSERT_EQ(page->_cbTestCriteria->count(), 2);
  EXPECT_EQ(page->_cbTestCriteria->itemText(0), QStringLiteral("ISO 12647-7:2016"));
  EXPECT_EQ(page->_cbTestCriteria->itemText(1), QStringLiteral("ISO 12647-8:2021"));
  ASSERT_EQ(page->_cbxQADeltaE->count(), 2);
  // The item data, not the position, identifies a ΔE type: index 0 carries 5 and index 1 carries
  // 1.
  EXPECT_EQ(page->_cbxQADeltaE->itemData(0).toInt(), 5);
  EXPECT_EQ(page->_cbxQADeltaE->itemData(1).toInt(), 1);
  EXPECT_EQ(page->_aveargeDeltaEThresholdSlider->data(), 50.0f);
  EXPECT_EQ(page->_maxDeltaEThresholdSlider->data(), 50.0f);
  EXPECT_EQ(page->gridCount(), 4);

  // The two panels exclude each other: one call hides the data set selector and shows the
  // reference panel, and the opposite call must restore both.
  page->setSecondDataSetShown(false);
  EXPECT_TRUE(page->_dataCompareSelectorWidget->isHidden());
  EXPECT_FALSE(page->_refMeasurementWidget->isHidden());
  page->setSecondDataSetShown(true);
  EXPECT_FALSE(page->_dataCompareSelectorWidget->isHidden());
  EXPECT_TRUE(page->_refMeasurementWidget->isHidden());

  // The report mode is a property the frame writes; the QA report shows the
  // ΔE row.
  EXPECT_TRUE(page->setProperty("_reportMode", 1));
  EXPECT_FALSE(page->deltaESelectorWidget->isHidden());
  EXPECT_TRUE(page->setProperty("_reportMode", 0));
  EXPECT_TRUE(page->deltaESelectorWidget->isHidden());
}

TEST_F(DataAnalysisPage, JapanColorCertificationWithDeltaE94LogsThatTheBoxLacksIt) {
  // The settings are written before a second page is built, because the fixture's own page was
  // already constructed without them.
  OndranaSettings::instance()->setValue(QStringLiteral("Japan Color Certification"), true);
  OndranaSettings::instance()->setValue(QStringLiteral("DeltaE Type"), QStringLiteral("dE94"));
  // The log may already hold this line from earlier work, so the test counts occurrences before
  // and after instead of looking for one.
  const int before = logCount(QStringLiteral("Current DeltaE type not found; could not set combobox."));
  DataAnalysisView other(&model);
  // Removed as soon as the constructor has run; the page built above keeps the type it read, and
  // later tests do not inherit the settings.
  OndranaSettings::instance()->remove(QStringLiteral("Japan Color Certification"));
  OndranaSettings::instance()->remove(QStringLiteral("DeltaE Type"));
  // The page keeps type 4 although the box offers only the data values 5 and 1. The search fails,
  // one line is logged and the box stays on its first entry, so the box and the page's type can
  // differ.
  EXPECT_EQ(other.deltaEType(), 4);
  EXPECT_EQ(logCount(QStringLiteral("Current DeltaE type not found; could not set combobox.")), before + 1);
  EXPECT_EQ(other._cbxQADeltaE->currentIndex(), 0);
}

TEST_F(DataAnalysisPage, LoadingFillsBothSetsAndRefusalsSayWhy) {
  QSignalSpy green(page.get(), &DataAnalysisView::sgWorkflowStepSetGreen);
  QSignalSpy animate(page.get(), &DataAnalysisView::sgAnimateUpdate);
  QSignalSpy metaB(page.get(), &DataAnalysisView::sgUpdateDataSetBMetaInfo);

  // B dropped while A is empty fills A.
  page->onDataSetBDropped(write("a.TXT", cmykCgats()));
  // takeFirst removes the signal, so the next takeFirst sees the step of the second drop and not
  // this one again. The upper-case suffix of a.TXT is accepted too.
  EXPECT_EQ(animate.takeFirst().at(0).value<Step>(), Step::DataSetA);
  EXPECT_TRUE(page->dataSetALoaded());
  EXPECT_EQ(page->_dataSetALabel->text(), QStringLiteral("a.TXT"));

  page->onDataSetBDropped(write("b.txt", cmykCgats(true, 0.5)));
  EXPECT_EQ(animate.takeFirst().at(0).value<Step>(), Step::DataSetB);
  EXPECT_TRUE(page->dataSetBLoaded());
  EXPECT_EQ(page->_dataSetBLabel->text(), QStringLiteral("b.txt"));
  EXPECT_EQ(metaB.last().at(0).toString(), QStringLiteral("4"));
  EXPECT_TRUE(page->_AnalyzeButton->isEnabled());
  EXPECT_EQ(green.last().at(0).value<Step>(), Step::DataSetA);

  // A B of another colour set-up is refused and emptied by the loader; the
  // page no longer calls it loaded and says why.
  page->onDataSetBDropped(write("rgb.txt", rgbCgats()));
  // A refused file does not leave the previous B in place: the label, the model's list and the
  // announced patch count of 0 all show it as gone, while A is kept. Without a B, Analyze is
  // disabled again.
  EXPECT_FALSE(page->dataSetBLoaded());
  EXPECT_TRUE(page->_dataSetBLabel->text().isEmpty());
  EXPECT_TRUE(model.getDataSetB().isEmpty());
  EXPECT_EQ(metaB.last().at(0).toString(), QStringLiteral("0"));
  EXPECT_EQ(lastText(), QStringLiteral("Error loading CGATS measurement file: \n\nrgb.txt"));
  EXPECT_TRUE(page->dataSetALoaded());
  EXPECT_FALSE(page->_AnalyzeButton->isEnabled());

  struct Case {
    const char* file;
    bool create;
    QString expected;
  };
  // This file is never written, so opening it fails. Its message carries the full path, whereas
  // the other refusals here name the file alone.
  const QString missing = dir.filePath(QStringLiteral("gone.mxf"));
  // chart.cxf and broken.txt hold the same bytes and differ only in suffix. One is refused for its
  // type and the other for its content, so the name selects which check answers.
  const Case cases[] = {
      {"gone.mxf", false, QStringLiteral("Could not open file: \n\n") + missing},
      {"chart.cxf", true, QStringLiteral("Invalid file type: \n\nchart.cxf")},
      {"broken.txt", true, QStringLiteral("Error loading CGATS measurement file: \n\nbroken.txt")},
      // Spectra on no grid of the program's and no other colour: the box
      // says why no patch was read.
      {"off grid.txt", true,
       QStringLiteral("Error loading CGATS measurement file: \n\noff grid.txt\n\nThe CGATS file holds no patch "
                      "measurements: its spectral fields (5 bands from 740 to 780 nm) lie on no grid that gives 400 "
                      "to 700 nm, and it holds no other colour of its patches.")},
  };
  // Ten fields: the sample number, four CMYK values and five bands from 740 to 780 nm, all beyond
  // 700 nm. There is no L*a*b* to fall back on, so the only patch has nothing measurable.
  const QByteArray offGrid = "CGATS.17\nNUMBER_OF_FIELDS 10\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K "
                             "SPECTRAL_NM740 SPECTRAL_NM750 SPECTRAL_NM760 SPECTRAL_NM770 SPECTRAL_NM780\n"
                             "END_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n1 0 0 0 0 0.5 0.5 0.5 0.5 0.5\nEND_DATA\n";
  for (const Case& c : cases) {
    // Wrapping the name in a QByteArray compares the characters; comparing two char pointers would
    // compare addresses.
    const QByteArray text = QByteArray(c.file) == "off grid.txt" ? offGrid : QByteArray("not a data set");
    const QString path = c.create ? write(QString::fromLatin1(c.file), text) : missing;
    page->onDataSetBDropped(path);
    EXPECT_EQ(lastText().toStdString(), c.expected.toStdString()) << c.file;
    EXPECT_TRUE(page->dataSetALoaded()) << c.file;
  }
}

// The files of other programs, dropped on the page: a spectral file with
// SPEC_ fields, named .ti3 as those programs name it or .txt, is a data set
// like the program's own, every spectrum read as fractions; a reference
// sheet without device values is refused, and the page says why.
TEST_F(DataAnalysisPage, FilesOfOtherProgramsAreDataSetsOrRefusedWithTheReason) {
  // The file names no measurement condition: the user takes M0.
  struct TakingM0 : CGATSDialogRunner {
    // Counts the dialogs that would have opened. Each is accepted without being shown, with
    // whatever choice it has preset.
    int asked = 0;
    int run(QDialog&) override {
      ++asked;
      return QDialog::Accepted;
    }
  } runner;
  CGATSDialogRunner::setCurrent(&runner);
  QSignalSpy metaB(page.get(), &DataAnalysisView::sgUpdateDataSetBMetaInfo);
  const QString spectral = QStringLiteral(CGATS_FOREIGN_DATA "/spectral-tints.ti3");
  // The same bytes under a .txt name, so that both suffixes go through loading and the second file
  // gives B the same four patches.
  const QString copy = write(QStringLiteral("spectral-tints-again.txt"), vdt::test::readFile(spectral));

  page->onDataSetADropped(spectral);
  EXPECT_TRUE(shown.empty()) << lastText().toStdString();
  EXPECT_TRUE(page->dataSetALoaded());
  EXPECT_EQ(page->_dataSetALabel->text(), QStringLiteral("spectral-tints.ti3"));
  page->onDataSetBDropped(copy);
  EXPECT_TRUE(shown.empty()) << lastText().toStdString();
  EXPECT_TRUE(page->dataSetBLoaded());
  EXPECT_EQ(metaB.last().at(0).toString(), QStringLiteral("4"));
  // The question is asked once per file: the answer given for A is not reused for B.
  EXPECT_EQ(runner.asked, 2);
  ASSERT_EQ(model.getDataSetA().size(), 4);
  // The cyan tint: its 50 % cyan, its L*a*b* and its spectrum at 380, 500
  // and 730 nm, as fractions.
  KvCT::Patch& cyan = model.getDataSetA()[1];
  KvCT::ColorValue* target = nullptr;
  ASSERT_TRUE(cyan.targetColor(target));
  EXPECT_EQ(target->coordinates(), (std::vector<double>{50, 0, 0, 0}));
  KvCT::MeasuredColorValue* measured = nullptr;
  ASSERT_TRUE(cyan.measuredColor(eIlluminationM0, measured));
  KvCT::ColorValue* lab = nullptr;
  ASSERT_TRUE(measured->colorValue(KvCT::KvCS_Lab, lab));
  EXPECT_EQ(lab->coordinates(), (std::vector<double>{72.18, -21.94, -27.65}));
  KvCT::ColorValue* spectrum = nullptr;
  ASSERT_TRUE(measured->colorValue(KvCT::KvCS_Spectral, spectrum));
  ASSERT_EQ(spectrum->coordinates().size(), 36u);
  // The 36 values run from 380 to 730 nm in steps of 10, so index 12 is 380 + 120 = 500 nm and
  // index 35 is 730 nm. A reading in percent would give 30.1 instead of 0.301.
  EXPECT_NEAR(spectrum->coordinates()[0], 0.301, 1e-12);
  EXPECT_NEAR(spectrum->coordinates()[12], 0.639, 1e-12);
  EXPECT_NEAR(spectrum->coordinates()[35], 0.543, 1e-12);

  // A reference sheet of L*a*b* alone, as data set B and as data set A.
  const QString sheet = QStringLiteral(CGATS_FOREIGN_DATA "/checker24-reference.txt");
  const QString reason = QStringLiteral("checker24-reference.txt holds no device values, and data comparison pairs "
                                        "the patches of the two data sets by their RGB or CMYK values. Please load a "
                                        "measurement file that holds them.");
  page->onDataSetBDropped(sheet);
  // Two messages for one refusal, in this order: first the specific reason, then the general
  // loading error. A caller that looks only at the last message would miss the reason.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, reason);
  EXPECT_EQ(shown[1].text, QStringLiteral("Error loading CGATS measurement file: \n\nchecker24-reference.txt"));
  EXPECT_FALSE(page->dataSetBLoaded());
  EXPECT_TRUE(model.getDataSetB().isEmpty());
  EXPECT_TRUE(page->dataSetALoaded());
  // Cleared so that index 0 below is the first message of the second drop. This time A itself is
  // replaced by the refused sheet and no longer counts as loaded.
  shown.clear();
  page->onDataSetADropped(sheet);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0].text, reason);
  EXPECT_FALSE(page->dataSetALoaded());
  CGATSDialogRunner::setCurrent(nullptr);
}

// A measurement file or profile that cannot be read at all is refused with
// the reason under the page's own refusal; a file that reads but is
// refused keeps the refusal alone.
TEST_F(DataAnalysisPage, AFileThatCannotBeReadIsRefusedWithItsReason) {
  // A profile header that gives 5000 bytes and the profile signature.
  QByteArray header(200, '\0');
  // The profile size is stored in the first four bytes, most significant first: 0x1388 is 19 * 256
  // + 136 = 5000. The array holds only 200 bytes, which is what the cut.icm case relies on.
  header[2] = char(0x13);
  header[3] = char(0x88);
  header.replace(36, 4, "acsp");
  const struct {
    const char* file;
    // A QByteArray and not a char pointer, because the profile header contains zero bytes that
    // would end a C string early.
    QByteArray bytes;
    const char* refusal;
    const char* reason;
  } cases[] = {
      // Cut while it was written or copied: the document's end is missing.
      {"cut.mxf", "<?xml version=\"1.0\"?>\n<cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">\n<cc:Resou",
       "Error loading CxF measurement file: \n\ncut.mxf",
       "The file cannot be read: \"cut.mxf\" is not well-formed XML: Premature end of document."},
      {"empty.rmxf", QByteArray(), "Error loading CxF measurement file: \n\nempty.rmxf",
       "The file cannot be read: the file is empty."},
      {"notes.cmxf", "<?xml version=\"1.0\"?><notes>a list</notes>",
       "Error loading CxF measurements-only file: \n\nnotes.cmxf",
       "The file cannot be read: the file is XML but no CxF3 document."},
      {"empty.icc", QByteArray(), "Error loading profile file: \n\nempty.icc",
       "The profile cannot be read: the file is empty."},
      {"cut.icm", header, "Error loading profile file: \n\ncut.icm",
       "The profile cannot be read: the file is cut short: it holds 200 of the 5000 bytes of its profile."},
      // Well-formed and read, but no measurement the page can take.
      {"broken.txt", "not a data set", "Error loading CGATS measurement file: \n\nbroken.txt", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    shown.clear();
    page->onDataSetADropped(write(QString::fromLatin1(c.file), c.bytes));
    // Exactly one message is expected: here the reason is appended to the refusal, not shown in a
    // box of its own as for a sheet without device values.
    ASSERT_EQ(shown.size(), 1u);
    const QString text = shown.back().text;
    const QString refusal = QString::fromLatin1(c.refusal);
    if (!c.reason) {
      EXPECT_EQ(text.toStdString(), refusal.toStdString());
    } else {
      // Only the start is compared, so further text may follow the reason. The case without a
      // reason is compared in full, which proves that nothing was appended to it.
      EXPECT_TRUE(text.startsWith(refusal + QStringLiteral("\n\n") + QString::fromLatin1(c.reason)))
          << text.toStdString();
    }
    EXPECT_FALSE(page->dataSetALoaded());
    EXPECT_TRUE(page->_dataSetALabel->text().isEmpty());
  }
}

TEST_F(DataAnalysisPage, AcceptanceRefusesByTheFirstRuleThatFails) {
  // Builds patches whose cyan is 0, cyanStep, 2 * cyanStep and so on, with no measured colour. Two
  // lists with different steps share the patch with cyan 0 and otherwise agree only where
  // multiples meet.
  const auto patches = [](int count, int cyanStep) {
    QList<KvCT::Patch> list;
    for (int i = 0; i < count; ++i) {
      KvCT::Patch patch;
      patch.addTargetColor(new KvCT::CmykColorValue(std::vector<double>{double(i * cyanStep), 0, 0, 0}));
      list.append(patch);
    }
    return list;
  };
  struct Case {
    const char *nameA, *nameB;
    int countA, countB, stepB;
    QString expected;
  };
  // Each row breaks one rule and meets those before it: suffix of A, suffix of B, patches in A,
  // patches in B, equal counts for two .cmxf files, matching targets. In the last row A has cyan
  // 0, 1, 2 and B has 0, 7, 14, so neither contains the other. The suffixes .ICC and .CMXF show
  // that case is ignored.
  const Case cases[] = {
      {"/m/a.pdf", "/m/b.txt", 2, 2, 1, "Cannot accept data set A. /m/a.pdf must be a measurement file or a profile."},
      {"/m/a.txt", "/m/b", 2, 2, 1, "Cannot accept data set B. /m/b must be a measurement file or a profile."},
      {"/m/a.mxf", "/m/b.txt", 0, 2, 1, "Cannot accept data set A. /m/a.mxf does not contain any measurements."},
      {"/m/a.mxf", "/m/b.ICC", 2, 0, 1, "Cannot accept data set B. b.ICC does not contain any measurements."},
      {"/m/a.cmxf", "/m/b.CMXF", 24, 25, 1,
       "Data Set A has 24 patches. Data Set B has 25 patches. Data sets must have the same number of patches."},
      {"/m/a.txt", "/m/b.txt", 3, 3, 7,
       "Cannot accept file for comparison because Data Set A and Data set B are not subsets of each other."},
  };
  for (const Case& c : cases) {
    shown.clear();
    // The lists and names go straight into the model without loading, so the paths need not exist.
    model.getDataSetA() = patches(c.countA, 1);
    model.getDataSetB() = patches(c.countB, c.stepB);
    model.setDataSetAFileName(QString::fromLatin1(c.nameA));
    model.setDataSetBFileName(QString::fromLatin1(c.nameB));
    EXPECT_FALSE(page->checkDataSetsAcceptable()) << c.nameA;
    ASSERT_FALSE(shown.empty()) << c.nameA;
    EXPECT_EQ(shown.back().kind, MessagePresenter::Kind::Warning) << c.nameA;
    EXPECT_EQ(lastText().toStdString(), c.expected.toStdString()) << c.nameA;
  }
  // Two measurement-only files of one size pass whatever their targets.
  model.getDataSetA() = patches(24, 1);
  // Cyan runs from 0 to 23 in A and from 0 to 69 in B, which the matching rule would refuse under
  // .txt names. For a pair of .cmxf files only the counts have to agree.
  model.getDataSetB() = patches(24, 3);
  model.setDataSetAFileName(QStringLiteral("/m/a.cmxf"));
  model.setDataSetBFileName(QStringLiteral("/m/b.cmxf"));
  EXPECT_TRUE(page->checkDataSetsAcceptable());
  EXPECT_TRUE(page->cmxfPair());
  // B in another order is matched to A.
  QList<KvCT::Patch> reversed = patches(3, 1);
  std::reverse(reversed.begin(), reversed.end());
  model.getDataSetA() = patches(3, 1);
  model.getDataSetB() = reversed;
  model.setDataSetBFileName(QStringLiteral("/m/b.txt"));
  model.setDataSetAFileName(QStringLiteral("/m/a.txt"));
  // The spy is made just before the check, so the one signal it holds, with A's count of 3, comes
  // from the check itself.
  QSignalSpy metaA(page.get(), &DataAnalysisView::sgUpdateDataSetAMetaInfo);
  EXPECT_TRUE(page->checkDataSetsAcceptable());
  ASSERT_EQ(metaA.count(), 1);
  EXPECT_EQ(metaA.at(0).at(0).toString(), QStringLiteral("3"));
  EXPECT_TRUE(DataAnalysisView::sameTargets(model.getDataSetA(), model.getDataSetB()));
}

TEST_F(DataAnalysisPage, AnalyzeComparesTheSetsAndMarksTheLargestDifference) {
  QSignalSpy verdicts(page.get(), &DataAnalysisView::sgSetCriteriaResult);
  QSignalSpy combos(page.get(), &DataAnalysisView::sgSetComboboxesEnabled);
  // A has lightness 41 to 50 and B is lower by 0.3 per patch number, so the difference grows from
  // about 0.27 at patch 1 to about 2.98 at patch 10. The last row is therefore the one to be
  // marked.
  page->onDataSetADropped(write("a.txt", spreadCgats(10, 0)));
  page->onDataSetBDropped(write("b.txt", spreadCgats(10, 0.3)));
  ASSERT_TRUE(page->dataSetBLoaded());
  analyze();
  EXPECT_FALSE(combos.isEmpty());
  EXPECT_FALSE(combos.last().at(0).toBool());  // L*a*b* only, no spectra

  MeasurementDetailModel* detail = page->_measurementDetailControl->detailModel();
  ASSERT_EQ(detail->rowCount(), 10);
  double sum = 0;
  int largest = -1;
  // Starts below zero so that even a difference of 0 would be taken. The strict comparison keeps
  // the first row if two were equal.
  double largestValue = -1;
  for (int r = 0; r < 10; ++r) {
    const int i = r + 1;
    const double expected = lightnessDeltaE2000(40.0 + i, 40.0 + i - 0.3 * i);
    const double value = detail->index(r, 2).data().toDouble();
    EXPECT_NEAR(value, expected, 0.05) << r;
    sum += value;
    if (value > largestValue) {
      largestValue = value;
      largest = r;
    }
  }
  // Data analysis: no paper row, the all-patches mean in slot 2, no
  // tolerance column and no verdict.
  EXPECT_TRUE(page->_deltaELine1LineWidget->isHidden());
  EXPECT_FALSE(page->_deltaELine2Frame->isHidden());
  EXPECT_TRUE(page->_toleranceLabel->isHidden());
  EXPECT_TRUE(page->_deltaELine2TolLbl->isHidden());
  EXPECT_TRUE(verdicts.isEmpty());
  // The label is written in the system's number format, so the expected mean is formatted the same
  // way and not with a fixed decimal point.
  const QString mean = QLocale::system().toString(sum / 10, 'f', 1);
  EXPECT_TRUE(page->_deltaELine2ValLbl->text().startsWith(mean)) << page->_deltaELine2ValLbl->text().toStdString();
  EXPECT_TRUE(page->_deltaELine2ValLbl->text().endsWith(QStringLiteral("(10)")));
  // The page's mean is held to the mean of the table's own cells, far more tightly than the 0.05
  // allowed against the formula. Rounding the cells differently from the values behind the mean
  // would break this.
  EXPECT_NEAR(page->meanDeltaE(), sum / 10, 1e-9);
  for (int r = 0; r < 10; ++r) {
    AnnotationData* a = MeasurementDetailModel::annotationAt(detail, detail->index(r, 0));
    ASSERT_TRUE(a);
    // Exactly one row carries a colour; the others must have an annotation without one.
    EXPECT_EQ(a->hasColor(), r == largest) << r;
    if (r == largest) EXPECT_EQ(a->color(), QColor(Qt::red));
  }
  EXPECT_TRUE(page->resultsShown());
  EXPECT_FALSE(page->_AnalyzeButton->isEnabled());
  EXPECT_GT(page->gridRect().width(), 0);

  // Another illuminant clears the results through the selector.
  QSignalSpy cleared(page.get(), &DataAnalysisView::sgClearCriteriaResult);
  // The signal is emitted as if the user had picked another illuminant. The old results no longer
  // fit, so they are cleared once and Analyze, disabled after a finished run, is offered again.
  emit selector->sgSetIlluminant(2);
  EXPECT_EQ(model.getIlluminant(), 2);
  EXPECT_EQ(cleared.count(), 1);
  EXPECT_FALSE(page->resultsShown());
  EXPECT_TRUE(page->_deltaELine2Frame->isHidden());
  EXPECT_TRUE(page->_AnalyzeButton->isEnabled());
}

TEST_F(DataAnalysisPage, SetsOfDifferentSizesAreNotCompared) {
  // The patches have no colours at all, so the refusal rests on the counts 1 and 2 alone. The
  // lists are passed in directly; the model's data sets stay untouched.
  QList<KvCT::Patch> a, b;
  a.append(KvCT::Patch());
  b.append(KvCT::Patch());
  b.append(KvCT::Patch());
  EXPECT_FALSE(page->canCompareDataSets(a, QStringLiteral("Data Set A"), b, QStringLiteral("Data Set B")));
  EXPECT_EQ(lastText().toStdString(),
            "Can't compare data sets:\nSizes must be equal.\n\nData Set A:\t1\nData Set B:\t2\n");
}

TEST_F(DataAnalysisPage, WorkflowKindsSetHelpKeysAndThresholds) {
  struct Case {
    int kind;
    const char *criteria, *reference, *measurement;
  };
  // Kind 12 uses the keys of kind 10 with reference and measurement exchanged, and kind 13 has
  // that exchanged order without the display prefix. Kind 15 shows the keys given to a kind that
  // has no help of its own.
  const Case cases[] = {
      {10, "dispqaresultfordisplayqa", "dispreferencedataanalysis", "dispmeasurementdataanalysis"},
      {12, "dispqaresultfordisplayqa", "dispmeasurementdataanalysis", "dispreferencedataanalysis"},
      {13, "qaresultforprinter", "measurementdataanalysis", "referencedataanalysis"},
      {15, "undefinedCriteriaHelp", "undefinedRefHelp", "undefinedMeasHelp"},
  };
  for (const Case& c : cases) {
    WorkflowModel::setWorkflowType(toWorkflowKind(c.kind), 1);
    page->setWorkflowType(toWorkflowKind(c.kind));
    EXPECT_EQ(selector->whatsThis().toStdString(), c.criteria) << c.kind;
    EXPECT_EQ(page->refLbl->whatsThis().toStdString(), c.reference) << c.kind;
    EXPECT_EQ(page->_referenceFileLbl->whatsThis().toStdString(), c.reference) << c.kind;
    EXPECT_EQ(page->measLbl->whatsThis().toStdString(), c.measurement) << c.kind;
  }

  // Display QA reads the thresholds; showing applies them in single
  // precision, hiding stores them.
  OndranaSettings::instance()->setValue(QStringLiteral("DisplayQAAverageDeltaEThreshold"), 12.3);
  OndranaSettings::instance()->remove(QStringLiteral("DisplayQAMaxDeltaEThreshold"));
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayQA, 1);
  WorkFlow::createInstance(WorkflowKind::DisplayQA);
  page->setWorkflowType(WorkflowKind::DisplayQA);
  page->useDisplayQualityCriteria();
  page->setReportMode(1);
  EXPECT_EQ(page->averageThreshold(), 12.3);
  EXPECT_EQ(page->maximumThreshold(), 50.0);
  // Showing the page sends the threshold through the float slider and on into the display
  // criteria, so the page, the slider and the first limit all hold the rounded value from here on.
  page->show();
  EXPECT_EQ(page->averageThreshold(), double(12.3f));
  EXPECT_EQ(page->_aveargeDeltaEThresholdSlider->storedValue(), 12.3f);
  EXPECT_FALSE(page->_deltaESettingsWidget->isHidden());
  EXPECT_FALSE(page->btnAddToTrending->isHidden());
  EXPECT_EQ(page->standards().displayQuality()->tolerance(1)->firstLimit(), double(12.3f));
  // Hiding writes the value back, so the stored setting changes from 12.3 to its float form even
  // though nobody moved the slider.
  page->hide();
  EXPECT_EQ(OndranaSettings::instance()->value(QStringLiteral("DisplayQAAverageDeltaEThreshold")).toDouble(),
            double(12.3f));
  OndranaSettings::instance()->remove(QStringLiteral("DisplayQAAverageDeltaEThreshold"));
  OndranaSettings::instance()->remove(QStringLiteral("DisplayQAMaxDeltaEThreshold"));
}

TEST_F(DataAnalysisPage, ThePrintQaStandardFollowsTheControlWedge) {
  const QualityStandards& s = page->standards();
  // Gives a known starting point: the first case, wedge -1, expects these criteria to be current
  // after the selection.
  page->useDisplayQualityCriteria();
  struct Case {
    int wedge;
    StandardCriteria* expected;
    bool extraRows;
  };
  // The expected pointers are taken once, before the loop, and compared by address, so the
  // standards must keep the same objects while the selection changes. Wedges 0, 5 and 6 share one
  // object, as do 15 and 16.
  const Case cases[] = {
      {-1, s.displayQuality(), false}, {0, s.ideAlliance(), true},   {5, s.ideAlliance(), true},
      {6, s.ideAlliance(), true},      {9, s.iso126477(), true},     {12, s.japanColor54(), true},
      {14, s.japanColor(14), true},    {15, s.japanColor(15), true}, {16, s.japanColor(15), true},
  };
  for (const Case& c : cases) {
    // The reference settings were built with the address of this object, so the assignment is
    // enough to change the wedge they describe.
    printerQA.controlWedgeType = c.wedge;
    page->selectCriteriaForControlWedge();
    EXPECT_EQ(page->currentCriteria(), c.expected) << c.wedge;
    EXPECT_EQ(page->extraStatisticsShown(), c.extraRows) << c.wedge;
    EXPECT_EQ(page->_deltaHExtraStatWidget->isHidden(), !c.extraRows) << c.wedge;
  }
  // The ISO standard box switches between the two editions of one family.
  printerQA.controlWedgeType = 9;
  // Wedge 9 selects the 12647-7 criteria in the table above; choosing entry 1 in the box overrides
  // that with 12647-8 while the wedge stays the same.
  page->onIsoStandardSelectionChanged(1);
  EXPECT_EQ(page->currentCriteria(), s.iso126478());
  EXPECT_EQ(page->isoStandard(), 1);
  printerQA.controlWedgeType = 2;
  page->onIsoStandardSelectionChanged(0);
  // With wedge 2 and entry 0 there are no current criteria, so code that uses currentCriteria()
  // has to expect null.
  EXPECT_EQ(page->currentCriteria(), nullptr);
  EXPECT_EQ(ReferenceQASettingsModel::qaStandardName(2), QStringLiteral("IDEAlliance ISO12647-7"));
  // A wedge number without a name yields an empty string, whereas -1 has a text of its own.
  EXPECT_EQ(ReferenceQASettingsModel::qaStandardName(8), QString());
  EXPECT_EQ(ReferenceQASettingsModel::qaStandardName(14), QStringLiteral("Japan Color Proof Equip/Operation Coated"));
  EXPECT_EQ(ReferenceQASettingsModel::qaStandardName(-1), QStringLiteral("Not defined"));
}
