#include "core/OverrideCursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

TEST(OverrideCursor, NestedCursorsRestoreInReverseOrder) {
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  {
    OverrideCursor wait(Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    {
      OverrideCursor arrow(Qt::ArrowCursor);
      EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
