// The Measurement page's CGATS export in the main frame: what the export's
// sheets hold, read back by the chart's places, is what is kept.
#include "app/tests/MainFrameTestPages.h"

#include "app/MainFrame.h"
#include "core/DeviceColorValues.h"
#include "core/SpectralColorValue.h"
#include "core/Step.h"
#include "core/TestChartInfo.h"
#include "formats/cgats/CGATSFile.h"
#include "measurement/MeasurementModel.h"
#include "measurement/MeasurementViewBase.h"
#include "measurement/MeasurementWidgetForm.h"
#include "measurement/tests/MeasurementViewTestSupport.h"
#include "settings/MessagePresenter.h"
#include "widgets/ChartFileDialog.h"
#include "widgets/iPhotoButton.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A spectrum as a handheld reads it, 380 to 730 nm, with more decimals than
// a sheet's four.
KvCT::SpectralColorValue* finelyReadSpectrum(int patch, int condition) {
  std::vector<double> values;
  for (int band = 0; band < 36; ++band)
    values.push_back(0.05 + 0.8 * ((patch * 7 + band + condition) % 36) / 36.0 + 1.23456e-6 * band);
  return new KvCT::SpectralColorValue(values, KvCT::SpectralRange(36, 380.0, 10.0), kCalibrationStandardKvGA);
}

// Two pages of two rows of two patches, each read under M0 and M2: a sheet's
// own rows (A1 to B2) name no page.
void readTwoPages(TestChartInfo& chart) {
  chart.setNumberPatchRows(2);
  chart.setNumberPatchColumns(2);
  chart.setNumberPatchPages(2);
  QList<KvCT::Patch> patches;
  for (int i = 0; i < 8; ++i) {
    KvCT::Patch patch = measurementviewtest::placedPatch(1 + i / 4, i % 4 / 2, i % 2);
    patch.addTargetColor(KvCT::CmykColorValue(std::vector<double>{12.5 * i, 10, 0, 0}));
    for (int condition : {0, 2})
      patch.setMeasuredColor(static_cast<eIlluminationMode>(condition), finelyReadSpectrum(i, condition));
    patches << patch;
  }
  chart.setCorePatches(patches);
  chart.setSelectedMeasurementCondition(0);
  chart.refreshFullList();
}

// The sheet without its last row, as a sheet that lost a reading.
void dropTheLastRow(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  QString text = QString::fromUtf8(file.readAll());
  file.close();
  const qsizetype end = text.indexOf(QLatin1String("\nEND_DATA"));
  const qsizetype last = text.lastIndexOf(QLatin1Char('\n'), end - 1);
  ASSERT_GT(end, 0);
  ASSERT_GT(last, 0);
  text.remove(last, end - last);
  const QRegularExpression sets(QStringLiteral("NUMBER_OF_SETS\\t(\\d+)"));
  const QRegularExpressionMatch found = sets.match(text);
  ASSERT_TRUE(found.hasMatch());
  text.replace(found.capturedStart(1), found.capturedLength(1), QString::number(found.captured(1).toInt() - 1));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
  file.write(text.toUtf8());
}

}  // namespace

// A CGATS Spectral export holds every reading of a chart over two pages, to
// its four decimals: Home then leaves without a question. A sheet that lost
// a row (changed between its writing and its read-back) does not hold the
// chart, and Home asks.
TEST(CgatsExportKeep, ASpectralExportThatHoldsEveryReadingKeepsTheChart) {
  MessagePresenter::setPresenter([](MessagePresenter::Kind, QWidget*, const QString&, const QString&) {});
  QStringList asked;
  MessagePresenter::setAsker([&asked](QWidget*, const QString&, const QString& text) {
    asked << text;
    return false;
  });
  mainframetest::MainFrameTestWorld world;
  std::unique_ptr<MainFrame> frame = world.makeFrame();
  auto* home = frame->findChild<iPhotoButton*>(QStringLiteral("_homeButton"));
  ASSERT_NE(home, nullptr);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QString answer;
  ChartFileDialog::setChooser([&answer](ChartFileDialog::Mode, QWidget*, const QString&, const QString&,
                                        const QString&, QString* selected) {
    if (selected) *selected = QStringLiteral("Ondrana CGATS Spectral (*.txt)");
    return answer;
  });
  const struct {
    const char* name;
    bool rowLost;
  } cases[] = {{"whole", false}, {"a row lost", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    asked.clear();
    frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
    readTwoPages(*gMeasurementModel->testChartInfo());
    MeasurementViewBase* page = frame->pages().measurementWidgetForm->currentView();
    ASSERT_NE(page, nullptr);
    answer = folder.filePath(QStringLiteral("%1.txt").arg(QLatin1String(c.name)));
    const QString m2Sheet = CGATSFile::outputPath(answer, 2);
    // Written, the asset tree is rebuilt; the sheet is read back after.
    const QMetaObject::Connection lose =
        QObject::connect(page, &MeasurementViewBase::sgRebuildAssetView, [&] {
          if (c.rowLost) dropTheLastRow(m2Sheet);
        });
    page->onSaveButtonPressed(Step::Measurement);
    QObject::disconnect(lose);
    ASSERT_TRUE(QFileInfo::exists(m2Sheet));
    ASSERT_TRUE(QFileInfo::exists(CGATSFile::outputPath(answer, 0)));

    iPhotoButton::click(home);
    if (c.rowLost) {
      EXPECT_EQ(asked.size(), 1) << asked.join(QLatin1Char('|')).toStdString();
    } else {
      EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char('|')).toStdString();
      EXPECT_EQ(WorkflowModel::instance()->step(), Step::LandingsPage);
    }
  }
  ChartFileDialog::setChooser({});
  frame.reset();
  MessagePresenter::setAsker({});
  MessagePresenter::setPresenter({});
}
