#include "widgets/ElidingLabel.h"

#include <QHBoxLayout>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kName = QStringLiteral("Virtual press - IDEAlliance ISO 12647-7 2013 Control Wedge.mxf");

}  // namespace

// A name too long for its place is shown cut with "…", keeps its whole text,
// and offers it as tool tip; one that fits is shown whole without a tip.
TEST(ElidingLabel, ALongNameIsCutWithItsWholeTextInTheToolTip) {
  QWidget column;
  column.setFixedWidth(200);
  auto* layout = new QHBoxLayout(&column);
  auto* label = new ElidingLabel(&column);
  layout->addWidget(label);
  label->setText(kName);
  column.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&column));
  // The name does not widen the column.
  EXPECT_LT(label->minimumSizeHint().width(), 50);
  EXPECT_LE(label->width(), 200);
  EXPECT_TRUE(label->isElided());
  EXPECT_EQ(label->text(), kName);
  label->grab();  // painted as the user sees it
  EXPECT_EQ(label->toolTip(), kName);

  label->setText(QStringLiteral("Short.mxf"));
  label->grab();
  EXPECT_FALSE(label->isElided());
  EXPECT_TRUE(label->toolTip().isEmpty());

  // Widened, the long name fits and the tip goes.
  label->setText(kName);
  column.setFixedWidth(label->fontMetrics().horizontalAdvance(kName) + 60);
  QTest::qWait(0);
  QCoreApplication::processEvents();
  label->grab();
  EXPECT_FALSE(label->isElided());
  EXPECT_TRUE(label->toolTip().isEmpty());
}
