#include "settings/SlidingStackedWidget.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {
std::unique_ptr<SlidingStackedWidget> makeStack(int pages) {
  auto stack = std::make_unique<SlidingStackedWidget>();
  for (int i = 0; i < pages; ++i)
    stack->addWidget(new QLabel(QStringLiteral("page %1").arg(i)));
  stack->resize(200, 100);
  stack->setSpeed(60);
  stack->show();
  return stack;
}

bool finishes(SlidingStackedWidget& stack) {
  QSignalSpy done(&stack, &SlidingStackedWidget::animationFinished);
  return done.wait(3000);
}
} // namespace

TEST(SlidingStackedWidget, NextOnTheLastPageNeedsWrap) {
  auto stack = makeStack(3);
  stack->setCurrentIndex(2);
  QSignalSpy done(stack.get(), &SlidingStackedWidget::animationFinished);
  stack->slideInNext();
  EXPECT_FALSE(done.wait(200));
  EXPECT_EQ(stack->currentIndex(), 2);
  stack->setWrap(true);
  stack->slideInNext();
  // Page 0 starts to the right of the view and comes in from there.
  EXPECT_EQ(stack->widget(0)->pos(), QPoint(stack->frameRect().width(), 0));
  EXPECT_EQ(stack->currentIndex(), 2);  // unchanged until the slide ends
  ASSERT_TRUE(finishes(*stack));
  EXPECT_EQ(stack->currentIndex(), 0);
  EXPECT_EQ(stack->widget(0)->pos(), QPoint(0, 0));
  EXPECT_EQ(stack->widget(2)->pos(), QPoint(0, 0));  // put back where it stood
  EXPECT_TRUE(stack->widget(2)->isHidden());
}

TEST(SlidingStackedWidget, NegativeIndexWrapsAndEntersFromTheLeft) {
  auto stack = makeStack(5);
  stack->slideInIdx(-1);
  EXPECT_EQ(stack->widget(4)->pos(), QPoint(-stack->frameRect().width(), 0));
  ASSERT_TRUE(finishes(*stack));
  EXPECT_EQ(stack->currentIndex(), 4);
  stack->slideInIdx(7);  // 7 mod 5
  ASSERT_TRUE(finishes(*stack));
  EXPECT_EQ(stack->currentIndex(), 2);
  stack->slideInPrev();
  ASSERT_TRUE(finishes(*stack));
  EXPECT_EQ(stack->currentIndex(), 1);
}

TEST(SlidingStackedWidget, SameIndexLeavesItIdle) {
  auto stack = makeStack(3);
  stack->setCurrentIndex(1);
  QSignalSpy done(stack.get(), &SlidingStackedWidget::animationFinished);
  stack->slideInIdx(1);
  EXPECT_FALSE(done.wait(150));
  // Still idle: the next request runs.
  stack->slideInIdx(2);
  ASSERT_TRUE(finishes(*stack));
  EXPECT_EQ(stack->currentIndex(), 2);
}

TEST(SlidingStackedWidget, RequestDuringASlideIsIgnored) {
  auto stack = makeStack(4);
  stack->setSpeed(300);
  QSignalSpy done(stack.get(), &SlidingStackedWidget::animationFinished);
  stack->slideInIdx(1);
  stack->slideInIdx(3);
  ASSERT_TRUE(done.wait(3000));
  EXPECT_EQ(stack->currentIndex(), 1);
  EXPECT_FALSE(done.wait(500));
  EXPECT_EQ(done.count(), 1);
  EXPECT_FALSE(stack->widget(3)->isVisible());
}

TEST(SlidingStackedWidget, VerticalSlideToAHigherPageComesFromAbove) {
  auto stack = makeStack(3);
  stack->setVerticalMode();
  stack->setAnimation(QEasingCurve::InOutCubic);
  stack->slideInIdx(2);
  EXPECT_EQ(stack->widget(2)->pos(), QPoint(0, -stack->frameRect().height()));
  ASSERT_TRUE(finishes(*stack));
  EXPECT_EQ(stack->currentIndex(), 2);
  stack->slideInIdx(0);
  EXPECT_EQ(stack->widget(0)->pos(), QPoint(0, stack->frameRect().height()));  // from below
  ASSERT_TRUE(finishes(*stack));
}

// A page shown at once while a slide runs stays: the slide stops, its pages
// stand where they belong, and only the page shown is visible; the stack is
// idle again. Whether the page is the one sliding out, the one sliding in or
// another.
TEST(SlidingStackedWidget, APageShownAtOnceDuringASlideStays) {
  for (int page : {0, 1, 2}) {
    SCOPED_TRACE(page);
    auto stack = makeStack(3);
    stack->setSpeed(300);
    QSignalSpy done(stack.get(), &SlidingStackedWidget::animationFinished);
    stack->slideInIdx(1);
    stack->showPageAtOnce(stack->widget(page));
    EXPECT_EQ(done.size(), 1);
    EXPECT_FALSE(done.wait(600));
    EXPECT_EQ(stack->currentIndex(), page);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(stack->widget(i)->pos(), QPoint(0, 0)) << i;
      EXPECT_EQ(stack->widget(i)->isHidden(), i != page) << i;
    }
    stack->slideInIdx(page == 2 ? 0 : 2);
    ASSERT_TRUE(finishes(*stack));
    EXPECT_EQ(stack->currentIndex(), page == 2 ? 0 : 2);
  }
}
