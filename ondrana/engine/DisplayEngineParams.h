#pragma once
// The engine's display-profile parameters of a display profiling run's
// options, and the options read back from such parameters. Here, beside the
// engine binding, so that the display pages and the file formats both make
// them from the options record (which calls no engine itself).

#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QMap>
#include <QString>

#include <cstdint>

class DisplayProfileOptionsInfo;

namespace DisplayEngineParams {

// The parameters for a display or projector profiling kind; 0
// after a failure, which is in the display log. The caller releases them
// (KvProfileDisplayParamsRelease). A native luminance target turns the
// options' hit-target switch off.
int64_t createProfileParams(DisplayProfileOptionsInfo& options, WorkflowKind workflow);
// The profile's dictionary entries of the run: "MeasuredAmbient" and
// "ProjectorProfile". Nothing for no map.
void attachDisplayProfileMetaData(const DisplayProfileOptionsInfo& options, int64_t map, WorkflowKind workflow,
                                  int64_t& status);
// Luminance and white-point steps of the parameters; false after a logged
// failure, `status` holding the engine's code when it gave one.
bool setLuminance(DisplayProfileOptionsInfo& options, int64_t params, int64_t attributes, int64_t& status);
bool setWhitePoint(const DisplayProfileOptionsInfo& options, int64_t params, int64_t attributes, int64_t& status);
// Reads the parameters' part of a step: the display targets
// (DisplayProfileOptions), the profile settings (DisplayProfileSettings) or
// the patch-set options (MonitorPatchSet), and all three for any other step;
// false, with the options unchanged, when any of them fails (logged).
bool readFromParams(DisplayProfileOptionsInfo& options, int64_t params, Step part);
// Why the custom attributes of display parameters, as a file gives them,
// cannot be read into the options: a value of a setting the options read
// that is none of that setting's (a contrast kind of no name, a measured
// white that is no three numbers, ...). Read leniently each would become a
// default without a word. Empty when they can be read.
QString attributeDamage(const QMap<QString, QString>& attributes);
inline bool applyProfileParams(DisplayProfileOptionsInfo& options, int64_t params, Step part) {
  return readFromParams(options, params, part);
}

}  // namespace DisplayEngineParams
