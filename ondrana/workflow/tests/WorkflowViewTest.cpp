/*
 * Drives a real WorkflowView through kind changes, step presses, navigation, asset drags, the
 * introduction and easy mode, and checks widgets and emitted signals against the tables of
 * WorkflowViewLayouts. The fixture puts shared state in place before each test: the stored
 * introduction setting, easy mode, the static presenters and the current workflow kind. Message
 * boxes and questions go to its lists, so nothing waits for a user. Most tests build a view with
 * shownView(), change the kind with switchTo() and watch signals through a QSignalSpy. A spy
 * counts only from its creation, so its place before or after switchTo() decides whether the press
 * of the default step is included.
 */
#include "widgets/DragIntroWidget.h"
#include "settings/HiddenMessages.h"
#include "settings/MessagePresenter.h"
#include "widgets/WidgetMask.h"
#include "widgets/WidgetOpacity.h"
#include "workflow/WorkflowButton.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "workflow/WorkflowView.h"
#include "workflow/WorkflowViewLayouts.h"

#include <QButtonGroup>
#include <QImage>
#include <QSet>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace Layouts = WorkflowViewLayouts;

// One recorded message box. The parent widget that the presenter also receives is not kept.
struct ShownBox {
  MessagePresenter::Kind kind;
  QString title;
  QString text;
};

// Every test starts from the stored defaults, no easy mode and the boxes
// recorded instead of shown.
class WorkflowViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Removing the key, instead of writing a value, brings back the default, under which a new
    // view gets its introduction. It also undoes what an earlier test stored.
    HiddenMessages::openStore().remove(DragIntroWidget::settingsKey());
    WorkflowSettings::instance()->setUseEasyMode(false);
    // Both presenters are static and capture this fixture, so they must be replaced in TearDown();
    // otherwise a later message would reach a destroyed object.
    MessagePresenter::setPresenter([this](MessagePresenter::Kind kind, QWidget*, const QString& title,
                                          const QString& text) { boxes.push_back({kind, title, text}); });
    WorkflowView::setQuestionPresenter([this](QWidget*, const QString& title, const QString& text) {
      // Title and text are joined with a bar so that a test can check the text alone with
      // endsWith(). The answer is read when the question is asked, so a test may change answerYes
      // between two calls.
      questions << title + QLatin1Char('|') + text;
      return answerYes;
    });
    // The kind has to be set before a view is built, because the constructor already takes the
    // title and its picture from it. Colour space 1 leads to the CMYK picture that the
    // construction test expects.
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  }
  // Runs after the test body, when the body's local views are already gone. The leave checks are
  // cleared here as well, because the lambdas installed by a test refer to its local variables.
  void TearDown() override {
    MessagePresenter::setPresenter({});
    WorkflowView::setQuestionPresenter({});
    WorkflowView::setDisplayLeaveCheck({});
    WorkflowView::setPrinterLeaveCheck({});
    WorkflowSettings::instance()->setUseEasyMode(false);
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }

  // The view must really be shown, since isVisible() is false for every child of a hidden window,
  // and many tests depend on it. The width of 1500 is well above the pane's minimum of 885.
  std::unique_ptr<WorkflowView> shownView() {
    auto view = std::make_unique<WorkflowView>();
    view->resize(1500, 170);
    view->show();
    return view;
  }
  // Sets the model's static kind first and then tells the view, as parts of the view ask the model
  // for the current kind. Calling only one of the two would leave them with different kinds.
  static void switchTo(WorkflowView& view, int kind, int colorSpace = 1) {
    WorkflowModel::setWorkflowType(toWorkflowKind(kind), colorSpace);
    view.onWorkFlowTypeChanged(toWorkflowKind(kind), colorSpace);
  }
  static QStringList names(const QList<WorkflowButton*>& buttons) {
    QStringList out;
    for (const WorkflowButton* b : buttons)
      out << b->objectName();
    return out;
  }

  std::vector<ShownBox> boxes;
  QStringList questions;
  bool answerYes = false;
};

TEST_F(WorkflowViewTest, ConstructionBuildsTheFormAndLeavesEveryStepInItsNormalLook) {
  WorkflowView view;
  EXPECT_EQ(view.objectName(), QStringLiteral("_workflowView"));
  EXPECT_TRUE(view.acceptDrops());
  EXPECT_EQ(view.minimumSize(), QSize(885, 170));
  EXPECT_FALSE(view.buttonsLocked());
  EXPECT_EQ(view.overlayTop(), 30);
  EXPECT_EQ(view.guideTop(), 28);
  // These are the 39 steps flagged for the exclusive group in the layout. The flag of every single
  // button is compared further down.
  EXPECT_EQ(view.buttonGroup()->buttons().size(), 39);
  EXPECT_TRUE(view.buttonGroup()->exclusive());
  EXPECT_NE(view.dragIntro(), nullptr);
  EXPECT_TRUE(view.dragIntroPending());
  EXPECT_FALSE(view.introTimer()->isActive());
  // The group runs the guide and the two overlays together. The guide's animation must be the
  // first of the three.
  EXPECT_EQ(view.easyModeAnimation()->animationCount(), 3);
  EXPECT_EQ(view.easyModeAnimation()->animationAt(0), view.guideAnimation());
  EXPECT_EQ(view.guideAnimation()->duration(), 500);
  EXPECT_EQ(view.guideAnimation()->easingCurve().type(), QEasingCurve::InOutCubic);
  EXPECT_TRUE(view.dropMask()->testAttribute(Qt::WA_MouseTracking));

  for (const Layouts::StepContainer& data : Layouts::stepContainers()) {
    SCOPED_TRACE(data.name.toStdString());
    QWidget* box = view.container(data.name);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(view.stepLabels(box).size(), data.buttons.size());
    for (const Layouts::StepButton& step : data.buttons) {
      SCOPED_TRACE(step.buttonName.toStdString());
      WorkflowButton* b = view.button(step.buttonName);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->parentWidget(), box);
      EXPECT_EQ(b->step, step.step);
      EXPECT_EQ(b->useCheck(), step.useCheck);
      EXPECT_EQ(b->showMetaInfo(), step.showMetaInfo);
      EXPECT_EQ(b->isGreen(), step.isGreen);
      // Comparing two booleans checks both cases at once: a flagged step must be in the view's
      // group, and one without the flag must not be.
      EXPECT_EQ(b->group() == view.buttonGroup(), step.inButtonGroup);
      EXPECT_EQ(b->size(), QSize(90, 90));
      EXPECT_EQ(b->iconSize(), QSize(75, 75));
      EXPECT_TRUE(b->isCheckable());
      EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
      EXPECT_EQ(b->stepContainer, box);
      // 0.5 is the resting opacity of a step; a pressed step goes to 1.0. Right after construction
      // all steps must be at rest, including the default one.
      EXPECT_DOUBLE_EQ(widgetOpacity(b), 0.5);
      QLabel* caption = view.label(step.labelName);
      ASSERT_NE(caption, nullptr);
      EXPECT_EQ(view.stepLabels(box).value(b), caption);
      // The style sheet is used as a carrier for a keyword, which is why the tests compare the
      // whole string.
      EXPECT_EQ(caption->styleSheet(), step.labelKeyword ? QStringLiteral("workflowlabel") : QString());
    }
  }
  // This view is never shown, so isVisible() would be false for everything. isHidden() reports
  // only an explicit hide and can still tell the button, hidden at the start, from its caption,
  // which is not.
  EXPECT_TRUE(view.holeyCheckerButton()->isHidden());
  EXPECT_FALSE(view.label(QStringLiteral("_holeyCheckerLabel"))->isHidden());
  for (const char* link : {"_iterativeProcessButton", "_linkToHoleyCheckerButton", "_displayQAButton"})
    EXPECT_FALSE(view.findChild<QPushButton*>(QLatin1String(link))->isEnabled()) << link;
  // The printer container is the one shown, titled by the first kind switch.
  EXPECT_FALSE(view.container(QStringLiteral("_printerWorkflowWidget"))->isHidden());
  EXPECT_TRUE(view.container(QStringLiteral("_displayWorkflowWidget"))->isHidden());
  EXPECT_EQ(view.titleLabel()->text(), QStringLiteral("Printer Profiling Workflow"));
  EXPECT_EQ(view.titleIconPath(), QStringLiteral(":/Printer-CMYK-icon-16x16.png"));
  EXPECT_EQ(view.metaInfoReceiver(), view.patchSetButton());
  EXPECT_EQ(view.pageNumInfoReceiver(), view.testChartButton());
}

TEST_F(WorkflowViewTest, WithoutTheIntroSettingThereIsNoIntroduction) {
  // The setting must be stored before the view is built, because it decides whether the
  // introduction widget is created at all. The next SetUp() removes the value again.
  HiddenMessages::openStore().setValue(DragIntroWidget::settingsKey(), false);
  WorkflowView view;
  EXPECT_EQ(view.dragIntro(), nullptr);
  EXPECT_FALSE(view.dragIntroPending());
}

TEST_F(WorkflowViewTest, EveryKindShowsItsContainerStepsTitleAndDefaultStep) {
  auto view = shownView();
  for (int kind = 0; kind <= 31; ++kind) {
    SCOPED_TRACE(kind);
    const Layouts::KindLayout layout = Layouts::kindLayout(toWorkflowKind(kind));
    // Kinds 0, 24 and 31 have no title and leave the old one standing, so the title from before
    // the switch is needed for the comparison.
    const QString previousTitle = view->titleLabel()->text();
    // Created before the switch on purpose: the press of the default step happens during the kind
    // change and would be missed by a later spy.
    QSignalSpy pressed(view.get(), &WorkflowView::sgWorkflowButtonPressed);
    switchTo(*view, kind);

    const Layouts::StepContainer* expected = Layouts::containerForKind(toWorkflowKind(kind));
    for (QWidget* box : view->containers())
      EXPECT_EQ(box->isVisible(), expected && box->objectName() == expected->name) << box->objectName().toStdString();
    EXPECT_EQ(view->buttonsLocked(), layout.buttonsLocked);
    EXPECT_EQ(view->titleLabel()->text(), layout.title.isEmpty() ? previousTitle : layout.title);
    EXPECT_EQ(view->titleIconPath(),
              layout.titleIcon.isEmpty() ? Layouts::colorSpaceTitleIcon(toWorkflowKind(kind), 1) : layout.titleIcon);
    // Kinds 0 and 31 have no container. Their step order must be empty, and the checks below would
    // dereference a null pointer.
    if (!expected) {
      EXPECT_TRUE(view->stepOrder().isEmpty());
      continue;
    }
    // Only the kind's steps, left to right; one arrow between two of them.
    EXPECT_EQ(names(view->stepOrder()), layout.shownButtons);
    const QStringList arrows = Layouts::arrowsBetween(*expected, layout.shownButtons);
    for (const Layouts::StepButton& step : expected->buttons) {
      // Arrow visibility is compared only for the printer and the display container, the two whose
      // steps are shown in different selections by several kinds.
      if (!step.arrowBefore.isEmpty() && (expected->name == QLatin1String("_printerWorkflowWidget") ||
                                          expected->name == QLatin1String("_displayWorkflowWidget"))) {
        EXPECT_EQ(view->label(step.arrowBefore)->isVisible(), arrows.contains(step.arrowBefore))
            << step.arrowBefore.toStdString();
      }
    }
    WorkflowButton* first = view->button(layout.defaultButton);
    // A kind with a default step emits exactly one press during the switch, and that step ends up
    // at full opacity. Kinds without a default button, such as 16 and 17, must not press anything.
    if (first && first->step != Step::Unknown) {
      ASSERT_EQ(pressed.size(), 1);
      EXPECT_EQ(pressed.at(0).at(0).value<Step>(), first->step);
      EXPECT_DOUBLE_EQ(widgetOpacity(first), 1.0);
    } else {
      EXPECT_TRUE(pressed.isEmpty());
    }
  }
}

TEST_F(WorkflowViewTest, KindChangesRelabelAndTheResetRestores) {
  auto view = shownView();
  switchTo(*view, 13);
  EXPECT_EQ(view->label(QStringLiteral("_patchSetLabel"))->text(), QStringLiteral("Control Wedge"));
  EXPECT_EQ(view->label(QStringLiteral("_testChartLabel"))->text(), QStringLiteral("Wedge Layout"));
  // Kind 6 brings no caption changes of its own, so the old texts can only come back through the
  // reset that runs before a layout is applied. Without it, the wedge captions of kind 13 would
  // stay.
  switchTo(*view, 6);
  EXPECT_EQ(view->label(QStringLiteral("_patchSetLabel"))->text(), QStringLiteral("Patch Set"));
  EXPECT_EQ(view->label(QStringLiteral("_testChartLabel"))->text(), QStringLiteral("Test Chart"));

  switchTo(*view, 9);
  EXPECT_EQ(view->label(QStringLiteral("_iterativeLabel"))->text(),
            QStringLiteral("Create profile\n with linearization"));
  EXPECT_FALSE(view->findChild<QPushButton*>(QStringLiteral("_linkToHoleyCheckerButton"))->isVisible());
  // Going back to kind 6 must also show the second link again, which kind 9 does not have.
  switchTo(*view, 6);
  EXPECT_EQ(view->label(QStringLiteral("_iterativeLabel"))->text(), QStringLiteral("2nd iteration\nof profile"));
  EXPECT_TRUE(view->findChild<QPushButton*>(QStringLiteral("_linkToHoleyCheckerButton"))->isVisible());
}

TEST_F(WorkflowViewTest, TheDisplayMeasurementButtonCarriesTheStepOfTheKind) {
  auto view = shownView();
  // One button serves all display kinds, and its step is rewritten on each change. The order of
  // the cases mixes QA and profiling kinds, so going from kind 10 to kind 1 shows that 27 is
  // turned back into 19 and not merely set once.
  const struct {
    int kind;
    int step;
  } cases[] = {{10, 27}, {1, 19}, {2, 24}, {12, 35}, {3, 19}, {4, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    switchTo(*view, c.kind);
    EXPECT_EQ(view->displayPatchesMeasurementButton()->step, toStep(c.step));
    // Created after the switch, so the default step's press is left out and the click is the only
    // signal counted.
    QSignalSpy pressed(view.get(), &WorkflowView::sgWorkflowButtonPressed);
    view->displayPatchesMeasurementButton()->click();
    ASSERT_EQ(pressed.size(), 1);
    EXPECT_EQ(pressed.at(0).at(0).value<Step>(), toStep(c.step));
  }
  // Outside the display kinds the press slot does nothing.
  switchTo(*view, 6);
  QSignalSpy pressed(view.get(), &WorkflowView::sgWorkflowButtonPressed);
  // The slot is called directly because the button's container is hidden in kind 6 and no user
  // could click it.
  view->onDisplayMeasurementButtonPressed();
  EXPECT_TRUE(pressed.isEmpty());
}

TEST_F(WorkflowViewTest, NavigationWalksTheStepsAndLeavesAtBothEnds) {
  auto view = shownView();
  switchTo(*view, 6);
  // The press made by the switch is not counted, but the one from startFirstStep() is. That is why
  // the list of steps below begins with 6, the first step of the kind.
  QSignalSpy pressed(view.get(), &WorkflowView::sgWorkflowButtonPressed);
  QSignalSpy home(view.get(), &WorkflowView::sgHomeButtonClicked);
  view->startFirstStep(false);
  EXPECT_EQ(view->stepIndex(), 0);
  EXPECT_TRUE(view->stepOrder().first()->isChecked());
  EXPECT_FALSE(view->canGoBack());
  EXPECT_TRUE(view->hasNextStep());
  // Keeps its own copy of the steps, because leaving the workflow empties the view's order while
  // the expected index is still worked out from this one.
  const QList<WorkflowButton*> order = view->stepButtons();
  for (int i = 1; i < order.size(); ++i) {
    view->goToNextStep();
    EXPECT_EQ(view->currentStepIndex(), i);
  }
  QList<int> steps;
  for (const QList<QVariant>& args : pressed)
    steps << args.at(0).toInt();
  EXPECT_EQ(steps, (QList<int>{6, 7, 8, 12, 13, 14}));
  EXPECT_FALSE(view->canGoNext());
  EXPECT_TRUE(view->hasPreviousStep());
  // With six steps the last index is 5, so going back lands on 4. Of the two goNext() calls that
  // follow, the first returns to 5 and the second has no step left and goes home.
  view->goBack();
  EXPECT_EQ(view->stepIndex(), order.size() - 2);
  view->goNext();
  view->goNext();
  EXPECT_EQ(home.size(), 1);
  // Kind 6 is not one of the kinds that ask before leaving, so going home must not bring up the
  // question about a missing profile.
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_TRUE(view->stepOrder().isEmpty());
  EXPECT_EQ(view->stepIndex(), 0);

  // Back from the first step returns home even with steps after it.
  view->rebuildStepOrder();
  view->selectFirstStep(true);
  view->goToPreviousStep();
  EXPECT_EQ(home.size(), 2);
  EXPECT_TRUE(view->stepOrder().isEmpty());
}

// A step the frame shows without a press (a reopened workflow's saved
// step) becomes the pane's: its button alone marked, Next and Previous going
// on from it, and nothing pressed. A step without a button changes nothing.
TEST_F(WorkflowViewTest, AStepShownWithoutAPressBecomesThePanesCurrentStep) {
  auto view = shownView();
  switchTo(*view, 6);
  view->startFirstStep(false);
  QSignalSpy pressed(view.get(), &WorkflowView::sgWorkflowButtonPressed);
  const QList<WorkflowButton*> order = view->stepOrder();
  ASSERT_GE(order.size(), 3);
  // The last step is chosen because it settles both directions at once: there must be no next step
  // and there must be a previous one.
  WorkflowButton* last = order.last();
  EXPECT_TRUE(view->markShownStep(last->step));
  EXPECT_EQ(view->currentStepIndex(), order.size() - 1);
  for (WorkflowButton* b : order)
    EXPECT_EQ(b->isChecked(), b == last) << b->objectName().toStdString();
  EXPECT_FALSE(view->hasNextStep());
  EXPECT_TRUE(view->hasPreviousStep());
  EXPECT_TRUE(pressed.isEmpty());
  // This step has a button, but in the display container, which kind 6 does not use. The call must
  // report false and leave the current index where it was.
  EXPECT_FALSE(view->markShownStep(Step::DisplayMeasurement));
  EXPECT_EQ(view->currentStepIndex(), order.size() - 1);
  view->goToPreviousStep();
  // The spy was still empty after the marking, so this single press comes from the navigation. It
  // carries the step before the last one, which shows that Previous counts from the marked step.
  ASSERT_EQ(pressed.size(), 1);
  EXPECT_EQ(pressed.first().at(0).value<Step>(), order.at(order.size() - 2)->step);
}

TEST_F(WorkflowViewTest, ALockedKindIgnoresPressesUntilTheNextKindChange) {
  auto view = shownView();
  switchTo(*view, 24);
  EXPECT_TRUE(view->buttonsLocked());
  EXPECT_TRUE(view->stepPressesBlocked());
  QSignalSpy pressed(view.get(), &WorkflowView::sgWorkflowButtonPressed);
  // Two ways into a press are tried, the button's slot and the general function, since the lock
  // has to hold for both. The opacity check afterwards shows that the refused press did not change
  // the look either.
  view->onPatchSetButtonPressed();
  view->pressStepButton(view->container(QStringLiteral("_printerWorkflowWidget")), view->testChartButton());
  EXPECT_TRUE(pressed.isEmpty());
  EXPECT_DOUBLE_EQ(widgetOpacity(view->testChartButton()), 0.5);
  // The lock belongs to the kind's layout, so a change to an unlocked kind lifts it without any
  // further call. The spy is the same one as before and starts from zero presses.
  switchTo(*view, 6);
  EXPECT_FALSE(view->buttonsLocked());
  view->onTestChartButtonPressed();
  EXPECT_EQ(pressed.size(), 2);  // the default step, then the press
}

TEST_F(WorkflowViewTest, StepLooksFollowPressAndHover) {
  auto view = shownView();
  switchTo(*view, 6);
  QWidget* printer = view->container(QStringLiteral("_printerWorkflowWidget"));
  QLabel* patchLabel = view->label(QStringLiteral("_patchSetLabel"));
  QLabel* chartLabel = view->label(QStringLiteral("_testChartLabel"));
  // Two presses in a row are needed: the second must select its own step and also return the first
  // to the resting look.
  view->pressStepButton(printer, view->patchSetButton());
  view->pressStepButton(printer, view->testChartButton());
  EXPECT_DOUBLE_EQ(widgetOpacity(view->patchSetButton()), 0.5);
  EXPECT_EQ(patchLabel->styleSheet(), QStringLiteral("workflowlabel"));
  EXPECT_DOUBLE_EQ(widgetOpacity(view->testChartButton()), 1.0);
  EXPECT_EQ(chartLabel->styleSheet(), QStringLiteral("selected_workflowlabel"));
  EXPECT_TRUE(view->testChartButton()->isChecked());
  EXPECT_FALSE(view->patchSetButton()->isChecked());

  // The slot is called directly with an opacity of 0.7, between the resting 0.5 and the selected
  // 1.0. A selected caption must keep its look, while the unselected one next turns to the hover
  // style and returns to normal at 0.5.
  view->onOpacityChanged(view->testChartButton(), 0.7);
  EXPECT_EQ(chartLabel->styleSheet(), QStringLiteral("selected_workflowlabel"));
  view->onOpacityChanged(view->patchSetButton(), 0.7);
  EXPECT_EQ(patchLabel->styleSheet(), QStringLiteral("hover_workflowlabel"));
  view->onOpacityChanged(view->patchSetButton(), 0.5);
  EXPECT_EQ(patchLabel->styleSheet(), QStringLiteral("workflowlabel"));

  view->clearStepSelection(printer);
  EXPECT_DOUBLE_EQ(widgetOpacity(view->testChartButton()), 0.5);

  // A report from a button of no container.
  WorkflowButton stray;
  view->onOpacityChanged(&stray, 0.7);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, MessagePresenter::Kind::Information);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Status"));
  EXPECT_EQ(boxes[0].text, QStringLiteral("Box is not found"));

  // Registering again changes nothing.
  QGraphicsEffect* effect = view->patchSetButton()->graphicsEffect();
  view->registerStepButtons(printer);
  EXPECT_EQ(view->patchSetButton()->graphicsEffect(), effect);
}

TEST_F(WorkflowViewTest, DoneMarksSetTheButtonsOfTheirStepOnly) {
  WorkflowView view;
  for (int step = 0; step <= 80; ++step) {
    SCOPED_TRACE(step);
    const QStringList marked = Layouts::doneMarkButtons(toStep(step));
    for (bool green : {true, false}) {
      // The state is recorded afresh before each call, as marks from earlier steps stay on the
      // shared view. Trying true and then false covers buttons that start green as well as those
      // that do not, and an unlisted button must keep the recorded value.
      QHash<WorkflowButton*, bool> before;
      for (WorkflowButton* b : view.allStepButtons())
        before.insert(b, b->isGreen());
      view.onWorkflowStepSetGreen(toStep(step), green);
      for (WorkflowButton* b : view.allStepButtons())
        EXPECT_EQ(b->isGreen(), marked.contains(b->objectName()) ? green : before.value(b))
            << b->objectName().toStdString();
    }
  }
  // Step 8 marks the measurement step of both containers.
  view.onWorkflowStepSetGreen(toStep(8), true);
  EXPECT_TRUE(view.measurementButton()->isGreen());
  EXPECT_TRUE(view.btnDefineMeasurement()->isGreen());
}

// A workflow entered afresh drops what the one before marked and counted,
// and gives back the marks the steps start with, even where the workflow
// before took one away: no page marks the lighting and the two profile
// settings steps again.
TEST_F(WorkflowViewTest, AWorkflowEnteredAfreshShowsTheMarksItsStepsStartWith) {
  WorkflowView view;
  for (WorkflowButton* b : view.allStepButtons()) {
    // Flipping every mark makes the reset work in both directions: marks that were added must go,
    // and those that were taken away must return. A reset that only cleared marks would fail for
    // the buttons that start green.
    b->setIsGreen(!b->isGreen());
    b->onUpdateMetaInfo(QStringLiteral("7"));
  }
  view.clearStepMarks();
  for (const Layouts::StepContainer& data : Layouts::stepContainers())
    for (const Layouts::StepButton& step : data.buttons) {
      WorkflowButton* b = view.button(step.buttonName);
      ASSERT_NE(b, nullptr) << step.buttonName.toStdString();
      EXPECT_EQ(b->isGreen(), step.isGreen) << step.buttonName.toStdString();
      // The count given to every button must be gone for all of them, whatever their green state
      // is.
      EXPECT_TRUE(b->metaInfo().isEmpty()) << step.buttonName.toStdString();
    }
  // These two loops repeat six buttons by name, independent of the layout table. If the table
  // itself lost a starting mark, the comparison above would still pass but this one would not.
  for (const char* name : {"_lightingButton", "_profileSettingsButton", "_btnLinkProfileSettings"})
    EXPECT_TRUE(view.button(QLatin1String(name))->isGreen()) << name;
  for (const char* name : {"_measurementButton", "_iccProfileButton", "_btnICCLinkProfile"})
    EXPECT_FALSE(view.button(QLatin1String(name))->isGreen()) << name;
}

TEST_F(WorkflowViewTest, TheUpdateWaveTurnsTheListedButtonsForTheirDurations) {
  WorkflowView view;
  for (int step = 0; step <= 80; ++step) {
    SCOPED_TRACE(step);
    QHash<QString, int> durations;
    for (const Layouts::WaveEntry& entry : Layouts::updateWave(toStep(step)))
      durations.insert(entry.buttonName, entry.durationMs);
    view.onAnimateUpdate(toStep(step));
    for (WorkflowButton* b : view.allStepButtons()) {
      // Buttons outside the wave must stand still, so the check runs over all buttons and not just
      // over the listed ones. It also shows that the previous step's wheels have stopped.
      EXPECT_EQ(b->isUpdateWheelRunning(), durations.contains(b->objectName())) << b->objectName().toStdString();
      if (durations.contains(b->objectName())) {
        EXPECT_EQ(b->updateDuration(), durations.value(b->objectName())) << b->objectName().toStdString();
      }
      // Let the wheel run out before the next step.
      for (int tick = 0; tick < 100 && b->isUpdateWheelRunning(); ++tick)
        b->timesupForUpdateTimer();
    }
  }
}

TEST_F(WorkflowViewTest, DraggedAssetsDimThePaneExceptOverTheirVisibleTargets) {
  auto view = shownView();
  for (int kind = 1; kind <= 30; ++kind) {
    switchTo(*view, kind);
    // The range goes past 24, the last asset with targets, so assets that leave the pane alone are
    // included along with 4 and 18.
    for (int asset = 0; asset <= 26; ++asset) {
      SCOPED_TRACE(::testing::Message() << "kind " << kind << " asset " << asset);
      const std::optional<QStringList> targets = Layouts::dropTargets(asset, toWorkflowKind(kind));
      // The mask is cleared before each asset, so that what is found afterwards comes from this
      // drag. The drop target survives a release, which is why its old value is recorded for
      // comparison.
      view->onAssetReleased();
      view->dropMask()->clearMask();
      WorkflowButton* targetBefore = view->dropTarget();
      view->onAssetDragged(asset);
      if (!targets) {
        EXPECT_TRUE(view->dropMask()->mask().isEmpty());
        EXPECT_EQ(view->dropTarget(), targetBefore);
        continue;
      }
      const QRegion mask = view->dropMask()->mask();
      // The mask must not be empty even when the kind has no target for the asset: an empty target
      // list means a pane dimmed all over.
      EXPECT_FALSE(mask.isEmpty());
      EXPECT_EQ(view->dropMask()->geometry(), view->rect());
      WorkflowButton* lastVisible = nullptr;
      for (const QString& name : *targets) {
        WorkflowButton* b = view->button(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        // The mask widget covers exactly the view's rectangle, so a position in view coordinates
        // can be used in the mask as it is.
        const QPoint o = b->mapTo(view.get(), QPoint(0, 0));
        if (!b->isVisible())
          continue;
        lastVisible = b;
        // A hole with corners of radius 10: open inside, closed in the corners.
        EXPECT_FALSE(mask.contains(o + QPoint(45, 45))) << name.toStdString();
        EXPECT_FALSE(mask.contains(o + QPoint(10, 1))) << name.toStdString();
        EXPECT_FALSE(mask.contains(o + QPoint(1, 10))) << name.toStdString();
        // The hole is 90 by 90. Point (10, 1) is 9 from the corner's centre at (10, 10) and
        // therefore open, while (1, 1) is about 12.7 away, beyond the radius of 10, and stays
        // covered. At the opposite corner, (88, 88) is about 11.3 from (80, 80), so it is covered
        // too.
        EXPECT_TRUE(mask.contains(o + QPoint(1, 1))) << name.toStdString();
        EXPECT_TRUE(mask.contains(o + QPoint(88, 88))) << name.toStdString();
      }
      // Hidden targets are passed over, so the last visible one receives the drop. If none can be
      // seen, the target from before remains.
      EXPECT_EQ(view->dropTarget(), lastVisible ? lastVisible : targetBefore);
    }
  }
}

TEST_F(WorkflowViewTest, ADropOnTheDimmedPaneGoesToTheLastTarget) {
  auto view = shownView();
  switchTo(*view, 13);
  // Asset 7 in kind 13 has three targets, the patch set, the test chart and the measurement, in
  // that order. The last one is therefore expected.
  view->onAssetDragged(7);
  EXPECT_EQ(view->dropTargetButton(), view->measurementButton());
  QSignalSpy measured(view->measurementButton(), &WorkflowButton::sgMeasurementDropped);
  QSignalSpy patchSet(view->patchSetButton(), &WorkflowButton::sgPatchSetDropped);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/some place/wedge #1.mxf"))});
  // The drop position is near the corner of the pane and not on the measurement button. The signal
  // must come from that button anyway, and the patch set, also a target, must stay silent.
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  view->onDropMask(&drop);
  EXPECT_EQ(measured.size(), 1);
  EXPECT_TRUE(patchSet.isEmpty());
  view->onAssetReleased();
  EXPECT_TRUE(view->dropMask()->mask().isEmpty());
  // The target outlives the released mask.
  EXPECT_EQ(view->dropTarget(), view->measurementButton());
}

TEST_F(WorkflowViewTest, TheIntroductionOpensOnceAndClosesAfterTenSeconds) {
  // The model is declared before the view, so it is destroyed after it and the view's pointer to
  // it stays valid. A current step is set because the introduction does not open on show without
  // one.
  WorkflowModel model(nullptr, nullptr, nullptr);
  model.setCurrentStep(Step::PatchSet);
  WorkflowView view;
  view.setWorkflowModel(&model);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  QSignalSpy update(view.dragIntro(), &DragIntroWidget::sgDragIntroWidgetUpdate);
  view.show();
  EXPECT_FALSE(view.dragIntroPending());
  EXPECT_TRUE(view.introTimer()->isActive());
  EXPECT_EQ(view.introTimer()->interval(), 10000);
  ASSERT_FALSE(update.isEmpty());
  // The signal's first argument tells opening from closing: true here, and false once the
  // introduction has been closed.
  EXPECT_TRUE(update.first().at(0).toBool());
  // The timer's end closes the introduction (shortened here).
  view.introTimer()->start(1);
  // Waits in slices of 50 ms, for 5 seconds at most, and stops as soon as the closing signal has
  // come.
  for (int waited = 0; waited < 5000 && update.last().at(0).toBool(); waited += 50)
    QTest::qWait(50);
  EXPECT_FALSE(view.introTimer()->isActive());
  EXPECT_FALSE(update.last().at(0).toBool());

  // Opened again on request, with the timer started afresh.
  view.onLaunchIntroWidget();
  EXPECT_TRUE(view.introTimer()->isActive());
  EXPECT_EQ(view.introTimer()->interval(), 10000);
  view.onHideIntroWidget();
  EXPECT_FALSE(view.introTimer()->isActive());

  // In easy mode the request is ignored.
  WorkflowSettings::instance()->setUseEasyMode(true);
  view.onLaunchIntroWidget();
  EXPECT_FALSE(view.introTimer()->isActive());
}

TEST_F(WorkflowViewTest, KindsThreeToFiveAndAStartedStepDecideTheIntroduction) {
  WorkflowModel model(nullptr, nullptr, nullptr);
  WorkflowView view;
  view.setWorkflowModel(&model);
  // No step yet: nothing.
  view.show();
  EXPECT_TRUE(view.dragIntroPending());
  // The view has to be hidden first, because calling show() on a visible widget would not bring a
  // new show event.
  view.hide();
  // With a step now set, the earlier reason for staying closed is gone, so the kind alone must
  // keep the introduction pending.
  model.setCurrentStep(Step::Measurement);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileEasy, 1);
  view.show();
  EXPECT_TRUE(view.dragIntroPending());
  EXPECT_FALSE(view.introTimer()->isActive());
}

TEST_F(WorkflowViewTest, FailedSavesAndLoadsShowABoxAndSuccessShowsNothing) {
  auto view = shownView();
  view->onWorkflowSaved(true);
  // A successful load must leave the pane usable, so the step order is checked for entries and not
  // only the absence of a box.
  view->onWorkflowLoaded(true);
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(view->stepOrder().isEmpty());
  view->onWorkflowSaved(false);
  view->onWorkflowLoaded(false);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].kind, MessagePresenter::Kind::Critical);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Workflow"));
  EXPECT_EQ(boxes[0].text, QStringLiteral("Error saving workflow"));
  EXPECT_EQ(boxes[1].text, QStringLiteral("Error loading workflow"));
}

TEST_F(WorkflowViewTest, LeavingABasicWorkflowOffersTheMissingProfile) {
  int created = 0;
  bool complete = true;
  bool profileMade = false;
  // The three callables answer whether the measurements are complete and whether a profile exists,
  // and create one when the user says yes. They capture the local flags by reference, so changing
  // a flag below changes the next answer.
  const WorkflowView::LeaveCheck check{[&] { return complete; }, [&] { return profileMade; }, [&] { ++created; }};
  WorkflowView::setDisplayLeaveCheck(check);
  WorkflowView::setPrinterLeaveCheck(check);
  auto view = shownView();
  const QString question = QStringLiteral(
      "A profile file has not yet been created from your measurement data.\n"
      "Do you want to create a profile before leaving this workflow?");
  for (int kind : {3, 4, 5}) {
    SCOPED_TRACE(kind);
    WorkflowModel::setWorkflowType(toWorkflowKind(kind), 1);
    questions.clear();
    // Yes means that the user wants the profile, so the function returns false and the workflow is
    // not left. No returns true and creates nothing, which gives one creation per kind and three
    // in total.
    answerYes = true;
    EXPECT_FALSE(view->confirmLeaveWorkflow());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].endsWith(QLatin1Char('|') + question));
    answerYes = false;
    EXPECT_TRUE(view->confirmLeaveWorkflow());
  }
  EXPECT_EQ(created, 3);
  questions.clear();
  // Two reasons make the question needless: a profile that already exists, and measurements that
  // are not complete. Each flag is set alone so that neither case hides the other.
  profileMade = true;
  EXPECT_TRUE(view->confirmLeaveWorkflow());
  profileMade = false;
  complete = false;
  EXPECT_TRUE(view->confirmLeaveWorkflow());
  complete = true;
  for (int kind : {1, 6, 13, 20}) {
    WorkflowModel::setWorkflowType(toWorkflowKind(kind), 1);
    EXPECT_TRUE(view->confirmLeaveWorkflow());
  }
  // The return values above would be true even if the question had been asked, because answerYes
  // is still false. Only the empty list proves that it was not.
  EXPECT_TRUE(questions.isEmpty());

  // Next at the last step of kind 5: Yes stays, No goes home.
  switchTo(*view, 5);
  QSignalSpy home(view.get(), &WorkflowView::sgHomeButtonClicked);
  view->selectFirstStep(false);
  // Walks to the last step without leaving, so that the next call to goNext() is the one that
  // tries to go home.
  while (view->canGoNext())
    view->goNext();
  answerYes = true;
  view->goNext();
  EXPECT_TRUE(home.isEmpty());
  EXPECT_FALSE(view->stepOrder().isEmpty());
  answerYes = false;
  view->goNext();
  EXPECT_EQ(home.size(), 1);
}

TEST_F(WorkflowViewTest, LinksEmitTheirJumps) {
  auto view = shownView();
  QSignalSpy iterative(view.get(), &WorkflowView::sgIterativeProcessButtonClicked);
  QSignalSpy linearization(view.get(), &WorkflowView::sgIterativeLinearizationProcessButtonClicked);
  QSignalSpy proof(view.get(), &WorkflowView::sgHoleyCheckerProcessButtonClicked);
  // The links are disabled after construction, and click() does nothing on a disabled button, so
  // no signal would come without this call.
  view->onEnableIterativeWorkflow(true);
  // The same button sends different signals by kind: kinds 6 and 8 give the two iterative ones,
  // and kind 9 gives the linearization one.
  for (int kind : {6, 8, 9}) {
    switchTo(*view, kind);
    view->findChild<QPushButton*>(QStringLiteral("_iterativeProcessButton"))->click();
  }
  EXPECT_EQ(iterative.size(), 2);
  EXPECT_EQ(linearization.size(), 1);
  switchTo(*view, 6);
  view->findChild<QPushButton*>(QStringLiteral("_linkToHoleyCheckerButton"))->click();
  EXPECT_EQ(proof.size(), 1);

  switchTo(*view, 10);
  QSignalSpy qa(view.get(), &WorkflowView::sgIterativeDisplayQA);
  QSignalSpy display(view.get(), &WorkflowView::sgIterativeDisplay);
  QSignalSpy projector(view.get(), &WorkflowView::sgIterativeProjector);
  auto* qaButton = view->findChild<QPushButton*>(QStringLiteral("_displayQAButton"));
  EXPECT_FALSE(qaButton->isEnabled());
  view->onEnableDisplayQAButton(true);
  EXPECT_TRUE(qaButton->isEnabled());
  EXPECT_TRUE(view->label(QStringLiteral("_displayQALabel"))->isEnabled());
  // The display QA link is not among the shown links of kind 10. click() asks only whether a
  // button is enabled, not whether it is visible, so the connection can be tested here anyway.
  qaButton->click();
  view->findChild<QPushButton*>(QStringLiteral("_displayButton"))->click();
  view->findChild<QPushButton*>(QStringLiteral("_projectorButton"))->click();
  EXPECT_EQ(qa.size(), 1);
  EXPECT_EQ(display.size(), 1);
  EXPECT_EQ(projector.size(), 1);
}

TEST_F(WorkflowViewTest, EasyModePlacesTheGuideOverTheCurrentStep) {
  WorkflowSettings::instance()->setUseEasyMode(true);
  auto view = shownView();
  switchTo(*view, 6);
  view->showDragIntro(true);
  EXPECT_TRUE(view->leftOverlay()->isVisible());
  EXPECT_TRUE(view->rightOverlay()->isVisible());
  EXPECT_TRUE(view->guideLabel()->isVisible());
  view->selectFirstStep(false);
  view->goNext();
  WorkflowButton* b = view->stepOrder().at(1);
  const QPixmap guide = view->guideLabel()->pixmap(Qt::ReturnByValue);
  // Falls back to 104 by 104 when the guide has no picture, so the expected rectangles can still
  // be worked out. Half the width is then 52.
  const QSize size = guide.isNull() ? QSize(104, 104) : guide.size();
  const int hw = size.width() / 2;
  // The guide is centred on the button, whose container stands right of the
  // pane's left edge.
  const QRect button(b->mapTo(view.get(), QPoint(0, 0)), b->size());
  ASSERT_GT(b->parentWidget()->mapTo(view.get(), QPoint(0, 0)).x(), 0);
  const int cx = button.center().x();
  // The centre is compared with a tolerance of 1 because an even width has no middle pixel. With a
  // width of 104 the guide runs from cx - 52 to cx + 51.
  EXPECT_NEAR(view->guideAnimation()->endValue().toRect().center().x(), cx, 1);
  // A QRect built from two points includes both corners, hence the -1 in width and height. For a
  // size of 104 the guide covers rows 28 to 131.
  EXPECT_EQ(view->guideAnimation()->endValue().toRect(),
            QRect(QPoint(cx - hw, 28), QPoint(cx - hw + size.width() - 1, 28 + size.height() - 1)));
  // The left overlay starts at the pane's edge and reaches 9 pixels past the guide's left side, so
  // that no gap shows between them. With a guide height of 104 it ends at row 121.
  EXPECT_EQ(view->leftOverlayAnimation()->endValue().toRect(),
            QRect(QPoint(0, 30), QPoint(cx - hw + 9, 30 + size.height() - 13)));
  // The right overlay starts 2 pixels before cx + hw, slightly under the guide, and runs 2 * hw
  // beyond the pane. For a pane 1500 wide and a guide 104 wide it ends at 1499 + 104 = 1603.
  EXPECT_EQ(view->rightOverlayAnimation()->endValue().toRect(),
            QRect(QPoint(cx + hw - 2, 30), QPoint(view->rect().right() + 2 * hw, 30 + size.height() - 13)));
  EXPECT_EQ(view->easyModeAnimation()->state(), QAbstractAnimation::Running);

  QSignalSpy next(view.get(), &WorkflowView::sgNextWorkflowStep);
  QSignalSpy previous(view.get(), &WorkflowView::sgPeviousWorkflowStep);
  emit view->rightOverlay()->sgClicked();
  emit view->leftOverlay()->sgClicked();
  EXPECT_EQ(next.size(), 1);
  EXPECT_EQ(previous.size(), 1);

  // A resize moves the guide after a short delay.
  view->easyModeAnimation()->stop();
  const QRect before = view->rightOverlayAnimation()->endValue().toRect();
  view->resize(1200, 170);
  // The new position arrives with a delay, so the old end value is polled for up to 2 seconds. At
  // a width of 1200 the right edge should become 1199 plus the guide's width.
  for (int waited = 0; waited < 2000 && view->rightOverlayAnimation()->endValue().toRect() == before; waited += 20)
    QTest::qWait(20);
  EXPECT_EQ(view->rightOverlayAnimation()->endValue().toRect().right(), view->rect().right() + 2 * hw);

  // Off: the overlays collapse to zero width and hide.
  WorkflowSettings::instance()->setUseEasyMode(false);
  // The animation is stopped first, since a running one would go on writing geometry over the
  // collapsed overlays. The step index was 1 after goNext() and must be back at 0 at the end.
  view->easyModeAnimation()->stop();
  view->showDragIntro(false);
  EXPECT_FALSE(view->leftOverlay()->isVisible());
  EXPECT_EQ(view->leftOverlay()->width(), 0);
  EXPECT_EQ(view->guideLabel()->width(), 0);
  EXPECT_EQ(view->stepIndex(), 0);
}

TEST_F(WorkflowViewTest, UnknownKindsShowNoContainer) {
  auto view = shownView();
  switchTo(*view, 31);
  for (QWidget* box : view->containers())
    EXPECT_FALSE(box->isVisible()) << box->objectName().toStdString();
  EXPECT_TRUE(view->buttonsLocked());
  EXPECT_TRUE(view->stepOrder().isEmpty());
}

// The pane as a user sees it for three kinds: drawn, and different for each
// kind. Set VDT_WORKFLOW_VIEW_SHOTS to a folder to keep the pictures.
TEST_F(WorkflowViewTest, PicturesOfThreeKindsAreDrawnAndDiffer) {
  // An unset variable gives an empty folder name, and the pictures are then only compared in
  // memory. The folder must already exist, because saving an image does not create it.
  const QString folder = QString::fromLocal8Bit(qgetenv("VDT_WORKFLOW_VIEW_SHOTS"));
  auto view = shownView();
  QList<QImage> pictures;
  for (int kind : {6, 1, 18}) {
    SCOPED_TRACE(kind);
    switchTo(*view, kind);
    view->selectFirstStep(false);
    const QImage picture = view->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    QSet<QRgb> colours;
    // Reads every second pixel in both directions, a quarter of the picture, which is enough to
    // tell a drawn pane from a plain one. More than 8 different colours are required.
    for (int y = 0; y < picture.height(); y += 2)
      for (int x = 0; x < picture.width(); x += 2)
        colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 8) << "a blank pane";
    // Each picture is compared with all earlier ones, so the three kinds make three pairs. The
    // printer, display and measure chart containers must all look different.
    for (const QImage& earlier : pictures)
      EXPECT_NE(picture, earlier);
    pictures.append(picture);
    if (!folder.isEmpty())
      EXPECT_TRUE(picture.save(folder + QStringLiteral("/workflow-pane-%1.png").arg(kind)));
  }
}
