#include "KvObject.h"

void KvObject::destroy() noexcept {
  try {
    if (isValid())
      cleanup();
  } catch (...) {
    // Nothing can be reported from a destructor; see the header.
  }
}
