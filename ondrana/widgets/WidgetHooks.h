#pragma once
// Where the common widgets reach subsystems that link in later: each owner
// sets its hook when the program starts, and the widgets take their
// documented fallback while a hook is not set.

#include <QList>

#include <functional>

namespace KvCT {
class Patch;
}

namespace WidgetHooks {

// Print QA: the "Core" patches of the chart record of the print-QA reference
// settings model, whose chart layout places the compared patches of the
// data-analysis grid in Printer QA. False while no reference model exists;
// the grid then falls back to columns.
extern std::function<bool(QList<KvCT::Patch*>& patches)> printQAReferencePatches;

}  // namespace WidgetHooks
