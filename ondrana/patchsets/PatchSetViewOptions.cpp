// The patch-set page: the refresh of every control from the model, the
// sections per workflow kind and colour space, the option controls, the
// extra-ink editor, the source profiles of the optimisation workflow, save
// and load, and the show, resize and help behaviour.
#include "patchsets/PatchSetView.h"
#include "widgets/WidgetHooks.h"

#include "widgets/ChartFileDialog.h"
#include "widgets/ColorChartView.h"
#include "widgets/ConfirmationMessage.h"
#include "core/DeviceColorValues.h"
#include "widgets/HeadsUpHelpWidget.h"
#include "widgets/KvGlossyButton.h"
#include "widgets/KvShrinkWidget.h"
#include "widgets/LockLabel.h"
#include "core/Logger.h"
#include "settings/MainFrameFlags.h"
#include "settings/MessagePresenter.h"
#include "core/OverrideCursor.h"
#include "patchsets/PatchSetModel.h"
#include "widgets/PatchSetScene.h"
#include "profileviews/IccProfileModel.h"
#include "widgets/ReflectionContainerWidget.h"
#include "core/TestChartInfo.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "settings/Utilities.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowKind.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <cmath>

namespace patchsetviewoptions {

// These strings are looked up under the "PatchSetView" context, so the free functions here and the
// class methods share one set of translations. A text missing from the translation comes back
// unchanged.
QString optionsTr(const char* text) { return QCoreApplication::translate("PatchSetView", text); }

// Printer Profiling and its REZ variant carry the advanced options.
bool advancedKind(WorkflowKind kind) {
  return kind == WorkflowKind::PrinterProfilePro || kind == WorkflowKind::PrinterProfileREZ;
}

// The pointers are used without a null test, so list only widgets that exist. Calling
// setVisible(true) on a child of a hidden parent shows nothing until the parent is shown as well.
void setAllVisible(std::initializer_list<QWidget*> widgets, bool visible) {
  for (QWidget* widget : widgets) widget->setVisible(visible);
}

// Channel 2 gives ":/2.png", a path in the Qt resources. The number is the extra-ink channel,
// counted from 1, not the number in the button's name.
QString extraInkPicture(int channel) { return QStringLiteral(":/%1.png").arg(channel); }

} // namespace patchsetviewoptions

using namespace patchsetviewoptions;

// ---- Refresh

void PatchSetView::onUpdateView() {
  // Rewrites the controls from the model and never the other way round, so it can be called after
  // any change of the model. Without a model the page is left as it stands.
  if (!model) return;
  ScopedWaitCursor cursor;
  const WorkflowKind kind = RunningWorkflow::kind();
  // In this page 0 stands for RGB, 1 for CMYK and 2 to 5 for CMYK with one to four extra inks; -1
  // is treated as no colour space.
  const int cs = RunningWorkflow::testChartColorSpace();
  const int n = model->getNumberOfCorePatches();
  const int total = model->getNumberOfPatches();

  // Both limits are strict: exactly 3000 or exactly 400 patches raise no warning. The count is the
  // total, including spot and image patches, not the core patches of the slider.
  onShowPatchAmountWarning(total > 3000);
  onShowSmallPatchCountWarning(total < 400);
  onUpdateWriteProtection(false, model->isWriteProtected());
  // Undoes the disabling that on_cbSourceProfiles_activated does for the heading entry. The
  // optimisation branch below sets the state again, depending on whether a source profile exists.
  ui._numberOfPatchesWidget->setEnabled(true);

  const QString title = model->testChartInfo()->getTitle();
  bool common = false;
  if (advancedKind(kind)) {
    // The slider is centred on zero while the model is centred on 50: a ratio of 65 is shown as
    // 15, and on__darkLightRatioTss_dataChanged adds the 50 again. Change both places together.
    ui._darkLightRatioTss->setData(float(model->getDarkLightRatio() - 50));
    ui._inkLimitingTss->setData(float(model->getInkLimit()));
    if (cs == 1) {
      ui._linearizationComboBox->setEnabled(true);
      // The name must match in full and in case. A name that is not in the list gives -1, which
      // would leave the box blank, so the first entry is shown instead.
      const int index = ui._linearizationComboBox->findText(model->getLinearMeasurements(),
                                                            Qt::MatchExactly | Qt::MatchCaseSensitive);
      ui._linearizationComboBox->setCurrentIndex(index < 0 ? 0 : index);
    } else {
      ui._linearizationComboBox->setEnabled(false);
    }
    common = true;
  } else if (kind == WorkflowKind::PrinterProfileOptimization) {
    // Takes back the warning that the total may have raised above; the slider handler makes the
    // same exception for this kind.
    onShowSmallPatchCountWarning(false);
    const bool exists = model->optimizeProfileExists();
    if (exists) {
      // The list is built on demand: when the box is empty, or when it was filled for another
      // colour space. Otherwise it is kept, since filling it asks the SDK about each profile.
      // Setting the index from code does not send activated, so the profile is not loaded a second
      // time.
      if (ui.cbSourceProfiles->count() == 0 || sourceProfilesColorSpace != cs) fillSourceProfiles();
      ui.cbSourceProfiles->setCurrentIndex(ui.cbSourceProfiles->findText(
          QFileInfo(model->getOptimizeProfile()).fileName(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    } else {
      ui.cbSourceProfiles->setCurrentIndex(0);
    }
    // The patch controls stay disabled until a source profile is chosen. The image and spot
    // sliders have a further condition of their own below.
    for (QWidget* widget : std::initializer_list<QWidget*>{ui._numberOfPatchesWidget, ui._additionalPatchesWidget,
                                                           ui._allBtn, ui._genBtn, ui._imgBtn, ui._spotBtn})
      widget->setEnabled(exists);
    ui._imagesSlider->setData(float(model->getNumberOfImageColors()));
    ui._imagesSlider->setEnabled(model->imageExists());
    ui._spotColorSlider->setData(float(model->getColorCorrectionPatchCount()));
    ui._spotColorSlider->setEnabled(model->getNumberOfSpotPatches() > 0);
    ui._numberPatchesTss->setData(float(n));
    ui._scrambleCheckBox->setChecked(model->getScramblePatches());
    ui._patchSetLabel->setText(title);
    ui._removeSpotBtn->setEnabled(model->getNumberOfSpotPatches() > 0);
    ui._removeImgBtn->setEnabled(model->imageExists());
  } else if (kind == WorkflowKind::PrinterProfileLinearization) {
    ui._totalNumberOfStepsLabel->setText(QString::number(total));
    common = true;
  }
  // Reached by the advanced kinds and linearization. Optimisation has already set these three
  // controls in its own branch, and the remaining kinds leave the slider and the scramble box
  // untouched.
  if (common) {
    ui._numberPatchesTss->setData(float(n));
    ui._scrambleCheckBox->setChecked(model->getScramblePatches());
    ui._patchSetLabel->setText(title);
  }

  QList<PlusNColor> inks;
  // Colour space 2 reads channel 1 only, and 5 reads channels 1 to 4. Any other value leaves the
  // list empty.
  if (cs >= 2 && cs <= 5)
    for (int channel = 1; channel <= cs - 1; ++channel) inks << model->getPlusNColor(channel);
  // Called with an empty list too, because it first hides the four ink buttons, which may still be
  // showing from an earlier colour space.
  updateInkSetup(inks);
  if (!inks.isEmpty() && ui._plusNColorWidget->isVisible()) {
    // An open editor is refilled with the first ink. Passing false matters: an edit still open is
    // dropped, where applying it would write the old slider values over the ink just read from the
    // model.
    editExtraInk(1, false);
    ui._5Button->setEnabled(true);
  }

  onUpdateColorPatchesView();
  emit sgEnableWorkflowButton(1, true);
  emit sgEnableWorkflowButton(2, true);
}

void PatchSetView::onUpdateColorPatchesView() {
  if (!model) return;
  ScopedWaitCursor cursor;
  showCollection(allPatchesView, QStringLiteral("All"));
  ui._lblSpotColorTotal->setText(QStringLiteral("%1").arg(model->getNumberOfSpotPatches()));
  ui._lblImageColorTotal->setText(QStringLiteral("%1").arg(model->getNumberOfImagePatches()));
  // Optimisation shows its generated patches apart from the spot and image patches, so the label
  // gives the core count there. The other kinds show the total.
  if (RunningWorkflow::kind() == WorkflowKind::PrinterProfileOptimization) {
    showCollection(ui._spotPatchView, QStringLiteral("Spot"));
    ui._lblNumberOfPatches->setText(QString::number(model->getNumberOfCorePatches()));
    showCollection(generatedPatchesView, QStringLiteral("Core"));
  } else {
    ui._lblNumberOfPatches->setText(QString::number(model->getNumberOfPatches()));
  }
  // Print QA shows the wedge's count and pages on these steps (its wedge and
  // layout pages say them); this page is not one of its steps.
  if (RunningWorkflow::kind() != WorkflowKind::PrinterQA) {
    emit sgUpdateMetaInfo(QString::number(model->getNumberOfPatches()));
    const int pages = model->getNumberOfPages();
    // A chart with no pages laid out yet is still announced as one page.
    emit sgUpdatePageNumInfo(pages <= 0 ? QStringLiteral("1") : QString::number(pages));
  }
  ui._patchSetLabel->setText(model->testChartInfo()->getTitle());
  updateWorkflowSteps();
  fitPatchViews();
  ui._reflectionContainerWidget->repaintReflection();
}

void PatchSetView::updateWorkflowSteps() {
  if (!model) return;
  const int total = model->getNumberOfPatches();
  const bool optimization = RunningWorkflow::kind() == WorkflowKind::PrinterProfileOptimization;
  emit sgWorkflowStepSetGreen(Step::PatchSet, optimization && !model->getOptimizeProfile().isEmpty());
  emit sgWorkflowStepSetGreen(Step::PatchSet, total > 0);
  emit sgWorkflowStepSetGreen(Step::TestChart, total > 0);
  // An empty set never counts as measured, whatever the model says of its readings. Measurement
  // and REZ both follow this one value.
  const bool measured = total > 0 && model->hasMeasuredColor();
  emit sgWorkflowStepSetGreen(Step::Measurement, measured);
  // Linearization is only switched off here. When readings exist its state is left alone, since
  // readings by themselves do not complete that step.
  if (!measured) emit sgWorkflowStepSetGreen(Step::Linearization, false);
  emit sgWorkflowStepSetGreen(Step::REZ, measured);
}

// ---- Workflow kind and colour space

void PatchSetView::onWorkFlowTypeChanged() {
  updateWorkflowSteps();
  // The sections come before the colour space: the first shows everything the kind may use, and
  // setupForColorSpace then narrows ink limiting and linearization to ink colour spaces and ends
  // by refreshing the page. In the other order the sections would show again what had been hidden.
  setupSectionsForWorkflowType();
  if (model) {
    model->clearImageColors();
    model->clearSpotColors();
  }
  setupForColorSpace(RunningWorkflow::testChartColorSpace());
}

// Gives setupSectionsForWorkflowType a known start, so a section hidden for the previous kind
// cannot stay hidden for the next.
void PatchSetView::showAllSections() {
  setAllVisible({ui.line, ui.lineInkSetup, ui._inkSetupLabel, ui._inkSetupWidget, ui._numberOfPatchesButton,
                 ui.lineGeneric, ui._additionalPatchesButton, ui.lineOptimization, ui._inkLimitingButton,
                 ui.lineInkLimiting, ui._linearizationButton},
                true);
  // The body of a section follows the checked state of its button, so a section the user has
  // folded stays folded when the workflow kind changes.
  ui._numberOfPatchesWidget->setVisible(ui._numberOfPatchesButton->isChecked());
  ui._additionalPatchesWidget->setVisible(ui._additionalPatchesButton->isChecked());
  ui._inkLimitingWidget->setVisible(ui._inkLimitingButton->isChecked());
  ui._linearizationWidget->setVisible(ui._linearizationButton->isChecked());
}

void PatchSetView::setupSectionsForWorkflowType() {
  const WorkflowKind kind = RunningWorkflow::kind();
  showAllSections();
  ui._selectorWidget->setVisible(kind == WorkflowKind::PrinterProfileOptimization);
  ui._patchesFromImageBtn->setVisible(kind == WorkflowKind::PrinterProfileOptimization);
  on__allBtn_clicked(true);
  if (model) {
    // The page table holds pairs: entries 0 and 1 are the spot area without and with patches,
    // entries 2 and 3 the same for the image area.
    ui._spotStackWidget->setCurrentIndex(dropAreaPages[model->getNumberOfSpotPatches() > 0 ? 1 : 0]);
    ui._imgStackWidget->setCurrentIndex(dropAreaPages[model->getNumberOfImagePatches() > 0 ? 3 : 2]);
  }
  ui._colorSpaceIndicatorWidget->setVisible(kind != WorkflowKind::PrinterProfileOptimization);
  // Each list is one whole section: its button, its body and its line. Hiding the button alone
  // would leave an open body on the page.
  const std::initializer_list<QWidget*> spot = {ui._additionalPatchesButton, ui._additionalPatchesWidget,
                                                ui.lineOptimization};
  const std::initializer_list<QWidget*> inkLimiting = {ui._inkLimitingButton, ui._inkLimitingWidget,
                                                       ui.lineInkLimiting};
  const std::initializer_list<QWidget*> linearization = {ui._linearizationButton, ui._linearizationWidget,
                                                         ui.lineLinearization};
  switch (kind) {
    case WorkflowKind::PrinterProfilePro:
    case WorkflowKind::PrinterProfileREZ: setAllVisible(spot, false); break;
    case WorkflowKind::PrinterProfileOptimization:
      setAllVisible(inkLimiting, false);
      setAllVisible(linearization, false);
      ui.cbSourceProfiles->setCurrentIndex(0);
      break;
    case WorkflowKind::PrinterQA:
      setAllVisible({ui.line, ui.lineGeneric, ui.lineInkSetup, ui._inkSetupLabel, ui._inkSetupWidget,
                     ui._numberOfPatchesWidget, ui._numberOfPatchesButton, ui._lblNumberOfPatches},
                    false);
      // Print QA hides the ink setup and patch count above and then needs the same three sections
      // hidden as linearization does.
      [[fallthrough]];
    case WorkflowKind::PrinterProfileLinearization:
      setAllVisible(spot, false);
      setAllVisible(inkLimiting, false);
      setAllVisible(linearization, false);
      break;
    default: break;
  }
}

// The argument sets the labels, locks and editor background, while the editor's visibility and the
// ink limit are taken from the running workflow. onWorkFlowTypeChanged passes the running value,
// so there the two agree. Without a model only the part up to the locks is done.
void PatchSetView::setupForColorSpace(int colorSpace) {
  const WorkflowKind kind = RunningWorkflow::kind();
  const int current = RunningWorkflow::testChartColorSpace();
  ui._plusNColorWidget->setVisible(current >= 2 && advancedKind(kind));
  ui._plusNColorWidget->drawBackground = colorSpace > 1;
  if (colorSpace >= 2) ui._plusNColorWidget->backgroundImagePath = extraInkPicture(1);
  // With extra inks in use the four process inks are shown locked; the editor works on the extra
  // channels only.
  for (LockLabel* lock : {ui.lblC, ui.lblM, ui.lblY, ui.lblK}) {
    lock->setLocked(colorSpace > 1);
    lock->update();
  }
  if (!model) return;
  const int minimum = model->getMinimumNumberOfPatches();
  model->setWriteProtected(false);
  ui._numberPatchesTss->setUseZeroValueAsFirstValue(kind == WorkflowKind::PrinterProfileOptimization);

  // This kind leaves before the limits, the label visibility and the final refresh, so nothing
  // below may be relied on for it.
  if (kind == WorkflowKind::PrinterProfileEasy) return;
  if (kind == WorkflowKind::PrinterQA) emit sgWorkflowStepSetGreen(Step::PatchSet, false);
  if (kind == WorkflowKind::PrinterProfileLinearization) {
    ui._numberOfPatchesLabel->setText(optionsTr("Number of steps per channel:"));
    ui._numberOfPatchesLabel->setWhatsThis(QStringLiteral("totalnumberofsteps"));
    ui._numberPatchesTss->setWhatsThis(QStringLiteral("totalnumberofsteps"));
    // The same slider serves two meanings: for linearization it runs from the model's minimum to
    // 100 steps, for the other kinds below up to 6000 patches. Label, help key and limits have to
    // change together.
    ui._numberPatchesTss->setLowerLimit(float(minimum));
    ui._numberPatchesTss->setUpperLimit(100);
    ui._numberOfPatchesLabel_2->show();
    ui._totalNumberOfStepsLabel->show();
    ui._5Button->hide();
  } else if (kind != WorkflowKind::PrinterQA) {
    ui._numberOfPatchesLabel->setText(optionsTr("Number of generated patches:"));
    ui._numberOfPatchesLabel->setWhatsThis(QStringLiteral("totalnumberofpatches"));
    ui._numberPatchesTss->setWhatsThis(QStringLiteral("totalnumberofpatches"));
    ui._numberPatchesTss->setLowerLimit(float(minimum));
    ui._numberPatchesTss->setUpperLimit(6000);
    // This comes to 100 for each channel: RGB (0) gives 300, CMYK (1) gives 400, and CMYK with
    // four extra inks (5) gives 800.
    maxInkLimit = 300 + 100 * current;
    ui._inkLimitingTss->setLowerLimit(120);
    ui._inkLimitingTss->setUpperLimit(float(maxInkLimit));
    ui._numberOfPatchesLabel_2->hide();
    ui._totalNumberOfStepsLabel->hide();
  }

  // With no colour space set, the labels and sections keep their state and the page is not
  // refreshed.
  if (colorSpace == -1) return;
  setAllVisible({ui.lblR, ui.lblG, ui.lblB}, colorSpace == 0);
  setAllVisible({ui.lblC, ui.lblM, ui.lblY, ui.lblK}, colorSpace > 0);
  // Ink limit, dark/light ratio and linearization need both an advanced kind and an ink colour
  // space; RGB hides all three.
  const bool advanced = advancedKind(kind) && colorSpace > 0;
  setInkLimitingVisible(advanced);
  setDarkLightRatioVisible(advanced);
  setLinearizationVisible(advanced);
  // Comes last so that the values are put into sliders that already have the limits of this kind.
  onUpdateView();
}

void PatchSetView::setInkLimitingVisible(bool visible) {
  setAllVisible({ui._inkLimitingButton, ui._inkLimitingWidget, ui.lineInkLimiting}, visible);
}

void PatchSetView::setDarkLightRatioVisible(bool visible) {
  setAllVisible({ui._darkLightRatioLabel, ui._darkLightRatioTss}, visible);
}

void PatchSetView::setLinearizationVisible(bool visible) {
  setAllVisible({ui._linearizationButton, ui._linearizationWidget, ui.lineLinearization}, visible);
}

// ---- Option controls

void PatchSetView::on__numberPatchesTss_dataChanged(float data) {
  if (!model) return;
  // The patches are made anew: a chart read that no file keeps goes only
  // after the question, and kept, the number it was made with is shown
  // again.
  if (!WidgetHooks::readingsMayGoForASetting()) {
    ui._numberPatchesTss->setData(float(model->getNumberOfCorePatches()));
    return;
  }
  // The wait cursor starts only after the question, so the user does not answer it under a busy
  // cursor. The other option handlers keep this order as well.
  ScopedWaitCursor cursor;
  const WorkflowKind kind = RunningWorkflow::kind();
  // A value below the lowest useful count is taken as none at all. At 40 a linearization run makes
  // 40 steps, while a profiling run clears its core patches and the slider goes to 0.
  const float lowest = kind == WorkflowKind::PrinterProfileLinearization ? 28.0f : 50.0f;
  float shown = data;
  if (data < lowest) {
    model->clearCorePatches();
    ui._numberPatchesTss->setData(0);
    shown = 0;
  } else {
    // The fraction is cut off, not rounded: 499.9 asks for 499 patches.
    model->setNumberOfPatches(int(std::trunc(data)));
  }
  onShowPatchAmountWarning(shown > 3000);
  // A cleared set counts as small too, since shown is then 0. Optimisation is left out, as in
  // onUpdateView.
  onShowSmallPatchCountWarning(shown < 400 && kind != WorkflowKind::PrinterProfileOptimization);
  // The name held by the profile model belongs to the patches before this change, so it is
  // cleared. The pointer is null until setPrinterIccProfileModel has been called.
  if (iccProfileModel) iccProfileModel->clearProfileName();
  ui._totalNumberOfStepsLabel->setText(QString::number(model->getNumberOfPatches()));
  showCollection(generatedPatchesView, QStringLiteral("Core"));
  showCollection(allPatchesView, QStringLiteral("All"));
}

void PatchSetView::on__darkLightRatioTss_dataChanged(float data) {
  if (!model) return;
  // The patches are made anew: asked first, as the number of patches is.
  if (!WidgetHooks::readingsMayGoForASetting()) {
    // The blocker keeps the slider from sending dataChanged while the old value is put back; that
    // signal would enter this handler again and repeat the question. It ends with the return.
    const QSignalBlocker shown(ui._darkLightRatioTss);
    ui._darkLightRatioTss->setData(float(model->getDarkLightRatio() - 50));
    return;
  }
  ScopedWaitCursor cursor;
  // The offset is added before the fraction is cut: -10.5 becomes 39.5 and then 39.
  model->setDarkLightRatio(int(std::trunc(data + 50.0)));
}

void PatchSetView::on__inkLimitingTss_dataChanged(float data) {
  if (!model) return;
  // The patches are made anew: asked first, as the number of patches is.
  if (!WidgetHooks::readingsMayGoForASetting()) {
    const QSignalBlocker shown(ui._inkLimitingTss);
    ui._inkLimitingTss->setData(float(model->getInkLimit()));
    return;
  }
  ScopedWaitCursor cursor;
  model->setInkLimit(int(std::trunc(data)));
}

void PatchSetView::on__scrambleCheckBox_released() {
  if (!model) return;
  // The patches are put in another order: a chart read that no file keeps
  // goes only after the question, and kept, the box shows the order again.
  if (!WidgetHooks::readingsMayGoForASetting()) {
    // The box has already changed its state when released arrives, so a refusal must set it back.
    // setChecked does not send released, and no signal blocker is needed here.
    ui._scrambleCheckBox->setChecked(model->getScramblePatches());
    return;
  }
  ScopedWaitCursor cursor;
  model->setScramblePatches(ui._scrambleCheckBox->isChecked());
}

void PatchSetView::on__spotColorSlider_dataChanged(float spotColorValue) {
  if (!model) return;
  // The chart is laid out anew: asked first, as the number of patches is.
  if (!WidgetHooks::readingsMayGoForASetting()) {
    const QSignalBlocker shown(ui._spotColorSlider);
    ui._spotColorSlider->setData(float(model->getColorCorrectionPatchCount()));
    return;
  }
  ScopedWaitCursor cursor;
  // Fractions of the slider are dropped, so the model gets whole patch counts.
  model->setColorCorrectionPatchCount(int(std::trunc(spotColorValue)));
}

void PatchSetView::on__imagesSlider_dataChanged(float data) {
  if (!model) return;
  // The chart is laid out anew: asked first, as the number of patches is.
  if (!WidgetHooks::readingsMayGoForASetting()) {
    const QSignalBlocker shown(ui._imagesSlider);
    ui._imagesSlider->setData(float(model->getNumberOfImageColors()));
    return;
  }
  ScopedWaitCursor cursor;
  model->setNumberOfImageColors(int(std::trunc(data)));
  // The scene is drawn anew before the view is fitted, because the fit uses the scene rectangle as
  // it is after the new number of image colours.
  drawImagePatches();
  ui._imgPatchView->fitInView(imagePatchScene->sceneRect(), Qt::KeepAspectRatio);
}

// Qt sends activated for a choice made by the user, not for setCurrentIndex, so the refresh in
// onUpdateView can set the entry without selecting the file again.
void PatchSetView::on__linearizationComboBox_activated(const QString& linearizationFile) {
  if (!model) return;
  ScopedWaitCursor cursor;
  model->selectLinearizationFile(linearizationFile);
}

// Only the body is switched here. The checked state kept by the button is what showAllSections
// reads later to restore the fold.
void PatchSetView::on__inkLimitingButton_clicked(bool checked) { ui._inkLimitingWidget->setVisible(checked); }

void PatchSetView::on__linearizationButton_clicked(bool checked) { ui._linearizationWidget->setVisible(checked); }

// ---- Ink setup row and extra-ink editor

KvGlossyButton* PatchSetView::inkButton(int channel) const {
  // Extra channels 1 to 4 sit on the buttons numbered 5 to 8, after the four process inks. Any
  // other channel gives null, which callers must test for unless they keep to that range.
  switch (channel) {
    case 1: return ui._5Button;
    case 2: return ui._6Button;
    case 3: return ui._7Button;
    case 4: return ui._8Button;
    default: return nullptr;
  }
}

void PatchSetView::updateInkSetup(const QList<PlusNColor>& inks) {
  // All four are hidden first, so going from three inks to one leaves no old button behind.
  // Linearization stops right after this and shows none.
  setAllVisible({ui._5Button, ui._6Button, ui._7Button, ui._8Button}, false);
  const WorkflowKind kind = RunningWorkflow::kind();
  if (kind == WorkflowKind::PrinterProfileLinearization) return;
  const int cs = RunningWorkflow::testChartColorSpace();
  setAllVisible({ui.lblR, ui.lblG, ui.lblB}, cs == 0);
  setAllVisible({ui.lblC, ui.lblM, ui.lblY, ui.lblK}, cs > 0);
  if (inks.isEmpty() || cs < 2) return;
  // Both the list and the four buttons limit the loop, so inkButton cannot return null here.
  // Position k - 1 in the list is channel k.
  for (int k = 1; k <= inks.size() && k <= 4; ++k) {
    KvGlossyButton* button = inkButton(k);
    button->show();
    button->setText(QString::number(k));
    KvCT::LabColorValue lab(inks.at(k - 1).lab);
    button->setColor(lab.displayRGB(-1));
  }
  Utilities::pumpDeviceEvents();
}

// editedChannel is the whole state of the editor: 0 means no edit is open, 1 to 4 name the ink
// whose values the sliders hold. Kinds without advanced options close the edit and show nothing.
void PatchSetView::editExtraInk(int channel, bool applyOpenEdit) {
  if (!model || !advancedKind(RunningWorkflow::kind())) {
    editedChannel = 0;
    return;
  }
  // An open edit has to be applied before editedChannel moves on, since on__applyButton_clicked
  // writes the sliders to the channel named there. Afterwards the old values would land in the new
  // ink.
  if (editedChannel != 0 && applyOpenEdit) on__applyButton_clicked();
  editedChannel = channel;
  PlusNColor ink = model->getPlusNColor(channel);
  ink.setChannelNumber(channel);
  ui.showExtraInk(ink, model->isDefaultPlusNColor(channel));
}

void PatchSetView::inkButtonClicked(int channel) {
  ui._plusNColorWidget->backgroundImagePath = extraInkPicture(channel);
  ui._plusNColorWidget->update();
  // A second click on the ink being edited changes only the background; loading the ink again
  // would throw away slider moves not yet applied. Another ink applies the open edit first.
  if (editedChannel == channel) return;
  editExtraInk(channel, true);
  if (KvGlossyButton* button = inkButton(channel)) button->setEnabled(true);
}

void PatchSetView::on__5Button_clicked() { inkButtonClicked(1); }
void PatchSetView::on__6Button_clicked() { inkButtonClicked(2); }
void PatchSetView::on__7Button_clicked() { inkButtonClicked(3); }
void PatchSetView::on__8Button_clicked() { inkButtonClicked(4); }

void PatchSetView::on__applyButton_clicked() {
  // With no edit open there is nothing to write, and the button merely closes the editor.
  if (!model || editedChannel == 0) {
    ui._plusNColorWidget->hide();
    editedChannel = 0;
    return;
  }
  ScopedWaitCursor cursor;
  // The edit starts from the ink in the model, so whatever the editor has no control for is kept.
  // The channel number is set explicitly because applyExtraInkColor reads its target from the ink.
  PlusNColor ink = model->getPlusNColor(editedChannel);
  ink.setChannelNumber(editedChannel);
  ink.setName(ui._plusNColorNameLineEdit->text());
  ink.lab.setL(ui._LSlider->data());
  ink.lab.setA(ui._ASlider->data());
  ink.lab.setB(ui._BSlider->data());
  applyExtraInkColor(ink);
  ui._plusNColorWidget->hide();
  editedChannel = 0;
}

void PatchSetView::applyExtraInkColor(const PlusNColor& ink) {
  const int channel = ink.getChannelNumber();
  KvCT::LabColorValue lab(ink.lab);
  KvCT::RgbColorValue rgb;
  // The conversion is tried before anything is changed. If it fails, the button, the model and the
  // patch colours all keep the old ink.
  if (!lab.convertToSrgb(rgb)) {
    logError(LOG_LOCATION, QStringLiteral("lab.convertToSrgb(rgb) failed."));
    return;
  }
  if (KvGlossyButton* button = inkButton(channel)) button->setColor(QColor(rgb));
  model->setPlusNColor(channel, ink);
  // Needed after the ink is stored: the patches that use this channel are to be coloured with the
  // new value.
  model->refreshPatchColors(true);
}

void PatchSetView::on__cancelButton_clicked() {
  // Setting the channel to 0 without applying is what discards the edit: the next ink clicked then
  // finds no open edit to write. The ink in the model was not touched by the sliders.
  editedChannel = 0;
  ui._plusNColorWidget->hide();
  for (KvGlossyButton* button : {ui._5Button, ui._6Button, ui._7Button, ui._8Button}) button->setEnabled(true);
}

// The value passed in is not used; any of the three sliders calls for the same preview. The drop
// hint goes away with the first change of a colour value.
void PatchSetView::on__LSlider_dataChanged(float) {
  updateColorPreview();
  ui.dropBoxLabel->hide();
  ui.dropIconLabel->hide();
}

// Both pass on to the L slider's handler, so a change made there holds for all three.
void PatchSetView::on__ASlider_dataChanged(float data) { on__LSlider_dataChanged(data); }
void PatchSetView::on__BSlider_dataChanged(float data) { on__LSlider_dataChanged(data); }

// ---- Source profile of the optimisation workflow

void PatchSetView::collectSourceProfiles() {
  const int mask = WorkspaceUtilities::assetCategoryMask(RunningWorkflow::kind(), RunningWorkflow::testChartColorSpace());
  const QString user = WorkspaceUtilities::userColorSyncProfilesPath();
  const QString local = WorkspaceUtilities::localColorSyncProfilesPath();
  WorkspaceUtilities::profilesForWorkflow(user, mask, sourceProfiles, true, true);
  WorkspaceUtilities::profilesForWorkflow(local, mask, sourceProfiles, true, true);
  for (const QString& folder : WorkflowSettings::instance()->hotFolder()) {
    const QString native = QDir::toNativeSeparators(folder);
    // Skips the "None" entry and any hot folder that is the user or local profile folder or lies
    // below it, as those have just been read. Both sides use native separators, since the test is
    // a plain text search; a mix of slashes would not match.
    if (native == optionsTr("None") || native.contains(QDir::toNativeSeparators(user), Qt::CaseInsensitive) ||
        native.contains(QDir::toNativeSeparators(local), Qt::CaseInsensitive))
      continue;
    WorkspaceUtilities::profilesForWorkflow(folder, mask, sourceProfiles, false, false);
  }
}

void PatchSetView::fillSourceProfiles() {
  // While this flag is set, on_cbSourceProfiles_activated returns at once, so building the list
  // cannot load or reset a profile.
  fillingSourceProfiles = true;
  ui.cbSourceProfiles->clear();
  sourceProfiles.clear();
  collectSourceProfiles();
  // Remembered so that onUpdateView can tell when the list belongs to another colour space and
  // must be built again.
  sourceProfilesColorSpace = RunningWorkflow::testChartColorSpace();
  int count = 0;
  for (auto it = sourceProfiles.cbegin(); it != sourceProfiles.cend(); ++it) {
    // Transparency profiles are left out, which is why the entries are counted here and not taken
    // from the size of sourceProfiles. Three profiles found with one of these among them are
    // announced as two.
    if (VantorSDKWrapper::instance()->isTransparencyProfile(it.value().absoluteFilePath())) continue;
    ui.cbSourceProfiles->addItem(it.value().fileName(), WorkspaceUtilities::canonicalNativePath(it.value()));
    ++count;
  }
  // The heading takes index 0 and real profiles start at 1, so index 0 means no choice throughout
  // this page. It goes in last because its text needs the count.
  ui.cbSourceProfiles->insertItem(0, count == 0 ? optionsTr("No profiles found.")
                                                : optionsTr("Select a Profile (%1 found)...").arg(count));
  // An empty box selects the first entry added to it, and inserting the heading moves that
  // selection along to index 1. Without this line the first profile would appear to be chosen.
  ui.cbSourceProfiles->setCurrentIndex(0);
  fillingSourceProfiles = false;
}

void PatchSetView::on_cbSourceProfiles_activated(int index) {
  if (fillingSourceProfiles || !model) return;
  // The heading takes the profile away: the chart info is reset and the page refreshed from the
  // emptied model.
  if (index <= 0) {
    if (RunningWorkflow::kind() != WorkflowKind::PrinterQA) {
      ui._numberOfPatchesWidget->setEnabled(false);
      ui._additionalPatchesWidget->setEnabled(false);
    }
    model->resetTestChartInfo();
    onUpdateView();
    return;
  }
  const QString path = ui.cbSourceProfiles->itemData(index).toString();
  // The box already shows the new entry when the signal comes. If the profile is refused, the
  // index of the last accepted one is put back.
  if (onOptimizeProfileDropped(path))
    lastSourceProfileIndex = index;
  else
    ui.cbSourceProfiles->setCurrentIndex(lastSourceProfileIndex);
}

// Shared by the combo box and by drops. True means the model has taken the profile; after false
// the page title and ink buttons are as before, and the caller has to restore its own display.
bool PatchSetView::onOptimizeProfileDropped(const QString& path) {
  if (!model) return false;
  if (!VantorSDKWrapper::instance()->checkProfileForWorkflow(path, RunningWorkflow::testChartColorSpace(),
                                                             RunningWorkflow::kind()))
    return false;
  if (path.isEmpty()) return false;
  ScopedWaitCursor cursor;
  if (!model->setOptimizeProfile(path)) return false;
  if (model->getNumberOfPatches() > 0) emit sgWorkflowStepSetGreen(Step::PatchSet, true);
  cursor.restore();
  showProfileExtraInks(path);
  // Only the last suffix is removed: "paper.v2.icc" becomes the title "paper.v2".
  const QString title = QFileInfo(path).completeBaseName();
  model->testChartInfo()->setTitle(title);
  ui._patchSetLabel->setText(title);
  return true;
}

void PatchSetView::showProfileExtraInks(const QString& profilePath) {
  for (KvGlossyButton* button : {ui._5Button, ui._6Button, ui._7Button, ui._8Button}) button->setDoMouseHover(false);
  // A profile of colour space 0 or 1 has no extra inks, so the buttons keep their state.
  if (KvCT::ColorValue::getProfileColorSpace(profilePath) <= 1 || !model) return;
  QList<PlusNColor> inks;
  model->extraInkColorsFromProfile(profilePath, inks);
  updateInkSetup(inks);
}

// ---- Save, load and the asset tree

QString PatchSetView::patchSetFolder() const {
  const int cs = RunningWorkflow::testChartColorSpace();
  switch (RunningWorkflow::kind()) {
    case WorkflowKind::PrinterProfileOptimization: return WorkspaceUtilities::optimizationPatchSetsPath(cs);
    case WorkflowKind::PrinterProfileLinearization: return WorkspaceUtilities::linearizationPatchSetsPath(cs);
    default: return WorkspaceUtilities::patchSetsPath(cs);
  }
}

void PatchSetView::onSaveButtonPressed(Step step) {
  if (step != Step::PatchSet || !model) return;
  QString folder = patchSetFolder();
  // The file name is appended directly, so the folder must end in a slash; otherwise the last
  // folder name and the file name would run together.
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  QString name = ui._patchSetLabel->text();
  if (name.isEmpty()) name = optionsTr("My patch set");
  name += QStringLiteral(".pxf");
  QString selectedFilter;
  const QString path = ChartFileDialog::getSaveFileName(
      this, optionsTr("Save patch set"), folder + name,
      optionsTr("Patch set files (*.pxf);;Cxf files (*.cxf);;Ondrana CGATS(*.txt);;Custom CGATS(*.txt);;Gravenor5 "
                "CGATS(*.txt)"),
      &selectedFilter);
  if (path.isEmpty()) return;
  ScopedWaitCursor cursor;
  // The chosen filter is passed along because the path alone does not settle the format: three of
  // the CGATS choices share the suffix .txt.
  const bool saved = model->savePatchSet(path, selectedFilter);
  // Restored by hand before any message, so that the error box does not open under the wait
  // cursor.
  cursor.restore();
  if (saved) {
    ui._patchSetLabel->setText(QFileInfo(path).completeBaseName());
    WidgetHooks::assetsChanged();
  } else if (!model->saveCancelled()) {
    // A cancelled export wrote nothing and has nothing to tell.
    MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(), optionsTr("Error"),
                           optionsTr("Unable to save patch set file."));
  }
}

void PatchSetView::onImportButtonPressed(Step step) {
  if (step != Step::PatchSet) return;
  QString caption = optionsTr("Select patch set");
  QString filter;
  // The kind decides which formats are offered: optimisation takes patch sets only, REZ adds Cxf,
  // and the others add CGATS as well.
  switch (RunningWorkflow::kind()) {
    case WorkflowKind::PrinterProfileLinearization:
      caption = optionsTr("Select linearization patch set");
      filter = optionsTr("Patch sets (*.pxf );;CGATS files (*.txt);;Cxf files (*.cxf)");
      break;
    case WorkflowKind::PrinterProfileOptimization: filter = optionsTr("Patch sets (*.pxf )"); break;
    case WorkflowKind::PrinterProfileREZ: filter = optionsTr("Patch sets (*.pxf );;Cxf files (*.cxf)"); break;
    default: filter = optionsTr("Patch sets (*.pxf );;CGATS files (*.txt);;Cxf files (*.cxf)"); break;
  }
  const QString path = ChartFileDialog::getOpenFileName(this, caption, patchSetFolder(), filter);
  // An empty path means the dialog was cancelled. A chosen file takes the same way in as one
  // dropped on the page.
  if (!path.isEmpty()) onPatchSetDropped(path);
}

// The form without a result, for callers that do not ask whether the file was taken.
void PatchSetView::onLoadInPatchSetPage(const QString& path) { loadInPatchSetPage(path); }

bool PatchSetView::loadInPatchSetPage(const QString& path) {
  // The asset browser hands its patch sets and references to every page
  // that takes them; in a display run they are the display pages', and this
  // page, which such a run does not show, would warn over a file it was not
  // meant to read or take it into the printer patch sets.
  const WorkflowKind kind = RunningWorkflow::kind();
  if (isDisplayProfiling(kind) || kind == WorkflowKind::DisplayQA || kind == WorkflowKind::ProjectorQA ||
      kind == WorkflowKind::DisplayUniformity)
    return false;
  // The suffix alone decides, in any case: "Paper.ICC" goes to the profile side, everything else
  // is tried as a patch set.
  if (path.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive) ||
      path.endsWith(QLatin1String(".icm"), Qt::CaseInsensitive))
    return onProfileDropped(path);
  return onPatchSetDropped(path);
}

// ---- Show, resize and help

void PatchSetView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ui._stackWidget->setCurrentIndex(allPatchesPageIndex);
  ui._stackWidget->show();
  const WorkflowKind kind = RunningWorkflow::kind();
  if (kind == WorkflowKind::PrinterProfileOptimization && showHelpOnFirstShow && helpWidget->isHelpEnabled())
    onHelpButtonClicked();
  else
    helpWidget->hideHelp();
  if (kind == WorkflowKind::PrinterQA) {
    emit sgWorkflowStepSetGreen(Step::PatchSet, false);
  } else if (kind == WorkflowKind::PrinterProfileOptimization) {
    // Until a source profile is chosen the list is built again at each show, so profiles added
    // meanwhile appear. Once there is one, the list and its selection are kept.
    if (model && !model->optimizeProfileExists()) fillSourceProfiles();
    ui.sourceProfileWidget->show();
    ui.cbSourceProfiles->setFocus(Qt::OtherFocusReason);
  } else {
    fillLinearizationFiles();
    ui.sourceProfileWidget->hide();
    ui._numberPatchesTss->setFocus();
  }
  onUpdateView();

  // One notice at a time: none is prepared while another waits, nor while warningRepeatTimer still
  // runs after the last one.
  if (measuredDataWarning || warningRepeatTimer || !isVisible()) return;
  bool measured = false;
  // There may be no current workflow or no measurement chart; either counts as not measured.
  WorkFlow::withCurrent([&measured](WorkFlow* workflow) {
    TestChartInfo* chart = workflow ? workflow->measurementChart() : nullptr;
    measured = chart && chart->hasMeasuredCorePatches(RunningWorkflow::session());
  });
  if (!measured) return;
  // An override cursor still set would stay over the notice, which waits for the user.
  QGuiApplication::restoreOverrideCursor();
  measuredDataWarning = new ConfirmationMessage(
      optionsTr("The workflow contains measured data."),
      optionsTr("Any changes made to the number of patches will result in your measurements being deleted."),
      Utilities::mainWindow(), QMessageBox::Ok);
  // The notice is modal, so it is opened 100 ms later and not inside the show event, which can
  // then finish first. With this as context, the call is dropped if the page is destroyed before.
  QTimer::singleShot(100, this, &PatchSetView::timeout);
}

void PatchSetView::timeout() {
  // The notice speaks of this step: a page left before it came (a workflow
  // opened goes on to its own step) says nothing, and warns at its next show.
  if (measuredDataWarning && !isVisible()) {
    delete measuredDataWarning.data();
    return;
  }
  if (measuredDataWarning) {
    measuredDataWarning->exec();
    delete measuredDataWarning.data();
  }
  // Starts after exec has returned, so the 20 seconds without a further notice count from its
  // closing. Leaving early above starts no timer, and that is why the next show warns again.
  warningRepeatTimer = new QTimer(this);
  connect(warningRepeatTimer, &QTimer::timeout, this, &PatchSetView::repeatTimeout);
  warningRepeatTimer->start(20000);
}

void PatchSetView::repeatTimeout() {
  if (!warningRepeatTimer) return;
  warningRepeatTimer->stop();
  // This runs from the timer's own signal, so the timer is deleted later, not at once. The null
  // pointer is what lets showEvent warn again; nothing is shown from here.
  warningRepeatTimer->deleteLater();
  warningRepeatTimer = nullptr;
}

void PatchSetView::onHelpButtonClicked() {
  if (RunningWorkflow::kind() == WorkflowKind::PrinterProfileOptimization &&
      (gHelpPaneShown || showHelpOnFirstShow)) {
    helpWidget->setGeometry(ui._displayWidget->rect());
    helpWidget->showHelp();
    // Restarted at each showing, so the full 20 seconds run from the latest request.
    helpTimer.stop();
    helpTimer.start(20000);
    showHelpOnFirstShow = false;
  } else {
    helpWidget->hideHelp();
  }
}

void PatchSetView::onHideHelpWidget() {
  helpWidget->hideHelp();
  helpTimer.stop();
}

void PatchSetView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitPatchViews();
  // The help lies over the display area and must be given its new size by hand.
  helpWidget->setGeometry(ui._displayWidget->rect());
}

void PatchSetView::fitPatchViews() {
  // The views are fitted to one fixed area and not to their contents, so a patch keeps its scale
  // however many there are.
  const QRectF grid(0, 0, 10000, 10000);
  for (QGraphicsView* view :
       std::initializer_list<QGraphicsView*>{allPatchesView, generatedPatchesView, ui._spotPatchView, ui._imgPatchView})
    view->fitInView(grid, Qt::KeepAspectRatio);
  // The 1 counts both edge pixels: left 0 and right 99 make a width of 100.
  ui._imgImageView->fitInView(QRectF(imageRect.left(), imageRect.top(), imageRect.right() - imageRect.left() + 1,
                                     imageRect.bottom() - imageRect.top() + 1),
                              Qt::KeepAspectRatio);
}

// The page number does not matter. The views are fitted again because the fit depends on the size
// a view has at that moment, which can differ once its page is in front.
void PatchSetView::onOptimizeStackChanged(int) { fitPatchViews(); }

// May be left unset: the number-of-patches handler tests the pointer before it clears the profile
// name.
void PatchSetView::setPrinterIccProfileModel(IccProfileModel* profileModel) { iccProfileModel = profileModel; }
