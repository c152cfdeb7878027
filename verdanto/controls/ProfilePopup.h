#pragma once
// The pop-up of installed ICC profiles: row 0 "None", then one row per
// profile description that passes the colour-space, class and engine-made
// filters. Every open pop-up is refilled when a new profile is built.

#include "kvPopupMenu.h"

#include <QVector>

#include <functional>

// What the pop-up needs of the profiling-engine bindings; they fill these when
// they start. Without them the pop-up lists no profile.
namespace ProfileSource {
// Vantor.ListProfiles(colour space, device class, engine-made only): the
// loaded profiles that pass, each as the tag of its row (the bindings' own
// profile objects, never copies). Errors pass to the caller.
extern std::function<QVector<kvTag>(qint32 colorSpace, const QString& profileClass, bool vantorOnly)> ListProfiles;
// KvProfileRef.GetDescription of a profile that ListProfiles gave.
extern std::function<QString(const kvTag& profile)> GetDescription;
// Whether a tag holds a KvProfileRef.
extern std::function<bool(const kvTag& tag)> IsProfile;
}  // namespace ProfileSource

class ProfilePopup : public kvPopupMenu {
  Q_OBJECT
 public:
  explicit ProfilePopup(QWidget* parent = nullptr);
  ~ProfilePopup() override;

  static QVector<ProfilePopup*> RegisteredPopups;
  // Update on every registered pop-up, in the order they opened; the engine
  // bindings call it after a profile has been imported.
  static void UpdateRegisteredLists();

  void SetColorSpace(qint32 space) { ProfileColorSpace = space; }
  void SetType(const QString& type) { ProfileType = type; }
  void SetVantorOnly(bool value) { VantorOnly = value; }
  void Update();
  // The profile of the selected row, or none.
  kvTag GetSelectedProfile() const;
  bool IsDuplicate(const kvTag& profile) const;

  qint32 ProfileColorSpace = 0;
  QString ProfileType;
  bool VantorOnly = false;

 signals:
  void Opened();  // the page's Open, raised before the pop-up registers
  void ProfileSelected(ProfilePopup* popup, const kvTag& profile);

 protected:
  void Open() override;
  void Close() override;

 private:
  void onChange();
  bool isProfile(const kvTag& tag) const;
};
