/*
 * Drives an image-to-patches model and its page widget through pictures painted on the spot, and
 * checks patches, signals, log lines, message boxes and leftover temporary files. The base fixture
 * redirects TMPDIR and the message presenter, both process-wide, before each test and releases
 * them afterwards; the page fixture adds a model with a view attached and looks up the view's
 * child widgets by object name. Model tests call the extraction directly, while page tests go
 * through loadImage, button clicks or drop events and then read both the model and the widgets.
 * Log checks compare counts taken before and after a call, because the log file outlives a single
 * test.
 */
#include "widgets/ColorSample.h"
#include "analysis/AnalysisRegistration.h"
#include "app/Customization.h"
#include "analysis/DataAnalysisModel.h"
#include "widgets/DropAreaWidget.h"
#include "core/FolderUtils.h"
#include "widgets/ImagePatchSetModel.h"
#include "widgets/ImagePatchSetView.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"
#include "core/ProfilesDirectory.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <vector>

namespace {

// Twenty well separated colours, laid out as five columns of four blocks.
const std::vector<QColor>& imageTestBlockColors() {
  // Built once on the first call and shared by reference afterwards. The index runs row by row, so
  // block i sits in column i % 5 and row i / 5. The colours must stay clearly apart: the
  // extraction test assigns each patch to its nearest block and expects every block to be hit
  // exactly once.
  static const std::vector<QColor> colors{
      {230, 30, 30},   {30, 160, 40},  {40, 60, 220},   {240, 220, 40},  {250, 140, 20},
      {140, 40, 170},  {30, 200, 210}, {240, 120, 190}, {120, 70, 20},   {20, 20, 20},
      {250, 250, 250}, {128, 128, 128}, {190, 230, 120}, {20, 90, 100},  {160, 0, 60},
      {90, 140, 250},  {200, 170, 120}, {70, 20, 60},   {0, 110, 0},     {255, 200, 200}};
  return colors;
}

// The text of the program's main log.
QString imageTestLog() {
  // The path comes from the logger itself, under the application's name plus a suffix, and the
  // file is read afresh on each call. A log that can't be opened reads as empty text, so counts
  // taken from it are 0.
  QFile file(Logger::instance(Customization::instance()->applicationName() + QStringLiteral("Logger.txt"))->filePath());
  if (!file.open(QIODevice::ReadOnly))
    return QString();
  return QString::fromUtf8(file.readAll());
}

// Counts over the whole log, including lines written by earlier tests. Take one count before the
// action and compare with that count plus one; an absolute number would depend on which tests ran
// first.
int imageTestLogCount(const QString& text) {
  return imageTestLog().count(text);
}

// sRGB to L*a*b* D50, independently of the program.
KvCT::LabColorValue imageTestLabOf(const QColor& color) {
  // The null white point on the next line makes Little CMS use D50. The double Lab format has to
  // match cmsCIELab, because cmsDoTransform writes raw memory into it, and the last argument of
  // that call counts pixels, not bytes.
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM toLab = cmsCreateTransform(srgb, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  const uint8_t rgb[3] = {uint8_t(color.red()), uint8_t(color.green()), uint8_t(color.blue())};
  cmsCIELab out;
  cmsDoTransform(toLab, rgb, &out, 1);
  // The transform and both profiles are separate handles, and each has to be released by its own
  // call.
  cmsDeleteTransform(toLab);
  cmsCloseProfile(srgb);
  cmsCloseProfile(lab);
  return KvCT::LabColorValue(out.L, out.a, out.b, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver);
}

// A display profile of the RGB space that holds no transform at all: its
// colour space is known, but nothing converts into it.
QString imageTestEmptyDisplayProfile(const QString& folder) {
  const QString path = folder + QStringLiteral("/empty-display.icc");
  // A placeholder starts without tags, so just the header fields set below describe it. Reading
  // the colour space therefore succeeds with RGB, while building a conversion from the file has no
  // matrix, curve or table to work with.
  cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
  cmsSetProfileVersion(profile, 4.3);
  cmsSetDeviceClass(profile, cmsSigDisplayClass);
  cmsSetColorSpace(profile, cmsSigRgbData);
  cmsSetPCS(profile, cmsSigLabData);
  // Saving to the same folder again overwrites the file under the same name, which lets a caller
  // ask for the path twice and get equal strings.
  cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
  cmsCloseProfile(profile);
  return path;
}

// Each test runs with a temporary folder of its own, so that what the model
// leaves there can be seen.
class ImagePatchSet : public ::testing::Test {
 protected:
  // A failed ASSERT here makes GoogleTest skip the test body. The order matters for TMPDIR: the
  // folder must exist before the variable points to it, and the old value must be read before it
  // is overwritten.
  void SetUp() override {
    ASSERT_TRUE(tempRoot_.isValid());
    // The redirected temporary folder is a subfolder, while the test pictures go into its parent.
    // Whatever turns up in "tmp" was therefore not put there by the picture helpers.
    ASSERT_TRUE(QDir().mkpath(tempRoot_.path() + QStringLiteral("/tmp")));
    oldTemp_ = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tempRoot_.path() + QStringLiteral("/tmp")));
    // The presenter records boxes instead of opening them, so no test waits for a click. It
    // captures this fixture, which is why TearDown has to remove it before the fixture is
    // destroyed.
    MessagePresenter::setPresenter([this](MessagePresenter::Kind kind, QWidget*, const QString& title,
                                          const QString& text) { boxes_.push_back({kind, title, text}); });
    // The workflow type is global state, so each test starts from Unknown whatever ran before it.
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
  // Runs after the test body even when an assertion has ended it early. The file chooser is
  // cleared here as well because a test may install one that refers to its own local variables.
  void TearDown() override {
    MessagePresenter::setPresenter({});
    ImagePatchSetView::setImageFileChooser({});
    qputenv("TMPDIR", oldTemp_);
  }

  // Lists files and folders alike, so an empty folder left behind counts as a leftover too.
  QStringList tempEntries() const {
    return QDir(tempRoot_.path() + QStringLiteral("/tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  }

  // A picture of the twenty blocks, 40 x 25 pixels each.
  QString blocksPicture(const QString& name = QStringLiteral("blocks.png")) const {
    // Five columns of 40 pixels give the width of 200, and four rows of 25 give the height of 100,
    // so the blocks cover the picture without a gap. Block 7, for example, starts at x = (7 % 5) *
    // 40 = 80 and y = (7 / 5) * 25 = 25.
    QImage image(200, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int i = 0; i < 20; ++i)
      painter.fillRect((i % 5) * 40, (i / 5) * 25, 40, 25, imageTestBlockColors()[size_t(i)]);
    // The painter has to let go of the image before it is saved.
    painter.end();
    const QString path = tempRoot_.path() + QLatin1Char('/') + name;
    // PNG is lossless, so the block colours reach the extraction unchanged. EXPECT is used because
    // ASSERT returns without a value and can't stand in a function that returns a string.
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
  }

  // Creates a file whose name may claim to be a picture while its content is plain text. It tells
  // a check of the name from a check of the content: "bad.png" passes the first and fails the
  // second. The file is closed when the local QFile goes out of scope.
  QString textFile(const QString& name) const {
    const QString path = tempRoot_.path() + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture here\n");
    return path;
  }

  // One recorded message box. The parent widget handed to the presenter is not kept.
  struct Box {
    MessagePresenter::Kind kind;
    QString title;
    QString text;
  };
  // Deletes the folder with everything in it when the fixture is destroyed, so the pictures need
  // no clean-up of their own.
  QTemporaryDir tempRoot_;
  QByteArray oldTemp_;
  std::vector<Box> boxes_;
  // Initialised when the fixture is constructed, which is before SetUp changes TMPDIR.
  const QString srgb_ = ProfilesDirectory::instance()->srgbProfile();
};

using ImagePatchSetModelTest = ImagePatchSet;

// The whole path of a successful extraction: one signal of each kind in a fixed order, a name cut
// at the first dot, and patches that carry both a Lab and a device target. Asking for as many
// colours as the picture has makes the expected result exact.
TEST_F(ImagePatchSetModelTest, TwentyBlocksGiveTwentyConvertedPatchesAndLeaveNoFile) {
  ImagePatchSetModel model;
  model.setTargetColorProfilePath(srgb_);
  QSignalSpy extracted(&model, &ImagePatchSetModel::sgPatchesExtractedFromImage);
  QSignalSpy changed(&model, &ImagePatchSetModel::sgPatchesChanged);
  // The two spies count signals but can't tell which came first. These connections append 1 for
  // extracted and 2 for changed to a common list, so {1, 2} proves that listeners hear of the
  // extraction before the changed patches.
  std::vector<int> order;
  QObject::connect(&model, &ImagePatchSetModel::sgPatchesExtractedFromImage, [&] { order.push_back(1); });
  QObject::connect(&model, &ImagePatchSetModel::sgPatchesChanged, [&] { order.push_back(2); });
  const QString picture = blocksPicture(QStringLiteral("my.blocks.png"));

  model.extractPatchesFromImage(picture, 20);

  ASSERT_EQ(extracted.count(), 1);
  EXPECT_EQ(extracted[0][0].toBool(), true);
  EXPECT_EQ(extracted[0][1].toString(), picture);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  // "my.blocks.png" gives "my", not "my.blocks": the set's name ends at the first dot of the file
  // name.
  EXPECT_EQ(model.patchSetName(), QStringLiteral("my"));
  EXPECT_EQ(model.imageFilePath(), picture);
  EXPECT_EQ(model.colorCount(), 20);
  EXPECT_TRUE(tempEntries().isEmpty()) << tempEntries().join(QLatin1Char(' ')).toStdString();

  ASSERT_EQ(model.patches().size(), 20);
  // Counts how many patches landed on each block. The order of the extracted patches is left open;
  // only the pairing with the blocks matters.
  std::vector<int> matched(20, 0);
  for (int i = 0; i < model.patches().size(); ++i) {
    SCOPED_TRACE(i);
    KvCT::Patch& patch = model.patches()[i];
    KvCT::ColorValue* first = nullptr;
    // The call without a colour space gives the patch's first target. Its space is asserted before
    // the static_cast below, which would be undefined for another type.
    ASSERT_TRUE(patch.targetColor(first));
    ASSERT_EQ(first->colorSpace(), KvCT::KvCS_Lab);  // the L*a*b* target stays first
    auto* lab = static_cast<KvCT::LabColorValue*>(first);
    // Searches for the nearest block by CIEDE2000. The start value lies far above any real
    // difference, so the first block is always taken and bestBlock is a valid index when it is
    // used below.
    double best = 1e9;
    int bestBlock = -1;
    for (size_t b = 0; b < imageTestBlockColors().size(); ++b) {
      const double dE = lab->deltaE(eDeltaE2000, imageTestLabOf(imageTestBlockColors()[b]));
      if (dE < best) {
        best = dE;
        bestBlock = int(b);
      }
    }
    // Nearest is not enough on its own; the patch must also be within one unit of that block's
    // colour.
    EXPECT_LT(best, 1.0);
    ++matched[size_t(bestBlock)];
    // The device target is the L*a*b* target through the target profile.
    KvCT::ColorValue* device = nullptr;
    ASSERT_TRUE(patch.targetColor(KvCT::KvCS_RGB, device));
    KvCT::ColorValue* expected = nullptr;
    // Repeats the conversion from the patch's own Lab value, not from the block's colour, so the
    // coordinates can be compared exactly and small extraction differences don't matter. The
    // result belongs to the caller and is deleted below.
    ASSERT_TRUE(lab->convertWithProfile(srgb_, expected));
    EXPECT_EQ(device->coordinates(), expected->coordinates());
    delete expected;
  }
  // Twenty patches spread over twenty blocks with one hit each means that no colour was lost,
  // merged or found twice.
  EXPECT_EQ(matched, std::vector<int>(20, 1));
}

// Checks both the scaling and the place of the thumbnail. The ratio is kept: 200 x 100 scaled to a
// height of 80 gives a width of 160.
TEST_F(ImagePatchSetModelTest, ThumbnailIsEightyPixelsHighInAFolderOfItsOwn) {
  ImagePatchSetModel model;
  const QString first = model.saveThumbnail(blocksPicture());
  ASSERT_FALSE(first.isEmpty());
  EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("image_temp.png"));
  // Never the fixed name directly in the shared temporary folder.
  EXPECT_NE(QFileInfo(first).absolutePath(), QDir(QDir::tempPath()).absolutePath());
  // A doubled slash would show that a folder path already ending in one was joined with another.
  EXPECT_FALSE(first.contains(QStringLiteral("//")));
  const QImage thumbnail(first);
  EXPECT_EQ(thumbnail.size(), QSize(160, 80));
  // A second thumbnail of the same extraction replaces the first.
  EXPECT_EQ(model.saveThumbnail(blocksPicture()), first);
}

TEST_F(ImagePatchSetModelTest, UnreadablePictureFailsAndKeepsNothing) {
  ImagePatchSetModel model;
  model.setTargetColorProfilePath(srgb_);
  // The model starts with one patch and a name, so the empty results below prove that the failure
  // cleared them. The spies are created after this call and don't see any signal it sends.
  model.setPatches(KvCT::PatchList_t{KvCT::Patch()}, QStringLiteral("old"));
  QSignalSpy extracted(&model, &ImagePatchSetModel::sgPatchesExtractedFromImage);
  QSignalSpy changed(&model, &ImagePatchSetModel::sgPatchesChanged);
  const QString bad = textFile(QStringLiteral("bad.png"));
  const int opened = imageTestLogCount(QStringLiteral("Failed to open image to be saved as thumbnail: %1").arg(bad));
  const int unable = imageTestLogCount(QStringLiteral("Unable to extract colors from image: \n"));
  const int failed = imageTestLogCount(QStringLiteral("Error extracting colors from image %1").arg(bad));

  model.extractPatchesFromImage(bad, 20);

  ASSERT_EQ(extracted.count(), 1);
  EXPECT_FALSE(extracted[0][0].toBool());
  EXPECT_EQ(extracted[0][1].toString(), bad);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_TRUE(model.patches().isEmpty());
  EXPECT_TRUE(model.patchSetName().isEmpty());
  // The path of the unreadable picture is kept although patches and name are cleared. The page
  // relies on this kind of state to show the file's name after a failure.
  EXPECT_EQ(model.imageFilePath(), bad);
  EXPECT_EQ(imageTestLogCount(QStringLiteral("Failed to open image to be saved as thumbnail: %1").arg(bad)), opened + 1);
  EXPECT_EQ(imageTestLogCount(QStringLiteral("Unable to extract colors from image: \n")), unable + 1);
  EXPECT_EQ(imageTestLogCount(QStringLiteral("Error extracting colors from image %1").arg(bad)), failed + 1);
  EXPECT_TRUE(tempEntries().isEmpty());
}

// Two ways for the device conversion to fail after a readable picture: a profile whose colour
// space can't be determined, and one whose space is known but which can't convert. Each has its
// own log line, and both must end in a single failure signal.
TEST_F(ImagePatchSetModelTest, ProfileOfNoColourSpaceOrNoDeviceLeavesTheSetEmpty) {
  struct Case {
    const char* name;
    QString profile;
    QString logLine;
  };
  const std::vector<Case> cases{
      {"missing profile", QStringLiteral("/nonexistent/display.icc"),
       QStringLiteral("ImagePatchSetModel::extractImageColors(): colorspace is undefined.")},
      {"display profile without transforms", imageTestEmptyDisplayProfile(tempRoot_.path()),
       QStringLiteral("Failed to convert LAB values to profile color space. Profiler[ %1 ]")
           .arg(imageTestEmptyDisplayProfile(tempRoot_.path()))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImagePatchSetModel model;
    model.setTargetColorProfilePath(c.profile);
    QSignalSpy changed(&model, &ImagePatchSetModel::sgPatchesChanged);
    QSignalSpy extracted(&model, &ImagePatchSetModel::sgPatchesExtractedFromImage);
    // Taken after the profile is set, so the single new line has to come from the extraction
    // itself.
    const int before = imageTestLogCount(c.logLine);
    const QString picture = blocksPicture();
    model.extractPatchesFromImage(picture, 20);
    EXPECT_EQ(imageTestLogCount(c.logLine), before + 1);
    // No half-converted patches stay behind.
    EXPECT_TRUE(model.patches().isEmpty());
    EXPECT_EQ(changed.count(), 0);
    ASSERT_EQ(extracted.count(), 1);
    EXPECT_FALSE(extracted[0][0].toBool());
    EXPECT_TRUE(tempEntries().isEmpty());
  }
}

// Zero and negative counts are turned away before anything is stored: neither a signal nor the
// picture's path remains. This differs from an unreadable picture, where the path is kept and a
// failure is announced.
TEST_F(ImagePatchSetModelTest, NoColoursAskedDoesNothing) {
  for (int count : {0, -3}) {
    SCOPED_TRACE(count);
    ImagePatchSetModel model;
    model.setTargetColorProfilePath(srgb_);
    QSignalSpy extracted(&model, &ImagePatchSetModel::sgPatchesExtractedFromImage);
    model.extractPatchesFromImage(blocksPicture(), count);
    EXPECT_EQ(extracted.count(), 0);
    EXPECT_TRUE(model.imageFilePath().isEmpty());
    EXPECT_EQ(model.colorCount(), 0);
  }
}

TEST_F(ImagePatchSetModelTest, NewTargetProfileExtractsAgainOnlyWithAPicture) {
  ImagePatchSetModel model;
  QSignalSpy extracted(&model, &ImagePatchSetModel::sgPatchesExtractedFromImage);
  QSignalSpy changed(&model, &ImagePatchSetModel::sgPatchesChanged);
  // Without a picture, a new profile is stored silently.
  model.setTargetColorProfilePath(srgb_);
  EXPECT_EQ(extracted.count(), 0);

  const QString picture = blocksPicture();
  model.extractPatchesFromImage(picture, 20);
  ASSERT_EQ(model.patches().size(), 20);
  // With a picture present, the same setter runs the extraction again with the stored path and
  // colour count. Both counters go from 1 to 2.
  model.setTargetColorProfilePath(ProfilesDirectory::instance()->cmykProfile());
  EXPECT_EQ(extracted.count(), 2);
  EXPECT_EQ(changed.count(), 2);
  ASSERT_EQ(model.patches().size(), 20);
  KvCT::ColorValue* device = nullptr;
  // The patches are rebuilt for the new profile, not extended. A CMYK target is found and the RGB
  // target of the first run is gone.
  EXPECT_TRUE(model.patches()[0].targetColor(KvCT::KvCS_CMYK, device));
  EXPECT_FALSE(model.patches()[0].targetColor(KvCT::KvCS_RGB, device));
  EXPECT_TRUE(tempEntries().isEmpty());
}

// Follows the model from extracted to restored patches and back to a named picture. Restoring
// clears the path and the colour count but keeps the set's name, here "blocks" from the earlier
// extraction.
TEST_F(ImagePatchSetModelTest, RestoredPatchesForgetThePictureAndMayNameItAgain) {
  ImagePatchSetModel model;
  model.setTargetColorProfilePath(srgb_);
  const QString picture = blocksPicture();
  model.extractPatchesFromImage(picture, 20);
  QSignalSpy extracted(&model, &ImagePatchSetModel::sgPatchesExtractedFromImage);
  QSignalSpy changed(&model, &ImagePatchSetModel::sgPatchesChanged);

  KvCT::PatchList_t restored;
  restored << KvCT::Patch() << KvCT::Patch() << KvCT::Patch();
  model.setPatchesWithoutImage(restored);
  EXPECT_TRUE(model.imageFilePath().isEmpty());
  EXPECT_EQ(model.colorCount(), 0);
  EXPECT_EQ(model.patches().size(), 3);
  EXPECT_EQ(model.patchSetName(), QStringLiteral("blocks"));
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(extracted.count(), 0);

  // Naming a picture for existing patches doesn't extract. The colour count is taken from the
  // three patches present, and the extracted signal reports success so that listeners can show the
  // picture; the changed signal stays silent because the patches are the same.
  model.setImageFilePath(picture);
  EXPECT_EQ(model.imageFilePath(), picture);
  EXPECT_EQ(model.colorCount(), 3);
  EXPECT_EQ(model.patches().size(), 3);
  ASSERT_EQ(extracted.count(), 1);
  EXPECT_TRUE(extracted[0][0].toBool());
  EXPECT_EQ(extracted[0][1].toString(), picture);
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(ImagePatchSetModelTest, DisplayQaKindsSelectM2ForDataSetB) {
  // The analysis learns the condition through the hook the program's start fills.
  registerAnalysisServices();
  struct Case {
    int kind;
    int expected;
  };
  // Kinds 10 and 12 expect condition 2 to be selected by the extraction, while 11 expects -1, so
  // the rule is not simply a range of kinds.
  for (const Case c : {Case{10, 2}, Case{12, 2}, Case{11, -1}}) {
    SCOPED_TRACE(c.kind);
    WorkFlow* workflow = WorkFlow::createInstance(toWorkflowKind(c.kind));
    workflow->setMismatchCheckEnabled(false);
    WorkflowModel::setWorkflowType(toWorkflowKind(c.kind), 0);
    // The analysis model lives for one pass of the loop and is installed as the global instance.
    // It must be uninstalled before the pass ends, or the global pointer would outlast the object.
    // EXPECT doesn't leave the loop body, so the reset is reached even after a mismatch.
    DataAnalysisModel analysis(nullptr, nullptr, nullptr, nullptr);
    DataAnalysisModel::setInstance(&analysis);
    ImagePatchSetModel model;
    model.setTargetColorProfilePath(srgb_);
    model.extractPatchesFromImage(blocksPicture(), 20);
    EXPECT_EQ(model.patches().size(), 20);
    EXPECT_EQ(analysis.getSelectedMeasurementCondition(2), c.expected);
    DataAnalysisModel::setInstance(nullptr);
  }
  // Puts the global workflow type back, so that later tests without this fixture don't inherit the
  // last kind.
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}

// ---- the page ---------------------------------------------------------------

class ImagePatchSetPage : public ImagePatchSet {
 protected:
  // The base set-up comes first so that the presenter and the temporary folder are in place before
  // the view exists. The profile is set before the view is attached to the model.
  void SetUp() override {
    ImagePatchSet::SetUp();
    model_.setTargetColorProfilePath(srgb_);
    view_ = std::make_unique<ImagePatchSetView>(&model_);
    view_->resize(800, 500);
    // Widgets are found by object name, so renaming one in the form gives a null pointer here. The
    // assertion at the end reports that once instead of letting every test crash on it.
    stack_ = view_->findChild<QStackedWidget*>(QStringLiteral("_imgStackWidget"));
    patchView_ = view_->findChild<QGraphicsView*>(QStringLiteral("_imgPatchView"));
    imageView_ = view_->findChild<QGraphicsView*>(QStringLiteral("_imgImageView"));
    fileLabel_ = view_->findChild<QLabel*>(QStringLiteral("_imgFilenameLbl"));
    removeButton_ = view_->findChild<QPushButton*>(QStringLiteral("_removeImgBtn"));
    loadButton_ = view_->findChild<QPushButton*>(QStringLiteral("_loadImgBtn"));
    drop_ = view_->findChild<DropAreaWidget*>(QStringLiteral("_imgDropAreaWidget"));
    ASSERT_TRUE(stack_ && patchView_ && imageView_ && fileLabel_ && removeButton_ && loadButton_ && drop_);
  }
  void TearDown() override {
    // The view goes first, while the model it points to and the redirected presenter are still
    // there. The widget pointers below belong to the view and dangle from here on.
    view_.reset();
    ImagePatchSet::TearDown();
  }

  ImagePatchSetModel model_;
  // Declared after the model, so it would also be destroyed before it if TearDown had not reset
  // it.
  std::unique_ptr<ImagePatchSetView> view_;
  QStackedWidget* stack_ = nullptr;
  QGraphicsView* patchView_ = nullptr;
  QGraphicsView* imageView_ = nullptr;
  QLabel* fileLabel_ = nullptr;
  QPushButton* removeButton_ = nullptr;
  QPushButton* loadButton_ = nullptr;
  DropAreaWidget* drop_ = nullptr;
};

TEST_F(ImagePatchSetPage, StartsOnTheHintPageWithTheFormTexts) {
  EXPECT_EQ(stack_->currentIndex(), ImagePatchSetView::kHintPage);
  EXPECT_EQ(stack_->currentWidget()->objectName(), QStringLiteral("_imgDropHint"));
  EXPECT_EQ(loadButton_->text(), QStringLiteral("Load Image..."));
  EXPECT_EQ(removeButton_->text(), QStringLiteral("Remove Image"));
  EXPECT_TRUE(loadButton_->isFlat());
  EXPECT_TRUE(removeButton_->isFlat());
  auto* hint = view_->findChild<QLabel*>(QStringLiteral("imgDropHintLbl"));
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->text(), QStringLiteral("Drop an image file here\n\nor load an image file by clicking the button below."));
  // A wrong resource path gives a null pixmap without an error, so the hint picture is checked
  // directly.
  EXPECT_FALSE(QPixmap(QStringLiteral(":/DropImageHint_144x39.png")).isNull());
  EXPECT_EQ(QPixmap(QStringLiteral(":/DropImageHint_144x39.png")).size(), QSize(144, 39));
}

TEST_F(ImagePatchSetPage, ExtensionsAreCheckedInLowerCase) {
  struct Case {
    const char* file;
    bool accepted;
    const char* extension;
  };
  // The table mixes upper and lower case and ends with a name without a dot, which has an empty
  // extension and is rejected like an unknown one.
  const std::vector<Case> cases{{"Photo.JPG", true, "jpg"},  {"a.jpeg", true, "jpeg"}, {"b.TIFF", true, "tiff"},
                                {"c.tif", true, "tif"},      {"d.png", true, "png"},   {"e.gif", false, "gif"},
                                {"noextension", false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // An accepted name still ends in a failed extraction, which may record a box of its own.
    // Clearing here keeps it out of the next case.
    boxes_.clear();
    ImagePatchSetModel model;
    model.setTargetColorProfilePath(srgb_);
    ImagePatchSetView view(&model);
    // No file is created at this path, so the choice between extraction and rejection rests on the
    // name alone. The model gets the path as written; lower case is used just for the extension.
    const QString path = tempRoot_.path() + QLatin1Char('/') + QString::fromLatin1(c.file);
    view.loadImage(path);
    if (c.accepted) {
      // The extraction started (the file is no picture, so it fails).
      EXPECT_EQ(model.imageFilePath(), path);
      // The page asks for twenty colours.
      EXPECT_EQ(model.colorCount(), 20);
    } else {
      EXPECT_TRUE(model.imageFilePath().isEmpty());
      // The box quotes the extension in lower case, so "e.gif" reads 'gif' and "noextension" reads
      // ''.
      ASSERT_EQ(boxes_.size(), 1u);
      EXPECT_EQ(boxes_[0].kind, MessagePresenter::Kind::Critical);
      EXPECT_EQ(boxes_[0].title, Customization::instance()->applicationName());
      EXPECT_EQ(boxes_[0].text, QStringLiteral("Image file format '%1' not supported. Supported extensions are "
                                               "(jpg, jpeg, tif, tiff, png).")
                                    .arg(QString::fromLatin1(c.extension)));
    }
  }
  boxes_.clear();
  // An empty path, as a cancelled file dialog gives, is not treated as a file without extension:
  // no box appears. This part uses the fixture's own view and model, which the loop above has not
  // touched.
  view_->loadImage(QString());
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(model_.imageFilePath().isEmpty());
}

TEST_F(ImagePatchSetPage, DroppedPictureShowsPictureAndGrid) {
  QStringList announced;
  // The signal hands out the model's own list by reference, checked here by address. A listener
  // that changes it changes the model.
  QObject::connect(view_.get(), &BasePatchSetView::sgViewPatchesChanged,
                   [&](const QString& name, KvCT::PatchList_t& patches) {
                     announced << name;
                     EXPECT_EQ(&patches, &model_.patches());
                   });
  const QString picture = blocksPicture();
  // Dropped with a second file, which is ignored.
  QMimeData mime;
  // The second file has an accepted extension but no picture in it. Were it loaded as well, it
  // would raise a box and replace the picture's path, and the checks below would fail.
  mime.setUrls({QUrl::fromLocalFile(picture), QUrl::fromLocalFile(textFile(QStringLiteral("ignored.png")))});
  const Qt::DropActions actions = Qt::CopyAction | Qt::LinkAction;
  // Events are sent straight to the drop area and handled before sendEvent returns, so the model
  // can be checked at once without an event loop. A drop follows only on an accepted enter, hence
  // the assertion between the two.
  QDragEnterEvent enter(QPoint(10, 10), actions, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(drop_, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent dropEvent(QPointF(10, 10), actions, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(drop_, &dropEvent);

  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(model_.imageFilePath(), picture);
  ASSERT_EQ(model_.patches().size(), 20);
  EXPECT_EQ(stack_->currentIndex(), ImagePatchSetView::kDisplayPage);
  EXPECT_EQ(fileLabel_->text(), QStringLiteral("blocks.png"));
  EXPECT_TRUE(removeButton_->isEnabled());
  ASSERT_GE(announced.size(), 1);
  EXPECT_EQ(announced.last(), QStringLiteral("blocks"));

  // Twenty patches: five columns of 2000, four rows.
  QList<ColorSample*> samples;
  for (QGraphicsItem* item : patchView_->scene()->items())
    if (auto* sample = dynamic_cast<ColorSample*>(item))
      samples << sample;
  ASSERT_EQ(samples.size(), 20);
  // The scene doesn't list its items in patch order, so positions are gathered in a set and looked
  // up. Patch 7 is expected at x = (7 % 5) * 2000 = 4000 and y = (7 / 5) * 2000 = 2000.
  QSet<QPair<int, int>> cells;
  for (ColorSample* sample : samples)
    cells.insert({int(sample->pos().x()), int(sample->pos().y())});
  for (int i = 0; i < 20; ++i)
    EXPECT_TRUE(cells.contains({(i % 5) * 2000, (i / 5) * 2000})) << i;
  EXPECT_EQ(patchView_->scene()->sceneRect(), patchView_->scene()->itemsBoundingRect());
  // The picture's scene is measured in image pixels, unlike the patch scene with its cells of
  // 2000.
  EXPECT_EQ(imageView_->scene()->sceneRect(), QRectF(0, 0, 200, 100));

  // The first sample shows the first patch's colour on screen.
  view_->show();
  // Fits the scenes to the widgets once the page is shown; the mapping from scene to pixel below
  // depends on it.
  view_->resizeView();
  const QImage shown = patchView_->grab().toImage();
  // The point (1000, 1000) is the middle of the first cell, which spans 0 to 2000 both ways, and
  // so keeps clear of the cell's edges.
  const QPoint centre = patchView_->mapFromScene(QPointF(1000, 1000));
  KvCT::ColorValue* first = nullptr;
  ASSERT_TRUE(model_.patches()[0].targetColor(first));
  const QColor expected = first->displayRGB(-1);
  // A grabbed image is in device pixels while the mapped point is in logical ones. At a ratio of
  // 2, the point (30, 40) has to be read at (60, 80).
  const QColor seen = shown.pixelColor(centre * shown.devicePixelRatio());
  EXPECT_NEAR(seen.red(), expected.red(), 2);
  EXPECT_NEAR(seen.green(), expected.green(), 2);
  EXPECT_NEAR(seen.blue(), expected.blue(), 2);
  EXPECT_TRUE(tempEntries().isEmpty());
}

// A failed extraction still switches to the display page with the file's name, but leaves nothing
// to remove and an empty patch scene. The user gets an information box, not the critical one used
// for unsupported extensions.
TEST_F(ImagePatchSetPage, FailedExtractionStillShowsThePage) {
  const QString bad = textFile(QStringLiteral("bad.png"));
  view_->loadImage(bad);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].kind, MessagePresenter::Kind::Information);
  EXPECT_EQ(boxes_[0].title, QStringLiteral("Error"));
  EXPECT_EQ(boxes_[0].text, QStringLiteral("Unable to extract color from image bad.png"));
  EXPECT_EQ(stack_->currentIndex(), ImagePatchSetView::kDisplayPage);
  EXPECT_EQ(fileLabel_->text(), QStringLiteral("bad.png"));
  EXPECT_FALSE(removeButton_->isEnabled());
  EXPECT_TRUE(patchView_->scene()->items().isEmpty());
  // No picture: the image view shows the whole square.
  view_->show();
  view_->resizeView();
  // The tolerance is in scene units. With a square 10000 units wide fitted into a page 500 pixels
  // high, one pixel covers at least 20 units, so rounding to whole pixels alone can shift the
  // middle noticeably.
  const QPointF middle = imageView_->mapToScene(imageView_->viewport()->rect().center());
  EXPECT_NEAR(middle.x(), 5000, 60);
  EXPECT_NEAR(middle.y(), 5000, 60);
}

TEST_F(ImagePatchSetPage, RemoveEmptiesTheSetButKeepsThePicture) {
  const QString picture = blocksPicture();
  view_->loadImage(picture);
  ASSERT_EQ(model_.patches().size(), 20);
  // Removing empties the patches and returns to the hint page, yet the model keeps the path. An
  // empty patch list therefore doesn't mean that no picture is known.
  removeButton_->click();
  EXPECT_TRUE(model_.patches().isEmpty());
  EXPECT_EQ(model_.imageFilePath(), picture);
  EXPECT_EQ(stack_->currentIndex(), ImagePatchSetView::kHintPage);
  EXPECT_FALSE(removeButton_->isEnabled());
  EXPECT_TRUE(patchView_->scene()->items().isEmpty());
}

TEST_F(ImagePatchSetPage, LoadButtonStartsInPicturesAndRemembersTheFolder) {
  const QString picture = blocksPicture();
  std::vector<QString> folders;
  QString answer = picture;
  // Stands in for the file dialog and records the folder it is asked to start in. It reads
  // `answer` by reference, so changing that variable between clicks changes what the next click
  // returns.
  ImagePatchSetView::setImageFileChooser(
      [&](QWidget*, const QString& caption, const QString& folder, const QString& filter) {
        EXPECT_EQ(caption, QStringLiteral("Select Image"));
        EXPECT_EQ(filter, QStringLiteral("Image Files (*.jpg *.jpeg *.tif *.TIFF *.png)"));
        folders.push_back(folder);
        return answer;
      });
  loadButton_->click();
  EXPECT_EQ(model_.patches().size(), 20);
  answer.clear();
  loadButton_->click();  // cancelled
  loadButton_->click();
  ASSERT_EQ(folders.size(), 3u);
  const QString pictures = FolderUtils::instance()->picturesFolder();
  // The three clicks trace the folder's life: the first starts in the pictures folder, the second
  // in the folder of the picture just loaded, and the third in the pictures folder again, because
  // the cancel in between returned an empty path.
  EXPECT_EQ(folders[0], pictures);
  // The remembered folder has its symbolic links resolved, so comparing with the plain temporary
  // path could fail where that path contains a link.
  EXPECT_EQ(folders[1], QFileInfo(picture).canonicalPath());
  EXPECT_EQ(folders[2], pictures);
  EXPECT_EQ(model_.patches().size(), 20);  // a cancel loads nothing
}

TEST_F(ImagePatchSetPage, RestoredPatchesAndPictureShowWithoutExtraction) {
  const QString picture = blocksPicture();
  KvCT::PatchList_t restored;
  for (int i = 0; i < 3; ++i) {
    KvCT::Patch patch;
    // Three neutral greys with lightness 50, 51 and 52, enough for the page to have something to
    // draw.
    KvCT::LabColorValue lab(50 + i, 0, 0, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver);
    patch.setTargetColor(&lab);
    restored << patch;
  }
  // Patches alone are enough to leave the hint page; the picture is named afterwards and fills in
  // the file label and the image view.
  model_.setPatchesWithoutImage(restored);
  EXPECT_EQ(stack_->currentIndex(), ImagePatchSetView::kDisplayPage);
  model_.setImageFilePath(picture);
  EXPECT_EQ(fileLabel_->text(), QStringLiteral("blocks.png"));
  EXPECT_EQ(imageView_->scene()->sceneRect(), QRectF(0, 0, 200, 100));
  // Counts all items of the scene, so three also means that nothing but the samples is drawn and
  // that naming the picture added none.
  EXPECT_EQ(patchView_->scene()->items().size(), 3);
  EXPECT_EQ(model_.patches().size(), 3);
  EXPECT_TRUE(removeButton_->isEnabled());
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
