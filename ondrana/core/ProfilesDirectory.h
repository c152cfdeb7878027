#pragma once
// Where the program's built-in ICC profiles lie. The four CMYK starting
// profiles are used from editable copies in the product data folder, made
// from the resources on first use and never overwritten.

#include <QString>

class ProfilesDirectory {
 public:
  static ProfilesDirectory* instance();
  // The program's folders: the bundle's "Profiles" and the product data
  // folder's "Profiles" (each ending in "/").
  ProfilesDirectory(const QString& resourceProfilesFolder, const QString& dataProfilesFolder);
  virtual ~ProfilesDirectory();

  QString labProfile() const { return lab_; }
  QString srgbProfile() const { return srgb_; }
  QString cmykProfile() const { return cmyk_; }
  QString cmyk1Profile() const { return editableCopy(cmyk1_); }
  QString cmyk2Profile() const { return editableCopy(cmyk2_); }
  QString cmyk3Profile() const { return editableCopy(cmyk3_); }
  QString cmyk4Profile() const { return editableCopy(cmyk4_); }
  QString xyzProfile() const { return xyz_; }
  QString labPreviewProfile() const { return labPreview_; }
  QString cmykPreviewProfile() const { return cmykPreview_; }
  QString linearProfile() const { return linear_; }

  // The profile the system uses for that display; empty when there is none.
  QString defaultDisplayProfile(int displayIndex) const;

 private:
  QString editableCopy(const QString& path) const;

  QString resourceFolder_;
  QString dataFolder_;
  QString lab_, srgb_, cmyk_, cmyk1_, cmyk2_, cmyk3_, cmyk4_, xyz_, labPreview_, cmykPreview_, linear_;
};
