// ICC profiles, installed-profile discovery and the shared profiles.
#include "EngineFixture.h"
#include "Errors.h"
#include "Extensions.h"
#include "KvColorRef.h"
#include "KvProfileRef.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <lcms2.h>
#include <sys/resource.h>

using namespace enginetest;

namespace {
// Redirects profile discovery into a temporary tree. The two lambdas hold a pointer to this
// object, so the destructor has to remove them before it goes. It also empties the shared profile
// list, which would otherwise carry profiles into the next test.
struct Folders {
  QString root = vdt::test::makeTempFolder("profiles");
  QString system = root + "/system";
  QString user = root + "/user/icc";
  QString resources = root + "/Resources";
  Folders() {
    Extensions::setResourceFolderOverride(resources);
    QDir().mkpath(resources);
    // The second system folder is never created, so each discovery also meets a configured folder
    // that does not exist.
    Vantor::setProfileFolderSource([this] { return QStringList{system, root + "/absent"}; },
                                   [this] { return user; });
  }
  ~Folders() {
    Extensions::setResourceFolderOverride(QString());
    Vantor::setProfileFolderSource({}, {});
    Vantor::Profiles.clear();
  }
};

QStringList descriptions(const QVector<KvProfileRefPtr>& list) {
  QStringList out;
  for (const auto& p : list)
    out << p->GetDescription();
  return out;
}

// A real ICC profile written by LittleCMS.
void writeIcc(const QString& path, bool lab) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  cmsHPROFILE p = lab ? cmsCreateLab4Profile(nullptr) : cmsCreate_sRGBProfile();
  // ASSERT_TRUE needs a function returning void and leaves just this helper; the calling test
  // carries on after a failed save.
  ASSERT_TRUE(cmsSaveProfileToFile(p, QFile::encodeName(path).constData()));
  cmsCloseProfile(p);
}
} // namespace

using FakeProfiles = FakeEngine;
using RealProfiles = RealEngine;

TEST_F(FakeProfiles, AbsentOrMissingFileMakesNoEngineCall) {
  // An arbitrary marker: finding 77 unchanged afterwards shows that these paths do not reset the
  // last error either.
  Vantor::LastError = 77;
  for (const QString& file : {QString(), vdt::test::homeFolder() + "/none.icc"}) {
    KvProfileRef p(file);
    EXPECT_EQ(p.getHandle(), 0);
    EXPECT_FALSE(p.Valid());
  }
  EXPECT_TRUE(calls().isEmpty());
  EXPECT_EQ(Vantor::LastError, 77);
}

// A description of spaces counts as unusable. The file is opened once and released within the
// constructor, as the release is already counted while the object still exists.
TEST_F(FakeProfiles, BlankDescriptionIsReleasedAtOnce) {
  const QString f = writeFakeProfile(vdt::test::makeTempFolder() + "/blank.icc", "   ");
  KvProfileRef p(f);
  EXPECT_EQ(p.getHandle(), 0);
  EXPECT_FALSE(p.Valid());
  EXPECT_EQ(countOf("KvProfileFromPathCreate"), 1);
  EXPECT_EQ(countOf("KvProfileRelease"), 1);
}

TEST_F(FakeProfiles, OpenQueriesAndRelease) {
  const QString f = writeFakeProfile(vdt::test::makeTempFolder() + "/p.icc", "Printer A", 9, "prtr", "kvcm");
  {
    KvProfileRef p(f);
    ASSERT_TRUE(p.Valid());
    EXPECT_EQ(calls("KvProfileFromPathCreate").first(), "KvProfileFromPathCreate \"" + Extensions::UnixPath(f) + "\"");
    EXPECT_EQ(p.GetDescription(), "Printer A");
    EXPECT_EQ(p.GetColorSpace(), 9);
    EXPECT_EQ(p.GetConnectionSpace(), 1);
    EXPECT_EQ(p.GetDeviceClass(), "prtr");
    EXPECT_EQ(p.GetCreator(), "kvcm");
    // The ICC version is packed with the major number in the top byte: 4 times 16777216 is
    // 67108864, version 4.0.
    EXPECT_EQ(p.GetVersion(), 67108864);
    EXPECT_EQ(p.GetLocation(), Extensions::UnixPath(f));
    EXPECT_TRUE(p.GetContainsDataTag());
    // This query is made by file path, not by handle as the others are.
    EXPECT_EQ(calls("KvProfileContainsDataTag").first(), "KvProfileContainsDataTag \"" + Extensions::UnixPath(f) + "\"");
    // Cleaning up drops the handle, so neither the second call nor the destructor releases it
    // again; the count after the block is 1.
    p.DoCleanUP();
    p.DoCleanUP();
    EXPECT_FALSE(p.isValid());
  }
  EXPECT_EQ(countOf("KvProfileRelease"), 1);
}

TEST_F(FakeProfiles, HandlesAdoptedAndErrors) {
  { KvProfileRef zero(int64_t(0)); KvProfileRef negative(int64_t(-2)); EXPECT_FALSE(zero.Valid()); EXPECT_FALSE(negative.Valid()); }
  // Zero and negative handles are not taken over, so their destructors stay silent too.
  EXPECT_TRUE(calls().isEmpty());
  { KvProfileRef adopted(int64_t(4242)); }
  // A positive handle is owned from construction on, without any query to check it, and released
  // exactly once.
  EXPECT_EQ(calls(), QStringList{"KvProfileRelease 4242"});

  const QString f = writeFakeProfile(vdt::test::makeTempFolder() + "/p.icc", "P");
  KvProfileRef p(f);
  for (const char* fn : {"KvProfileGetDescription", "KvProfileGetCreator", "KvProfileGetDeviceClass", "KvProfileGetLocation"})
    setError(fn, 21);
  EXPECT_EQ(p.GetDescription(), "");
  EXPECT_EQ(p.GetCreator(), "");
  EXPECT_EQ(p.GetDeviceClass(), "");
  EXPECT_EQ(p.GetLocation(), "");
  EXPECT_EQ(Vantor::LastError, 21);
  EXPECT_EQ(countOf("KvUniStringRelease"), 2);  // the path and the description of the open only
  // The data tag is looked up by the profile's path. With the location query failing there is no
  // path to use, so this throws where the text queries return an empty string.
  EXPECT_THROW(p.GetContainsDataTag(), vdt::shell::MissingObjectException);
  // A number query passes on what the engine returned even on error: 12 arrives together with
  // error 19. Text queries discard their result instead.
  setError("KvProfileGetColorSpace", 19);
  setInt("KvProfileGetColorSpace", 12);
  EXPECT_EQ(p.GetColorSpace(), 12);
  EXPECT_EQ(Vantor::LastError, 19);
}

// Eleven entries lead to five profiles. The text file, the unreadable file, the blank description
// and the hidden .icm are left out, while the hidden .icc is kept and ".ICM" is accepted in
// capitals.
TEST_F(FakeProfiles, DiscoveryWalksTheFoldersAndSortsByDescription) {
  Folders f;
  writeFakeProfile(f.system + "/b.icc", "Bravo");
  writeFakeProfile(f.system + "/deep/er/a.ICM", "alpha");
  writeFakeProfile(f.system + "/.hidden.icm", "Hidden icm");
  writeFakeProfile(f.system + "/.hidden.icc", "Hidden icc");
  writeFakeProfile(f.system + "/notes.txt", "Text");
  vdt::test::writeFile(f.system + "/junk.icc", "not a profile");
  writeFakeProfile(f.user + "/blank.icm", "  ");
  writeFakeProfile(f.user + "/c1.icc", "Charlie");
  writeFakeProfile(f.resources + "/Profiles/c2.icc", "Charlie");
  // The same file through a link in another folder, and a link back up.
  ASSERT_TRUE(QFile::link(f.system + "/b.icc", f.user + "/b-link.icc"));
  // This link points to a folder above itself. Discovery has to recognise folders already visited,
  // or the walk would not end.
  ASSERT_TRUE(QFile::link(f.system, f.system + "/deep/loop"));
  // The absent folder is missing from the list, and so is the resource folder, although the
  // profile stored there is found below.
  EXPECT_EQ(Vantor::GetProfilePaths(), (QStringList{f.system, f.user}));

  Vantor::LoadProfiles();
  // Sorted without regard to case: by character code "Bravo" would come before "alpha". Two files
  // with the same description both stay, but b.icc and its link count once.
  EXPECT_EQ(descriptions(Vantor::Profiles), (QStringList{"alpha", "Bravo", "Charlie", "Charlie", "Hidden icc"}));
  struct rlimit limit {};
  ::getrlimit(RLIMIT_NOFILE, &limit);
  // Loading raises the limit of open files to at least 2000, or as far as the hard limit allows,
  // so either outcome is accepted.
  EXPECT_TRUE(limit.rlim_cur >= 2000 || limit.rlim_cur == limit.rlim_max);

  // 29 lets each colour space through and an empty class does not filter, so the list comes back
  // whole and in the same order.
  EXPECT_EQ(Vantor::ListProfiles(29, "", false), Vantor::Profiles);
  EXPECT_EQ(Vantor::ListProfiles(9, "PRTR", true).size(), 5);
  EXPECT_TRUE(Vantor::ListProfiles(5, "", false).isEmpty());
  EXPECT_TRUE(Vantor::ListProfiles(29, "mntr", false).isEmpty());
}

TEST_F(FakeProfiles, FilteringByClassAndMaker) {
  Folders f;
  writeFakeProfile(f.system + "/1.icc", "Made here", 9, "prtr", "KVCM");
  writeFakeProfile(f.system + "/2.icc", "Elsewhere", 9, "prtr", "lcms");
  writeFakeProfile(f.system + "/3.icc", "Screen", 5, "mntr", "kvcm");
  EXPECT_EQ(descriptions(Vantor::ListProfiles(29, "", false)), (QStringList{"Elsewhere", "Made here", "Screen"}));
  // Class and maker are both compared without case: "Prtr" finds "prtr" and the maker "KVCM"
  // passes. The flag set to true is what removes the printer profile made by "lcms".
  EXPECT_EQ(descriptions(Vantor::ListProfiles(9, "Prtr", true)), QStringList{"Made here"});
  EXPECT_EQ(descriptions(Vantor::ListProfiles(29, "mntr", false)), QStringList{"Screen"});
}

// An empty list is treated as not yet loaded, so a profile that is added later is found by the
// next listing without an explicit reload.
TEST_F(FakeProfiles, EmptyListRunsDiscoveryOnEveryListing) {
  Folders f;
  QDir(f.resources).removeRecursively();
  EXPECT_TRUE(Vantor::ListProfiles(29, "", false).isEmpty());
  writeFakeProfile(f.user + "/late.icc", "Late");
  EXPECT_EQ(descriptions(Vantor::ListProfiles(29, "", false)), QStringList{"Late"});
}

TEST_F(FakeProfiles, ImportedProfilesAreAppendedAndListsRefreshed) {
  Folders f;
  writeFakeProfile(f.system + "/z.icc", "Zulu");
  Vantor::LoadProfiles();
  QStringList refreshed;
  Vantor::updateRegisteredProfilePopups = [&] { refreshed << "popups"; };
  Vantor::refreshRegisteredOptimizationLists = [&] { refreshed << "optimisation"; };
  Vantor::importedProfile(nullptr);
  // A null profile neither changes the list nor notifies the refresh functions.
  EXPECT_TRUE(refreshed.isEmpty());
  auto built = std::make_shared<KvProfileRef>(writeFakeProfile(f.root + "/new.icc", "Alpha new"));
  Vantor::importedProfile(built);
  Vantor::importedProfile(built);
  // Imports go to the end without sorting, so "Alpha new" follows "Zulu", and importing the same
  // object twice lists it twice.
  EXPECT_EQ(descriptions(Vantor::Profiles), (QStringList{"Zulu", "Alpha new", "Alpha new"}));
  EXPECT_EQ(refreshed, (QStringList{"popups", "optimisation", "popups", "optimisation"}));
  // Both functions refer to the local list refreshed, so they must be removed before it goes out
  // of scope.
  Vantor::updateRegisteredProfilePopups = nullptr;
  Vantor::refreshRegisteredOptimizationLists = nullptr;
}

TEST_F(FakeProfiles, SharedLabAndSrgbProfiles) {
  Folders f;
  // The two differ while their files are absent: Lab gives a null pointer, sRGB an object that is
  // not valid. Callers need a different check for each.
  EXPECT_EQ(Vantor::getLabProfile(), nullptr);
  EXPECT_EQ(Vantor::getLabProfile(), nullptr);
  auto srgb = Vantor::getSRGBProfile();
  ASSERT_TRUE(srgb);
  EXPECT_FALSE(srgb->Valid());
  writeFakeProfile(f.resources + "/profiles/Korvel Generic Lab Profile.icm", "Lab", 1, "abst", "kvcm");
  writeFakeProfile(f.resources + "/profiles/sRGB-Profile.icc", "sRGB", 5, "mntr", "kvcm");
  auto lab = Vantor::getLabProfile();
  ASSERT_TRUE(lab);
  EXPECT_EQ(lab->GetDescription(), "Lab");
  // Once opened, the same object is handed out again. The earlier null result was not kept, since
  // the file written in between was found.
  EXPECT_EQ(Vantor::getLabProfile(), lab);
  // The sRGB profile that did not open is not kept for the rest of the run.
  auto later = Vantor::getSRGBProfile();
  EXPECT_TRUE(later->Valid());
  EXPECT_EQ(Vantor::getSRGBProfile(), later);
}

TEST_F(FakeProfiles, VersionText) {
  EXPECT_EQ(Vantor::Version(), "fake 1.0");
  ::setenv("VDT_VANTOR_LIBRARY", VDT_VERSION_ONLY_VANTOR, 1);
  // The library path is read when the engine is loaded, so the loaded one must be dropped before a
  // new setting takes effect.
  vdt::binder::vantor().reset();
  EXPECT_EQ(Vantor::Version(), "3.1.4.1592");
  ::setenv("VDT_VANTOR_LIBRARY", "/nonexistent/libVantor.so", 1);
  vdt::binder::vantor().reset();
  // A library that cannot be loaded gives a text here instead of an exception.
  EXPECT_EQ(Vantor::Version(), "Unknown");
}

TEST_F(RealProfiles, RealProfilesOpenAndAreListed) {
  ASSERT_TRUE(engineHas("KvProfileFromPathCreate")) << "the engine lacks KvProfileFromPathCreate";
  Folders f;
  writeIcc(f.system + "/srgb.icc", false);
  writeIcc(f.resources + "/profiles/Korvel Generic Lab Profile.icm", true);
  vdt::test::writeFile(f.system + "/broken.icc", "not a profile at all");
  Vantor::LoadProfiles();
  // The two are the sRGB profile and the Lab profile in the resource folder; the broken file is
  // skipped without stopping the load.
  ASSERT_EQ(Vantor::Profiles.size(), 2);
  KvProfileRef srgb(f.system + "/srgb.icc");
  ASSERT_TRUE(srgb.Valid());
  EXPECT_EQ(srgb.GetColorSpace(), Vantor::kvColorSpaceRGB);
  EXPECT_EQ(srgb.GetDeviceClass(), "mntr");
  EXPECT_EQ(srgb.GetLocation(), Extensions::UnixPath(f.system + "/srgb.icc"));
  EXPECT_TRUE(Vantor::getLabProfile()->Valid());
  EXPECT_FALSE(Vantor::Version().isEmpty());
}

TEST_F(FakeProfiles, ProfileFolders) {
  Folders f;
  // The first configured system folder is named even though it does not exist yet, while the list
  // of search folders further down leaves it out.
  EXPECT_EQ(Vantor::getOSProfilePath(), f.system);
  // The user folder is named while its parent exists, whether or not it exists itself.
  EXPECT_TRUE(Vantor::getUserProfilePath().isEmpty());
  QDir().mkpath(f.root + "/user");
  EXPECT_EQ(Vantor::getUserProfilePath(), f.user);
  EXPECT_TRUE(Vantor::GetProfilePaths().isEmpty());
  QDir().mkpath(f.user);
  EXPECT_EQ(Vantor::GetProfilePaths(), QStringList{f.user});
  QStringList files{"/elsewhere/kept.icc"};
  writeFakeProfile(f.user + "/one.icc", "One");
  // The walk adds to the caller's list and keeps what is already there, including a path outside
  // the folder.
  Vantor::walkFolderForProfiles(f.user, files);
  EXPECT_EQ(files, (QStringList{"/elsewhere/kept.icc", QFileInfo(f.user + "/one.icc").canonicalFilePath()}));
  // Paths are stored in canonical form and compared with the list, so a second walk over the same
  // folder adds nothing.
  Vantor::walkFolderForProfiles(f.user, files);
  EXPECT_EQ(files.size(), 2);
}

TEST(MissingEngineFunctions, RaiseNamingFunctionAndLibrary) {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_VERSION_ONLY_VANTOR, 1);
  vdt::binder::vantor().reset();
  // Three routes into missing functions: a plain lookup, a method and a constructor. Handle 0
  // makes no engine call on creation, so in the second one the exception has to come from
  // GetColorSpace.
  const std::function<void()> operations[] = {
      [] { Vantor::LookupCentroidName(1); },
      [] { KvProfileRef p(int64_t(0)); p.GetColorSpace(); },
      [] { std::make_shared<KvColorRef>(QVector<double>{1, 2, 3}, 1); },
  };
  for (const auto& op : operations) {
    try {
      op();
      // Reached only when the operation returned normally; without it, a call that silently did
      // nothing would pass.
      ADD_FAILURE() << "no exception";
    } catch (const vdt::binder::FunctionNotFoundException& e) {
      EXPECT_FALSE(e.function().empty());
      EXPECT_EQ(e.library(), VDT_VERSION_ONLY_VANTOR);
    }
  }
}
