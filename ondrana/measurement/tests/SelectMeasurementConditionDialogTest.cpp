/*
 * Checks the condition dialog's starting state, its warning picture and the choice it leaves
 * behind. The first two tests inspect a dialog that is not shown; the last runs exec() and drives
 * it from a queued timer.
 */
#include "widgets/SelectMeasurementConditionDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

TEST(SelectMeasurementConditionDialog, StartsAtM0WithOnlyOk) {
  SelectMeasurementConditionDialog dialog;
  EXPECT_EQ(dialog.selectedCondition, 0);
  EXPECT_TRUE(dialog.conditionButton(0)->isChecked());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Measurement Condition"));
  auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("_buttonBox"));
  ASSERT_NE(box, nullptr);
  // isHidden() reports explicit hiding, so it tells the buttons apart here, where isVisible()
  // would be false for both.
  EXPECT_TRUE(box->button(QDialogButtonBox::Cancel)->isHidden());
  EXPECT_FALSE(box->button(QDialogButtonBox::Ok)->isHidden());
  EXPECT_EQ(dialog.conditionButton(4), nullptr);
}

TEST(SelectMeasurementConditionDialog, ShowsTheWarningPicture) {
  SelectMeasurementConditionDialog dialog;
  auto* icon = dialog.findChild<QLabel*>(QStringLiteral("label_6"));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->pixmap(Qt::ReturnByValue).size(), QSize(60, 54));
}

TEST(SelectMeasurementConditionDialog, ChoiceIsKeptWhetherAcceptedOrDismissed) {
  for (const bool accept : {true, false}) {
    SelectMeasurementConditionDialog dialog;
    QTimer::singleShot(0, &dialog, [&dialog, accept] {
      dialog.conditionButton(3)->setChecked(true);
      // The later choice must replace 3, and reject() must leave it at 2 instead of returning to
      // 0.
      dialog.conditionButton(2)->setChecked(true);
      if (accept)
        dialog.accept();
      else
        dialog.reject();
    });
    EXPECT_EQ(dialog.exec(), accept ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(dialog.selectedCondition, 2);
  }
}
