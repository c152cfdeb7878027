/*
 * Feeds the detail table widget small patch lists built in memory and checks what comes out at
 * each stage: the model made by setPatches, the proxies put between that model and the view, the
 * column settings passed on to it, and the text the delegate draws. The control starts without
 * patches, so each control test calls setPatches before it looks at a model. A later successful
 * setPatches discards the earlier model, so pointers to it must not be used after that.
 */
#include "analysis/tests/AnalysisTestSupport.h"
#include "analysis/DataAnalysisModel.h"
#include "analysis/MeasurementDetailControl.h"
#include "analysis/MeasurementDetailModel.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPointer>
#include <QSize>
#include <QSortFilterProxyModel>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Patch i has cyan i and an M2 lightness of l + i. Two lists built with different l therefore
// differ by the same amount in every row: patches(3, 50) and patches(3, 52) are 2.0 apart
// throughout.
QList<KvCT::Patch> patches(int n, double l) {
  QList<KvCT::Patch> list;
  for (int i = 0; i < n; ++i) {
    KvCT::Patch p;
    p.addTargetColor(new KvCT::CmykColorValue(std::vector<double>{double(i), 0, 0, 0}));
    p.addMeasuredColor(eIlluminationM2, new KvCT::LabColorValue(l + i, 0, 0, 1, 0));
    list.append(p);
  }
  return list;
}

}  // namespace

TEST(MeasurementDetailControl, BuildsOneRowPerPatchAndReplacesItsModel) {
  MeasurementDetailControl control;
  EXPECT_EQ(control.objectName(), QStringLiteral("_measurementDetailControl"));
  QList<KvCT::Patch> a = patches(100, 50), b = patches(100, 51), c = patches(100, 52);
  ASSERT_TRUE(control.setPatches({&a, &b, &c}));
  MeasurementDetailModel* first = control.detailModel();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->rowCount(), 100);
  EXPECT_EQ(first->columnCount(), 2);
  EXPECT_EQ(control.model(), first);
  KvCT::Patch* cellB = first->patchAt(first->index(7, 1));
  ASSERT_NE(cellB, nullptr);
  EXPECT_NE(cellB, &b[7]);  // a copy of the model's own
  EXPECT_NE(MeasurementDetailModel::annotationAt(first, first->index(7, 0)), nullptr);

  // A QPointer turns null when its object is destroyed, so this proves the old model was deleted
  // and not merely detached from the view.
  QPointer<MeasurementDetailModel> old = first;
  ASSERT_TRUE(control.setPatches({&a, &b}));
  EXPECT_TRUE(old.isNull());
  EXPECT_EQ(control.model(), control.detailModel());

  // Unequal sets and no sets change nothing.
  QList<KvCT::Patch> short99 = patches(99, 50);
  MeasurementDetailModel* shown = control.detailModel();
  EXPECT_FALSE(control.setPatches({&a, &short99}));
  EXPECT_FALSE(control.setPatches({}));
  EXPECT_EQ(control.detailModel(), shown);
  EXPECT_EQ(shown->rowCount(), 100);
}

TEST(MeasurementDetailControl, ProxiesAreChainedOntoEachNewModel) {
  MeasurementDetailControl control;
  auto* nearView = new QSortFilterProxyModel;
  auto* nearModel = new QSortFilterProxyModel;
  // The return value is the number of proxies so far. The first one added ends up next to the view
  // and the last one next to the model.
  EXPECT_EQ(control.addProxy(nearView), 1);
  EXPECT_EQ(control.addProxy(nearModel), 2);
  QList<KvCT::Patch> a = patches(3, 50), b = patches(3, 52);
  ASSERT_TRUE(control.setPatches({&a, &b}));
  EXPECT_EQ(control.model(), nearView);
  EXPECT_EQ(nearView->sourceModel(), nearModel);
  EXPECT_EQ(nearModel->sourceModel(), control.detailModel());
  // False puts the bare model into the view, past both proxies.
  control.applyModel(false);
  EXPECT_EQ(control.model(), control.detailModel());
}

TEST(MeasurementDetailControl, ForwardsColumnChoicesAndFollowsTheFont) {
  MeasurementDetailControl control;
  DataAnalysisModel analysis(nullptr, nullptr, nullptr, nullptr);
  QList<KvCT::Patch> a = patches(3, 50), b = patches(3, 52);
  ASSERT_TRUE(control.setPatches({&a, &b}));
  control.setDeltaEType(1, true, &analysis);
  control.showLabColumns(true);
  control.setDeltaHVisible(false, &analysis);
  control.setDeltaChContext(&analysis);
  MeasurementDetailModel* model = control.detailModel();
  // ID, the blank column, the difference and L*, a*, b* make six. With DeltaH hidden, the DeltaCh
  // context adds no column.
  EXPECT_EQ(model->columnCount(), 6);
  EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral(" L*"));
  EXPECT_NEAR(model->index(1, 2).data().toDouble(), 2.0, 1e-9);
  control.showLabColumns(false);
  EXPECT_EQ(model->columnCount(), 3);
  control.setDeviceColorKind(2);
  EXPECT_EQ(model->deviceColorKind(), 2);

  QFont font = control.font();
  font.setPixelSize(30);
  control.setFont(font);
  EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::SizeHintRole).toSize().height(),
            QFontMetrics(font).height() + 12);
}

TEST(MeasurementDetailDelegate, ThreeSignificantDigits) {
  MeasurementDetailDelegate delegate;
  const QLocale c = QLocale::c();
  EXPECT_EQ(delegate.displayText(52.3456, c), QStringLiteral("52.3"));
  EXPECT_EQ(delegate.displayText(0.012345, c), QStringLiteral("0.0123"));
  EXPECT_EQ(delegate.displayText(1234.5, c), QStringLiteral("1.23e+03"));
  // Trailing zeros are dropped, and rounding may carry into the exponent, as -9999.999 shows
  // below.
  EXPECT_EQ(delegate.displayText(1000, c), QStringLiteral("1e+03"));
  EXPECT_EQ(delegate.displayText(-9999.999, c), QStringLiteral("-1e+04"));
}

TEST(MeasurementDetailDelegate, NoValueIsADash) {
  MeasurementDetailDelegate delegate;
  EXPECT_EQ(delegate.displayText(std::nan(""), QLocale::c()), QStringLiteral("-"));
}
