#pragma once
// One separation preset: a name with total ink, black start, black limit,
// black curve and GCR, read from and written to a dictionary-XML file. The
// file does not say whether the user saved it; the reader is told.

#include "Vantor.h"

#include <QString>

class PresetSeparation {
 public:
  PresetSeparation() = default;
  // An unreadable file (none, missing, not XML) leaves the preset empty;
  // a readable one gets the defaults for the keys it lacks.
  PresetSeparation(const QString& file, bool userSaved);
  PresetSeparation(const QString& name, int64_t kstart, int64_t kmax, int64_t tac, Vantor::KvBlackCurveType kcurve,
                   int64_t gcr, bool userSaved);

  // Replaces the file; an empty file name writes nothing. Raises
  // SaveFailedException when the file cannot be written.
  void SaveToFile(const QString& file) const;

  int64_t gcr = 0;
  Vantor::KvBlackCurveType kcurve = 0;
  int64_t kmax = 0;
  int64_t kstart = 0;
  QString name;
  int64_t tac = 0;
  bool userSaved = false;
};
