// The table chart page alone: its form, refresh, banner, pages and grid,
// profile drops, instructions and reconnect panels.
#include "TableChartPageTestSupport.h"

#include "ColorChartView.h"
#include "QeTarvoPatchGridScene.h"
#include "TitleWidget.h"
#include "TransmissiveMeasurementsStatusWidget.h"

#include <QCheckBox>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace tablechartpagetest;

TEST_F(TableChartPage, ConstructionSetsUpTheFormForTheKind) {
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    PageUnderTest built(&model, kind);
    Tarvo3TransmissiveMeasurementForm& ui = built.form();
    EXPECT_EQ(built.objectName(), QStringLiteral("Tarvo3TransmissiveMeasurementForm"));
    EXPECT_EQ(built.collectionName(), kind == 0 ? QStringLiteral("LightTable") : QStringLiteral("Core"));
    EXPECT_EQ(ui.stackedWidget->currentWidget(), ui.reconnectPage);
    EXPECT_EQ(ui.stackedWidget->indexOf(ui.measurementPage), 0);
    EXPECT_EQ(ui.stackedWidget->indexOf(ui.cropMarkTemplatePage), 1);
    EXPECT_EQ(ui.stackedWidget->indexOf(ui.instructionsPage), 2);
    EXPECT_EQ(ui.stackedWidget->indexOf(ui.reconnectPage), 3);
    EXPECT_FALSE(ui.measurementCondWidget->isEnabled());
    EXPECT_FALSE(ui.deviceInfoWidget->isEnabled());
    EXPECT_TRUE(ui.spotMode->isChecked());
    EXPECT_EQ(ui.spotMode->text(), QStringLiteral("Spot (Emissive)"));
    EXPECT_EQ(ui.emissiveSpotMeasureStatus->statusText(), kind == 1 ? QStringLiteral("Test chart measurement (light on)")
                                                                   : QStringLiteral("Light box measurement (light on)"));
    EXPECT_EQ(ui._colorChartView->scene(), built.patchScene());
    EXPECT_EQ(ui._messageLabel->text(), QStringLiteral(" "));
    EXPECT_TRUE(ui.checkBoxShowDeviceStatus->isChecked());
    EXPECT_TRUE(built.instructionsPending());
    EXPECT_EQ(chart.getSelectedMeasurementCondition(), -1);
  }
}
