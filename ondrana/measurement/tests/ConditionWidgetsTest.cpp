/*
 * Exercises two small widgets as their setters are called: one offers illumination conditions and
 * reports the active one by signal, the other names a calibration standard and warns when two
 * standards differ. Both store what they are given and turn it into label text and hidden flags,
 * some changes at once and others only on onUpdateWidget. The tests therefore set state, refresh
 * where needed, and read the child widgets directly. The last test feeds the calibration widget
 * from a chart record, then puts both widgets on one page and saves a picture of it.
 */
#include "measurement/IlluminationConditionWidget.h"
#include "measurement/MeasurementConditionWidget.h"

#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/TestChartInfo.h"
#include "TestPictures.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>

#include <vector>

#include <gtest/gtest.h>

namespace {

// The codes are cast without a check and keep their order, so position in the list is also the
// combo box index the tests expect.
KvCT::IlluminationModeList conditionList(std::initializer_list<int> codes) {
  KvCT::IlluminationModeList list;
  for (int code : codes) list.append(static_cast<eIlluminationMode>(code));
  return list;
}

TEST(IlluminationConditionWidget, OneConditionIsALabelThatChoosesItOnce) {
  IlluminationConditionWidget widget;
  std::vector<int> active;
  QObject::connect(&widget, &IlluminationConditionWidget::sgActiveIllumination,
                   [&active](eIlluminationMode mode) { active.push_back(mode); });
  // The warning is stored before there are conditions, which proves that its texts survive until
  // setMeasurementConditions makes them visible.
  widget.setWarning(QStringLiteral("Mismatch"), QStringLiteral("A:"), QStringLiteral("M0"), QStringLiteral("B:"),
                    QStringLiteral("M2"));
  // No conditions: "?" and no warning, whatever is stored.
  EXPECT_EQ(widget._singleConditionLbl->text(), QStringLiteral("?"));
  // isHidden is asked rather than isVisible because the widget is never shown: isVisible would be
  // false for every child, while isHidden reflects the child's own flag.
  EXPECT_TRUE(widget.illumWarningWidget->isHidden());
  EXPECT_TRUE(widget._dualConditionCbx->isHidden());

  widget.setMeasurementConditions(conditionList({0}));
  EXPECT_EQ(widget._singleConditionLbl->text(), QStringLiteral("M0 (UV Included)"));
  ASSERT_EQ(int(active.size()), 1);
  EXPECT_EQ(active.at(0), 0);
  EXPECT_FALSE(widget.illumWarningWidget->isHidden());
  EXPECT_EQ(widget.dataSetBValue->text(), QStringLiteral("M2"));
  // A plain refresh must not announce the same single condition again, so the count stays at one.
  widget.onUpdateWidget();
  EXPECT_EQ(int(active.size()), 1);

  // A selection made elsewhere stays and is not announced.
  widget.setMeasurementConditionSelection(eIlluminationMode(2));
  widget.onUpdateWidget();
  EXPECT_EQ(widget.selectedCondition(), 2);
  // The label still names the one offered condition, M0, although the stored selection is now 2.
  EXPECT_EQ(widget._singleConditionLbl->text(), QStringLiteral("M0 (UV Included)"));
  EXPECT_EQ(int(active.size()), 1);

  // Clearing the texts hides the warning straight away, without a refresh in between.
  widget.setWarning(QString(), {}, {}, {}, {});
  EXPECT_TRUE(widget.illumWarningWidget->isHidden());
}

TEST(IlluminationConditionWidget, SeveralConditionsAreAComboBox) {
  IlluminationConditionWidget widget;
  std::vector<int> active;
  QObject::connect(&widget, &IlluminationConditionWidget::sgActiveIllumination,
                   [&active](eIlluminationMode mode) { active.push_back(mode); });
  widget.setMeasurementConditions(conditionList({0, 1, 2}));
  EXPECT_FALSE(widget._dualConditionCbx->isHidden());
  EXPECT_TRUE(widget._singleConditionLbl->isHidden());
  ASSERT_EQ(widget._dualConditionCbx->count(), 3);
  EXPECT_EQ(widget._dualConditionCbx->itemText(2), QStringLiteral("M2 (UV Excluded)"));
  // Setting the list selects and announces its first entry once, which is the base for the counts
  // below.
  ASSERT_EQ(int(active.size()), 1);
  EXPECT_EQ(widget._dualConditionCbx->currentIndex(), 0);

  // The user's choice, also of the active entry, is announced each time.
  emit widget._dualConditionCbx->activated(2);
  // Emitting activated stands in for the user. Two picks of entry 2 after the initial announcement
  // give active = {0, 2, 2}, so the count is 3.
  emit widget._dualConditionCbx->activated(2);
  ASSERT_EQ(int(active.size()), 3);
  EXPECT_EQ(active.at(2), 2);

  // A selection not offered leaves no current entry and says nothing.
  widget.setMeasurementConditionSelection(eIlluminationMode(3));
  widget.onUpdateWidget();
  EXPECT_EQ(widget._dualConditionCbx->currentIndex(), -1);
  EXPECT_EQ(int(active.size()), 3);

  // clear only resets what is displayed. The offered list and the selection 3 remain stored, and
  // the next onUpdateWidget brings the combo box back.
  widget.clear();
  EXPECT_EQ(widget._singleConditionLbl->text(), QStringLiteral("?"));
  EXPECT_TRUE(widget._dualConditionCbx->isHidden());
  widget.onUpdateWidget();
  EXPECT_FALSE(widget._dualConditionCbx->isHidden());
  EXPECT_EQ(widget.selectedCondition(), 3);
}

TEST(MeasurementConditionWidget, MismatchWarningNeedsBothStandardsAndMeasurements) {
  MeasurementConditionWidget widget;
  EXPECT_EQ(widget._calibrationLbl->text(), QStringLiteral("?"));
  // A standard of -1 counts as unknown: the label keeps its question mark, and the file standard 4
  // set next has nothing to differ from, so no warning appears.
  widget.setDeviceCalibrationStandard(-1);
  EXPECT_EQ(widget._calibrationLbl->text(), QStringLiteral("?"));
  widget.setFileCalibrationStandard(4);
  EXPECT_TRUE(widget.calibrationMatchWidget->isHidden());
  // Now both sides are known, 1 for the device and 4 for the file, and the mismatch shows without
  // a refresh.
  widget.setDeviceCalibrationStandard(1);
  EXPECT_EQ(widget._calibrationLbl->text(), QStringLiteral("KvGA - Korvel"));
  ASSERT_FALSE(widget.calibrationMatchWidget->isHidden());
  EXPECT_EQ(widget._reasonLbl->text(),
            QStringLiteral("Calibration Mismatch.\n\nThe measurement calibration (KvGA - Korvel) is different from the "
                           "reference calibration (NIST - NIST).\n"));
  // Unlike the setters for the standards, this switch takes effect only at the next
  // onUpdateWidget.
  widget.setMismatchWarningEnabled(false);
  EXPECT_FALSE(widget.calibrationMatchWidget->isHidden());
  widget.onUpdateWidget();
  EXPECT_TRUE(widget.calibrationMatchWidget->isHidden());

  // Fixed display: the reference standard whatever was set last.
  widget.setDisplayedStandard(1);
  // The device standard becomes 2, yet the label reads the file standard, still 4 from above.
  widget.setDeviceCalibrationStandard(2);
  EXPECT_EQ(widget._calibrationLbl->text(), QStringLiteral("NIST - NIST"));
  widget.setDisplayedStandard(7);
  widget.setFileCalibrationStandard(3);
  EXPECT_EQ(widget._calibrationLbl->text(), QStringLiteral("KvDI - Korvel Legacy"));
}

TEST(MeasurementConditionWidget, FromTheChartRecord) {
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setCalibrationStandard(1, WorkflowKind::Unknown);
  chart.setTargetCalibration(4);
  KvCT::Patch patch;
  KvCT::ColorValue* ink = KvCT::deviceColorValueForChannels({0, 0, 0, 0});
  // The colour is deleted right after this call while the patch is used further on, so this order
  // relies on the patch keeping no pointer to it.
  patch.setTargetColor(ink);
  delete ink;
  chart.setCorePatches({patch});
  MeasurementConditionWidget widget;
  widget.setTestChartInfo(&chart);
  // The chart already carries standard 1, but its only patch has no reading, so there is no
  // measurement calibration to name.
  EXPECT_EQ(widget._calibrationLbl->text(), QStringLiteral("?"));
  EXPECT_TRUE(widget.calibrationMatchWidget->isHidden());

  patch.addMeasuredColor(eIlluminationMode(0), new KvCT::LabColorValue(95, 0, -2, KvCT::KvIlluminantType(1),
                                                                       KvCT::KvObserverType(0)));
  // The chart was given a list built from the earlier state of the patch, so the changed patch has
  // to be handed over again, and the chart to the widget after it.
  chart.setCorePatches({patch});
  widget.setTestChartInfo(&chart);
  EXPECT_EQ(widget._calibrationLbl->text(), QStringLiteral("NIST - NIST"));
  EXPECT_FALSE(widget.calibrationMatchWidget->isHidden());
  widget.clear();
  EXPECT_EQ(widget._calibrationLbl->text(), QStringLiteral("?"));
  // clear blanks the label but leaves the stored measurement standard at 1.
  EXPECT_EQ(widget.measurementStandard(), 1);

  // As the user sees both: saved for a look.
  QWidget page;
  page.resize(640, 200);
  auto* conditions = new IlluminationConditionWidget(&page);
  conditions->setWarning(QStringLiteral("The data sets were measured under different conditions."),
                         QStringLiteral("Data set A:"), QStringLiteral("M0"), QStringLiteral("Data set B:"),
                         QStringLiteral("M2"));
  conditions->setMeasurementConditions(conditionList({0, 2}));
  conditions->setGeometry(0, 0, 640, 110);
  // Reparenting hides a widget, so this comes before page.show(), which then shows the children
  // together.
  widget.setParent(&page);
  widget.setTestChartInfo(&chart);
  // The page has no layout; the heights 110 and 90 fill its 200 pixels exactly.
  widget.setGeometry(0, 110, 640, 90);
  page.show();
  page.grab().save(vdt::test::picturePath(QStringLiteral("measpage-condition-widgets.png")));
  // The page is declared after the widget and is destroyed first. Without this it would delete its
  // child, which lives on the stack.
  widget.setParent(nullptr);
}

}  // namespace
