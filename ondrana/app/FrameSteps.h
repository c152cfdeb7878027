#pragma once
// The main frame's step table, keyed by `Step`: for each workflow step the
// page it shows (a member of the page table), its title and second line, the
// page-data controls, the work done before or after the page shows, the
// variant some kinds take, its help topic where it has its own, and the
// files it takes from the asset browser (its drop routes). Beside it, for
// each workflow kind, its preparation and first step. The frame's switching
// and routing read these tables; files and settings keep their step and kind
// numbers at their edge (toStep, toWorkflowKind, toNumber).

#include "app/FramePages.h"
#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QString>

#include <functional>
#include <vector>

class MainFrame;
class StringsFactory;

namespace framesteps {

// What a step does with the page-data controls and the frame around its
// page.
enum StepFlag : unsigned {
  kHidePageData = 1u << 0,  // hide the settings label, Load and Save
  kNoBack = 1u << 1,        // Back and its label hidden
  kShowPageData = 1u << 2,  // show the settings label, Load and Save
  kShowSettingsLabel = 1u << 3,
  kHideSettingsLabel = 1u << 4,
  kShowImport = 1u << 5,
  kHideImport = 1u << 6,
  kShowSave = 1u << 7,
  kHideSave = 1u << 8,
  kImportSingle = 1u << 9,       // Load stands alone
  kImportReference = 1u << 10,   // Load reads "Import Reference"
  kImportIfCanImport = 1u << 11,
  kShowResults = 1u << 12,
  kLanding = 1u << 13,  // the landing page: no title bar, no pane, no common end
};

enum class StepExtra {
  None,
  UpdateDeviceViewFirst,   // the measurement page host takes the current instrument first
  UpdateDeviceViewAfter,   // ... after the page is shown
  LightingInstrument,      // the lighting page measures with the chart's instrument
  ViewingLightInstrument,  // the lighting page measures with the third-generation handheld
  QAReportTitle,
  ComparisonTitle,
  Repaint,
  ScanningTableStep,  // the scanning-table workflow shows its own step
};

// A file on its way to a receiver: its full path, and its name as the
// browser shows it.
struct RouteFile {
  QString path;
  QString name;
};

// What a receiver does with a file.
using Deliver = std::function<void(MainFrame& frame, const RouteFile& file)>;

// The kinds in which a receiver takes a file: every kind, only one, or
// every kind but one.
struct DropKinds {
  enum class Is { Every, Only, AllBut };
  Is is = Is::Every;
  WorkflowKind kind = WorkflowKind::Unknown;
  bool matches(WorkflowKind current) const { return is == Is::Every || (is == Is::Only) == (current == kind); }
};
constexpr DropKinds kEveryKind{};
constexpr DropKinds onlyIn(WorkflowKind kind) { return {DropKinds::Is::Only, kind}; }
constexpr DropKinds allBut(WorkflowKind kind) { return {DropKinds::Is::AllBut, kind}; }

// A file a step takes from the asset browser: an asset of an extension, or an
// ICC profile.
struct StepDrop {
  const char* extension;  // null: an ICC profile
  Deliver deliver;
  DropKinds kinds = kEveryKind;
  Step only = Step::Unknown;  // Unknown: on each step of the row
};

struct StepRow {
  std::vector<Step> steps;
  const char* title = nullptr;  // null: the title stays as it is
  const char* line2 = nullptr;  // null: line 2 is empty
  FramePageRef page;
  unsigned flags = 0;
  StepExtra extra = StepExtra::None;
  // Kinds that take the other title, text or page below.
  std::vector<WorkflowKind> otherKinds = {};
  const char* otherTitle = nullptr;
  QString StringsFactory::* otherTitleText = nullptr;  // shared text, not translated again
  FramePageRef otherPage;
  unsigned otherFlags = 0;
  const char* error = nullptr;  // a step that only logs this
  // The help topic of the step in the light-box transmissive kind.
  const char* filmHelpTopic = nullptr;
  // The files the step takes from the asset browser, in the order they are
  // tried.
  std::vector<StepDrop> drops = {};
  // The light-box transmissive kind's page of the step, which decides by the
  // file's extension what it loads.
  Deliver filmLoad = {};
};

// The rows of the steps that show a page or log.
const std::vector<StepRow>& stepRows();
// The row of a step; null for a step without one.
const StepRow* stepRow(Step step);
// The receiver of an asset of the extension (as the asset folders name it)
// on a step in a kind: the step's own first, then those of every step; null
// when none takes it.
const StepDrop* assetDrop(const char* extension, WorkflowKind kind, Step step);
// The receiver of an ICC profile chosen on a step in a kind; null when none.
const StepDrop* profileDrop(WorkflowKind kind, Step step);
// The help topic of a step in a kind.
QString helpTopic(WorkflowKind kind, Step step);

// What a kind's preparation is given: the entered kind and colour space, and
// whether the patches start afresh.
struct KindEntry {
  WorkflowKind kind;
  int colorSpace;
  bool initialize;
};
using Prepare = void (*)(const MainFrame& frame, const KindEntry& entry);

struct KindRow {
  std::vector<WorkflowKind> kinds;  // empty: every kind numbered above the scanning-table film kind
  Prepare prepare;                  // null: nothing to prepare
  Step firstStep;
};

// The row of a kind; null for a kind without one.
const KindRow* kindRow(WorkflowKind kind);

// The print-QA report's set-up, which a print-QA workflow file read from
// another kind also needs.
void preparePrinterQAReport(const MainFrame& frame);

} // namespace framesteps
