/*
 * Fills a menu with installed profiles and reports the chosen one as a tag. Open and Close keep
 * the static registry of live pop-ups, which UpdateRegisteredLists walks to refill each of them.
 * Update builds the rows and attaches the profiles as tags; onChange and GetSelectedProfile read
 * those tags back.
 */
#include "ProfilePopup.h"

#include "KvProfileRef.h"
#include "Localize.h"
#include "Vantor.h"

namespace {
QString descriptionOf(const kvTag& tag) {
  const auto profile = tag.as<KvProfileRef>();
  return profile ? profile->GetDescription() : QString();
}
}  // namespace

QVector<ProfilePopup*> ProfilePopup::RegisteredPopups;

ProfilePopup::ProfilePopup(QWidget* parent) : kvPopupMenu(parent) {
  // Registered so that the signal arguments can also travel through queued connections.
  qRegisterMetaType<kvTag>();
  qRegisterMetaType<ProfilePopup*>();
  connect(this, &kvPopupMenu::Change, this, &ProfilePopup::onChange);
}

ProfilePopup::~ProfilePopup() {
  // A pop-up destroyed without its Close must not stay in the registry.
  RegisteredPopups.removeAll(this);
}

void ProfilePopup::Open() {
  emit Opened();
  // A pop-up opened twice stays registered once and is refilled once.
  if (!RegisteredPopups.contains(this))
    RegisteredPopups.append(this);
}

void ProfilePopup::Close() {
  // Runs backwards so that a removal does not shift entries still to be visited.
  for (int i = RegisteredPopups.size() - 1; i >= 0; --i)
    if (RegisteredPopups[i] == this)
      RegisteredPopups.remove(i);
}

void ProfilePopup::registerWithEngine() {
  Vantor::updateRegisteredProfilePopups = [] { UpdateRegisteredLists(); };
}

void ProfilePopup::UpdateRegisteredLists() {
  for (int i = 0; i <= RegisteredPopups.size() - 1; ++i)
    RegisteredPopups[i]->Update();
}

bool ProfilePopup::isProfile(const kvTag& tag) const {
  return tag.holds<KvProfileRef>();
}

void ProfilePopup::Update() {
  // Asked first: when the engine fails, the rows stay as they were.
  const QVector<KvProfileRefPtr> profiles = Vantor::ListProfiles(ProfileColorSpace, ProfileType, VantorOnly);
  DeleteAllRows();
  addRow(Localize::klNone());
  for (const KvProfileRefPtr& profile : profiles) {
    // The row holds the engine's own profile object, never a copy.
    const kvTag tag = kvTag::of(profile);
    const QString description = descriptionOf(tag).trimmed();
    // Profiles are compared with the rows added so far, ignoring case and outer spaces, so the
    // first of several equal descriptions wins. The None row takes part as well.
    if (description.isEmpty() || IsDuplicate(tag))
      continue;
    addRow(description);
    setRowTag(ListCount() - 1, tag);
  }
  setListIndex(0);
}

bool ProfilePopup::IsDuplicate(const kvTag& profile) const {
  const QString key = descriptionOf(profile).toLower().trimmed();
  for (qint64 i = 0; i < ListCount(); ++i)
    if (List(i).toLower().trimmed() == key)
      return true;
  return false;
}

void ProfilePopup::onChange() {
  // Changes while the pop-up is not visible are not reported as a selection.
  if (!visibleFlag())
    return;
  const qint64 index = ListIndex();
  if (index == -1)
    return;
  if (index == 0) {
    emit ProfileSelected(this, kvTag());
    return;
  }
  const kvTag tag = RowTag(index);
  // An empty tag stands for no profile, as for row 0.
  emit ProfileSelected(this, isProfile(tag) ? tag : kvTag());
}

kvTag ProfilePopup::GetSelectedProfile() const {
  const qint64 index = ListIndex();
  if (index == -1)
    return kvTag();
  const kvTag tag = RowTag(index);
  return isProfile(tag) ? tag : kvTag();
}
