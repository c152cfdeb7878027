// The first film chart step through the main frame: the light-box template
// and the chart pages previewed (the template with its cut-area overlay),
// printed onto the virtual press as a PDF, the material, paper and ink
// controls, and the chart file's export, import and drops.
#include "transmissive/tests/FilmChartPageTestSupport.h"
#include "ExportedFunctions.h"

#include "formats/cxf3/Cxf3TransmissiveMeasurementFile.h"
#include "core/LabColorValue.h"
#include "transmissive/TransmissivePrinterIccProfileModel.h"
#include "widgets/TriLabelsStyleWidget.h"
#include "TestPictures.h"

#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QUrl>

#include <cmath>

using namespace filmchartpage;

namespace {

bool isTextRed(QRgb pixel) { return qRed(pixel) > 180 && qGreen(pixel) < 80 && qBlue(pixel) < 80; }

int redPixels(const QImage& image, const QRect& area) {
  int count = 0;
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) count += isTextRed(image.pixel(x, y)) ? 1 : 0;
  return count;
}

bool isWhite(const KvCT::Patch& patch, int colorSpace) {
  KvCT::ColorValue* target = nullptr;
  if (!patch.targetColor(target) || !target) return false;
  for (double v : target->coordinates())
    if (colorSpace == 0 ? v < 254.5 : v > 0.5) return false;
  return true;
}

}  // namespace

class FilmChartBySpace : public FilmChartOnTheFrame, public ::testing::WithParamInterface<int> {};

TEST_P(FilmChartBySpace, TemplateAndChartPagesArePreviewedAndPrintedOntoThePress) {
  const int colorSpace = GetParam();
  enterFirstChart(colorSpace);
  ASSERT_EQ(makeFirstChart(colorSpace, 100), 100);
  TestChartInfo& chart = *first->testChartInfo();
  EXPECT_EQ(second->testChartInfo(), &chart);
  first->setPaperFormat(2);
  ASSERT_EQ(chart.getLightTablePatches().size(), 54);
  enterStep();

  // Page 1: the light-box template with the overlay at its place.
  EXPECT_EQ(chart.getMeasurementDevice(), 1);
  EXPECT_GE(chart.getNumberPatchPages(), 2);
  EXPECT_EQ(first->getCurrentPage(), 1);
  // The template's name is its sheet's: the record keeps the chart's title,
  // and the film profile is proposed under it.
  EXPECT_EQ(chart.getTitle(), QStringLiteral("Chart 100 Patches"));
  auto* profiles = frame->pages().transmissiveIccProfileModel.data();
  ASSERT_NE(profiles, nullptr);
  EXPECT_TRUE(profiles->profileName().startsWith(QStringLiteral("Chart 100 Patches_"))) << profiles->profileName().toStdString();
  const QImage templatePage = page->currentPageImage();
  ASSERT_FALSE(templatePage.isNull());
  templatePage.save(vdt::test::picturePath(QStringLiteral("film-chart-template-%1.png").arg(colorSpace)));
  // The instruction lies in red below the sheet (A4 landscape), in the
  // middle eight tenths of its width, never over the template's grid.
  const int w = templatePage.width();
  const int d = int(0.1 * w);
  const int sheet = int(std::lround(w * 210.0 / 297.0));
  ASSERT_GT(templatePage.height(), sheet + 20);
  EXPECT_EQ(redPixels(templatePage, QRect(0, 0, w, sheet)), 0);
  EXPECT_GT(redPixels(templatePage, QRect(QPoint(d, sheet), QPoint(w - d, templatePage.height() - 1))), 50);
  EXPECT_EQ(redPixels(templatePage, QRect(0, sheet, d - 1, templatePage.height())), 0);
  EXPECT_EQ(ui()._pageLabel->text(), QStringLiteral("Page 1 of %1").arg(chart.getNumberPatchPages()));
  EXPECT_FALSE(ui().pageBackButton->isEnabled());
  EXPECT_TRUE(ui().pageForwardButton->isEnabled());
  page->grab().save(vdt::test::picturePath(QStringLiteral("film-chart-page-%1.png").arg(colorSpace)));

  // Page 2: the first chart page, no overlay; white comes first.
  ui().pageForwardButton->click();
  pump();
  EXPECT_EQ(first->getCurrentPage(), 2);
  EXPECT_EQ(chart.getTitle(), QStringLiteral("Chart 100 Patches"));
  EXPECT_TRUE(isWhite(chart.getCorePatches().first(), colorSpace));
  ui().pageForwardButton->click();
  EXPECT_LE(first->getCurrentPage(), chart.getNumberPatchPages());
  ui().pageBackButton->click();
  ui().pageBackButton->click();
  ui().pageBackButton->click();
  EXPECT_EQ(first->getCurrentPage(), 1);

  // Print all: the template and every chart page, one sheet each.
  ui()._printChartsBtn->click();
  pump();
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  EXPECT_EQ(instrtest::kvCall(VDT_FN(KvSimulatorPageCount)), chart.getNumberPatchPages());
  EXPECT_TRUE(QFileInfo::exists(folder + "/printed.pdf"));
  // Only the page's own private preview folder stays, never fixed names.
  const QStringList left = leftTemporaryFiles();
  EXPECT_EQ(left.size(), 1) << left.join(',').toStdString();
  for (const QString& name : left) EXPECT_FALSE(name.contains(QLatin1String("XXXXXX"))) << name.toStdString();
  const QString preview = folder + "/tmp/" + left.value(0);
  EXPECT_EQ(QFileInfo(preview).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
  frame.reset();
  EXPECT_TRUE(leftTemporaryFiles().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(RgbAndCmyk, FilmChartBySpace, ::testing::Values(0, 1));

TEST_F(FilmChartOnTheFrame, MaterialPaperAndInkFollowTheRecord) {
  enterFirstChart(1);
  ASSERT_EQ(makeFirstChart(1, 100), 100);
  TestChartInfo& chart = *first->testChartInfo();
  chart.setMediaType(7);
  chart.setDimensionUnit(2);
  first->setPaperFormat(2);
  enterStep();
  // Any other stored media is written back as translucent.
  EXPECT_EQ(chart.getMediaType(), 1);
  EXPECT_TRUE(ui()._translucentMediaWidget->selected());
  struct Row {
    TriLabelsStyleWidget* row;
    int media;
  };
  for (const Row r : {Row{ui()._fabricWidget, 2}, Row{ui()._clearMediaWidget, 0}, Row{ui()._translucentMediaWidget, 1}}) {
    emit r.row->sgSelected(r.row);
    EXPECT_EQ(chart.getMediaType(), r.media);
    EXPECT_TRUE(r.row->selected());
  }
  // The paper sizes in millimetres, then in inches by the unit's name.
  EXPECT_EQ(ui().paperFormatComboBox->count(), 8);
  EXPECT_EQ(ui().paperFormatComboBox->currentText(), QStringLiteral("Paper Size A4  210 x 297 mm"));
  EXPECT_EQ(ui().paperDimensionUnitsComboBox->currentText(), QStringLiteral("mm"));
  QMetaObject::invokeMethod(page, "on_paperDimensionUnitsComboBox_activated", Q_ARG(QString, QStringLiteral("in")));
  EXPECT_EQ(chart.getDimensionUnit(), 0);
  EXPECT_EQ(ui().paperFormatComboBox->currentText(), QStringLiteral("Paper Size A4  8.3 x 11.7 in"));

  // Measured patches in no file: the one question over a setting; Yes
  // keeps the readings and the paper, No lays out Letter without them.
  KvCT::Patch& measured = chart.getCorePatches().first();
  measured.addMeasuredColor(eIlluminationM0, new KvCT::LabColorValue(std::vector<double>{50, 0, 0}, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
  ASSERT_TRUE(first->hasMeasuredCorePatches());
  questions.clear();
  bool yes = true;
  MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
    questions << text;
    return yes;
  });
  const QString letter = QStringLiteral("Paper Size Letter  8.5 x 11 in");
  QMetaObject::invokeMethod(page, "on_paperFormatComboBox_activated", Q_ARG(QString, letter));
  ASSERT_EQ(questions.size(), 1);
  EXPECT_TRUE(questions.first().contains(QLatin1String(
      "its readings are lost when you change this setting.\nDo you want to keep the measurement and the setting as "
      "it was?")))
      << questions.first().toStdString();
  EXPECT_EQ(chart.getPaperFormat(), 2);
  EXPECT_TRUE(first->hasMeasuredCorePatches());
  EXPECT_EQ(ui().paperFormatComboBox->currentText(), QStringLiteral("Paper Size A4  8.3 x 11.7 in"));
  yes = false;
  QMetaObject::invokeMethod(page, "on_paperFormatComboBox_activated", Q_ARG(QString, letter));
  EXPECT_EQ(questions.size(), 2);
  EXPECT_EQ(chart.getPaperFormat(), 16);
  EXPECT_FALSE(first->hasMeasuredCorePatches());
  EXPECT_EQ(chart.getLightTablePatches().size(), 50);

  // The ink limit: raised to 120, the core patches asked to follow.
  QSignalSpy core(page, &TransmissiveTestChartView::sgUpdateTransmissiveCorePatches);
  emit ui()._inkLimitingTss->dataChanged(250.7f);
  EXPECT_EQ(first->getInkLimit(), 250);
  EXPECT_EQ(core.count(), 1);
  emit ui()._inkLimitingTss->dataChanged(80.0f);
  EXPECT_EQ(second->getInkLimit(), 120);
  EXPECT_TRUE(ui()._inkLimitingButton->isVisible());
  ui()._inkLimitingButton->click();
  EXPECT_FALSE(ui()._inkLimitingWidget->isVisible());
}

// A chart file made for another colour space than the workflow's is refused
// in one box, the one that says why; the record keeps its chart.
TEST_F(FilmChartOnTheFrame, AChartOfAnotherColourSpaceIsRefusedInOneBox) {
  enterFirstChart(0);
  ASSERT_EQ(makeFirstChart(0, 100), 100);
  enterStep();
  const QString rgb = folder + "/RGB Chart.t1xf";
  answers.push_back(rgb);
  ui().exportTestChartDataBtn->click();
  ASSERT_TRUE(QFileInfo::exists(rgb));

  enterFirstChart(1);
  ASSERT_EQ(makeFirstChart(1, 100), 100);
  enterStep();
  boxes.clear();
  page->onLoadInTestChartPage(rgb);
  ASSERT_EQ(boxes.size(), 1u) << boxes.back().toStdString();
  EXPECT_TRUE(boxes.front().contains(QLatin1String("does not match the workflow color space"))) << boxes.front().toStdString();
  EXPECT_EQ(first->testChartInfo()->colorSpace, 1);
  EXPECT_EQ(first->testChartInfo()->getCorePatches().size(), 100);
}

TEST_F(FilmChartOnTheFrame, ChartFilesAreExportedImportedAndDroppedSafely) {
  enterFirstChart(0);
  ASSERT_EQ(makeFirstChart(0, 100), 100);
  first->setPaperFormat(2);
  enterStep();
  QSignalSpy green(page, &TransmissiveTestChartView::sgWorkflowStepSetGreen);

  const QString saved = folder + "/First Chart.t1xf";
  answers.push_back(saved);
  ui().exportTestChartDataBtn->click();
  ASSERT_EQ(dialogs.size(), 1);
  EXPECT_TRUE(dialogs.last().startsWith(QLatin1String("Save File|")));
  EXPECT_TRUE(dialogs.last().endsWith(QLatin1String("Transmissive Test Chart.t1xf|Test Chart Files (*.t1xf)")));
  ASSERT_TRUE(QFileInfo::exists(saved));
  ASSERT_EQ(green.count(), 1);
  EXPECT_EQ(green.first().at(0).value<Step>(), Step::TransmissiveTestChart1);

  // A refused filter: the box, nothing marked.
  chosenFilter = QStringLiteral("Images (*.tif)");
  answers.push_back(folder + "/refused.t1xf");
  ui().exportTestChartDataBtn->click();
  EXPECT_FALSE(QFileInfo::exists(folder + "/refused.t1xf"));
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), QStringLiteral("Error|Unable to save test chart"));
  chosenFilter.clear();
  EXPECT_EQ(green.count(), 1);

  // A foreign file: the warning, the record unchanged.
  TestChartInfo& chart = *first->testChartInfo();
  const QString foreign = folder + "/foreign.t1xf";
  {
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?><other/>");
  }
  page->onLoadInTestChartPage(foreign);
  EXPECT_TRUE(boxes.back().endsWith(QLatin1String("|Cannot load test chart file")));
  EXPECT_EQ(chart.getCorePatches().size(), 100);
  EXPECT_EQ(green.count(), 1);

  // The import reads the exported chart back into an emptied record.
  chart.getCorePatches().clear();
  answers.push_back(saved);
  ui().importTestChartDataBtn->click();
  EXPECT_TRUE(dialogs.last().startsWith(QLatin1String("Select Test Chart|")));
  EXPECT_EQ(chart.getCorePatches().size(), 100);
  EXPECT_EQ(green.count(), 2);

  // A dropped ".txf" URL with a blank reaches the loader whole (it first
  // offers the copy into the assets); other files are ignored unasked.
  const QString dropped = folder + "/Dropped Chart.txf";
  ASSERT_TRUE(QFile::copy(saved, dropped));
  const int asked = questions.size();
  for (const QString& path : {folder + "/ignored.pdf", dropped}) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject*>(page)->event(&drop);
  }
  ASSERT_EQ(questions.size(), asked + 1);
  EXPECT_TRUE(questions.last().startsWith(QLatin1String("Would you like to copy this file")));
}
