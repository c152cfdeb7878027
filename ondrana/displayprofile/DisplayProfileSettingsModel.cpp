/*
 * Changes the profile settings in a shared options record and remembers them in QSettings under
 * keys that depend on the running workflow. A setter turns the name from a list into its code,
 * puts the code in the record and then stores it. Setters do not signal the page; restoring
 * defaults and loading a file do, after the record has changed. Version and type depend on each
 * other, since the embedded version decides which table of type names is in force.
 */
#include "displayprofile/DisplayProfileSettingsModel.h"

#include "core/BaseSettings.h"
#include "core/Product.h"
#include "displayprofile/DisplayOptionNames.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayprofile/DisplaySettingsFile.h"
#include "settings/OptionLists.h"
#include "core/RunningWorkflow.h"

#include <QMap>
#include <QSettings>

namespace displayprofilesettings {

// Tables run in key order, so a name that occurs twice gives the lower key. An unknown name gives
// 0, which callers cannot tell from a real entry with key 0.
int codeOfName(const QMap<int, QString>& table, const QString& name) {
  for (auto it = table.constBegin(); it != table.constEnd(); ++it)
    if (it.value() == name)
      return it.key();
  return 0;
}

void storeValue(const QString& key, const QVariant& value) {
  QSettings store(Product::organizationName(), Product::applicationName());
  store.setValue(key, value);
}

}  // namespace displayprofilesettings

namespace dps = displayprofilesettings;

DisplayProfileSettingsModel::DisplayProfileSettingsModel(DisplayProfileOptionsInfo* options) : options_(options) {}

// In other workflows, the basic ones included, nothing is stored and the change lives in the
// options record alone.
void DisplayProfileSettingsModel::write(const QString& displayKey, const QString& projectorKey,
                                        const QVariant& value) const {
  const WorkflowKind workflowType = RunningWorkflow::kind();
  if (workflowType == WorkflowKind::DisplayProfile)
    dps::storeValue(displayKey, value);
  else if (workflowType == WorkflowKind::ProjectorProfile)
    dps::storeValue(projectorKey, value);
}

void DisplayProfileSettingsModel::setUseDefaults(bool useDefaults) {
  options_->useDefaults = useDefaults;
  write(QStringLiteral("DisplayUseDefaults"), QStringLiteral("ProjectorUseDefaults"), useDefaults);
}

bool DisplayProfileSettingsModel::useDefaults() const { return options_->useDefaults; }

void DisplayProfileSettingsModel::setChromaticAdaptation(const QString& name) {
  options_->chromaticAdaptation = dps::codeOfName(BaseSettings::chromaticAdaptationNames(), name);
  write(QStringLiteral("DisplayChromaticAdaptation"), QStringLiteral("ProjectorChromaticAdaptation"),
        options_->chromaticAdaptation);
}

int DisplayProfileSettingsModel::chromaticAdaptation() const { return options_->chromaticAdaptation; }

// Item 2 of the list is not stored as version 2: it becomes version 1 with embedded version 2.
// Other items are stored as they are, with -1 for no embedded version.
void DisplayProfileSettingsModel::setProfileVersion(const QString& name) {
  const int code = dps::codeOfName(OptionLists::iccVersionNames(), name);
  if (code == 2) {
    // The iccMAX-compatible profile is a version 4 profile with an embedded
    // version 5 one, which only a table-based profile can carry.
    options_->profileVersion = 1;
    options_->embeddedProfileVersion = 2;
    // Must come after the embedded version is set, because setProfileType chooses its table by it.
    // With the other table the name might not be found, or might give a different code.
    setProfileType(DisplayOptionNames::tableProfileTypeNames().value(0));
  } else {
    options_->profileVersion = code;
    options_->embeddedProfileVersion = -1;
  }
  // A changed version or type no longer describes a profile installed earlier.
  options_->profileInstalled = false;
  write(QStringLiteral("DisplayProfileVersion"), QStringLiteral("ProjectorProfileVersion"), options_->profileVersion);
  write(QStringLiteral("DisplayEmbeddedProfileVersion"), QStringLiteral("ProjectorEmbeddedProfileVersion"),
        options_->embeddedProfileVersion);
}

int DisplayProfileSettingsModel::profileVersion() const { return options_->profileVersion; }
int DisplayProfileSettingsModel::embeddedProfileVersion() const { return options_->embeddedProfileVersion; }

void DisplayProfileSettingsModel::setProfileType(const QString& name) {
  // The same choice as in the view's fillProfileTypes. The two must agree, or a name shown in the
  // list would be looked up in the wrong table.
  const QMap<int, QString> table = options_->embeddedProfileVersion == 2 ? DisplayOptionNames::tableProfileTypeNames()
                                                                         : DisplayOptionNames::profileTypeNames();
  options_->profileType = dps::codeOfName(table, name);
  options_->profileInstalled = false;
  write(displayProfileTypeKey_, projectorProfileTypeKey_, options_->profileType);
}

int DisplayProfileSettingsModel::profileType() const { return options_->profileType; }

// Does not go through write, because the basic workflows are served here too. Prefix and suffix
// must add up to the keys the setters use: "Display" and "ProfileVersion" give
// DisplayProfileVersion. Outside the four display and projector workflows only the record is
// reset.
void DisplayProfileSettingsModel::restoreDefaults() {
  options_->chromaticAdaptation = 0;
  options_->profileVersion = 1;
  options_->profileType = 1;
  options_->embeddedProfileVersion = -1;
  const WorkflowKind workflowType = RunningWorkflow::kind();
  QString prefix;
  if (workflowType == WorkflowKind::DisplayProfile || workflowType == WorkflowKind::BasicDisplayProfile)
    prefix = QStringLiteral("Display");
  else if (workflowType == WorkflowKind::ProjectorProfile || workflowType == WorkflowKind::BasicProjectorProfile)
    prefix = QStringLiteral("Projector");
  if (!prefix.isEmpty()) {
    dps::storeValue(prefix + QStringLiteral("ChromaticAdaptation"), options_->chromaticAdaptation);
    dps::storeValue(prefix + QStringLiteral("ProfileVersion"), options_->profileVersion);
    dps::storeValue(prefix + QStringLiteral("EmbeddedProfileVersion"), options_->embeddedProfileVersion);
    dps::storeValue(prefix == QLatin1String("Display") ? displayProfileTypeKey_ : projectorProfileTypeKey_,
                    options_->profileType);
  }
  // Sent last, so that a page reading the record in answer finds the complete set of defaults.
  emit sgUpdateView();
}

bool DisplayProfileSettingsModel::ambientLightControl() const { return options_->lumisense; }

bool DisplayProfileSettingsModel::saveProfileSettings(const QString& path) {
  return DisplaySettingsFile::save(*options_, RunningWorkflow::kind(), path,
                                   QStringLiteral("Could not save file, work space data is empty. filename: %1"));
}

bool DisplayProfileSettingsModel::loadProfileSettings(const QString& path) {
  // The callback passes the loader's progress on as a signal for this step. A failed load returns
  // without sgUpdateView.
  if (!DisplaySettingsFile::load(*options_, path, DisplaySettingsFile::ProfileSettingsPart,
                                 [this] { emit sgAnimateUpdate(Step::DisplayProfileSettings); }))
    return false;
  emit sgUpdateView();
  return true;
}

bool DisplayProfileSettingsModel::loadProfileSettingsFromProfile(const QString& path) {
  // Takes the same part of the settings as loadProfileSettings, but out of a profile.
  if (!DisplaySettingsFile::loadFromProfile(*options_, path, DisplaySettingsFile::ProfileSettingsPart,
                                            [this] { emit sgAnimateUpdate(Step::DisplayProfileSettings); }))
    return false;
  emit sgUpdateView();
  return true;
}
