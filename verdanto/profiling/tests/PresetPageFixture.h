/*
 * Builds a throwaway resource tree, points the program at it and opens a settings page on top.
 * SetUp links the bundle's read-only parts into the tree but makes a real separations folder, so
 * built-in presets can be written without touching the bundle. The page's static callbacks are
 * replaced: what the page says or asks is logged in lists, and the replies come from confirmAnswer
 * and typedNames, which a test sets beforehand. Preset files and sample pictures written before
 * openPage are in place when the page's open event runs, and rows then reads back what its list
 * shows.
 */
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
#include <QFileInfo>
#include <QStringList>

#include <memory>
#include <optional>

namespace proftest {

class PresetPage : public ProfilingTest {
 protected:
  void SetUp() override {
    ProfilingTest::SetUp();
    const QString bundle = QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Resources");
    resources = vdt::test::makeTempFolder(QStringLiteral("Resources"));
    QFile::link(bundle + "/profiles", resources + "/profiles");
    QFile::link(bundle + "/graphics", resources + "/graphics");
    // The folder name ends in the region that currentRegion is given below; the two belong
    // together and change together.
    builtIn = resources + "/versions/1 EU/separations";
    QDir().mkpath(builtIn);
    Extensions::setResourceFolderOverride(resources);
    ConfigurationUtilities::currentRegion = QStringLiteral("EU");
    // Stores a known curve row, so a value kept from an earlier test cannot decide what the page
    // opens with.
    Preferences::userPrefs->IntegerValue(QStringLiteral("BlackCurve"), 0);
    ProfileConfiguration::messageHandler = [this](const QString& m) { messages << m; };
    ProfileConfiguration::confirm = [this](const QString& m) {
      questions << m;
      return confirmAnswer;
    };
    ProfileConfiguration::askPresetName = [this](QWidget*, const QString& proposal) {
      proposals << proposal;
      // Names are handed out in order, one for each question. The check for an empty list is
      // needed because takeFirst on one is an error; a null string is returned instead.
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
  // Replaces the sample folder with one holding these files (each a small
  // TIFF, or the given bytes for a name not ending in a TIFF extension); the
  // other picture groups stay the bundle's. No folder at all for nullopt.
  void ownSampleFolder(const std::optional<QStringList>& files) {
    const QString bundle = QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Resources/graphics");
    // The bundle's folder is only linked: the link goes, never what it shows.
    const QFileInfo graphics(resources + "/graphics");
    // The first call in a test meets the link made by SetUp, a second one the real folder made
    // below. That folder holds further links, which the recursive removal deletes without
    // following them.
    if (graphics.isSymLink())
      QFile::remove(graphics.filePath());
    else
      QDir(graphics.filePath()).removeRecursively();
    QDir().mkpath(resources + "/graphics");
    for (const QString& group : QDir(bundle).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
      if (group != QLatin1String("separation"))
        QFile::link(bundle + "/" + group, resources + "/graphics/" + group);
    // The other groups are linked before this return, so nullopt leaves only the separation folder
    // out. An empty list differs from it: the folder then exists and holds nothing.
    if (!files)
      return;
    const QString folder = resources + "/graphics/separation";
    QDir().mkpath(folder);
    const QString sample = bundle + "/separation/1_separation.tif";
    for (const QString& file : *files) {
      // Just the .tif ending counts, in either case: "a.TIF" becomes a real picture, while
      // "a.tiff" gets the text bytes.
      if (file.endsWith(".tif", Qt::CaseInsensitive))
        QFile::copy(sample, folder + "/" + file);
      else
        vdt::test::writeFile(folder + "/" + file, "not a picture");
    }
  }
  static QString savedFolder() { return ProfileConfiguration::savedPresetsFolder(); }
  static QString presetXml(const QString& name, int tac, int kstart, int kmax, int gcr, int kcurve) {
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dictionary>\n");
    // A null name leaves the key out, while an empty one writes the key with an empty value. The
    // name is inserted unescaped, so a caller has to pass "&amp;" for an ampersand.
    if (!name.isNull())
      xml += QStringLiteral("  <entry key=\"name\" value=\"%1\"/>\n").arg(name);
    // The numbers are filled into this literal before it is appended, so a name containing "%1" is
    // never taken for a placeholder.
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
  // Each default here differs from its counterpart in savedPreset (tac 300 against 280, kcurve 5
  // against 7), so the values on the page tell which of the two was applied.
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
  // Gives the first matching row when two presets share a text, and -1 when there is none.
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
