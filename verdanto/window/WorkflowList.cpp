/*
 * Holds a map from position to constructor and builds the workflows from it; a QMap iterates by
 * ascending key, so the order of registration does not matter.
 */
#include "WorkflowList.h"

#include "Extensions.h"
#include "WorkFlowTracker.h"

#include <QFileInfo>
#include <QMap>

namespace WorkflowList {
namespace {
QMap<int, Factory>& factories() {
  // Created on first use, so a registration made during static initialisation already finds the
  // map.
  static QMap<int, Factory> map;
  return map;
}
}  // namespace

void registerWorkflow(Position position, Factory factory) { factories()[position] = std::move(factory); }
void unregisterAll() { factories().clear(); }
bool isRegistered(Position position) { return factories().contains(position); }

QVector<std::shared_ptr<WorkFlowTracker>> build(bool libraryFolder) {
  QVector<std::shared_ptr<WorkFlowTracker>> workflows;
  for (auto it = factories().cbegin(); it != factories().cend(); ++it) {
    // With positions 3, 4 and 5 registered and no library folder, the result holds two workflows,
    // those of 3 and 5.
    if (it.key() == Simulate && !libraryFolder)
      continue;
    if (it.value())
      workflows.append(it.value()());
  }
  return workflows;
}

bool hasLibraryFolder() {
  const QString resources = Extensions::GetResourceFolder();
  return !resources.isEmpty() && QFileInfo::exists(resources + QStringLiteral("/library"));
}

}  // namespace WorkflowList
