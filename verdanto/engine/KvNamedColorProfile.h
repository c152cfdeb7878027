#pragma once
// Writes an ICC named-colour profile: named colours, each with a Lab value
// and a device value, in ICC version 2 or 4.

#include "KvColorRef.h"

#include <QStringList>

class KvNamedColorProfile {
 public:
  KvNamedColorProfile() = delete;
  // True exactly when the engine reported no error. Missing arrays, colours
  // or file raise the null-object exception, fewer device colours or names
  // than Lab colours the index-out-of-range exception, before the engine is
  // called.
  static bool BuildNCPProfile(const QString& file, const QVector<KvColorRefPtr>* labColours,
                              const QVector<KvColorRefPtr>* deviceColours, const QStringList* names,
                              const QString& firstText, const QString& secondText,
                              Vantor::KvICCProfileVersion version);

  // One named colour of a profile file as the engine reads it back.
  struct NamedColour {
    QString name;
    KvColorRefPtr lab;
    KvColorRefPtr device;
  };
  // The named colours of the file, in its order. A file that is no
  // named-colour profile raises std::runtime_error with the engine's error.
  static QVector<NamedColour> ReadNamedColours(const QString& file);
};
