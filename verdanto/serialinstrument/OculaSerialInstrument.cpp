/*
 * Fills the two start-up hooks; the first creates the instrument object only while none is
 * registered, the second returns a new menu per call.
 */
#include "OculaSerialInstrument.h"

#include "Hooks.h"
#include "Ocula.h"
#include "OculaMenu.h"
#include "OculaModule.h"

#include <QCoreApplication>

namespace OculaSerialInstrument {

void installHooks() {
  Hooks::createOcula = [] {
    if (OculaModule::ocl)
      return;
    OculaModule::ocl = new Ocula(QCoreApplication::instance());
    // Clears the pointer when the object dies.
    QObject::connect(OculaModule::ocl, &QObject::destroyed, [] { OculaModule::ocl = nullptr; });
  };
  Hooks::createOculaMenu = []() -> QMenu* { return new OculaMenu(); };
}

} // namespace OculaSerialInstrument
