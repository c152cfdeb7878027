// The display name button: the name reaches its label when painted, and a
// press on the inner button is a press on the whole widget.

#include "display/DisplayNameButtonWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(DisplayNameButtonWidget, ShowsTheNameAndPassesOnTheInnerPress) {
  DisplayNameButtonWidget button;
  EXPECT_EQ(button.objectName(), "DisplayNameButtonWidget");
  EXPECT_EQ(button.displayNameLabel()->text(), "TEST TEST");
  EXPECT_EQ(button.displayButton()->text(), "Test button");
  button.setDisplayName(QStringLiteral("Color LCD(2)"));
  EXPECT_EQ(button.displayName(), "Color LCD(2)");
  button.grab();
  EXPECT_EQ(button.displayNameLabel()->text(), "Color LCD(2)");

  QSignalSpy clicked(&button, &QAbstractButton::clicked);
  button.displayButton()->click();
  EXPECT_EQ(clicked.count(), 1);
}
