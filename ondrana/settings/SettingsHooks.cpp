#include "SettingsHooks.h"

namespace SettingsHooks {

std::function<bool(const KvCT::MeasuredColorValue&, QString&)> serializeAmbientMeasurementToCxf;
std::function<std::unique_ptr<ProfileMeasurementFile>(const QString&, int&)> openMeasurementFileFromProfile;
std::function<void(int)> createWorkflow;

} // namespace SettingsHooks
