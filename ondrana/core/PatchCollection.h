#pragma once
// The patches of one test chart in named lists, one per kind, with three
// derived views: the combined list of the printed chart (Core, Image, Spot,
// Marlune), the flat list of the ten counted kinds, and a recorded count per
// counted kind that cuts one flat list of measurements back into its kinds.

#include "core/Patch.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

namespace KvCT {

// The kind names, process-wide. "All" names the combined list and is no
// stored kind.
extern const QString kPatchKindAll;
extern const QString kPatchKindCore;
extern const QString kPatchKindImage;
extern const QString kPatchKindSpot;
extern const QString kPatchKindMarlune;
extern const QString kPatchKindLightTable;
extern const QString kPatchKindReflectiveSpot;
extern const QString kPatchKindEmissiveSpot;
extern const QString kPatchKindReflectiveBackspot;
extern const QString kPatchKindSecondChart;
extern const QString kPatchKindViewingReflectiveSpot;
extern const QString kPatchKindViewingEmissiveSpot;

class PatchCollection : public QObject {
 public:
  static constexpr int kCountedKinds = 10;

  explicit PatchCollection(QObject* parent = nullptr);
  PatchCollection(const PatchCollection& other);
  PatchCollection& operator=(const PatchCollection& other);
  ~PatchCollection() override;

  // Every stored kind present and empty; counts 0; the flat list is kept.
  void clear();

  // The ten counted kinds in their fixed order (no "All", no "Marlune").
  QStringList getKinds() const;
  const QMap<QString, QList<Patch>>& getCollections() const { return collections_; }

  // An unknown kind is created empty and stays.
  QList<Patch>& getPatches(const QString& kind);
  // 0 for an unknown kind, which is not created.
  int getPatchCount(const QString& kind) const;
  // The recorded count; 0 for "Marlune", "All" and unknown names.
  int getStoredPatchCount(const QString& kind) const;
  // The owning chart record writes the counts it reads from its attributes.
  void setStoredPatchCount(const QString& kind, int count);

  void setPatches(const QString& kind, const QList<Patch>& patches);
  void appendPatches(const QString& kind, const QList<Patch>& patches);
  // Cuts the list into the counted kinds by the recorded counts; with all
  // counts 0 the whole list becomes "Core".
  void setAllPatches(const QList<Patch>& patches);
  // index must lie in 0..size of the kind's list.
  QList<Patch>& insertPatch(int index, const Patch& patch, const QString& kind);
  // An index outside the list removes nothing; counts are refreshed always.
  void removePatch(int index, const QString& kind);
  void removeKind(const QString& kind);

  void updateCombinedPatches();
  QList<Patch>& getCombinedPatches() { return combined_; }
  QList<Patch> getCombinedPatchesCopy() const { return combined_; }
  void updateFlatPatches();
  QList<Patch>& getFlatPatches() { return flat_; }
  void updatePatchCounts();

 private:
  static int countedIndex(const QString& kind);

  QMap<QString, QList<Patch>> collections_;
  QList<Patch> combined_;
  QList<Patch> flat_;
  int counts_[kCountedKinds] = {};
};

}  // namespace KvCT
