#pragma once
// An ICC profile of the colour engine, opened from a file or handed over by
// the engine as a handle, with the queries the workflows need. Shared by
// reference: the installed-profile list, the pop-ups and the workflows hold
// the same objects.

#include "KvObject.h"
#include "Vantor.h"

#include <QString>

class KvProfileRef : public KvObject {
 public:
  // Opens the file; an empty path or a missing file makes no engine call and
  // leaves the object without profile. A profile whose description is blank
  // is released again at once.
  explicit KvProfileRef(const QString& file);
  // Owns the handle from now on, unchecked.
  explicit KvProfileRef(int64_t handle);
  ~KvProfileRef() override;

  void DoCleanUP();
  Vantor::KvColorSpace GetColorSpace() const;
  Vantor::KvColorSpace GetConnectionSpace() const;
  bool GetContainsDataTag() const;
  QString GetCreator() const;
  QString GetDescription() const;
  QString GetDeviceClass() const;
  // The profile's file as a new path on every call; empty when the engine
  // reports an error.
  QString GetLocation() const;
  int64_t getRenderingIntent() const;
  int64_t GetVersion() const;
  // A profile with a non-blank description.
  bool Valid() const;

 protected:
  void cleanup() override { DoCleanUP(); }

 private:
  QString text(vdt::binder::Exported<int64_t(int64_t, int64_t*)> function) const;
};
