#pragma once
// Tests on the names of workspace asset files.

#include <QString>

// True when the file name or path ends with ".icc" or ".icm", whatever the case.
bool isIccProfileFileName(const QString& name);

// The chart colour space of the workspace folders that hold CMYK-only assets.
constexpr int kCmykAssetColorSpace = 1;
