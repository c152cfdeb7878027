#pragma once
// Small helpers the instrument controllers share: building the framework's
// set-attribute command, reading numbers out of attribute texts and the code
// under which an answer without its data is reported.

#include "instruments/DeviceIdentifiers.h"
#include "instruments/KorvelDeviceObjects.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace KorvelDevice::detail {

// The framework's "Device: No data available": an answer that lacks the
// list or colour it exists for.
constexpr int kNoDataAvailable = 10;

Command setAttributeCommand(const std::string& key, const std::string& value);

// The value of the leading decimal digits (with an optional sign) of a
// text; 0 when it starts with none.
inline long leadingDecimal(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

// The decimal value of a text, 0 when it is no number.
inline double decimalValue(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// "%f" text of a number, as the framework's arguments carry it.
std::string fixedText(double value);

// The raw bytes a framework data object holds.
std::string dataBytes(const Data& data);

// The texts of a device attribute that is a list; empty when the attribute
// is missing or no list.
std::vector<std::string> listAttribute(const Device& device, const std::string& key);

} // namespace KorvelDevice::detail
