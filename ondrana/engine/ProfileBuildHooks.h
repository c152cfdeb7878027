#pragma once
// Where the profile-building thread reaches builds that link in later: the
// display profile object and the scanner workflow. Their owners fill these
// hooks when the program starts. A build hook left empty answers as a failed
// build (status untouched).

#include <QString>

#include <functional>

class DisplayProfileWrapper;

namespace ProfileBuildHooks {

// DisplayProfileWrapper::buildProfile and ::saveProfile (object, CxF3 text,
// path).
extern std::function<bool(DisplayProfileWrapper* profile)> buildDisplayProfile;
extern std::function<bool(DisplayProfileWrapper* profile, const QString& cxfText, const QString& path)>
    saveDisplayProfile;

// The current scanner workflow's profile build (path, status); false when
// the current workflow is none.
extern std::function<bool(const QString& path, int& status)> createScannerProfile;

} // namespace ProfileBuildHooks
