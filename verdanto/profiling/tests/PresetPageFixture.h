#pragma once
// A build-settings page over resources of the test's own: the bundle's
// profiles and pictures, and a "separations" folder the test fills; the
// page's prompts and messages answered by the test.

#include "ProfilingFixture.h"

#include "ConfigurationUtilities.h"
#include "Extensions.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "ProfileConfiguration.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <memory>

namespace proftest {

class PresetPage : public ProfilingTest {
 protected:
  void SetUp() override {
    ProfilingTest::SetUp();
    const QString bundle = QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Resources");
    resources = vdt::test::makeTempFolder(QStringLiteral("Resources"));
    QFile::link(bundle + "/profiles", resources + "/profiles");
    QFile::link(bundle + "/graphics", resources + "/graphics");
    builtIn = resources + "/versions/1 EU/separations";
    QDir().mkpath(builtIn);
    Extensions::setResourceFolderOverride(resources);
    ConfigurationUtilities::currentRegion = QStringLiteral("EU");
    Preferences::userPrefs->IntegerValue(QStringLiteral("BlackCurve"), 0);
    ProfileConfiguration::messageHandler = [this](const QString& m) { messages << m; };
    ProfileConfiguration::confirm = [this](const QString& m) {
      questions << m;
      return confirmAnswer;
    };
    ProfileConfiguration::askPresetName = [this](QWidget*, const QString& proposal) {
      proposals << proposal;
      return typedNames.isEmpty() ? QString() : typedNames.takeFirst();
    };
  }
  void TearDown() override {
    Extensions::setResourceFolderOverride(QString());
    ProfilingTest::TearDown();
  }

  std::unique_ptr<ProfileConfiguration> openPage() {
    auto page = std::make_unique<ProfileConfiguration>();
    page->Event_Open();
    return page;
  }
  static QString savedFolder() { return ProfileConfiguration::savedPresetsFolder(); }
  static QString presetXml(const QString& name, int tac, int kstart, int kmax, int gcr, int kcurve) {
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dictionary>\n");
    if (!name.isNull())
      xml += QStringLiteral("  <entry key=\"name\" value=\"%1\"/>\n").arg(name);
    xml += QStringLiteral("  <entry key=\"tac\" value=\"%1\"/>\n  <entry key=\"kstart\" value=\"%2\"/>\n"
                          "  <entry key=\"kmax\" value=\"%3\"/>\n  <entry key=\"gcr\" value=\"%4\"/>\n"
                          "  <entry key=\"kcurve\" value=\"%5\"/>\n</dictionary>\n")
               .arg(tac)
               .arg(kstart)
               .arg(kmax)
               .arg(gcr)
               .arg(kcurve);
    return xml;
  }
  void builtInPreset(const QString& file, const QString& name, int tac = 300, int kstart = 0, int kmax = 90,
                     int gcr = 60, int kcurve = 5) {
    vdt::test::writeFile(builtIn + "/" + file, presetXml(name, tac, kstart, kmax, gcr, kcurve).toUtf8());
  }
  void savedPreset(const QString& file, const QString& name, int tac = 280, int kstart = 5, int kmax = 95,
                   int gcr = 40, int kcurve = 7) {
    vdt::test::writeFile(savedFolder() + "/" + file, presetXml(name, tac, kstart, kmax, gcr, kcurve).toUtf8());
  }
  static QStringList rows(const ProfileConfiguration& page) {
    QStringList texts;
    for (qint64 row = 0; row < page.SeparationPresetList->ListCount(); ++row)
      texts << page.SeparationPresetList->List(row);
    return texts;
  }
  static qint64 rowOf(const ProfileConfiguration& page, const QString& text) { return rows(page).indexOf(text); }

  QString resources;
  QString builtIn;
  QStringList messages;
  QStringList questions;
  bool confirmAnswer = true;
  QStringList proposals;
  QStringList typedNames;
};

} // namespace proftest
