/*
 * Builds and runs the pane of step buttons that leads a user through a profiling or measuring
 * workflow. The widgets are created once from the tables in WorkflowViewLayouts and found again by
 * object name; a change of kind shows one container and rearranges its buttons, captions, arrows
 * and links. A click on a step reaches pressStepButton, which asks the pass check, moves
 * stepIndex_ within stepOrder_, restyles the buttons and emits sgWorkflowButtonPressed. stepOrder_
 * holds the visible buttons from left to right, so it has to be rebuilt whenever visibility or
 * layout changes. The same pane also places the drop mask, the easy mode overlays that frame the
 * current step, and the timed drag introduction.
 */
#include "workflow/WorkflowView.h"
#include "common/Pictures.h"

#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "core/WorkflowKind.h"
#include "widgets/DragIntroWidget.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"
#include "widgets/WidgetMask.h"
#include "widgets/WidgetOpacity.h"
#include "workflow/WorkflowButton.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "workflow/WorkflowViewLayouts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegion>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <mutex>

WorkflowView* gWorkflowView = nullptr;

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser.
static void initWorkflowViewImages() { Q_INIT_RESOURCE(WorkflowViewImages); }

namespace Layouts = WorkflowViewLayouts;

namespace {

// Registered in this order; it decides nothing but which map is built first.
const char* const kWorkflowViewRegistrationOrder[] = {
    "_displayWorkflowWidget",         "_holeyCheckerWorkflowWidget",        "_dataAnalysisWorkflowWidget",
    "_printerWorkflowWidget",         "_printerTransmissiveWorkflowWidget", "_TarvoTransmissiveWorkflowWidget",
    "_displayUniformityWorkflowWidget", "_lanternaProfilesWidget",          "_lanternaMatchWorkflowWidget",
    "_linkProfileWorkflowWidget",     "_printerMeasureChartWidget",         "_scannerProfileWorkflowWidget",
    "_lightingWorkflowWidget",        "_patchSetEditorWidget",              "_loadCalibrationWorkflowWidget",
    "_advancedEditorWorkflowWidget"};

// The step buttons whose update wave the pane plays when they ask for it.
const char* const kWorkflowViewWaveSenders[] = {
    "_btnSourceProfile", "_btnDestinationProfile", "_btnLinkProfileSettings", "_displayProfileOptionsButton",
    "_displayProfileSettingsButton", "_displayPatchesMeasurementButton", "_iccDisplayProfileButton",
    "_holeyCheckerButton", "_patchSetButton", "_testChartButton", "_measurementButton", "_linearizationButton",
    "_rezButton", "_lightingButton", "_profileSettingsButton", "_iccProfileButton", "_printerQAReferenceButton",
    "_qaReportButton", "_transmissiveTestChartButton1", "_transmissiveLightSourceButton",
    "_transmissiveMeasurementButton1", "_transmissiveTestChartButton2", "_transmissiveMeasurementButton2",
    "_transmissiveBacklightButton", "_transmissiveLightingButton", "_transmissiveProfileSettingsButton",
    "_transmissiveIccProfileButton"};

// Containers kept under the drag introduction.
const char* const kWorkflowViewIntroCovered[] = {
    "_displayWorkflowWidget", "_holeyCheckerWorkflowWidget", "_dataAnalysisWorkflowWidget", "_printerWorkflowWidget",
    "_printerTransmissiveWorkflowWidget", "_TarvoTransmissiveWorkflowWidget", "_displayUniformityWorkflowWidget",
    "_lanternaProfilesWidget", "_linkProfileWorkflowWidget", "_printerMeasureChartWidget"};

// Normal, hover and pressed look the same here on purpose of the rule set: the difference between
// a chosen, hovered and idle step is carried by the button's opacity and its caption's style
// instead.
const QString kWorkflowViewButtonStyle = QStringLiteral(
    "QPushButton{background-color: rgb(63,63,63); border: none;}"
    "QPushButton:hover{background-color: rgb(63,63,63); border: none;}"
    "QPushButton:pressed{background-color: rgb(63,63,63); border: none;}");
// White at alpha 150 of 255, roughly 59 percent, so the steps beneath an overlay look faded but
// stay readable.
const QString kWorkflowViewOverlayStyle = QStringLiteral("background-color: rgba(255, 255, 255, 150);");
// Interval for introTimer_ in milliseconds, so the introduction is taken away after ten seconds.
constexpr int kWorkflowViewIntroMs = 10000;
// The guide picture's size when its image is missing.
constexpr int kWorkflowViewGuideSide = 104;

// The two checks and the presenter live in function statics: each is built on first use and shared
// by all panes in the process, so setting one affects every WorkflowView.
WorkflowView::LeaveCheck& workflowViewDisplayCheck() {
  static WorkflowView::LeaveCheck check;
  return check;
}
WorkflowView::LeaveCheck& workflowViewPrinterCheck() {
  static WorkflowView::LeaveCheck check;
  return check;
}
WorkflowView::QuestionPresenter& workflowViewQuestionPresenter() {
  static WorkflowView::QuestionPresenter presenter;
  return presenter;
}

// Returns true for Yes alone; closing the box counts as No. An installed presenter replaces the
// message box entirely, and its answer is passed on as it is.
bool workflowViewAsk(QWidget* parent, const QString& title, const QString& text) {
  if (workflowViewQuestionPresenter())
    return workflowViewQuestionPresenter()(parent, title, text);
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::NoButton);
  return box.exec() == QMessageBox::Yes;
}

// Straight to the button's drop handling: the application's own dispatch of
// a drop belongs to the drag that is running over the mask, not the button.
void workflowViewHandDropTo(WorkflowButton* button, QDropEvent* event) { static_cast<QObject*>(button)->event(event); }

// The fallback keeps the geometry sound when the label has no picture. placeEasyModeOverlays
// subtracts 12 from this height, so an empty size would give -12, while the fallback of 104 gives
// 92.
QSize workflowViewGuideSize(const QLabel* guide) {
  const QPixmap picture = guide->pixmap(Qt::ReturnByValue);
  return picture.isNull() ? QSize(kWorkflowViewGuideSide, kWorkflowViewGuideSide) : picture.size();
}

// Looks a text up in the context of the form's own strings. The texts that change with the
// workflow kind use the WorkflowView context below; a string looked up in the wrong context comes
// back untranslated.
QString workflowViewFormText(const QString& text) {
  return QCoreApplication::translate("WorkflowViewForm", text.toUtf8().constData());
}

// The text arrives at run time from the layout tables, so tr() with a literal cannot serve here
// and the context is spelled out.
QString workflowViewText(const QString& text) {
  return QCoreApplication::translate("WorkflowView", text.toUtf8().constData());
}

// In these two containers a kind shows just the buttons it lists; applyKindLayout leaves unlisted
// buttons of other containers as they are.
bool workflowViewIsDisplayOrPrinter(const QString& containerName) {
  return containerName == QLatin1String("_printerWorkflowWidget") ||
         containerName == QLatin1String("_displayWorkflowWidget");
}

}  // namespace

// ---------------------------------------------------------------- construction

WorkflowView::WorkflowView(QWidget* parent) : QFrame(parent) {
  // The resource has to be registered before buildForm loads pictures, and call_once keeps a
  // second pane from registering it again.
  static std::once_flag imagesOnce;
  std::call_once(imagesOnce, initWorkflowViewImages);
  buildForm();
  for (const char* name : kWorkflowViewRegistrationOrder)
    if (QWidget* c = container(QLatin1String(name)))
      registerStepButtons(c);
  stepOrder_.clear();
  stepIndex_ = 0;

  // Created after the form, so these children start out stacked above the step containers.
  guideLabel_ = new WidgetTopLabel(this);
  rightOverlay_ = new ClickableWidget(this);
  leftOverlay_ = new ClickableWidget(this);
  for (const char* name : {"_iccProfileButton", "_iccDisplayProfileButton"})
    setButtonIcon(name, Product::workflowButtonResourcePrefix() + QStringLiteral("Profile-icon-75x75.png"));
  // The suite edition runs in easy mode regardless of the setting, and there the overlays stay
  // without the white tint.
  if (!Product::isSuiteEdition()) {
    leftOverlay_->setStyleSheet(kWorkflowViewOverlayStyle);
    rightOverlay_->setStyleSheet(kWorkflowViewOverlayStyle);
  }
  placeEasyModeOverlays();
  // Each raise puts its widget on top of the previous ones, so the guide picture ends above both
  // overlays.
  leftOverlay_->raise();
  rightOverlay_->raise();
  guideLabel_->raise();

  // All three animate the geometry property and run in one parallel group with the same duration
  // and curve, so the overlays and the guide move as one piece.
  guideAnimation_ = new QPropertyAnimation(guideLabel_, "geometry");
  rightOverlayAnimation_ = new QPropertyAnimation(rightOverlay_, "geometry");
  leftOverlayAnimation_ = new QPropertyAnimation(leftOverlay_, "geometry");
  easyModeAnimation_ = new QParallelAnimationGroup;
  for (QPropertyAnimation* animation : {guideAnimation_, rightOverlayAnimation_, leftOverlayAnimation_}) {
    animation->setDuration(500);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    easyModeAnimation_->addAnimation(animation);
  }

  makeDropMask();
  // Gives the pane a laid out kind from the start. It must come after the overlays and animations
  // exist, because rebuildStepOrder ends in updateEasyModeIndicator, and it comes before
  // connectControls, so a click made in here reaches no press slot yet.
  onWorkFlowTypeChanged(WorkflowKind::PrinterProfilePro, 1);

  // The introduction is created only when it is wanted at startup, which is why the other methods
  // test dragIntro_ before using it.
  if (DragIntroWidget::showAtStartup()) {
    dragIntro_ = new DragIntroWidget(this);
    dragIntro_->hide();
  } else {
    dragIntroPending_ = false;
  }

  for (const Layouts::StepContainer& data : Layouts::stepContainers()) {
    for (const Layouts::StepButton& step : data.buttons) {
      WorkflowButton* b = button(step.buttonName);
      if (!b)
        continue;
      // The step stored here is what a press reports and what markShownStep searches for.
      // rebuildStepOrder may later replace it with the step that the current kind assigns to the
      // same button.
      b->step = step.step;
      b->setUseCheck(step.useCheck);
      b->setShowMetaInfo(step.showMetaInfo);
    }
  }
  clearStepMarks();
  if (WorkflowButton* proof = button(QStringLiteral("_holeyCheckerButton")))
    proof->hide();
  if (QLabel* proofLabel = label(QStringLiteral("_holeyCheckerLabel")))
    proofLabel->show();
  if (WorkflowButton* editor = button(QStringLiteral("_btnPatchSetEditor")))
    editor->show();
  // These links start out disabled; onEnableIterativeWorkflow and onEnableDisplayQAButton switch
  // them on.
  for (const char* name : {"_iterativeProcessButton", "_linkToHoleyCheckerButton", "_displayQAButton"})
    if (QWidget* link = widgets_.value(QLatin1String(name)))
      link->setEnabled(false);

  setObjectName(QStringLiteral("_workflowView"));
  // Must run once per pane: a second call would connect the buttons again and each click would be
  // handled twice.
  connectControls();
  setAcceptDrops(true);
}

WorkflowView::~WorkflowView() {
  // Stopped first so that no running animation still writes to the labels deleted below. The group
  // was made without a parent, so nothing else would delete it.
  easyModeAnimation_->stop();
  // The group owns the animations; deleting them first takes them out of it.
  delete guideAnimation_;
  delete rightOverlayAnimation_;
  delete leftOverlayAnimation_;
  delete easyModeAnimation_;
  // These are children of the pane as well. Deleting them here removes them from its child list,
  // so the base destructor does not delete them a second time.
  delete guideLabel_;
  delete leftOverlay_;
  delete rightOverlay_;
}

// Creates the whole widget tree from the step tables, for all kinds at once; later changes of kind
// only show, hide and relabel. widgets_ receives nearly every part under its object name, so names
// in the tables have to be unique: a later insert under the same name would replace the earlier
// entry.
void WorkflowView::buildForm() {
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("WorkflowViewForm"));
  setMinimumSize(885, 170);
  resize(1555, 2161);
  setStyleSheet(QString());

  auto* outer = new QHBoxLayout(this);
  outer->setObjectName(QStringLiteral("horizontalLayout_7"));
  outer->setSpacing(0);
  outer->setContentsMargins(6, 6, 6, 6);
  auto* column = new QVBoxLayout;
  column->setObjectName(QStringLiteral("verticalLayout"));
  column->setSpacing(0);
  column->setContentsMargins(-1, -1, -1, 0);
  outer->addLayout(column);
  // The expanding spacer takes the spare width, so the column of steps stays at the left.
  outer->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

  auto* titleRow = new QHBoxLayout;
  titleRow->setObjectName(QStringLiteral("horizontalLayout_2"));
  titleRow->setSpacing(0);
  iconLabel_ = new QLabel(this);
  iconLabel_->setObjectName(QStringLiteral("_iconLabel"));
  iconLabel_->setFixedSize(22, 22);
  iconLabel_->setPixmap(pictures::pixmap(QStringLiteral(":/Qeg2style/workflowbuttons/PhotoButtonPrinterHover.png")));
  titleLabel_ = new QLabel(this);
  titleLabel_->setObjectName(QStringLiteral("_titleLabel"));
  titleLabel_->setStyleSheet(QStringLiteral("profile_steps_label"));
  titleRow->addWidget(iconLabel_);
  titleRow->addWidget(titleLabel_);
  titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  column->addLayout(titleRow);
  widgets_.insert(iconLabel_->objectName(), iconLabel_);
  widgets_.insert(titleLabel_->objectName(), titleLabel_);

  // A button group is exclusive by default, and this one spans all containers: checking a step in
  // one container releases the checked step in any other.
  buttonGroup_ = new QButtonGroup(this);
  buttonGroup_->setObjectName(Layouts::kButtonGroupName);

  QFont labelFont;
  labelFont.setPointSize(10);
  labelFont.setBold(true);

  for (const Layouts::StepContainer& data : Layouts::stepContainers()) {
    QWidget* holder = this;
    // Containers that name the same parent share one holder and stand side by side in it. The
    // first of them creates the holder, the following ones find it in widgets_.
    if (!data.parentName.isEmpty()) {
      holder = widgets_.value(data.parentName);
      if (!holder) {
        holder = new QWidget(this);
        holder->setObjectName(data.parentName);
        auto* holderLayout = new QHBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        holderLayout->setSpacing(0);
        column->addWidget(holder);
        widgets_.insert(data.parentName, holder);
      }
    }
    auto* box = new QWidget(holder);
    box->setObjectName(data.name);
    box->setMinimumHeight(124);
    box->setMaximumHeight(124);
    if (holder == this)
      column->addWidget(box);
    else
      holder->layout()->addWidget(box);
    // containers_ serves the lookup by name, while containerOrder_ keeps the order of the table
    // for loops over all of them.
    containers_.insert(data.name, box);
    containerOrder_.append(box);
    widgets_.insert(data.name, box);

    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));

    QGridLayout* grid = nullptr;
    QHBoxLayout* boxes = nullptr;
    if (data.layout == Layouts::StepLayout::Grid) {
      grid = new QGridLayout;
      grid->setObjectName(data.layoutName);
      grid->setContentsMargins(0, 0, 0, 0);
      // A negative spacing in the table means that none was given, and zero is used.
      grid->setHorizontalSpacing(data.horizontalSpacing >= 0 ? data.horizontalSpacing : 0);
      grid->setVerticalSpacing(data.verticalSpacing >= 0 ? data.verticalSpacing : 0);
      row->addLayout(grid);
    } else {
      boxes = new QHBoxLayout;
      boxes->setObjectName(data.layoutName);
      boxes->setSpacing(0);
      row->addLayout(boxes);
    }

    int position = 0;
    for (const Layouts::StepButton& step : data.buttons) {
      auto* b = new WorkflowButton(box);
      b->setObjectName(step.buttonName);
      b->setFixedSize(90, 90);
      b->setFocusPolicy(Qt::NoFocus);
      QIcon icon;
      icon.addPixmap(pictures::pixmap(step.icon), QIcon::Normal, step.iconOnStateOnly ? QIcon::On : QIcon::Off);
      b->setIcon(icon);
      b->setIconSize(QSize(75, 75));
      b->setCheckable(true);
      // A button kept out of the group is not released when another step is checked;
      // rebuildStepOrder and resetStepButtons have to uncheck it themselves.
      if (step.inButtonGroup)
        buttonGroup_->addButton(b);
      auto* caption = new QLabel(box);
      caption->setObjectName(step.labelName);
      caption->setFont(labelFont);
      caption->setAlignment(Qt::AlignCenter);
      // A caption wider than its step's column, as the pane narrows beside
      // the workflow selector, wraps onto a second line instead of being cut.
      caption->setWordWrap(true);
      // The zero minimum width lets the caption shrink below its text, which is what makes the
      // wrapping take effect.
      caption->setMinimumSize(0, 20);
      // Room for two lines but never less than 20: with a line spacing of 16 the limit is 32, with
      // a spacing of 9 it is 20.
      caption->setMaximumSize(16777215, std::max(20, 2 * QFontMetrics(labelFont).lineSpacing()));
      if (step.labelKeyword)
        caption->setStyleSheet(Layouts::kLabelKeyword);
      QLabel* arrow = nullptr;
      if (!step.arrowBefore.isEmpty()) {
        arrow = new QLabel(box);
        arrow->setObjectName(step.arrowBefore);
        arrow->setPixmap(QPixmap(Layouts::kArrowIcon));
        arrow->setAlignment(Qt::AlignCenter);
        widgets_.insert(arrow->objectName(), arrow);
        // Remembers which arrow leads to which button. The arrow belongs to the step on its right,
        // so a first step usually has no use for one.
        arrowBefore_.insert(b, arrow);
      }
      // Without a column of its own a step takes every second one, leaving the odd columns for
      // arrows. The steps at positions 0, 1 and 2 land in columns 0, 2 and 4, and the arrow before
      // the last of them goes into column 3.
      const int col = step.gridColumn >= 0 ? step.gridColumn : 2 * position;
      if (grid) {
        if (arrow)
          grid->addWidget(arrow, data.buttonRow >= 0 ? data.buttonRow : 0, std::max(0, col - 1));
        grid->addWidget(b, data.buttonRow >= 0 ? data.buttonRow : 0, col);
        grid->addWidget(caption, data.labelRow >= 0 ? data.labelRow : 1, col);
      } else {
        if (arrow)
          boxes->addWidget(arrow);
        // Without a grid, button and caption get a small column of their own, so the caption stays
        // centred under its button however wide its neighbours are.
        auto* stepBox = new QVBoxLayout;
        stepBox->setSpacing(0);
        stepBox->addWidget(b, 0, Qt::AlignHCenter);
        stepBox->addWidget(caption);
        boxes->addLayout(stepBox);
      }
      buttons_.insert(step.buttonName, b);
      widgets_.insert(step.buttonName, b);
      widgets_.insert(step.labelName, caption);
      captionOf_.insert(b, caption);
      ++position;
    }

    // The links are a second set of small buttons beside the steps. They are plain push buttons
    // outside buttonGroup_, so pressing one leaves the current step checked.
    if (!data.linkPanelName.isEmpty()) {
      auto* panel = new QWidget(box);
      panel->setObjectName(data.linkPanelName);
      panel->setMinimumWidth(120);
      panel->setMaximumWidth(130);
      auto* links = new QGridLayout(panel);
      links->setContentsMargins(0, 0, 0, 0);
      int linkRow = 0;
      for (const Layouts::LinkButton& link : data.links) {
        auto* text = new QLabel(panel);
        text->setObjectName(link.labelName);
        text->setMinimumWidth(90);
        text->setMaximumWidth(100);
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        text->setWordWrap(true);
        text->setStyleSheet(Layouts::kLinkLabelKeyword);
        auto* push = new QPushButton(panel);
        push->setObjectName(link.buttonName);
        push->setFlat(true);
        push->setMaximumWidth(25);
        push->setFocusPolicy(Qt::NoFocus);
        push->setIcon(pictures::icon(Layouts::kLinkButtonIcon));
        push->setStyleSheet(Layouts::kLinkButtonKeyword);
        // The initial state comes from the table; the constructor disables three of the links
        // afterwards whatever the table says.
        push->setEnabled(!link.startsDisabled);
        links->addWidget(text, linkRow, 0);
        links->addWidget(push, linkRow, 1);
        widgets_.insert(link.labelName, text);
        widgets_.insert(link.buttonName, push);
        ++linkRow;
      }
      // The panel is placed in the first free column and spans all rows used so far, so it has to
      // be added after the steps. The lower bound of 1 keeps the span valid.
      if (grid)
        grid->addWidget(panel, 0, grid->columnCount(), std::max(1, grid->rowCount()), 1);
      else
        boxes->addWidget(panel);
      widgets_.insert(data.linkPanelName, panel);
    }
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  }
  // Takes up the spare height, so the one visible container stays directly under the title.
  column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
  retranslateForm();
}

// Sets the texts that do not depend on the workflow kind. Step buttons are given an empty text
// because their wording stands in the caption label below them.
void WorkflowView::retranslateForm() {
  setWindowTitle(QString());
  titleLabel_->setText(workflowViewFormText(QStringLiteral("Create Profile")));
  for (const Layouts::StepContainer& data : Layouts::stepContainers()) {
    for (const Layouts::StepButton& step : data.buttons) {
      if (QLabel* caption = label(step.labelName))
        caption->setText(workflowViewFormText(step.text));
      if (WorkflowButton* b = button(step.buttonName))
        b->setText(QString());
    }
    for (const Layouts::LinkButton& link : data.links) {
      // Each line is a message of its own for the translator, so the lines are translated singly
      // and joined afterwards; a lookup of the joined text would find nothing.
      QStringList lines;
      for (const QString& line : link.textLines)
        lines << workflowViewFormText(line);
      if (QLabel* text = label(link.labelName))
        text->setText(lines.join(QLatin1Char('\n')));
    }
  }
}

// Replaces the mask with a new one at every change of kind, so no region or fade from the previous
// kind is left. The old mask's connection goes with it, hence the connect for the new one.
void WorkflowView::makeDropMask() {
  delete dropMask_;
  dropMask_ = new WidgetMask(this);
  dropMask_->setAttribute(Qt::WA_MouseTracking);
  assertConnect(dropMask_, SIGNAL(sgDropFile(QDropEvent*)), this, SLOT(onDropMask(QDropEvent*)));
}

// Wires the buttons by the names in the step tables, so a table entry is enough to connect a step.
void WorkflowView::connectControls() {
  for (const Layouts::StepContainer& data : Layouts::stepContainers()) {
    for (const Layouts::StepButton& step : data.buttons) {
      WorkflowButton* b = button(step.buttonName);
      if (!b)
        continue;
      if (!step.pressSlot.isEmpty()) {
        // This spells out what the SLOT() macro would produce: a pressSlot of
        // onPatchSetButtonPressed becomes 1onPatchSetButtonPressed(). As the name is resolved at
        // run time, renaming a press slot without its table entry still compiles but breaks the
        // connection.
        const QByteArray slot = "1" + step.pressSlot.toLatin1() + "()";
        assertConnect(b, SIGNAL(clicked()), this, slot.constData());
      } else if (data.name == QLatin1String("_TarvoTransmissiveWorkflowWidget")) {
        // Steps of this container without a named slot share one lambda. The pane is passed as
        // context, so the connection ends with the pane.
        QWidget* box = container(data.name);
        connect(b, &QAbstractButton::clicked, this, [this, box, b] { pressStepButton(box, b); });
      }
    }
  }
  // Only the listed buttons can start a wave; onAnimateUpdate then looks up which buttons take
  // part in it.
  for (const char* name : kWorkflowViewWaveSenders)
    if (WorkflowButton* b = button(QLatin1String(name)))
      assertConnect(b, SIGNAL(sgAnimateUpdate(Step)), this, SLOT(onAnimateUpdate(Step)));
  if (QWidget* w = widgets_.value(QStringLiteral("_iterativeProcessButton")))
    assertConnect(w, SIGNAL(clicked()), this, SLOT(onIterativeProcessButtonClicked()));
  // One signal is connected straight to another here, so the click is passed on without a slot in
  // between.
  if (QWidget* w = widgets_.value(QStringLiteral("_linkToHoleyCheckerButton")))
    assertConnect(w, SIGNAL(clicked()), this, SIGNAL(sgHoleyCheckerProcessButtonClicked()));
  if (QWidget* w = widgets_.value(QStringLiteral("_displayQAButton")))
    assertConnect(w, SIGNAL(clicked()), this, SLOT(onDisplayQAButtonClicked()));
  if (QWidget* w = widgets_.value(QStringLiteral("_displayButton")))
    assertConnect(w, SIGNAL(clicked()), this, SLOT(onDisplayButtonClicked()));
  if (QWidget* w = widgets_.value(QStringLiteral("_projectorButton")))
    assertConnect(w, SIGNAL(clicked()), this, SLOT(onProjectorButtonClicked()));
  assertConnect(&introTimer_, SIGNAL(timeout()), this, SLOT(onHideIntroWidget()));
  assertConnect(leftOverlay_, SIGNAL(sgClicked()), this, SLOT(on_widgetLeftClicked()));
  assertConnect(rightOverlay_, SIGNAL(sgClicked()), this, SLOT(on_widgetRightClicked()));
  assertConnect(guideLabel_, SIGNAL(sgDropFile(QDropEvent*)), this, SLOT(onDropMask(QDropEvent*)));
  if (dragIntro_)
    assertConnect(dragIntro_, SIGNAL(sgDragIntroWidgetUpdate(bool)), this, SLOT(onDragIntroWidgetUpdate(bool)));
}

void WorkflowView::setWorkflowModel(WorkflowModel* model) {
  // The model is used but not owned: the destructor leaves it alone. With a null model showEvent
  // skips the introduction and onWorkflowSaved gives no reason for a failure.
  workflowModel_ = model;
  if (!model)
    return;
  assertConnect(model, SIGNAL(sgWorkFlowTypeChangedUpdateView(WorkflowKind, int)), this,
                SLOT(onWorkFlowTypeChanged(WorkflowKind, int)));
  assertConnect(model, SIGNAL(sgWorkflowSaved(bool)), this, SLOT(onWorkflowSaved(bool)));
  assertConnect(model, SIGNAL(sgWorkflowLoaded(bool)), this, SLOT(onWorkflowLoaded(bool)));
}

// ---------------------------------------------------------------- parts

QLabel* WorkflowView::label(const QString& objectName) const {
  // Gives null both for an unknown name and for a widget that is not a label, so callers test the
  // result.
  return qobject_cast<QLabel*>(widgets_.value(objectName));
}

QList<QWidget*> WorkflowView::containers() const { return containerOrder_; }

// Searches the whole tree below the pane, hidden buttons and hidden containers included.
QList<WorkflowButton*> WorkflowView::allStepButtons() const { return findChildren<WorkflowButton*>(); }

// x() counts from the widget's own parent, so the comparison means something only for widgets
// within one container.
bool WorkflowView::isWidgetLeftOf(const QWidget* first, const QWidget* second) { return first->x() < second->x(); }

WorkflowButton* WorkflowView::metaInfoReceiver() const { return patchSetButton(); }
WorkflowButton* WorkflowView::pageNumInfoReceiver() const { return testChartButton(); }
// This and the accessors below look the button up by object name at each call. The strings have to
// match the buttonName entries of the step tables, and nothing checks that at compile time.
WorkflowButton* WorkflowView::patchSetButton() const { return button(QStringLiteral("_patchSetButton")); }
WorkflowButton* WorkflowView::testChartButton() const { return button(QStringLiteral("_testChartButton")); }
WorkflowButton* WorkflowView::measurementButton() const { return button(QStringLiteral("_measurementButton")); }
WorkflowButton* WorkflowView::printerQAReferenceButton() const {
  return button(QStringLiteral("_printerQAReferenceButton"));
}
WorkflowButton* WorkflowView::linearizationButton() const { return button(QStringLiteral("_linearizationButton")); }
WorkflowButton* WorkflowView::rezButton() const { return button(QStringLiteral("_rezButton")); }
WorkflowButton* WorkflowView::lightingButton() const { return button(QStringLiteral("_lightingButton")); }
WorkflowButton* WorkflowView::profileSettingsButton() const { return button(QStringLiteral("_profileSettingsButton")); }
WorkflowButton* WorkflowView::iccProfileButton() const { return button(QStringLiteral("_iccProfileButton")); }
WorkflowButton* WorkflowView::qaReportButton() const { return button(QStringLiteral("_qaReportButton")); }
WorkflowButton* WorkflowView::displayQAReferenceButton() const {
  return button(QStringLiteral("_displayQAReferenceButton"));
}
WorkflowButton* WorkflowView::displayProfileOptionsButton() const {
  return button(QStringLiteral("_displayProfileOptionsButton"));
}
WorkflowButton* WorkflowView::displayProfileSettingsButton() const {
  return button(QStringLiteral("_displayProfileSettingsButton"));
}
WorkflowButton* WorkflowView::displayPatchSetButton() const { return button(QStringLiteral("_displayPatchSetButton")); }
WorkflowButton* WorkflowView::displayPatchesMeasurementButton() const {
  return button(QStringLiteral("_displayPatchesMeasurementButton"));
}
WorkflowButton* WorkflowView::iccDisplayProfileButton() const {
  return button(QStringLiteral("_iccDisplayProfileButton"));
}
WorkflowButton* WorkflowView::holeyCheckerButton() const { return button(QStringLiteral("_holeyCheckerButton")); }
WorkflowButton* WorkflowView::dataSetAButton() const { return button(QStringLiteral("_dataSetAButton")); }
WorkflowButton* WorkflowView::dataSetBButton() const { return button(QStringLiteral("_dataSetBButton")); }
WorkflowButton* WorkflowView::comparisonButton() const { return button(QStringLiteral("_comparisonButton")); }
WorkflowButton* WorkflowView::btnDefineChart() const { return button(QStringLiteral("_btnDefineChart")); }
WorkflowButton* WorkflowView::btnDefineMeasurement() const { return button(QStringLiteral("_btnDefineMeasurement")); }
WorkflowButton* WorkflowView::btnSourceProfile() const { return button(QStringLiteral("_btnSourceProfile")); }
WorkflowButton* WorkflowView::btnDestinationProfile() const { return button(QStringLiteral("_btnDestinationProfile")); }
WorkflowButton* WorkflowView::btnLinkProfileSettings() const {
  return button(QStringLiteral("_btnLinkProfileSettings"));
}
WorkflowButton* WorkflowView::btnICCLinkProfile() const { return button(QStringLiteral("_btnICCLinkProfile")); }
WorkflowButton* WorkflowView::btnPatchSetEditor() const { return button(QStringLiteral("_btnPatchSetEditor")); }
WorkflowButton* WorkflowView::transmissiveTestChartButton1() const {
  return button(QStringLiteral("_transmissiveTestChartButton1"));
}
WorkflowButton* WorkflowView::transmissiveLightSourceButton() const {
  return button(QStringLiteral("_transmissiveLightSourceButton"));
}
WorkflowButton* WorkflowView::transmissiveMeasurementButton1() const {
  return button(QStringLiteral("_transmissiveMeasurementButton1"));
}
WorkflowButton* WorkflowView::transmissiveProfileSettingsButton() const {
  return button(QStringLiteral("_transmissiveProfileSettingsButton"));
}
WorkflowButton* WorkflowView::transmissiveTestChartButton2() const {
  return button(QStringLiteral("_transmissiveTestChartButton2"));
}
WorkflowButton* WorkflowView::transmissiveMeasurementButton2() const {
  return button(QStringLiteral("_transmissiveMeasurementButton2"));
}
WorkflowButton* WorkflowView::transmissiveBacklightButton() const {
  return button(QStringLiteral("_transmissiveBacklightButton"));
}
WorkflowButton* WorkflowView::transmissiveLightingButton() const {
  return button(QStringLiteral("_transmissiveLightingButton"));
}
WorkflowButton* WorkflowView::transmissiveIccProfileButton() const {
  return button(QStringLiteral("_transmissiveIccProfileButton"));
}
WorkflowButton* WorkflowView::tarvoTransPatchSet() const { return button(QStringLiteral("_tarvoTransPatchSet")); }
WorkflowButton* WorkflowView::tarvoTransTestChart() const { return button(QStringLiteral("_tarvoTransTestChart")); }
WorkflowButton* WorkflowView::tarvoTransMeasureMedia() const {
  return button(QStringLiteral("_tarvoTransMeasureMedia"));
}
WorkflowButton* WorkflowView::tarvoTransLightBox() const { return button(QStringLiteral("_tarvoTransLightBox")); }
WorkflowButton* WorkflowView::tarvoTransMeasurement() const { return button(QStringLiteral("_tarvoTransMeasurement")); }
WorkflowButton* WorkflowView::tarvoTransViewingLightBox() const {
  return button(QStringLiteral("_tarvoTransViewingLightBox"));
}
WorkflowButton* WorkflowView::tarvoTransLighting() const { return button(QStringLiteral("_tarvoTransLighting")); }
WorkflowButton* WorkflowView::tarvoTransProfileSettings() const {
  return button(QStringLiteral("_tarvoTransProfileSettings"));
}
WorkflowButton* WorkflowView::tarvoTransICCProfile() const { return button(QStringLiteral("_tarvoTransICCProfile")); }

// Goes through widgets_ rather than the step buttons alone, so link buttons can be given an icon
// too. A name that is unknown or not a button is ignored.
void WorkflowView::setButtonIcon(const char* buttonName, const QString& icon) {
  if (auto* b = qobject_cast<QAbstractButton*>(widgets_.value(QLatin1String(buttonName))))
    b->setIcon(pictures::icon(icon));
}

void WorkflowView::setLabelText(const char* labelName, const QString& text) {
  if (QLabel* l = label(QLatin1String(labelName)))
    l->setText(text);
}

// The suite edition forces easy mode on, whatever the stored setting says.
bool WorkflowView::useEasyMode() const {
  return WorkflowSettings::instance()->useEasyMode() || Product::isSuiteEdition();
}

// ---------------------------------------------------------------- registration and looks

void WorkflowView::registerStepButtons(QWidget* box) {
  // A container is registered once. A second pass would put a new opacity effect on every button
  // and connect sgOpacityChanged twice.
  if (!box || stepLabels_.contains(box))
    return;
  QMap<WorkflowButton*, QLabel*> map;
  if (const Layouts::StepContainer* data = Layouts::container(box->objectName())) {
    for (const Layouts::StepButton& step : data->buttonsInRegistrationOrder()) {
      WorkflowButton* b = button(step.buttonName);
      if (!b)
        continue;
      b->setStyleSheet(kWorkflowViewButtonStyle);
      // The button takes ownership of the effect. It starts at 0.5, the same value that
      // highlightStepButton gives to a step that is not selected.
      auto* effect = new QGraphicsOpacityEffect(b);
      effect->setOpacity(0.5);
      b->setGraphicsEffect(effect);
      // onOpacityChanged finds the caption through this pointer, so a button that was never
      // registered ends up in its message instead.
      b->stepContainer = box;
      assertConnect(b, SIGNAL(sgOpacityChanged(KvGlossyButton*, qreal)), this,
                    SLOT(onOpacityChanged(KvGlossyButton*, qreal)));
      map.insert(b, label(step.labelName));
    }
  }
  // Stored even when the table has no entry for the container; the map is then empty and the guard
  // above still sees the container as registered.
  stepLabels_.insert(box, map);
}

// Restyles the buttons of one container and returns as soon as it has marked the selected one. The
// map is ordered by pointer and not by place on screen, so entries after the selected one keep
// their old look. Callers that move the selection therefore call it with null first, which dims
// them all, and then with the new button.
void WorkflowView::highlightStepButton(QWidget* box, WorkflowButton* selected) {
  const QMap<WorkflowButton*, QLabel*> map = stepLabels_.value(box);
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    WorkflowButton* b = it.key();
    QLabel* caption = it.value();
    if (b == selected) {
      if (caption)
        caption->setStyleSheet(QStringLiteral("selected_workflowlabel"));
      setWidgetOpacity(b, 1.0);
      // Needed beside the styling, because a step can also be marked without a click, as
      // markShownStep does.
      b->setChecked(true);
      b->repaint();
      return;
    }
    if (caption)
      caption->setStyleSheet(Layouts::kLabelKeyword);
    setWidgetOpacity(b, 0.5);
    b->repaint();
  }
}

// No key in the map is null, so every button is dimmed. The checked state is not touched.
void WorkflowView::clearStepSelection(QWidget* box) { highlightStepButton(box, nullptr); }

// Keeps a caption in step with its button while the pointer moves over it. An opacity of 0.7 gives
// the hover style, other values such as 0.5 the ordinary one.
void WorkflowView::onOpacityChanged(KvGlossyButton* glossy, qreal opacity) {
  auto* b = qobject_cast<WorkflowButton*>(glossy);
  if (!b || !b->stepContainer) {
    MessagePresenter::show(MessagePresenter::Kind::Information, this, tr("Status"), tr("Box is not found"));
    return;
  }
  QLabel* caption = stepLabels_.value(b->stepContainer).value(b);
  // Full opacity marks the selected step, whose caption keeps the style that highlightStepButton
  // gave it.
  if (!caption || widgetOpacity(b) == 1.0)
    return;
  caption->setStyleSheet(opacity == 0.7 ? QStringLiteral("hover_workflowlabel") : Layouts::kLabelKeyword);
}

// ---------------------------------------------------------------- steps and navigation

void WorkflowView::pressStepButton(QWidget* box, WorkflowButton* b) {
  // All step presses come through here, whether from a press slot or the lambda in
  // connectControls. While buttonsLocked_ is set none of them moves the step or is reported.
  if (buttonsLocked_ || !b)
    return;
  if (!mayGoPastTo(b)) {
    // The press checked the button in its group: the shown step's button
    // is marked again.
    WorkflowButton* shown = stepOrder_.at(stepIndex_);
    // stepIndex_ is a valid index at this point, because mayGoPastTo refuses only when it lies
    // within stepOrder_. The shown button may have no registered container, and then the pressed
    // one's is used.
    highlightStepButton(shown->stepContainer ? shown->stepContainer : box, shown);
    return;
  }
  // The index moves before the signal goes out, so a receiver that asks canGoNext or canGoBack
  // gets the answer for the new step.
  setCurrentStepButton(b, false);
  highlightStepButton(box, nullptr);
  highlightStepButton(box, b);
  emit sgWorkflowButtonPressed(b->step);
}

bool WorkflowView::mayGoPastTo(WorkflowButton* b) const {
  // Without a check, or with no current step, every move is allowed. selectFirstStep relies on
  // that by setting the index to -1 before it clicks.
  if (!passCheck_ || stepIndex_ < 0 || stepIndex_ >= stepOrder_.size())
    return true;
  // The check runs for each step that is left behind, the current one included and the target
  // excluded: going from index 1 to 3 asks about 1 and 2. Going back, or to a button outside the
  // order, which gives -1, asks nothing.
  const int to = stepOrder_.indexOf(b);
  for (int passed = stepIndex_; passed < to; ++passed)
    if (!passCheck_(stepOrder_.at(passed)->step))
      return false;
  return true;
}

void WorkflowView::setCurrentStepButton(WorkflowButton* b, bool force) {
  int index = -1;
  // The current button is tried first, which saves a search when the same step is pressed again. A
  // button outside stepOrder_ leaves the current step as it is.
  if (stepIndex_ >= 0 && stepIndex_ < stepOrder_.size() && stepOrder_.at(stepIndex_) == b)
    index = stepIndex_;
  else
    index = stepOrder_.indexOf(b);
  if (index >= 0)
    setCurrentStepIndex(index, force);
}

// With force the indicator is placed again even if the index is unchanged. The index is stored as
// given; one outside the order yields null here, and the methods that read stepIndex_ check its
// range.
WorkflowButton* WorkflowView::setCurrentStepIndex(int index, bool force) {
  if (force || index != stepIndex_) {
    stepIndex_ = index;
    updateEasyModeIndicator();
  }
  return stepOrder_.value(index);
}

// Common path of the press slots. The container is passed along because the highlighting works on
// one container at a time.
void WorkflowView::pressNamed(const char* containerName, const char* buttonName) {
  pressStepButton(container(QLatin1String(containerName)), button(QLatin1String(buttonName)));
}

// Collects the visible step buttons anew, unchecks all of them and makes the first one current. It
// has to follow every change of visibility, since navigation and pass checks work on this list
// alone.
void WorkflowView::rebuildStepOrder() {
  stepOrder_.clear();
  stepIndex_ = 0;
  const WorkflowKind kind = WorkflowModel::workflowKind();
  // An exclusive group keeps its checked button; lift that while clearing.
  const bool exclusive = buttonGroup_->exclusive();
  // Applied to the whole loop, as the checked button may be any of them. The former setting is put
  // back afterwards.
  buttonGroup_->setExclusive(false);
  for (WorkflowButton* b : findChildren<WorkflowButton*>()) {
    b->setChecked(false);
    // A button counts as visible only when its container and the pane are on screen too. An order
    // built before the pane is shown is therefore empty, and showDragIntro builds it again.
    if (!b->isVisible())
      continue;
    // The new step is written back to the button, so presses and markShownStep use the meaning it
    // has in the current kind.
    b->step = Layouts::retargetedStep(b->step, kind);
    stepOrder_.append(b);
  }
  buttonGroup_->setExclusive(exclusive);
  // Buttons at the same x keep the order in which findChildren returned them.
  std::stable_sort(stepOrder_.begin(), stepOrder_.end(),
                   [](const WorkflowButton* a, const WorkflowButton* b) { return isWidgetLeftOf(a, b); });
  updateEasyModeIndicator();
}

void WorkflowView::selectFirstStep(bool keepUnchecked) {
  if (stepOrder_.isEmpty()) {
    stepIndex_ = 0;
    return;
  }
  // With no current step the pass check is skipped, and the move to index 0 counts as a change, so
  // the indicator is placed even if the first step was current before.
  stepIndex_ = -1;
  WorkflowButton* first = stepOrder_.first();
  first->click();
  // The click may toggle a checkable button off again; setting the state afterwards makes the
  // result certain.
  if (!keepUnchecked)
    first->setChecked(true);
}

// Also true at index -1 when there are steps, and false for an empty order: 0 + 1 is not below 0.
bool WorkflowView::canGoNext() const { return stepIndex_ + 1 < stepOrder_.size(); }

bool WorkflowView::canGoBack() const { return stepIndex_ > 0; }

void WorkflowView::goNext() {
  if (canGoNext()) {
    // Moving on is done by a real click, so the pass check, the highlighting and the signal work
    // exactly as for the user's own press.
    stepOrder_.at(stepIndex_ + 1)->click();
    return;
  }
  // Past the last step the way leads home, unless the user chooses to create the missing profile
  // first. The order is emptied before the signal, so receivers see a pane without a current
  // workflow.
  if (!confirmLeaveWorkflow())
    return;
  stepOrder_.clear();
  stepIndex_ = 0;
  emit sgHomeButtonClicked();
}

void WorkflowView::goBack() {
  // From the first step, or from an index beyond the order, going back means going home. For an
  // order of 4 steps, indexes 1 to 4 pass this test and lead to buttons 0 to 3.
  if (stepIndex_ < 1 || stepIndex_ > stepOrder_.size()) {
    stepOrder_.clear();
    stepIndex_ = 0;
    emit sgHomeButtonClicked();
    return;
  }
  stepOrder_.at(stepIndex_ - 1)->click();
}

// Moves the marks to a step that is already being shown elsewhere. Unlike a press it neither asks
// the pass check nor emits sgWorkflowButtonPressed, so it cannot set off another page change.
// Returns false if no visible button stands for the step.
bool WorkflowView::markShownStep(Step step) {
  for (WorkflowButton* b : stepOrder_) {
    if (b->step != step)
      continue;
    setCurrentStepButton(b, false);
    if (b->stepContainer) {
      highlightStepButton(b->stepContainer, nullptr);
      highlightStepButton(b->stepContainer, b);
    } else {
      b->setChecked(true);
    }
    return true;
  }
  return false;
}

void WorkflowView::setDisplayLeaveCheck(const LeaveCheck& check) { workflowViewDisplayCheck() = check; }

void WorkflowView::setPrinterLeaveCheck(const LeaveCheck& check) { workflowViewPrinterCheck() = check; }

namespace {
// True only if all three callbacks are set. confirmLeaveWorkflow itself manages with the first two
// and tests the third before calling it.
bool complete(const WorkflowView::LeaveCheck& check) {
  return check.isDataComplete && check.isProfileCreated && check.createAndSaveProfile;
}
}  // namespace

bool WorkflowView::hasDisplayLeaveCheck() { return complete(workflowViewDisplayCheck()); }

bool WorkflowView::hasPrinterLeaveCheck() { return complete(workflowViewPrinterCheck()); }

void WorkflowView::setQuestionPresenter(QuestionPresenter presenter) {
  // An empty presenter brings the ordinary message box back.
  workflowViewQuestionPresenter() = std::move(presenter);
}

// Returns true when the workflow may be left. Only the basic display, basic projector and easy
// printer kinds have a check; other kinds leave at once.
bool WorkflowView::confirmLeaveWorkflow() {
  const WorkflowKind kind = WorkflowModel::workflowKind();
  const LeaveCheck* check = nullptr;
  if (kind == WorkflowKind::BasicDisplayProfile || kind == WorkflowKind::BasicProjectorProfile)
    check = &workflowViewDisplayCheck();
  else if (kind == WorkflowKind::PrinterProfileEasy)
    check = &workflowViewPrinterCheck();
  if (!check || !check->isDataComplete || !check->isProfileCreated)
    return true;
  // The question is worth asking only when the measurement data is complete and no profile has
  // been made from it. With missing data or an existing profile the user leaves unasked.
  if (!check->isDataComplete() || check->isProfileCreated())
    return true;
  const QString text = tr("A profile file has not yet been created from your measurement data.") +
                       QLatin1Char('\n') + tr("Do you want to create a profile before leaving this workflow?");
  if (!workflowViewAsk(MessagePresenter::ownerWindow(), Product::applicationName(), text))
    return true;
  // After a Yes the profile is created and false is returned, so goNext stays on the last step
  // instead of going home.
  if (check->createAndSaveProfile)
    check->createAndSaveProfile();
  return false;
}

// ---------------------------------------------------------------- kinds

void WorkflowView::resetStepButtons() {
  // Brings the widgets named in the reset table back to a common state before a kind is laid out.
  // Each entry states visibility, check, text and icon separately, and a part that is not set
  // leaves the widget as it was.
  for (const Layouts::ResetEntry& entry : Layouts::resetState()) {
    QWidget* w = widgets_.value(entry.widgetName);
    if (!w)
      continue;
    if (entry.visibility == Layouts::ResetEntry::Visibility::Show)
      w->show();
    else if (entry.visibility == Layouts::ResetEntry::Visibility::Hide)
      w->hide();
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (b && entry.check != Layouts::ResetEntry::Check::Keep) {
      const bool on = entry.check == Layouts::ResetEntry::Check::Checked;
      // Unchecking needs the exclusive mode lifted, as the group would otherwise hold on to its
      // checked button. For checking, the mode stays on so that the previously checked one is
      // released.
      const bool exclusive = buttonGroup_->exclusive();
      if (!on)
        buttonGroup_->setExclusive(false);
      b->setChecked(on);
      buttonGroup_->setExclusive(exclusive);
    }
    if (!entry.text.isNull()) {
      if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(workflowViewText(entry.text));
    }
    if (!entry.icon.isNull() && b)
      b->setIcon(pictures::icon(entry.icon));
  }
}

void WorkflowView::clearStepMarks() {
  // The settings steps that start green keep their mark: no page takes it
  // back, so a mark cleared here would never return in this workflow.
  for (const Layouts::StepContainer& data : Layouts::stepContainers())
    for (const Layouts::StepButton& step : data.buttons)
      if (WorkflowButton* b = button(step.buttonName)) {
        b->setIsGreen(step.isGreen);
        // Clears the information line of the step along with its mark.
        b->onUpdateMetaInfo(QString());
      }
}

// Shows the one container that belongs to the kind. All are hidden first, so a kind without a
// container leaves an empty pane and a log entry.
void WorkflowView::setWorkflowWidget(WorkflowKind workflowType) {
  for (QWidget* box : containerOrder_)
    box->hide();
  // A kind without a name has no container.
  const Layouts::StepContainer* data = Layouts::containerForKind(workflowType);
  if (!data) {
    logError(LOG_LOCATION, QStringLiteral("WorkflowView::setWorkflowWidget(): unknown workflow type."));
    return;
  }
  if (QWidget* box = container(data->name))
    box->show();
  if (dragIntro_)
    for (const char* name : kWorkflowViewIntroCovered)
      if (QWidget* box = container(QLatin1String(name)))
        box->stackUnder(dragIntro_);
}

// Decides anew which arrows are shown after buttons have come or gone, so that none points to a
// hidden step.
void WorkflowView::updateArrows(QWidget* box) {
  const Layouts::StepContainer* data = Layouts::container(box->objectName());
  if (!data)
    return;
  QStringList shown;
  // isHidden() tells whether the button itself was hidden, even while the pane is not on screen.
  // isVisible() would be false for all buttons then, and every arrow would vanish.
  for (const Layouts::StepButton& step : data->buttons)
    if (WorkflowButton* b = button(step.buttonName); b && !b->isHidden())
      shown << step.buttonName;
  const QStringList arrows = Layouts::arrowsBetween(*data, shown);
  for (const Layouts::StepButton& step : data->buttons)
    if (!step.arrowBefore.isEmpty())
      if (QWidget* arrow = widgets_.value(step.arrowBefore))
        arrow->setVisible(arrows.contains(step.arrowBefore));
}

void WorkflowView::applyKindLayout(const Layouts::KindLayout& layout, int colorSpace) {
  // A kind without a title of its own keeps the one already shown.
  if (!layout.title.isEmpty())
    titleLabel_->setText(workflowViewText(layout.title));
  // An icon given by the kind wins; otherwise it depends on the colour space.
  titleIconPath_ =
      layout.titleIcon.isEmpty() ? Layouts::colorSpaceTitleIcon(layout.kind, colorSpace) : layout.titleIcon;
  iconLabel_->setPixmap(QPixmap(titleIconPath_));
  // The lock is only ever set here. onWorkFlowTypeChanged releases it before this call, so a kind
  // without a lock does not inherit one.
  if (layout.buttonsLocked)
    buttonsLocked_ = true;
  const Layouts::StepContainer* data = Layouts::container(layout.containerName);
  if (!data)
    return;
  const bool hideUnlisted = workflowViewIsDisplayOrPrinter(data->name);
  for (const Layouts::StepButton& step : data->buttons) {
    WorkflowButton* b = button(step.buttonName);
    QLabel* caption = label(step.labelName);
    const bool listed = layout.shownButtons.contains(step.buttonName);
    // An unlisted button is skipped here in the other containers, so it keeps the state that the
    // reset or an earlier kind gave it.
    if (!listed && !hideUnlisted)
      continue;
    if (b)
      b->setVisible(listed);
    if (caption)
      caption->setVisible(listed);
  }
  // Has to follow the loop above, because the arrows are worked out from which buttons are hidden.
  if (hideUnlisted)
    if (QWidget* box = container(data->name))
      updateArrows(box);
  if (!data->links.isEmpty()) {
    // Links not listed for the kind are hidden together with their labels. The projector links are
    // added only where the product offers projector profiling.
    QStringList shownLinks = layout.shownLinks;
    if (Product::showProjectorProfilingButton())
      shownLinks << layout.projectorWorkflowLinks;
    for (const Layouts::LinkButton& link : data->links) {
      const bool on = shownLinks.contains(link.buttonName);
      if (QWidget* w = widgets_.value(link.buttonName))
        w->setVisible(on);
      if (QWidget* w = widgets_.value(link.labelName))
        w->setVisible(on);
    }
  }
  const QString prefix = Product::workflowButtonResourcePrefix();
  // The kind's own changes come last, so they override the defaults set before, such as the patch
  // set icon and label from onWorkFlowTypeChanged. A value for a prefixed icon is only the tail of
  // the path and is completed with the product's prefix.
  for (const Layouts::WidgetChange& change : layout.changes) {
    QWidget* w = widgets_.value(change.widgetName);
    if (!w)
      continue;
    if (change.what == Layouts::WidgetChange::What::Text) {
      if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(workflowViewText(change.value));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      b->setIcon(pictures::icon(change.what == Layouts::WidgetChange::What::PrefixedIcon ? prefix + change.value
                                                                                : change.value));
    }
  }
}

// Switches the pane to another kind, and the order of the steps matters: reset, container,
// defaults, the kind's own layout, geometry, step order, and last the click on the default step,
// which needs the new order to find its index.
void WorkflowView::onWorkFlowTypeChanged(WorkflowKind workflowType, int colorSpace) {
  const Layouts::KindLayout shown = Layouts::kindLayout(workflowType);
  if (shown.resetBefore)
    resetStepButtons();
  makeDropMask();
  setWorkflowWidget(workflowType);
  titleIconPath_ = Layouts::colorSpaceTitleIcon(shown.kind, colorSpace);
  iconLabel_->setPixmap(QPixmap(titleIconPath_));
  setButtonIcon("_patchSetButton",
                Product::workflowButtonResourcePrefix() + QStringLiteral("IconPatchSet.png"));
  setLabelText("_patchSetLabel", workflowViewText(QStringLiteral("Patch Set")));
  // Released before applyKindLayout, which sets the lock again for kinds that need it.
  buttonsLocked_ = false;
  applyKindLayout(shown, colorSpace);
  // Place the shown steps now, so that the order and the drop holes follow
  // where they stand rather than where the previous kind left them.
  for (QWidget* box : containerOrder_)
    if (!box->isHidden() && box->layout())
      box->layout()->activate();
  layout()->activate();
  rebuildStepOrder();
  if (WorkflowButton* first = button(shown.defaultButton)) {
    // The default button is marked in any case, but clicked only if it stands for a known step, so
    // a press without a meaning is not reported.
    first->setChecked(true);
    if (first->step != Step::Unknown)
      first->click();
  }
}

// ---------------------------------------------------------------- marks and waves

void WorkflowView::onWorkflowStepSetGreen(Step step, bool setGreen) {
  // One step can be shown by several buttons, and all of them get the same mark.
  for (const QString& name : Layouts::doneMarkButtons(step))
    if (WorkflowButton* b = button(name))
      b->setIsGreen(setGreen);
}

void WorkflowView::onAnimateUpdate(Step workflowStep) {
  // Each button of the wave has its own duration, so the table alone decides how the animation
  // runs along the steps.
  for (const Layouts::WaveEntry& entry : Layouts::updateWave(workflowStep))
    if (WorkflowButton* b = button(entry.buttonName))
      b->startUpdateTimer(entry.durationMs);
}

// ---------------------------------------------------------------- drops

QList<WorkflowButton*> WorkflowView::dropTargetsFor(int assetType, bool* known) const {
  QList<WorkflowButton*> targets;
  const std::optional<QStringList> names = Layouts::dropTargets(assetType, WorkflowModel::workflowKind());
  // Tells an asset type without an entry, reported as false, from one whose entry yields no
  // buttons, reported as true with an empty list.
  if (known)
    *known = names.has_value();
  if (names)
    for (const QString& name : *names)
      if (WorkflowButton* b = button(name))
        targets << b;
  return targets;
}

void WorkflowView::onAssetDragged(int asset) {
  bool known = false;
  const QList<WorkflowButton*> targets = dropTargetsFor(asset, &known);
  // An asset type without an entry brings up no mask at all, while a known one without buttons
  // gets a mask with no holes.
  if (known)
    showDropMask(targets);
}

void WorkflowView::showDropMask(const QList<WorkflowButton*>& targets) {
  // Starts with the full pane and cuts a hole for each visible target. A widget's mask excludes
  // the holes from the widget itself, so a drag over a hole reaches the button underneath.
  QRegion region(QRect(QPoint(0, 0), rect().bottomRight()));
  for (WorkflowButton* target : targets) {
    if (!target || !target->isVisible())
      continue;
    const QPoint origin = target->mapTo(this, QPoint(0, 0));
    const int x = origin.x(), y = origin.y(), w = target->width(), h = target->height();
    // Two crossing bands and four corner circles of 20 pixels make a rectangle with corners
    // rounded by 10. For a button of 90 by 90 the first band is 70 wide and full height, the
    // second full width and 70 high, and the circles fill the corners.
    QRegion hole(x + 10, y, w - 20, h);
    hole += QRegion(x, y + 10, w, h - 20);
    hole += QRegion(x, y, 20, 20, QRegion::Ellipse);
    hole += QRegion(x + w - 20, y, 20, 20, QRegion::Ellipse);
    hole += QRegion(x, y + h - 20, 20, 20, QRegion::Ellipse);
    hole += QRegion(x + w - 20, y + h - 20, 20, 20, QRegion::Ellipse);
    region -= hole;
    dropTarget_ = target;
  }
  dropMask_->fadeIn(rect());
  dropMask_->setMask(region);
}

void WorkflowView::onAssetReleased() {
  // The holes are closed first, so the mask fades out as one plain area.
  dropMask_->clearMask();
  dropMask_->fadeOut();
}

void WorkflowView::onDropMask(QDropEvent* event) {
  if (!event)
    return;
  // A target remembered from showDropMask or an earlier search takes the drop directly, wherever
  // on the mask or guide it landed.
  if (dropTarget_) {
    workflowViewHandDropTo(dropTarget_, event);
    return;
  }
  // The mask and the guide label lie over the pane; compare in the pane's
  // coordinates, so a step inside a container is found where it is seen.
  QPoint at = event->pos();
  // The position counts from the widget that sent the signal. For a guide label standing at x 92,
  // a drop at 10 becomes 102 in the pane. mapTo works only towards an ancestor, hence the test.
  if (auto* from = qobject_cast<QWidget*>(sender()); from && (from == this || isAncestorOf(from)))
    at = from->mapTo(this, at);
  for (WorkflowButton* b : findChildren<WorkflowButton*>()) {
    if (!b->isVisible())
      continue;
    // Hidden buttons were skipped above, since those of other containers may cover the same spot.
    if (QRect(b->mapTo(this, QPoint(0, 0)), b->size()).contains(at)) {
      dropTarget_ = b;
      workflowViewHandDropTo(b, event);
      return;
    }
  }
}

// ---------------------------------------------------------------- easy mode and the introduction

void WorkflowView::placeEasyModeOverlays() {
  // Sets the overlays and the guide to zero width at the left edge, with the overlays 12 pixels
  // lower in height than the guide. The next run of the animation lets them grow from there.
  const QSize guide = workflowViewGuideSize(guideLabel_);
  leftOverlay_->setGeometry(0, overlayTop_, 0, guide.height() - 12);
  rightOverlay_->setGeometry(0, overlayTop_, 0, guide.height() - 12);
  guideLabel_->setGeometry(0, guideTop_, 0, guide.height());
}

void WorkflowView::collapseEasyModeOverlays() { placeEasyModeOverlays(); }

void WorkflowView::updateEasyModeIndicator() {
  if (!useEasyMode())
    return;
  // The order can be empty and the index -1, before the pane is shown or during selectFirstStep.
  if (stepIndex_ < 0 || stepIndex_ >= stepOrder_.size())
    return;
  WorkflowButton* b = stepOrder_.at(stepIndex_);
  const QSize guide = workflowViewGuideSize(guideLabel_);
  const int W = guide.width(), H = guide.height(), hw = W / 2;
  // The button's centre in the pane: both its edges mapped into the pane, as
  // its container does not start at the pane's left edge.
  const int left = b->mapTo(this, QPoint(0, 0)).x();
  const int cx = (left + left + b->width() - 1) / 2;
  // Stopped before the end values change. No start values are set, so each animation begins at the
  // geometry its widget has now, and a quick second press continues smoothly from the middle of
  // the first move.
  easyModeAnimation_->stop();
  // Traced with a guide of 104 by 104 and a button 90 wide at 100: hw is 52 and cx is 144. The
  // left overlay ends at 101, the guide covers 92 to 195 and the right overlay begins at 194, so
  // both overlays reach slightly under the guide and leave no gap.
  leftOverlayAnimation_->setEndValue(QRect(QPoint(0, overlayTop_), QPoint(cx - hw + 9, overlayTop_ + H - 13)));
  // The right edge lies one guide width beyond the pane, so the overlay covers everything up to
  // the border.
  rightOverlayAnimation_->setEndValue(
      QRect(QPoint(cx + hw - 2, overlayTop_), QPoint(rect().right() + 2 * hw, overlayTop_ + H - 13)));
  guideAnimation_->setEndValue(QRect(QPoint(cx - hw, guideTop_), QPoint(cx - hw + W - 1, guideTop_ + H - 1)));
  easyModeAnimation_->start();
}

void WorkflowView::showDragIntro(bool easyMode) {
  // The pane's buttons may have become visible only now, so the order is collected again before
  // the indicator uses it.
  rebuildStepOrder();
  if (easyMode) {
    if (dragIntro_)
      dragIntro_->hide();
    // The sequence of raises is the stacking order: from bottom to top the right overlay, the
    // guide, the drop mask and the left overlay.
    rightOverlay_->raise();
    guideLabel_->raise();
    leftOverlay_->show();
    rightOverlay_->show();
    guideLabel_->show();
    dropMask_->raise();
    leftOverlay_->raise();
  } else {
    if (dragIntro_ && dragIntroPending_ && DragIntroWidget::showAtStartup()) {
      guideLabel_->lower();
      dragIntro_->show();
      dragIntro_->raise();
    }
    // Collapsed as well as hidden, so that a later switch to easy mode starts from the left edge
    // and not from an old step.
    collapseEasyModeOverlays();
    leftOverlay_->hide();
    rightOverlay_->hide();
    leftOverlay_->lower();
    rightOverlay_->lower();
  }
  stepIndex_ = 0;
  updateEasyModeIndicator();
}

void WorkflowView::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  if (dragIntro_ && dragIntro_->isVisible())
    dragIntro_->setGeometry(0, 0, event->size().width(), event->size().height());
  // The delay lets the layout move the buttons first, since the indicator reads their position.
  // The pane is the context object, so the call is dropped if the pane is gone by then.
  QTimer::singleShot(50, this, &WorkflowView::updateEasyModeIndicator);
}

void WorkflowView::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void WorkflowView::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  updateEasyModeIndicator();
  const WorkflowKind kind = WorkflowModel::workflowKind();
  // The basic and easy kinds never get the introduction. With no model or an unknown step it stays
  // pending, and a later show event tries again.
  if (kind == WorkflowKind::BasicDisplayProfile || kind == WorkflowKind::BasicProjectorProfile ||
      kind == WorkflowKind::PrinterProfileEasy || !workflowModel_ || workflowModel_->step() == Step::Unknown ||
      !dragIntroPending_)
    return;
  if (!DragIntroWidget::showAtStartup())
    return;
  if (dragIntro_) {
    // For these two kinds the introduction is hidden and still counts as shown, because the
    // pending flag is cleared below.
    if (kind == WorkflowKind::DisplayUniformity || kind == WorkflowKind::LoadCalibration) {
      dragIntro_->hide();
    } else if (!useEasyMode()) {
      dragIntro_->showIntro();
      introTimer_.start(kWorkflowViewIntroMs);
    }
    dragIntro_->setGeometry(rect());
  }
  // From here on the introduction appears only on request, through onLaunchIntroWidget.
  dragIntroPending_ = false;
}

void WorkflowView::onLaunchIntroWidget() {
  if (useEasyMode())
    return;
  if (dragIntro_)
    dragIntro_->showIntro();
  // Started afresh, so the introduction stays for the full ten seconds even if an earlier
  // countdown was running.
  introTimer_.stop();
  introTimer_.start(kWorkflowViewIntroMs);
}

void WorkflowView::onHideIntroWidget() {
  if (dragIntro_)
    dragIntro_->hideIntro();
  // The timer repeats by default; without the stop this slot would be called again every ten
  // seconds.
  introTimer_.stop();
}

void WorkflowView::onDragIntroWidgetUpdate(bool) { guideLabel_->lower(); }

// The overlays act as large buttons: the area right of the current step asks for the next step,
// the area left of it for the previous one. The pane only reports the wish and does not move by
// itself.
void WorkflowView::on_widgetRightClicked() { emit sgNextWorkflowStep(); }

void WorkflowView::on_widgetLeftClicked() { emit sgPeviousWorkflowStep(); }

// ---------------------------------------------------------------- feedback and links

void WorkflowView::onWorkflowSaved(bool success) {
  // A successful save is silent; only a failure brings up a message.
  if (success)
    return;
  // The save's own reason, where it gave one, follows.
  const QString why = workflowModel_ ? workflowModel_->saveRefusal() : QString();
  MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(), tr("Workflow"),
                         why.isEmpty() ? tr("Error saving workflow") : tr("Error saving workflow:\n\n%1").arg(why));
}

void WorkflowView::onWorkflowLoaded(bool success) {
  // Loading can change which steps are visible, so the order is collected anew. On failure the
  // general message is left out when the model has already told the user why.
  if (success)
    rebuildStepOrder();
  else if (!workflowModel_ || !workflowModel_->loadRefusalTold())
    MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(), tr("Workflow"),
                           tr("Error loading workflow"));
}

void WorkflowView::onEnableIterativeWorkflow(bool enable) {
  // Buttons and their labels are switched together, so a disabled link also looks disabled in its
  // text.
  for (const char* name : {"_iterativeProcessButton", "_iterativeLabel", "_linkToHoleyCheckerButton",
                           "_linkToHoleyCheckerLabel"})
    if (QWidget* w = widgets_.value(QLatin1String(name)))
      w->setEnabled(enable);
}

void WorkflowView::onEnableDisplayQAButton(bool enable) {
  for (const char* name : {"_displayQAButton", "_displayQALabel"})
    if (QWidget* w = widgets_.value(QLatin1String(name)))
      w->setEnabled(enable);
}

void WorkflowView::onIterativeProcessButtonClicked() {
  // The same link serves two processes; in the linearization kind it asks for the linearization
  // variant.
  if (WorkflowModel::workflowKind() == WorkflowKind::PrinterProfileLinearization)
    emit sgIterativeLinearizationProcessButtonClicked();
  else
    emit sgIterativeProcessButtonClicked();
}

void WorkflowView::onDisplayQAButtonClicked() { emit sgIterativeDisplayQA(); }
void WorkflowView::onDisplayButtonClicked() { emit sgIterativeDisplay(); }
void WorkflowView::onProjectorButtonClicked() { emit sgIterativeProjector(); }

// ---------------------------------------------------------------- press slots

void WorkflowView::onHoleyCheckerButtonPressed() { pressNamed("_holeyCheckerWorkflowWidget", "_holeyCheckerButton"); }
void WorkflowView::onEasyModePrinterSelectButtonPressed() {
  pressNamed("_printerWorkflowWidget", "_easyModePrinterSelectButton");
}
void WorkflowView::onQAReferenceButtonPressed() { pressNamed("_printerWorkflowWidget", "_printerQAReferenceButton"); }
void WorkflowView::onPatchSetButtonPressed() { pressNamed("_printerWorkflowWidget", "_patchSetButton"); }
void WorkflowView::onTestChartButtonPressed() { pressNamed("_printerWorkflowWidget", "_testChartButton"); }
void WorkflowView::onMeasurementButtonPressed() { pressNamed("_printerWorkflowWidget", "_measurementButton"); }
void WorkflowView::onLinearizationButtonPressed() { pressNamed("_printerWorkflowWidget", "_linearizationButton"); }
void WorkflowView::onProfileSettingsButtonPressed() { pressNamed("_printerWorkflowWidget", "_profileSettingsButton"); }
void WorkflowView::onREZParametersButtonPressed() { pressNamed("_printerWorkflowWidget", "_rezButton"); }
void WorkflowView::onLightingParametersButtonPressed() { pressNamed("_printerWorkflowWidget", "_lightingButton"); }
void WorkflowView::onIccProfileButtonPressed() { pressNamed("_printerWorkflowWidget", "_iccProfileButton"); }
void WorkflowView::onTransmissiveTestChartButton1Pressed() {
  pressNamed("_printerTransmissiveWorkflowWidget", "_transmissiveTestChartButton1");
}
void WorkflowView::onTransmissiveLightSourceButtonPressed() {
  pressNamed("_printerTransmissiveWorkflowWidget", "_transmissiveLightSourceButton");
}
void WorkflowView::onTransmissiveMeasurementButton1Pressed() {
  pressNamed("_printerTransmissiveWorkflowWidget", "_transmissiveMeasurementButton1");
}
void WorkflowView::onTransmissiveTestChartButton2Pressed() {
  pressNamed("_printerTransmissiveWorkflowWidget", "_transmissiveTestChartButton2");
}
void WorkflowView::onTransmissiveMeasurementButton2Pressed() {
  pressNamed("_printerTransmissiveWorkflowWidget", "_transmissiveMeasurementButton2");
}
void WorkflowView::onTransmissiveBacklightButtonPressed() {
  pressNamed("_printerTransmissiveWorkflowWidget", "_transmissiveBacklightButton");
}
void WorkflowView::onTransmissiveLightingButtonPressed() {
  pressNamed("_printerTransmissiveWorkflowWidget", "_transmissiveLightingButton");
}
void WorkflowView::onTransmissiveProfileSettingsButtonPressed() {
  pressNamed("_printerTransmissiveWorkflowWidget", "_transmissiveProfileSettingsButton");
}
void WorkflowView::onTransmissiveIccProfileButtonPressed() {
  pressNamed("_printerTransmissiveWorkflowWidget", "_transmissiveIccProfileButton");
}
void WorkflowView::onDataSetAButtonPressed() { pressNamed("_dataAnalysisWorkflowWidget", "_dataSetAButton"); }
void WorkflowView::onDataSetBButtonPressed() { pressNamed("_dataAnalysisWorkflowWidget", "_dataSetBButton"); }
void WorkflowView::onComparisonButtonPressed() { pressNamed("_dataAnalysisWorkflowWidget", "_comparisonButton"); }
void WorkflowView::onSourceProfileButtonPressed() { pressNamed("_linkProfileWorkflowWidget", "_btnSourceProfile"); }
void WorkflowView::onDestinationProfileButtonPressed() {
  pressNamed("_linkProfileWorkflowWidget", "_btnDestinationProfile");
}
void WorkflowView::onLinkProfileSettingsButtonPressed() {
  pressNamed("_linkProfileWorkflowWidget", "_btnLinkProfileSettings");
}
void WorkflowView::onICCLinkProfileButtonPressed() { pressNamed("_linkProfileWorkflowWidget", "_btnICCLinkProfile"); }
void WorkflowView::onDisplayProfileOptionsButtonPressed() {
  pressNamed("_displayWorkflowWidget", "_displayProfileOptionsButton");
}
void WorkflowView::onDisplayMeasurementButtonPressed() {
  // The press counts only in kinds that measure a display or projector; in any other kind it is
  // ignored.
  const WorkflowKind kind = WorkflowModel::workflowKind();
  if (isDisplayProfiling(kind) || kind == WorkflowKind::DisplayQA || kind == WorkflowKind::DisplayUniformity ||
      kind == WorkflowKind::ProjectorQA)
    pressNamed("_displayWorkflowWidget", "_displayPatchesMeasurementButton");
}
void WorkflowView::onDisplayProfileSettingsButtonPressed() {
  pressNamed("_displayWorkflowWidget", "_displayProfileSettingsButton");
}
void WorkflowView::onDisplayPatchSetButtonPressed() { pressNamed("_displayWorkflowWidget", "_displayPatchSetButton"); }
void WorkflowView::onDisplayIccProfileButtonPressed() {
  pressNamed("_displayWorkflowWidget", "_iccDisplayProfileButton");
}
void WorkflowView::onDisplayQAReferenceButtonPressed() {
  pressNamed("_displayWorkflowWidget", "_displayQAReferenceButton");
}
void WorkflowView::onDisplayQATrendsButtonPressed() { pressNamed("_displayWorkflowWidget", "_displayQATrendsButton"); }
void WorkflowView::onDisplayUniformitySelectButtonPressed() {
  pressNamed("_displayUniformityWorkflowWidget", "_displayUniformitySelectButton");
}
void WorkflowView::onDisplayUniformityMeasurementButtonPressed() {
  pressNamed("_displayUniformityWorkflowWidget", "_displayUniformityMeasurementButton");
}
void WorkflowView::onDisplayUniformityResultsButtonPressed() {
  pressNamed("_displayUniformityWorkflowWidget", "_displayUniformityResultsButton");
}
void WorkflowView::onReportQAButtonPressed() {
  // One slot serves two report buttons: the display and projector kinds use the one in the display
  // container, all others the one in the printer container.
  const WorkflowKind kind = WorkflowModel::workflowKind();
  if (kind == WorkflowKind::DisplayQA || kind == WorkflowKind::ProjectorQA)
    pressNamed("_displayWorkflowWidget", "_displayQAReportButton");
  else
    pressNamed("_printerWorkflowWidget", "_qaReportButton");
}
void WorkflowView::onDefineChartButtonPressed() { pressNamed("_printerMeasureChartWidget", "_btnDefineChart"); }
void WorkflowView::onDefineMeasurementButtonPressed() {
  pressNamed("_printerMeasureChartWidget", "_btnDefineMeasurement");
}
void WorkflowView::onScannerLoadTargetButtonPressed() {
  pressNamed("_scannerProfileWorkflowWidget", "_scannerLoadTargetButton");
}
void WorkflowView::onScannerReferenceButtonPressed() {
  pressNamed("_scannerProfileWorkflowWidget", "_scannerReferenceButton");
}
void WorkflowView::onScannerIccProfileButtonPressed() {
  pressNamed("_scannerProfileWorkflowWidget", "_iccScannerProfileButton");
}
void WorkflowView::on_btnPatchSetEditorPressed() { pressNamed("_patchSetEditorWidget", "_btnPatchSetEditor"); }
