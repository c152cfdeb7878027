// The printer test chart page's files and controls over the program's chart
// model: drops, import, chart and image saving, the page-file names, the
// mirrored print pages, the layout controls and the warning rows.
#include "instruments/DeviceSDKWrapper.h"
#include "engine/EnginePictures.h"
#include "settings/OndranaSettings.h"
#include "core/PaperSizes.h"
#include "charts/tests/TestChartPageSupport.h"
#include "TestSupport.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "settings/WorkspaceUtilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QUrl>

#include <tiffio.h>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A chart of the chart reader saved as a chart file in the workspace's test
// charts folder (so that loading it offers no copy).
QString savedChartFile(TestChartModel& model, TestChartInfo& chart, const QString& name, int patches) {
  // Device 13 and the save below leave the caller's record filled, so a test that wants to see the
  // file load must reset the record first.
  makeChart(chart, patches, 13);
  model.createTestChart(0);
  QDir().mkpath(WorkspaceUtilities::testChartsPath(1));
  const QString path = WorkspaceUtilities::testChartsPath(1) + name;
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in a
  // function that returns a string.
  EXPECT_TRUE(model.saveTestChart(path, QStringLiteral("Test chart files (*.txf)")));
  return path;
}

// Lays the chart out and draws its first page, which counts its pages.
int layOut(TestChartModel& model) {
  // A failed layout gives 0, so a caller that asserts a page count stops there and does not go on
  // with a count no layout stands behind.
  if (model.createTestChart(0) <= 0) return 0;
  model.getPageImage(1, 200, 260);
  return model.getNumberOfPages();
}

// The event keeps a pointer to the MIME data and does not own it. Both live on this stack, which
// is enough because the page handles the drop before event() returns.
void dropUrls(TestChartView& page, const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Straight to the page: outside a real drag the application would not
  // deliver it.
  static_cast<QObject&>(page).event(&drop);
}

// A CMYK page with ink names and a resolution: column x holds cyan x.
QString writeCmykPage(const QString& path, uint32_t width, uint32_t height) {
  TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 4);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  TIFFSetField(tif, TIFFTAG_INKSET, INKSET_CMYK);
  TIFFSetField(tif, TIFFTAG_NUMBEROFINKS, 4);
  // The ink names lie back to back, each ended by a NUL. The literal adds one NUL of its own, so
  // sizeof is 27 and the length passed on is 26, which is 5 + 8 + 7 + 6 bytes.
  static const char names[] = "Cyan\0Magenta\0Yellow\0Black\0";
  TIFFSetField(tif, TIFFTAG_INKNAMES, int(sizeof(names) - 1), names);
  TIFFSetField(tif, TIFFTAG_XRESOLUTION, 150.0f);
  TIFFSetField(tif, TIFFTAG_YRESOLUTION, 150.0f);
  TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  // One interleaved row, four bytes to a pixel, as the contiguous planar setting above promises.
  std::vector<uint8_t> line(width * 4);
  for (uint32_t row = 0; row < height; ++row) {
    for (uint32_t x = 0; x < width; ++x) {
      // Cyan tells the column and magenta the row, so a pixel read back shows where it came from:
      // pixel 5 of row 2 is 5, 2, 7, 200. The values wrap at 256, so a wider page would no longer
      // have distinct columns.
      line[x * 4] = uint8_t(x);
      line[x * 4 + 1] = uint8_t(row);
      line[x * 4 + 2] = 7;
      line[x * 4 + 3] = 200;
    }
    TIFFWriteScanline(tif, line.data(), row, 0);
  }
  // Closing writes out the TIFF's directory; the page cannot be read back by path before this.
  TIFFClose(tif);
  return path;
}

}  // namespace

// The comparison is case-sensitive and takes the last suffix: "my.chart.eps" gives 2, while
// "Chart.PDF", "Chart.tiff" and a bare "Chart" fall back to 0, the value of ".tif".
TEST(TestChartPage, ImageFormatsComeFromTheExactSuffix) {
  const struct {
    const char* name;
    int format;
  } cases[] = {{"Chart.tif", 0},  {"Chart.pdf", 1}, {"Chart.eps", 2},   {"Chart.PDF", 0},
               {"Chart.tiff", 0}, {"Chart", 0},     {"my.chart.eps", 2}};
  for (const auto& c : cases) EXPECT_EQ(TestChartView::imageFormatForFileName(c.name), c.format) << c.name;
}

// Counts of 0 and 1 leave the name as it is. With more pages, page and count go in front of the
// last suffix, so page 2 of 3 of "Chart.x.tif" is "Chart.x_2_3.tif", and the dot in the folder
// name "/a.b" must not be mistaken for a suffix.
TEST(TestChartPage, PageFilesCarryPageAndCount) {
  EXPECT_EQ(TestChartView::pageFileNames("/a/Chart.tif", 0), QStringList{"/a/Chart.tif"});
  EXPECT_EQ(TestChartView::pageFileNames("/a/Chart.tif", 1), QStringList{"/a/Chart.tif"});
  EXPECT_EQ(TestChartView::pageFileNames("/a.b/Chart.x.tif", 3),
            (QStringList{"/a.b/Chart.x_1_3.tif", "/a.b/Chart.x_2_3.tif", "/a.b/Chart.x_3_3.tif"}));
}

// The picture is mirrored in its own file, so the test reads the same path again and checks first
// the tags, then the pixels.
TEST(TestChartPage, MirroringKeepsInksNamesAndResolution) {
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("mirror"));
  const QString path = writeCmykPage(folder + "/page.tif", 40, 3);
  ASSERT_TRUE(mirrorEnginePicture(path));
  TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
  ASSERT_NE(tif, nullptr);
  // TIFFGetField writes through untyped variable arguments. These must be 16-bit integers and the
  // resolutions floats, or the library would write past them or leave them half filled.
  uint16_t samples = 0, photometric = 0, unit = 0, compression = 0;
  float x = 0, y = 0;
  // This will point into memory owned by the open TIFF, so the names have to be compared before
  // TIFFClose.
  const char* names = nullptr;
  TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
  TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
  TIFFGetField(tif, TIFFTAG_XRESOLUTION, &x);
  TIFFGetField(tif, TIFFTAG_YRESOLUTION, &y);
  TIFFGetField(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
  ASSERT_TRUE(TIFFGetField(tif, TIFFTAG_INKNAMES, &names));
  EXPECT_EQ(samples, 4);
  EXPECT_EQ(photometric, PHOTOMETRIC_SEPARATED);
  EXPECT_EQ(compression, COMPRESSION_LZW);
  EXPECT_EQ(x, 150.0f);
  EXPECT_EQ(y, 150.0f);
  EXPECT_EQ(unit, RESUNIT_INCH);
  // The length is given on both sides because a plain C string would end at the first NUL, and the
  // comparison would cover "Cyan" alone.
  EXPECT_EQ(QByteArray(names, 26), QByteArray("Cyan\0Magenta\0Yellow\0Black\0", 26));
  std::vector<uint8_t> line(40 * 4);
  for (uint32_t row = 0; row < 3; ++row) {
    ASSERT_GE(TIFFReadScanline(tif, line.data(), row, 0), 0);
    for (uint32_t col = 0; col < 40; ++col) {
      // Column 0 now holds 39 and column 39 holds 0. The unchanged row number in magenta shows
      // that rows were not swapped, and the 200 in black that the four inks of a pixel kept their
      // order.
      EXPECT_EQ(line[col * 4], 39 - col) << row << "," << col;
      EXPECT_EQ(line[col * 4 + 1], row);
      EXPECT_EQ(line[col * 4 + 3], 200);
    }
  }
  TIFFClose(tif);
  // Twice is the page itself again; something that is no TIFF stays as it is.
  ASSERT_TRUE(mirrorEnginePicture(path));
  // The left edge tells the two states apart: after one mirroring its cyan is 39, after two it is
  // 0 again, as in the freshly written page.
  EXPECT_EQ(enginePictureFromFile(path).pixelColor(0, 0),
            enginePictureFromFile(writeCmykPage(folder + "/b.tif", 40, 3)).pixelColor(0, 0));
  QFile text(folder + "/no.tif");
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a picture");
  text.close();
  EXPECT_FALSE(mirrorEnginePicture(text.fileName()));
  // A refusal must leave the input byte for byte as it was and no ".mirrored" file beside it.
  EXPECT_EQ(vdt::test::readFile(text.fileName()), QByteArray("not a picture"));
  EXPECT_FALSE(QFileInfo::exists(text.fileName() + ".mirrored"));
}

using TestChartPageFiles = ChartPageFixture;

// The file name carries two difficulties at once: a suffix in capitals, which a drop accepts
// though the import dialog does not, and a "#", which is encoded in a URL and has to be decoded
// before the file can be opened.
TEST_F(TestChartPageFiles, DropsLoadChartFilesByTheirDecodedLocalPath) {
  const QString path = savedChartFile(*model, chart(), QStringLiteral("Drop #1.TXF"), 40);
  TestChartView& view = makePage();
  QSignalSpy green(&view, &TestChartView::sgWorkflowStepSetGreen);
  // Saving the file left 40 patches in the record. Emptied here, the 40 found further down can
  // have come from the dropped file alone.
  chart().reset();
  // Other files and other URLs do nothing.
  dropUrls(view, {QUrl::fromLocalFile(path.left(path.size() - 4) + ".cxf")});
  dropUrls(view, {QUrl::fromLocalFile(QStringLiteral("/tmp/profile.icc"))});
  // The suffix is right here, but the URL is not a local file.
  dropUrls(view, {QUrl(QStringLiteral("https://example.org/chart.txf"))});
  EXPECT_EQ(green.count(), 0);
  EXPECT_EQ(chart().getNumberCorePatches(), 0);
  // The URL's text carries the "#" encoded.
  ASSERT_TRUE(QUrl::fromLocalFile(path).toString().contains(QLatin1String("%23")));
  dropUrls(view, {QUrl::fromLocalFile(path)});
  EXPECT_EQ(chart().getNumberCorePatches(), 40);
  EXPECT_EQ(view.form()._testChartLabel->text(), "Drop #1");
  // One successful load reports two steps, the patch set before the test chart. The count is exact
  // because the refused drops above reported none.
  ASSERT_EQ(green.count(), 2);
  EXPECT_EQ(green.at(0), (QList<QVariant>{QVariant::fromValue(Step::PatchSet), true}));
  EXPECT_EQ(green.at(1), (QList<QVariant>{QVariant::fromValue(Step::TestChart), true}));
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(TestChartPageFiles, UnreadableChartsAndREZRefusalsAreTold) {
  TestChartView& view = makePage();
  QSignalSpy green(&view, &TestChartView::sgWorkflowStepSetGreen);
  QDir().mkpath(WorkspaceUtilities::testChartsPath(1));
  const QString broken = WorkspaceUtilities::testChartsPath(1) + "broken.txf";
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<no chart/>");
  file.close();
  // A file that is there but holds no chart and a file that does not exist end in the same
  // message, one box for each drop, and no step turns green.
  view.onTestChartDropped(broken);
  view.onTestChartDropped(WorkspaceUtilities::testChartsPath(1) + "missing.txf");
  const QString app = Customization::instance()->applicationName();
  EXPECT_EQ(boxes, (QStringList{app + "|Cannot load test chart file", app + "|Cannot load test chart file"}));
  EXPECT_EQ(green.count(), 0);

  // A handheld's chart in the REZ workflow.
  const QString handheld = savedChartFile(*model, chart(), QStringLiteral("Spot.txf"), 20);
  // The helper has already written the chart for device 13. It is saved again over the same file
  // for device 10, and the workflow changes after that, so it is the load and not the save that
  // meets the REZ workflow's rule.
  chart().setMeasurementDevice(10);
  ASSERT_TRUE(model->saveTestChart(handheld, QStringLiteral("Test chart files (*.txf)")));
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileREZ, 1);
  // The two boxes of the unreadable files would otherwise still be in the list compared below.
  boxes.clear();
  view.onTestChartDropped(handheld);
  EXPECT_EQ(boxes, QStringList{app + "|Cannot load test chart for any other device than Sorta, SortaXL or ZaDav 2 in "
                                     "REZ Workflow."});
}

// Import compares the suffix exactly, unlike a drop. Its caption, filter and starting folder
// follow the current workflow.
TEST_F(TestChartPageFiles, ImportTakesExactTxfNamesFromTheWorkflowsFolder) {
  const QString chartFile = savedChartFile(*model, chart(), QStringLiteral("Imported.txf"), 30);
  const QString capitals = WorkspaceUtilities::testChartsPath(1) + "Capitals.TXF";
  // The copy has the same readable content, so when it does not load, its name is the reason.
  QFile::copy(chartFile, capitals);
  TestChartView& view = makePage();
  chart().reset();
  // A press meant for the patch set step is not this page's: no dialog opens.
  view.onImportButtonPressed(Step::PatchSet);
  EXPECT_TRUE(dialogs.empty());
  // The answers are taken in this order: the first press gets the name in capitals and leaves the
  // record empty, the second gets the exact name and loads 30 patches.
  answers = {capitals, chartFile};
  view.onImportButtonPressed(Step::TestChart);
  EXPECT_EQ(chart().getNumberCorePatches(), 0);
  view.onImportButtonPressed(Step::TestChart);
  EXPECT_EQ(chart().getNumberCorePatches(), 30);
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0].mode, ChartFileDialog::Mode::Open);
  EXPECT_EQ(dialogs[0].caption, "Select Test Chart");
  EXPECT_EQ(dialogs[0].path, WorkspaceUtilities::testChartsPath(1));
  EXPECT_EQ(dialogs[0].filters, "Test Charts (*.txf )");

  // The queue of answers is empty by now, so these dialogs are cancelled. They are recorded all
  // the same, and dialogs.back() is the one the current workflow opened.
  const struct {
    int workflow;
    const char* caption;
    const char* filter;
    QString folder;
  } cases[] = {
      {7, "Select Optimization Test Chart", "Test Charts (*.txf )", WorkspaceUtilities::optimizationTestChartsPath(1)},
      {9, "Select Test Chart", "Test Charts (*.txf )", WorkspaceUtilities::linearizationTestChartsPath(1)},
      {13, "Select Wedge Layout", "Wedge Layouts (*.txf )", WorkspaceUtilities::wedgeLayoutsPath(1)}};
  for (const auto& c : cases) {
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflow), 1);
    view.onImportButtonPressed(Step::TestChart);
    EXPECT_EQ(dialogs.back().caption, c.caption) << c.workflow;
    EXPECT_EQ(dialogs.back().filters, c.filter) << c.workflow;
    EXPECT_EQ(dialogs.back().path, c.folder) << c.workflow;
  }
}

TEST_F(TestChartPageFiles, SavingProposesTheTitleInTheWorkflowsFolder) {
  makeChart(chart(), 30, 0);
  TestChartView& view = makePage();
  QSignalSpy rebuild(&view, &TestChartView::sgRebuildAssetView);
  // Without a title on the page the proposed name is "My test chart.txf".
  view.form()._testChartLabel->clear();
  view.onSaveButtonPressed(Step::TestChart);  // cancelled
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].mode, ChartFileDialog::Mode::Save);
  EXPECT_EQ(dialogs[0].caption, "Save test chart");
  EXPECT_EQ(dialogs[0].path, WorkspaceUtilities::testChartsPath(1) + "My test chart.txf");
  EXPECT_EQ(dialogs[0].filters,
            "Test chart files (*.txf);;CxF files (*.cxf);;Ondrana CGATS(*.txt);;Custom "
            "CGATS(*.txt);;Gravenor5 CGATS(*.txt)");
  // A cancelled save has written nothing, so the asset view is not asked to rebuild.
  EXPECT_EQ(rebuild.count(), 0);

  const QString folder = vdt::test::makeTempFolder(QStringLiteral("saved"));
  answers = {folder + "/Chosen Name.txf", folder + "/no folder/x.txf"};
  chosenFilter = QStringLiteral("Test chart files (*.txf)");
  view.onSaveButtonPressed(Step::TestChart);
  // The page takes its title from the chosen file name without the suffix, and the one successful
  // save asks for one rebuild.
  EXPECT_EQ(view.form()._testChartLabel->text(), "Chosen Name");
  EXPECT_TRUE(QFileInfo::exists(folder + "/Chosen Name.txf"));
  EXPECT_EQ(rebuild.count(), 1);
  // A name typed bare is written with the kind's extension, which the asset
  // tree and the Load dialogs list.
  answers = {folder + "/TC2033", folder + "/no folder/x.txf"};
  view.onSaveButtonPressed(Step::TestChart);
  // The bare name must not exist beside the completed one; the file is written once, under
  // "TC2033.txf".
  EXPECT_FALSE(QFileInfo::exists(folder + "/TC2033"));
  EXPECT_TRUE(QFileInfo::exists(folder + "/TC2033.txf"));
  EXPECT_EQ(view.form()._testChartLabel->text(), "TC2033");
  EXPECT_EQ(rebuild.count(), 2);
  // The title is set to something other than the file name tried next, so that a change made by
  // the failing save would show.
  view.form()._testChartLabel->setText("Chosen Name");
  // Takes the second answer of the queue, whose folder does not exist, so the file cannot be
  // opened for writing.
  view.onSaveButtonPressed(Step::TestChart);
  // The box says why: the file its folder does not have.
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].startsWith("Error|Unable to save test chart: " + QDir::toNativeSeparators(folder + "/no folder/x.txf") +
                                  " could not be opened for writing: "))
      << boxes[0].toStdString();
  // A failed save leaves the page's title alone.
  EXPECT_EQ(view.form()._testChartLabel->text(), "Chosen Name");
}

TEST_F(TestChartPageFiles, PageImagesGetPageNamesAndAskBeforeOverwriting) {
  // A folder remembered from an earlier save would be where the dialog opens. Without it the first
  // dialog starts in the workflow's test charts folder, which is checked below.
  OndranaSettings::instance()->remove(QStringLiteral("SaveImagePath"));
  makeChart(chart(), 1379, 14);
  chart().setPaperFormat(16);
  // The paper format has to be set before this, since the number of pages follows from the paper.
  // The test needs more than one page, because a single page keeps the chosen name unchanged.
  const int pages = layOut(*model);
  ASSERT_GT(pages, 1);
  TestChartView& view = makePage();
  view.form()._testChartLabel->setText(QStringLiteral("Chart:1"));
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("images"));
  answers = {folder + "/Chart.tif"};
  view.onSaveAsImageButtonPressed();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].caption, "Save test chart image as");
  EXPECT_EQ(dialogs[0].filters, "TIFF Files (*.tif)\nAdobe PDF Files (*.pdf)\nEPS Files (*.eps)");
  // Over the page's window, not at the screen's centre behind it.
  EXPECT_EQ(dialogs[0].parent, &view);
  EXPECT_TRUE(dialogs[0].path.startsWith(WorkspaceUtilities::testChartsPath(1))) << dialogs[0].path.toStdString();
  // With two pages, for instance, these are "Chart_1_2.tif" and "Chart_2_2.tif".
  const QStringList files = TestChartView::pageFileNames(folder + "/Chart.tif", pages);
  for (const QString& file : files) EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
  EXPECT_TRUE(questions.isEmpty());
  // A successful save remembers its folder as the starting place of the next dialog.
  EXPECT_EQ(OndranaSettings::instance()->value("SaveImagePath").toString(), folder);

  // Declined: the dialog opens again in the stored folder; then cancelled.
  answers = {folder + "/Chart.tif"};
  answersYes = {false};
  // Page 1 is taken away while the later pages stay. The question still comes, because one page
  // file in the way is enough, and page 1 can then show whether anything was written after the
  // refusal.
  QFile::remove(files[0]);
  view.onSaveAsImageButtonPressed();
  // The question speaks of the chosen name, not of a page file.
  EXPECT_EQ(questions, QStringList{folder + "/Chart.tif already exists; over-write?"});
  EXPECT_FALSE(QFileInfo::exists(files[0]));
  // One dialog from the first save and two from this one: the declined choice, then the reopened
  // dialog, which found no answer left and was cancelled.
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_TRUE(dialogs[2].path.startsWith(folder + QDir::separator())) << dialogs[2].path.toStdString();

  // A capital PDF suffix writes TIFF pages.
  answers = {folder + "/Upper.PDF"};
  view.onSaveAsImageButtonPressed();
  // The page files keep the suffix as typed, ".PDF", although their content is TIFF.
  const QString upper = TestChartView::pageFileNames(folder + "/Upper.PDF", pages).first();
  ASSERT_TRUE(QFileInfo::exists(upper));
  // A TIFF begins with "II*" in little-endian order. In big-endian order a NUL follows "MM", so
  // only the two letters are compared.
  EXPECT_TRUE(vdt::test::readFile(upper).startsWith("II*") || vdt::test::readFile(upper).startsWith("MM"));
  EXPECT_TRUE(boxes.isEmpty());
}

// A one-page chart uses the chosen name itself, without page and count.
TEST_F(TestChartPageFiles, AOnePageChartIsSavedUnderTheChosenNameWithoutAsking) {
  makeChart(chart(), 20, 0);
  ASSERT_EQ(layOut(*model), 1);
  TestChartView& view = makePage();
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("one"));
  // The second round finds the file of the first one in place and still asks nothing. That differs
  // from a name to which the page adds the extension, where the user is asked.
  for (int round = 0; round < 2; ++round) {
    answers = {folder + "/Single.eps"};
    view.onSaveAsImageButtonPressed();
  }
  EXPECT_TRUE(QFileInfo::exists(folder + "/Single.eps"));
  EXPECT_TRUE(questions.isEmpty());
  // Nothing to draw: the user is told.
  chart().setCorePatches({});
  answers = {folder + "/Empty.tif"};
  view.onSaveAsImageButtonPressed();
  // An empty chart yields no page, and the message names the file that was chosen.
  EXPECT_EQ(boxes, QStringList{"Error|Unable to save images to " + folder + "/Empty.tif."});
}

// A name typed without an extension under a chosen filter: the filter's
// extension is added and the file is written in its format; a file of that
// name already there is asked about before it is replaced.
TEST_F(TestChartPageFiles, ANameWithoutExtensionTakesTheChosenFilterAndAsksBeforeReplacing) {
  makeChart(chart(), 20, 0);
  ASSERT_EQ(layOut(*model), 1);
  TestChartView& view = makePage();
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("typed"));
  const struct {
    const char* filter;
    const char* extension;
    // TIFF has two possible beginnings, one for each byte order; one match is enough.
    std::vector<QByteArray> starts;  // the format's first bytes
  } cases[] = {{"Adobe PDF Files (*.pdf)", "pdf", {"%PDF"}},
               {"EPS Files (*.eps)", "eps", {"%!PS"}},
               {"TIFF Files (*.tif)", "tif", {"II*", "MM"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    // The extension is part of the name as a plain word, with no dot: "Typed pdf" has no suffix
    // and becomes "Typed pdf.pdf". It also keeps the three cases from finding one another's files.
    const QString typed = folder + "/Typed " + c.extension;
    const QString written = typed + "." + c.extension;
    chosenFilter = QString::fromLatin1(c.filter);
    answers = {typed};
    view.onSaveAsImageButtonPressed();
    EXPECT_FALSE(QFileInfo::exists(typed));
    ASSERT_TRUE(QFileInfo::exists(written));
    // Kept for the end of the round, where the file written after the user's consent is compared
    // with it.
    const QByteArray first = vdt::test::readFile(written);
    EXPECT_TRUE(std::any_of(c.starts.begin(), c.starts.end(), [&](const QByteArray& s) { return first.startsWith(s); }))
        << first.left(8).toStdString();
    EXPECT_TRUE(questions.isEmpty());

    // The same name again: declined, the file stays; the dialog opens again
    // and is cancelled.
    QFile marked(written);
    // The picture is replaced by a short marker, so that even a rewrite with identical picture
    // bytes would be noticed after the refusal.
    ASSERT_TRUE(marked.open(QIODevice::WriteOnly | QIODevice::Truncate));
    marked.write("kept");
    marked.close();
    answers = {typed};
    answersYes = {false};
    view.onSaveAsImageButtonPressed();
    // The question names the file that would be replaced, with the added extension, and not the
    // name as typed.
    EXPECT_EQ(questions, QStringList{written + " already exists; over-write?"});
    EXPECT_EQ(vdt::test::readFile(written), QByteArray("kept"));
    // Accepted: replaced.
    questions.clear();
    answers = {typed};
    answersYes = {true};
    view.onSaveAsImageButtonPressed();
    EXPECT_EQ(questions, QStringList{written + " already exists; over-write?"});
    // The marker is gone, and the same chart has given the same bytes as the first time.
    EXPECT_EQ(vdt::test::readFile(written).left(first.size()), first.left(first.size()));
    // The next case begins by expecting that no question was asked.
    questions.clear();
  }
  EXPECT_TRUE(boxes.isEmpty());
}

namespace {

// A text op of a written PDF page: its size and place in points and its
// string read back from the page font's WinAnsi codes.
struct PdfText {
  double size = 0, x = 0, y = 0;
  QString text;
  // The line the text takes, as the page lays it: from its descent below
  // the baseline to its ascent above it.
  double bottom() const { return y - 0.2 * size; }
  // With bottom() this makes a line exactly one font size high: at size 10 and y 700 it runs from
  // 698 to 708. PDF coordinates grow upwards, so a greater y is higher on the page.
  double top() const { return y + 0.8 * size; }
};

// Finds texts in page content that is stored uncompressed and set by this exact sequence of
// operators. Other text is passed over silently, so a caller has to check that what it looks for
// was found.
std::vector<PdfText> pdfTexts(const QByteArray& pdf) {
  std::vector<PdfText> texts;
  // The groups are size, x, y and the string. Inside the string a backslash is taken together with
  // the character after it, so an escaped closing parenthesis does not end the match early.
  const QRegularExpression op(QStringLiteral(R"(BT /F1 ([0-9.]+) Tf ([0-9.-]+) ([0-9.-]+) Td \(((?:\\.|[^\\)])*)\) Tj ET)"));
  // Latin-1 turns each byte into one character with the same code. Read as UTF-8, the single bytes
  // above 127 would be lost before they could be translated.
  for (auto it = op.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    PdfText t{m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), QString()};
    const QString s = m.captured(4);
    for (int i = 0; i < s.size(); ++i) {
      uint code = s[i].unicode();
      if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
        // An octal escape is a backslash and three digits: "\256" is 2 * 64 + 5 * 8 + 6 = 174, or
        // 0xAE, the registered sign. The index moves on by three here and the loop adds the fourth
        // step.
        if (i + 3 < s.size() && s[i + 1].isDigit()) {
          code = s.mid(i + 1, 3).toUInt(nullptr, 8);
          i += 3;
        } else {
          // After another escape, such as "\(", the character behind the backslash is taken as it
          // is.
          code = s[++i].unicode();
        }
      }
      // WinAnsi agrees with Latin-1 except from 0x80 to 0x9F. Of that range the two dashes are
      // translated, the en dash from 0x96 and the em dash from 0x97; other codes pass through
      // unchanged.
      t.text += code == 0x96 ? QChar(0x2013) : code == 0x97 ? QChar(0x2014) : QChar(code);
    }
    texts.push_back(t);
  }
  return texts;
}

}  // namespace

// The page's header (the chart's name and the legal notice) is printed with
// its signs, the registered sign of the name and the copyright sign of the
// notice, and above the column numbers, not over them, also with the
// lowest header.
TEST_F(TestChartPageFiles, TheHeaderPrintsItsSignsAboveTheColumnNumbers) {
  makeChart(chart(), 20, 0);
  chart().setTitle(QStringLiteral("Korvel\u00AE press chart"));
  for (const int header : {0, 50, 100}) {
    SCOPED_TRACE(header);
    // Set before the layout, since the header's size decides where the texts below are placed.
    chart().setHeaderEdgeSizePercent(header);
    ASSERT_EQ(layOut(*model), 1);
    const QString path = vdt::test::makeTempFolder(QStringLiteral("header")) + QStringLiteral("/Page.pdf");
    ASSERT_EQ(model->saveTestChartImages(path, 1), 1);
    const std::vector<PdfText> texts = pdfTexts(vdt::test::readFile(path));
    // These and the column pointers point into the vector read in this round and must not be kept
    // beyond it.
    const PdfText* name = nullptr;
    const PdfText* notice = nullptr;
    std::vector<const PdfText*> columns;
    for (const PdfText& t : texts) {
      if (t.text == QStringLiteral("Korvel\u00AE press chart")) name = &t;
      if (t.text.contains(QStringLiteral("All rights reserved."))) notice = &t;
      // A column number is recognised as a text of a single character from 1 to 5. Another lone
      // digit of that range anywhere on the page would raise the count above the five expected
      // below.
      if (t.text.size() == 1 && t.text[0] >= QLatin1Char('1') && t.text[0] <= QLatin1Char('5')) columns.push_back(&t);
    }
    ASSERT_NE(name, nullptr);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->text.startsWith(QStringLiteral("\u00A9 "))) << notice->text.toStdString();
    ASSERT_EQ(columns.size(), 5u);
    for (const PdfText* column : columns) {
      // The lower edge of the header line must not lie below the upper edge of the number. A
      // notice of size 8 at y 750 ends at 748.4, and a number of size 10 at y 740 reaches 748, so
      // they clear each other by 0.4 points.
      EXPECT_GE(notice->bottom(), column->top()) << column->text.toStdString();
      EXPECT_GE(name->bottom(), column->top()) << column->text.toStdString();
    }
    // Within the header the name stands above the notice, also without overlap.
    EXPECT_GE(name->bottom(), notice->top());
  }
}

using TestChartPageControls = ChartPageFixture;

// Format 0 is the custom size and unit 2 is millimetres. The test goes from there through an
// unknown unit and inches to a listed paper size, and the later steps build on the state left by
// the earlier ones.
TEST_F(TestChartPageControls, TheRefreshShowsThePaperUnitsAndWarnings) {
  makeChart(chart(), 300, 6);
  chart().setDimensionUnit(2);
  chart().setPaperFormat(0);
  chart().setPaperOrientation(0);
  model->setCustomPageSize(90, 200, false);
  model->createTestChart(0);
  TestChartView& view = makePage();
  view.show();
  const Ui::TestChartForm& ui = view.form();
  EXPECT_EQ(view.currentDeviceCode(), 6);
  // A custom size is set by sliders and has no separate orientation, so the sliders are shown and
  // the orientation buttons are not.
  EXPECT_FALSE(ui._paperWidthSlider->isHidden());
  EXPECT_TRUE(ui._portraitButton->isHidden());
  EXPECT_EQ(ui.paperFormatComboBox->currentIndex(), 0);
  EXPECT_EQ(
      ui.paperFormatComboBox->currentText().toStdString(),
      QString("Custom Paper Size  %1 x %2 mm").arg(model->getPageWidth()).arg(model->getPageHeight()).toStdString());
  // 101.6 mm is four inches at 25.4 mm each. The check makes sure that the paper really is narrow
  // enough for the warning expected next.
  EXPECT_LT(model->getPageWidth(), 101.6);
  // Narrower than four inches for this table: the paper warning shows.
  EXPECT_FALSE(ui._paperSizeWarningLabel->isHidden());
  EXPECT_EQ(ui._paperWidthSlider->numDecimal(), 1);
  EXPECT_EQ(ui.paperDimensionUnitsComboBox->currentText(), "mm");
  EXPECT_EQ(ui._unitLabelTop->text(), "mm");
  // The label shows at least one page, even when the model has counted none.
  EXPECT_EQ(ui._pageLabel->text(), QString("Page 1 of %1").arg(qMax(1, model->getNumberOfPages())));

  // A unit the list does not know is added as "??".
  chart().setDimensionUnit(5);
  view.onUpdateView();
  EXPECT_EQ(ui.paperDimensionUnitsComboBox->currentText(), "??");
  // The two known units and the added one.
  EXPECT_EQ(ui.paperDimensionUnitsComboBox->count(), 3);
  EXPECT_EQ(ui._unitLabelHeaderLength->text(), "??");
  // The unknown unit is shown with one decimal, like millimetres.
  EXPECT_EQ(ui._paperWidthSlider->numDecimal(), 1);

  // Inches: three decimals and the inch sizes.
  view.on_paperDimensionUnitsComboBox_activated(QStringLiteral("in"));
  EXPECT_EQ(chart().getDimensionUnit(), 0);
  EXPECT_EQ(ui._unitLabePatchWidth->text(), "in");
  // The unit labels have already changed with the choice. The sliders' decimals and the list of
  // paper sizes are checked after a refresh.
  view.onUpdateView();
  EXPECT_EQ(ui._patchWidthSlider->numDecimal(), 3);
  EXPECT_TRUE(ui.paperFormatComboBox->itemText(0).endsWith(" in"));

  // A listed size hides the custom rows and shows the orientation.
  const QString letter = PaperSizes::getName(false, 16);
  view.on_paperFormatComboBox_activated(letter);
  EXPECT_EQ(chart().getPaperFormat(), 16);
  EXPECT_TRUE(ui._paperWidthSlider->isHidden());
  EXPECT_FALSE(ui._landscapeButton->isHidden());
  EXPECT_TRUE(ui._paperSizeWarningLabel->isHidden());
}

// The warning functions take the size to judge as an argument, in the chart's own unit, and do not
// read it from the layout. The minimum they compare it with depends on the instrument and the
// measurement mode.
TEST_F(TestChartPageControls, PatchWarningsNameTheInstrumentAndItsMinimum) {
  makeChart(chart(), 100, 6);
  chart().setDimensionUnit(2);
  chart().setMeasurementMode(1);
  TestChartView& view = makePage();
  const Ui::TestChartForm& ui = view.form();
  view.updateWidthWarningLabel(5.0f);
  EXPECT_FALSE(ui._patchWidthWarningLabel->isHidden());
  EXPECT_EQ(ui._patchWidthWarningLabel->text(),
            QString("The minimum patch width for scanning with the \"%1\" is 6 mm. For the best measurement results, "
                    "use spot mode for the selected patch width.")
                .arg(chart().getMeasurementDeviceName()));
  // A size equal to the minimum is accepted; the warning is for smaller ones.
  view.updateWidthWarningLabel(6.0f);
  EXPECT_TRUE(ui._patchWidthWarningLabel->isHidden());
  // Hidden, the row keeps its text.
  EXPECT_TRUE(ui._patchWidthWarningLabel->text().contains("is 6 mm"));
  // 6.5 would be enough for the width, whose minimum is 6, but not for the height, whose minimum
  // is 7.
  view.updateHeightWarningLabel(6.5f);
  EXPECT_TRUE(ui._patchHeightWarningLabel->text().contains("minimum patch height"));
  EXPECT_TRUE(ui._patchHeightWarningLabel->text().contains("is 7 mm"));
  // Dual scan on this table raises both minimums.
  chart().setMeasurementMode(2);
  // 7.2 lies between the two height minimums: it would pass the 7 of the mode before and falls
  // short of the 7.5 of dual scan.
  view.updateHeightWarningLabel(7.2f);
  EXPECT_TRUE(ui._patchHeightWarningLabel->text().contains("is 7.5 mm"));
  // An instrument without minimums never warns.
  chart().setMeasurementDevice(13);
  // So small a width would fall below either minimum seen above, so the hidden row comes from the
  // instrument.
  view.updateWidthWarningLabel(0.5f);
  EXPECT_TRUE(ui._patchWidthWarningLabel->isHidden());
}

// Slots are called directly, as the form's signals would call them, and the results are read from
// the chart record. The steps share one record and one page, so their order matters.
TEST_F(TestChartPageControls, InstrumentsModesAndOptionsReachTheRecord) {
  makeChart(chart(), 200, 6);
  TestChartView& view = makePage();
  const Ui::TestChartForm& ui = view.form();
  view.show();
  // An unknown name takes code 0; the same code changes nothing more.
  view.on_deviceTypeComboBox_activated(QStringLiteral("No such instrument"));
  EXPECT_EQ(chart().getMeasurementDevice(), 0);
  // The profile's device follows the user's choice along with the measuring device.
  EXPECT_EQ(chart().profileDevice(), 0);
  const QString reader = DeviceSDKWrapper::chartInstrumentNames().value(MeasurementDevice(14));
  view.on_deviceTypeComboBox_activated(reader);
  EXPECT_EQ(chart().getMeasurementDevice(), 14);
  EXPECT_EQ(view.currentDeviceCode(), 14);
  // The chart reader outside basic profiling offers the bar code; unsaved
  // it blocks printing and saving as.
  model->setBarCodeEnabled(true);
  view.onUpdateView();
  EXPECT_FALSE(ui.dscaBarCodeEnabledCheckBox->isHidden());
  EXPECT_FALSE(ui.lblSaveSettings->isHidden());
  EXPECT_FALSE(ui._btnPrint->isEnabled());
  EXPECT_FALSE(ui._btnSaveAs->isEnabled());
  // Tight margins clear the bar code and lock its box.
  view.form().dscaTightMarginsEnabledCheckBox->setChecked(true);
  // setChecked changes the box but does not emit released(), which comes from a real click, so the
  // slot is called by hand.
  view.on_dscaTightMarginsEnabledCheckBox_released();
  view.onUpdateView();
  EXPECT_FALSE(chart().getBarCodeEnabled());
  EXPECT_FALSE(ui.dscaBarCodeEnabledCheckBox->isEnabled());
  EXPECT_FALSE(ui.dscaBarCodeEnabledCheckBox->isChecked());
  // The chart is still unsaved, but without a bar code that no longer stops it from being printed.
  EXPECT_TRUE(ui._btnPrint->isEnabled());
  // In basic profiling the options are gone.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileEasy, 1);
  view.onUpdateView();
  EXPECT_TRUE(ui.dscaBarCodeEnabledCheckBox->isHidden());
  EXPECT_TRUE(ui.headerLengthTss->isHidden());

  // Measurement modes act only when checked.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  view.on_deviceTypeComboBox_activated(DeviceSDKWrapper::chartInstrumentNames().value(MeasurementDevice(6)));
  // The slot also runs when a mode is switched off. Acting on that would let the mode being left
  // overwrite the one just chosen.
  view.on_spotMode_clicked(false);
  EXPECT_NE(chart().getMeasurementMode(), 3);
  view.on_dualScan_clicked(true);
  EXPECT_EQ(chart().getMeasurementMode(), 2);
  // Snapped to the minimum with the dual-scan allowance.
  EXPECT_NEAR(model->getPatchWidthSetting(), model->getMinimumPatchWidth() + 2, 0.01);
  view.on_spotMode_clicked(true);
  EXPECT_EQ(chart().getMeasurementMode(), 3);
  // Spot mode brings the patch back to the bare minimum, without the 2 that dual scan had added.
  EXPECT_NEAR(model->getPatchWidthSetting(), model->getMinimumPatchWidth(), 0.01);
}

// A handheld's chart whose patches are too small for the table chosen
// instead: the page says once that it raises them, and raises them to the
// table's minimum.
TEST_F(TestChartPageControls, ChoosingAnInstrumentThatNeedsLargerPatchesWarnsOnce) {
  makeChart(chart(), 400, 4);
  chart().setDimensionUnit(2);
  // The patches need a laid-out size for device 4 first; that size is what turns out too small for
  // device 6.
  ASSERT_GT(layOut(*model), 0);
  TestChartView& view = makePage();
  view.show();
  // Work queued by showing the page is finished before the count is taken, so a confirmation from
  // it is not charged to the change of instrument.
  QCoreApplication::processEvents();
  const int before = confirmations;
  view.on_deviceTypeComboBox_activated(DeviceSDKWrapper::chartInstrumentNames().value(MeasurementDevice(6)));
  // Delivers what the choice may have queued, so that a second, late warning would be counted as
  // well.
  QCoreApplication::processEvents();
  EXPECT_EQ(confirmations - before, 1);
  EXPECT_EQ(chart().getMeasurementDevice(), 6);
  // The expected sizes are read after the change and so belong to the new instrument: its minimum
  // plus the extra the model adds for scanning.
  EXPECT_NEAR(model->getPatchWidthSetting(), model->getMinimumPatchWidth() + model->getPatchWidthScanExtra(), 0.01);
  EXPECT_NEAR(model->getPatchHeightSetting(), model->getMinimumPatchHeight() + model->getPatchHeightScanExtra(), 0.01);
}

TEST_F(TestChartPageControls, PagesStepWithinTheChartAndReturnStopsAtThePage) {
  makeChart(chart(), 1379, 14);
  const int pages = layOut(*model);
  ASSERT_GT(pages, 1);
  TestChartView& view = makePage();
  // On the first page, stepping back does nothing.
  view.on_pageBackButton_clicked();
  EXPECT_EQ(model->getCurrentPage(), 1);
  // Two clicks more than there are pages, so the run goes past the end and has to stop at the last
  // page.
  for (int i = 0; i < pages + 2; ++i) view.on_pageForwardButton_clicked();
  EXPECT_EQ(model->getCurrentPage(), pages);
  view.onUpdateColorPatchesView();
  EXPECT_FALSE(view.form().pageForwardButton->isEnabled());
  EXPECT_TRUE(view.form().pageBackButton->isEnabled());
  // Both places are filled by the one argument: on the last of two pages the label reads "Page 2
  // of 2".
  EXPECT_EQ(view.form()._pageLabel->text(), QString("Page %1 of %1").arg(pages));

  QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
  // A new event counts as accepted. The flag is cleared so that finding it set afterwards shows
  // that the page took the key; left ignored, Qt would pass the key on to a parent widget.
  ret.ignore();
  QCoreApplication::sendEvent(&view, &ret);
  EXPECT_TRUE(ret.isAccepted());
  QCoreApplication::sendEvent(&view, &enter);
  // The keypad's Enter started out accepted and comes back ignored, so the page leaves that key to
  // others.
  EXPECT_FALSE(enter.isAccepted());
}
