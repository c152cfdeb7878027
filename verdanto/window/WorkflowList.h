#pragma once
// The main window's workflows, by their fixed position on the navigation bar.
// Each workflow subsystem registers its constructor when the program starts;
// the bar shows the workflows registered, in position order.

#include <QVector>

#include <functional>
#include <memory>

class WorkFlowTracker;

namespace WorkflowList {

enum Position { Profile = 0, Average = 1, Optimize = 2, Verify = 3, Simulate = 4, Library = 5, Compare = 6 };
using Factory = std::function<std::shared_ptr<WorkFlowTracker>()>;

// Registers (or replaces) the constructor of the workflow at that position.
void registerWorkflow(Position position, Factory factory);
void unregisterAll();
bool isRegistered(Position position);

// Constructs the registered workflows in position order; the spot-colour
// conversion only when the colour-library folder exists.
QVector<std::shared_ptr<WorkFlowTracker>> build(bool hasLibraryFolder);

// App.hasLibraryFolder: an existing item "library" in the program's resources.
bool hasLibraryFolder();

}  // namespace WorkflowList
