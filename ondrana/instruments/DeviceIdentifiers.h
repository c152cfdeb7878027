#pragma once
// The instrument framework's identifier texts, copied from its exported
// string constants the first time they are asked for (the framework is
// reached by name, so it is not read before the program needs it). Empty
// when the framework or the constant cannot be found.

#include <string>

namespace KorvelDevice {

// The third-generation handheld spectrophotometer ("Za Dav 3").
const std::string& kKvDeviceIdentifierZaDav3();
// The handheld spectrophotometer ("Za Dav").
const std::string& kKvDeviceIdentifierZaDav();
const std::string& kKvDeviceIdentifierQeTarvo();
const std::string& kKvDeviceIdentifierQeTarvo3();
const std::string& kKvDeviceIdentifierQeSorta();
const std::string& kKvDeviceIdentifierColorBrio();
// The attribute naming a third-generation handheld's type, and its value
// for the large-aperture model.
const std::string& kKvDeviceZaDavDeviceTypeKey();
const std::string& kKvDeviceZaDavDeviceTypeZaDav3LA();

// The text of any exported string constant of the framework; empty when it
// cannot be read.
std::string frameworkStringConstant(const char* name);

} // namespace KorvelDevice
