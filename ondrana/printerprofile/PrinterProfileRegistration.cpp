#include "printerprofile/PrinterProfileRegistration.h"

#include "printerprofile/REZParametersModel.h"
#include "formats/cxf3/REZParametersAccess.h"

void registerPrinterProfileServices() {
  // The REZ data the REZ profile documents' build and workflow files read.
  REZHooks::programREZParameters = []() -> REZParametersAccess* { return gREZParametersModel; };
}
