#pragma once
// The pop-up of installed ICC profiles: row 0 "None", then one row per
// profile description that passes the colour-space, class and engine-made
// filters (Vantor.ListProfiles). Every open pop-up is refilled when a new
// profile is built.

#include "kvPopupMenu.h"

#include <QVector>

class ProfilePopup : public kvPopupMenu {
  Q_OBJECT
 public:
  explicit ProfilePopup(QWidget* parent = nullptr);
  ~ProfilePopup() override;

  static QVector<ProfilePopup*> RegisteredPopups;
  // Lets the engine bindings refill the open pop-ups after an import.
  static void registerWithEngine();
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
