// The separation preview: its private working folder, the engine's
// arguments and the five pictures.
#include "EngineFixture.h"
#include "Errors.h"
#include "Extensions.h"
#include "KvPreviewProfileTransform.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

using namespace enginetest;

namespace {
// The override has to be in place before a preview is constructed, because the constructor already
// builds the profile paths from the resource folder. Declare this object first in a test; its
// destructor takes the override away again so that later tests do not inherit the folder.
struct PreviewSetup {
  QString resources = vdt::test::makeTempFolder("Resources");
  QString sample = vdt::test::makeTempFolder("samples") + "/1_separation.tif";
  PreviewSetup() {
    Extensions::setResourceFolderOverride(resources);
    QDir().mkpath(resources + "/profiles");
    vdt::test::writeFile(sample, "sample");
  }
  ~PreviewSetup() { Extensions::setResourceFolderOverride(QString()); }
};
} // namespace

using FakePreview = FakeEngine;

TEST_F(FakePreview, WorkingFolderIsPrivate) {
  const QString folder = KvPreviewProfileTransform::workingFolder();
  EXPECT_TRUE(folder.endsWith("/VDTtemp"));
  // The parent must be a folder of its own below the temporary directory, since access to VDTtemp
  // is restricted through that parent.
  EXPECT_NE(QFileInfo(folder).absolutePath(), QDir::tempPath());
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(folder).absolutePath()).constData(), &st), 0);
  // The mask 077 keeps the permission bits of group and others; a mode of 0700 leaves 0, while
  // 0755 would leave 055 and fail.
  EXPECT_EQ(st.st_mode & 077, 0u);
  // A repeated call returns the same folder, so paths handed out earlier stay usable.
  EXPECT_EQ(KvPreviewProfileTransform::workingFolder(), folder);
}

// Follows one preview through its whole life: the constructor copies the sample and fetches the
// transform, then the apply call has the engine write five files, loads them as pictures and
// deletes them.
TEST_F(FakePreview, SeparationsAreReadAndRemoved) {
  PreviewSetup setup;
  KvPreviewProfileTransform preview(setup.sample);
  ASSERT_TRUE(preview.isValid());
  EXPECT_TRUE(QFileInfo::exists(preview.theSourceImage));
  const QString profiles = Extensions::UnixPath(setup.resources + "/profiles");
  // The engine receives the path of the private copy as its third argument, after the Lab and
  // full-ink profiles, and not the path of the sample.
  EXPECT_EQ(calls("KvGetPrintPreviewTransformPerceptualCMYKWithTIFFImageFile").first(),
            "KvGetPrintPreviewTransformPerceptualCMYKWithTIFFImageFile \"" + profiles + "/LabPreview.icc\" \"" + profiles +
                "/FullInkPreviewProfile.icc\" \"" + preview.theSourceImage + "\"");
  // This object is given curve type 3 on purpose. The 5 expected in the engine call below
  // therefore cannot have come from it, while the points 10, 50, 90 and 100, 90, 80 can.
  auto black = std::make_shared<KvBlackGenerationRef>(true, 0.5, 3, 10.0, 90.0);
  auto params = std::make_shared<KvProfilePrinterParams>();
  const auto pictures = preview.ApplyPrintPreviewForCMYKSeparationsWithTIFFImageFile(black, params, 320);
  ASSERT_EQ(pictures.size(), 5);
  // Each picture has its own red value, 50, 90, 130, 170 and 210, so two swapped or repeated
  // pictures would be noticed.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(pictures[i].size(), QSize(4, 2));
    EXPECT_EQ(qRed(pictures[i].pixel(0, 0)), 50 + 40 * i);
  }
  const QString h = QString::number(preview.getHandle());
  const QString folder = preview.theSourceHolder;
  // Curve type from the parameters' black generation (5 in the stand-in),
  // width and curve points from the argument.
  EXPECT_EQ(calls("KvApplyPrintPreviewForCMYKSeparationsWithTIFFImageFile").first(),
            QString("KvApplyPrintPreviewForCMYKSeparationsWithTIFFImageFile %1 \"%2\" \"%3/comp.tiff\" \"%3/c_comp.tiff\" "
                    "\"%3/m_comp.tiff\" \"%3/y_comp.tiff\" \"%3/k_comp.tiff\" 0 5 4 4 [10,50,90] [100,90,80] 320 0.75 0.25 0 40")
                .arg(h, preview.theSourceImage, folder));
  // The pictures must be fully loaded before this point, as their files are gone once the call
  // returns. The source copy stays, because a later preview of the same sample uses it again.
  for (const char* name : {"comp.tiff", "c_comp.tiff", "m_comp.tiff", "y_comp.tiff", "k_comp.tiff"})
    EXPECT_FALSE(QFileInfo::exists(folder + "/" + name)) << name;
  EXPECT_TRUE(QFileInfo::exists(preview.theSourceImage));
}

// A failed apply returns an empty list rather than partial pictures, puts the error into LastError
// and skips the removal of the output files.
TEST_F(FakePreview, EngineErrorLeavesTheOutputs) {
  PreviewSetup setup;
  KvPreviewProfileTransform preview(setup.sample);
  setError("KvApplyPrintPreviewForCMYKSeparationsWithTIFFImageFile", 118);
  auto black = std::make_shared<KvBlackGenerationRef>(true, 0.5, 3, 10.0, 90.0);
  const auto pictures = preview.ApplyPrintPreviewForCMYKSeparationsWithTIFFImageFile(
      black, std::make_shared<KvProfilePrinterParams>(), 300);
  EXPECT_TRUE(pictures.isEmpty());
  EXPECT_EQ(Vantor::LastError, 118);
  EXPECT_TRUE(QFileInfo::exists(preview.theSourceHolder + "/comp.tiff"));
  // An object made from a bare handle has no preset curve computed from settings, so there are no
  // points to pass on. That raises an exception, whereas the engine error above was reported
  // through LastError.
  auto noCurve = std::make_shared<KvBlackGenerationRef>(int64_t(5));
  EXPECT_THROW(preview.ApplyPrintPreviewForCMYKSeparationsWithTIFFImageFile(noCurve, std::make_shared<KvProfilePrinterParams>(), 300),
               vdt::shell::MissingObjectException);
  EXPECT_THROW(KvPreviewProfileTransform{QString()}, vdt::shell::MissingObjectException);
}

TEST_F(FakePreview, FailedTransformReleasesNothing) {
  PreviewSetup setup;
  // The failed call yields no handle. The inner block runs the destructor before the count is
  // taken, proving that it does not release a handle it never received.
  setError("KvGetPrintPreviewTransformPerceptualCMYKWithTIFFImageFile", 3);
  { KvPreviewProfileTransform preview(setup.sample); EXPECT_FALSE(preview.isValid()); }
  EXPECT_EQ(countOf("KvPrintPreviewTransformRelease"), 0);
}

// The copy is shared between objects with the same sample: the second constructor finds the
// existing file and leaves it untouched.
TEST_F(FakePreview, TheSameSampleIsCopiedOnce) {
  PreviewSetup setup;
  KvPreviewProfileTransform first(setup.sample);
  ASSERT_TRUE(QFileInfo::exists(first.theSourceImage));
  // Marks the copy: a second copy would carry the sample's time again.
  const QDateTime marked = QDateTime::currentDateTime().addDays(-3);
  {
    // Qt sets a file time through an open file, so the copy is opened for this and closed at the
    // end of the block, before the second preview looks at it.
    QFile copy(first.theSourceImage);
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
    ASSERT_TRUE(copy.setFileTime(marked, QFileDevice::FileModificationTime));
  }
  KvPreviewProfileTransform again(setup.sample);
  EXPECT_EQ(again.theSourceImage, first.theSourceImage);
  // Compared in whole seconds, because a file system may drop the finer part of the time that was
  // set.
  EXPECT_EQ(QFileInfo(again.theSourceImage).lastModified().toSecsSinceEpoch(), marked.toSecsSinceEpoch());
  EXPECT_EQ(QFileInfo(again.theSourceImage).fileName(), "1_separation.tif");
  EXPECT_EQ(calls("KvGetPrintPreviewTransformPerceptualCMYKWithTIFFImageFile").last(),
            calls("KvGetPrintPreviewTransformPerceptualCMYKWithTIFFImageFile").first());
}

// The copy is chosen by what the image contains as well as by its name, so a preview never shows
// an older image that happened to be called the same.
TEST_F(FakePreview, ADifferentImageOfTheSameNameGetsItsOwnCopy) {
  PreviewSetup setup;
  KvPreviewProfileTransform first(setup.sample);
  struct Case {
    const char* what;
    QString path;
    QByteArray bytes;
  };
  const QString elsewhere = vdt::test::makeTempFolder("other-samples") + "/1_separation.tif";
  // The cases run in this order on the same files. The last one is the hardest: "samplf" has the
  // path and the six bytes of length of "sample" and differs in one letter, so a comparison of
  // name and size would wrongly reuse the first copy.
  const Case cases[] = {
      {"the same file rewritten", setup.sample, "changed"},
      {"another folder", elsewhere, "another image"},
      {"same size, other bytes", setup.sample, "samplf"},
  };
  for (const Case& c : cases) {
    vdt::test::writeFile(c.path, c.bytes);
    KvPreviewProfileTransform next(c.path);
    EXPECT_NE(next.theSourceImage, first.theSourceImage) << c.what;
    // The file name is kept in each case, so it must be the folder part of the path that tells the
    // copies apart.
    EXPECT_EQ(QFileInfo(next.theSourceImage).fileName(), "1_separation.tif") << c.what;
    EXPECT_EQ(vdt::test::readFile(next.theSourceImage), c.bytes) << c.what;
    // The engine is handed the fresh copy.
    EXPECT_TRUE(calls("KvGetPrintPreviewTransformPerceptualCMYKWithTIFFImageFile").last().endsWith(
        "\"" + next.theSourceImage + "\""))
        << c.what;
  }
  // The first object's copy is left as it was.
  EXPECT_EQ(vdt::test::readFile(first.theSourceImage), QByteArray("sample"));
  // Back to the first image: its copy serves again.
  vdt::test::writeFile(setup.sample, "sample");
  // The sample was rewritten just now, yet equal bytes lead back to the first path. A changed
  // modification time alone does not ask for another copy.
  KvPreviewProfileTransform back(setup.sample);
  EXPECT_EQ(back.theSourceImage, first.theSourceImage);
  // Nothing but the copy beside it: no half-made copy is left behind.
  EXPECT_EQ(QDir(QFileInfo(back.theSourceImage).path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"1_separation.tif"}));
}

// Constructing a preview for an absent file does not throw. The object still holds a path ending
// in the sample's name, with no file behind it.
TEST_F(FakePreview, AMissingSampleReachesTheEngineAsMissing) {
  PreviewSetup setup;
  const QString gone = vdt::test::makeTempFolder("gone") + "/2_separation.tif";
  KvPreviewProfileTransform preview(gone);
  EXPECT_FALSE(QFileInfo::exists(preview.theSourceImage));
  EXPECT_EQ(QFileInfo(preview.theSourceImage).fileName(), "2_separation.tif");
}
