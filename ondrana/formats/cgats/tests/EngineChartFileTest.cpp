// The engine's chart files, read back by the reader the pages use: every
// colour space the engine writes a chart file for gives the chart's device
// values (grey as RGB of equal channels, three colours as CMYK without
// black) and each patch at the place the engine printed it.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "VantorChartPlacement.h"
#include "formats/cgats/CGATSDialogRunner.h"
#include "formats/cgats/CGATSFile.h"
#include "core/ColorValueHelpers.h"
#include "core/MeasuredColorValue.h"
#include "core/TestChartInfo.h"
#include "widgets/ImportDeclareAndConvertDialog.h"
#include "workflow/WorkflowModel.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <memory>

namespace enginechart {

vdt::binder::Library& engine() {
  static vdt::binder::Library lib("", VDT_FRAMEWORKS_DIR "/libVantor.so");
  return lib;
}

// The engine's space codes.
enum : int32_t { kLab = 1, kRgb = 5, kGrey = 6, kCmyk = 9, kCmy = 10, k5Color = 13, k8Color = 16 };

// The calibration standard of a file that names none declared as KvGA,
// nothing converted.
struct DeclaringKvGA : CGATSDialogRunner {
  int run(QDialog& dialog) override {
    if (auto* declare = qobject_cast<ImportDeclareAndConvertDialog*>(&dialog)) declare->selectDeclared(1);
    return QDialog::Accepted;
  }
};

// Distinct coordinates for patch i of a space with the channel count.
std::vector<double> coordinatesOf(int32_t space, int channels, int i) {
  std::vector<double> v;
  for (int c = 0; c < channels; ++c) {
    const double step = (i * (c + 3) + 7 * c) % 41;
    if (space == kRgb || space == kGrey) v.push_back(step * 255.0 / 40);
    else if (space == kLab) v.push_back(c == 0 ? step * 2.5 : step * 2 - 40);
    else v.push_back(step * 2.5);
  }
  return v;
}

int channelsOf(int32_t space) {
  switch (space) {
    case kGrey: return 1;
    case kRgb:
    case kCmy:
    case kLab: return 3;
    case kCmyk: return 4;
    default: return space - k5Color + 5;
  }
}

struct EngineChart {
  int64_t rows = 0, columns = 0, pages = 0;
  int32_t layout = 0;
};

// The chart of `count` patches of the space written by the engine to path.
EngineChart writeEngineChart(int32_t space, int count, const QString& path) {
  int64_t err = 0;
  std::vector<int64_t> colours;
  for (int i = 0; i < count; ++i) {
    const std::vector<double> v = coordinatesOf(space, channelsOf(space), i);
    colours.push_back(engine().call(VDT_FN(KvColorCreate), v.data(), int32_t(v.size()), space, 0, &err));
  }
  const int64_t chart = engine().call(VDT_FN(KvTestChartGeneratorCreate), colours.data(), int32_t(count), &err);
  EXPECT_EQ(err, 0);
  for (int64_t c : colours) engine().call(VDT_FN(KvColorRelease), c);
  engine().call(VDT_FN(KvTestChartGeneratorSetInstrumentLayoutType), chart, 3, &err);
  engine().call(VDT_FN(KvTestChartGeneratorSetPaperFormat), chart, 1, &err);
  EngineChart made;
  made.layout = 3;
  made.rows = engine().call(VDT_FN(KvTestChartGeneratorGetNumberPatchRows), chart, &err);
  made.columns = engine().call(VDT_FN(KvTestChartGeneratorGetNumberPatchColumns), chart, &err);
  made.pages = engine().call(VDT_FN(KvTestChartGeneratorGetNumberOfPages), chart, &err);
  const QByteArray utf8 = path.toUtf8();
  const int64_t name = engine().call(VDT_FN(KvUniStringCreate), utf8.constData());
  engine().call(VDT_FN(KvTestChartSave), chart, name, &err);
  EXPECT_EQ(err, 0);
  engine().call(VDT_FN(KvUniStringRelease), name);
  engine().call(VDT_FN(KvTestChartGeneratorRelease), chart);
  return made;
}

// A printed place as the engine names it: the page, the row's letters over
// the whole chart (A, B ... Z, AA), the column counted from 1.
QString placeName(int64_t rowsPerPage, const KvChartCell& cell) {
  QString letters;
  for (int64_t n = rowsPerPage * cell.page + cell.row + 1; n > 0; n = (n - 1) / 26)
    letters.prepend(QChar(char('A' + (n - 1) % 26)));
  return QStringLiteral("%1:%2%3").arg(cell.page + 1).arg(letters).arg(cell.column + 1);
}

// The chart file as the engine wrote it before: places unquoted, five to
// eight channels named <n>CLR_<channel>.
void toEarlierForm(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QList<QByteArray> lines = file.readAll().split('\n');
  file.close();
  const int begin = lines.indexOf("BEGIN_DATA");
  ASSERT_GE(begin, 0);
  for (int i = begin + 1; i < lines.size(); ++i) lines[i].replace('"', QByteArray());
  QByteArray text = lines.join('\n');
  for (int n = 5; n <= 8; ++n) text.replace("PC" + QByteArray::number(n) + "_", QByteArray::number(n) + "CLR_");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
}

}  // namespace enginechart

using namespace enginechart;

TEST(EngineChartFile, EveryColourSpaceReadsBackWithItsValuesAndPlaces) {
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 1);
  DeclaringKvGA runner;
  CGATSDialogRunner::setCurrent(&runner);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case {
    const char* name;
    int32_t space;
    int count;
    const char* firstField;  // the CGATS name of the first channel
  } const cases[] = {
      {"grey", kGrey, 55, "GRAY"},          {"RGB", kRgb, 55, "RGB_R"},
      {"CMY", kCmy, 55, "CMY_C"},           {"CMYK", kCmyk, 55, "CMYK_C"},
      {"CMYK on two pages", kCmyk, 260, "CMYK_C"}, {"five colours", k5Color, 55, "PC5_1"},
      {"eight colours", k8Color, 55, "PC8_1"},      {"L*a*b*", kLab, 55, "LAB_L"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QStringLiteral("chart.txt"));
    const EngineChart made = writeEngineChart(c.space, c.count, path);
    ASSERT_GE(made.pages, 1);
    if (c.count > 100) ASSERT_GE(made.pages, 2);

    // Valid CGATS for LittleCMS too, with the channel's name and values and
    // every patch's place (a name or place that began with a digit would be
    // run into the field before it).
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(path).constData());
    ASSERT_NE(it8, nullptr);
    EXPECT_EQ(int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS")), c.count);
    const int field = cmsIT8FindDataFormat(it8, c.firstField);
    const int placeField = cmsIT8FindDataFormat(it8, "SAMPLE_LOC");
    EXPECT_GE(field, 0);
    EXPECT_GE(placeField, 0);
    for (int i = 0; i < c.count && field >= 0 && placeField >= 0; ++i) {
      EXPECT_NEAR(cmsIT8GetDataRowColDbl(it8, i, field), coordinatesOf(c.space, channelsOf(c.space), i)[0], 1e-4) << i;
      KvChartCell cell;
      ASSERT_TRUE(KvChartPatchCell(made.layout, made.rows, made.columns, made.pages, c.count, i, &cell));
      const char* place = cmsIT8GetDataRowCol(it8, i, placeField);
      EXPECT_EQ(QString::fromUtf8(place ? place : ""), placeName(made.rows, cell)) << i;
    }
    cmsIT8Free(it8);

    // Read as the pages read it; then as the engine wrote it before, which
    // reads the same.
    for (const bool earlier : {false, true}) {
      SCOPED_TRACE(earlier ? "earlier form" : "current form");
      if (earlier) toEarlierForm(path);
      CGATSOptionsInfo options;
      std::unique_ptr<CGATSFile> file(CGATSFile::openFile(path, options));
      ASSERT_TRUE(file);
      TestChartInfo chart;
      CGATSHeaderInfo header;
      ASSERT_EQ(file->load(path, chart, header, WorkflowModel::session(), {}), 0);
      const QList<KvCT::Patch> patches = chart.getCorePatches();
      ASSERT_EQ(patches.size(), c.count);
      // The pages its patches carry.
      EXPECT_EQ(chart.getNumberPatchPages(), made.pages);
      if (made.pages == 1) {
        EXPECT_EQ(chart.getNumberPatchRows(), made.rows);
        EXPECT_EQ(chart.getNumberPatchColumns(), made.columns);
      }
      for (int i = 0; i < c.count; ++i) {
        SCOPED_TRACE(i);
        const KvCT::Patch& patch = patches.at(i);
        std::vector<double> expected = coordinatesOf(c.space, channelsOf(c.space), i);
        if (c.space == kLab) {
          KvCT::MeasuredColorValue* measured = nullptr;
          KvCT::ColorValue* lab = nullptr;
          ASSERT_TRUE(findMeasuredColorValueOfTypes(const_cast<KvCT::Patch*>(&patch), {KvCT::KvCS_Lab}, measured));
          ASSERT_TRUE(measured->colorValue(KvCT::KvCS_Lab, lab));
          for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(lab->coordinates()[k], expected[k], 1e-4);
        } else {
          if (c.space == kGrey) expected = {expected[0], expected[0], expected[0]};
          if (c.space == kCmy) expected.push_back(0);
          KvCT::ColorValue* target = nullptr;
          ASSERT_TRUE(patch.targetColor(target));
          ASSERT_EQ(target->coordinates().size(), expected.size());
          for (size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(target->coordinates()[k], expected[k], 1e-4);
        }
        // The place the engine printed the patch at, counted from 1.
        KvChartCell cell;
        ASSERT_TRUE(KvChartPatchCell(made.layout, made.rows, made.columns, made.pages, c.count, i, &cell));
        EXPECT_EQ(patch.location().page(), cell.page + 1);
        EXPECT_EQ(patch.location().row(), cell.row + 1);
        EXPECT_EQ(patch.location().column(), cell.column + 1);
      }
    }
  }
  CGATSDialogRunner::setCurrent(nullptr);
}
