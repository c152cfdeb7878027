/*
 * Drives the detail view as a user would, by clicking buttons found through their object names,
 * and reads the effect from the model behind its detail control. Patches go in through
 * detailControl(), after which the buttons add or remove whole column groups. The last test covers
 * the Done button, which reports a click by signal and leaves the view open.
 */
#include "analysis/tests/AnalysisTestSupport.h"
#include "widgets/KvGlossyButton.h"
#include "analysis/MeasurementDetailControl.h"
#include "analysis/MeasurementDetailModel.h"
#include "analysis/MeasurementDetailView.h"

#include <QGraphicsScene>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Cyan carries the row number, so a cell shows which patch it came from. Without withLab the
// patches have a target but no measured colour.
QList<KvCT::Patch> measured(int n, bool withLab) {
  QList<KvCT::Patch> list;
  for (int i = 0; i < n; ++i) {
    KvCT::Patch p;
    p.addTargetColor(new KvCT::CmykColorValue(std::vector<double>{double(i), 0, 0, 0}));
    if (withLab)
      p.addMeasuredColor(eIlluminationM2, new KvCT::LabColorValue(50, 0, 0, 1, 0));
    list.append(p);
  }
  return list;
}

QStringList headers(QAbstractItemModel* model) {
  QStringList list;
  for (int c = 0; c < model->columnCount(); ++c)
    list << model->headerData(c, Qt::Horizontal).toString();
  return list;
}

}  // namespace

TEST(MeasurementDetailView, ColumnButtonsSwitchTheGroups) {
  MeasurementDetailView view;
  EXPECT_EQ(view.objectName(), QStringLiteral("MeasurementDetailView"));
  EXPECT_FALSE(view.isVisible());
  QList<KvCT::Patch> a = measured(4, true), b = measured(4, true);
  ASSERT_TRUE(view.detailControl()->setPatches({&a, &b}));
  // This pointer holds for the whole test because setPatches is not called again.
  MeasurementDetailModel* model = view.detailControl()->detailModel();
  auto* xyz = view.findChild<KvGlossyButton*>(QStringLiteral("_btn_XYZ"));
  ASSERT_NE(xyz, nullptr);
  // The button is a toggle: the first click adds three columns and the second takes them away.
  xyz->click();
  EXPECT_EQ(headers(model), QStringList({" ID", " ", " X", " Y", " Z"}));
  xyz->click();
  EXPECT_EQ(model->columnCount(), 2);

  auto* device = view.findChild<KvGlossyButton*>(QStringLiteral("_btn_devColor"));
  // The kind sets the button's text and its checked state together. Kind 0 unchecks it, and kind 1
  // checks it, which brings up the ink columns without a click.
  view.setDeviceColorKind(0);
  EXPECT_EQ(device->text(), QStringLiteral("<none>"));
  EXPECT_FALSE(device->isChecked());
  EXPECT_EQ(model->columnCount(), 2);
  view.setDeviceColorKind(1);
  EXPECT_EQ(device->text(), QStringLiteral("CMYK(+N)"));
  EXPECT_TRUE(device->isChecked());
  EXPECT_EQ(headers(model), QStringList({" ID", " ", " C", " M", " Y", " K"}));
  // Each cell holds what its header names.
  EXPECT_EQ(model->index(3, 2).data().toDouble(), 3.0);
  EXPECT_EQ(model->index(3, 3).data().toDouble(), 0.0);

  view.setColorButtonsVisible(false);
  // Qt calls a child visible only while its parents are shown, so the view must be shown before
  // these checks can tell hidden buttons from the rest.
  view.show();
  EXPECT_FALSE(xyz->isVisible());
  EXPECT_TRUE(view.findChild<KvGlossyButton*>(QStringLiteral("_btn_Done"))->isVisible());
}

TEST(MeasurementDetailView, ButtonsChangeNothingWithoutMeasuredColours) {
  MeasurementDetailView view;
  QList<KvCT::Patch> a = measured(2, false), b = measured(2, false);
  ASSERT_TRUE(view.detailControl()->setPatches({&a, &b}));
  view.findChild<KvGlossyButton*>(QStringLiteral("_btn_LAB"))->click();
  view.findChild<KvGlossyButton*>(QStringLiteral("_btn_Spectral"))->click();
  // Without measured colours the L*a*b* and spectral groups have no columns to add, so the two
  // leading ones remain.
  EXPECT_EQ(view.detailControl()->detailModel()->columnCount(), 2);
}

TEST(MeasurementDetailView, DoneOnlyTellsTheHost) {
  MeasurementDetailView view;
  QGraphicsScene scene;
  scene.addRect(0, 0, 100, 50);
  view.show();  // before any scene: nothing to fit
  view.setScene(&scene, 100, 50);
  // The spy records signals from its creation on, so it has to exist before the click.
  QSignalSpy closed(&view, &MeasurementDetailView::sgCloseMeasurementDetailView);
  view.findChild<KvGlossyButton*>(QStringLiteral("_btn_Done"))->click();
  EXPECT_EQ(closed.count(), 1);
  EXPECT_TRUE(view.isVisible());
}
