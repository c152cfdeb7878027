// Print QA's Load on the Measurement page in the main frame: a measurement
// file loaded over a wedge a file keeps.
#include "app/tests/MainFrameTestPages.h"

#include "app/MainFrame.h"
#include "core/SpectralColorValue.h"
#include "core/Step.h"
#include "core/TestChartInfo.h"
#include "measurement/MeasurementModel.h"
#include "measurement/MeasurementViewBase.h"
#include "measurement/MeasurementWidgetForm.h"
#include "printing/PatchWedgeView.h"
#include "settings/MessagePresenter.h"
#include "widgets/ChartFileDialog.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QComboBox>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// A spectrum as a handheld reads it, 380 to 730 nm, that of the patch and
// condition.
KvCT::SpectralColorValue* wedgeSpectrum(int patch, int condition) {
  std::vector<double> values;
  for (int band = 0; band < 36; ++band)
    values.push_back(0.05 + 0.8 * ((patch * 7 + band + condition) % 36) / 36.0);
  return new KvCT::SpectralColorValue(values, KvCT::SpectralRange(36, 380.0, 10.0), kCalibrationStandardKvGA);
}

}  // namespace

// The wedge read whole and saved as a measurement file is kept. Load of that
// file over it asks nothing: the readings it replaces are in the file; nor
// does a second Load over what the first read. Each box a load tells is told
// once.
TEST(PrintQALoad, ALoadOverAWedgeAFileKeepsAsksNothingAndTellsEachBoxOnce) {
  QStringList told;
  QStringList asked;
  MessagePresenter::setPresenter([&told](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
    told << text;
  });
  MessagePresenter::setAsker([&asked](QWidget*, const QString&, const QString& text) {
    asked << text;
    return false;
  });
  mainframetest::MainFrameTestWorld world;
  std::unique_ptr<MainFrame> frame = world.makeFrame();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = folder.filePath(QStringLiteral("Press check.mxf"));
  ChartFileDialog::setChooser([&file](ChartFileDialog::Mode, QWidget*, const QString&, const QString&,
                                      const QString&, QString* selected) {
    if (selected) *selected = QStringLiteral("Measurement Files (*.mxf)");
    return file;
  });

  // Print QA with the first wedge of its list, as the user chooses it.
  frame->startWorkflow(WorkflowKind::PrinterQA, 1);
  PatchWedgeView* wedges = frame->pages().patchWedgeView.data();
  ASSERT_NE(wedges, nullptr);
  const int entry = wedges->entryOfType(0);
  wedges->form()->_controlWedgeComboBox->setCurrentIndex(entry);
  wedges->on__controlWedgeComboBox_activated(entry);
  TestChartInfo& chart = *gMeasurementModel->testChartInfo();
  QList<KvCT::Patch>& patches = chart.getCorePatches();
  ASSERT_GT(patches.size(), 4);
  const qsizetype count = patches.size();
  for (int i = 0; i < patches.size(); ++i)
    for (int condition : {0, 2}) patches[i].setMeasuredColor(static_cast<eIlluminationMode>(condition), wedgeSpectrum(i, condition));
  gMeasurementModel->confirmChartColours();
  ASSERT_TRUE(gMeasurementModel->finalizeMeasurement());
  MeasurementViewBase* page = frame->pages().measurementWidgetForm->currentView();
  ASSERT_NE(page, nullptr);
  page->onSaveButtonPressed(Step::Measurement);
  ASSERT_TRUE(QFileInfo::exists(file));
  ASSERT_TRUE(MeasurementWidgetForm::confirmLeaving()) << asked.join(QLatin1Char('|')).toStdString();
  told.clear();
  asked.clear();

  // Loaded by the page's Load, then loaded again over what the first load
  // read from the file.
  for (int load = 1; load <= 2; ++load) {
    SCOPED_TRACE(load);
    told.clear();
    asked.clear();
    frame->pages().measurementWidgetForm->onImportButtonPressed(Step::Measurement);
    // The offer to copy the file into the workspace is no question of
    // leaving readings.
    asked.erase(std::remove_if(asked.begin(), asked.end(),
                               [](const QString& text) { return text.startsWith(QLatin1String("Would you like to copy")); }),
                asked.end());
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char('|')).toStdString();
    QStringList once = told;
    once.removeDuplicates();
    EXPECT_EQ(told.join(QLatin1Char('|')).toStdString(), once.join(QLatin1Char('|')).toStdString());
    EXPECT_EQ(gMeasurementModel->testChartInfo()->getCorePatches().size(), count);
  }

  ChartFileDialog::setChooser({});
  frame.reset();
  MessagePresenter::setAsker({});
  MessagePresenter::setPresenter({});
}
