#pragma once
// The instrument framework as tests load it by name: the one this build made
// (in VDT_FRAMEWORKS_DIR, which every test target defines), or, for the
// length of a scope, none at all.

#include "Binder.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdlib>

namespace vdt::test {

// The framework of this build with no simulated instrument attached until a
// test attaches one; a framework loaded before is let go.
inline void useBuiltInstrumentFramework() {
  ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
  ::setenv("KORVELDEVICE_SIMULATOR", "", 1);
  vdt::binder::korvelDevice().reset();
}

// While one lives, the framework cannot be found: every call into it fails.
// The framework named before comes back when it goes.
class MissingInstrumentFramework {
 public:
  MissingInstrumentFramework() : saved_(qgetenv("VDT_KORVELDEVICE_LIBRARY")) {
    qputenv("VDT_KORVELDEVICE_LIBRARY", "/nonexistent/libKorvelDevice.so");
    vdt::binder::korvelDevice().reset();
  }
  ~MissingInstrumentFramework() {
    qputenv("VDT_KORVELDEVICE_LIBRARY", saved_);
    vdt::binder::korvelDevice().reset();
  }
  MissingInstrumentFramework(const MissingInstrumentFramework&) = delete;
  MissingInstrumentFramework& operator=(const MissingInstrumentFramework&) = delete;

 private:
  QByteArray saved_;
};

}  // namespace vdt::test
