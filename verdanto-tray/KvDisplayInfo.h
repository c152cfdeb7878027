#pragma once
// One display of the engine's display list; owns the display handle.

#include "KvObject.h"

#include <QString>

namespace tray {

class KvDisplayInfo : public KvObject {
 public:
  // Stores the handle unchanged, without asking the engine.
  explicit KvDisplayInfo(int64_t handle);
  ~KvDisplayInfo() override;
  // The display's name, or "" when the engine reports an error.
  QString DisplayName() const;

 protected:
  void cleanup() override;
};

} // namespace tray
