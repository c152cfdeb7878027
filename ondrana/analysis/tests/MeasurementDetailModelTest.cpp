/*
 * Checks the detail model and the mappers behind its columns on tables of one row, where each
 * expected cell can be worked out by hand. labPatch makes the patches, detailOf turns two lists
 * into a model, and the tests then switch column groups on and off and read headers and cells back
 * through the model's indexes. The statistic mappers are tested apart from the model, on a plain
 * one-column table seen through a proxy. Several tests depend on the order of calls, because each
 * setting changes the columns the next check counts.
 */
#include "analysis/tests/AnalysisTestSupport.h"
#include "analysis/DataAnalysisModel.h"
#include "analysis/DetailDataMappers.h"
#include "analysis/DetailStatisticMappers.h"
#include "analysis/MeasurementDetailModel.h"
#include "core/SpectralColorValue.h"

#include <QSize>
#include <QSortFilterProxyModel>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using analysistest::logCount;

namespace {

// The length of the target picks its type: three values make RGB, any other non-empty length makes
// CMYK with values past the fourth as extra colorants, and an empty vector leaves the patch
// without a target. An empty lab likewise leaves out the M2 measurement.
KvCT::Patch labPatch(const std::vector<double>& target, const std::vector<double>& lab, bool spectrum = false) {
  KvCT::Patch p;
  if (target.size() == 3)
    p.addTargetColor(new KvCT::RgbColorValue(target[0], target[1], target[2]));
  else if (!target.empty())
    p.addTargetColor(new KvCT::CmykColorValue(target));
  if (!lab.empty())
    p.addMeasuredColor(eIlluminationM2, new KvCT::LabColorValue(lab[0], lab[1], lab[2], 1, 0));
  // The spectrum goes under M1, apart from the L*a*b* under M2, so a patch can carry both. Its 36
  // values start at 380 in steps of 10 and end at 380 + 35 * 10 = 730.
  if (spectrum)
    p.addMeasuredColor(eIlluminationM1, new KvCT::SpectralColorValue(std::vector<double>(36, 0.4),
                                                                      KvCT::SpectralRange(36, 380.0, 10.0),
                                                                      kCalibrationStandardKvGA));
  return p;
}

// A detail table as the detail control builds it.
std::unique_ptr<MeasurementDetailModel> detailOf(QList<KvCT::Patch>& a, QList<KvCT::Patch>& b) {
  // The model is given the addresses of the lists, which is why they come in as non-const
  // references: a temporary list cannot be passed by mistake.
  auto model = std::make_unique<MeasurementDetailModel>(QList<QList<KvCT::Patch>*>{&a, &b});
  // The length of a drives the loop, so b must have at least as many patches.
  for (int i = 0; i < a.size(); ++i)
    model->appendPatchRow(a[i], b[i]);
  model->setColumnCount(2);
  model->sizeDeltaECaches();
  return model;
}

// A table of one display-role number per row in column 0.
struct Column {
  // The source is declared before the proxy, so it is built first and destroyed last, and the
  // proxy never outlives the model it reads.
  QStandardItemModel source;
  QSortFilterProxyModel proxy;
  explicit Column(const std::vector<double>& values) {
    for (double v : values) {
      auto* item = new QStandardItem;
      // Stored as a double and not as text, so that NaN and large marks reach the mapper
      // unchanged.
      item->setData(v, Qt::DisplayRole);
      source.appendRow(item);
    }
    proxy.setSourceModel(&source);
  }
};

}  // namespace

TEST(MeasurementDetailModel, MappersFollowTheFirstPatch) {
  QList<KvCT::Patch> a{labPatch({10, 20, 30, 40, 50}, {50, 0, 0}, true)}, b{labPatch({10, 20, 30, 40, 50}, {51, 0, 0})};
  auto model = detailOf(a, b);
  EXPECT_EQ(model->deviceColorKind(), 1);
  // Five target values mean four process colours and one extra, headed " +1" below. With the two
  // leading columns that gives the seven columns counted after the device colours are shown.
  EXPECT_EQ(model->colorantCount(), 5);
  EXPECT_EQ(model->mappers().size(), 13u);
  model->setDeviceColorVisible(true);
  EXPECT_EQ(model->columnCount(), 7);
  QStringList headers;
  for (int c = 0; c < model->columnCount(); ++c)
    headers << model->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headers, QStringList({" ID", " ", " C", " M", " Y", " K", " +1"}));
  EXPECT_EQ(model->index(0, 6).data().toDouble(), 50.0);
  // The spectrum found in the M1 measurement names its 36 wavelengths.
  DetailDataMapper* spectral = model->mappers().back();
  ASSERT_EQ(spectral->columnCount(), 36);
  EXPECT_EQ(spectral->label(0), QStringLiteral(" 380 nm"));
  EXPECT_EQ(spectral->label(35), QStringLiteral(" 730 nm"));

  QList<KvCT::Patch> rgbA{labPatch({1, 2, 3}, {})}, rgbB{labPatch({1, 2, 3}, {})};
  auto rgb = detailOf(rgbA, rgbB);
  EXPECT_EQ(rgb->deviceColorKind(), 2);
  // The colorant count stays 0 for RGB although the target has three values.
  EXPECT_EQ(rgb->colorantCount(), 0);
  EXPECT_EQ(rgb->mappers().size(), 9u);  // no measurement: no colour columns

  QList<KvCT::Patch> bareA{labPatch({}, {50, 0, 0})}, bareB{labPatch({}, {50, 0, 0})};
  auto bare = detailOf(bareA, bareB);
  EXPECT_EQ(bare->deviceColorKind(), 0);
  // Without a target there is nothing to show, so the switch leaves the two leading columns alone.
  bare->setDeviceColorVisible(true);
  EXPECT_EQ(bare->columnCount(), 2);
}

TEST(MeasurementDetailModel, CellsAndHeaders) {
  QList<KvCT::Patch> a{labPatch({0, 0, 0, 0}, {50, 0, 0})}, b{labPatch({0, 0, 0, 0}, {52, 0, 0})};
  auto model = detailOf(a, b);
  // Column 0 shows the one-based row number. Column 1 has no display value but still leads to its
  // patch and annotation.
  EXPECT_EQ(model->index(0, 0).data(), QVariant(1));
  EXPECT_FALSE(model->index(0, 0).data(Qt::ToolTipRole).isValid());
  EXPECT_FALSE(model->index(0, 1).data().isValid());
  EXPECT_NE(model->patchAt(model->index(0, 1)), nullptr);
  EXPECT_NE(MeasurementDetailModel::annotationAt(model.get(), model->index(0, 1)), nullptr);
  // The header height is the font height plus 12, so a font height of 14 gives 26. Before any font
  // height is set it is 24.
  EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::SizeHintRole).toSize(), QSize(50, 24));
  model->setFontHeight(14);
  EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::SizeHintRole).toSize(), QSize(50, 26));
}

TEST(MeasurementDetailModel, DeltaETypesAndTheirMappers) {
  QList<KvCT::Patch> a{labPatch({0, 0, 0, 0}, {50, 0, 0})}, b{labPatch({0, 0, 0, 0}, {52, 0, 0})};
  auto model = detailOf(a, b);
  // A difference type without a mapper gives null and one log line from getDeltaE, while
  // getDeltaCh gives null without such a line.
  EXPECT_EQ(model->getDeltaE(2), nullptr);
  EXPECT_EQ(logCount("MeasurementDetailModel::getDeltaE: type not mapped."), 1);
  EXPECT_EQ(model->getDeltaCh(6), nullptr);
  EXPECT_EQ(logCount("MeasurementDetailModel::getDeltaCh: type not mapped."), 0);
  // For type 6 the hue difference comes from the Japan Color mapper itself, so the same pointer is
  // returned.
  EXPECT_EQ(model->getDeltaH(6), model->japanColorMapper());
  EXPECT_EQ(model->getDeltaH(3), nullptr);

  DataAnalysisModel analysis(nullptr, nullptr, nullptr, nullptr);
  model->setDeltaEType(5, true, &analysis);
  EXPECT_EQ(model->deltaEType(), 5);
  EXPECT_EQ(model->columnCount(), 3);
  EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("DeltaE(2000)"));
  // Kept for comparison with type 4. The 2000 formula weights a lightness difference by the mean
  // lightness, so 50 against 52 comes out differently under the 94 formula.
  const double e2000 = model->index(0, 2).data().toDouble();
  EXPECT_GT(e2000, 0.0);
  model->setDeltaEType(4, true, &analysis);
  EXPECT_EQ(model->columnCount(), 3);  // the earlier type's column goes
  EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("DeltaE(94)"));
  EXPECT_EQ(model->deltaEType(), 4);
  EXPECT_NE(model->index(0, 2).data().toDouble(), e2000);
  model->setDeltaEType(1, true, &analysis);
  // Type 1 gives the plain distance, |52 - 50| = 2, since a* and b* are equal.
  EXPECT_NEAR(model->index(0, 2).data().toDouble(), 2.0, 1e-9);
  model->setDeltaHVisible(true, &analysis);
  model->setDeltaChContext(&analysis);
  // The hue and chroma columns follow the difference in column 2. Both read 0 here because the two
  // colours are neutral and differ in lightness alone.
  EXPECT_EQ(model->hueColumn(), 3);
  EXPECT_EQ(model->chromaColumn(), 4);
  EXPECT_NEAR(model->index(0, 3).data().toDouble(), 0.0, 1e-6);
  EXPECT_NEAR(model->index(0, 4).data().toDouble(), 0.0, 1e-9);
  model->setDeltaHVisible(false, &analysis);
  // -1 means that the column is not shown.
  EXPECT_EQ(model->hueColumn(), -1);
  EXPECT_FALSE(model->index(0, 3).data().isValid());
}

TEST(MeasurementDetailModel, HueAndChromaColumnsFollowTheDifference) {
  // The first colour has chroma sqrt(3 * 3 + 4 * 4) = 5 and the second lies on the neutral axis,
  // so DeltaCh must read 5.
  QList<KvCT::Patch> a{labPatch({0, 0, 0, 0}, {50, 3, 4})}, b{labPatch({0, 0, 0, 0}, {50, 0, 0})};
  auto model = detailOf(a, b);
  DataAnalysisModel analysis(nullptr, nullptr, nullptr, nullptr);
  model->setDeltaEType(5, true, &analysis);
  model->setDeltaHVisible(true, &analysis);
  model->setDeltaChContext(&analysis);
  model->setDeviceColorVisible(true);
  QStringList headers;
  for (int c = 2; c < model->columnCount(); ++c)
    headers << model->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headers, QStringList({"DeltaE(2000)", "DeltaH", "DeltaCh", " C", " M", " Y", " K"}));
  EXPECT_NEAR(model->index(0, 4).data().toDouble(), 5.0, 1e-9);
  model->setDeltaHVisible(false, &analysis);
  // Hiding DeltaH takes DeltaCh along: nine columns shrink to the two leading ones, the difference
  // and the four inks.
  EXPECT_EQ(model->columnCount(), 7);
}

TEST(MeasurementDetailModel, EachTableKeepsItsOwnJapanColorMapper) {
  QList<KvCT::Patch> a{labPatch({0, 0, 0, 0}, {50, 0, 0})}, b{labPatch({0, 0, 0, 0}, {53, 0, 0})};
  DataAnalysisModel analysis(nullptr, nullptr, nullptr, nullptr);
  auto first = detailOf(a, b);
  first->setDeltaEType(6, true, &analysis);
  // A second page's table must not take the first one's mapper away.
  auto second = detailOf(a, b);
  second->setDeltaEType(6, true, &analysis);
  EXPECT_NE(first->japanColorMapper(), second->japanColorMapper());
  // Destroying the second table before reading the first shows that the first one's mapper does
  // not depend on it. The expected 3.0 is 53 - 50.
  second.reset();
  EXPECT_NEAR(first->index(0, 2).data().toDouble(), 3.0, 1e-9);
}

TEST(DetailStatisticMappers, MeanSkipsMarksAndDeviationCountsEveryRow) {
  MeanDataMapper mean;
  // Starts at a value no count can have, so the checks show that the mapper wrote it.
  int count = -1;
  Column marked({1, 3, 6000});
  // The mark 6000 is left out of both sum and count: (1 + 3) / 2 = 2.
  EXPECT_EQ(mean.statistic(&marked.proxy, 0, &count), 2.0);
  EXPECT_EQ(count, 2);
  Column onlyMark({6000});
  // Rows that are all skipped give NaN, whereas a table without rows gives 0 below.
  EXPECT_TRUE(std::isnan(mean.statistic(&onlyMark.proxy, 0, &count)));
  EXPECT_EQ(count, 0);
  Column none({});
  EXPECT_EQ(mean.statistic(&none.proxy, 0, &count), 0.0);
  Column withNaN({1, NAN, 3});
  EXPECT_EQ(mean.statistic(&withNaN.proxy, 0, &count), 2.0);
  EXPECT_EQ(count, 2);

  StandardDeviationDataMapper deviation;
  Column pair({1, 3});
  // The mapper takes the mean from outside, so it must be set before statistic is called.
  deviation.setMean(2.0);
  // The squares are divided by the number of rows, not by one less: sqrt((1 + 1) / 2) = 1. The
  // count pointer may be null.
  EXPECT_EQ(deviation.statistic(&pair.proxy, 0, nullptr), 1.0);
  EXPECT_EQ(deviation.statistic(&none.proxy, 0, nullptr), 0.0);
}

TEST(DetailStatisticMappers, WavelengthLabelsEndOnEveryRange) {
  // The arguments are start, step, end and number of values. Here 380 + 35 * 10 reaches 730
  // exactly at the 36th label.
  const QStringList standard = SpectralDataMapper::wavelengthLabels(380, 10, 730, 36);
  ASSERT_EQ(standard.size(), 36);
  EXPECT_EQ(standard.first(), QStringLiteral(" 380 nm"));
  EXPECT_EQ(standard.last(), QStringLiteral(" 730 nm"));
  const QStringList fine = SpectralDataMapper::wavelengthLabels(380, 2.5, 380 + 2.5 * 35, 36);
  EXPECT_EQ(fine.mid(0, 3), QStringList({" 380 nm", " 382 nm", " 384 nm"}));
  EXPECT_EQ(fine.size(), 36);
  // A step that does not advance ends at once, one label per value.
  EXPECT_EQ(SpectralDataMapper::wavelengthLabels(380, 0, 730, 4).size(), 4);
  EXPECT_EQ(SpectralDataMapper::wavelengthLabels(380, -10, 730, 2).size(), 2);
  EXPECT_EQ(SpectralDataMapper::wavelengthLabels(400, 20, 700, 16).size(), 16);
}
