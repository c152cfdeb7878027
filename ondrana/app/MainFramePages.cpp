/*
 * Defines the shared main-window pointer, null before any dynamic initialiser runs.
 */
#include "app/MainFramePages.h"

QObject* gMainFrame = nullptr;
