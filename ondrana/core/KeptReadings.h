#pragma once
// Whether a file or a profile keeps a list of readings as it stands: the
// readings are marked kept when they are written to a file or read from
// one, and stay kept only while every reading is the one kept. A reading
// taken, replaced or dropped since then is kept no more, however it got
// there, so the mark never speaks of readings that are gone, nor is silent
// over new ones.

#include "core/Patch.h"

#include <QByteArray>
#include <QList>

class KeptReadings {
 public:
  // The readings as they stand now are kept.
  void keep(const QList<KvCT::Patch>& patches) { kept_ = fingerprint(patches); }
  // Nothing is kept any more.
  void forget() { kept_.clear(); }
  // These readings are the ones kept; false when nothing was kept.
  bool keeps(const QList<KvCT::Patch>& patches) const { return !kept_.isEmpty() && kept_ == fingerprint(patches); }

  // Every reading of the patches, in order: the condition and values of
  // each measured colour.
  static QByteArray fingerprint(const QList<KvCT::Patch>& patches);

  // Whether a file read back holds every reading of the patches by value
  // and place: each patch's every condition, at the same place of the same
  // list of one of the lists read back (a file kind may keep each condition
  // apart), with its spectrum where the patch has one, else with each of
  // its values; within what the file's text rounds. The values a reader
  // works out of a spectrum are no reading of their own. A list without
  // readings is held by any file.
  static bool heldBy(const QList<KvCT::Patch>& patches, const QList<const QList<KvCT::Patch>*>& readBack);

 private:
  QByteArray kept_;
};
