#pragma once
// The display and profile settings files (".dpxf", ".ppxf", ".dpsf",
// ".ppsf"): the engine's CxF3 text of the options' display profile
// parameters, UTF-8 without byte-order mark. Reading takes one part of the
// parameters into the options, which change only when the whole part was
// read.

#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QString>

#include <functional>

class DisplayProfileOptionsInfo;

namespace DisplaySettingsFile {

// The parts of the parameters a file contributes on reading: those of the
// display options step and of the profile settings step.
enum Part { DisplayPart, ProfileSettingsPart };

// Writes the options' parameters for the workflow type to path. The file is
// replaced only once the whole text is written: a failed save keeps the old
// file. emptyText (with %1 for the path) is logged when the engine gives no
// text.
bool save(DisplayProfileOptionsInfo& options, WorkflowKind workflowType, const QString& path, const QString& emptyText);

// Reads the file and applies the part; started runs once the file was read,
// before the engine parses it.
bool load(DisplayProfileOptionsInfo& options, const QString& path, Part part, const std::function<void()>& started);
// The same for the text the engine embedded in one of the program's ICC
// profiles; started runs once the profile is known to exist.
bool loadFromProfile(DisplayProfileOptionsInfo& options, const QString& path, Part part,
                     const std::function<void()>& started);

}  // namespace DisplaySettingsFile
