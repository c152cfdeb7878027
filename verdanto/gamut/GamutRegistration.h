#pragma once
// Plugs the gamut viewer into the shell's File > Gamut Viewer and into the
// review and optimisation pages' open-in-viewer buttons.

namespace vdt::gamut {

void registerViewer();

}  // namespace vdt::gamut
