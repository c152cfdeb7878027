// The define-chart page: its layouts, device box, legacy switch, preview and
// dropped chart definitions, driven through the current workflow.
#include "DefinePatchChartView.h"
#include "DeviceSDKWrapper.h"
#include "MeasurePrintChartWorkflow.h"
#include "MessagePresenter.h"
#include "WorkflowModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsScene>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(DefinePatchChartView, LayoutsAndDeviceChoices) {
  DefinePatchChartView page;
  page.show();
  page.setEditMode(true);
  EXPECT_TRUE(page.referenceLayout());
  EXPECT_FALSE(page.legacyCheckBox()->isVisible());
  page.setEditMode(false);
  EXPECT_FALSE(page.referenceLayout());
  EXPECT_TRUE(page.legacyCheckBox()->isVisible());

  const MeasurementDeviceMap_t readers = DeviceSDKWrapper::chartReaderModelNames();
  page.onSetDeviceChoices(readers);
  ASSERT_EQ(page.deviceCombo()->count(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(page.deviceCombo()->itemData(i).toInt(), 11 + i);
    EXPECT_EQ(page.deviceCombo()->itemText(i), readers.value(MeasurementDevice(11 + i)));
  }
  page.fillChartCombo({});
  EXPECT_EQ(page.deviceCombo()->count(), 0);
}

TEST(DefinePatchChartView, PreviewLegacySwitchAndDeviceFollowTheWorkflow) {
  WorkflowModel::setWorkflowType(18, 1);
  auto* workflow = qobject_cast<MeasurePrintChartWorkflow*>(WorkFlow::createInstance(18));
  ASSERT_NE(workflow, nullptr);
  DefinePatchChartView page;
  page.onUpdateView();
  EXPECT_EQ(page.previewFitRect().size(), QSizeF(290, 190));
  EXPECT_EQ(page.previewScene()->sceneRect(), QRectF(0, 0, 280, 180));

  page.legacyCheckBox()->setChecked(true);
  EXPECT_TRUE(workflow->testChartInfo().getUseLegacyTestChart());
  page.clearLegacyLayout();
  EXPECT_FALSE(page.legacyCheckBox()->isChecked());
  EXPECT_FALSE(workflow->testChartInfo().getUseLegacyTestChart());

  page.fillChartCombo(DeviceSDKWrapper::chartInstrumentNamesForWorkflow(18));
  const int index = page.deviceCombo()->findData(7);
  ASSERT_GE(index, 0);
  emit page.deviceCombo()->activated(index);
  EXPECT_EQ(workflow->testChartInfo().measurementDeviceCode(), 7);
  WorkFlow::createInstance(0);
}

TEST(DefinePatchChartView, AnUnreadableDropChangesNothing) {
  WorkflowModel::setWorkflowType(18, 1);
  auto* workflow = qobject_cast<MeasurePrintChartWorkflow*>(WorkFlow::createInstance(18));
  ASSERT_NE(workflow, nullptr);
  MessagePresenter::setPresenter([](MessagePresenter::Kind, QWidget*, const QString&, const QString&) {});
  DefinePatchChartView page;
  QSignalSpy rebuilt(&page, &DefinePatchChartView::sgRebuildAssetView);
  page.onDefineChartDropped(QStringLiteral("/no/such/folder/chart.cwxf"));
  EXPECT_EQ(rebuilt.count(), 0);
  EXPECT_EQ(workflow->numberPatchRows(), 18);
  MessagePresenter::setPresenter({});
  WorkFlow::createInstance(0);
}
