/*
 * Holds a patch list, its name and the target profile path, and signals when the list is replaced
 * or cleared. A new path first drops cached screen colours, then calls updatePatchesForProfile(),
 * which is empty here.
 */
#include "widgets/BasePatchSetModel.h"

#include "core/Logger.h"
#include "core/MeasuredColorValue.h"

BasePatchSetModel::BasePatchSetModel() : QObject(nullptr) {}

BasePatchSetModel::~BasePatchSetModel() = default;

void BasePatchSetModel::setTargetColorProfilePath(const QString& path) {
  targetColorProfilePath_ = path;
  // The screen colours of the measurements depend on the profile; drop the
  // cached ones so they are computed again.
  for (KvCT::Patch& patch : patches_) {
    const int count = patch.measuredColorCount();
    for (int index = 0; index < count; ++index) {
      KvCT::MeasuredColorValue* measured = nullptr;
      if (!patch.measuredColorByIndex(index, measured) || !measured) {
        logError(LOG_LOCATION,
                 QStringLiteral("BasePatchSetModel::setTargetColorProfilePath(): Error getting measurement %1.")
                     .arg(index));
        // A failed lookup skips just this measurement; the others are still cleared.
        continue;
      }
      measured->color().clearRGB();
    }
  }
  updatePatchesForProfile();
}

QString BasePatchSetModel::targetColorProfilePath() const {
  return targetColorProfilePath_;
}

// Hands out the live list; edits made through this reference emit no sgPatchesChanged.
KvCT::PatchList_t& BasePatchSetModel::patches() {
  return patches_;
}

void BasePatchSetModel::setPatches(const KvCT::PatchList_t& patches, const QString& name) {
  // Skips only the assignment when both lists already share data; the name and signal still
  // follow.
  if (!patches_.isSharedWith(patches))
    patches_ = patches;
  patchSetName_ = name;
  emit sgPatchesChanged();
}

void BasePatchSetModel::clearPatches(bool emitChange) {
  patches_.clear();
  patchSetName_ = QString();
  if (emitChange)
    emit sgPatchesChanged();
}

void BasePatchSetModel::updatePatchesForProfile() {}
