/*
 * Checks that the picker joins its lists in order and returns 1 or 0 from exec(), with a zero
 * timer acting as the user.
 */
#include "widgets/ComboPickerDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

TEST(ComboPickerDialog, ListsBothListsInOrderAndReportsTheChoice) {
  ComboPickerDialog dialog;
  dialog.setWindowTitle("Pick a video");
  dialog.setModal(true);
  dialog.setText("Which video?");
  dialog.addItems({"Intro", "Charts"});
  dialog.addItems({"Profiles"});
  EXPECT_EQ(dialog.promptLabel()->text(), "Which video?");
  ASSERT_EQ(dialog.choiceBox()->count(), 3);
  EXPECT_EQ(dialog.choiceBox()->itemText(0), "Intro");
  EXPECT_EQ(dialog.choiceBox()->itemText(2), "Profiles");
  EXPECT_EQ(dialog.currentIndex(), 0);

  // Queued before exec() blocks, the timer fires inside the dialog's own event loop. Index 2 is
  // the last of 2 + 1 entries.
  QTimer::singleShot(0, &dialog, [&dialog] {
    dialog.choiceBox()->setCurrentIndex(2);
    dialog.accept();
  });
  EXPECT_EQ(dialog.exec(), 1);
  EXPECT_EQ(dialog.currentIndex(), 2);
}

TEST(ComboPickerDialog, CancelReturnsZero) {
  ComboPickerDialog dialog;
  dialog.addItems({"A"});
  QTimer::singleShot(0, &dialog, &QDialog::reject);
  EXPECT_EQ(dialog.exec(), 0);
  EXPECT_EQ(dialog.objectName(), "ComboPickerDlg");
}
