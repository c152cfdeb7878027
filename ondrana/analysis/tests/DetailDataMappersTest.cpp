/*
 * Checks the mappers that turn a colour patch, or a table row holding two readings, into the
 * figures of a detail table, along with the analysis model that supplies their L*a*b* converters.
 * Coordinate mappers read a patch directly and may leave a computed value with it, so later calls
 * can see what earlier ones stored. Difference mappers take the analysis model first, then a cache
 * size where they do not size themselves, and only then give results per row. The Japan Color
 * mapper needs reset() and then setModel() before its results. Refusals are checked through both
 * the returned value and the number of logged messages.
 */
#include "analysis/tests/AnalysisTestSupport.h"
#include "analysis/DataAnalysisModel.h"
#include "analysis/DetailDataMappers.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/SpectralColorValue.h"

#include <QSortFilterProxyModel>

#include <gtest/gtest.h>

#include <cmath>

using analysistest::DetailTable;
using analysistest::logCount;

namespace {

// A pair from the CIEDE2000 test data of Sharma, Wu and Dalal (2005).
const std::vector<double> kLab1{50.0, 2.6772, -79.7751};
const std::vector<double> kLab2{50.0, 0.0, -82.7485};
constexpr double kDeltaE2000 = 2.0425;
const double kDeltaE76 = std::hypot(2.6772, 2.9734);

// Builds a spectrum with the same value in all 36 samples; the vector length and the count in the
// range have to agree. Each call allocates a new object, which the tests hand to
// addMeasuredColor() and do not delete themselves.
KvCT::SpectralColorValue* flatSpectrum(double level) {
  return new KvCT::SpectralColorValue(std::vector<double>(36, level), KvCT::SpectralRange(36, 380.0, 10.0),
                                      kCalibrationStandardKvGA);
}

// Tests declare their mappers after the fixture, so the mappers are destroyed first and their
// pointers to the model and the table stay valid for as long as they live.
struct Fixture {
  Fixture() : analysis(nullptr, nullptr, nullptr, nullptr) {}
  DataAnalysisModel analysis;
  DetailTable table;
};

}  // namespace

// A flat 0.5 spectrum has Y near 50, which puts L* at about 116 * 0.794 - 16 = 76, inside the
// bounds below. The count of stored L*a*b* values staying at 1 after a second request shows that
// the first result is reused rather than added again.
TEST(DetailDataMapper, LabsOfASpectrumAreComputedOnceAndKeptInThePatch) {
  KvCT::Patch patch;
  patch.addMeasuredColor(eIlluminationM2, flatSpectrum(0.5));
  LabDataMapper d50(false, 3);
  const double l50 = d50.value(0, patch);
  EXPECT_GT(l50, 50.0);
  EXPECT_LT(l50, 100.0);
  KvCT::MeasuredColorValue* measured = nullptr;
  // An ASSERT, because the pointer is dereferenced right after it.
  ASSERT_TRUE(patch.measuredColor(eIlluminationM2, measured));
  EXPECT_EQ(measured->colorValueCount(KvCT::KvCS_Lab), 1);
  EXPECT_EQ(d50.value(0, patch), l50);
  EXPECT_EQ(measured->colorValueCount(KvCT::KvCS_Lab), 1);

  XyzDataMapper xyz(false, 3);
  // Index 1 of XYZ and index 0 of Yxy are both Y, so the two mappers must agree on it, each
  // leaving one value of its own colour space in the patch.
  EXPECT_NEAR(xyz.value(1, patch), 50.0, 1.0);
  EXPECT_EQ(measured->colorValueCount(KvCT::KvCS_XYZ), 1);
  YxyDataMapper yxy(false, 3);
  EXPECT_NEAR(yxy.value(0, patch), xyz.value(1, patch), 1e-6);
  EXPECT_EQ(measured->colorValueCount(KvCT::KvCS_Yxy), 1);
  // Valid coordinate indices are 0 to 2; index 3 gives the no-value marker, not a neighbouring
  // coordinate.
  EXPECT_EQ(d50.value(3, patch), DetailDataMapper::kNoValue);

  // No measurement under the mapper's condition: no value.
  LabDataMapper m0(false, 3);
  m0.setMeasurementCondition(eIlluminationM0);
  EXPECT_EQ(m0.value(0, patch), DetailDataMapper::kNoValue);
}

// The instrument's stored L*a*b* is D50 and 2 degrees; under D65 or 10
// degrees a spectrum, where there is one, gives the L*a*b*.
TEST(DetailDataMapper, AStoredLabStandsForD50AndTwoDegreesOnly) {
  KvCT::Patch patch;
  patch.addMeasuredColor(eIlluminationM2, flatSpectrum(0.5));
  KvCT::MeasuredColorValue* measured = nullptr;
  ASSERT_TRUE(patch.measuredColor(eIlluminationM2, measured));
  // L* 12 is far from the roughly 76 that the spectrum gives, so the result alone tells which
  // source was used: exactly 12 is the stored value, anything above 50 comes from the spectrum.
  measured->addColorValue(new KvCT::LabColorValue(12.0, 1.0, 2.0, 1, 0));
  LabDataMapper converter(false, 3);
  EXPECT_EQ(converter.value(0, patch), 12.0);
  struct Case {
    int illuminant, observer;
  };
  // The cases change the illuminant alone, the observer alone, and then both, since either one is
  // enough to rule out the stored value.
  for (const Case& c : {Case{3, 0}, Case{1, 1}, Case{3, 1}}) {
    ASSERT_TRUE(converter.setIlluminant(c.illuminant));
    ASSERT_TRUE(converter.setObserver(c.observer));
    EXPECT_GT(converter.value(0, patch), 50.0) << c.illuminant << c.observer;
    EXPECT_TRUE(converter.prepare(patch));
    // Nothing of another condition is kept with the patch.
    EXPECT_EQ(measured->colorValueCount(KvCT::KvCS_Lab), 1) << c.illuminant << c.observer;
  }
  // Without a spectrum the stored value is all there is.
  KvCT::Patch labOnly;
  labOnly.addMeasuredColor(eIlluminationM2, new KvCT::LabColorValue(12.0, 1.0, 2.0, 1, 0));
  // The converter still has illuminant 3 and observer 1 from the last case, so this also shows
  // that the stored value is returned under settings it does not stand for.
  EXPECT_EQ(converter.value(0, labOnly), 12.0);
}

TEST(DetailDataMapper, LchUsesD50AndTwoDegreesWhateverTheMapperSays) {
  // Two patches with equal spectra keep the mappers independent: with a single patch, the second
  // could pick up a value that the first had left there.
  KvCT::Patch a, b;
  a.addMeasuredColor(eIlluminationM2, flatSpectrum(0.3));
  b.addMeasuredColor(eIlluminationM2, flatSpectrum(0.3));
  LchDataMapper lch(false, 3);
  lch.setIlluminant(3);
  lch.setObserver(1);
  LabDataMapper lab(false, 3);
  EXPECT_NEAR(lch.value(0, a), lab.value(0, b), 1e-9);
  EXPECT_EQ(lch.value(3, a), DetailDataMapper::kNoValue);
  EXPECT_EQ(logCount("LchDataMapper: invalid coordinate index 3."), 1);
}

TEST(DetailDataMapper, LabConverterTakesOnlyKnownIlluminantsAndObservers) {
  LabDataMapper lab(false, 3);
  EXPECT_TRUE(lab.setIlluminant(3));
  // A refused code leaves the previous setting in place, so the getter still reports 3. The
  // observer below behaves the same way.
  EXPECT_FALSE(lab.setIlluminant(2));
  EXPECT_EQ(lab.illuminant(), 3);
  EXPECT_EQ(logCount("Illuminant type 2 is not supported."), 1);
  EXPECT_TRUE(lab.setIlluminant(1));
  EXPECT_TRUE(lab.setObserver(1));
  // The observer is given as a code, 0 or 1 in these tests, and not in degrees, so 10 is refused
  // here although DataAnalysisModel::setObserverAngle() accepts it.
  EXPECT_FALSE(lab.setObserver(10));
  EXPECT_EQ(lab.observer(), 1);
  EXPECT_EQ(logCount("Observer angle 10 is not supported."), 1);

  // Two labels for a mapper of size 3 are rejected as a whole; none of them is kept.
  lab.setLabels({" L*", " a*"});
  EXPECT_EQ(logCount("Must provide 3 labels to this data mapper."), 1);
  EXPECT_TRUE(lab.labels().isEmpty());
}

TEST(DetailDataMapper, TargetCoordinatesOfCmykAndRgb) {
  KvCT::Patch cmyk;
  cmyk.addTargetColor(new KvCT::CmykColorValue(std::vector<double>{10, 20, 30, 40, 50}));
  // The count covers all CMYK channels including the extra fifth one, and is 0 for a target that
  // is not CMYK.
  EXPECT_EQ(CmyknDataMapper::channelCount(&cmyk), 5);
  CmyknDataMapper mapper(false, 5);
  EXPECT_EQ(mapper.value(4, cmyk), 50.0);
  EXPECT_EQ(mapper.value(5, cmyk), DetailDataMapper::kNoValue);
  KvCT::Patch rgb;
  rgb.addTargetColor(new KvCT::RgbColorValue(1, 2, 3));
  EXPECT_EQ(CmyknDataMapper::channelCount(&rgb), 0);
  RgbDataMapper rgbMapper(false, 3);
  EXPECT_EQ(rgbMapper.value(2, rgb), 3.0);
  // The RGB mapper reads target coordinates by index without converting the colour, so a CMYK
  // target yields its first channel, 10.
  EXPECT_EQ(rgbMapper.value(0, cmyk), 10.0);
  KvCT::Patch none;
  EXPECT_EQ(rgbMapper.value(0, none), DetailDataMapper::kNoValue);
}

TEST(DeltaEDataMapper, DifferencesThroughTheEngine) {
  Fixture f;
  f.table.addRow(kLab1, kLab2);
  struct Case {
    AbstractDeltaEDataMapper* mapper;
    double expected, tolerance;
  };
  DeltaE2000DataMapper e2000(false, "DeltaE(2000)", &f.table.model);
  DeltaE76DataMapper e76(false, "DeltaE(76)", &f.table.model);
  DeltaChDataMapper ch(false, "DeltaCh", &f.table.model);
  DeltaE94DataMapper e94(false, "DeltaE(94)", &f.table.model);
  DeltaECMCDataMapper cmc(false, "DeltaE(CMC)", &f.table.model);
  // The casts give all the list elements one type; a braced list of different pointer types cannot
  // be deduced in a range-for.
  for (AbstractDeltaEDataMapper* m : {static_cast<AbstractDeltaEDataMapper*>(&e2000), static_cast<AbstractDeltaEDataMapper*>(&e76),
                                      static_cast<AbstractDeltaEDataMapper*>(&ch), static_cast<AbstractDeltaEDataMapper*>(&e94),
                                      static_cast<AbstractDeltaEDataMapper*>(&cmc)}) {
    m->setDataAnalysisModel(&f.analysis);
    m->setSize(1);
    EXPECT_TRUE(m->isResultMapper());
  }
  EXPECT_NEAR(e2000.result(0, &f.table.model, false), kDeltaE2000, 1e-4);
  EXPECT_NEAR(e76.result(0, &f.table.model, false), kDeltaE76, 1e-9);
  // With equal lightness the combined chroma and hue difference is the whole 1976 difference, so
  // both share one expected value.
  EXPECT_NEAR(ch.result(0, &f.table.model, false), kDeltaE76, 1e-9);
  const double e94v = e94.result(0, &f.table.model, false);
  const double cmcv = cmc.result(0, &f.table.model, false);
  EXPECT_GT(e94v, 0.0);
  // The 1994 formula divides chroma and hue differences by weights above 1 for coloured samples,
  // so at a chroma near 80 it must fall below the 1976 figure.
  EXPECT_LT(e94v, kDeltaE76);
  EXPECT_GT(cmcv, 0.0);
  EXPECT_EQ(e2000.label(0), QStringLiteral("DeltaE(2000)"));
}

TEST(DeltaEDataMapper, ARowWithoutLabHasNoValueAndIsReportedOnce) {
  Fixture f;
  // Good rows on both sides of the bad one show that a failure neither picks up the values before
  // it nor spoils the row after it.
  f.table.addRow(kLab1, kLab2);
  f.table.addRow({NAN}, kLab2);  // A without measurement
  f.table.addRow(kLab1, kLab2);
  DeltaE2000DataMapper e2000(false, "DeltaE(2000)", &f.table.model);
  e2000.setDataAnalysisModel(&f.analysis);
  e2000.setSize(3);
  EXPECT_NEAR(e2000.result(0, &f.table.model, false), kDeltaE2000, 1e-4);
  // Not the previous row's L*a*b*, and not 0: no value.
  EXPECT_TRUE(std::isnan(e2000.result(1, &f.table.model, false)));
  // The repeated request must again give NaN but log nothing new, so a failed row has to be
  // remembered as failed and not tried again.
  EXPECT_TRUE(std::isnan(e2000.result(1, &f.table.model, false)));
  EXPECT_EQ(logCount("DeltaE2000DataMapper::result(row=1): getLabs failed."), 1);
  EXPECT_NEAR(e2000.result(2, &f.table.model, false), kDeltaE2000, 1e-4);
  // A row outside the cache is refused, never read out of bounds.
  EXPECT_TRUE(std::isnan(e2000.result(7, &f.table.model, false)));
  e2000.clearCache();
  // Clearing drops the results but keeps the size, so setSize() need not be called again.
  EXPECT_EQ(e2000.cacheSize(), 3);
}

TEST(DeltaEDataMapper, BeforeSetSizeEveryRequestIsRefused) {
  Fixture f;
  f.table.addRow(kLab1, kLab2);
  DeltaE2000DataMapper e2000(false, "DeltaE(2000)", &f.table.model);
  e2000.setDataAnalysisModel(&f.analysis);
  EXPECT_TRUE(std::isnan(e2000.result(5, &f.table.model, false)));
  EXPECT_TRUE(std::isnan(e2000.result(5, &f.table.model, false)));
  // Unlike a row that failed, a request without a cache has nowhere to be remembered, so each of
  // the two calls logs its own message.
  EXPECT_EQ(logCount("DeltaE2000DataMapper::result(row=5): need to setSize()."), 2);
}

TEST(DeltaEDataMapper, WithoutAnalysisModelNoRowHasAValue) {
  DetailTable table;
  table.addRow(kLab1, kLab2);
  DeltaE94DataMapper e94(false, "DeltaE(94)", &table.model);
  // The size is set so that the request gets past the cache check and fails on the absent analysis
  // model, which logs one message from getLabs() and one from result().
  e94.setSize(1);
  EXPECT_TRUE(std::isnan(e94.result(0, &table.model, false)));
  EXPECT_EQ(logCount("AbstractDeltaEDataMapper::getLabs(): DataAnalysisModel is not set; Labs not retrieved."), 1);
  EXPECT_EQ(logCount("DeltaE94DataMapper::result(row=0): getLabs failed."), 1);
}

TEST(DeltaEDataMapper, SelfSizingMappersTakeTheModelsRowCount) {
  Fixture f;
  for (int i = 0; i < 4; ++i)
    f.table.addRow({50.0 + i, 0, 0}, {50.0, 0, 0});
  DeltaE76DataMapper e76(false, "DeltaE(76)", &f.table.model);
  DeltaHDataMapper h(false, "DeltaH", &f.table.model);
  DeltaChDataMapper ch(false, "DeltaCh", &f.table.model);
  for (AbstractDeltaEDataMapper* m : {static_cast<AbstractDeltaEDataMapper*>(&e76), static_cast<AbstractDeltaEDataMapper*>(&h),
                                      static_cast<AbstractDeltaEDataMapper*>(&ch)}) {
    m->setDataAnalysisModel(&f.analysis);
    // Called for its side effect: the first request, without any setSize(), sizes the cache to all
    // 4 rows and not just up to row 2.
    m->result(2, &f.table.model, false);
    EXPECT_EQ(m->cacheSize(), 4);
  }
  EXPECT_NEAR(e76.result(3, &f.table.model, false), 3.0, 1e-9);
  // Only lightness differs: the hue difference is about zero, never NaN.
  for (int row = 0; row < 4; ++row) {
    const double dh = h.result(row, &f.table.model, false);
    EXPECT_FALSE(std::isnan(dh));
    EXPECT_NEAR(dh, 0.0, 1e-6);
  }
  EXPECT_EQ(h.dataAnalysisModel(), &f.analysis);
}

TEST(DeltaEDataMapper, HueDifferenceOfAHueShift) {
  Fixture f;
  f.table.addRow({50, 20, 0}, {50, 0, 20});
  DeltaHDataMapper h(false, "DeltaH", &f.table.model);
  h.setDataAnalysisModel(&f.analysis);
  // Same lightness and chroma: the whole difference is hue.
  EXPECT_NEAR(h.result(0, &f.table.model, false), std::hypot(20.0, 20.0), 1e-9);
}

TEST(JapanColorDataMapper, DuplicateTargetsAreAveragedAndTheSecondMarked) {
  Fixture f;
  for (int row = 0; row < 40; ++row) {
    const bool pair = row == 9 || row == 29;
    // Rows 9 and 29 share one CMYK target. Every other row has its own cyan value from 0 to 39
    // with no magenta or yellow, so no further pair can arise.
    const std::vector<double> cmyk = pair ? std::vector<double>{40, 40, 40, 0} : std::vector<double>{double(row), 0, 0, 0};
    const double l = row == 9 ? 52.0 : row == 29 ? 56.0 : 50.0;
    f.table.addRow({l, 0, 0}, {50, 0, 0}, cmyk, row + 1);
  }
  QSortFilterProxyModel all;
  all.setSourceModel(&f.table.model);
  JapanColorDataMapper japan(false, "Japan Color (DeltaE 76)", &f.table.model);
  japan.setDataAnalysisModel(&f.analysis);
  // The order matters to each run: reset() with the type, setModel() with the proxy and the
  // formula number, then the results. Changing the formula below goes through both calls again.
  japan.reset(1);
  japan.setModel(&all, 6);
  EXPECT_NEAR(japan.result(9, &all, false), 4.0, 1e-9);  // mean L* 54 against 50
  // The second row of a pair carries the same averaged difference plus 10000 as its mark: 4 +
  // 10000.
  EXPECT_NEAR(japan.result(29, &all, false), 10004.0, 1e-9);
  EXPECT_NEAR(japan.result(5, &all, false), 0.0, 1e-9);
  EXPECT_EQ(japan.findDuplicateRow(29, &all), 9);

  // A formula other than 6 or 7 gives 0.
  japan.reset(1);
  japan.setModel(&all, 5);
  EXPECT_EQ(japan.result(9, &all, false), 0.0);
}

TEST(JapanColorDataMapper, FullChartsAreNotSearchedForDuplicates) {
  Fixture f;
  // All 1617 rows share one target, so a search would show: averaging row 3 with a row at L* 50
  // would pull its 4 down, and later rows would carry the duplicate mark.
  for (int row = 0; row < 1617; ++row)
    f.table.addRow({row == 3 ? 54.0 : 50.0, 0, 0}, {50, 0, 0}, {10, 10, 10, 0}, row + 1);
  QSortFilterProxyModel all;
  all.setSourceModel(&f.table.model);
  JapanColorDataMapper japan(false, "Japan Color (DeltaE 76)", &f.table.model);
  japan.setDataAnalysisModel(&f.analysis);
  japan.reset(4);
  japan.setModel(&all, 6);
  EXPECT_NEAR(japan.result(3, &all, false), 4.0, 1e-9);
  EXPECT_NEAR(japan.result(1616, &all, false), 0.0, 1e-9);
}

TEST(JapanColorDataMapper, GreyBalanceUnderDeltaE2000IsTheABDistance) {
  Fixture f;
  // An a*b* offset of 3 and 4 gives exactly 5, while the lightness difference of 10 reveals
  // whether L* is counted. The differing cyan values keep the two rows from being duplicates.
  f.table.addRow({50, 3, 4}, {60, 0, 0}, {1, 0, 0, 0}, 1);
  f.table.addRow({50, 1, 1}, {50, 1, 1}, {2, 0, 0, 0}, 2);
  QSortFilterProxyModel all;
  all.setSourceModel(&f.table.model);
  JapanColorDataMapper japan(false, "Japan Color (DeltaE 76)", &f.table.model);
  japan.setDataAnalysisModel(&f.analysis);
  japan.reset(19);
  japan.setModel(&all, 7);
  EXPECT_NEAR(japan.result(0, &all, false), 5.0, 1e-9);
  EXPECT_EQ(japan.result(1, &all, false), 0.0);
  japan.reset(4);
  japan.setModel(&all, 7);
  // With type 4 the same row gets the full CIEDE2000 difference, where the lightness step of 10
  // alone contributes about 9.5.
  EXPECT_GT(japan.result(0, &all, false), 5.0);
}

TEST(JapanColorDataMapper, HueFormWithNoHueLeftIsZero) {
  Fixture f;
  // Only lightness differs: v^2 - dL^2 - dC^2 is about 0 or below.
  f.table.addRow({55, 10, 10}, {50, 10, 10}, {1, 0, 0, 0}, 1);
  f.table.addRow({50, 20, 0}, {50, 0, 20}, {2, 0, 0, 0}, 2);
  QSortFilterProxyModel all;
  all.setSourceModel(&f.table.model);
  JapanColorDataMapper japan(false, "Japan Color (DeltaE 76)", &f.table.model);
  japan.setDataAnalysisModel(&f.analysis);
  japan.reset(20);
  japan.setModel(&all, 6);
  // Here v^2 is 25 and dL^2 is 25, leaving only rounding. A square root enlarges such a remainder,
  // 1e-14 becoming 1e-7, hence a wider tolerance than the 1e-9 used elsewhere.
  EXPECT_NEAR(japan.result(0, &all, true), 0.0, 1e-6);
  EXPECT_NEAR(japan.result(1, &all, true), std::hypot(20.0, 20.0), 1e-6);
}

TEST(JapanColorDataMapper, LabelOverrideReplacesTheColumnLabel) {
  // Labels do not depend on a table, so a null model is enough here. The override takes effect on
  // the next label() call.
  JapanColorDataMapper japan(false, "Japan Color (DeltaE 76)", nullptr);
  EXPECT_EQ(japan.label(0), QStringLiteral("Japan Color (DeltaE 76)"));
  japan.setLabelOverride(QStringLiteral("Japan Color (DeltaE 2000)"));
  EXPECT_EQ(japan.label(0), QStringLiteral("Japan Color (DeltaE 2000)"));
}

TEST(DataAnalysisModel, LabConvertersFollowTheSelectedConditionAndRefuseBadRoles) {
  DataAnalysisModel model(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(model.getLabConverter(1).measurementCondition(), 2);
  // An unknown role is logged and answered with the converter of role 1, so the caller still gets
  // a usable reference. Roles 1 and 2 have separate converters.
  EXPECT_EQ(&model.getLabConverter(7), &model.getLabConverter(1));
  EXPECT_EQ(logCount("DataAnalysisModel::getLabConverter(): Bad DataSetRole 7."), 1);
  EXPECT_NE(&model.getLabConverter(2), &model.getLabConverter(1));
  EXPECT_EQ(model.getIlluminant(), 0);
  EXPECT_EQ(model.getObserverAngle(), 2);
  model.setIlluminant(2);
  model.setObserverAngle(10);
  EXPECT_EQ(model.getIlluminant(), 2);
  EXPECT_EQ(model.getObserverAngle(), 10);
}

// A reading that holds the instrument's L*a*b* beside its spectrum is judged
// from the spectrum, as the same reading is once a workflow file (which keeps
// the spectrum only) has been read again.
TEST(DeltaEDataMapper, AReadingWithItsSpectrumIsJudgedFromTheSpectrum) {
  Fixture f;
  KvCT::Patch& fromInstrument = f.table.addRow({}, {});
  // addRow() returns the patch of one side only; the other is fetched through the item in column
  // 1, where the patch is held as a QObject pointer.
  auto* reread = dynamic_cast<KvCT::Patch*>(
      f.table.model.item(0, 1)->data(MeasurementDetailModel::kPatchRole).value<QObject*>());
  ASSERT_NE(reread, nullptr);
  fromInstrument.addMeasuredColor(eIlluminationM2, flatSpectrum(0.5));
  KvCT::MeasuredColorValue* measured = nullptr;
  ASSERT_TRUE(fromInstrument.measuredColor(eIlluminationM2, measured));
  LabDataMapper lab(false, 3);
  // The reference figures are computed on a separate patch, because a mapper keeps its L*a*b* with
  // the patch it reads and would otherwise add one to the reading under test.
  KvCT::Patch alone;
  alone.addMeasuredColor(eIlluminationM2, flatSpectrum(0.5));
  // The instrument's own figures, a little off the spectrum's.
  measured->addColorValue(
      new KvCT::LabColorValue(lab.value(0, alone) + 0.3, lab.value(1, alone), lab.value(2, alone), 1, 0));
  reread->addMeasuredColor(eIlluminationM2, flatSpectrum(0.5));
  DeltaE2000DataMapper e2000(false, "DeltaE(2000)", &f.table.model);
  e2000.setDataAnalysisModel(&f.analysis);
  e2000.setSize(1);
  // Both sides have equal spectra, so the difference is zero only if the stored L*, which is 0.3
  // higher, is passed over. A default LabDataMapper used directly would return that stored value.
  EXPECT_NEAR(e2000.result(0, &f.table.model, false), 0.0, 1e-9);
  // The instrument's L*a*b* stays with the reading, once.
  EXPECT_EQ(measured->colorValueCount(KvCT::KvCS_Lab), 1);
}
