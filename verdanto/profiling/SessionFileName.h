#pragma once
// Names of session files: "<seconds since 1 Jan 1904, local>__<description>__.xml".
// The seconds count reads the local wall-clock time as it stands (no zone
// offset), which is how the rebuild window turns it back into a date.

#include <QDateTime>
#include <QString>

namespace SessionFileName {

// Seconds from 1 January 1904 00:00:00 to the wall-clock time of the value.
int64_t secondsSince1904(const QDateTime& localTime);
// The local date and time that many seconds after 1 January 1904 00:00:00.
QDateTime dateFrom1904(double seconds);

// The description as it may stand in a file name: path separators and
// control characters become "-", and it is cut to a bounded length (whole
// characters, never half of a pair). A "__" inside it stays.
QString sanitizeDescription(const QString& description);
constexpr int kMaxDescriptionLength = 100;

QString fileName(int64_t seconds, const QString& description);

// Creates a new, empty file for the session in the folder and returns its
// path: the plain name when it is free, otherwise the name with a counter
// field ("<seconds>__<description>__2__.xml", ...) so an earlier session is
// never replaced. Empty when no file can be created.
QString reserveFile(const QString& folder, int64_t seconds, const QString& description);

} // namespace SessionFileName
