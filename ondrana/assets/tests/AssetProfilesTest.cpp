// The ICC-profile nodes of the asset browser over profiles written with
// LittleCMS in the private profile folders: which kinds take which profiles
// from the user's and the local folder and the hot folders, the map of the
// catalogue, and the link-profiling nodes by category.
#include "assets/tests/AssetTestSupport.h"

#include "engine/tests/EngineTestSupport.h"
#include "settings/MessagePresenter.h"
#include "settings/OndranaSettings.h"

using namespace assettest;

namespace {

using W = WorkspaceUtilities;

// The creator entry marks a profile as the program's own. The second map adds the creator type
// that the REZ kind looks for in the profile folders.
const QMap<QString, QString> kOwn = {{"CreatorApp", "Ondrana"}};
const QMap<QString, QString> kOwnREZ = {{"CreatorApp", "Ondrana"}, {"CreatorType", "REZPrinter"}};

// Each test writes its profiles first and then rebuilds the browser. The hot folder exists from
// the start but counts only after useHotFolder, because the base fixture sets the setting to
// "None".
class AssetProfiles : public AssetBrowserTest {
 protected:
  void SetUp() override {
    AssetBrowserTest::SetUp();
    enginetest::useBuiltEngine();
    // The presenter is static and the lambda holds this fixture, so TearDown removes it before
    // anything else is taken down.
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
      messages << text;
    });
    ASSERT_TRUE(hot.isValid());
  }
  void TearDown() override {
    MessagePresenter::setPresenter({});
    AssetBrowserTest::TearDown();
  }
  // A profile written into a folder under the name.
  static QString put(const QString& folder, const QString& name, cmsProfileClassSignature deviceClass,
                     cmsColorSpaceSignature space, const QMap<QString, QString>& meta = {}, cmsUInt64Number attributes = 0) {
    const QString written = enginetest::writeProfile(deviceClass, space, meta, attributes, name);
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    // QFile::copy refuses to overwrite, so a file left under the same name has to go first.
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(written, path));
    return path;
  }
  QString user() const { return W::userColorSyncProfilesPath(); }
  QString local() const { return W::localColorSyncProfilesPath(); }
  void useHotFolder() { WorkflowSettings::instance()->setHotFolder({hot.path()}); }

  // The names under the node labelled so.
  QStringList listed(const QString& label) {
    // The search starts at row 1, past the spacer.
    for (int row = 1; row < items().rowCount(); ++row)
      if (items().item(row)->text() == label) return childNames(row);
    // A missing node is a failure of its own. Returning just an empty list would let the checks
    // for an empty node pass on a node that is not there.
    ADD_FAILURE() << "no node " << label.toStdString();
    return {};
  }

  QTemporaryDir hot;
  QStringList messages;
};

} // namespace

TEST_F(AssetProfiles, PrinterKindsListOwnProfilesOfTheChartSpaceAndAnyFromHotFolders) {
  put(user(), "Own.icc", cmsSigOutputClass, cmsSigCmykData, kOwn);
  // Profile folders are searched below their top level, so this one is listed; the hot folder's
  // own subfolder, filled further down, is not.
  put(user() + "sub/", "Deep.icc", cmsSigOutputClass, cmsSigCmykData, kOwn);
  // Without the creator entry a profile from the user's folder is left out, whereas Hot.icm is
  // taken from the hot folder without one.
  put(user(), "Foreign.icc", cmsSigOutputClass, cmsSigCmykData);
  // Attribute 1 is the transparency flag of LittleCMS, and it alone keeps this profile out of the
  // list.
  put(user(), "Film.icc", cmsSigOutputClass, cmsSigCmykData, kOwn, 1);
  put(user(), "Rgb.icc", cmsSigOutputClass, cmsSigRgbData, kOwn);
  put(local(), "Sys.icc", cmsSigOutputClass, cmsSigCmykData, kOwn);
  put(hot.path(), "Hot.icm", cmsSigOutputClass, cmsSigCmykData);
  put(hot.path() + "/deeper", "Skipped.icc", cmsSigOutputClass, cmsSigCmykData);
  useHotFolder();
  rebuild(WorkflowKind::PrinterProfilePro, 1);
  EXPECT_EQ(listed("ICC Profiles"), (QStringList{"Deep.icc", "Hot.icm", "Own.icc", "Sys.icc"}));
  // The ICC node is row 7 for this kind, and in the sorted list Deep.icc is child 0, Hot.icm child
  // 1 and Own.icc child 2.
  const QStandardItem* own = items().item(7)->child(2);
  EXPECT_EQ(own->toolTip(), QString(StringsFactory::instance()->dragDataFileTip).replace("%1", "Own.icc"));
  EXPECT_TRUE(sameIcon(own->icon(), ":/Profile-icon-16x16.png"));
  // The catalogue gives a resolved folder with native separators and one at the end. The expected
  // path is resolved in the same way, since a temporary folder may be reached through a symbolic
  // link.
  EXPECT_EQ(assets.assetFolderOf("Own.icc"), QDir::toNativeSeparators(QDir(user()).canonicalPath()) + QDir::separator());
  EXPECT_EQ(assets.assetFolderOf("Hot.icm"), QDir::toNativeSeparators(QDir(hot.path()).canonicalPath()) + QDir::separator());
  EXPECT_TRUE(assets.assetFolderOf("Foreign.icc").isEmpty());

  // The same files for an RGB chart, and for no chart of a printer space.
  rebuild(WorkflowKind::PrinterProfilePro, 0);
  // Hot.icm drops out here too: a hot folder lifts the rule about the creator, not the one about
  // the colour space.
  EXPECT_EQ(listed("ICC Profiles"), QStringList{"Rgb.icc"});
  rebuild(WorkflowKind::PrinterProfilePro, 7);
  EXPECT_TRUE(listed("ICC Profiles").isEmpty());
  // A rebuild replaces the map and does not add to it, so nothing is left from the two lists
  // before.
  EXPECT_TRUE(assets.profileMap().isEmpty());
}

// Profiles are keyed by their base name in lower case, so Press.icc and press.icm are one entry.
// Hot folders come after the profile folders, which is why the hot file wins.
TEST_F(AssetProfiles, OfProfilesWithOneNameTheLastFoundStays) {
  put(user(), "Press.icc", cmsSigOutputClass, cmsSigCmykData, kOwn);
  put(hot.path(), "press.icm", cmsSigOutputClass, cmsSigCmykData);
  put(user(), "b.icc", cmsSigOutputClass, cmsSigCmykData, kOwn);
  put(user(), "A.icc", cmsSigOutputClass, cmsSigCmykData, kOwn);
  rebuild(WorkflowKind::PrinterProfilePro, 1);
  // The order ignores case: by character codes Press.icc would come before b.icc.
  EXPECT_EQ(listed("ICC Profiles"), (QStringList{"A.icc", "b.icc", "Press.icc"}));
  useHotFolder();
  rebuild(WorkflowKind::PrinterProfilePro, 1);
  EXPECT_EQ(listed("ICC Profiles"), (QStringList{"A.icc", "b.icc", "press.icm"}));
  // A hot folder inside a profile folder adds nothing a second time.
  WorkflowSettings::instance()->setHotFolder({user() + "x"});
  // This profile has no creator entry, so only the hot folder rule could let it in. Its absence
  // below shows that a hot folder lying inside a profile folder is not read as one.
  put(user() + "x/", "Inner.icc", cmsSigOutputClass, cmsSigCmykData);
  rebuild(WorkflowKind::PrinterProfilePro, 1);
  EXPECT_EQ(listed("ICC Profiles"), (QStringList{"A.icc", "b.icc", "Press.icc"}));
}

TEST_F(AssetProfiles, TheREZKindTakesOnlyOwnProfilesWithBrightenerDataFromTheProfileFolders) {
  put(user(), "Rez.icc", cmsSigOutputClass, cmsSigCmykData, kOwnREZ);
  put(user(), "Plain.icc", cmsSigOutputClass, cmsSigCmykData, kOwn);
  // This profile lacks the REZ creator type just as Plain.icc does, and is listed all the same
  // because it lies in the hot folder.
  put(hot.path(), "HotPlain.icc", cmsSigOutputClass, cmsSigCmykData, kOwn);
  useHotFolder();
  rebuild(WorkflowKind::PrinterProfileREZ, 1);
  EXPECT_EQ(listed("ICC Profiles"), (QStringList{"HotPlain.icc", "Rez.icc"}));
}

TEST_F(AssetProfiles, TransparencyProfilesBelongToTheTransmissiveKinds) {
  put(user(), "Film.icc", cmsSigOutputClass, cmsSigCmykData, kOwn, 1);
  put(user(), "Paper.icc", cmsSigOutputClass, cmsSigCmykData, kOwn);
  rebuild(WorkflowKind::PrinterTransmissiveProfile, 1);
  // The film profile carries no chart data: its instrument cannot be read,
  // which is said, and the profile stays.
  EXPECT_EQ(listed("ICC Profiles"), QStringList{"Film.icc"});
  EXPECT_EQ(messages.size(), 1);
  // The same two files under the other kind: the transparency flag sorts each into exactly one of
  // the two lists.
  rebuild(WorkflowKind::PrinterProfilePro, 1);
  EXPECT_EQ(listed("ICC Profiles"), QStringList{"Paper.icc"});
}

TEST_F(AssetProfiles, DisplayKindsListEveryOwnDisplayProfile) {
  put(user(), "Screen.icc", cmsSigDisplayClass, cmsSigRgbData, kOwn);
  put(user(), "Other.icc", cmsSigDisplayClass, cmsSigRgbData);
  // The transparency flag does not matter for displays.
  put(local(), "Wall.icc", cmsSigDisplayClass, cmsSigRgbData, kOwn, 1);
  put(user(), "Press.icc", cmsSigOutputClass, cmsSigCmykData, kOwn);
  rebuild(WorkflowKind::DisplayProfile, 0);
  EXPECT_EQ(listed("ICC Profiles"), (QStringList{"Screen.icc", "Wall.icc"}));
}

// None of these profiles has the creator entry, and one has the transparency flag: link profiling
// asks for neither, only for device class and colour space.
TEST_F(AssetProfiles, LinkProfilingSortsEveryProfileByCategory) {
  put(user(), "Foreign.icc", cmsSigOutputClass, cmsSigCmykData);
  put(user(), "Film.icc", cmsSigOutputClass, cmsSigCmykData, {}, 1);
  put(local(), "Rgb.icc", cmsSigOutputClass, cmsSigRgbData);
  put(user(), "Link.icc", cmsSigLinkClass, cmsSigCmykData);
  put(user(), "Screen.icc", cmsSigDisplayClass, cmsSigRgbData);
  rebuild(WorkflowKind::DeviceLinkProfile, 1);
  EXPECT_EQ(listed("RGB Printer Profiles"), QStringList{"Rgb.icc"});
  EXPECT_EQ(listed("CMYK Printer Profiles"), (QStringList{"Film.icc", "Foreign.icc"}));
  // The node has to exist and be empty, as listed reports a failure for a label it does not find.
  EXPECT_TRUE(listed("5 Color Printer Profiles").isEmpty());
  EXPECT_EQ(listed("Device Link Profiles"), QStringList{"Link.icc"});
  // The catalogue knows the profiles of all seven nodes.
  EXPECT_EQ(assets.profileMap().keys(), (QStringList{"film", "foreign", "link", "rgb"}));
}

TEST_F(AssetProfiles, AnUnreadableProfileIsLeftOut) {
  // The file holds one byte, far less than the 128 bytes of an ICC header, so it cannot be opened
  // as a profile despite its ending.
  assettest::touch(user() + "Broken.icc");
  put(user(), "Good.icc", cmsSigOutputClass, cmsSigCmykData, kOwn);
  rebuild(WorkflowKind::PrinterProfilePro, 1);
  EXPECT_EQ(listed("ICC Profiles"), QStringList{"Good.icc"});
}

// The link just saved shows under its node at once, as the press profile
// beside it does.
TEST_F(AssetProfiles, ALinkSavedShowsUnderItsNodeAtOnce) {
  put(user(), "Press.icc", cmsSigOutputClass, cmsSigCmykData);
  enter(WorkflowKind::DeviceLinkProfile, 1);
  // Both nodes are set open before the rebuild. Rows under a closed node have no area on the
  // screen, and rowsNotDrawn would pass over them without checking anything.
  for (int code : {48, 42}) OndranaSettings::instance()->setAssetNodeExpanded(toStep(code), true);
  view->resize(300, 500);
  view->show();
  // The first rebuild shows the tree without the link, so that the second has to add a row to a
  // tree already on the screen.
  rebuild(WorkflowKind::DeviceLinkProfile, 1);
  put(user(), "Press to 240.icc", cmsSigLinkClass, cmsSigCmykData);
  rebuild(WorkflowKind::DeviceLinkProfile, 1);
  EXPECT_EQ(listed("Device Link Profiles"), QStringList{"Press to 240.icc"});
  EXPECT_TRUE(rowsNotDrawn(tree()).isEmpty()) << rowsNotDrawn(tree()).join('|').toStdString();
}
