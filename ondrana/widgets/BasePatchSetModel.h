#pragma once
// A named list of patches that a display workflow shows on the screen and
// measures, with the profile into whose device space its targets convert.
// The sources of patch sets (measurement files, images, spot colours,
// standard charts) derive from it; pages follow it through its signals.

#include "core/PatchList.h"

#include <QObject>
#include <QString>

class BasePatchSetModel : public QObject {
  Q_OBJECT
 public:
  BasePatchSetModel();
  ~BasePatchSetModel() override;

  // Stores the path, drops the cached screen colours of every measured value
  // of the own list so they are computed again for the new profile, then
  // calls updatePatchesForProfile. Emits nothing itself.
  virtual void setTargetColorProfilePath(const QString& path);
  virtual QString targetColorProfilePath() const;
  // The model's own list; callers may read and change it.
  virtual KvCT::PatchList_t& patches();
  // Replaces list and name and always emits sgPatchesChanged.
  virtual void setPatches(const KvCT::PatchList_t& patches, const QString& name);
  // Empties list and name; emits sgPatchesChanged only when asked.
  virtual void clearPatches(bool emitChange);
  // Called at the end of setTargetColorProfilePath; models whose patches
  // depend on the profile rebuild them here.
  virtual void updatePatchesForProfile();

  QString patchSetName() const { return patchSetName_; }
  void setPatchSetName(const QString& name) { patchSetName_ = name; }

 signals:
  void sgPatchesChanged();
  void sgPatchesLoaded();

 protected:
  QString targetColorProfilePath_;
  KvCT::PatchList_t patches_;
  QString patchSetName_;
};
