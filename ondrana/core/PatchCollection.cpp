#include "core/PatchCollection.h"

#include "core/Logger.h"

namespace KvCT {

const QString kPatchKindAll = QStringLiteral("All");
const QString kPatchKindCore = QStringLiteral("Core");
const QString kPatchKindImage = QStringLiteral("Image");
const QString kPatchKindSpot = QStringLiteral("Spot");
const QString kPatchKindMarlune = QStringLiteral("Marlune");
const QString kPatchKindLightTable = QStringLiteral("LightTable");
const QString kPatchKindReflectiveSpot = QStringLiteral("ReflectiveSpot");
const QString kPatchKindEmissiveSpot = QStringLiteral("EmissiveSpot");
const QString kPatchKindReflectiveBackspot = QStringLiteral("ReflectiveBackspot");
const QString kPatchKindSecondChart = QStringLiteral("SecondChart");
const QString kPatchKindViewingReflectiveSpot = QStringLiteral("ViewingReflectiveSpot");
const QString kPatchKindViewingEmissiveSpot = QStringLiteral("ViewingEmissiveSpot");

namespace {
// Built on first use so the kind constants above exist whatever the order
// of static initialisation.
const QStringList& countedKinds() {
  static const QStringList kinds{kPatchKindCore,          kPatchKindImage,
                                 kPatchKindSpot,          kPatchKindLightTable,
                                 kPatchKindReflectiveSpot, kPatchKindEmissiveSpot,
                                 kPatchKindReflectiveBackspot, kPatchKindSecondChart,
                                 kPatchKindViewingReflectiveSpot, kPatchKindViewingEmissiveSpot};
  return kinds;
}

const QStringList& storedKinds() {
  static const QStringList kinds{kPatchKindCore,         kPatchKindImage,          kPatchKindSpot,
                                 kPatchKindMarlune,      kPatchKindLightTable,     kPatchKindReflectiveSpot,
                                 kPatchKindEmissiveSpot, kPatchKindReflectiveBackspot, kPatchKindSecondChart,
                                 kPatchKindViewingReflectiveSpot, kPatchKindViewingEmissiveSpot};
  return kinds;
}
}  // namespace

PatchCollection::PatchCollection(QObject* parent) : QObject(parent) { clear(); }

PatchCollection::PatchCollection(const PatchCollection& other) : QObject(nullptr) {
  clear();
  collections_ = other.collections_;
  updateCombinedPatches();
  for (int i = 0; i < kCountedKinds; ++i)
    counts_[i] = other.getPatchCount(countedKinds().at(i));
}

PatchCollection& PatchCollection::operator=(const PatchCollection& other) {
  if (this == &other)
    return *this;
  clear();
  collections_ = other.collections_;
  updateCombinedPatches();
  for (int i = 0; i < kCountedKinds; ++i)
    counts_[i] = other.getPatchCount(countedKinds().at(i));
  return *this;
}

PatchCollection::~PatchCollection() = default;

void PatchCollection::clear() {
  collections_.clear();
  for (const QString& kind : storedKinds())
    collections_.insert(kind, QList<Patch>());
  for (int& count : counts_)
    count = 0;
  combined_.clear();
}

QStringList PatchCollection::getKinds() const { return countedKinds(); }

int PatchCollection::countedIndex(const QString& kind) { return countedKinds().indexOf(kind); }

QList<Patch>& PatchCollection::getPatches(const QString& kind) { return collections_[kind]; }

int PatchCollection::getPatchCount(const QString& kind) const {
  const auto it = collections_.constFind(kind);
  return it == collections_.constEnd() ? 0 : it->size();
}

int PatchCollection::getStoredPatchCount(const QString& kind) const {
  const int index = countedIndex(kind);
  return index < 0 ? 0 : counts_[index];
}

void PatchCollection::setStoredPatchCount(const QString& kind, int count) {
  const int index = countedIndex(kind);
  if (index >= 0)
    counts_[index] = count;
}

void PatchCollection::setPatches(const QString& kind, const QList<Patch>& patches) {
  collections_[kind] = patches;
  updateCombinedPatches();
}

void PatchCollection::appendPatches(const QString& kind, const QList<Patch>& patches) {
  collections_[kind].append(patches);
  updateCombinedPatches();
}

void PatchCollection::setAllPatches(const QList<Patch>& patches) {
  qint64 sum = 0;
  for (int count : counts_)
    sum += count;
  if (sum == 0) {
    counts_[0] = patches.size();
    setPatches(kPatchKindCore, patches);
    return;
  }
  // A file whose list disagrees with the chart's counts is still cut by the
  // counts; the difference is worth one line.
  if (sum != patches.size())
    logInfo(QStringLiteral("Patch list of %1 patches differs from the chart's recorded count of %2 patches")
                .arg(patches.size())
                .arg(sum));
  int start = 0;
  for (int i = 0; i < kCountedKinds; ++i) {
    QList<Patch> ofKind;
    const int length = counts_[i];
    if (start == 0 && length >= patches.size()) {
      // One kind takes the whole list: it shares the list instead of a copy
      // of every patch (a write into either copies it then).
      ofKind = patches;
    } else {
      for (int j = start; j < start + length && j < patches.size(); ++j)
        if (j >= 0)
          ofKind.append(patches.at(j));
    }
    collections_[countedKinds().at(i)] = ofKind;
    start += length;
  }
  updateCombinedPatches();
}

QList<Patch>& PatchCollection::insertPatch(int index, const Patch& patch, const QString& kind) {
  QList<Patch>& list = collections_[kind];
  list.insert(index, patch);
  updatePatchCounts();
  return list;
}

void PatchCollection::removePatch(int index, const QString& kind) {
  QList<Patch>& list = collections_[kind];
  if (index >= 0 && index < list.size())
    list.removeAt(index);
  updatePatchCounts();
}

void PatchCollection::removeKind(const QString& kind) {
  collections_.remove(kind);
  updateCombinedPatches();
}

void PatchCollection::updateCombinedPatches() {
  combined_.clear();
  for (const QString& kind : {kPatchKindCore, kPatchKindImage, kPatchKindSpot, kPatchKindMarlune})
    combined_.append(collections_[kind]);
}

void PatchCollection::updateFlatPatches() {
  flat_.clear();
  for (const QString& kind : countedKinds())
    flat_.append(collections_[kind]);
}

void PatchCollection::updatePatchCounts() {
  for (int i = 0; i < kCountedKinds; ++i)
    counts_[i] = getPatchCount(countedKinds().at(i));
}

}  // namespace KvCT
