#include "widgets/AmbientMonitoringModes.h"
#include "widgets/KvShrinkWidget.h"
#include "widgets/KvSplitter.h"
#include "widgets/LockLabel.h"
#include "widgets/QOcProxyStyle.h"
#include "widgets/QTobrenCheckableButton.h"

#include "widgets/tests/WidgetPixels.h"

#include <QPropertyAnimation>
#include <QStyleFactory>

#include <gtest/gtest.h>

using namespace widgetpixels;

namespace {

void finish(QPropertyAnimation* animation) {
  ASSERT_NE(animation, nullptr);
  animation->setCurrentTime(animation->totalDuration());
}

} // namespace

TEST(KvShrinkWidget, ItOpensToTheLargestSizeSeenNotTheLast) {
  QWidget window;
  window.resize(400, 400);
  window.show();
  auto* panel = new KvShrinkWidget(&window);
  panel->setGeometry(10, 20, 200, 150);
  panel->show();
  panel->resize(120, 180);  // the widest and the tallest come from different sizes
  EXPECT_EQ(panel->fullWidth(), 200);
  EXPECT_EQ(panel->fullHeight(), 180);
  panel->hideCollapsed();
  EXPECT_EQ(panel->animation()->duration(), 600);
  EXPECT_EQ(panel->animation()->endValue().toRect(), QRect(10, 20, 200, 0));
  finish(panel->animation());
  EXPECT_TRUE(panel->isHidden());
  EXPECT_EQ(panel->geometry(), QRect(10, 20, 200, 0));
  panel->showExpanded();
  EXPECT_FALSE(panel->isHidden());
  EXPECT_EQ(panel->animation()->startValue().toRect(), QRect(10, 20, 200, 0));  // opens from height 0
  finish(panel->animation());
  EXPECT_EQ(panel->geometry(), QRect(10, 20, 200, 180));
  EXPECT_FALSE(panel->isHidden());
}

TEST(KvShrinkWidget, WithoutAnyResizeItExpandsToNothingAndItFollowsItsMoves) {
  QWidget window;
  window.show();
  auto* panel = new KvShrinkWidget(&window);
  EXPECT_EQ(panel->fullWidth(), 0);
  panel->showExpanded();
  finish(panel->animation());
  EXPECT_EQ(panel->geometry(), QRect(0, 0, 0, 0));
  panel->move(30, 40);
  EXPECT_EQ(panel->rememberedPosition(), QPoint(30, 40));
  panel->hideCollapsed();
  finish(panel->animation());
  EXPECT_EQ(panel->geometry(), QRect(30, 40, 0, 0));
  // The plain slots show and hide without animating.
  panel->onShow();
  EXPECT_FALSE(panel->isHidden());
  panel->onHide();
  EXPECT_TRUE(panel->isHidden());
}

TEST(KvShrinkWidget, ItPaintsItsBackgroundPictureOnlyWhenAsked) {
  KvShrinkWidget panel;
  panel.resize(45, 45);
  panel.setObjectName(QStringLiteral("shrink"));
  panel.backgroundImagePath = QStringLiteral(":/Lock_White_45x45.png");
  const auto white = [](const QColor& c) { return c == QColor(Qt::white); };
  EXPECT_EQ(count(picture(panel), panel.rect(), white), 0);
  panel.drawBackground = true;
  EXPECT_GT(count(picture(panel), panel.rect(), white), 300);
}

TEST(KvSplitter, TheRatioSizesTheFirstPaneAndTheSecondTakesTheRestLessOne) {
  const struct {
    Qt::Orientation orientation;
    qreal ratio;
    QList<int> sizes;
  } cases[] = {
      {Qt::Horizontal, 300.7, {300, 699}},
      {Qt::Vertical, 120.2, {120, 879}},
      {Qt::Horizontal, 0, {0, 999}},
  };
  for (const auto& c : cases) {
    KvSplitter splitter(c.orientation);
    splitter.setHandleWidth(1);
    splitter.addWidget(new QWidget);
    splitter.addWidget(new QWidget);
    splitter.resize(1000, 1000);
    splitter.setRatio(c.ratio);
    EXPECT_EQ(splitter.ratio(), c.ratio);
    EXPECT_EQ(splitter.sizes(), c.sizes) << c.ratio;
  }
}

TEST(KvSplitter, AnimateToRunsTheRatioFromTheFirstPaneToTheTarget) {
  KvSplitter splitter(Qt::Horizontal);
  splitter.setHandleWidth(1);
  splitter.addWidget(new QWidget);
  splitter.addWidget(new QWidget);
  splitter.resize(1000, 200);
  splitter.setRatio(200);
  splitter.animateTo({600, 399});
  QPropertyAnimation* animation = splitter.animation();
  EXPECT_EQ(animation->duration(), 800);
  EXPECT_EQ(animation->easingCurve().type(), QEasingCurve::InOutCubic);
  EXPECT_EQ(animation->startValue().toReal(), 200.0);
  finish(animation);
  EXPECT_EQ(splitter.ratio(), 600.0);
  EXPECT_EQ(splitter.sizes(), (QList<int>{600, 399}));
}

TEST(LockLabel, ThePadlockShowsOnlyWhenLockedAndTheLabelsOwnTextNever) {
  LockLabel label;
  label.resize(45, 45);
  label.setObjectName(QStringLiteral("lock-label"));
  label.setText(QStringLiteral("XXXXXXXX"));
  const auto white = [](const QColor& c) { return c == QColor(Qt::white); };
  const auto dark = [](const QColor& c) { return c.lightness() < 60; };
  QImage image = picture(label);
  EXPECT_EQ(count(image, label.rect(), white), 0);
  EXPECT_EQ(count(image, label.rect(), dark), 0);  // the QLabel text is not painted
  label.setLocked(true);
  label.setShownText(QStringLiteral("3"));
  image = picture(label);
  EXPECT_GT(count(image, label.rect(), white), 300);
  EXPECT_GT(count(image, QRect(15, 15, 15, 15), dark), 3);  // the shown text, centred
}

TEST(QTobrenCheckableButton, TheKnobSitsRightWhenCheckedOverTheChosenWell) {
  QTobrenCheckableButton button;
  EXPECT_TRUE(button.isCheckable());
  EXPECT_TRUE(button.useLockIcon());
  EXPECT_TRUE(button.testAttribute(Qt::WA_Hover));
  button.resize(40, 16);
  button.setText(QStringLiteral("never painted"));
  // The knob is the lightest thing drawn: find its columns.
  const auto knob = [](const QColor& c) { return c.lightness() > 200 && c.alpha() == 255; };
  const struct {
    bool lockWell;
    bool checked;
    int knobLeft;
  } cases[] = {{true, false, 3}, {true, true, 19}, {false, false, 3}, {false, true, 19}};
  for (const auto& c : cases) {
    button.setUseLockIcon(c.lockWell);
    button.setChecked(c.checked);
    button.setObjectName(QStringLiteral("tobren-%1-%2").arg(c.lockWell).arg(c.checked));
    const QImage image = picture(button);
    EXPECT_GT(count(image, QRect(c.knobLeft + 3, 4, 8, 8), knob), 30) << c.lockWell << c.checked;
    const int other = c.knobLeft == 3 ? 19 : 3;
    EXPECT_LT(count(image, QRect(other + 3, 4, 8, 8), knob), 10) << c.lockWell << c.checked;
    // Nothing right of the well (34 or 35 wide).
    const QColor background = button.palette().color(QPalette::Window);
    EXPECT_EQ(count(image, QRect(36, 0, 4, 16), [&](const QColor& p) { return p != background; }), 0);
  }
}

TEST(QOcProxyStyle, FourHintsAreZeroAndTheRestComeFromTheWrappedStyle) {
  QStyle* base = QStyleFactory::create(QStringLiteral("Fusion"));
  QOcProxyStyle style(base);
  const struct {
    QStyle::StyleHint hint;
    int value;
  } zero[] = {{QStyle::SH_Menu_SubMenuPopupDelay, 16}, {QStyle::SH_ComboBox_Popup, 25},
              {QStyle::SH_Menu_SloppySubMenus, 33}, {QStyle::SH_UnderlineShortcut, 41}};
  for (const auto& c : zero) {
    EXPECT_EQ(int(c.hint), c.value);
    EXPECT_EQ(style.styleHint(c.hint), 0) << c.value;
  }
  const QStyle::StyleHint others[] = {QStyle::SH_Menu_Scrollable, QStyle::SH_Slider_AbsoluteSetButtons,
                                      QStyle::SH_DialogButtonLayout, QStyle::SH_ToolTip_WakeUpDelay};
  QStyle* reference = QStyleFactory::create(QStringLiteral("Fusion"));
  for (QStyle::StyleHint hint : others)
    EXPECT_EQ(style.styleHint(hint), reference->styleHint(hint)) << int(hint);
  delete reference;
  // Without a base style it wraps the default one.
  QOcProxyStyle plain;
  EXPECT_NE(plain.baseStyle(), nullptr);
  EXPECT_EQ(plain.styleHint(QStyle::SH_ComboBox_Popup), 0);
}

TEST(AmbientMonitoringModeNames, ThreeModesAndTheSameTableEachTime) {
  const QMap<int, QString> names = ambientMonitoringModeNames();
  EXPECT_EQ(names, (QMap<int, QString>{{0, QStringLiteral("Off")},
                                       {1, QStringLiteral("On (automatic)")},
                                       {2, QStringLiteral("On (user notify)")}}));
  EXPECT_EQ(ambientMonitoringModeNames(), names);
  EXPECT_FALSE(names.contains(3));
  EXPECT_FALSE(names.contains(-1));
}

TEST(KvShrinkWidget, CollapsedBeforeItsWindowIsShownItStaysHidden) {
  QWidget window;
  auto* panel = new KvShrinkWidget(&window);
  panel->hideCollapsed();
  window.show();
  EXPECT_TRUE(panel->isHidden());
  panel->showExpanded();
  EXPECT_FALSE(panel->isHidden());
}
