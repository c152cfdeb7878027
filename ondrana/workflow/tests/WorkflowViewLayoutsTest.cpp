/*
 * Checks the static description of the workflow pane: its step containers, the layout of each
 * workflow kind, and the tables for resets, done marks, update waves, drop targets and step
 * retargeting. No widget is created; the tests call the free functions of WorkflowViewLayouts and
 * compare what they return with literal tables. Buttons, captions and arrows are tied together by
 * object name, so several tests collect the names from stepContainers() and require the other
 * tables to stay within that set. Steps and kinds are mostly written as plain numbers and
 * converted with toStep() and toWorkflowKind(). A change to the layout data therefore needs the
 * matching rows here to change with it.
 */
#include "workflow/WorkflowViewLayouts.h"

#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace WorkflowViewLayouts;

namespace {

// Every widget name the form has: step buttons, captions, arrows, links and
// link panels.
QSet<QString> layoutFormNames() {
  // A set is enough because callers only ask whether a name exists. It swallows duplicates, so
  // uniqueness is checked with the list from layoutStepButtonNames() instead.
  QSet<QString> names;
  for (const StepContainer& c : stepContainers()) {
    names << c.name;
    // Link panels and arrows are optional. Adding their empty names would put an empty string into
    // the set, and a table entry with an empty widget name would then pass the contains() checks.
    if (!c.linkPanelName.isEmpty())
      names << c.linkPanelName;
    for (const StepButton& b : c.buttons) {
      names << b.buttonName << b.labelName;
      if (!b.arrowBefore.isEmpty())
        names << b.arrowBefore;
    }
    for (const LinkButton& l : c.links)
      names << l.buttonName << l.labelName;
  }
  return names;
}

// Returns a list so that a name used twice stays in it twice. The uniqueness check relies on that,
// and the button detail test walks the same list to visit every step button.
QStringList layoutStepButtonNames() {
  QStringList names;
  for (const StepContainer& c : stepContainers())
    for (const StepButton& b : c.buttons)
      names << b.buttonName;
  return names;
}

}  // namespace

TEST(WorkflowViewLayouts, ContainersHoldTheirButtonsLeftToRightWithTheirSteps) {
  struct Row {
    const char* container;
    QVector<int> steps;
  };
  // The order of the numbers counts as much as the numbers themselves. The display row starts 26,
  // 16, 17, so the button of step 26 stands left of the one of step 16, and sorting the row would
  // break the comparison. A 0 stands for a button that carries no step, as in the two zeros of the
  // last row.
  const Row rows[] = {
      {"_printerWorkflowWidget", {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"_printerTransmissiveWorkflowWidget", {59, 60, 61, 62, 63, 64, 65, 66, 67}},
      {"_TarvoTransmissiveWorkflowWidget", {68, 69, 70, 71, 72, 73, 74, 75, 76}},
      {"_displayWorkflowWidget", {26, 16, 17, 18, 19, 20, 15, 28}},
      {"_displayUniformityWorkflowWidget", {29, 30, 31}},
      {"_holeyCheckerWorkflowWidget", {4}},
      {"_dataAnalysisWorkflowWidget", {36, 37, 38}},
      {"_scannerProfileWorkflowWidget", {53, 54, 56}},
      {"_printerMeasureChartWidget", {57, 8}},
      {"_linkProfileWorkflowWidget", {45, 44, 43, 42}},
      {"_lanternaProfilesWidget", {41}},
      {"_lightingWorkflowWidget", {12}},
      {"_patchSetEditorWidget", {58}},
      {"_loadCalibrationWorkflowWidget", {0}},
      {"_advancedEditorWorkflowWidget", {0}},
      {"_lanternaMatchWorkflowWidget", {0, 0}},
  };
  // The loop below looks only at containers that have a row, so this size check is what catches a
  // container added to the layout without one.
  ASSERT_EQ(stepContainers().size(), int(std::size(rows)));
  for (const Row& row : rows) {
    const StepContainer* c = container(QString::fromLatin1(row.container));
    // ASSERT ends the test here because the pointer is dereferenced right below; with EXPECT a
    // missing container would crash the whole test run.
    ASSERT_NE(c, nullptr) << row.container;
    QVector<int> steps;
    for (const StepButton& b : c->buttons)
      steps << toNumber(b.step);
    EXPECT_EQ(steps, row.steps) << row.container;
    // Grid columns, where given, grow from left to right.
    int column = -1;
    for (const StepButton& b : c->buttons) {
      // A negative column means that none is given. Such a button is skipped without touching the
      // running value, so columns 0, -1, 2 pass, while 0, 2, 2 fail because the comparison is
      // strict.
      if (b.gridColumn < 0)
        continue;
      EXPECT_GT(b.gridColumn, column) << b.buttonName.toStdString();
      column = b.gridColumn;
    }
  }
  // Object names are unique across the form.
  const QStringList buttons = layoutStepButtonNames();
  // Turning the list into a set removes repeats, so the two sizes match only when no name occurs
  // twice. Views look buttons up by name, which would be ambiguous with a repeat.
  EXPECT_EQ(QSet<QString>(buttons.begin(), buttons.end()).size(), buttons.size());
  // The light-box transmissive buttons are registered in their own order.
  QStringList registered;
  for (const StepButton& b : container(QStringLiteral("_printerTransmissiveWorkflowWidget"))->buttonsInRegistrationOrder())
    registered << b.buttonName;
  // In the container the nine buttons follow steps 59 to 67, but registration puts the second test
  // chart fourth, at index 3. The profile settings come at index 7 and the ICC profile closes the
  // list, so the two are neighbours at the end of the nine.
  EXPECT_EQ(registered.indexOf(QStringLiteral("_transmissiveTestChartButton2")), 3);
  EXPECT_EQ(registered.last(), QStringLiteral("_transmissiveIccProfileButton"));
  EXPECT_EQ(registered.indexOf(QStringLiteral("_transmissiveProfileSettingsButton")), 7);
}

TEST(WorkflowViewLayouts, ButtonDetailsOfTheForm) {
  // 39 buttons share the exclusive group.
  int grouped = 0;
  QStringList outside;
  // The comma expression gives the second branch the value 0. Both branches of the conditional
  // must share a type, and a QStringList does not convert to the int that ++grouped yields. The
  // containers hold 60 buttons altogether, so 39 in the group leaves 21 in the outside list.
  for (const StepContainer& c : stepContainers())
    for (const StepButton& b : c.buttons)
      b.inButtonGroup ? ++grouped : (outside << b.buttonName, 0);
  EXPECT_EQ(grouped, 39);
  EXPECT_TRUE(outside.contains(QStringLiteral("_transmissiveTestChartButton2")));
  EXPECT_TRUE(outside.contains(QStringLiteral("_btnSourceProfile")));
  EXPECT_TRUE(outside.contains(QStringLiteral("_tarvoTransICCProfile")));
  EXPECT_TRUE(outside.contains(QStringLiteral("btnAdvancedEdit")));

  // Steps 8, 12 and 15 each sit on two buttons; four buttons carry none.
  QMap<int, QStringList> byStep;
  // operator[] creates an empty list the first time a step is met, so each button is simply
  // appended under its number. Buttons without a step all collect under key 0.
  for (const StepContainer& c : stepContainers())
    for (const StepButton& b : c.buttons)
      byStep[toNumber(b.step)] << b.buttonName;
  for (auto it = byStep.cbegin(); it != byStep.cend(); ++it) {
    // Step 8, for example, is on a button of the printer container and on one of the measure chart
    // container, so its list must have two names. Any other repeated number fails with the step
    // printed.
    const int expected = it.key() == 0 ? 4 : (it.key() == 8 || it.key() == 12 || it.key() == 15) ? 2 : 1;
    EXPECT_EQ(it.value().size(), expected) << it.key();
  }

  // Check marks: on everywhere but these; green at start: these.
  const QStringList noCheck = {"_holeyCheckerButton", "_displayUniformityResultsButton", "_btnDefineChart",
                               "_lightingWorkflowButton", "_btnPatchSetEditor", "_comparisonButton",
                               "_displayQAReportButton", "_qaReportButton", "loadCalibrationButton", "btnAdvancedEdit",
                               "_lanternaMatchSelectProfilesButton", "_lanternaMatchCreateLinkProfileButton"};
  // These buttons start with a green mark before any work is done. The view test for a freshly
  // entered workflow compares with the same isGreen flags, so a change here also changes what
  // clearing the marks restores.
  const QStringList green = {"_patchSetButton", "_printerQAReferenceButton", "_rezButton", "_lightingButton",
                             "_profileSettingsButton", "_displayQAReferenceButton",
                             "_displayProfileOptionsButton", "_displayProfileSettingsButton", "_displayPatchSetButton",
                             "_displayQATrendsButton", "_btnLinkProfileSettings", "_displayUniformityResultsButton"};
  // Each flag is compared in both directions: a listed button must have it, or lack it in the case
  // of noCheck, and an unlisted one must have the opposite. A button added to the layout is
  // therefore held to the defaults, check mark on and not green, until it is named in a list.
  for (const QString& name : layoutStepButtonNames()) {
    const StepButton* b = stepButton(name);
    EXPECT_EQ(b->useCheck, !noCheck.contains(name)) << name.toStdString();
    EXPECT_EQ(b->isGreen, green.contains(name)) << name.toStdString();
  }

  const StepButton* icc = stepButton(QStringLiteral("_iccProfileButton"));
  // The same picture is stored twice: icon holds the complete path, form prefix included, while
  // prefixedIcon holds the bare file name for a prefix to be put in front later.
  EXPECT_EQ(icc->icon, kFormWorkflowButtonPrefix + "Profile-icon-75x75.png");
  EXPECT_EQ(icc->prefixedIcon, QStringLiteral("Profile-icon-75x75.png"));
  EXPECT_EQ(stepButton(QStringLiteral("_iccDisplayProfileButton"))->prefixedIcon, icc->prefixedIcon);
  EXPECT_TRUE(stepButton(QStringLiteral("_displayPatchSetButton"))->iconOnStateOnly);
  EXPECT_TRUE(stepButton(QStringLiteral("_holeyCheckerButton"))->hiddenAtStart);
  // The trailing space belongs to the expected text, so trimming the string in the layout would
  // fail this line.
  EXPECT_EQ(stepButton(QStringLiteral("_lanternaManageProfilesButton"))->text, QStringLiteral("Manage "));
  EXPECT_EQ(stepButton(QStringLiteral("loadCalibrationButton"))->icon, QStringLiteral(":/Halvern/Save&Load_C_75x75png.png"));
  EXPECT_EQ(stepButton(QStringLiteral("_btnPatchSetEditor"))->pressSlot, QStringLiteral("on_btnPatchSetEditorPressed"));
  EXPECT_EQ(stepButton(QStringLiteral("_displayQAReportButton"))->pressSlot, QStringLiteral("onReportQAButtonPressed"));
  EXPECT_TRUE(stepButton(QStringLiteral("_tarvoTransMeasurement"))->pressSlot.isEmpty());
  // labelKeyword decides whether the caption starts with the workflowlabel style keyword or with
  // an empty style sheet. It is set per button, so two captions of one container can differ, as
  // the patch set and the lighting do here.
  EXPECT_TRUE(stepButton(QStringLiteral("_tarvoTransPatchSet"))->labelKeyword);
  EXPECT_FALSE(stepButton(QStringLiteral("_tarvoTransLighting"))->labelKeyword);
  EXPECT_FALSE(stepButton(QStringLiteral("btnAdvancedEdit"))->labelKeyword);
  // The measurement button for chart measuring must be found in its own container and not in the
  // printer container, although both have a button for step 8.
  EXPECT_EQ(containerOfButton(QStringLiteral("_btnDefineMeasurement"))->name,
            QStringLiteral("_printerMeasureChartWidget"));
  EXPECT_EQ(container(QStringLiteral("_scannerProfileWorkflowWidget"))->parentName, QStringLiteral("widget"));
}

TEST(WorkflowViewLayouts, EveryKindShowsItsContainerTitleAndDefaultStep) {
  struct Row {
    int kind;
    const char* container;
    const char* title;
    const char* defaultButton;
    int shown;
  };
  // There is one row per kind, 0 to 31, where 31 stands for a number beyond the known kinds. The
  // last column is the number of shown steps, not the size of the container: kinds 5, 6 and 7 all
  // use the printer container with its eleven buttons but show 4, 6 and 4 of them.
  const Row rows[] = {
      {0, "", "", "", 0},
      {1, "_displayWorkflowWidget", "Display Profiling Workflow", "_displayProfileOptionsButton", 5},
      {2, "_displayWorkflowWidget", "Projector Profiling Workflow", "_displayProfileOptionsButton", 5},
      {3, "_displayWorkflowWidget", "Display Profiling Workflow", "_displayProfileOptionsButton", 3},
      {4, "_displayWorkflowWidget", "Projector Profiling Workflow", "_displayProfileOptionsButton", 3},
      {5, "_printerWorkflowWidget", "Printer Profiling Workflow", "_easyModePrinterSelectButton", 4},
      {6, "_printerWorkflowWidget", "Printer Profiling Workflow", "_patchSetButton", 6},
      {7, "_printerWorkflowWidget", "Printer Profile Optimization Workflow", "_patchSetButton", 4},
      {8, "_printerWorkflowWidget", "Printer Profiling Workflow - Optical Brightener Correction (REZ)",
       "_patchSetButton", 7},
      {9, "_printerWorkflowWidget", "Printer Linearization Workflow", "_patchSetButton", 4},
      {10, "_displayWorkflowWidget", "Display QA Workflow", "_displayQAReferenceButton", 4},
      {11, "_displayUniformityWorkflowWidget", "Display Uniformity Workflow", "_displayUniformitySelectButton", 3},
      {12, "_displayWorkflowWidget", "Projector QA Workflow", "_displayQAReferenceButton", 4},
      {13, "_printerWorkflowWidget", "Printer QA Workflow", "_patchSetButton", 5},
      {14, "_holeyCheckerWorkflowWidget", "Tabula Proof Workflow", "_holeyCheckerButton", 1},
      {15, "_dataAnalysisWorkflowWidget", "Data Analysis Workflow", "_dataSetAButton", 3},
      {16, "_scannerProfileWorkflowWidget", "Scanner Profiling Workflow", "", 3},
      {17, "_scannerProfileWorkflowWidget", "Scanner Profiling Workflow", "", 3},
      {18, "_printerMeasureChartWidget", "Measure Chart Workflow", "_btnDefineChart", 2},
      {19, "_printerMeasureChartWidget", "Measure Reference Chart Workflow", "_btnDefineChart", 2},
      {20, "_linkProfileWorkflowWidget", "Device Link Profiling Workflow", "_btnSourceProfile", 4},
      {21, "_printerWorkflowWidget", "Printer Profiling Workflow", "_easyModePrinterSelectButton", 3},
      {22, "_printerWorkflowWidget", "Printer Profiling Workflow", "_easyModePrinterSelectButton", 3},
      {23, "_printerWorkflowWidget", "Printer Profiling Workflow", "_easyModePrinterSelectButton", 3},
      {24, "_lanternaProfilesWidget", "", "", 1},
      {25, "_lightingWorkflowWidget", "Lighting Workflow", "", 1},
      {26, "_patchSetEditorWidget", "Patch Set Editor Workflow", "_btnPatchSetEditor", 1},
      {27, "_loadCalibrationWorkflowWidget", "Load Calibration Workflow", "", 1},
      {28, "_advancedEditorWorkflowWidget", "Advanced Calibration Editor Workflow", "", 1},
      {29, "_printerTransmissiveWorkflowWidget", "Transmissive Profiling with ZaDav 3 PLUS",
       "_transmissiveTestChartButton1", 9},
      {30, "_TarvoTransmissiveWorkflowWidget", "Transmissive Profiling with QeTarvo 3 PLUS", "_tarvoTransPatchSet", 9},
      {31, "", "", "", 0},
  };
  for (const Row& row : rows) {
    const KindLayout k = kindLayout(toWorkflowKind(row.kind));
    SCOPED_TRACE(row.kind);
    // The layout has to carry the kind it was asked for, even for kinds 0 and 31, which have
    // neither a container nor a title.
    EXPECT_EQ(k.kind, toWorkflowKind(row.kind));
    EXPECT_EQ(k.containerName, QString::fromLatin1(row.container));
    EXPECT_EQ(k.title, QString::fromLatin1(row.title));
    EXPECT_EQ(k.defaultButton, QString::fromLatin1(row.defaultButton));
    EXPECT_EQ(k.shownButtons.size(), row.shown);
    // Of the rows above, kinds 0, 24 and 31 come out locked. Kind 24 is the special one: it has a
    // container and one shown button and is locked all the same.
    EXPECT_EQ(k.buttonsLocked, row.kind == 0 || row.kind == 24 || row.kind > 30);
    // Only the two transmissive kinds, 29 and 30, skip the reset. Each of them has a container
    // that no other kind in the table uses.
    EXPECT_EQ(k.resetBefore, row.kind != 29 && row.kind != 30);
    const StepContainer* c = containerForKind(toWorkflowKind(row.kind));
    // containerForKind() gives null where the layout's container name is empty, so the two ways of
    // asking must agree for all 32 kinds.
    EXPECT_EQ(c ? c->name : QString(), k.containerName);
    // Shown buttons are the container's, in its left-to-right order.
    if (c) {
      // Starting at -1 and demanding a strictly larger index covers three faults with one
      // comparison: a wrong order, a button listed twice, and a name that is not in the container,
      // whose index stays -1. Kind 6 shows steps 6, 7, 8, 12, 13 and 14, which gives the indices
      // 1, 2, 3, 7, 8 and 9.
      int last = -1;
      for (const QString& name : k.shownButtons) {
        int index = -1;
        for (int i = 0; i < c->buttons.size(); ++i)
          if (c->buttons[i].buttonName == name)
            index = i;
        EXPECT_GT(index, last) << name.toStdString();
        last = index;
      }
      // A default button outside the shown ones would select a step the user cannot see. Kinds
      // without a default, such as 16 and 25, are left out of this check.
      if (!k.defaultButton.isEmpty()) {
        EXPECT_TRUE(k.shownButtons.contains(k.defaultButton));
      }
    }
  }
  EXPECT_EQ(kindLayout(WorkflowKind::PrinterProfilePro).shownButtons,
            (QStringList{"_patchSetButton", "_testChartButton", "_measurementButton", "_lightingButton",
                         "_profileSettingsButton", "_iccProfileButton"}));
  EXPECT_EQ(kindLayout(WorkflowKind::PrinterQA).shownButtons,
            (QStringList{"_patchSetButton", "_testChartButton", "_measurementButton", "_printerQAReferenceButton",
                         "_qaReportButton"}));
  EXPECT_EQ(kindLayout(WorkflowKind::DisplayQA).shownButtons,
            (QStringList{"_displayQAReferenceButton", "_displayPatchesMeasurementButton", "_displayQAReportButton",
                         "_displayQATrendsButton"}));
  // Title pictures: own or chosen by the colour space.
  EXPECT_EQ(kindLayout(WorkflowKind::TabulaProof).titleIcon, QStringLiteral(":/Tabula-PROOF-icon-16x16.png"));
  // An empty titleIcon means that the kind has no fixed picture. The view then falls back to
  // colorSpaceTitleIcon(), which picks one from the kind and the colour space number.
  EXPECT_TRUE(kindLayout(WorkflowKind::MeasureChart).titleIcon.isEmpty());
  // For the same kind, colour space 0 selects the RGB picture and 3 the CMYK one. The Tarvo
  // transmissive kind is asked with 0 as well and still gets its own transmissive picture, so the
  // kind takes part in the choice.
  EXPECT_EQ(colorSpaceTitleIcon(WorkflowKind::PrinterProfilePro, 0), QStringLiteral(":/Printer-RGB-icon-16x16.png"));
  EXPECT_EQ(colorSpaceTitleIcon(WorkflowKind::PrinterProfilePro, 3), QStringLiteral(":/Printer-CMYK-icon-16x16.png"));
  EXPECT_EQ(colorSpaceTitleIcon(WorkflowKind::PrinterTarvoTransmissiveProfile, 0),
            QStringLiteral(":/Transmissive/TransmissiveIcon_16x16.png"));
}

TEST(WorkflowViewLayouts, LinksAndFurtherChangesByKind) {
  EXPECT_EQ(kindLayout(WorkflowKind::PrinterProfilePro).shownLinks,
            (QStringList{"_iterativeProcessButton", "_linkToHoleyCheckerButton"}));
  EXPECT_EQ(kindLayout(WorkflowKind::PrinterProfileREZ).shownLinks,
            kindLayout(WorkflowKind::PrinterProfilePro).shownLinks);
  EXPECT_EQ(kindLayout(WorkflowKind::PrinterProfileLinearization).shownLinks, QStringList{"_iterativeProcessButton"});
  for (int kind : {2, 3, 4, 5, 7, 13, 21})
    EXPECT_TRUE(kindLayout(toWorkflowKind(kind)).shownLinks.isEmpty()) << kind;
  EXPECT_EQ(kindLayout(WorkflowKind::DisplayProfile).shownLinks, QStringList{"_displayQAButton"});
  EXPECT_EQ(kindLayout(WorkflowKind::DisplayQA).shownLinks, QStringList{"_displayButton"});
  // The projector link is kept in a separate list for the display QA kind, so it is not among its
  // ordinary shown links. For the projector QA kind the same link is an ordinary one.
  EXPECT_EQ(kindLayout(WorkflowKind::DisplayQA).projectorWorkflowLinks, QStringList{"_projectorButton"});
  EXPECT_EQ(kindLayout(WorkflowKind::ProjectorQA).shownLinks, (QStringList{"_displayButton", "_projectorButton"}));

  // Returns the first change of the kind that names the widget, so a second change to the same
  // widget would stay unseen here.
  auto change = [](int kind, const QString& widget) -> WidgetChange {
    for (const WidgetChange& c : kindLayout(toWorkflowKind(kind)).changes)
      if (c.widgetName == widget)
        return c;
    // When nothing matches, a default-constructed change comes back. Its value cannot equal any of
    // the texts expected below, so a missing change shows up as a plain comparison failure.
    return {};
  };
  using W = WidgetChange::What;
  // The space after the line break is part of the caption; the view test compares the label with
  // the same string.
  EXPECT_EQ(change(9, "_iterativeLabel").value, QStringLiteral("Create profile\n with linearization"));
  EXPECT_EQ(change(13, "_patchSetLabel").value, QStringLiteral("Control Wedge"));
  EXPECT_EQ(change(13, "_testChartLabel").value, QStringLiteral("Wedge Layout"));
  EXPECT_EQ(change(13, "_testChartButton").what, W::Icon);
  EXPECT_EQ(change(13, "_testChartButton").value, QStringLiteral(":/ControlWedge-75x75.png"));
  EXPECT_EQ(change(2, "_displayProfileOptionsLabel").value, QStringLiteral("Projector Settings"));
  EXPECT_EQ(change(4, "_displayProfileOptionsLabel").value, QStringLiteral("Projector Settings"));
  EXPECT_EQ(change(3, "_displayProfileOptionsLabel").value, QStringLiteral("Display Settings"));
  // The two kinds of picture change differ in what value holds: a complete resource path for Icon,
  // such as the control wedge above, but a bare file name for PrefixedIcon.
  EXPECT_EQ(change(1, "_displayPatchSetButton").what, W::PrefixedIcon);
  EXPECT_EQ(change(1, "_displayPatchSetButton").value, QStringLiteral("IconPatchSet.png"));
  EXPECT_EQ(change(12, "_displayPatchesMeasurementButton").value,
            QStringLiteral(":/Qeg2style/Projector-Measurement-75x75.png"));
  EXPECT_EQ(change(11, "_displayUniformityResultsButton").value, QStringLiteral("IconQAReport.png"));
  EXPECT_EQ(change(10, "_displayQATrendsButton").value, QStringLiteral("Trending-icon-75x75.png"));
  EXPECT_TRUE(kindLayout(WorkflowKind::PrinterProfilePro).changes.isEmpty());

  // Arrows only between shown buttons: kind 5 skips the patch-set and
  // test-chart arrows.
  const StepContainer* printer = container(QStringLiteral("_printerWorkflowWidget"));
  // Lists compare item by item, so the left-to-right order of the arrows is checked too. The
  // numbers in their names do not follow that order: label 4 comes first for the six steps of the
  // Pro kind. Four steps give three arrows here and six give five.
  EXPECT_EQ(arrowsBetween(*printer, kindLayout(WorkflowKind::PrinterProfileEasy).shownButtons),
            (QStringList{"_label_1", "_label_3", "_label_5"}));
  EXPECT_EQ(arrowsBetween(*printer, kindLayout(WorkflowKind::PrinterProfilePro).shownButtons),
            (QStringList{"_label_4", "_label_1", "_label_3", "_label_2", "_label_5"}));
  const StepContainer* display = container(QStringLiteral("_displayWorkflowWidget"));
  // Four shown steps give only two arrows in this container, so the number of arrows cannot be
  // worked out from the number of buttons.
  EXPECT_EQ(arrowsBetween(*display, kindLayout(WorkflowKind::DisplayQA).shownButtons),
            (QStringList{"_arrowToMeasurementImage", "_arrowToTrendingImage"}));
}

TEST(WorkflowViewLayouts, ResetStateNamesFormWidgets) {
  const QSet<QString> names = layoutFormNames();
  QMap<QString, ResetEntry> byName;
  for (const ResetEntry& e : resetState()) {
    EXPECT_TRUE(names.contains(e.widgetName)) << e.widgetName.toStdString();
    // insert() replaces an earlier entry for the same widget, so the expectations below see the
    // last one in the list. That is also the one that would win if the entries were applied in
    // order.
    byName.insert(e.widgetName, e);
  }
  using V = ResetEntry::Visibility;
  using C = ResetEntry::Check;
  EXPECT_EQ(byName.value("_easyModePrinterSelectButton").visibility, V::Hide);
  for (const char* hidden : {"_printerQAReferenceButton", "_label_6", "_linearizationLabel", "_rezButton", "_label_11"})
    EXPECT_EQ(byName.value(hidden).visibility, V::Hide) << hidden;
  EXPECT_EQ(byName.value("_patchSetButton").check, C::Checked);
  EXPECT_EQ(byName.value("_patchSetLabel").text, QStringLiteral("Patch Set"));
  EXPECT_EQ(byName.value("_label_19").visibility, V::Show);
  EXPECT_EQ(byName.value("_testChartLabel").text, QStringLiteral("Test Chart"));
  EXPECT_EQ(byName.value("_testChartButton").icon, QStringLiteral(":/IconTestChart.png"));
  EXPECT_EQ(byName.value("_iterativeLabel").text, QStringLiteral("2nd iteration\nof profile"));
  EXPECT_EQ(byName.value("_holeyCheckerButton").visibility, V::Hide);
  EXPECT_EQ(byName.value("_holeyCheckerButton").check, C::Unchecked);
  EXPECT_EQ(byName.value("_btnDefineMeasurement").visibility, V::Show);
  EXPECT_EQ(byName.value("_arrowToTrendingImage").visibility, V::Show);
  EXPECT_EQ(byName.value("_displayQATrendsLabel").visibility, V::Show);
  EXPECT_EQ(byName.value("_displayQAWidget").visibility, V::Show);
  // The link's panel has a reset entry but the link button itself must not have one, so a reset
  // leaves that button's own state alone.
  EXPECT_FALSE(byName.contains("_displayQAButton"));
  EXPECT_EQ(byName.value("_btnSourceProfile").check, C::Checked);
  EXPECT_EQ(byName.value("_btnICCLinkProfile").check, C::Unchecked);
  // isNull() is stricter than isEmpty(): an entry that set the caption to an empty but non-null
  // string would fail. Null marks that no text is given for the caption.
  EXPECT_TRUE(byName.value("_measurementLabel").text.isNull());
}

TEST(WorkflowViewLayouts, DoneMarksAndUpdateWaves) {
  const QSet<QString> names = layoutFormNames();
  // The range runs past both ends of the step numbers used by the containers, which stop at 76, so
  // out-of-range steps must return harmless lists as well.
  for (int step = -1; step <= 80; ++step) {
    for (const QString& b : doneMarkButtons(toStep(step)))
      EXPECT_TRUE(names.contains(b)) << step;
    for (const WaveEntry& w : updateWave(toStep(step))) {
      EXPECT_TRUE(names.contains(w.buttonName)) << step;
      // Each wave entry needs a duration above zero and no longer than 1600 ms, the value at which
      // the waves spelled out below end.
      EXPECT_GT(w.durationMs, 0);
      EXPECT_LE(w.durationMs, 1600);
    }
  }
  // Step 8 sits in the printer and the measure chart container, so finishing it marks both
  // buttons. The two projector steps after it have no buttons of their own and mark the shared
  // display buttons.
  EXPECT_EQ(doneMarkButtons(Step::Measurement), (QStringList{"_measurementButton", "_btnDefineMeasurement"}));
  EXPECT_EQ(doneMarkButtons(Step::ProjectorQAMeasurement), QStringList{"_displayPatchesMeasurementButton"});
  EXPECT_EQ(doneMarkButtons(Step::ProjectorProfileOptions), QStringList{"_displayProfileOptionsButton"});
  // Having a button is not enough to get a done mark: steps 59 and 68, for instance, open the two
  // transmissive containers and still give an empty list.
  for (int ignored : {0, 4, 12, 15, 22, 26, 43, 57, 59, 68})
    EXPECT_TRUE(doneMarkButtons(toStep(ignored)).isEmpty()) << ignored;

  // Flattens each entry to name:milliseconds, so that one list comparison covers the buttons,
  // their order and their durations together.
  auto wave = [](int step) {
    QStringList list;
    for (const WaveEntry& w : updateWave(toStep(step)))
      list << w.buttonName + ':' + QString::number(w.durationMs);
    return list;
  };
  EXPECT_EQ(wave(8), (QStringList{"_patchSetButton:960", "_testChartButton:1280", "_measurementButton:1600"}));
  EXPECT_EQ(wave(14).size(), 9);
  // mid(7) keeps everything from index 7, which for nine entries is the last two.
  EXPECT_EQ(wave(14).mid(7), (QStringList{"_printerQAReferenceButton:1440", "_qaReportButton:1600"}));
  EXPECT_EQ(wave(25), wave(20));
  EXPECT_EQ(wave(34), QStringList{"_displayQAReferenceButton:1600"});
  EXPECT_EQ(wave(42).last(), QStringLiteral("_btnICCLinkProfile:1600"));
  // Durations grow in steps of 160 ms from 640 to 1280 and then jump to 1600, leaving out 1440. A
  // wave is thus not always evenly spaced, and its durations cannot be computed from the position
  // alone.
  EXPECT_EQ(wave(64), (QStringList{"_transmissiveTestChartButton1:640", "_transmissiveLightSourceButton:800",
                                   "_transmissiveMeasurementButton1:960", "_transmissiveProfileSettingsButton:1120",
                                   "_transmissiveTestChartButton2:1280", "_transmissiveMeasurementButton2:1600"}));
  // Nine entries from 320 to 1600 ms fit a spacing of 160 ms, as eight gaps of 160 make 1280.
  EXPECT_EQ(wave(67).size(), 9);
  EXPECT_EQ(wave(67).first(), QStringLiteral("_transmissiveTestChartButton1:320"));
  EXPECT_EQ(wave(67).last(), QStringLiteral("_transmissiveIccProfileButton:1600"));
  for (int none : {5, 9, 15, 28, 31, 38, 58, 68, 76})
    EXPECT_TRUE(wave(none).isEmpty()) << none;
}

TEST(WorkflowViewLayouts, DropTargetsByAssetKindOverAllKinds) {
  const QSet<QString> names = layoutFormNames();
  // Asset numbers run from below zero to well beyond the last one with targets, and each is tried
  // with every kind, because whether there is a result at all must depend on the asset alone.
  for (int asset = -1; asset <= 33; ++asset) {
    for (int kind = 0; kind <= 31; ++kind) {
      const std::optional<QStringList> targets = dropTargets(asset, toWorkflowKind(kind));
      // Assets 0 to 24 without 4 and 18 give a list, which makes 23 of them. No value means that
      // the asset does not concern the pane, while an empty list means that it does but finds no
      // target in this kind.
      const bool masked = asset >= 0 && asset <= 24 && asset != 4 && asset != 18;
      ASSERT_EQ(targets.has_value(), masked) << asset << " " << kind;
      if (targets) {
        for (const QString& t : *targets)
          EXPECT_TRUE(names.contains(t)) << t.toStdString();
      }
    }
  }
  struct Row {
    int asset;
    int kind;
    QStringList targets;
  };
  // Target order matters, since the view sends a drop to the last visible one. Asset 7 in kind 13
  // lists the patch set, the test chart and the measurement, so the measurement receives it. The
  // same asset in kinds 5 and 2 must give an empty list, not a missing one.
  const Row rows[] = {
      {0, 20, {"_btnSourceProfile"}},
      {1, 20, {"_btnSourceProfile", "_btnDestinationProfile"}},
      {2, 20, {"_btnICCLinkProfile"}},
      {3, 1,
       {"_displayProfileOptionsButton", "_displayProfileSettingsButton", "_displayPatchSetButton",
        "_displayPatchesMeasurementButton", "_iccDisplayProfileButton"}},
      {3, 7, {"_patchSetButton"}},
      {3, 14, {"_holeyCheckerButton"}},
      {3, 15, {"_dataSetAButton", "_dataSetBButton"}},
      {3, 19, {"_btnDefineChart", "_btnDefineMeasurement"}},
      {3, 26, {"_btnPatchSetEditor"}},
      {5, 26, {"_btnPatchSetEditor"}},
      {5, 6, {"_patchSetButton"}},
      {6, 13, {"_testChartButton"}},
      {6, 8, {"_patchSetButton", "_testChartButton"}},
      {7, 1, {"_displayPatchSetButton"}},
      {7, 13, {"_patchSetButton", "_testChartButton", "_measurementButton"}},
      {7, 12, {"_displayQAReferenceButton"}},
      {7, 18, {"_btnDefineChart", "_btnDefineMeasurement"}},
      {7, 5, {}},
      {7, 2, {}},
      {8, 13, {"_printerQAReferenceButton"}},
      {9, 9, {"_linearizationButton"}},
      {10, 8, {"_patchSetButton", "_testChartButton", "_measurementButton", "_rezButton"}},
      {11, 29, {"_transmissiveLightingButton"}},
      {11, 6, {"_lightingButton"}},
      {12, 29, {"_transmissiveProfileSettingsButton"}},
      {12, 8, {"_profileSettingsButton"}},
      {13, 20, {"_btnLinkProfileSettings"}},
      {14, 2, {"_displayProfileOptionsButton"}},
      {15, 1, {"_displayProfileSettingsButton"}},
      {16, 1, {"_displayPatchSetButton"}},
      {17, 4, {"_displayPatchesMeasurementButton"}},
      {19, 29, {"_transmissiveTestChartButton1"}},
      {21, 29, {"_transmissiveTestChartButton1", "_transmissiveLightSourceButton"}},
      {23, 29, {"_transmissiveTestChartButton1", "_transmissiveLightSourceButton", "_transmissiveMeasurementButton1"}},
  };
  // The placeholder list keeps a missing result apart from an empty one. With an empty default,
  // the rows that expect no targets would also pass for an asset that has no result at all.
  for (const Row& row : rows)
    EXPECT_EQ(dropTargets(row.asset, toWorkflowKind(row.kind)).value_or(QStringList{"none"}), row.targets)
        << row.asset << " in " << row.kind;
  // The other kinds' profile and workflow-file targets, with the light-box
  // transmissive ICC profile last.
  EXPECT_EQ(dropTargets(3, WorkflowKind::PrinterProfilePro)->size(), 15);
  EXPECT_EQ(dropTargets(3, WorkflowKind::PrinterProfilePro)->last(), QStringLiteral("_transmissiveIccProfileButton"));
  const QStringList lightBoxRest = {"_transmissiveMeasurementButton2", "_transmissiveBacklightButton",
                                    "_transmissiveLightingButton", "_transmissiveIccProfileButton"};
  // For the light-box kind, the targets of asset 3 are those of asset 20 followed by the four
  // remaining buttons. Building the expected list this way keeps the two in step and fixes the ICC
  // profile as the last target.
  EXPECT_EQ(*dropTargets(3, WorkflowKind::PrinterTransmissiveProfile),
            *dropTargets(20, WorkflowKind::PrinterTransmissiveProfile) + lightBoxRest);
  EXPECT_EQ(dropTargets(22, WorkflowKind::PrinterTransmissiveProfile)->size(), 7);
  EXPECT_EQ(dropTargets(24, WorkflowKind::PrinterTransmissiveProfile)->size(), 6);
}

TEST(WorkflowViewLayouts, DisplayMeasurementStepFollowsTheKind) {
  struct Row {
    int step;
    int kind;
    int expected;
  };
  // Steps 19, 24, 27, 30 and 35 act as one family of measurement steps, and the kind decides which
  // of them is meant: 19 in kind 2 becomes 24, and 30 in kind 1 becomes 19. Kinds 6 and 13 leave
  // the step as it is, and so do steps outside the family, such as 16 in kind 10 or 8 in kind 1.
  const Row rows[] = {{19, 1, 19}, {27, 3, 19}, {19, 2, 24}, {35, 4, 24}, {19, 10, 27}, {24, 11, 30},
                      {19, 12, 35}, {27, 6, 27}, {19, 13, 19}, {16, 10, 16}, {8, 1, 8},   {30, 1, 19}};
  for (const Row& row : rows)
    EXPECT_EQ(retargetedStep(toStep(row.step), toWorkflowKind(row.kind)), toStep(row.expected))
        << row.step << " in " << row.kind;
}
