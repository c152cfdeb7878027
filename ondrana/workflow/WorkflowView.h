#pragma once
// The workflow pane at the top of the main window: one row of step buttons
// for the current workflow kind, with captions and arrows, the easy-mode
// guide over the current step, the drop mask that dims everything but the
// steps a dragged asset can go to, the one-time drag introduction and the
// boxes that report failed workflow saves and loads.
//
// Several operations are known to callers under two names; both are kept,
// the second one forwards to the first.

#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QFrame>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QTimer>

#include <functional>

namespace WorkflowViewLayouts {
struct KindLayout;
}

class ClickableWidget;
class DragIntroWidget;
class KvGlossyButton;
class QButtonGroup;
class QDropEvent;
class QLabel;
class QParallelAnimationGroup;
class QPropertyAnimation;
class WidgetMask;
class WidgetTopLabel;
class WorkflowButton;
class WorkflowModel;

class WorkflowView : public QFrame {
  Q_OBJECT

 public:
  explicit WorkflowView(QWidget* parent = nullptr);
  ~WorkflowView() override;

  // Sets the starting geometry of the easy-mode overlays: zero width at the
  // pane's left edge, at their two top offsets.
  virtual void placeEasyModeOverlays();
  void collapseEasyModeOverlays();

  void setWorkflowModel(WorkflowModel* model);

  // ---- Steps of the current kind
  // The visible step buttons of the current kind, left to right.
  const QList<WorkflowButton*>& stepOrder() const { return stepOrder_; }
  const QList<WorkflowButton*>& stepButtons() const { return stepOrder(); }
  int stepIndex() const { return stepIndex_; }
  int currentStepIndex() const { return stepIndex(); }
  // While set, step presses neither highlight nor emit.
  bool buttonsLocked() const { return buttonsLocked_; }
  bool stepPressesBlocked() const { return buttonsLocked(); }

  void rebuildStepOrder();
  void resetStepButtons();
  // A workflow entered afresh starts with the step marks the pane is built
  // with: nothing done and no step's count (pages, patches) of the workflow
  // before it, the steps that start green marked.
  void clearStepMarks();
  void setWorkflowWidget(WorkflowKind workflowType);

  void selectFirstStep(bool keepUnchecked);
  void startFirstStep(bool keepUnchecked) { selectFirstStep(keepUnchecked); }
  bool canGoNext() const;
  bool hasNextStep() const { return canGoNext(); }
  bool canGoBack() const;
  bool hasPreviousStep() const { return canGoBack(); }
  void goNext();
  void goToNextStep() { goNext(); }
  void goBack();
  void goToPreviousStep() { goBack(); }
  // The step the frame shows without a press here (a reopened workflow's
  // saved step) becomes the pane's current one: its button marked, Next and
  // Previous going on from it. False when no step button of the pane has it.
  bool markShownStep(Step step);
  // True when the workflow may be left; kinds 3 to 5 may first ask whether a
  // profile is to be made of complete measurement data.
  bool confirmLeaveWorkflow();
  void showDragIntro(bool easyMode);

  // ---- Step mechanics shared by the press slots
  void registerStepButtons(QWidget* container);
  void pressStepButton(QWidget* container, WorkflowButton* button);
  void highlightStepButton(QWidget* container, WorkflowButton* button);
  void clearStepSelection(QWidget* container);
  void setCurrentStepButton(WorkflowButton* button, bool force);
  WorkflowButton* setCurrentStepIndex(int index, bool force);
  // Dims the pane with a hole of radius 10 over every visible target.
  void showDropMask(const QList<WorkflowButton*>& targets);
  // The buttons that a dragged asset of the kind can go to in the current
  // workflow kind; `known` tells whether the asset kind has a row at all.
  QList<WorkflowButton*> dropTargetsFor(int assetType, bool* known = nullptr) const;

  // ---- Parts of the pane
  WorkflowButton* button(const QString& objectName) const { return buttons_.value(objectName); }
  QWidget* container(const QString& objectName) const { return containers_.value(objectName); }
  QLabel* label(const QString& objectName) const;
  QList<QWidget*> containers() const;
  QList<WorkflowButton*> allStepButtons() const;
  QLabel* titleLabel() const { return titleLabel_; }
  QLabel* iconLabel() const { return iconLabel_; }
  QString titleIconPath() const { return titleIconPath_; }
  QButtonGroup* buttonGroup() const { return buttonGroup_; }
  WidgetMask* dropMask() const { return dropMask_; }
  WorkflowButton* dropTarget() const { return dropTarget_; }
  WorkflowButton* dropTargetButton() const { return dropTarget(); }
  DragIntroWidget* dragIntro() const { return dragIntro_; }
  bool dragIntroPending() const { return dragIntroPending_; }
  QTimer* introTimer() { return &introTimer_; }
  WidgetTopLabel* guideLabel() const { return guideLabel_; }
  WidgetTopLabel* easyModeLabel() const { return guideLabel(); }
  ClickableWidget* leftOverlay() const { return leftOverlay_; }
  ClickableWidget* rightOverlay() const { return rightOverlay_; }
  QParallelAnimationGroup* easyModeAnimation() const { return easyModeAnimation_; }
  QPropertyAnimation* guideAnimation() const { return guideAnimation_; }
  QPropertyAnimation* leftOverlayAnimation() const { return leftOverlayAnimation_; }
  QPropertyAnimation* rightOverlayAnimation() const { return rightOverlayAnimation_; }
  int overlayTop() const { return overlayTop_; }
  int guideTop() const { return guideTop_; }
  const QMap<WorkflowButton*, QLabel*> stepLabels(QWidget* container) const { return stepLabels_.value(container); }

  // Receivers of the pages' meta-information and page-number texts.
  WorkflowButton* metaInfoReceiver() const;
  WorkflowButton* pageNumInfoReceiver() const;
  // The step buttons the main frame and the workflows connect to.
  WorkflowButton* patchSetButton() const;
  WorkflowButton* testChartButton() const;
  WorkflowButton* measurementButton() const;
  WorkflowButton* printerQAReferenceButton() const;
  WorkflowButton* linearizationButton() const;
  WorkflowButton* rezButton() const;
  WorkflowButton* lightingButton() const;
  WorkflowButton* profileSettingsButton() const;
  WorkflowButton* iccProfileButton() const;
  WorkflowButton* qaReportButton() const;
  WorkflowButton* displayQAReferenceButton() const;
  WorkflowButton* displayProfileOptionsButton() const;
  WorkflowButton* displayProfileSettingsButton() const;
  WorkflowButton* displayPatchSetButton() const;
  WorkflowButton* displayPatchesMeasurementButton() const;
  WorkflowButton* iccDisplayProfileButton() const;
  WorkflowButton* holeyCheckerButton() const;
  WorkflowButton* dataSetAButton() const;
  WorkflowButton* dataSetBButton() const;
  WorkflowButton* comparisonButton() const;
  WorkflowButton* btnDefineChart() const;
  WorkflowButton* btnDefineMeasurement() const;
  WorkflowButton* btnSourceProfile() const;
  WorkflowButton* btnDestinationProfile() const;
  WorkflowButton* btnLinkProfileSettings() const;
  WorkflowButton* btnICCLinkProfile() const;
  WorkflowButton* btnPatchSetEditor() const;
  WorkflowButton* transmissiveTestChartButton1() const;
  WorkflowButton* transmissiveLightSourceButton() const;
  WorkflowButton* transmissiveMeasurementButton1() const;
  WorkflowButton* transmissiveProfileSettingsButton() const;
  WorkflowButton* transmissiveTestChartButton2() const;
  WorkflowButton* transmissiveMeasurementButton2() const;
  WorkflowButton* transmissiveBacklightButton() const;
  WorkflowButton* transmissiveLightingButton() const;
  WorkflowButton* transmissiveIccProfileButton() const;
  WorkflowButton* tarvoTransPatchSet() const;
  WorkflowButton* tarvoTransTestChart() const;
  WorkflowButton* tarvoTransMeasureMedia() const;
  WorkflowButton* tarvoTransLightBox() const;
  WorkflowButton* tarvoTransMeasurement() const;
  WorkflowButton* tarvoTransViewingLightBox() const;
  WorkflowButton* tarvoTransLighting() const;
  WorkflowButton* tarvoTransProfileSettings() const;
  WorkflowButton* tarvoTransICCProfile() const;

  // true when the first widget's x position is smaller than the second's.
  static bool isWidgetLeftOf(const QWidget* first, const QWidget* second);

  // ---- Seams for the main frame's pages and for tests
  // What confirmLeaveWorkflow asks of a profile page and its model.
  struct LeaveCheck {
    std::function<bool()> isDataComplete;
    std::function<bool()> isProfileCreated;
    std::function<void()> createAndSaveProfile;
  };
  // The display profile page (kinds 3 and 4) and the printer profile page
  // (kind 5); the main frame sets them once its pages exist.
  static void setDisplayLeaveCheck(const LeaveCheck& check);
  static void setPrinterLeaveCheck(const LeaveCheck& check);
  // Whether each check has all three of its parts.
  static bool hasDisplayLeaveCheck();
  static bool hasPrinterLeaveCheck();
  // Yes/No question over a parent; true for Yes. Empty restores the box.
  using QuestionPresenter = std::function<bool(QWidget* parent, const QString& title, const QString& text)>;
  static void setQuestionPresenter(QuestionPresenter presenter);
  // Asked for each step a press would go past, the shown one first: a step
  // that needs a choice before the next ones says so itself and answers
  // false, and the shown step stays. Steps are left backwards unasked. The
  // main frame sets it as it wires the pane: the steps' pages are in
  // libraries that link this one, not the reverse.
  using PassCheck = std::function<bool(Step passed)>;
  void setPassCheck(PassCheck check) { passCheck_ = std::move(check); }

 signals:
  void sgWorkflowButtonPressed(Step step);
  void sgRefreshAssetView(WorkflowKind workflowType, Step step);
  void sgPatchSetDropped(const QString& path);
  void sgTestChartDropped(const QString& path);
  void sgMeasurementDropped(const QString& path);
  void sgLinearizationResultsDropped(const QString& path);
  void sgLightingParametersDropped(const QString& path);
  void sgProfileSettingsDropped(const QString& path);
  void sgIccProfileDropped(const QString& path);
  void sgDisplayProfileOptionsDropped(const QString& path);
  void sgDisplayMeasurementsDropped(const QString& path);
  void sgDisplayProfileSettingsDropped(const QString& path);
  void sgDisplayWorkflowDropped(const QString& path);
  void sgIterativeProcessButtonClicked();
  void sgIterativeLinearizationProcessButtonClicked();
  void sgHoleyCheckerProcessButtonClicked();
  void sgDisplayQAButtonClicked();
  void sgDisplayButtonClicked();
  void sgIterativeDisplayQA();
  void sgIterativeDisplay();
  void sgIterativeProjector();
  void sgHomeButtonClicked();
  void sgNextWorkflowStep();
  void sgPeviousWorkflowStep();

 public slots:
  void onWorkFlowTypeChanged(WorkflowKind workflowType, int colorSpace);
  void onWorkflowSaved(bool success);
  void onWorkflowLoaded(bool success);
  void onEnableIterativeWorkflow(bool enable);
  void onEnableDisplayQAButton(bool enable);
  void onAnimateUpdate(Step workflowStep);
  void onOpacityChanged(KvGlossyButton* button, qreal opacity);
  void onIterativeProcessButtonClicked();
  void onDropMask(QDropEvent* event);
  void onWorkflowStepSetGreen(Step step, bool setGreen);
  void onHoleyCheckerButtonPressed();
  void onEasyModePrinterSelectButtonPressed();
  void onQAReferenceButtonPressed();
  void onPatchSetButtonPressed();
  void onTestChartButtonPressed();
  void onMeasurementButtonPressed();
  void onLinearizationButtonPressed();
  void onProfileSettingsButtonPressed();
  void onREZParametersButtonPressed();
  void onLightingParametersButtonPressed();
  void onIccProfileButtonPressed();
  void onTransmissiveTestChartButton1Pressed();
  void onTransmissiveLightSourceButtonPressed();
  void onTransmissiveMeasurementButton1Pressed();
  void onTransmissiveTestChartButton2Pressed();
  void onTransmissiveMeasurementButton2Pressed();
  void onTransmissiveBacklightButtonPressed();
  void onTransmissiveLightingButtonPressed();
  void onTransmissiveProfileSettingsButtonPressed();
  void onTransmissiveIccProfileButtonPressed();
  void onDataSetAButtonPressed();
  void onDataSetBButtonPressed();
  void onComparisonButtonPressed();
  void onSourceProfileButtonPressed();
  void onDestinationProfileButtonPressed();
  void onLinkProfileSettingsButtonPressed();
  void onICCLinkProfileButtonPressed();
  void onDisplayProfileOptionsButtonPressed();
  void onDisplayMeasurementButtonPressed();
  void onDisplayProfileSettingsButtonPressed();
  void onDisplayPatchSetButtonPressed();
  void onDisplayIccProfileButtonPressed();
  void onDisplayQAReferenceButtonPressed();
  void onDisplayQAButtonClicked();
  void onDisplayQATrendsButtonPressed();
  void onDisplayUniformitySelectButtonPressed();
  void onDisplayUniformityMeasurementButtonPressed();
  void onDisplayUniformityResultsButtonPressed();
  void onDisplayButtonClicked();
  void onProjectorButtonClicked();
  void onAssetDragged(int asset);
  void onAssetReleased();
  void onLaunchIntroWidget();
  void onHideIntroWidget();
  void onReportQAButtonPressed();
  void onDefineChartButtonPressed();
  void onDefineMeasurementButtonPressed();
  void onScannerLoadTargetButtonPressed();
  void onScannerReferenceButtonPressed();
  void onScannerIccProfileButtonPressed();
  void on_widgetRightClicked();
  void on_widgetLeftClicked();
  void onDragIntroWidgetUpdate(bool isShowing);
  void updateEasyModeIndicator();
  void on_btnPatchSetEditorPressed();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildForm();
  void retranslateForm();
  void makeDropMask();
  void connectControls();
  void pressNamed(const char* containerName, const char* buttonName);
  // Whether the pass check lets a press go from the shown step to b's.
  bool mayGoPastTo(WorkflowButton* b) const;
  void applyKindLayout(const WorkflowViewLayouts::KindLayout& layout, int colorSpace);
  void showOnly(const QString& containerName, const QStringList& buttonNames);
  void updateArrows(QWidget* container);
  void setButtonIcon(const char* buttonName, const QString& icon);
  void setLabelText(const char* labelName, const QString& text);
  bool useEasyMode() const;

  QLabel* titleLabel_ = nullptr;
  QLabel* iconLabel_ = nullptr;
  QString titleIconPath_;
  QButtonGroup* buttonGroup_ = nullptr;
  QHash<QString, QWidget*> containers_;
  QList<QWidget*> containerOrder_;
  QHash<QString, WorkflowButton*> buttons_;
  QHash<QString, QWidget*> widgets_;
  // The arrow that stands before each button in its container, if any.
  QHash<WorkflowButton*, QLabel*> arrowBefore_;
  QHash<WorkflowButton*, QLabel*> captionOf_;

  QList<WorkflowButton*> stepOrder_;
  int stepIndex_ = 0;
  PassCheck passCheck_;
  int overlayTop_ = 30;
  int guideTop_ = 28;
  WidgetTopLabel* guideLabel_ = nullptr;
  ClickableWidget* rightOverlay_ = nullptr;
  ClickableWidget* leftOverlay_ = nullptr;
  QPropertyAnimation* guideAnimation_ = nullptr;
  QPropertyAnimation* rightOverlayAnimation_ = nullptr;
  QPropertyAnimation* leftOverlayAnimation_ = nullptr;
  QParallelAnimationGroup* easyModeAnimation_ = nullptr;
  WorkflowButton* dropTarget_ = nullptr;
  WidgetMask* dropMask_ = nullptr;
  DragIntroWidget* dragIntro_ = nullptr;
  WorkflowModel* workflowModel_ = nullptr;
  QTimer introTimer_;
  bool buttonsLocked_ = true;
  bool dragIntroPending_ = true;
  QMap<QWidget*, QMap<WorkflowButton*, QLabel*>> stepLabels_;
};

// The workflow pane at the top of the main window, which the main frame
// makes and names here; null until then (and in tests without a frame).
extern WorkflowView* gWorkflowView;
