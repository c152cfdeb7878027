/*
 * Tests the fading help panels DragIntroWidget and HeadsUpHelpWidget: their texts, their fades,
 * their painting and the box that decides whether they appear at start-up. Fades are not waited
 * for; the tests move the animation's time by hand, through finishFade or directly. The state of
 * the box passes through the HiddenMessages store, so tests that depend on it remove their key
 * first. The running workflow is shared as well, and tests that change it put the old one back at
 * the end.
 */
#include "widgets/DragIntroWidget.h"
#include "widgets/HeadsUpHelpWidget.h"

#include "app/Customization.h"
#include "core/RunningWorkflow.h"
#include "settings/HiddenMessages.h"
#include "widgets/tests/WidgetPixels.h"
#include "TestPictures.h"
#include "ShownWhole.h"

#include <QCheckBox>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Counts the style changes a widget goes through.
class StyleChangeCounter : public QObject {
 public:
  // Watches from outside through an event filter, so the panel under test needs no subclass.
  explicit StyleChangeCounter(QWidget* widget) { widget->installEventFilter(this); }
  int changes = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::StyleChange)
      ++changes;
    // False lets the event go on to the widget; true would swallow the style change.
    return false;
  }
};

// Runs the fade to its end at once.
void finishFade(HelpOverlayPanel& panel) {
  // Setting the time of a running animation to its duration also stops it, which lets the panel do
  // its end-of-fade work. On a stopped one nothing would finish, hence the check. A failed ASSERT
  // leaves only this helper, and the calling test goes on.
  QPropertyAnimation* fade = panel.fadeAnimation();
  ASSERT_EQ(fade->state(), QAbstractAnimation::Running);
  fade->setCurrentTime(fade->duration());
}

void removeKey(const QString& key) {
  QSettings store = HiddenMessages::openStore();
  store.remove(key);
  // Writes the removal out, so that a store opened next no longer finds the key.
  store.sync();
}

} // namespace

TEST(DragIntroWidget, FormTextsAndTitle) {
  DragIntroWidget intro;
  EXPECT_EQ(intro.titleLabel()->text(),
            Customization::instance()->applicationName() + QStringLiteral(" Help: How to use assets?"));
  // Equal minimum and maximum fix the height, whatever the layout asks for.
  EXPECT_EQ(intro.minimumHeight(), 150);
  EXPECT_EQ(intro.maximumHeight(), 150);
  EXPECT_EQ(intro.closeButton()->size(), QSize(22, 22));
  EXPECT_FALSE(intro.closeButton()->icon().isNull());
  EXPECT_FALSE(intro.findChild<QLabel*>("_imageLabel")->pixmap()->isNull());
  EXPECT_EQ(intro.findChild<QLabel*>("_imageLabel")->pixmap()->size(), QSize(30, 48));
  EXPECT_TRUE(intro.messageLabel()->text().startsWith(QStringLiteral("        To configure your workflow")));
  EXPECT_EQ(intro.showAtStartupCheckBox()->text(), QStringLiteral("Show this window on startup"));
}

// Shown over a display workflow, the panel does not speak of printer
// measurements, which a display workflow has none of.
TEST(DragIntroWidget, OnlyAWorkflowOfPrinterMeasurementsHearsOfAveragingThem) {
  const WorkflowKind keptType = RunningWorkflow::kind();
  const int keptSpace = RunningWorkflow::testChartColorSpace();
  const struct {
    WorkflowKind kind;
    bool printer;
  } cases[] = {{WorkflowKind::DisplayQA, false},         {WorkflowKind::DisplayProfile, false},
               {WorkflowKind::DisplayUniformity, false}, {WorkflowKind::ProjectorQA, false},
               {WorkflowKind::PrinterProfilePro, true},  {WorkflowKind::PrinterQA, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(toNumber(c.kind));
    // Set before the panel is made, with a new panel for each case, so no text can be left over
    // from the kind before.
    RunningWorkflow::set(c.kind, 0);
    DragIntroWidget intro;
    intro.show();
    const QString text = intro.messageLabel()->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("        To configure your workflow")));
    EXPECT_EQ(text.contains(QStringLiteral("printer")), c.printer) << text.toStdString();
    if (c.kind == WorkflowKind::DisplayQA)
      intro.grab().save(vdt::test::picturePath(QStringLiteral("drag-intro-display-qa.png")));
  }
  RunningWorkflow::set(keptType, keptSpace);
}

// Over the workflow pane of the walks' window (885 px wide) and wider, the
// 150 px panel shows its title, message and box whole: the longest message,
// a printer workflow's, takes the most lines.
TEST(DragIntroWidget, ItsTextsAreShownWholeOverTheWorkflowPane) {
  const WorkflowKind keptType = RunningWorkflow::kind();
  const int keptSpace = RunningWorkflow::testChartColorSpace();
  RunningWorkflow::set(WorkflowKind::PrinterQA, 0);
  for (const int width : {885, 1085, 1400}) {
    SCOPED_TRACE(width);
    QWidget pane;
    pane.resize(width, 150);
    auto* intro = new DragIntroWidget(&pane);
    intro->setGeometry(pane.rect());
    pane.show();
    // Layout requests are posted events; delivering them now gives the labels their final sizes
    // before they are measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Makes sure the long printer text is the one being measured, as a shorter text could fit and
    // prove nothing.
    ASSERT_TRUE(intro->messageLabel()->text().contains(QStringLiteral("measurement button.")));
    // Joined into one string, so that a failure prints the entries of the list and not just their
    // number.
    EXPECT_EQ(vdt::test::cutShortUnder(*intro, {intro->showAtStartupCheckBox()}).join(QLatin1Char('\n')).toStdString(),
              "");
  }
  RunningWorkflow::set(keptType, keptSpace);
}

TEST(DragIntroWidget, FadesInAndOutAndReportsItsVisibility) {
  QWidget pane;
  pane.resize(700, 300);
  auto* intro = new DragIntroWidget(&pane);
  intro->setObjectName(QStringLiteral("DragIntroWidget"));
  pane.show();
  // Showing the pane shows its child too, so the panel is hidden again to start the fade from a
  // hidden state.
  intro->hide();
  QSignalSpy updates(intro, &DragIntroWidget::sgDragIntroWidgetUpdate);

  intro->showIntro();
  ASSERT_EQ(updates.size(), 1);
  // takeFirst empties the spy, so each later size check counts only the reports made since.
  // Opening reports true twice, when the fade starts and when it ends; closing reports false once.
  EXPECT_TRUE(updates.takeFirst().at(0).toBool());
  EXPECT_EQ(intro->opacity(), 0);
  EXPECT_EQ(intro->fadeAnimation()->endValue().toInt(), 240);
  EXPECT_EQ(intro->fadeAnimation()->duration(), 350);
  EXPECT_EQ(intro->fadeAnimation()->easingCurve().type(), QEasingCurve::OutCubic);
  EXPECT_TRUE(intro->repaintTimer()->isActive());
  EXPECT_EQ(intro->repaintTimer()->interval(), 75);
  EXPECT_TRUE(intro->isHidden());  // visible only when the fade ends

  finishFade(*intro);
  EXPECT_EQ(intro->opacity(), 240);
  EXPECT_FALSE(intro->isHidden());
  EXPECT_FALSE(intro->repaintTimer()->isActive());
  ASSERT_EQ(updates.size(), 1);
  EXPECT_TRUE(updates.takeFirst().at(0).toBool());

  // Dark at full opacity: black of alpha 240 over the pane.
  const QImage dark = widgetpixels::picture(*intro);
  // Even over a white pane, black of alpha 240 leaves 255 * (255 - 240) / 255 = 15, well below 40.
  // The pixel lies near the lower left corner, away from the texts.
  EXPECT_LT(qGray(dark.pixel(3, 145)), 40);

  intro->closeButton()->click();
  // The click only starts the fade; the opacity moves when the animation does.
  EXPECT_EQ(intro->opacity(), 240);
  EXPECT_EQ(intro->fadeAnimation()->endValue().toInt(), 0);
  finishFade(*intro);
  EXPECT_TRUE(intro->isHidden());
  ASSERT_EQ(updates.size(), 1);
  EXPECT_FALSE(updates.takeFirst().at(0).toBool());
}

TEST(DragIntroWidget, RestartsTheFadeFromItsStartValue) {
  DragIntroWidget intro;
  intro.showIntro();
  // Stops partway: with the OutCubic curve, 100 of 350 ms give 1 - (1 - 100/350)^3, about 0.64, so
  // the opacity is near 152 of 240.
  intro.fadeAnimation()->setCurrentTime(100);
  ASSERT_GT(intro.opacity(), 0);
  ASSERT_LT(intro.opacity(), 240);
  // Closing while fading in jumps to the full value and fades down.
  intro.hideIntro();
  EXPECT_EQ(intro.opacity(), 240);
  EXPECT_EQ(intro.fadeAnimation()->endValue().toInt(), 0);
  // Opening a shown panel darkens it again from transparent.
  intro.setOpacity(240);
  intro.show();
  intro.showIntro();
  EXPECT_EQ(intro.opacity(), 0);
  EXPECT_EQ(intro.fadeAnimation()->endValue().toInt(), 240);
}

TEST(DragIntroWidget, TheStartUpBoxIsStoredAtOnce) {
  // Without a stored value the panel counts as wanted, which the next line checks.
  removeKey(DragIntroWidget::settingsKey());
  EXPECT_TRUE(DragIntroWidget::showAtStartup());
  DragIntroWidget intro;
  intro.showIntro();
  EXPECT_TRUE(intro.showAtStartupCheckBox()->isChecked());
  intro.showAtStartupCheckBox()->setChecked(false);
  // Read through a newly opened store under the literal key, which pins both the stored name and
  // that the box saves without waiting for the panel to close.
  EXPECT_EQ(HiddenMessages::openStore().value(QStringLiteral("Show Drag Intro")), QVariant(false));
  EXPECT_FALSE(DragIntroWidget::showAtStartup());
  // The panel stays open until closed.
  finishFade(intro);
  EXPECT_FALSE(intro.isHidden());
  // A later opening shows the stored state.
  DragIntroWidget next;
  next.showIntro();
  EXPECT_FALSE(next.showAtStartupCheckBox()->isChecked());
  // Ticking it again also leaves the store on true for the tests that follow.
  next.showAtStartupCheckBox()->setChecked(true);
  EXPECT_TRUE(DragIntroWidget::showAtStartup());
}

TEST(DragIntroWidget, PaintingChangesTheStyleSheetOnlyWhenTheAlphaChanged) {
  DragIntroWidget intro;
  intro.resize(684, 150);
  intro.show();
  struct Step {
    int opacity;
    int styleChanges;
  };
  // A style change is due only when the alpha differs from the one painted last: 120 costs one,
  // repeating it none, 121 one more. The final pair checks that 0 is treated like other values.
  const Step steps[] = {{120, 1}, {120, 0}, {120, 0}, {121, 1}, {0, 1}, {0, 0}};
  StyleChangeCounter counter(&intro);
  for (const Step& s : steps) {
    intro.setOpacity(s.opacity);
    // Reset after setOpacity, so only changes made during the paint are counted.
    counter.changes = 0;
    intro.grab();  // one paint
    EXPECT_EQ(counter.changes, s.styleChanges) << s.opacity;
    EXPECT_EQ(intro.styleSheet(), QStringLiteral("color: rgba( 255, 255, 255, %1)").arg(s.opacity));
  }
}

TEST(HeadsUpHelpWidget, WithoutAKeyItIsAlwaysEnabledAndStoresNothing) {
  HeadsUpHelpWidget help;
  EXPECT_TRUE(help.settingsKey.isEmpty());
  EXPECT_EQ(help.titleLabel()->text(), Customization::instance()->applicationName() + QStringLiteral(" Help"));
  // Comparing the whole key list before and after catches a write under an unexpected or empty
  // name too.
  const QStringList before = HiddenMessages::openStore().allKeys();
  help.showAtStartupCheckBox()->setChecked(false);
  EXPECT_TRUE(help.isHelpEnabled());
  EXPECT_EQ(HiddenMessages::openStore().allKeys(), before);
}

TEST(HeadsUpHelpWidget, TheKeyedBoxFollowsTheStore) {
  struct Case {
    QString key;
    bool untick;
    bool enabledAfter;
  };
  // The first key is unticked and must turn the help off; the second is left alone and must stay
  // enabled, so merely showing the panel switches nothing off.
  const Case cases[] = {{"ShowOptimizeGuiHint", true, false}, {"ShowScannerGuiHint", false, true}};
  for (const Case& c : cases) {
    removeKey(c.key);
    HeadsUpHelpWidget help;
    // The key is a plain field set after construction, so the box can take on the stored state
    // only later, when the help is shown.
    help.settingsKey = c.key;
    EXPECT_TRUE(help.isHelpEnabled()) << c.key.toStdString();
    help.showHelp();
    EXPECT_EQ(help.fadeAnimation()->endValue().toInt(), 200);
    EXPECT_TRUE(help.showAtStartupCheckBox()->isChecked());
    if (c.untick)
      help.showAtStartupCheckBox()->setChecked(false);
    EXPECT_EQ(help.isHelpEnabled(), c.enabledAfter) << c.key.toStdString();
    // Shares nothing with the first panel but the key, so its box can only get its state from the
    // store.
    HeadsUpHelpWidget again;
    again.settingsKey = c.key;
    again.showHelp();
    EXPECT_EQ(again.showAtStartupCheckBox()->isChecked(), c.enabledAfter);
  }
}

TEST(HeadsUpHelpWidget, LegendPicturesAndFadeOut) {
  HeadsUpHelpWidget help;
  help.setObjectName(QStringLiteral("HeadsUpHelpWidget"));
  help.resize(420, 330);
  help.show();
  // The sizes follow the order in which findChildren returns the labels. The index moves on only
  // for labels with a picture, so text labels in between do not shift it.
  const QSize sizes[] = {{20, 11}, {15, 11}, {9, 13}, {16, 16}};
  const QList<QLabel*> labels = help.findChild<QWidget*>("legendWidget")->findChildren<QLabel*>();
  int pictures = 0;
  for (QLabel* label : labels)
    if (label->pixmap() && !label->pixmap()->isNull())
      EXPECT_EQ(label->pixmap()->size(), sizes[pictures++]);
  EXPECT_EQ(pictures, 4);
  help.showHelp();
  finishFade(help);
  EXPECT_EQ(help.opacity(), 200);
  // Paints the panel once at full opacity; the picture itself is not checked.
  widgetpixels::picture(help);
  help.hideHelp();
  finishFade(help);
  EXPECT_TRUE(help.isHidden());
}
