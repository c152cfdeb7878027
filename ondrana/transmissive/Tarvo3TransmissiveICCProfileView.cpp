/*
 * Takes a film profile dropped on its page and reads the light-box readings, the lighting and the
 * profile settings out of it before the page's own model loads it for display. onIccProfileDropped
 * checks the profile and catches what the reading throws; reloadFromProfile reads the parts in a
 * fixed order and stops at the first that fails. Its return value decides whether the drop ends
 * with the two refresh signals.
 */
#include "transmissive/Tarvo3TransmissiveICCProfileView.h"

#include "engine/Exception.h"
#include "profileviews/IccProfileModel.h"
#include "printerprofile/LightingParametersModel.h"
#include "core/Logger.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "engine/VantorSDKWrapper.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

namespace tableprofileview {
// The profile folder of all users.
constexpr int kLocalDomain = 0;
}  // namespace tableprofileview

using namespace tableprofileview;

Tarvo3TransmissiveICCProfileView::Tarvo3TransmissiveICCProfileView(IccProfileModel* model,
                                                                   LightingParametersModel* lighting,
                                                                   PrinterProfileSettingsModel* settings,
                                                                   QWidget* parent)
    : TransmissivePrinterIccProfileView(model, parent), lighting_(lighting), settings_(settings) {}

Tarvo3TransmissiveICCProfileView::~Tarvo3TransmissiveICCProfileView() = default;

void Tarvo3TransmissiveICCProfileView::onIccProfileDropped(const QString& profileName) {
  // A profile that does not suit the chart's colour space or this workflow stops here, before
  // either model is touched and without a signal.
  if (!VantorSDKWrapper::instance()->checkProfileForWorkflow(profileName, RunningWorkflow::testChartColorSpace(),
                                                             WorkflowKind::PrinterTarvoTransmissiveProfile))
    return;
  try {
    // False leaves without a signal. An exception is logged below and still reaches both, since a
    // model may have changed by then.
    if (!reloadFromProfile(profileName)) return;
  } catch (const Exception&) {
    logError(LOG_LOCATION, QStringLiteral("CMD caught exception; command canceled."));
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("CMD caught unexpected exception; command canceled."));
  }
  emit sgUpdateGreenCheckMarks();
  emit sgUpdateView();
}

bool Tarvo3TransmissiveICCProfileView::reloadFromProfile(const QString& profileName) {
  // lighting_ is a QPointer and turns null once the shared model is destroyed; this test also
  // covers the second use below.
  if (!lighting_ || !lighting_->loadBacklightDataFromProfile(profileName)) {
    logError(LOG_LOCATION, QStringLiteral("Failed to load measurements from Profile."));
    return true;
  }
  if (!lighting_->loadFromProfile(profileName)) {
    logError(LOG_LOCATION, QStringLiteral("Failed to load transmissive lighting parameters from Profile."));
    return false;
  }
  if (!settings_ || !settings_->loadFromProfile(profileName)) {
    logError(LOG_LOCATION, QStringLiteral("Failed to load transmissive profile settings from Profile."));
    return false;
  }
  // Offered for the assets only once read whole: a profile that cannot be
  // used must not replace one of the same name there.
  if (WorkspaceUtilities::copyFileToAssets(WorkspaceUtilities::colorSyncProfilesPath(kLocalDomain), profileName))
    emit sgRebuildAssetView(RunningWorkflow::kind());
  // Nothing while a build runs (the model's own rule).
  if (IccProfileModel* model = profileModel()) model->loadProfile(profileName);
  return true;
}
