// The print standards that ship with each region's configuration: their
// tolerance files, the reference charts the build makes from the virtual
// press, the chart list that offers them, and a simulated print verified
// against them.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "ChartsFixture.h"
#include "ConfigurationUtilities.h"
#include "KvDeviceHelper.h"
#include "QC.h"
#include "QCGroup.h"
#include "kvChartMeasurementGrid.h"

#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <tiffio.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ostream>
#include <functional>
#include <vector>

namespace {

struct ShippedStandard {
  const char* region;
  const char* regionFolder;
  const char* name;
  QStringList levels;
  int64_t deltaEMethod;
};

void PrintTo(const ShippedStandard& standard, std::ostream* os) { *os << standard.name; }

const std::array<ShippedStandard, 2> kShipped{{
    {"EU", "1 EU", "Coated Offset EU", {"Strict", "Standard"}, 0},
    {"NA", "2 NA", "Coated Offset NA", {"Strict", "Standard", "Relaxed"}, 3},
}};

// The models of the chart list, as the page chooses them: instrument family
// and handheld generation.
struct ListedModel {
  const char* folder;
  int32_t layoutType;  // of the chart in that folder
  int family;
  qint64 lastZaDav;
  bool zaDav3LA;
};
const std::array<ListedModel, 5> kListedModels{{
    {"ZaDav", 3, 0, 1, false},
    {"ZaDav 2", 4, 0, 2, false},
    {"ZaDav 3", 6, 0, 3, false},
    {"ZaDav 3 Plus", 5, 0, 3, true},
    {"QeTarvo", 8, 1, 0, false},
}};

const QString kShippedVersions = QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Resources/versions");

// Lab of the virtual press under M0, without noise, for CMYK in percent.
QVector<double> pressLabM0(const QVector<double>& cmyk) {
  static vdt::binder::Library korvel("", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so");
  const double dots[4] = {cmyk.value(0) / 100, cmyk.value(1) / 100, cmyk.value(2) / 100, cmyk.value(3) / 100};
  double lab[3] = {0, 0, 0};
  korvel.call(VDT_FN(KvSimulatorPrintLab), dots, int64_t{0}, lab);
  return {lab[0], lab[1], lab[2]};
}

void copyTree(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString target = to + file.mid(from.size());
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(file, target)) << file.toStdString();
  }
}

// Every group of the set has the given sizes of paper and primaries and the
// default sizes of the others, and each of its IDs names a patch.
void expectPatchesOf(const QC& set, int papers, int primaries) {
  const std::array<QStringList, 5> groups{set.GetPapersByID(), set.GetPrimariesByID(), set.GetComposedGreyByID(),
                                          set.GetBlackPointsByID(), set.GetInGamutByID()};
  const std::array<int, 5> sizes{papers, primaries, 6, 5, 32};
  for (size_t g = 0; g < groups.size(); ++g) {
    EXPECT_EQ(groups[g].size(), sizes[g]) << "group " << g;
    for (const QString& id : groups[g])
      EXPECT_TRUE(set.getPatchWithName(id)) << id.toStdString();
  }
}

class BuiltInStandards : public chartstest::ChartsTest, public ::testing::WithParamInterface<ShippedStandard> {
 protected:
  void SetUp() override {
    chartstest::ChartsTest::SetUp();
    useRealEngineWithProfiles();
    ASSERT_TRUE(QFileInfo(kShippedVersions).isDir());
    copyTree(kShippedVersions, resources + "/versions");
    ConfigurationUtilities::currentRegion = GetParam().region;
    ASSERT_EQ(ConfigurationUtilities::getConfigurationFolder(), resources + "/versions/" + GetParam().regionFolder);
  }

  QString referenceFile(const QString& model) const {
    return ConfigurationUtilities::getConfigurationFolder() + "/References/" + model + "/" + GetParam().name +
           ".reference";
  }

  // The table's chart with every patch measured: the reading of each patch
  // is the press's M0 Lab of the CMYK that the change gives.
  std::shared_ptr<kvChartMeasurementGrid> printed(const std::function<QVector<double>(QVector<double>)>& change) {
    auto chart = std::make_shared<kvChartMeasurementGrid>(referenceFile("QeTarvo"));
    EXPECT_TRUE(chart->isValid());
    for (const kvMeasuredPatchPtr& patch : chart->getMeasuredPatches(true)) {
      const QVector<double> lab = pressLabM0(change(patch->getSourceValue()->getCoordinates()));
      patch->setMeasuredValue(std::make_shared<KvColorRef>(lab, Vantor::kvColorSpaceLab), QColor(128, 128, 128),
                              nullptr);
    }
    EXPECT_TRUE(chart->MeasurementComplete());
    return chart;
  }
};

TEST_P(BuiltInStandards, ToleranceFileReadsWithItsLevels) {
  const QString file = QC::GetQCFileByName(GetParam().name, true);
  ASSERT_EQ(file, ConfigurationUtilities::getConfigurationFolder() + "/tolerances/" + GetParam().name + ".qet");
  const auto chart = printed([](QVector<double> cmyk) { return cmyk; });
  QCGroup group(file, chart->getMeasuredPatches(false), chart->getInstrumentLayoutType());
  EXPECT_EQ(group.Name, GetParam().name);
  EXPECT_EQ(group.ChartFormat, "Verification 3x24");
  ASSERT_EQ(group.maxQCs(), 0);
  const QCPtr set = group.fetchQC(0);
  EXPECT_EQ(set->name(), GetParam().name);
  EXPECT_EQ(set->getSetNames(), GetParam().levels);
  EXPECT_EQ(set->levelCount(), GetParam().levels.size());
  EXPECT_EQ(set->getDeltaEmethod(), GetParam().deltaEMethod);
  // The file names the default groups, every ID a patch of the chart.
  EXPECT_EQ(set->GetPapersByID(), QStringList{"C21"});
  EXPECT_EQ(set->GetPrimariesByID(), (QStringList{"A1", "A6", "A11", "A21"}));
  expectPatchesOf(*set, 1, 4);
  // Every test in use has one tolerance per level, none of them 0; the
  // quantiles carry their fraction after the levels.
  set->CollectTestsInUse();
  ASSERT_GE(set->getTestsInUse().size(), 5);
  for (const int64_t test : set->getTestsInUse()) {
    const QStringList values = set->getToleranceString(int(test)).split(',');
    const bool quantile = test == 9 || test == 12;
    ASSERT_EQ(values.size(), GetParam().levels.size() + (quantile ? 1 : 0)) << "test " << test;
    for (int level = 0; level < GetParam().levels.size(); ++level)
      EXPECT_GT(values.at(level).toDouble(), 0) << "test " << test;
  }
}

TEST_P(BuiltInStandards, ReferenceChartHasTheDefaultGroupsAndPressAims) {
  for (const char* model : {"ZaDav", "ZaDav 2", "ZaDav 3", "ZaDav 3 Plus", "QeTarvo"}) {
    SCOPED_TRACE(model);
    kvChartMeasurementGrid chart(referenceFile(model));
    ASSERT_TRUE(chart.isValid());
    EXPECT_EQ(chart.getTestChartName(), GetParam().name);
    EXPECT_EQ(chart.getVerificationReferenceType(), 1);
    EXPECT_EQ(chart.getVerificationReferenceName(), GetParam().name);
    // The aims are the press's under M0, and the chart says so: verifying
    // measures under M0.
    EXPECT_EQ(chart.getAimsCondition(), 0);
    EXPECT_EQ(chart.getNumberPatchRows(), 3);
    EXPECT_EQ(chart.getNumberPatchColumns(), 24);
    ASSERT_EQ(chart.getPatchCount(), 72);
    // Every patch is named after the place of the page it lies on, as the
    // printed page labels its rows and columns.
    ASSERT_EQ(chart.getPageCount(), 1);
    const kvPageGridPtr page = chart.getPageAtIndex(0);
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 24; ++column) {
        const kvMeasuredPatchPtr patch = page->getPatchAtGridPosition(row, column);
        ASSERT_TRUE(patch);
        ASSERT_EQ(patch->getPatchName(), QString("%1%2").arg(QChar('A' + row)).arg(column + 1));
        const QVector<double> aim = patch->getReferenceValue()->getCoordinates();
        const QVector<double> press = pressLabM0(patch->getSourceValue()->getCoordinates());
        ASSERT_EQ(aim.size(), 3);
        for (int c = 0; c < 3; ++c)
          EXPECT_NEAR(aim[c], press[c], 1e-3) << patch->getPatchName().toStdString();
      }
    // The default groups: paper white, the three process inks and black.
    const auto source = [&](const char* name) {
      for (const kvMeasuredPatchPtr& patch : chart.getMeasuredPatches(false))
        if (patch->getPatchName() == QLatin1String(name))
          return patch->getSourceValue()->getCoordinates();
      return QVector<double>{};
    };
    EXPECT_EQ(source("C21"), (QVector<double>{0, 0, 0, 0}));
    EXPECT_EQ(source("A1"), (QVector<double>{100, 0, 0, 0}));
    EXPECT_EQ(source("A6"), (QVector<double>{0, 100, 0, 0}));
    EXPECT_EQ(source("A11"), (QVector<double>{0, 0, 100, 0}));
    EXPECT_EQ(source("A21"), (QVector<double>{0, 0, 0, 100}));
    EXPECT_GT(page->getPatchAtGridPosition(2, 20)->getReferenceValue()->getCoordinates()[0], 90);  // C21
  }
  // The table chart is made for the table, the handheld ones for theirs.
  EXPECT_EQ(kvChartMeasurementGrid(referenceFile("QeTarvo")).getInstrumentLayoutType(), 8);
  EXPECT_EQ(kvChartMeasurementGrid(referenceFile("ZaDav 3 Plus")).getInstrumentLayoutType(), 5);
}

// The chart page of the ready-made charts that prints the standard's chart:
// its patch grid, and the inks of each cell's centre in percent.
struct PrintablePage {
  int rows = 0, columns = 0;
  std::vector<std::array<double, 4>> cells;  // row by row
};

PrintablePage readPrintablePage(const QString& path) {
  PrintablePage page;
  TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
  if (!tif)
    return page;
  uint32_t width = 0, height = 0;
  uint16_t samples = 0;
  float resolution = 0;
  const char* description = nullptr;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
  TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetField(tif, TIFFTAG_XRESOLUTION, &resolution);
  TIFFGetField(tif, TIFFTAG_IMAGEDESCRIPTION, &description);
  double left = 0, top = 0, cell = 0;
  if (!description || samples != 4 ||
      std::sscanf(description, "patch-grid/1 rows=%d columns=%d left=%lf top=%lf cell-width=%lf", &page.rows,
                  &page.columns, &left, &top, &cell) != 5) {
    TIFFClose(tif);
    return {};
  }
  std::vector<std::vector<uint8_t>> lines(height, std::vector<uint8_t>(size_t(TIFFScanlineSize(tif))));
  for (uint32_t y = 0; y < height; ++y)
    TIFFReadScanline(tif, lines[y].data(), y, 0);
  TIFFClose(tif);
  for (int r = 0; r < page.rows; ++r)
    for (int c = 0; c < page.columns; ++c) {
      const size_t x = size_t((left + (c + 0.5) * cell) * resolution);
      const size_t y = size_t((top + (r + 0.5) * cell) * resolution);
      std::array<double, 4> inks{};
      for (size_t k = 0; k < 4; ++k)
        inks[k] = y < lines.size() ? lines[y].at(x * 4 + k) * 100.0 / 255.0 : -1;
      page.cells.push_back(inks);
    }
  return page;
}

TEST_P(BuiltInStandards, ItsReadyMadeChartPagePrintsEachPatchWhereTheReferenceHasIt) {
  kvChartMeasurementGrid chart(referenceFile("ZaDav 2"));
  ASSERT_TRUE(chart.isValid());
  const kvPageGridPtr reference = chart.getPageAtIndex(0);
  for (const char* folder : {"Za Dav Charts", "Qe Tarvo Charts"}) {
    SCOPED_TRACE(folder);
    const PrintablePage page = readPrintablePage(ConfigurationUtilities::getConfigurationFolder() + "/targets/" +
                                                 folder + "/" + GetParam().name + ".tif");
    ASSERT_EQ(page.rows, 3);
    ASSERT_EQ(page.columns, 24);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 24; ++c) {
        const kvMeasuredPatchPtr patch = reference->getPatchAtGridPosition(r, c);
        const QVector<double> source = patch->getSourceValue()->getCoordinates();
        for (int k = 0; k < 4; ++k)
          EXPECT_NEAR(page.cells[size_t(r * 24 + c)][size_t(k)], source.value(k), 0.5)
              << patch->getPatchName().toStdString() << " ink " << k;
      }
  }
}

TEST_P(BuiltInStandards, DefaultGroupsFindTheirPatchesOnTheMeasuredChart) {
  // A set with no IDs of its own finds every default group on the chart,
  // also the six primaries of a validation print.
  const auto chart = printed([](QVector<double> cmyk) { return cmyk; });
  const QVector<kvMeasuredPatchPtr> patches = chart->getMeasuredPatches(false);
  QDomDocument document;
  const QDomElement bare = document.createElement("QCDescription");
  expectPatchesOf(QC(bare, patches, chart->getInstrumentLayoutType(), QString(), QString()), 1, 4);
  expectPatchesOf(QC(bare, patches, chart->getInstrumentLayoutType(), "Validation Print Check", QString()), 1, 6);
}

TEST_P(BuiltInStandards, ChartListOffersItForHandheldAndTable) {
  for (const ListedModel& model : kListedModels) {
    SCOPED_TRACE(model.folder);
    KvDeviceHelper::LastUsedZaDav = model.lastZaDav;
    TargetSelectionByDeviceWidget::isZaDav3LA = [la = model.zaDav3LA] { return la; };
    makePage(2, model.family);
    const QStringList rows = rowNames(page->TargetList[2]);
    const int row = rows.indexOf(GetParam().name);
    ASSERT_GE(row, 0) << rows.join("|").toStdString();
    // The row's chart is the one of the model's own folder.
    const auto chart = TargetSelectionByDeviceWidget::chartTag(page->TargetList[2], row).as<kvChartMeasurementGrid>();
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->getInstrumentLayoutType(), model.layoutType);
    // The other region's standard is not offered here.
    for (const ShippedStandard& other : kShipped)
      if (QString(other.name) != GetParam().name) {
        EXPECT_FALSE(rows.contains(other.name));
      }
  }
}

TEST_P(BuiltInStandards, GoodPrintPassesEveryTestAtEveryLevel) {
  const auto chart = printed([](QVector<double> cmyk) { return cmyk; });
  const QCGroupPtr group = chart->getQCGroup();
  ASSERT_TRUE(group);
  ASSERT_EQ(group->maxQCs(), 0);
  const QCPtr set = group->fetchQC(0);
  set->CollectTestsInUse();
  for (const int64_t test : set->getTestsInUse())
    for (int64_t level = 0; level < set->levelCount(); ++level) {
      double actual = -1, tolerance = -1;
      bool rounded = false;
      EXPECT_EQ(set->GetTestResult(test, actual, tolerance, rounded, level), QC::kPassed)
          << "test " << test << " level " << level;
      EXPECT_LT(actual, 0.01) << "test " << test;
    }
  EXPECT_TRUE(set->Passed());
  EXPECT_EQ(set->getSetPassed(), GetParam().levels.first());
}

TEST_P(BuiltInStandards, OffTargetPrintFailsEveryLevel) {
  // Cyan and magenta run heavy by 25 points: the primaries and the greys move
  // far beyond every level.
  const auto chart = printed([](QVector<double> cmyk) {
    cmyk[0] = cmyk[0] > 0 ? std::min(100.0, cmyk[0] + 25) : 0;
    cmyk[1] = cmyk[1] > 0 ? std::min(100.0, cmyk[1] + 25) : 0;
    return cmyk;
  });
  const QCPtr set = chart->getQCGroup()->fetchQC(0);
  set->CollectTestsInUse();
  for (int64_t level = 0; level < set->levelCount(); ++level) {
    int failed = 0;
    for (const int64_t test : set->getTestsInUse()) {
      double actual = 0, tolerance = 0;
      bool rounded = false;
      if (set->GetTestResult(test, actual, tolerance, rounded, level) == QC::kFailed)
        ++failed;
    }
    EXPECT_GE(failed, 2) << "level " << level;
  }
  EXPECT_FALSE(set->Passed());
  EXPECT_TRUE(set->getSetPassed().isEmpty());
}

TEST_P(BuiltInStandards, PaperOffTargetFailsThePaperTest) {
  // A print on a yellowish stock: only the paper is read off target.
  const auto chart = printed([](QVector<double> cmyk) { return cmyk; });
  const kvMeasuredPatchPtr paper = chart->getPageAtIndex(0)->getPatchAtGridPosition(2, 20);
  ASSERT_EQ(paper->getPatchName(), "C21");
  const QVector<double> lab = pressLabM0({0, 0, 12, 0});
  paper->setMeasuredValue(std::make_shared<KvColorRef>(lab, Vantor::kvColorSpaceLab), QColor(255, 255, 200), nullptr);
  const QCPtr set = chart->getQCGroup()->fetchQC(0);
  for (int64_t level = 0; level < set->levelCount(); ++level) {
    double actual = 0, tolerance = 0;
    bool rounded = false;
    EXPECT_EQ(set->GetTestResult(2, actual, tolerance, rounded, level), QC::kFailed) << "level " << level;
    EXPECT_GT(actual, tolerance);
  }
  EXPECT_FALSE(set->Passed());
}

TEST_P(BuiltInStandards, SlightlyHeavyPrintPassesOnlyTheLooserLevel) {
  // Every tint runs 3 points heavy (solids and paper stay): the spread of the
  // tints fails the strict level, the standard level accepts it.
  const auto chart = printed([](QVector<double> cmyk) {
    for (double& v : cmyk)
      if (v > 0 && v < 100)
        v = std::min(100.0, v + 3);
    return cmyk;
  });
  const QCPtr set = chart->getQCGroup()->fetchQC(0);
  set->CollectTestsInUse();
  const auto failures = [&](int64_t level) {
    int failed = 0;
    for (const int64_t test : set->getTestsInUse()) {
      double actual = 0, tolerance = 0;
      bool rounded = false;
      if (set->GetTestResult(test, actual, tolerance, rounded, level) == QC::kFailed)
        ++failed;
    }
    return failed;
  };
  EXPECT_GE(failures(0), 1);
  EXPECT_EQ(failures(1), 0);
  EXPECT_TRUE(set->Passed());
  EXPECT_EQ(set->getSetPassed(), GetParam().levels.at(1));
}

INSTANTIATE_TEST_SUITE_P(Regions, BuiltInStandards, ::testing::ValuesIn(kShipped),
                         [](const ::testing::TestParamInfo<ShippedStandard>& info) {
                           return std::string(info.param.region);
                         });

} // namespace
