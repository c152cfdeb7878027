#include "settings/SettingsRegistration.h"

#include "ProfilesDirectory.h"
#include "core/ProfilePaths.h"

void registerSettingsServices() {
  KvCT::ProfilePaths::cmykStartingProfile = [](int number) {
    const ProfilesDirectory* profiles = ProfilesDirectory::instance();
    switch (number) {
      case 1:
        return profiles->cmyk1Profile();
      case 2:
        return profiles->cmyk2Profile();
      case 3:
        return profiles->cmyk3Profile();
      default:
        return profiles->cmyk4Profile();
    }
  };
  KvCT::ProfilePaths::displayProfile = [](int display) {
    return ProfilesDirectory::instance()->defaultDisplayProfile(display);
  };
}
