#pragma once
// The shared path table: resource folders that the chart generator and the
// pages find by key ("IMAGES" holds the bundle's image folder). The table is
// reached through CrossLibraryLinker, so every module sees the same entries.

#include <QString>

// Stores the folder under the key, replacing what the key held; a folder
// that is a symbolic link is stored as its target.
void registerResourcePath(const char* key, const QString& folder);
// The folder stored under the key; empty when none is.
QString registeredResourcePath(const char* key);
