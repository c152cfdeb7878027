/*
 * Starts with brightness and contrast adjustment on, RGB gains off.
 */
#include "DisplayProfileOptionsInfo.h"

DisplayProfileOptionsInfo::DisplayProfileOptionsInfo()
    : adjustBrightness(true), adjustContrast(true), adjustRGBGains(false) {}
