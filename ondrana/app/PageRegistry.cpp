#include "app/PageRegistry.h"

#include <utility>
#include <vector>

namespace {

struct PageRegistryEntry {
  QString role;
  PageRegistry::Creator creator;
};

// Registration order is kept so roles() lists them as the folders added them.
std::vector<PageRegistryEntry>& pageRegistryEntries() {
  static std::vector<PageRegistryEntry> entries;
  return entries;
}

PageRegistryEntry* pageRegistryFind(const QString& role) {
  for (auto& entry : pageRegistryEntries())
    if (entry.role == role) return &entry;
  return nullptr;
}

} // namespace

namespace PageRegistry {

void registerCreator(const QString& role, Creator creator) {
  if (PageRegistryEntry* entry = pageRegistryFind(role)) {
    entry->creator = std::move(creator);
    return;
  }
  pageRegistryEntries().push_back({role, std::move(creator)});
}

void unregisterCreator(const QString& role) {
  auto& entries = pageRegistryEntries();
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->role == role) {
      entries.erase(it);
      return;
    }
  }
}

void clearCreators() { pageRegistryEntries().clear(); }

bool hasCreator(const QString& role) {
  const PageRegistryEntry* entry = pageRegistryFind(role);
  return entry && entry->creator;
}

QStringList roles() {
  QStringList list;
  for (const auto& entry : pageRegistryEntries()) list << entry.role;
  return list;
}

QObject* create(const QString& role, MainFrame* frame) {
  const PageRegistryEntry* entry = pageRegistryFind(role);
  if (!entry || !entry->creator) return nullptr;
  // Copied so a creator that registers or forgets roles cannot pull the
  // function out from under its own call.
  const Creator creator = entry->creator;
  return creator(frame);
}

} // namespace PageRegistry
