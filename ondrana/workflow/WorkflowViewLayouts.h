#pragma once
// The tables of the workflow pane, as plain data: the step containers with
// their step buttons left to right, what each workflow kind shows, the state
// restored before a kind change, which button carries a step's done mark,
// which buttons turn for a step's update wave and which buttons take each
// kind of dragged asset. The pane builds its form and applies a kind from
// these tables; nothing here makes a widget.

#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace WorkflowViewLayouts {

// The picture of the arrows between consecutive steps and of the link buttons.
extern const QString kArrowIcon;
extern const QString kLinkButtonIcon;
// The style keywords of the form.
extern const QString kLabelKeyword;       // "workflowlabel"
extern const QString kLinkLabelKeyword;   // "link_label"
extern const QString kLinkButtonKeyword;  // "link_button"
// The form's own exclusive group of step buttons.
extern const QString kButtonGroupName;    // "buttonGroup"
// Where the customisation's workflow-button prefix stands in the form.
extern const QString kFormWorkflowButtonPrefix;  // ":/Qeg2style/workflowbuttons/"

struct StepButton {
  QString buttonName;
  QString labelName;
  // The caption as the form gives it (translated in "WorkflowViewForm").
  QString text;
  // The form's icon.
  QString icon;
  // Non-empty: the pane replaces the icon at construction by the
  // customisation's workflow-button prefix followed by this name.
  QString prefixedIcon;
  // The icon is given for the button's on state only.
  bool iconOnStateOnly = false;
  // The step given at construction; Unknown for none.
  Step step = Step::Unknown;
  // The pane's slot for clicked(); empty where the button has none.
  QString pressSlot;
  // Glossy flags turned on at construction.
  bool useCheck = false;
  bool showMetaInfo = false;
  bool isGreen = false;
  // Member of the exclusive group kButtonGroupName.
  bool inButtonGroup = false;
  // Hidden right after construction (its caption stays shown).
  bool hiddenAtStart = false;
  // The caption carries kLabelKeyword from the form.
  bool labelKeyword = true;
  // Column in the container's grid; -1 where the container has no grid.
  int gridColumn = -1;
  // The arrow label just left of the button; empty for none.
  QString arrowBefore;
};

// A link of a container's link panel: a flat button beside its label.
struct LinkButton {
  QString buttonName;
  QString labelName;
  // The label's text, one entry per line.
  QStringList textLines;
  bool startsDisabled = false;
};

enum class StepLayout { Grid, VerticalBox, BoxPerStep };

struct StepContainer {
  QString name;
  // The workflow kinds for which the kind switch shows the container.
  QVector<WorkflowKind> kinds;
  // The parent widget inside the pane; empty for the pane itself.
  QString parentName;
  StepLayout layout = StepLayout::Grid;
  QString layoutName;
  int buttonRow = 0;  // grid rows; -1 where the container has no grid
  int labelRow = 1;
  // Grid spacings; -1 for the layout's default.
  int horizontalSpacing = -1;
  int verticalSpacing = -1;
  // Left to right.
  QVector<StepButton> buttons;
  // The button names in the order the pane registers them, where that
  // differs from left to right; empty otherwise.
  QStringList registrationOrder;
  // The link panel after the last step; empty name for none.
  QString linkPanelName;
  QVector<LinkButton> links;

  // The buttons in registration order.
  QVector<StepButton> buttonsInRegistrationOrder() const;
};

// Every step container of the form, in building order.
const QVector<StepContainer>& stepContainers();
// The container of that object name; null when there is none.
const StepContainer* container(const QString& name);
// The container the kind switch shows for the kind; null for none.
const StepContainer* containerForKind(WorkflowKind kind);
// The step button of that object name anywhere in the form; null for none.
const StepButton* stepButton(const QString& buttonName);
// The container holding the step button of that name; null for none.
const StepContainer* containerOfButton(const QString& buttonName);

// ---- What a workflow kind shows.

struct WidgetChange {
  enum class What {
    Icon,          // value is a resource path
    PrefixedIcon,  // value follows the customisation's workflow-button prefix
    Text,          // value is the widget's text, lines joined by '\n'
  };
  QString widgetName;
  What what = What::Text;
  QString value;
};

struct KindLayout {
  WorkflowKind kind = WorkflowKind::Unknown;
  // Empty: the previous title stays. Translated in "WorkflowView".
  QString title;
  // Empty: the picture chosen by the chart colour space.
  QString titleIcon;
  // Empty: no container is shown (and the kind is unknown to the pane).
  QString containerName;
  // The step buttons shown, left to right. In the printer and display
  // containers every other step button stays hidden and an arrow stands
  // only between two shown buttons.
  QStringList shownButtons;
  // The link buttons shown (with their labels); the container's other links
  // are hidden.
  QStringList shownLinks;
  // Links shown only while the customisation has projector workflows.
  QStringList projectorWorkflowLinks;
  QVector<WidgetChange> changes;
  // Checked and, with a step value, clicked after the layout; empty for none.
  QString defaultButton;
  // Every step press is ignored until the next kind change.
  bool buttonsLocked = false;
  // The reset state is restored before the layout.
  bool resetBefore = true;
};

// The layout of a kind; Unknown and every number without a name give the
// locked layout without a container.
KindLayout kindLayout(WorkflowKind kind);
// The arrows to show in a container for its shown buttons: the arrow left of
// every shown button but the first.
QStringList arrowsBetween(const StepContainer& container, const QStringList& shownButtons);
// The title picture of the printer-like kinds: transmissive for the two
// transmissive kinds, else RGB for colour space 0 and CMYK for any other.
QString colorSpaceTitleIcon(WorkflowKind kind, int colorSpace);

// ---- The reset state restored before every kind but the two transmissive ones.

struct ResetEntry {
  enum class Visibility { Keep, Show, Hide };
  enum class Check { Keep, Checked, Unchecked };
  QString widgetName;
  Visibility visibility = Visibility::Keep;
  Check check = Check::Keep;
  // Null: kept.
  QString text;
  QString icon;
};
const QVector<ResetEntry>& resetState();

// ---- Done marks: the buttons whose green mark a step sets or clears;
// empty for a step without one.
QStringList doneMarkButtons(Step step);

// ---- Update wave: the buttons that turn for a step, with their durations.
struct WaveEntry {
  QString buttonName;
  int durationMs = 0;
};
QVector<WaveEntry> updateWave(Step step);

// ---- Drop targets of a dragged asset kind in a workflow kind, in list
// order (the last visible one takes drops on the dimmed pane). No value:
// the asset kind shows no mask; an empty list: a mask without holes.
std::optional<QStringList> dropTargets(int assetType, WorkflowKind kind);

// ---- The step the display measurement button carries in a kind: the
// measurement steps of the display, projector, QA and uniformity kinds become
// the one of the kind shown; any other step or kind keeps the step.
Step retargetedStep(Step step, WorkflowKind kind);

}  // namespace WorkflowViewLayouts
