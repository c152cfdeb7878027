// The control wedge page of the printer QA workflow over the program's chart
// model and print-QA settings: the picture, instruments and save formats of
// each wedge, the artwork copies, the paper orientation and the disabled
// layout controls.
#include "core/ColorValue.h"
#include "charts/ControlWedgeView.h"
#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/DeviceSDKWrapper.h"
#include "widgets/KvShrinkWidget.h"
#include "core/Patch.h"
#include "core/PrinterQAInfo.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "charts/tests/TestChartPageSupport.h"
#include "TestSupport.h"
#include "workflow/WorkFlow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

class ControlWedgePage : public ChartPageFixture {
 protected:
  void SetUp() override {
    ChartPageFixture::SetUp();
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterQA, 1);
    qaSettings = std::make_unique<ReferenceQASettingsModel>(&wrapper, &chart(), &qaInfo);
    wedgePage = std::make_unique<ControlWedgeView>(model.get(), qaSettings.get());
  }
  void TearDown() override {
    wedgePage.reset();
    qaSettings.reset();
    ChartPageFixture::TearDown();
  }
  void showWedge(int type) {
    qaInfo.controlWedgeType = type;
    wedgePage->hide();
    wedgePage->resize(1100, 800);
    wedgePage->show();
  }
  // The page as the test chart page's own handling reaches it.
  TestChartView& asPage() { return *wedgePage; }
  QStringList comboItems() const {
    QStringList items;
    for (int i = 0; i < wedgePage->form().deviceTypeComboBox->count(); ++i)
      items << wedgePage->form().deviceTypeComboBox->itemText(i);
    return items;
  }

  PrinterQAInfo qaInfo;
  std::unique_ptr<ReferenceQASettingsModel> qaSettings;
  std::unique_ptr<ControlWedgeView> wedgePage;
};

QStringList namesOf(const QList<int>& codes) {
  const MeasurementDeviceMap_t names = DeviceSDKWrapper::chartInstrumentNamesForWorkflow(WorkflowKind::PrinterQA);
  QStringList out;
  for (int code : codes)
    out << names.value(MeasurementDevice(code));
  return out;
}

QByteArray bytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Per wedge type: the picture, the instrument choice and the save filters.
TEST_F(ControlWedgePage, EachWedgeHasItsPictureInstrumentsAndFormats) {
  const QString tiff = "TIFF Files (*.tif)", pdf = "Adobe PDF Files (*.pdf)", eps = "EPS Files (*.eps)";
  const QList<int> handhelds = {0, 1, 7, 8, 4, 6}, readers = {14, 13, 12, 11};
  struct Case {
    int type;
    QString picture;
    bool combo;
    QList<int> devices;
    QStringList filters;
  };
  const Case cases[] = {
      {0, "IDEAlliance-Wedge-2013-(Qe)-900x114.png", true, handhelds, {eps, tiff, pdf}},
      {1, "IDEAlliance-Wedge-2013-(Sorta)-900x802.png", true, readers, {eps, tiff, pdf}},
      {2, "IDEAlliance tc2011_R_Sorta.png", true, readers, {tiff, pdf}},
      {3, "Idealliance LFP Digital Control Strip 2019 (ZaDav3 PLUS).png", true, {1, 8}, {tiff, pdf}},
      {4, "IT8.7-4 CMYK random 1P QeSorta-548x900.png", true, readers, {tiff, pdf}},
      {5, "P2P25Xa-Wedge-413x900.png", true, readers, {tiff}},
      {8, "FOGRA-Mediaedge3-AED-900x416.png", true, handhelds, {tiff, eps}},
      {9, "FOGRA-Mediaedge3-ED-900x416.png", true, handhelds, {tiff, eps}},
      {10, "FOGRA-Mediaedge3-LFP-900x383.png", true, handhelds, {tiff, pdf}},
      {11, "japan_color_control_strip_54_Zadav_pixmap.png", true, {0, 1, 4}, {tiff, pdf}},
      {12, "japan_color_control_strip_54_Zadav_pixmap.png", true, {7, 8, 6}, {tiff, pdf}},
      {13, "japan_color_control_strip_54_QeSorta_pixmap.png", false, {11}, {tiff, pdf}},
      {14, "", true, {7, 6}, {tiff, pdf}},
      {15, "JPC974 1.png", false, readers, {tiff}},
  };
  for (const Case& c : cases) {
    showWedge(c.type);
    EXPECT_EQ(wedgePage->wedgeImage(), c.picture.isEmpty() ? QString() : ":/printerqa/" + c.picture) << c.type;
    if (!c.picture.isEmpty())
      EXPECT_TRUE(QFileInfo::exists(wedgePage->wedgeImage())) << c.type;
    EXPECT_EQ(wedgePage->form().deviceTypeComboBox->isEnabled(), c.combo) << c.type;
    EXPECT_EQ(comboItems(), namesOf(c.devices)) << c.type;
    EXPECT_EQ(asPage().getSaveAsFilters(), c.filters.join('\n')) << c.type;
  }
  // Without artwork: the last picture stays; every instrument but 3 and 5.
  QList<int> all;
  for (auto code : DeviceSDKWrapper::chartInstrumentNamesForWorkflow(WorkflowKind::PrinterQA).keys())
    if (code != 3 && code != 5) all << int(code);
  for (int type : {6, 7, -1, 16}) {
    showWedge(type);
    EXPECT_EQ(wedgePage->wedgeImage(), ":/printerqa/JPC974 1.png") << type;
    EXPECT_TRUE(wedgePage->form().deviceTypeComboBox->isEnabled()) << type;
    EXPECT_EQ(comboItems(), namesOf(all)) << type;
    EXPECT_EQ(asPage().getSaveAsFilters(), eps) << type;
  }
}

TEST_F(ControlWedgePage, TheProofChartShowsThePictureOfTheCurrentPage) {
  makeChart(chart(), 1674, 13);
  ASSERT_GT(model->createTestChart(0), 0);
  model->getPageImage(1, 200, 260);
  model->setCurrentPage(2);
  showWedge(15);
  EXPECT_EQ(wedgePage->wedgeImage(), ":/printerqa/JPC974 2.png");
}

// The artwork of the formats that are not read back (PDF, EPS) is copied
// exactly as the resources hold it; the TIFF is laid out from the wedge
// (below).
TEST_F(ControlWedgePage, SavingCopiesTheArtworkByteForByte) {
  QTemporaryDir folder;
  struct Case {
    int type, format;
    QString resource;
  };
  for (const Case& c : {Case{8, 2, "MKV30AED.eps"}, Case{2, 1, "IDEAlliance tc2011_R_Sorta.pdf"},
                        Case{3, 1, "Idealliance LFP Digital Control Strip 2019 (ZaDav3 PLUS).pdf"},
                        Case{9, 2, "MKV30_ED.eps"}}) {
    qaInfo.controlWedgeType = c.type;
    const QString saved = folder.filePath(QStringLiteral("wedge %1 %2.out").arg(c.type).arg(c.format));
    ASSERT_TRUE(asPage().saveTestChartImage(saved, c.format)) << c.type;
    const QByteArray artwork = bytesOf(":/printerqa/" + c.resource);
    EXPECT_FALSE(artwork.isEmpty()) << c.resource.toStdString();
    EXPECT_EQ(bytesOf(saved), artwork) << c.resource.toStdString();
  }
  // No such artwork: no extension, no resource, no file.
  qaInfo.controlWedgeType = 2;
  EXPECT_FALSE(asPage().saveTestChartImage(folder.filePath("none.tif"), 3));
  EXPECT_FALSE(QFileInfo::exists(folder.filePath("none.tif")));
  EXPECT_FALSE(asPage().saveTestChartImage(QStringLiteral("/no/such/folder/wedge.tif"), 0));
  for (int type : {6, 7, -1, 16}) {
    qaInfo.controlWedgeType = type;
    EXPECT_FALSE(asPage().saveTestChartImage(folder.filePath("unknown.eps"), 2));
    EXPECT_TRUE(mainLogHas(QStringLiteral("Unknown control wedge type %1.").arg(type))) << type;
  }
  EXPECT_FALSE(QFileInfo::exists(folder.filePath("unknown.eps")));
}

// The TIFF the page saves is a chart page: press-chart lays it on the
// virtual press, so the wedge can be printed and read as the page's own
// print path (the page itself has no Print button in print QA).
TEST_F(ControlWedgePage, TheSavedTiffIsLaidOnThePressByPressChart) {
  QTemporaryDir folder;
  const QString tool = QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/MacOS/press-chart");
  ASSERT_TRUE(QFileInfo(tool).isExecutable()) << tool.toStdString();
  const std::unique_ptr<WorkFlow> workflow(WorkFlow::createInstance(WorkflowKind::PrinterQA));
  ASSERT_NE(workflow, nullptr);
  for (int type : {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 15}) {
    SCOPED_TRACE(type);
    qaInfo.controlWedgeType = type;
    qaSettings->loadControlWedge(type, true);
    const QString saved = folder.filePath(QStringLiteral("wedge %1.tif").arg(type));
    ASSERT_TRUE(asPage().saveTestChartImage(saved, 0));
    QStringList files{saved};
    if (type == 15) files = QStringList{folder.filePath("wedge 15 1.tif"), folder.filePath("wedge 15 2.tif")};
    QProcess press;
    press.start(tool, files);
    ASSERT_TRUE(press.waitForFinished(30000));
    EXPECT_EQ(press.exitCode(), 0) << press.readAllStandardError().toStdString();
  }
}

// The saved TIFF of every wedge with artwork of its own is the wedge as the
// print QA lays it out (in rows, in strips, on the readers' sheets, on the
// proof chart's two pages): at each place the layout puts a patch (its page,
// row and column), the picture has that patch's target inks, so a print of
// it reads as the wedge and no other, every patch of it.
TEST_F(ControlWedgePage, TheSavedWedgeTiffHoldsEachPatchsInksWhereTheLayoutPutsIt) {
  QTemporaryDir folder;
  // The wedge is laid out for the print-QA workflow.
  const std::unique_ptr<WorkFlow> workflow(WorkFlow::createInstance(WorkflowKind::PrinterQA));
  ASSERT_NE(workflow, nullptr);
  struct Case {
    int type, patches, pages;
  };
  for (const Case& c : {Case{0, 84, 1}, Case{1, 84, 1}, Case{2, 1650, 1}, Case{3, 84, 1}, Case{4, 1617, 1},
                        Case{5, 300, 1}, Case{8, 72, 1}, Case{9, 72, 1}, Case{10, 72, 1}, Case{11, 54, 1},
                        Case{12, 54, 1}, Case{13, 54, 1}, Case{15, 1679, 2}}) {
    const int type = c.type;
    SCOPED_TRACE(type);
    qaInfo.controlWedgeType = type;
    qaSettings->loadControlWedge(type, true);
    const QList<KvCT::Patch>& patches = chart().getCorePatches();
    ASSERT_EQ(patches.size(), c.patches);
    const QString saved = folder.filePath(QStringLiteral("wedge %1.tif").arg(type));
    ASSERT_TRUE(asPage().saveTestChartImage(saved, 0));
    int found = 0;
    for (int page = 1; page <= c.pages; ++page) {
      SCOPED_TRACE(page);
      const QString file = c.pages == 1 ? saved : folder.filePath(QStringLiteral("wedge %1 %2.tif").arg(type).arg(page));
      TIFF* tif = TIFFOpen(QFile::encodeName(file).constData(), "r");
      ASSERT_NE(tif, nullptr) << file.toStdString();
      uint32_t width = 0, height = 0;
      TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
      TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
      const char* description = nullptr;
      ASSERT_TRUE(TIFFGetField(tif, TIFFTAG_IMAGEDESCRIPTION, &description));
      int rows = 0, columns = 0;
      ASSERT_EQ(std::sscanf(description, "patch-grid/1 rows=%d columns=%d ", &rows, &columns), 2) << description;
      ASSERT_GT(rows * columns, 0);
      std::vector<std::vector<unsigned char>> lines(height, std::vector<unsigned char>(size_t(TIFFScanlineSize(tif))));
      for (uint32_t y = 0; y < height; ++y) ASSERT_EQ(TIFFReadScanline(tif, lines[y].data(), y, 0), 1);
      TIFFClose(tif);
      for (int k = 0; k < patches.size(); ++k) {
        const KvCT::Patch& patch = patches[k];
        int at = std::max(1, patch.location().page()), row = patch.location().row(), column = patch.location().column();
        // The chart reader's proof chart is read as the reader reads it,
        // wherever the wedge step placed it: each page column by column,
        // 35 patches to a column and 24 columns to a page.
        if (type == 15) {
          at = k / 840 + 1;
          row = k % 840 % 35;
          column = k % 840 / 35;
        }
        if (at != page) continue;
        ASSERT_TRUE(row >= 0 && row < rows && column >= 0 && column < columns) << row << " " << column;
        ++found;
        KvCT::ColorValue* target = nullptr;
        ASSERT_TRUE(patch.targetColor(KvCT::KvCS_CMYK, target) && target);
        const size_t x = size_t((column + 0.5) * width / columns), y = size_t((row + 0.5) * height / rows);
        for (size_t ink = 0; ink < 4; ++ink)
          ASSERT_EQ(int(lines[y][x * 4 + ink]), int(std::lround(target->coordinates()[ink] * 2.55)))
              << "row " << row << " column " << column << " ink " << ink;
      }
    }
    EXPECT_EQ(found, c.patches);
  }
}

// The two pages of the proof chart get " 1" and " 2" before the chosen
// name's own suffix, whatever its length.
TEST_F(ControlWedgePage, TheTwoProofPagesAreNumberedBeforeTheSuffix) {
  QTemporaryDir folder;
  const std::unique_ptr<WorkFlow> workflow(WorkFlow::createInstance(WorkflowKind::PrinterQA));
  ASSERT_NE(workflow, nullptr);
  qaInfo.controlWedgeType = 15;
  qaSettings->loadControlWedge(15, true);
  ASSERT_TRUE(asPage().saveTestChartImage(folder.filePath("Pages.tif"), 0));
  const QByteArray first = bytesOf(folder.filePath("Pages 1.tif")), second = bytesOf(folder.filePath("Pages 2.tif"));
  ASSERT_FALSE(first.isEmpty());
  ASSERT_NE(first, second);
  struct Case {
    QString chosen, one, two;
  };
  for (const Case& c : {Case{"Proof.tif", "Proof 1.tif", "Proof 2.tif"},
                        Case{"Proof.tiff", "Proof 1.tiff", "Proof 2.tiff"},
                        Case{"Proof.v2.tf", "Proof.v2 1.tf", "Proof.v2 2.tf"}}) {
    ASSERT_TRUE(asPage().saveTestChartImage(folder.filePath(c.chosen), 0)) << c.chosen.toStdString();
    EXPECT_EQ(bytesOf(folder.filePath(c.one)), first) << c.one.toStdString();
    EXPECT_EQ(bytesOf(folder.filePath(c.two)), second) << c.two.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(c.chosen)));
  }
  QDir sub(folder.filePath("in.folder"));
  ASSERT_TRUE(sub.mkpath("."));
  ASSERT_TRUE(asPage().saveTestChartImage(sub.filePath("Proof"), 0));
  EXPECT_EQ(bytesOf(sub.filePath("Proof 1")), first);
  EXPECT_EQ(bytesOf(sub.filePath("Proof 2")), second);
}

// The generated proof chart is saved as any test chart.
TEST_F(ControlWedgePage, TheGeneratedProofChartIsSavedAsATestChart) {
  QTemporaryDir folder;
  makeChart(chart(), 300, 7);
  ASSERT_GT(model->createTestChart(0), 0);
  qaInfo.controlWedgeType = 14;
  const QString saved = folder.filePath("proof.tif");
  EXPECT_TRUE(asPage().saveTestChartImage(saved, 0));
  EXPECT_FALSE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ControlWedgePage, PaperOrientationSaveButtonAndDisabledLayout) {
  struct Case {
    int device, patches;
    bool selected;
    int orientation;
  };
  for (const Case& c : {Case{14, 72, true, 0}, Case{12, 72, true, 0}, Case{13, 72, true, 1}, Case{14, 73, true, 1},
                        Case{14, 72, false, 1}}) {
    makeChart(chart(), c.patches, c.device);
    chart().controlWedgeSelected = c.selected;
    model->setMeasurementDevice(c.device);
    showWedge(1);
    EXPECT_EQ(model->getPaperOrientation(), c.orientation) << c.device << " " << c.patches << " " << c.selected;
    if (c.selected)
      EXPECT_TRUE(wedgePage->form()._btnSaveAs->isEnabled());
  }
  asPage().onUpdateView();
  EXPECT_FALSE(wedgePage->form().pageBackButton->isVisible());
  EXPECT_FALSE(wedgePage->form().pageForwardButton->isVisible());
  EXPECT_FALSE(wedgePage->form().paperFormatComboBox->isEnabled());
  EXPECT_FALSE(wedgePage->form().patchLayoutWidget->isEnabled());
  EXPECT_FALSE(wedgePage->form().chbLegacyCharts->isEnabled());
  EXPECT_EQ(wedgePage->objectName(), "_controlWedgeView");
  if (!qEnvironmentVariableIsEmpty("VDT_SAVE_PAGE_PNG"))
    wedgePage->grab().save(qEnvironmentVariable("VDT_SAVE_PAGE_PNG"));
}

namespace {

// Reaches the page's instrument state as the base page's handling does.
class ProbedWedgePage : public ControlWedgeView {
 public:
  using ControlWedgeView::ControlWedgeView;
  void prepare(int current) {
    fillDeviceTypeComboBox();
    currentDevice = current;
    availableDevices.clear();
  }
};

} // namespace

// An arriving instrument is adopted only when the wedge offers it; an
// instrument already chosen is what is recorded.
TEST_F(ControlWedgePage, AnArrivingInstrumentIsAdoptedOnlyWhenTheWedgeOffersIt) {
  KorvelDevice::DeviceController* handheld =
      KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav());
  ASSERT_NE(handheld, nullptr);
  ProbedWedgePage probe(model.get(), qaSettings.get());
  ASSERT_EQ(probe.measurementDeviceOf(handheld), 0);
  struct Case {
    int wedge, current;
    QList<int> available;
    int device;
  };
  for (const Case& c : {Case{0, -1, {0}, 0}, Case{1, -1, {}, 12}, Case{0, 7, {7}, 12}}) {
    qaInfo.controlWedgeType = c.wedge;
    model->setMeasurementDevice(12);
    probe.prepare(c.current);
    probe.deviceControllerAvailabilityChanged(handheld, true);
    probe.deviceControllerAvailabilityChanged(handheld, true);
    EXPECT_EQ(probe.devicesAvailable(), c.available) << c.wedge << " " << c.current;
    EXPECT_EQ(model->getMeasurementDevice(), c.device) << c.wedge << " " << c.current;
  }
}
