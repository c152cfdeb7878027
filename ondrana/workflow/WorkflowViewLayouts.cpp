/*
 * Holds the step buttons of the workflow view as plain data and answers lookups on them; no widget
 * is created or changed here. One table, built on first use, lists the step containers with their
 * buttons, arrows, captions and the workflow kinds they serve. kindLayout turns a kind into a
 * title, shown buttons, links and widget changes, and takes the container name from that table;
 * resetState gives the common base state and reads the same table for its display part. The other
 * functions map a step, a kind or an asset type to button names. Widgets are referred to by name
 * strings throughout, so a name must be spelled alike in every table, which the compiler cannot
 * check.
 */
#include "workflow/WorkflowViewLayouts.h"

#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QHash>

namespace WorkflowViewLayouts {

// A const object at namespace scope has internal linkage unless an extern declaration comes before
// it, so other sources can share these strings only if they are declared extern above this point.
const QString kArrowIcon = QStringLiteral(":/controls/Icon_NextStep_Active.png");
const QString kLinkButtonIcon = QStringLiteral(":/Qeg2style/LinkButton.png");
const QString kLabelKeyword = QStringLiteral("workflowlabel");
const QString kLinkLabelKeyword = QStringLiteral("link_label");
const QString kLinkButtonKeyword = QStringLiteral("link_button");
const QString kButtonGroupName = QStringLiteral("buttonGroup");
// Folder for icons that are given by bare file name. The prefix followed by IconPatchSet.png gives
// :/Qeg2style/workflowbuttons/IconPatchSet.png, the same path the container table spells out in
// full. The trailing slash belongs to the prefix, because the bare names carry none.
const QString kFormWorkflowButtonPrefix = QStringLiteral(":/Qeg2style/workflowbuttons/");

namespace {

// Glossy flags of a step button.
enum LayoutFlag { kLayoutNone = 0, kLayoutUseCheck = 1, kLayoutBadge = 2, kLayoutGreen = 4 };

// Used by several containers. The table builder reads this string, so the first call of
// stepContainers has to come after the namespace-level objects of this source are constructed, not
// from the static initializer of another one.
const QString kLayoutProfileIcon = QStringLiteral(":/Qeg2style/workflowbuttons/Profile-icon-75x75.png");
// Shared by the two calibration containers. The ampersand is part of the resource name, while the
// 16x16 title icons of the same kinds are spelled with underscores.
const QString kLayoutCalibrationIcon = QStringLiteral(":/Halvern/Save&Load_C_75x75png.png");

// Packs one table row into a StepButton. The column defaults to -1 for buttons in box layouts,
// which have no grid column, and the arrow defaults to an empty name for buttons with nothing in
// front of them. Rarer settings such as prefixedIcon, hiddenAtStart, iconOnStateOnly and
// labelKeyword have no parameter here, so callers set them on the returned or stored button.
StepButton layoutButton(const char* button, const char* label, const char* text, const QString& icon, Step step,
                        const char* slot, int flags, bool group, int column = -1, const char* arrow = "") {
  StepButton b;
  b.buttonName = QString::fromLatin1(button);
  // The names go through Latin-1, so the literals passed in should stay within that character set;
  // UTF-8 text with other characters would come out garbled.
  b.labelName = QString::fromLatin1(label);
  b.text = QString::fromLatin1(text);
  b.icon = icon;
  b.step = step;
  // The slot is kept as a bare method name without a signature. Renaming the method it refers to
  // still compiles, so this string has to be changed together with it. An empty string stands for
  // a button that has no press slot by name.
  b.pressSlot = QString::fromLatin1(slot);
  // Each flag is one bit and is tested on its own, so flags combine with |. For example UC | MI |
  // GR is 1 | 2 | 4 = 7 and sets all three fields, while UC | MI is 3 and leaves isGreen false.
  b.useCheck = (flags & kLayoutUseCheck) != 0;
  b.showMetaInfo = (flags & kLayoutBadge) != 0;
  b.isGreen = (flags & kLayoutGreen) != 0;
  b.inButtonGroup = group;
  b.gridColumn = column;
  // Name of the arrow widget that stands in front of this button. It belongs to the button on its
  // right, which is why arrowsBetween can leave it out when that button is the first one shown.
  b.arrowBefore = QString::fromLatin1(arrow);
  return b;
}

// Builds the whole table, one block per container. Each block starts from a fresh StepContainer,
// so settings of one container cannot leak into the next. The order of buttons inside a container
// is their left-to-right order, which arrowsBetween relies on. A kind should be listed in a single
// container, since containerForKind returns the first match.
QVector<StepContainer> buildLayoutContainers() {
  QVector<StepContainer> all;
  // Short aliases that keep the button rows readable.
  const int UC = kLayoutUseCheck, MI = kLayoutBadge, GR = kLayoutGreen;

  {
    StepContainer c;
    c.name = QStringLiteral("_printerWorkflowWidget");
    // These nine kinds share one set of widgets. kindLayout decides which of the buttons are
    // visible for each of them, and resetState puts back the captions and the icon that single
    // kinds change.
    c.kinds = {WorkflowKind::PrinterProfileEasy,          WorkflowKind::PrinterProfilePro,
               WorkflowKind::PrinterProfileOptimization,  WorkflowKind::PrinterProfileREZ,
               WorkflowKind::PrinterProfileLinearization, WorkflowKind::PrinterQA,
               WorkflowKind::PrinterProfileVariant1,      WorkflowKind::PrinterProfileVariant2,
               WorkflowKind::PrinterProfileVariant3};
    c.layoutName = QStringLiteral("gridLayout");
    c.buttonRow = 0;
    c.labelRow = 2;
    // Built ahead of the list because it needs a field that layoutButton does not take.
    StepButton icc = layoutButton("_iccProfileButton", "_iccProfileLabel", "ICC Profile", kLayoutProfileIcon,
                                  Step::IccProfile, "onIccProfileButtonPressed", UC | MI, true, 27, "_label_5");
    // Same picture as kLayoutProfileIcon, given as a bare file name to go behind
    // kFormWorkflowButtonPrefix. When one of the two changes, the other has to follow.
    icc.prefixedIcon = QStringLiteral("Profile-icon-75x75.png");
    // Columns grow from left to right but leave gaps, where arrows and other grid items can sit.
    // No single kind shows all of these buttons: the printer selection is used by the easy and
    // variant kinds, for instance, and the reference and report buttons by PrinterQA.
    c.buttons = {
        layoutButton("_easyModePrinterSelectButton", "_easyModePrinterSelectLabel", "Printer",
                     QStringLiteral(":/PrinterIconSmall.png"), Step::EasyModePrinterSelect,
                     "onEasyModePrinterSelectButtonPressed", UC, true, 0),
        layoutButton("_patchSetButton", "_patchSetLabel", "Patch set",
                     QStringLiteral(":/Qeg2style/workflowbuttons/IconPatchSet.png"), Step::PatchSet,
                     "onPatchSetButtonPressed", UC | MI | GR, true, 2, "_label_19"),
        layoutButton("_testChartButton", "_testChartLabel", "Test chart", QStringLiteral(":/IconTestChart.png"),
                     Step::TestChart, "onTestChartButtonPressed", UC | MI, true, 4, "_label_4"),
        layoutButton("_measurementButton", "_measurementLabel", "Measurement",
                     QStringLiteral(":/IconMeasurementData.png"), Step::Measurement, "onMeasurementButtonPressed", UC,
                     true, 7, "_label_1"),
        layoutButton("_printerQAReferenceButton", "_printerQAReferenceLabel", "Reference",
                     QStringLiteral(":/Qeg2style/workflowbuttons/PrinterQA-reference-75x75.png"),
                     Step::PrinterQAReference, "onQAReferenceButtonPressed", UC | MI | GR, true, 9, "_label_6"),
        layoutButton("_linearizationButton", "_linearizationLabel", "Linearization",
                     QStringLiteral(":/Linearization-icons-75x75.png"), Step::Linearization,
                     "onLinearizationButtonPressed", UC, true, 13, "_label_13"),
        layoutButton("_rezButton", "_rezParametersLabel", "REZ", QStringLiteral(":/IconREZParameters.png"), Step::REZ,
                     "onREZParametersButtonPressed", UC | GR, true, 16, "_label_9"),
        layoutButton("_lightingButton", "_lightingLabel", "Lighting",
                     QStringLiteral(":/Qeg2style/workflowbuttons/Lighting-settings-75x75.png"),
                     Step::LightingParameters, "onLightingParametersButtonPressed", UC | GR, true, 18, "_label_3"),
        layoutButton("_profileSettingsButton", "_profileSettingsLabel", "Profile Settings",
                     QStringLiteral(":/Qeg2style/workflowbuttons/Profile-settings-75x75.png"), Step::ProfileSettings,
                     "onProfileSettingsButtonPressed", UC | GR, true, 23, "_label_2"),
        icc,
        layoutButton("_qaReportButton", "_qaReportLabel", "QA Report",
                     QStringLiteral(":/Qeg2style/workflowbuttons/QAreport-icon-75x75.png"), Step::QAReport,
                     "onReportQAButtonPressed", kLayoutNone, true, 29, "_label_11"),
    };
    // Links to related workflows sit in a panel of their own, apart from the steps. kindLayout
    // names the visible ones in shownLinks, by the button names given here.
    c.linkPanelName = QStringLiteral("_iterativeLinkWidget");
    // Each link gives its button, its label, the caption as a list of strings and a flag. The
    // _iterativeLabel caption is not fixed: the linearization kind replaces it, and resetState
    // sets it again.
    c.links = {{QStringLiteral("_iterativeProcessButton"), QStringLiteral("_iterativeLabel"),
                {QStringLiteral("2nd iteration")}, true},
               {QStringLiteral("_linkToHoleyCheckerButton"), QStringLiteral("_linkToHoleyCheckerLabel"),
                {QStringLiteral("Verify with Tabula Proof")}, true}};
    all.append(c);
  }
  {
    // Unlike the printer container, this one serves a single kind, so kindLayout shows all of its
    // buttons and needs no widget changes for it.
    StepContainer c;
    c.name = QStringLiteral("_printerTransmissiveWorkflowWidget");
    c.kinds = {WorkflowKind::PrinterTransmissiveProfile};
    c.layoutName = QStringLiteral("gridLayout1");
    c.buttonRow = 0;
    c.labelRow = 2;
    // This container sets its grid spacing explicitly; the other blocks leave both values as
    // StepContainer initializes them.
    c.horizontalSpacing = 3;
    c.verticalSpacing = 0;
    // All steps here take a check state and meta info but no green look: 1 | 2 = 3.
    const int F = UC | MI;
    // The order of these nine buttons is repeated in layoutLightBoxButtons, where updateWave and
    // dropTargets use it by position. Adding, removing or moving a button here means making the
    // same change there.
    c.buttons = {
        layoutButton("_transmissiveTestChartButton1", "_transmissiveTestChartLabel1", "Test Chart 1",
                     QStringLiteral(":/WorkflowIcons/TestChart-icon-75x75.png"), Step::TransmissiveTestChart1,
                     "onTransmissiveTestChartButton1Pressed", F, true, 0),
        layoutButton("_transmissiveLightSourceButton", "_transmissiveLightSourceLabel", "Light Box",
                     QStringLiteral(":/WorkflowIcons/Measure-LightBoxLight-icon-75x75.png"),
                     Step::TransmissiveLightSource, "onTransmissiveLightSourceButtonPressed", F, true, 3, "_label_27"),
        layoutButton("_transmissiveMeasurementButton1", "_transmissiveMeasurementLabel1", "Measurement 1",
                     QStringLiteral(":/WorkflowIcons/Measure-LightBoxChart-icon-75x75.png"),
                     Step::TransmissiveMeasurement1, "onTransmissiveMeasurementButton1Pressed", F, true, 6,
                     "_label_32"),
        layoutButton("_transmissiveProfileSettingsButton", "_transmissiveProfileSettingsLabel", "Profile Settings",
                     QStringLiteral(":/WorkflowIcons/Profile-settings-75x75.png"), Step::TransmissiveProfileSettings,
                     "onTransmissiveProfileSettingsButtonPressed", F, true, 8, "_label_33"),
        layoutButton("_transmissiveTestChartButton2", "_transmissiveTestChartLabel2", "Test Chart 2",
                     QStringLiteral(":/WorkflowIcons/TestChart-icon-75x75.png"), Step::TransmissiveTestChart2,
                     "onTransmissiveTestChartButton2Pressed", F, false, 11, "_label_30"),
        layoutButton("_transmissiveMeasurementButton2", "_transmissiveMeasurementLabel2", "Measurement 2",
                     QStringLiteral(":/WorkflowIcons/Measure-LightBoxChart-icon-75x75.png"),
                     Step::TransmissiveMeasurement2, "onTransmissiveMeasurementButton2Pressed", F, true, 14,
                     "_label_34"),
        layoutButton("_transmissiveBacklightButton", "_transmissiveBacklightLabel", "Viewing Light Box",
                     QStringLiteral(":/WorkflowIcons/Backlight-icon-75x75.png"), Step::TransmissiveBacklight,
                     "onTransmissiveBacklightButtonPressed", F, true, 17, "label"),
        layoutButton("_transmissiveLightingButton", "_transmissiveLightingLabel", "Lighting",
                     QStringLiteral(":/WorkflowIcons/Lighting-settings-75x75.png"), Step::TransmissiveLighting,
                     "onTransmissiveLightingButtonPressed", F, true, 20, "label_2"),
        layoutButton("_transmissiveIccProfileButton", "_transmissiveIccProfileLabel", "ICC Profile",
                     QStringLiteral(":/WorkflowIcons/Profile-icon-75x75.png"), Step::TransmissiveIccProfile,
                     "onTransmissiveIccProfileButtonPressed", F, true, 29, "_label_29"),
    };
    // The registration order differs from the visual one in a single place: the profile settings
    // button is fourth on screen but is registered eighth, after lighting and before the ICC
    // profile. Each button must be listed, because buttonsInRegistrationOrder drops those that are
    // not.
    c.registrationOrder = QStringList{QStringLiteral("_transmissiveTestChartButton1"),
                           QStringLiteral("_transmissiveLightSourceButton"),
                           QStringLiteral("_transmissiveMeasurementButton1"),
                           QStringLiteral("_transmissiveTestChartButton2"),
                           QStringLiteral("_transmissiveMeasurementButton2"),
                           QStringLiteral("_transmissiveBacklightButton"),
                           QStringLiteral("_transmissiveLightingButton"),
                           QStringLiteral("_transmissiveProfileSettingsButton"),
                           QStringLiteral("_transmissiveIccProfileButton")};
    all.append(c);
  }
  {
    StepContainer c;
    c.name = QStringLiteral("_TarvoTransmissiveWorkflowWidget");
    c.kinds = {WorkflowKind::PrinterTarvoTransmissiveProfile};
    c.layoutName = QStringLiteral("gridLayout_10");
    c.buttonRow = 0;
    c.labelRow = 1;
    // Same flag combination as in the light-box container: check state and meta info, not green.
    const int F = UC | MI;
    // Pressed through function objects of the container, not press slots.
    c.buttons = {
        layoutButton("_tarvoTransPatchSet", "_tarvoTransPatchSetLabel", "Patch Set",
                     QStringLiteral(":/Qeg2style/workflowbuttons/IconPatchSet.png"), Step::TarvoTransPatchSet, "", F,
                     false, 0),
        layoutButton("_tarvoTransTestChart", "_tarvoTransTestChartLabel", "Test Chart",
                     QStringLiteral(":/WorkflowIcons/TestChart-icon-75x75.png"), Step::TarvoTransTestChart, "", F,
                     false, 2, "label_4"),
        layoutButton("_tarvoTransMeasureMedia", "_tarvoTransMeasureMediaLabel", "Spot Measurements",
                     QStringLiteral(":/deviceimages/Tarvo/tarvo_with_blank_substrate.png"),
                     Step::TarvoTransMeasureMedia, "", F, false, 4, "label_8"),
        layoutButton("_tarvoTransLightBox", "_tarvoTransLightBoxLabel", "Light Box",
                     QStringLiteral(":/deviceimages/Tarvo/tarvo_with_lightbox_template.png"), Step::TarvoTransLightBox,
                     "", F, false, 8, "label_10"),
        layoutButton("_tarvoTransMeasurement", "_tarvoTransMeasurementLabel", "Measurement",
                     QStringLiteral(":/deviceimages/Tarvo/tarvo_with_lightbox_chart.png"), Step::TarvoTransMeasurement,
                     "", F, false, 10, "label_12"),
        layoutButton("_tarvoTransViewingLightBox", "_tarvoTransViewingLightBoxLabel", "Viewing Light Box",
                     QStringLiteral(":/WorkflowIcons/Backlight-icon-75x75.png"), Step::TarvoTransViewingLightBox, "", F,
                     false, 12, "label_14"),
        layoutButton("_tarvoTransLighting", "_tarvoTransLightingLabel", "Lighting",
                     QStringLiteral(":/WorkflowIcons/Lighting-settings-75x75.png"), Step::TarvoTransLighting, "", F,
                     false, 14, "label_16"),
        layoutButton("_tarvoTransProfileSettings", "_tarvoTransProfileSettingsLabel", "Profile Settings",
                     QStringLiteral(":/Qeg2style/workflowbuttons/Profile-settings-75x75.png"),
                     Step::TarvoTransProfileSettings, "", F, false, 16, "label_18"),
        layoutButton("_tarvoTransICCProfile", "_tarvoTransICCProfileLabel", "ICC Profile", kLayoutProfileIcon,
                     Step::TarvoTransIccProfile, "", F, false, 18, "label_20"),
    };
    // Starts at 1 on purpose: the patch set button keeps labelKeyword as StepButton initializes
    // it, and the eight buttons after it get it cleared. The loop works by position, so a button
    // inserted at the front would change which one is spared.
    for (int i = 1; i < c.buttons.size(); ++i)
      c.buttons[i].labelKeyword = false;
    all.append(c);
  }
  {
    StepContainer c;
    c.name = QStringLiteral("_displayWorkflowWidget");
    // Six kinds share these widgets. The profiling kinds and the QA kinds show different subsets,
    // and the projector kinds swap some icons, so kindLayout has to set the icons again on each
    // change between display and projector.
    c.kinds = {WorkflowKind::DisplayProfile,        WorkflowKind::ProjectorProfile, WorkflowKind::BasicDisplayProfile,
               WorkflowKind::BasicProjectorProfile, WorkflowKind::DisplayQA,        WorkflowKind::ProjectorQA};
    c.layoutName = QStringLiteral("gridLayout_2");
    c.buttonRow = 0;
    c.labelRow = 1;
    // The button names say display, but the registered steps are the monitor variants. For the
    // measurement button, retargetedStep translates the step to the one that fits the current
    // kind.
    StepButton patchSet =
        layoutButton("_displayPatchSetButton", "_displayPatchSetLabel", "Patch set",
                     QStringLiteral(":/Qeg2style/workflowbuttons/IconPatchSet.png"), Step::MonitorPatchSet,
                     "onDisplayPatchSetButtonPressed", UC | MI | GR, true, 5, "_arrowToPatchSetImage");
    // Set after construction, as layoutButton has no parameter for it; this is the only button in
    // the table that has it.
    patchSet.iconOnStateOnly = true;
    StepButton icc = layoutButton("_iccDisplayProfileButton", "_iccDisplayProfileLabel", "ICC Profile",
                                  kLayoutProfileIcon, Step::IccDisplayProfile, "onDisplayIccProfileButtonPressed",
                                  UC | MI, true, 11, "_arrowToIccProfileImage");
    icc.prefixedIcon = QStringLiteral("Profile-icon-75x75.png");
    // The reference button in column 0 and the settings button in column 1 have no arrow between
    // them, because no kind shows both: QA kinds begin with the reference and profiling kinds with
    // the settings. The QA report button has no arrow either, so arrowsBetween adds nothing for
    // it.
    c.buttons = {
        layoutButton("_displayQAReferenceButton", "_displayQAReferenceLabel", "Reference",
                     QStringLiteral(":/Qeg2style/workflowbuttons/PrinterQA-reference-75x75.png"),
                     Step::DisplayQAReference, "onDisplayQAReferenceButtonPressed", UC | MI | GR, true, 0),
        layoutButton("_displayProfileOptionsButton", "_displayProfileOptionsLabel", "Display Settings",
                     QStringLiteral(":/Qeg2style/workflowbuttons/Display-Profiling-Opt-75x75.png"),
                     Step::DisplayProfileOptions, "onDisplayProfileOptionsButtonPressed", UC | MI | GR, true, 1),
        layoutButton("_displayProfileSettingsButton", "_displayProfileSettingsLabel", "Profile Settings",
                     QStringLiteral(":/Qeg2style/workflowbuttons/Profile-settings-75x75.png"),
                     Step::DisplayProfileSettings, "onDisplayProfileSettingsButtonPressed", UC | MI | GR, true, 3,
                     "_arrowToProfileSettingsImage"),
        patchSet,
        layoutButton("_displayPatchesMeasurementButton", "_displayMeasurementLabel", "Measurement",
                     QStringLiteral(":/Qeg2style/workflowbuttons/Display-Measurement-75x75.png"),
                     Step::DisplayMeasurement, "onDisplayMeasurementButtonPressed", UC | MI, true, 7,
                     "_arrowToMeasurementImage"),
        icc,
        layoutButton("_displayQAReportButton", "_displayQAReportLabel", "QA Report",
                     QStringLiteral(":/Qeg2style/workflowbuttons/QAreport-icon-75x75.png"), Step::QAReport,
                     "onReportQAButtonPressed", kLayoutNone, true, 12),
        layoutButton("_displayQATrendsButton", "_displayQATrendsLabel", "Trending",
                     QStringLiteral(":/Qeg2style/workflowbuttons/Trending-icon-75x75.png"), Step::Trending,
                     "onDisplayQATrendsButtonPressed", UC | GR, true, 14, "_arrowToTrendingImage"),
    };
    // The panel is also listed by name in resetState, which shows the panel itself but leaves its
    // single links alone.
    c.linkPanelName = QStringLiteral("_displayQAWidget");
    // A caption of two lines is given as two strings. kindLayout picks from these three links:
    // DisplayProfile shows the QA link, and the QA kinds lead back to the profiling workflows.
    c.links = {{QStringLiteral("_projectorButton"), QStringLiteral("_projectorLabel"),
                {QStringLiteral("Profile my"), QStringLiteral("projector")}, false},
               {QStringLiteral("_displayButton"), QStringLiteral("_displayLabel"),
                {QStringLiteral("Profile my"), QStringLiteral("display")}, false},
               {QStringLiteral("_displayQAButton"), QStringLiteral("_displayQALabel"), {QStringLiteral("Display QA")},
                true}};
    all.append(c);
  }
  // Where the form leaves a grid's columns open, buttons take the even
  // columns and the arrows the odd ones between them.
  {
    StepContainer c;
    c.name = QStringLiteral("_displayUniformityWorkflowWidget");
    c.kinds = {WorkflowKind::DisplayUniformity};
    // No rows are assigned here, so the row values StepContainer starts with apply. The same holds
    // for the other grid containers below that set only the layout name.
    c.layoutName = QStringLiteral("gridLayout_5");
    c.buttons = {
        layoutButton("_displayUniformitySelectButton", "_displayUniformitySelectLabel", "Select",
                     QStringLiteral(":/Qeg2style/workflowbuttons/PhotoButtonDisplayHover.png"), Step::DisplayUniformity,
                     "onDisplayUniformitySelectButtonPressed", UC, true, 0),
        layoutButton("_displayUniformityMeasurementButton", "_displayUniformityMeasurementLabel", "Measurement",
                     QStringLiteral(":/Qeg2style/workflowbuttons/Display-Measurement-75x75.png"),
                     Step::DisplayUniformityMeasurement, "onDisplayUniformityMeasurementButtonPressed", UC, true, 2,
                     "_label_15"),
        layoutButton("_displayUniformityResultsButton", "_displayUniformityResultsLabel", "Results",
                     QStringLiteral(":/Qeg2style/workflowbuttons/IconQAReport.png"), Step::DisplayUniformityResults,
                     "onDisplayUniformityResultsButtonPressed", GR, true, 4, "_label_16"),
    };
    all.append(c);
  }
  {
    StepContainer c;
    c.name = QStringLiteral("_holeyCheckerWorkflowWidget");
    c.kinds = {WorkflowKind::TabulaProof};
    c.layout = StepLayout::VerticalBox;
    c.layoutName = QStringLiteral("verticalLayout_2");
    // A vertical box has no grid rows, so both are set to -1, in line with the default column of
    // -1 of its buttons.
    c.buttonRow = c.labelRow = -1;
    StepButton proof =
        layoutButton("_holeyCheckerButton", "_holeyCheckerLabel", "Tabula", QStringLiteral(":/IconHoleyChecker.png"),
                     Step::Tabula, "onHoleyCheckerButtonPressed", kLayoutNone, true);
    // The button starts hidden and resetState hides it again. It becomes visible only through the
    // shownButtons of the TabulaProof kind.
    proof.hiddenAtStart = true;
    c.buttons = {proof};
    all.append(c);
  }
  {
    StepContainer c;
    c.name = QStringLiteral("_dataAnalysisWorkflowWidget");
    c.kinds = {WorkflowKind::DataAnalysis};
    c.layoutName = QStringLiteral("gridLayout_4");
    c.buttons = {
        layoutButton("_dataSetAButton", "_dataSetALabel", "Data Set A",
                     QStringLiteral(":/Data-Comparision-Aicon-75x75.png"), Step::DataSetA, "onDataSetAButtonPressed",
                     UC | MI, true, 0),
        layoutButton("_dataSetBButton", "_dataSetBLabel", "Data Set B",
                     QStringLiteral(":/Data-Comparision-Bicon-75x75.png"), Step::DataSetB, "onDataSetBButtonPressed",
                     UC | MI, true, 2, "_arrowToDataSetBImage"),
        layoutButton("_comparisonButton", "_comparisonLabel", "Comparison",
                     QStringLiteral(":/Qeg2style/workflowbuttons/Data-Comparision-icon-75x75.png"), Step::Comparison,
                     "onComparisonButtonPressed", kLayoutNone, true, 4, "_arrowToComparisonImage"),
    };
    all.append(c);
  }
  {
    StepContainer c;
    c.name = QStringLiteral("_scannerProfileWorkflowWidget");
    c.kinds = {WorkflowKind::BasicScannerProfile, WorkflowKind::ScannerProfile};
    c.parentName = QStringLiteral("widget");
    // Each step gets a box of its own instead of a cell in a shared grid. Rows and columns are
    // therefore -1, and the arrows are found by name alone.
    c.layout = StepLayout::BoxPerStep;
    c.layoutName = QStringLiteral("horizontalLayout_30");
    c.buttonRow = c.labelRow = -1;
    c.buttons = {
        layoutButton("_scannerLoadTargetButton", "_scannerLoadTargetLabel", "Load Target",
                     QStringLiteral(":/Scanner/Scanner-Target-75x75.png"), Step::ScannerLoadTargetForm,
                     "onScannerLoadTargetButtonPressed", UC, false),
        layoutButton("_scannerReferenceButton", "_scannerReferenceLabel", "Reference",
                     QStringLiteral(":/Scanner/Scanner-reference-75x75.png"), Step::ScannerReferenceForm,
                     "onScannerReferenceButtonPressed", UC, false, -1, "_label_26"),
        layoutButton("_iccScannerProfileButton", "_iccScannerProfileLabel", "ICC Profile", kLayoutProfileIcon,
                     Step::IccScannerProfile, "onScannerIccProfileButtonPressed", UC, false, -1, "_label_24"),
    };
    all.append(c);
  }
  {
    StepContainer c;
    c.name = QStringLiteral("_printerMeasureChartWidget");
    c.kinds = {WorkflowKind::MeasureChart, WorkflowKind::MeasureReferenceChart};
    c.layoutName = QStringLiteral("printMeasureGridLayout");
    // Step::Measurement is also the step of _measurementButton in the printer container.
    // doneMarkButtons returns both buttons for it, so changing the step here affects that lookup
    // too.
    c.buttons = {
        layoutButton("_btnDefineChart", "lblDefineChart", "Define Chart",
                     QStringLiteral(":/Qeg2style/workflowbuttons/IconPatchSet.png"), Step::DefineChart,
                     "onDefineChartButtonPressed", kLayoutNone, true, 0),
        layoutButton("_btnDefineMeasurement", "lblMeasurement", "Measurement",
                     QStringLiteral(":/IconMeasurementData.png"), Step::Measurement, "onDefineMeasurementButtonPressed",
                     UC, true, 2, "lblchartNext1"),
    };
    all.append(c);
  }
  {
    StepContainer c;
    c.name = QStringLiteral("_linkProfileWorkflowWidget");
    c.kinds = {WorkflowKind::DeviceLinkProfile};
    c.layoutName = QStringLiteral("linkProfilingGridLayout_2");
    // The label names do not follow the button names, so they cannot be derived from them and have
    // to be taken from this table.
    c.buttons = {
        layoutButton("_btnSourceProfile", "lblDefineChart_2", "Source", kLayoutProfileIcon, Step::SelectSourceProfile,
                     "onSourceProfileButtonPressed", UC | MI, false, 0),
        layoutButton("_btnDestinationProfile", "lblMeasurement_2", "Destination", kLayoutProfileIcon,
                     Step::SelectDestinationProfile, "onDestinationProfileButtonPressed", UC | MI, false, 2,
                     "lblchartNext1_2"),
        layoutButton("_btnLinkProfileSettings", "lblMeasurement_3", "Profile Settings",
                     QStringLiteral(":/Qeg2style/workflowbuttons/Profile-settings-75x75.png"),
                     Step::DeviceLinkProfileSettings, "onLinkProfileSettingsButtonPressed", UC | GR, false, 4,
                     "lblchartNext1_3"),
        layoutButton("_btnICCLinkProfile", "lblMeasurement_4", "Device Link", kLayoutProfileIcon,
                     Step::DeviceLinkProfile, "onICCLinkProfileButtonPressed", UC | MI, false, 6, "lblchartNext1_4"),
    };
    all.append(c);
  }
  {
    StepContainer c;
    c.name = QStringLiteral("_lanternaProfilesWidget");
    c.kinds = {WorkflowKind::LanternaLinkProfiles};
    c.layout = StepLayout::VerticalBox;
    c.layoutName = QStringLiteral("verticalLayout_4");
    c.buttonRow = c.labelRow = -1;
    // The empty slot name means that the press is not connected by name. The trailing space in the
    // caption is part of the text.
    c.buttons = {layoutButton("_lanternaManageProfilesButton", "_lanternaManageProfilesLabel", "Manage ",
                              QStringLiteral(":/Lanterna/tools.png"), Step::ManageLinkProfiles, "", UC, true)};
    all.append(c);
  }
  {
    StepContainer c;
    c.name = QStringLiteral("_lightingWorkflowWidget");
    c.kinds = {WorkflowKind::Lighting};
    c.layout = StepLayout::VerticalBox;
    c.layoutName = QStringLiteral("verticalLayout_10");
    c.buttonRow = c.labelRow = -1;
    c.buttons = {layoutButton("_lightingWorkflowButton", "_lightingWorkflowLabel", "Lighting",
                              QStringLiteral(":/Qeg2style/workflowbuttons/Lighting-settings-75x75.png"),
                              Step::LightingParameters, "", kLayoutNone, false)};
    all.append(c);
  }
  {
    StepContainer c;
    c.name = QStringLiteral("_patchSetEditorWidget");
    c.kinds = {WorkflowKind::PatchSetEditor};
    c.layoutName = QStringLiteral("testChartEditorGridLayout");
    c.buttons = {layoutButton("_btnPatchSetEditor", "lblPatchSetEditor", "Editor",
                              QStringLiteral(":/Qeg2style/workflowbuttons/IconPatchSet.png"), Step::PatchSetEditor,
                              "on_btnPatchSetEditorPressed", MI, false, 0)};
    all.append(c);
  }
  {
    StepContainer c;
    c.name = QStringLiteral("_loadCalibrationWorkflowWidget");
    c.kinds = {WorkflowKind::LoadCalibration};
    c.layoutName = QStringLiteral("loadButtonGrid");
    c.labelRow = 2;
    // Step::Unknown marks a button that is tied to no workflow step. doneMarkButtons and
    // updateWave have no case for it and return an empty list.
    c.buttons = {layoutButton("loadCalibrationButton", "loadCalibrationLabel", "Load", kLayoutCalibrationIcon,
                              Step::Unknown, "", kLayoutNone, false, 0)};
    all.append(c);
  }
  {
    StepContainer c;
    c.name = QStringLiteral("_advancedEditorWorkflowWidget");
    c.kinds = {WorkflowKind::AdvancedCalibrationEditor};
    c.layoutName = QStringLiteral("advancedEditorGrid");
    c.labelRow = 2;
    c.buttons = {layoutButton("btnAdvancedEdit", "lblAdvancedEdit", "Edit", kLayoutCalibrationIcon, Step::Unknown, "",
                              kLayoutNone, false, 0)};
    // The only button of this container gets its label keyword cleared, as the later buttons of
    // the Tarvo container do.
    c.buttons[0].labelKeyword = false;
    all.append(c);
  }
  {
    // Built and registered, but shown by no kind.
    StepContainer c;
    c.name = QStringLiteral("_lanternaMatchWorkflowWidget");
    // Kinds are not assigned, so containerForKind cannot return this container; it can be reached
    // through container, stepButton and containerOfButton.
    c.layout = StepLayout::BoxPerStep;
    c.layoutName = QStringLiteral("horizontalLayout_21");
    c.buttonRow = c.labelRow = -1;
    c.buttons = {
        layoutButton("_lanternaMatchSelectProfilesButton", "_lanternaMatchSelectProfilesLabel", "Selection",
                     QStringLiteral(":/Qeg2style/workflowbuttons/Data-Comparision-icon-75x75.png"), Step::Unknown, "",
                     kLayoutNone, true),
        layoutButton("_lanternaMatchCreateLinkProfileButton", "_lanternaMatchCreateLinkProfileLabel", "ICC Profile",
                     kLayoutProfileIcon, Step::Unknown, "", kLayoutNone, true, -1, "_label_20"),
    };
    all.append(c);
  }
  // The vector is complete at this point. stepContainers keeps it as a const static, so the
  // addresses of its elements stay fixed from then on.
  return all;
}

// Turns a braced list of literals into a QStringList and keeps order and duplicates. It makes the
// tables below short enough to compare with the container table by eye.
QStringList layoutNames(std::initializer_list<const char*> names) {
  QStringList list;
  for (const char* name : names)
    list << QString::fromLatin1(name);
  return list;
}

// Fills WidgetChange as an aggregate, so the arguments follow its member order: widget name, kind
// of change, new value. What the value holds depends on the kind of change: a caption for Text, a
// full resource path for Icon, a bare file name for PrefixedIcon.
WidgetChange layoutChange(const char* widget, WidgetChange::What what, const QString& value) {
  return WidgetChange{QString::fromLatin1(widget), what, value};
}

// Left-to-right names of the light-box buttons, built once and returned by reference. Callers use
// the position as well as the name: index 0 is the first test chart and index 4 the second. The
// list must therefore match the button order of _printerTransmissiveWorkflowWidget exactly, not
// its registration order.
const QStringList& layoutLightBoxButtons() {
  static const QStringList buttons = layoutNames(
      {"_transmissiveTestChartButton1", "_transmissiveLightSourceButton", "_transmissiveMeasurementButton1",
       "_transmissiveProfileSettingsButton", "_transmissiveTestChartButton2", "_transmissiveMeasurementButton2",
       "_transmissiveBacklightButton", "_transmissiveLightingButton", "_transmissiveIccProfileButton"});
  return buttons;
}

// The first n buttons of the light-box transmissive container, left to right.
QStringList layoutLightBoxFirst(int n) { return layoutLightBoxButtons().mid(0, n); }

}  // namespace

// Returns copies of the buttons in the order in which they are to be registered. Without an
// explicit order this is simply the visual order. Otherwise each listed name is looked up among
// the buttons: a name with no match adds nothing, a button that is not listed is left out, and a
// name listed twice would give its button twice.
QVector<StepButton> StepContainer::buttonsInRegistrationOrder() const {
  if (registrationOrder.isEmpty())
    return buttons;
  QVector<StepButton> ordered;
  // The outer loop runs over the names and the inner one over the buttons, so the result follows
  // registrationOrder. Swapping the loops would give the visual order back.
  for (const QString& name : registrationOrder)
    for (const StepButton& b : buttons)
      if (b.buttonName == name)
        ordered.append(b);
  return ordered;
}

// Single access point to the table. The function-local static is built on the first call, once
// even if several threads call at the same time, and is const afterwards. The lookups below can
// therefore return pointers into it that stay valid until the program shuts down.
const QVector<StepContainer>& stepContainers() {
  static const QVector<StepContainer> all = buildLayoutContainers();
  return all;
}

// Finds a container by its exact, case-sensitive name, or returns nullptr. kindLayout and
// resetState use the result for two fixed names without testing it, so renaming those containers
// in the table means renaming them there as well.
const StepContainer* container(const QString& name) {
  for (const StepContainer& c : stepContainers())
    if (c.name == name)
      return &c;
  return nullptr;
}

// Finds the container that serves a kind, or nullptr when none lists it. Several kinds may lead to
// the same container: DisplayProfile and ProjectorQA both give _displayWorkflowWidget, for
// example.
const StepContainer* containerForKind(WorkflowKind kind) {
  for (const StepContainer& c : stepContainers())
    if (c.kinds.contains(kind))
      return &c;
  return nullptr;
}

// Searches the buttons of all containers. Button names are unique across the table, which makes
// the result unambiguous; with a duplicate, the earlier container would win here and in
// containerOfButton alike.
const StepButton* stepButton(const QString& buttonName) {
  for (const StepContainer& c : stepContainers())
    for (const StepButton& b : c.buttons)
      if (b.buttonName == buttonName)
        return &b;
  return nullptr;
}

// Same search as stepButton, but it returns the surrounding container, so a caller who knows only
// a button name can get at its layout, rows and neighbours.
const StepContainer* containerOfButton(const QString& buttonName) {
  for (const StepContainer& c : stepContainers())
    for (const StepButton& b : c.buttons)
      if (b.buttonName == buttonName)
        return &c;
  return nullptr;
}

// Builds the description of one kind from scratch on each call. The switch fills in title,
// buttons, links and changes, and the lookup after it adds the container name. Fields a case does
// not mention keep the initial values of KindLayout, so an empty title, icon or default button is
// a valid result. A new kind needs a case here as well as an entry in the kinds of a container.
KindLayout kindLayout(WorkflowKind kind) {
  using W = WidgetChange::What;
  KindLayout k;
  k.kind = kind;
  const QString printerTitle = QStringLiteral("Printer Profiling Workflow");
  // These lists are shared by the cases below. Display and projector kinds use the same buttons,
  // so one list serves both, and the basic variants leave out profile settings and patch set.
  const QStringList displayProfiling =
      layoutNames({"_displayProfileOptionsButton", "_displayProfileSettingsButton", "_displayPatchSetButton",
                   "_displayPatchesMeasurementButton", "_iccDisplayProfileButton"});
  const QStringList displayBasic =
      layoutNames({"_displayProfileOptionsButton", "_displayPatchesMeasurementButton", "_iccDisplayProfileButton"});
  const QStringList displayQA = layoutNames(
      {"_displayQAReferenceButton", "_displayPatchesMeasurementButton", "_displayQAReportButton", "_displayQATrendsButton"});
  // Puts the display look back after a projector kind. resetState lists the display buttons
  // without icons, so after ProjectorProfile the measurement button would keep its projector icon
  // if these changes were missing. The same goes for the Projector Settings caption.
  const QVector<WidgetChange> displayIcons = {
      layoutChange("_displayPatchSetButton", W::PrefixedIcon, QStringLiteral("IconPatchSet.png")),
      layoutChange("_displayProfileOptionsButton", W::PrefixedIcon, QStringLiteral("Display-Profiling-Opt-75x75.png")),
      layoutChange("_displayProfileSettingsButton", W::PrefixedIcon, QStringLiteral("Profile-settings-75x75.png")),
      layoutChange("_displayPatchesMeasurementButton", W::PrefixedIcon,
                   QStringLiteral("Display-Measurement-75x75.png")),
      layoutChange("_displayProfileOptionsLabel", W::Text, QStringLiteral("Display Settings"))};
  // Only the widgets that differ for projectors are listed. Each of them needs a counterpart in
  // displayIcons, or the projector version would stay in place after a switch back. These use Icon
  // with full paths, because the files are not in the workflowbuttons folder.
  const QVector<WidgetChange> projectorIcons = {
      layoutChange("_displayProfileOptionsButton", W::Icon,
                   QStringLiteral(":/Qeg2style/Projector-Profiling-Opt-75x75.png")),
      layoutChange("_displayPatchesMeasurementButton", W::Icon,
                   QStringLiteral(":/Qeg2style/Projector-Measurement-75x75.png")),
      layoutChange("_displayProfileOptionsLabel", W::Text, QStringLiteral("Projector Settings"))};
  const QStringList bothPrinterLinks = layoutNames({"_iterativeProcessButton", "_linkToHoleyCheckerButton"});

  switch (kind) {
    case WorkflowKind::DisplayProfile:
    case WorkflowKind::BasicDisplayProfile:
      k.title = QStringLiteral("Display Profiling Workflow");
      k.titleIcon = QStringLiteral(":/Display-icon-16x16.png");
      // The basic kind shows three steps instead of five, and it gets no QA link. The changes
      // still cover all the buttons, including those that the basic kind leaves out.
      k.shownButtons = kind == WorkflowKind::DisplayProfile ? displayProfiling : displayBasic;
      if (kind == WorkflowKind::DisplayProfile)
        k.shownLinks = layoutNames({"_displayQAButton"});
      k.changes = displayIcons;
      k.defaultButton = QStringLiteral("_displayProfileOptionsButton");
      break;
    case WorkflowKind::ProjectorProfile:
    case WorkflowKind::BasicProjectorProfile:
      k.title = QStringLiteral("Projector Profiling Workflow");
      k.titleIcon = QStringLiteral(":/Projector-icon-16x16.png");
      k.shownButtons = kind == WorkflowKind::ProjectorProfile ? displayProfiling : displayBasic;
      k.changes = projectorIcons;
      k.defaultButton = QStringLiteral("_displayProfileOptionsButton");
      break;
    case WorkflowKind::PrinterProfileEasy:
    case WorkflowKind::PrinterProfileVariant1:
    case WorkflowKind::PrinterProfileVariant2:
    case WorkflowKind::PrinterProfileVariant3:
      k.title = printerTitle;
      // The easy kind has a lighting step that the three variants lack. With arrows taken from
      // arrowsBetween, the easy kind gets _label_1, _label_3 and _label_5, and the variants get
      // _label_1 and _label_5.
      k.shownButtons = kind == WorkflowKind::PrinterProfileEasy
                           ? layoutNames({"_easyModePrinterSelectButton", "_measurementButton", "_lightingButton",
                                          "_iccProfileButton"})
                           : layoutNames({"_easyModePrinterSelectButton", "_measurementButton", "_iccProfileButton"});
      k.defaultButton = QStringLiteral("_easyModePrinterSelectButton");
      break;
    case WorkflowKind::PrinterProfilePro:
      // The title icon stays empty for the printer profiling kinds. colorSpaceTitleIcon offers an
      // RGB or CMYK icon according to the colour space, which is not known here.
      k.title = printerTitle;
      k.shownButtons = layoutNames({"_patchSetButton", "_testChartButton", "_measurementButton", "_lightingButton",
                                    "_profileSettingsButton", "_iccProfileButton"});
      k.shownLinks = bothPrinterLinks;
      k.defaultButton = QStringLiteral("_patchSetButton");
      break;
    case WorkflowKind::PrinterProfileOptimization:
      k.title = QStringLiteral("Printer Profile Optimization Workflow");
      k.shownButtons =
          layoutNames({"_patchSetButton", "_testChartButton", "_measurementButton", "_iccProfileButton"});
      k.defaultButton = QStringLiteral("_patchSetButton");
      break;
    case WorkflowKind::PrinterProfileREZ:
      k.title = QStringLiteral("Printer Profiling Workflow - Optical Brightener Correction (REZ)");
      // The professional steps plus the REZ step, placed between measurement and lighting as in
      // the container.
      k.shownButtons = layoutNames({"_patchSetButton", "_testChartButton", "_measurementButton", "_rezButton",
                                    "_lightingButton", "_profileSettingsButton", "_iccProfileButton"});
      k.shownLinks = bothPrinterLinks;
      k.defaultButton = QStringLiteral("_patchSetButton");
      break;
    case WorkflowKind::PrinterProfileLinearization:
      k.title = QStringLiteral("Printer Linearization Workflow");
      k.shownButtons =
          layoutNames({"_patchSetButton", "_testChartButton", "_measurementButton", "_linearizationButton"});
      k.shownLinks = layoutNames({"_iterativeProcessButton"});
      // Replaces the caption of the iteration link, as it leads on to a different task here.
      // resetState sets the usual text again, so other printer kinds do not need an opposite
      // change.
      k.changes = {layoutChange("_iterativeLabel", W::Text, QStringLiteral("Create profile\n with linearization"))};
      k.defaultButton = QStringLiteral("_patchSetButton");
      break;
    case WorkflowKind::DisplayQA:
      k.title = QStringLiteral("Display QA Workflow");
      k.titleIcon = QStringLiteral(":/DisplayQA-icon-16x16.png");
      k.shownButtons = displayQA;
      k.shownLinks = layoutNames({"_displayButton"});
      // The projector link is kept in a list of its own instead of shownLinks, so a caller can
      // treat it separately. ProjectorQA, in contrast, puts both links in shownLinks.
      k.projectorWorkflowLinks = layoutNames({"_projectorButton"});
      // The measurement icon is the important entry: ProjectorQA and the projector profiling kinds
      // replace it, and resetState does not restore it.
      k.changes = {
          layoutChange("_displayQAReferenceButton", W::PrefixedIcon, QStringLiteral("PrinterQA-reference-75x75.png")),
          layoutChange("_displayPatchesMeasurementButton", W::PrefixedIcon,
                       QStringLiteral("Display-Measurement-75x75.png")),
          layoutChange("_displayQAReportButton", W::PrefixedIcon, QStringLiteral("QAreport-icon-75x75.png")),
          layoutChange("_displayQATrendsButton", W::PrefixedIcon, QStringLiteral("Trending-icon-75x75.png"))};
      k.defaultButton = QStringLiteral("_displayQAReferenceButton");
      break;
    case WorkflowKind::DisplayUniformity:
      k.title = QStringLiteral("Display Uniformity Workflow");
      k.titleIcon = QStringLiteral(":/DisplayQA-icon-16x16.png");
      k.shownButtons = layoutNames({"_displayUniformitySelectButton", "_displayUniformityMeasurementButton",
                                    "_displayUniformityResultsButton"});
      k.changes = {
          layoutChange("_displayUniformitySelectButton", W::PrefixedIcon,
                       QStringLiteral("PhotoButtonDisplayHover.png")),
          layoutChange("_displayUniformityMeasurementButton", W::PrefixedIcon,
                       QStringLiteral("Display-Measurement-75x75.png")),
          layoutChange("_displayUniformityResultsButton", W::PrefixedIcon, QStringLiteral("IconQAReport.png"))};
      k.defaultButton = QStringLiteral("_displayUniformitySelectButton");
      break;
    case WorkflowKind::ProjectorQA:
      k.title = QStringLiteral("Projector QA Workflow");
      k.titleIcon = QStringLiteral(":/Projector-icon-16x16.png");
      k.shownButtons = displayQA;
      k.shownLinks = layoutNames({"_displayButton", "_projectorButton"});
      // Only the measurement button has a projector version among the QA steps. The display kinds
      // set this icon back through their own changes.
      k.changes = {layoutChange("_displayPatchesMeasurementButton", W::Icon,
                                QStringLiteral(":/Qeg2style/Projector-Measurement-75x75.png"))};
      k.defaultButton = QStringLiteral("_displayQAReferenceButton");
      break;
    case WorkflowKind::PrinterQA:
      k.title = QStringLiteral("Printer QA Workflow");
      k.titleIcon = QStringLiteral(":/PrinterQA-icon-16x16.png");
      k.shownButtons = layoutNames({"_patchSetButton", "_testChartButton", "_measurementButton",
                                    "_printerQAReferenceButton", "_qaReportButton"});
      // The same texts as the strings factory's control-wedge and wedge-layout names.
      k.changes = {layoutChange("_patchSetLabel", W::Text, QStringLiteral("Control Wedge")),
                   layoutChange("_testChartLabel", W::Text, QStringLiteral("Wedge Layout")),
                   layoutChange("_testChartButton", W::Icon, QStringLiteral(":/ControlWedge-75x75.png"))};
      k.defaultButton = QStringLiteral("_patchSetButton");
      break;
    case WorkflowKind::TabulaProof:
      k.title = QStringLiteral("Tabula Proof Workflow");
      k.titleIcon = QStringLiteral(":/Tabula-PROOF-icon-16x16.png");
      k.shownButtons = layoutNames({"_holeyCheckerButton"});
      k.defaultButton = QStringLiteral("_holeyCheckerButton");
      break;
    case WorkflowKind::DataAnalysis:
      k.title = QStringLiteral("Data Analysis Workflow");
      k.titleIcon = QStringLiteral(":/Data-Comparision-icon-16x16.png");
      k.shownButtons = layoutNames({"_dataSetAButton", "_dataSetBButton", "_comparisonButton"});
      k.defaultButton = QStringLiteral("_dataSetAButton");
      break;
    case WorkflowKind::BasicScannerProfile:
    case WorkflowKind::ScannerProfile:
      k.title = QStringLiteral("Scanner Profiling Workflow");
      k.titleIcon = QStringLiteral(":/Tabula-PROOF-icon-16x16.png");
      // No default button is set for the scanner kinds, so defaultButton stays empty and a caller
      // has to cope with a layout that preselects nothing.
      k.shownButtons = layoutNames({"_scannerLoadTargetButton", "_scannerReferenceButton", "_iccScannerProfileButton"});
      break;
    case WorkflowKind::MeasureChart:
    case WorkflowKind::MeasureReferenceChart:
      k.title = kind == WorkflowKind::MeasureChart ? QStringLiteral("Measure Chart Workflow")
                                                   : QStringLiteral("Measure Reference Chart Workflow");
      k.shownButtons = layoutNames({"_btnDefineChart", "_btnDefineMeasurement"});
      k.defaultButton = QStringLiteral("_btnDefineChart");
      break;
    case WorkflowKind::DeviceLinkProfile:
      k.title = QStringLiteral("Device Link Profiling Workflow");
      k.shownButtons = layoutNames(
          {"_btnSourceProfile", "_btnDestinationProfile", "_btnLinkProfileSettings", "_btnICCLinkProfile"});
      k.defaultButton = QStringLiteral("_btnSourceProfile");
      break;
    case WorkflowKind::LanternaLinkProfiles:
      k.shownButtons = layoutNames({"_lanternaManageProfilesButton"});
      // The kind has a container and one visible button but locked buttons and no title. Unlike
      // the default case it leaves the switch with break, so its container name is still filled
      // in.
      k.buttonsLocked = true;
      break;
    case WorkflowKind::Lighting:
      k.title = QStringLiteral("Lighting Workflow");
      k.titleIcon = QStringLiteral(":/Lighting-Param-icon-16x16.png");
      k.shownButtons = layoutNames({"_lightingWorkflowButton"});
      break;
    case WorkflowKind::PatchSetEditor:
      k.title = QStringLiteral("Patch Set Editor Workflow");
      k.titleIcon = QStringLiteral(":/Printer-CMYK-icon-16x16.png");
      k.shownButtons = layoutNames({"_btnPatchSetEditor"});
      k.defaultButton = QStringLiteral("_btnPatchSetEditor");
      break;
    case WorkflowKind::LoadCalibration:
      k.title = QStringLiteral("Load Calibration Workflow");
      k.titleIcon = QStringLiteral(":/Halvern/Save_Load_C_16x16.png");
      k.shownButtons = layoutNames({"loadCalibrationButton"});
      break;
    case WorkflowKind::AdvancedCalibrationEditor:
      k.title = QStringLiteral("Advanced Calibration Editor Workflow");
      k.titleIcon = QStringLiteral(":/Halvern/Save_Load_C_16x16.png");
      k.shownButtons = layoutNames({"btnAdvancedEdit"});
      break;
    case WorkflowKind::PrinterTransmissiveProfile:
      k.title = QStringLiteral("Transmissive Profiling with ZaDav 3 PLUS");
      k.titleIcon = QStringLiteral(":/Transmissive/TransmissiveIcon_16x16.png");
      // Uses the shared list instead of repeating the names, so the shown buttons cannot differ
      // from those used for waves and drop targets.
      k.shownButtons = layoutLightBoxButtons();
      k.defaultButton = QStringLiteral("_transmissiveTestChartButton1");
      // resetState has no entries for the transmissive containers, which serve one kind each and
      // are not changed by others. Both transmissive kinds therefore ask to be shown without the
      // reset.
      k.resetBefore = false;
      break;
    case WorkflowKind::PrinterTarvoTransmissiveProfile: {
      k.title = QStringLiteral("Transmissive Profiling with QeTarvo 3 PLUS");
      k.titleIcon = QStringLiteral(":/Transmissive/TransmissiveIcon_16x16.png");
      // Takes the names straight from the container, so a button added there appears here without
      // further work. The pointer is used without a null test and relies on the container name
      // being spelled the same in the table.
      for (const StepButton& b : container(QStringLiteral("_TarvoTransmissiveWorkflowWidget"))->buttons)
        k.shownButtons << b.buttonName;
      k.defaultButton = QStringLiteral("_tarvoTransPatchSet");
      k.resetBefore = false;
      break;
    }
    default:
      // A kind without a case gets locked buttons and returns at once. Only kind and buttonsLocked
      // are set, and the container name stays empty even if a container were to list the kind.
      k.buttonsLocked = true;
      return k;
  }
  // The name is looked up instead of being written in each case, so the link between kinds and
  // containers is kept in one place. With no match, containerName stays empty.
  if (const StepContainer* c = containerForKind(kind))
    k.containerName = c->name;
  return k;
}

// Collects the arrows that belong between the visible buttons. It follows the order of the
// container, not that of shownButtons, and ignores names the container does not have. For
// PrinterProfilePro the patch set comes first, so its _label_19 is skipped and the result is
// _label_4, _label_1, _label_3, _label_2, _label_5. No visible button, or a single one, gives an
// empty list.
QStringList arrowsBetween(const StepContainer& container, const QStringList& shownButtons) {
  QStringList arrows;
  bool first = true;
  for (const StepButton& b : container.buttons) {
    if (!shownButtons.contains(b.buttonName))
      continue;
    // Two reasons to add nothing: the first visible button has no visible neighbour to its left,
    // and some buttons have no arrow at all. DisplayQA shows four buttons but gets two arrows,
    // because neither the reference nor the report button names one.
    if (!first && !b.arrowBefore.isEmpty())
      arrows << b.arrowBefore;
    // Cleared after any visible button, with or without an arrow. If it were cleared only when an
    // arrow was added, the second visible button could lose its arrow.
    first = false;
  }
  return arrows;
}

// Picks a title icon by colour space: 0 gives the RGB icon and any other value, negative ones
// included, the CMYK icon. The transmissive kinds are tested first and keep their own icon
// whatever the colour space, the same one that kindLayout sets for them.
QString colorSpaceTitleIcon(WorkflowKind kind, int colorSpace) {
  if (kind == WorkflowKind::PrinterTransmissiveProfile || kind == WorkflowKind::PrinterTarvoTransmissiveProfile)
    return QStringLiteral(":/Transmissive/TransmissiveIcon_16x16.png");
  return colorSpace == 0 ? QStringLiteral(":/Printer-RGB-icon-16x16.png")
                         : QStringLiteral(":/Printer-CMYK-icon-16x16.png");
}

// Base state that undoes what single kinds do to the shared widgets. Each entry names a widget
// with its visibility, check state, text and icon. It leaves visible the printer steps that
// PrinterProfilePro uses. The list is built once, on the first call, and reads the container
// table, so that table is built first if needed.
const QVector<ResetEntry>& resetState() {
  static const QVector<ResetEntry> entries = [] {
    using V = ResetEntry::Visibility;
    using C = ResetEntry::Check;
    QVector<ResetEntry> list;
    // The defaults keep the rows short: the check state is Keep, and text and icon are null
    // strings unless given. The name is copied into a QString, so the pointer has to be valid only
    // during the call.
    auto add = [&list](const char* name, V v, C c = C::Keep, const QString& text = QString(),
                       const QString& icon = QString()) {
      list.append(ResetEntry{QString::fromLatin1(name), v, c, text, icon});
    };
    // Printer container.
    add("_easyModePrinterSelectButton", V::Hide);
    add("_easyModePrinterSelectLabel", V::Hide);
    for (const char* name : {"_printerQAReferenceButton", "_printerQAReferenceLabel", "_label_6",
                             "_linearizationButton", "_linearizationLabel", "_label_13", "_rezButton",
                             "_rezParametersLabel", "_label_9", "_qaReportButton", "_qaReportLabel", "_label_11"})
      add(name, V::Hide);
    // Checked to match the default button of the professional, optimization, REZ, linearization
    // and QA kinds.
    add("_patchSetButton", V::Show, C::Checked);
    add("_patchSetLabel", V::Show, C::Keep, QStringLiteral("Patch Set"));
    add("_label_19", V::Show);
    // Restores the icon that PrinterQA replaces with the control wedge. The captions of the patch
    // set and test chart labels are given for the same reason.
    add("_testChartButton", V::Show, C::Keep, QString(), QStringLiteral(":/IconTestChart.png"));
    add("_testChartLabel", V::Show, C::Keep, QStringLiteral("Test Chart"));
    add("_label_4", V::Show);
    for (const char* name : {"_measurementButton", "_measurementLabel", "_label_1", "_lightingButton",
                             "_lightingLabel", "_label_3", "_profileSettingsButton", "_profileSettingsLabel",
                             "_label_2", "_iccProfileButton", "_iccProfileLabel", "_label_5"})
      add(name, V::Show);
    add("_iterativeProcessButton", V::Show);
    // Undoes the caption set by the linearization kind. The line break is part of the text.
    add("_iterativeLabel", V::Show, C::Keep, QStringLiteral("2nd iteration\nof profile"));
    add("_linkToHoleyCheckerButton", V::Show);
    add("_linkToHoleyCheckerLabel", V::Show);
    // Proof container.
    add("_holeyCheckerButton", V::Hide, C::Unchecked);
    // Define-chart container.
    add("_btnDefineChart", V::Show);
    add("_btnDefineMeasurement", V::Show);
    // Display container: every step, caption and arrow, and the link panel
    // (whose links keep their own visibility).
    for (const StepButton& b : container(QStringLiteral("_displayWorkflowWidget"))->buttons) {
      // The temporary byte array lives until the end of the whole statement, long enough for the
      // name to be copied. With eight steps, eight captions and five arrows, this loop adds 21
      // entries. Neither icons nor texts are among them, so kindLayout has to restore those
      // itself.
      add(b.buttonName.toLatin1().constData(), V::Show);
      add(b.labelName.toLatin1().constData(), V::Show);
      if (!b.arrowBefore.isEmpty())
        add(b.arrowBefore.toLatin1().constData(), V::Show);
    }
    add("_displayQAWidget", V::Show);
    // Device-link container.
    add("_btnSourceProfile", V::Keep, C::Checked);
    add("_btnDestinationProfile", V::Keep, C::Unchecked);
    add("_btnLinkProfileSettings", V::Keep, C::Unchecked);
    add("_btnICCLinkProfile", V::Keep, C::Unchecked);
    return list;
  }();
  return entries;
}

// Names the buttons that carry the done mark of a step. Steps that share a button, such as the
// four display and projector measurements, return the same name. Step::Measurement returns two,
// one in the printer container and one in the chart container. A step without a case gives an
// empty list.
QStringList doneMarkButtons(Step step) {
  switch (step) {
    case Step::EasyModePrinterSelect: return layoutNames({"_easyModePrinterSelectButton"});
    case Step::PatchSet: return layoutNames({"_patchSetButton"});
    case Step::TestChart: return layoutNames({"_testChartButton"});
    case Step::Measurement: return layoutNames({"_measurementButton", "_btnDefineMeasurement"});
    case Step::PrinterQAReference: return layoutNames({"_printerQAReferenceButton"});
    case Step::Linearization: return layoutNames({"_linearizationButton"});
    case Step::REZ: return layoutNames({"_rezButton"});
    case Step::ProfileSettings: return layoutNames({"_profileSettingsButton"});
    case Step::IccProfile: return layoutNames({"_iccProfileButton"});
    case Step::DisplayProfileOptions:
    case Step::ProjectorProfileOptions: return layoutNames({"_displayProfileOptionsButton"});
    case Step::DisplayProfileSettings: return layoutNames({"_displayProfileSettingsButton"});
    case Step::MonitorPatchSet:
    case Step::ProjectorPatchSet: return layoutNames({"_displayPatchSetButton"});
    case Step::DisplayMeasurement:
    case Step::ProjectorMeasurement:
    case Step::DisplayQAMeasurement:
    case Step::ProjectorQAMeasurement: return layoutNames({"_displayPatchesMeasurementButton"});
    case Step::IccDisplayProfile:
    case Step::IccProjectorProfile: return layoutNames({"_iccDisplayProfileButton"});
    case Step::DisplayUniformity: return layoutNames({"_displayUniformitySelectButton"});
    case Step::DisplayUniformityMeasurement: return layoutNames({"_displayUniformityMeasurementButton"});
    case Step::DataSetA: return layoutNames({"_dataSetAButton"});
    case Step::DataSetB: return layoutNames({"_dataSetBButton"});
    case Step::DeviceLinkProfile: return layoutNames({"_btnICCLinkProfile"});
    case Step::SelectDestinationProfile: return layoutNames({"_btnDestinationProfile"});
    case Step::SelectSourceProfile: return layoutNames({"_btnSourceProfile"});
    case Step::ScannerLoadTargetForm: return layoutNames({"_scannerLoadTargetButton"});
    case Step::ScannerReferenceForm: return layoutNames({"_scannerReferenceButton"});
    case Step::IccScannerProfile: return layoutNames({"_iccScannerProfileButton"});
    default: return {};
  }
}

// Lists the buttons that are animated when a step is updated, each with its duration. The button
// of the step itself gets 1600, and the steps leading up to it get shorter times that grow from
// left to right: a test chart gives 1200 for the patch set and 1600 for itself. The list can name
// buttons the current kind does not show, because the kind is not known here. A step without a
// case gives an empty list.
QVector<WaveEntry> updateWave(Step step) {
  auto wave = [](std::initializer_list<std::pair<const char*, int>> entries) {
    QVector<WaveEntry> list;
    for (const auto& e : entries)
      list.append(WaveEntry{QString::fromLatin1(e.first), e.second});
    return list;
  };
  // The light-box transmissive buttons left to right with their durations.
  auto lightBox = [](std::initializer_list<int> durations) {
    QVector<WaveEntry> list;
    const QStringList& names = layoutLightBoxButtons();
    int i = 0;
    for (int d : durations)
      list.append(WaveEntry{names.at(i++), d});
    return list;
  };
  switch (step) {
    case Step::Tabula: return wave({{"_holeyCheckerButton", 1600}});
    case Step::PatchSet: return wave({{"_patchSetButton", 1600}});
    case Step::TestChart: return wave({{"_patchSetButton", 1200}, {"_testChartButton", 1600}});
    case Step::Measurement:
      return wave({{"_patchSetButton", 960}, {"_testChartButton", 1280}, {"_measurementButton", 1600}});
    case Step::Linearization:
      return wave({{"_patchSetButton", 1120}, {"_testChartButton", 1280}, {"_measurementButton", 1440},
                   {"_linearizationButton", 1600}});
    case Step::REZ:
      return wave({{"_patchSetButton", 1120}, {"_testChartButton", 1280}, {"_measurementButton", 1440},
                   {"_rezButton", 1600}});
    case Step::LightingParameters: return wave({{"_lightingButton", 1600}});
    case Step::ProfileSettings: return wave({{"_profileSettingsButton", 1600}});
    case Step::IccProfile:
      // Covers two chains in one list. The first seven entries lead to the ICC profile button; the
      // last two start again at 1440 and lead to the QA report button, so both final buttons end
      // at 1600.
      return wave({{"_patchSetButton", 640}, {"_testChartButton", 800}, {"_measurementButton", 960},
                   {"_rezButton", 1120}, {"_lightingButton", 1280}, {"_profileSettingsButton", 1440},
                   {"_iccProfileButton", 1600}, {"_printerQAReferenceButton", 1440}, {"_qaReportButton", 1600}});
    case Step::DisplayProfileOptions:
    case Step::ProjectorProfileOptions: return wave({{"_displayProfileOptionsButton", 1600}});
    case Step::DisplayProfileSettings:
    case Step::ProjectorProfileSettings: return wave({{"_displayProfileSettingsButton", 1600}});
    case Step::MonitorPatchSet:
    case Step::ProjectorPatchSet: return wave({{"_displayPatchSetButton", 1600}});
    case Step::DisplayMeasurement:
    case Step::ProjectorMeasurement:
    case Step::DisplayQAMeasurement:
    case Step::ProjectorQAMeasurement: return wave({{"_displayPatchesMeasurementButton", 1600}});
    case Step::IccDisplayProfile:
    case Step::IccProjectorProfile:
      return wave({{"_displayProfileOptionsButton", 960}, {"_displayProfileSettingsButton", 1120},
                   {"_displayPatchSetButton", 1280}, {"_displayPatchesMeasurementButton", 1440},
                   {"_iccDisplayProfileButton", 1600}});
    case Step::DisplayQAReference:
    case Step::ProjectorQAReference: return wave({{"_displayQAReferenceButton", 1600}});
    case Step::DataSetA: return wave({{"_dataSetAButton", 1600}});
    case Step::DataSetB: return wave({{"_dataSetBButton", 1600}});
    case Step::DeviceLinkProfile:
      return wave({{"_btnSourceProfile", 960}, {"_btnDestinationProfile", 1120}, {"_btnLinkProfileSettings", 1280},
                   {"_btnICCLinkProfile", 1600}});
    case Step::DeviceLinkProfileSettings: return wave({{"_btnLinkProfileSettings", 1600}});
    case Step::SelectDestinationProfile: return wave({{"_btnDestinationProfile", 1600}});
    case Step::SelectSourceProfile: return wave({{"_btnSourceProfile", 1600}});
    case Step::TransmissiveTestChart1: return lightBox({1600});
    case Step::TransmissiveLightSource: return lightBox({1120, 1600});
    case Step::TransmissiveMeasurement1: return lightBox({1120, 1280, 1600});
    // Written with a name instead of lightBox, because only this button takes part and lightBox
    // cannot skip the three buttons before it. The lighting step below does the same.
    case Step::TransmissiveProfileSettings: return wave({{"_transmissiveProfileSettingsButton", 1600}});
    case Step::TransmissiveTestChart2: return lightBox({640, 800, 960, 1120, 1600});
    case Step::TransmissiveMeasurement2: return lightBox({640, 800, 960, 1120, 1280, 1600});
    case Step::TransmissiveBacklight: return lightBox({480, 640, 800, 960, 1120, 1280, 1600});
    case Step::TransmissiveLighting: return wave({{"_transmissiveLightingButton", 1600}});
    case Step::TransmissiveIccProfile: return lightBox({320, 480, 640, 800, 960, 1120, 1280, 1440, 1600});
    default: return {};
  }
}

// Tells which buttons accept an asset of the given type. The two empty-looking results differ:
// nullopt means that the type has no rule at all, as for 4 and 18, while an empty list means that
// the type has a rule but no target in this kind, as for type 7 with PrinterProfileREZ. Callers
// have to test the optional before the list. The result names buttons without checking that the
// kind shows them.
std::optional<QStringList> dropTargets(int assetType, WorkflowKind kind) {
  const QStringList editor = layoutNames({"_btnPatchSetEditor"});
  const QStringList defineChart = layoutNames({"_btnDefineChart", "_btnDefineMeasurement"});
  const QStringList dataSets = layoutNames({"_dataSetAButton", "_dataSetBButton"});
  const QStringList printerChart = layoutNames({"_patchSetButton", "_testChartButton", "_measurementButton"});
  switch (assetType) {
    case 0: return layoutNames({"_btnSourceProfile"});
    case 1: return layoutNames({"_btnSourceProfile", "_btnDestinationProfile"});
    case 2: return layoutNames({"_btnICCLinkProfile"});
    case 3:
      // Each branch of this inner switch returns, including its default, so control cannot fall
      // into the next asset type. A new branch has to return as well.
      switch (kind) {
        case WorkflowKind::DisplayProfile:
          return layoutNames({"_displayProfileOptionsButton", "_displayProfileSettingsButton", "_displayPatchSetButton",
                              "_displayPatchesMeasurementButton", "_iccDisplayProfileButton"});
        case WorkflowKind::PrinterProfileOptimization: return layoutNames({"_patchSetButton"});
        case WorkflowKind::TabulaProof: return layoutNames({"_holeyCheckerButton"});
        case WorkflowKind::DataAnalysis: return dataSets;
        case WorkflowKind::MeasureChart:
        case WorkflowKind::MeasureReferenceChart: return defineChart;
        case WorkflowKind::PatchSetEditor: return editor;
        case WorkflowKind::PrinterTransmissiveProfile: return layoutLightBoxButtons();
        default:
          // General answer for the remaining kinds. It mixes buttons from the printer, display and
          // light-box containers, which no single kind shows together, so only those on screen
          // matter.
          return layoutNames({"_patchSetButton", "_testChartButton", "_measurementButton", "_rezButton",
                              "_lightingButton", "_profileSettingsButton", "_displayProfileOptionsButton",
                              "_displayProfileSettingsButton", "_displayPatchSetButton",
                              "_displayPatchesMeasurementButton", "_iccProfileButton", "_iccDisplayProfileButton",
                              "_printerQAReferenceButton", "_qaReportButton", "_transmissiveIccProfileButton"});
      }
    case 5: return kind == WorkflowKind::PatchSetEditor ? editor : layoutNames({"_patchSetButton"});
    case 6:
      // The editor kind is tested first because it has one button and none of the printer buttons
      // named below. PrinterQA narrows the targets to the test chart, and all other kinds accept
      // the patch set button too.
      if (kind == WorkflowKind::PatchSetEditor)
        return editor;
      if (kind == WorkflowKind::PrinterQA)
        return layoutNames({"_testChartButton"});
      return layoutNames({"_patchSetButton", "_testChartButton"});
    case 7:
      switch (kind) {
        case WorkflowKind::DisplayProfile: return layoutNames({"_displayPatchSetButton"});
        case WorkflowKind::PrinterProfilePro:
        case WorkflowKind::PrinterQA: return printerChart;
        case WorkflowKind::DisplayQA:
        case WorkflowKind::ProjectorQA: return layoutNames({"_displayQAReferenceButton"});
        case WorkflowKind::DataAnalysis: return dataSets;
        case WorkflowKind::MeasureChart:
        case WorkflowKind::MeasureReferenceChart: return defineChart;
        case WorkflowKind::PatchSetEditor: return editor;
        // A deliberate empty list, not nullopt: the type is handled, but this kind has no place
        // for it.
        default: return QStringList();
      }
    case 8: return layoutNames({"_printerQAReferenceButton"});
    case 9: return layoutNames({"_linearizationButton"});
    // The three chart steps plus the REZ step, joined into a new list; printerChart itself is not
    // changed.
    case 10: return printerChart + layoutNames({"_rezButton"});
    case 11:
      // The light-box kind has lighting and profile settings buttons of its own, so types 11 and
      // 12 choose between two widgets for the same purpose.
      return kind == WorkflowKind::PrinterTransmissiveProfile ? layoutNames({"_transmissiveLightingButton"})
                                                              : layoutNames({"_lightingButton"});
    case 12:
      return kind == WorkflowKind::PrinterTransmissiveProfile ? layoutNames({"_transmissiveProfileSettingsButton"})
                                                              : layoutNames({"_profileSettingsButton"});
    case 13: return layoutNames({"_btnLinkProfileSettings"});
    case 14: return layoutNames({"_displayProfileOptionsButton"});
    case 15: return layoutNames({"_displayProfileSettingsButton"});
    case 16: return layoutNames({"_displayPatchSetButton"});
    case 17: return layoutNames({"_displayPatchesMeasurementButton"});
    // Types 19 to 24 accept the drop on the buttons from the left up to a certain step. The counts
    // are positions in layoutLightBoxButtons: 1 ends at the first test chart, 2 at the light
    // source, 3 at the first measurement, 5 at the second test chart, 6 at the second measurement
    // and 7 at the backlight. A button inserted in that list shifts these counts.
    case 19: return layoutLightBoxFirst(1);
    case 20: return layoutLightBoxFirst(5);
    case 21: return layoutLightBoxFirst(2);
    case 22: return layoutLightBoxFirst(7);
    case 23: return layoutLightBoxFirst(3);
    case 24: return layoutLightBoxFirst(6);
    default: return std::nullopt;
  }
}

// Translates a measurement step into the variant that belongs to the current kind, so code
// registered with one step works for all display and projector kinds. For example,
// DisplayMeasurement under ProjectorQA becomes ProjectorQAMeasurement. Applying it twice with the
// same kind gives the same result as once.
Step retargetedStep(Step step, WorkflowKind kind) {
  // The measurement steps of the display kinds, one button for all.
  if (step != Step::DisplayMeasurement && step != Step::ProjectorMeasurement && step != Step::DisplayQAMeasurement &&
      step != Step::DisplayUniformityMeasurement && step != Step::ProjectorQAMeasurement)
    return step;
  switch (kind) {
    case WorkflowKind::DisplayProfile:
    case WorkflowKind::BasicDisplayProfile: return Step::DisplayMeasurement;
    case WorkflowKind::ProjectorProfile:
    case WorkflowKind::BasicProjectorProfile: return Step::ProjectorMeasurement;
    case WorkflowKind::DisplayQA: return Step::DisplayQAMeasurement;
    case WorkflowKind::DisplayUniformity: return Step::DisplayUniformityMeasurement;
    case WorkflowKind::ProjectorQA: return Step::ProjectorQAMeasurement;
    // Kinds with no display or projector measurement, such as the printer kinds, keep the step
    // they were given.
    default: return step;
  }
}

}  // namespace WorkflowViewLayouts
