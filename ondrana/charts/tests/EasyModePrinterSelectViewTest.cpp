// The test chart page of the basic printer workflow over the program's chart
// and patch set models, with the printers of the engine's finder read from a
// file: the printer decides the chart's colour space, the size its patch
// count, and the page listens only while shown.
#include "charts/EasyModePrinterSelectView.h"

#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/DeviceSDKWrapper.h"
#include "charts/tests/FinderPrintersSupport.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "core/PaperSizes.h"
#include "patchsets/PatchSetModel.h"
#include "app/ProgramRegistration.h"
#include "charts/PrinterListUtil.h"
#include "charts/tests/TestChartPageSupport.h"
#include "TestPictures.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QByteArray kProofer = FinderPrinters::cmykPrinter("Studio Proofer");
const QByteArray kInkjet = "printer = Desk Inkjet\nuri = usb://Maker/Inkjet\n";

class EasyModePage : public ChartPageFixture {
 protected:
  void SetUp() override {
    ChartPageFixture::SetUp();
    printers = std::make_unique<FinderPrinters>();
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileEasy, -1);
    registerProgramServices();
    patchSets.reset(factory->createPatchSetModel());
    ASSERT_NE(patchSets, nullptr);
    workflow = std::make_unique<WorkflowModel>(nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    easy.reset();
    patchSets.reset();
    workflow.reset();
    printers.reset();
    ChartPageFixture::TearDown();
  }
  // The finder's printers; the list is read again on the next question.
  void usePrinters(const QByteArray& list) { printers->use(list); }
  EasyModePrinterSelectView& showPage() {
    if (!easy) easy = std::make_unique<EasyModePrinterSelectView>(workflow.get(), patchSets.get(), model.get());
    easy->resize(1100, 800);
    easy->show();
    return *easy;
  }
  QStringList items(QComboBox* box) const {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
  }
  int channelsOfFirstPatch() {
    KvCT::ColorValue* target = nullptr;
    return !chart().getCorePatches().isEmpty() && chart().getCorePatches().first().targetColor(target) && target
               ? int(target->coordinates().size())
               : 0;
  }

  std::unique_ptr<FinderPrinters> printers;
  std::unique_ptr<PatchSetModel> patchSets;
  std::unique_ptr<WorkflowModel> workflow;
  std::unique_ptr<EasyModePrinterSelectView> easy;
};

} // namespace

TEST(EasyModeChartSizes, ItemsGiveTheirPatchCounts) {
  const std::pair<int, int> cases[] = {{0, 400}, {1, 800}, {2, 1600}, {3, 800}, {-1, 800}};
  for (const auto& [index, count] : cases) EXPECT_EQ(EasyModePrinterSelectView::patchCountForChartSize(index), count);
}

// A CMYK printer makes the chart CMYK; "Large" makes it 1,600 patches.
TEST_F(EasyModePage, ACmykPrinterGivesACmykChartOfTheChosenSize) {
  usePrinters(kProofer + kInkjet);
  EasyModePrinterSelectView& page = showPage();
  EXPECT_TRUE(page.isListening());
  EXPECT_EQ(items(page.form()._printerComboBox), (QStringList{"Studio Proofer", "Desk Inkjet"}));
  EXPECT_EQ(page.form()._printerComboBox->currentText(), "Studio Proofer");
  EXPECT_EQ(page.chosenColorSpace(), 1);
  EXPECT_TRUE(page.hasFoundPrinters());
  EXPECT_FALSE(page.form()._colorSpaceLabel->pixmap(Qt::ReturnByValue).isNull());
  EXPECT_EQ(WorkflowModel::testChartColorSpace(), 1);
  EXPECT_EQ(chart().colorSpace, 1);
  EXPECT_EQ(chart().getPrinterName(), "Studio Proofer");
  EXPECT_EQ(patchSets->getNumberOfPatches(), 800);
  EXPECT_EQ(chart().getNumberCorePatches(), 800);

  page.form()._testChartSizeComboBox->setCurrentIndex(2);
  EXPECT_EQ(page.chosenChartSize(), 2);
  EXPECT_EQ(patchSets->getNumberOfPatches(), 1600);
  EXPECT_EQ(chart().getNumberCorePatches(), 1600);
  EXPECT_EQ(channelsOfFirstPatch(), 4);
  EXPECT_FALSE(page.form()._easyModePrinterSelectWidget->isHidden());
  EXPECT_TRUE(page.form().deviceTypeComboBox->isHidden());
  EXPECT_TRUE(page.form().paperFormatComboBox->isHidden());
  EXPECT_EQ(page.form()._testChartLabel->text(), "Create and print profiling test chart");
  EXPECT_EQ(page.form()._deviceLabel->text(), "No instrument detected");
  QCoreApplication::sendPostedEvents();
  page.grab().save(vdt::test::picturePath(QStringLiteral("easy-mode-cmyk.png")));

  // The same size again sets nothing; each show selects the kept size.
  QSignalSpy regenerated(patchSets.get(), SIGNAL(sgUpdateColorPatchesView()));
  page.form()._testChartSizeComboBox->setCurrentIndex(2);
  EXPECT_EQ(regenerated.count(), 0);
  page.hide();
  page.form()._testChartSizeComboBox->setCurrentIndex(0);
  showPage();
  EXPECT_EQ(page.form()._testChartSizeComboBox->currentIndex(), 2);
  EXPECT_EQ(chart().getNumberCorePatches(), 1600);
}

// Without printers the chart is RGB, the list keeps its placeholder, and the
// next show asks again.
TEST_F(EasyModePage, WithoutPrintersTheChartIsRgb) {
  usePrinters("");
  EasyModePrinterSelectView& page = showPage();
  EXPECT_EQ(items(page.form()._printerComboBox), QStringList{"No Printer connected"});
  EXPECT_FALSE(page.hasFoundPrinters());
  EXPECT_EQ(page.chosenColorSpace(), 0);
  EXPECT_EQ(WorkflowModel::testChartColorSpace(), 0);
  EXPECT_EQ(chart().colorSpace, 0);
  EXPECT_EQ(chart().getTestChartType(), 13);
  EXPECT_GT(chart().getNumberCorePatches(), 0);
  EXPECT_EQ(channelsOfFirstPatch(), 3);
  EXPECT_FALSE(page.form()._colorSpaceLabel->pixmap(Qt::ReturnByValue).isNull());
  // The show draws the chart it made.
  EXPECT_FALSE(page.preview()->pixmap(Qt::ReturnByValue).isNull());
  QCoreApplication::sendPostedEvents();
  page.grab().save(vdt::test::picturePath(QStringLiteral("easy-mode-rgb.png")));

  page.hide();
  usePrinters(kProofer);
  showPage();
  EXPECT_TRUE(page.hasFoundPrinters());
  EXPECT_EQ(page.chosenColorSpace(), 1);
  EXPECT_EQ(channelsOfFirstPatch(), 4);
}

// The same printer again does nothing; an RGB printer after a CMYK one makes
// the chart RGB.
TEST_F(EasyModePage, ChoosingAPrinterOfTheOtherKindSwitchesTheColourSpace) {
  usePrinters(kProofer + kInkjet);
  EasyModePrinterSelectView& page = showPage();
  QSignalSpy kinds(patchSets.get(), SIGNAL(sgWorkFlowTypeChanged()));
  emit page.form()._printerComboBox->activated(QStringLiteral("Studio Proofer"));
  emit page.form()._printerComboBox->activated(QString());
  EXPECT_EQ(kinds.count(), 0);
  emit page.form()._printerComboBox->activated(QStringLiteral("Desk Inkjet"));
  EXPECT_EQ(kinds.count(), 1);
  EXPECT_EQ(page.chosenPrinter(), "Desk Inkjet");
  EXPECT_EQ(page.chosenColorSpace(), 0);
  EXPECT_EQ(WorkflowModel::testChartColorSpace(), 0);
  EXPECT_EQ(channelsOfFirstPatch(), 3);
  // Hidden, the page no longer listens to its boxes.
  page.hide();
  EXPECT_FALSE(page.isListening());
  emit page.form()._printerComboBox->activated(QStringLiteral("Studio Proofer"));
  EXPECT_EQ(page.chosenColorSpace(), 0);
  EXPECT_EQ(kinds.count(), 1);
}

// The paper list in the chart's unit, without the custom size, with the
// chart's paper selected; a chosen name sets its format.
TEST_F(EasyModePage, ThePaperListOffersTheNamedSizesOfTheChartsUnit) {
  usePrinters(kProofer);
  for (int unit : {2, 0}) {
    SCOPED_TRACE(unit);
    model->setDimensionUnit(unit);
    EasyModePrinterSelectView& page = showPage();
    QStringList expected = PaperSizes::getNames(unit == 2).values();
    expected.removeAll(QStringLiteral("Custom Paper Size"));
    EXPECT_EQ(items(page.form()._paperComboBox), expected);
    EXPECT_EQ(page.form()._paperComboBox->currentText(),
              PaperSizes::getNames(unit == 2).value(model->getPaperFormat()));
    emit page.form()._paperComboBox->activated(PaperSizes::getNames(unit == 2).value(16));
    EXPECT_EQ(model->getPaperFormat(), 16);
    emit page.form()._paperComboBox->activated(QStringLiteral("Custom Paper Size"));
    emit page.form()._paperComboBox->activated(QStringLiteral("no such size"));
    EXPECT_EQ(model->getPaperFormat(), 16);
    page.hide();
  }
}

// Without an instrument the page says so and keeps Next off.
TEST_F(EasyModePage, WithoutAnInstrumentNextStaysOff) {
  usePrinters(kProofer);
  easy = std::make_unique<EasyModePrinterSelectView>(workflow.get(), patchSets.get(), model.get());
  QSignalSpy next(easy.get(), SIGNAL(sgEnableGoNextButton(bool)));
  QSignalSpy green(easy.get(), SIGNAL(sgWorkflowStepSetGreen(Step, bool)));
  showPage();
  ASSERT_FALSE(next.isEmpty());
  EXPECT_FALSE(next.last().at(0).toBool());
  EXPECT_TRUE(green.isEmpty());
  EXPECT_FALSE(easy->isDevicePresent());
}

namespace {

// With the simulated chart reader attached.
class EasyModePageWithReader : public EasyModePage {
 protected:
  void SetUp() override {
    instrtest::useSimulator("Qe Sorta 2 XL");
    EasyModePage::SetUp();
    reader = KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierQeSorta());
    instrtest::runUntilIdle();
  }
  KorvelDevice::DeviceController* reader = nullptr;
};

} // namespace

// The reader reported on show becomes the chart's instrument, without a bar
// code; with a printer the step is green.
TEST_F(EasyModePageWithReader, TheAttachedReaderBecomesTheChartsInstrument) {
  ASSERT_NE(reader, nullptr);
  ASSERT_TRUE(reader->isAvailable());
  usePrinters(kProofer);
  chart().setBarCodeEnabled(true);
  easy = std::make_unique<EasyModePrinterSelectView>(workflow.get(), patchSets.get(), model.get());
  QSignalSpy next(easy.get(), SIGNAL(sgEnableGoNextButton(bool)));
  QSignalSpy green(easy.get(), SIGNAL(sgWorkflowStepSetGreen(Step, bool)));
  showPage();
  EXPECT_EQ(easy->devicesAvailable(), QList<int>{14});
  EXPECT_EQ(easy->currentDeviceCode(), 14);
  EXPECT_EQ(chart().getMeasurementDevice(), 14);
  EXPECT_FALSE(chart().getBarCodeEnabled());
  EXPECT_EQ(
      easy->form()._deviceLabel->text(),
      DeviceSDKWrapper::chartInstrumentNamesForWorkflow(WorkflowKind::PrinterProfileEasy).value(MeasurementDevice(14)));
  ASSERT_FALSE(next.isEmpty());
  EXPECT_TRUE(next.last().at(0).toBool());
  ASSERT_FALSE(green.isEmpty());
  EXPECT_EQ(green.last().at(0).value<Step>(), Step::EasyModePrinterSelect);
  EXPECT_TRUE(green.last().at(1).toBool());
  // Hidden, the page leaves the reader: its going away is not heard.
  easy->hide();
  EXPECT_FALSE(easy->isListening());
}
