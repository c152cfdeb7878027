#pragma once
// The profile files the colour values convert through. The built-in
// profiles lie in the bundle's "Profiles" folder beside the executable
// ("../Resources/Profiles"); the editable copies of the CMYK starting
// profiles and the profile of a display are the program's profile folder's
// to give (core/ProfilesDirectory), through the two hooks below.

#include <QString>

#include <functional>

namespace KvCT::ProfilePaths {

// The built-in profiles' file names, in whichever folder holds them.
inline constexpr char kLabProfileFile[] = "Lab-Profile.icm";
inline constexpr char kSrgbProfileFile[] = "sRGB-Profile.icc";
inline constexpr char kCmykProfileFile[] = "CMYK-Profile.icc";
inline constexpr char kXyzProfileFile[] = "XYZ-Profile.icc";
// "CMYK_<number>-Profile.icc", starting profile 1 to 4.
QString cmykStartingProfileFile(int number);

// "<executable folder>/../Resources/Profiles/", cleaned.
QString builtInFolder();
QString labProfile();
QString srgbProfile();
QString cmykProfile();
QString xyzProfile();

// The editable copy of CMYK starting profile 1 to 4, made on first use in
// the product data folder. The program's start fills it from the profile
// folder, so that a part tried alone never writes there.
extern std::function<QString(int number)> cmykStartingProfile;
// The profile the system uses for that display; empty when there is none.
// Filled at start likewise: the display list is the engine wrapper's.
extern std::function<QString(int display)> displayProfile;

// The hooks' answers. Unfilled (a part tried without the program's start),
// a starting profile is the built-in one it is copied from and a display
// has no profile of its own.
QString cmykStartingProfilePath(int number);
QString displayProfilePath(int display);

}  // namespace KvCT::ProfilePaths
