#pragma once
// The displays of the desktop and their profiles, as the engine reports them.
//
// The list comes from a provider: by default the desktop's screens
// (platform/desktop, which needs the program's QGuiApplication and is called
// on its thread); tests put their own in.

#include "core/Handles.h"

#include <functional>
#include <string>
#include <vector>

namespace vantor::displays {

struct Display {
  std::string name;  // the connector ("DP-1")
  // The display's profile file, which need not exist.
  std::string profilePath;
  std::string manufacturer;
  std::string model;
  std::string serialNumber;
  bool primary = false;
  double refreshRate = 0;  // Hz
  // The virtual monitor's model behind a screen that reports no EDID and
  // whose monitor says nothing of itself ("Ideal").
  std::string standInModel;
};

// The display's id, stable across runs: a hash of maker, model and serial
// number (and the connector when there is no serial number), >= 0.
int32_t displayId(const Display& d);
// "Maker Model", or whichever of the two is known; when neither is, the
// stand-in's model, else the connector.
std::string hardwareId(const Display& d);
// Index of the display a text names (name, connector or hardware id) in
// `list`; -1 when none.
int32_t findDisplay(const std::vector<Display>& list, const std::string& text);

using Provider = std::function<std::vector<Display>()>;
// Replaces the provider; an empty function restores the desktop's.
void setProvider(Provider provider);
std::vector<Display> current();

} // namespace vantor::displays

namespace vantor {

class DisplayInfo : public TypedObject<Kind::DisplayInfo> {
 public:
  DisplayInfo(int32_t index, displays::Display d) : index(index), display(std::move(d)) {}
  const int32_t index;
  const displays::Display display;
};

} // namespace vantor
