#include "display/InstructionPagesResources.h"

#include <QtGlobal>

#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser,
// which must not end up inside a namespace.
static void initInstructionPageImages() { Q_INIT_RESOURCE(InstructionPagesImages); }

void registerInstructionPageImages() {
  static std::once_flag once;
  std::call_once(once, initInstructionPageImages);
}
