#pragma once
// A profiling session: the measured patches and the six separation settings
// of one build, enough to build the profile again without measuring. Written
// as an XML file (root "VDTSessionData") into the session folder after a
// successful build and read back by the rebuild window. Patches are shared
// with whoever hands them in or out, never copied.

#include "Vantor.h"
#include "kvMeasuredPatch.h"

#include <QString>
#include <QVector>

#include <memory>
#include <stdexcept>

class kvSessionData {
 public:
  // A file that is not well-formed XML, or holds a damaged colour.
  class ParseError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  kvSessionData() = default;
  // Reads the file. A missing file, or one without the root element, leaves
  // the session empty (see wasRead); malformed XML, or a patch whose colour
  // is damaged, raises ParseError.
  explicit kvSessionData(const QString& file);
  // A null patch array raises the missing-object error.
  kvSessionData(const QVector<kvMeasuredPatchPtr>* patches, int64_t blackStart, int64_t maxBlack,
                int64_t maxCoverage, int64_t gcrAmount, Vantor::KvBlackCurveType curve,
                Vantor::KvICCProfileVersion version);

  Vantor::KvBlackCurveType getBlackCurve() const { return blackCurve; }
  int64_t getBlackStart() const { return BlackStart; }
  int64_t getGCRAmount() const { return GCRAmount; }
  Vantor::KvICCProfileVersion getICCProfileVersion() const { return iccVersion; }
  int64_t getMaxBlack() const { return maxBlack; }
  int64_t getMaxCoverage() const { return maxCoverage; }
  QVector<kvMeasuredPatchPtr> getMeasuredPatches() const { return measuredPatches; }
  // Writes the file atomically, replacing one of that name, once it reads
  // back as this session; an empty name writes nothing. Raises
  // SaveFailedException when it cannot be written, ReadBackFailedException
  // when it does not read back.
  void SaveToFile(const QString& file) const;
  // How the session read from the file differs from this one: its six
  // settings, and each patch in order by what its element holds.
  QString readBackDifference(const QString& file) const;
  void setMeasuredPatches(const QVector<kvMeasuredPatchPtr>& patches);

  // Whether the file given to the constructor held a session root: false for
  // a vanished file or a foreign document.
  bool wasRead() const { return read_; }

  Vantor::KvBlackCurveType blackCurve = 0;
  int64_t BlackStart = 0;
  int64_t GCRAmount = 0;
  Vantor::KvICCProfileVersion iccVersion = 0;
  int64_t maxBlack = 0;
  int64_t maxCoverage = 0;
  QVector<kvMeasuredPatchPtr> measuredPatches;

 private:
  bool read_ = false;
};
using kvSessionDataPtr = std::shared_ptr<kvSessionData>;
