#pragma once
// Plugs the profile windows into the shell's File > Profile Info and into the
// optimisation page's Show Info.

namespace vdt::spotcolour {

void registerProfileInfo();

}  // namespace vdt::spotcolour
