#pragma once
// Text between the program and the colour engine: UTF-8 copies and the
// engine's string handles.

#include <QString>

#include <cstdint>

// A new zero-terminated UTF-8 copy; the caller releases it with delete[].
char* toNewUtf8(const QString& text);
char* toNewUtf8String(const QString& text);
// A new engine string handle; the caller releases it with KvUniStringRelease.
int64_t createUniString(const QString& text);
int64_t createUniStringFromText(const QString& text);
// The handle's text (empty for a null handle); the handle is not released.
QString uniStringToText(int64_t handle);
QString textFromUtf8(const char* utf8);
// The engine's own C-string copy of the handle's text.
const char* copyUniStringCString(int64_t handle);
