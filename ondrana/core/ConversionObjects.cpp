/*
 * Prepares the engine objects for a conversion under a given lighting: first the L*a*b*
 * definition, then the illuminant by kind of lighting, last the observer on the definition. The
 * first step that fails ends the work. Each handle is stored in the caller's ConversionObjects as
 * soon as it is made, so that struct's destructor releases it after an early return too.
 */
#include "core/ConversionObjects.h"

#include "core/LightingInfo.h"
#include "core/SpectralColorValue.h"
#include "core/UniStringHolder.h"
#include "core/ValueErrorLog.h"

namespace KvCT {

// Pass a fresh `objects`: both handles are overwritten without a release of earlier ones. After
// false it may be partly filled and is fit only for destruction.
bool prepareLightingConversion(const QString& caller, const LightingInfo& lightingInfo, ConversionObjects& objects) {
  int64_t status = 0;
  objects.definition = Engine::createD50LabDefinition();
  if (!objects.definition) {
    KVCT_VALUE_ERROR(caller + QStringLiteral(": KvCreateD502degLabColorSpaceDefinition() failed."));
    return false;
  }
  const LightingInfo lighting(lightingInfo);
  switch (lighting.kind()) {
    case LightingInfo::kStandardIlluminant:
      objects.illuminant = Engine::illuminantCreateForStandard(lighting.illuminantType(), status);
      if (status != 0 || !objects.illuminant) {
        KVCT_VALUE_ERROR(caller + QStringLiteral(": KvIlluminantCreateForStandard() failed"));
        return false;
      }
      break;
    case LightingInfo::kDaylight:
      objects.illuminant = Engine::illuminantCreateForDaylight(lighting.colorTemperature(), status);
      if (status != 0 || !objects.illuminant) {
        KVCT_VALUE_ERROR(caller + QStringLiteral(": KvIlluminantCreateForDaylight() failed"));
        return false;
      }
      break;
    // The braces are required, since the jump to `default` may not pass over the initialisation of
    // `spectrum` and `name`.
    case LightingInfo::kSpectrum: {
      SpectralColorValue spectrum(lighting.spectrum);
      objects.illuminant = Engine::illuminantCreateForCustom(spectrum, status);
      if (status != 0 || !objects.illuminant) {
        KVCT_VALUE_ERROR(caller + QStringLiteral(": KvIlluminantCreateForCustom() failed"));
        return false;
      }
      UniStringHolder name(lighting.name());
      Engine::illuminantSetName(objects.illuminant, name.handle(), status);
      if (status != 0) {
        KVCT_VALUE_ERROR(QString());
        return false;
      }
      break;
    }
    default:
      KVCT_VALUE_ERROR(QStringLiteral("Unknown illuminant type"));
      return false;
  }
  Engine::setDefinitionObserverCurve(objects.definition, kDefaultObserver, status);
  if (status != 0) {
    KVCT_VALUE_ERROR(caller + QStringLiteral(": KvSetColorSpaceDefinitionObserverCurve() failed."));
    return false;
  }
  return true;
}

}  // namespace KvCT
