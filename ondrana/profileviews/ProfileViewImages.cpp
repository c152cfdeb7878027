#include "profileviews/ProfileViewImages.h"

#include <QtGlobal>

#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser,
// which must not end up inside a namespace.
static void initProfileViewImages() { Q_INIT_RESOURCE(ProfileViewImages); }

void registerProfileViewImages() {
  static std::once_flag once;
  std::call_once(once, initProfileViewImages);
}
