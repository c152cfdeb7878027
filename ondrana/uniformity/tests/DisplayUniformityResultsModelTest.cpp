/*
 * Checks how the results model turns the measured patches of a settings object into luminance,
 * colour temperature and u'v' distance from the centre cell. The fixture fills nine cells, and the
 * model reads that same list at each call, so a test may change a patch and ask again. Getters
 * report failure by returning false. What they leave in the output and whether they write to the
 * log depends on the kind of failure, and the tests pin down both.
 */
#include "uniformity/DisplayUniformityResultsModel.h"

#include "app/Customization.h"
#include "app/DisplayModelFactory.h"
#include "core/YxyColorValue.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/XYZColorValue.h"

#include <QFile>

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

namespace {
QString resultsDisplayLog() {
  // Reads the whole log each time; a file that can't be opened counts as empty. Tests note the
  // size first and search only the text added after it.
  QFile file(Logger::instance(Customization::instance()->applicationName() + "DisplayLogger.txt")->filePath());
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct Xyz {
  double X, Y, Z;
};

// The CIE 1976 u' and v' worked out straight from XYZ, as a reference independent of the model.
double uPrime(const Xyz& c) { return 4 * c.X / (c.X + 15 * c.Y + 3 * c.Z); }
double vPrime(const Xyz& c) { return 9 * c.Y / (c.X + 15 * c.Y + 3 * c.Z); }

// A patch holding one emissive reading of the given XYZ.
KvCT::Patch emissivePatch(const Xyz& c, double temperature = -1) {
  KvCT::Patch patch;
  patch.addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(c.X, c.Y, c.Z));
  KvCT::MeasuredColorValue* measured = nullptr;
  // The default of -1 leaves the reading without a colour temperature, which one test needs for
  // its failure case.
  if (temperature > 0 && patch.measuredColor(eIlluminationEmissive, measured))
    measured->setColorTemperature(temperature);
  return patch;
}

// A 3 x 3 grid measured at white; the centre is D65-like, the others drift.
class UniformityResultsModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings start with an unmeasured plan of their own.
    info.measurements.clear();
    for (int i = 0; i < 9; ++i) {
      cells[i] = {95.047 + i, 100.0 - 2.5 * i, 108.883 - i * 1.5};
      QMap<int, KvCT::Patch> cell;
      cell.insert(0, emissivePatch(cells[i], 6500 + 10 * i));
      info.measurements << cell;
    }
    // Replaces what the loop gave cell 4, which would have had a luminance of 90, so that the
    // reference is the white itself.
    cells[4] = {95.047, 100.0, 108.883};
    info.measurements[4][0] = emissivePatch(cells[4], 6504);
  }

  DisplayUniformityInfo info;
  DisplayUniformityResultsModel model{&info};
  Xyz cells[9];
};
}  // namespace

TEST_F(UniformityResultsModelTest, IndicesOutsideTheListGiveFalseAndZero) {
  // 9 is the first index past the end. The numeric getters zero their output here, while
  // measuredColor leaves the pointer as it was.
  for (int index : {-1, 9, 25, -100}) {
    SCOPED_TRACE(index);
    double out = 7;
    EXPECT_FALSE(model.luminance(index, 0, out));
    EXPECT_EQ(out, 0);
    out = 7;
    EXPECT_FALSE(model.colorTemperature(index, 0, out));
    EXPECT_EQ(out, 0);
    out = 7;
    EXPECT_FALSE(model.deltaUV(index, 0, out));
    EXPECT_EQ(out, 0);
    // An address no real object has; it is only compared, never followed.
    auto* marker = reinterpret_cast<KvCT::MeasuredColorValue*>(0x1);
    KvCT::MeasuredColorValue* measured = marker;
    EXPECT_FALSE(model.measuredColor(index, 0, measured));
    EXPECT_EQ(measured, marker);
  }
}

TEST_F(UniformityResultsModelTest, ValuesPerCellAgainstTheCentre) {
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    double out = -1;
    ASSERT_TRUE(model.luminance(i, 0, out));
    EXPECT_DOUBLE_EQ(out, cells[i].Y);
    ASSERT_TRUE(model.colorTemperature(i, 0, out));
    EXPECT_DOUBLE_EQ(out, i == 4 ? 6504 : 6500 + 10 * i);
    ASSERT_TRUE(model.deltaUV(i, 0, out));
    const double expected = std::hypot(uPrime(cells[i]) - uPrime(cells[4]), vPrime(cells[i]) - vPrime(cells[4]));
    EXPECT_NEAR(out, expected, 1e-12);
    // The centre against itself must be exactly zero, without a tolerance.
    if (i == 4)
      EXPECT_EQ(out, 0);
  }
  double base[2] = {0, 0};
  ASSERT_TRUE(model.baseUV(0, base));
  EXPECT_NEAR(base[0], uPrime(cells[4]), 1e-12);
  EXPECT_NEAR(base[1], vPrime(cells[4]), 1e-12);
}

TEST_F(UniformityResultsModelTest, MeasuredColorIsTheListsOwnValue) {
  KvCT::MeasuredColorValue* measured = nullptr;
  ASSERT_TRUE(model.measuredColor(2, 0, measured));
  KvCT::MeasuredColorValue* own = nullptr;
  ASSERT_TRUE(info.measurements[2][0].measuredColor(eIlluminationEmissive, own));
  // The same pointer, not an equal copy: whoever gets it works on the list's own reading.
  EXPECT_EQ(measured, own);
  // A new reading in the list is seen at the next call.
  info.measurements[2][0] = emissivePatch({50, 60, 70});
  double y = 0;
  ASSERT_TRUE(model.luminance(2, 0, y));
  EXPECT_DOUBLE_EQ(y, 60);
}

TEST_F(UniformityResultsModelTest, UnmeasuredGreyLevelIsSilentWhileAReadingWithoutXyzIsLogged) {
  const qsizetype before = resultsDisplayLog().size();
  double out = 5;
  // No reading at this level is an ordinary state: the output is zeroed and nothing is logged. A
  // reading that lacks XYZ, below, is logged and leaves the output alone.
  EXPECT_FALSE(model.luminance(3, 1, out));
  EXPECT_EQ(out, 0);
  EXPECT_EQ(resultsDisplayLog().size(), before);

  KvCT::Patch yxyOnly;
  yxyOnly.addMeasuredColor(eIlluminationEmissive, new KvCT::YxyColorValue(100, 0.31, 0.33));
  info.measurements[3].insert(1, yxyOnly);
  out = 5;
  EXPECT_FALSE(model.luminance(3, 1, out));
  EXPECT_EQ(out, 5);
  EXPECT_TRUE(resultsDisplayLog().mid(before).contains("Failed to get XYZ from emissive measurement"));
  EXPECT_FALSE(model.deltaUV(3, 1, out));
  EXPECT_TRUE(resultsDisplayLog().mid(before).contains("Failed to get UV from emissive measurement"));
}

TEST_F(UniformityResultsModelTest, WithoutAColorTemperatureTheGetterFails) {
  info.measurements[1][0] = emissivePatch(cells[1]);
  const qsizetype before = resultsDisplayLog().size();
  double out = 3;
  EXPECT_FALSE(model.colorTemperature(1, 0, out));
  EXPECT_EQ(out, 3);
  EXPECT_TRUE(resultsDisplayLog().mid(before).contains("Failed to get color temperature"));
}

TEST_F(UniformityResultsModelTest, CentreUnmeasuredAtALevelFailsEveryDeltaOfThatLevel) {
  // Every cell but the centre gets a reading at level 1, so a failure can come only from the
  // missing reference.
  for (int i = 0; i < 9; ++i)
    if (i != 4)
      info.measurements[i].insert(1, emissivePatch({20, 21, 22}));
  double base[2] = {9, 9};
  EXPECT_FALSE(model.baseUV(1, base));
  EXPECT_EQ(base[0], 9);
  for (int i : {0, 3, 8}) {
    const qsizetype before = resultsDisplayLog().size();
    double out = 2;
    EXPECT_FALSE(model.deltaUV(i, 1, out));
    EXPECT_EQ(out, 2);
    EXPECT_TRUE(resultsDisplayLog().mid(before).contains("Failed to get UV from base patch"));
  }
}

TEST(UniformityResultsModelCentre, CentreIsTheMiddleOfAFiveByFiveGrid) {
  DisplayUniformityInfo info;
  info.measurements.clear();
  for (int i = 0; i < 25; ++i) {
    QMap<int, KvCT::Patch> cell;
    cell.insert(0, emissivePatch({90.0 + i, 100, 100}));
    info.measurements << cell;
  }
  DisplayUniformityResultsModel model(&info);
  double out = 1;
  ASSERT_TRUE(model.deltaUV(12, 0, out));
  EXPECT_EQ(out, 0);
  // Index 4 would be the centre of a 3 x 3 grid. Its distance being above zero shows that the
  // middle is taken from the list's size, here 12 of 25.
  ASSERT_TRUE(model.deltaUV(4, 0, out));
  EXPECT_GT(out, 0);
}

TEST(UniformityResultsModelCreator, TheFactoryMakesItOverTheSharedSettings) {
  DisplayUniformityInfo info;
  DisplayModelFactory factory(nullptr, nullptr, nullptr, &info);
  std::unique_ptr<QObject> made(factory.createUniformityResultsModel());
  auto* model = qobject_cast<DisplayUniformityResultsModel*>(made.get());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->uniformityInfo(), &info);
  // Comparing addresses shows that the model works on the shared list and holds no copy of it.
  EXPECT_EQ(&model->measurements(), &info.measurements);
}
