#pragma once
// XML property lists (Info.plist files of program bundles): the top-level
// dictionary as a map. Strings, booleans, integers, reals, dates, data,
// arrays and nested dictionaries become QString, bool, qlonglong, double,
// QDateTime, QByteArray, QVariantList and QVariantMap.

#include <QString>
#include <QVariantMap>

namespace vdt::desktop {

// The top-level dictionary of the property list file; false (and an empty
// map) when the file cannot be read or holds no well-formed dictionary.
bool readPropertyList(const QString& path, QVariantMap& dictionary);

} // namespace vdt::desktop
