#include "ProgramRegistration.h"

#include "DisplayProfileRegistration.h"
#include "PrintingRegistration.h"
#include "UniformityRegistration.h"

void registerProgramServices() {
  registerDisplayProfileServices();
  registerUniformityPages();
  registerPrintingServices();
}
