// Skin pictures: the cache, the folders and file types, and that every picture
// the windows and controls ask for ships in the bundle.
#include "Errors.h"
#include "Extensions.h"
#include "GraphicsLibrary.h"
#include "TestSupport.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {
// Makes an empty temporary folder the resource folder for as long as the object lives. The
// override, the picture cache and the read counter are static, so each test that uses them has to
// begin and end with a reset; this type does it in its constructor and destructor.
struct Skin {
  QString root = vdt::test::makeTempFolder("res");
  Skin() {
    Extensions::setResourceFolderOverride(root);
    // Comes after the override, so that pictures and disk reads left from an earlier test do not
    // count in this one.
    GraphicsLibrary::Reset();
  }
  ~Skin() {
    Extensions::setResourceFolderOverride(QString());
    GraphicsLibrary::Reset();
  }
  // The format decides the bytes and rel decides the name, so the two may disagree; the tray test
  // below uses that to put PNG data under a .tif name. A failed ASSERT leaves only this helper,
  // and the calling test runs on.
  void picture(const QString& rel, const char* format, QColor colour = Qt::red) const {
    const QString path = root + "/graphics/" + rel;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Unequal sides, so that a swap of width and height would show in the cache test's size check.
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(colour);
    ASSERT_TRUE(img.save(path, format)) << path.toStdString();
  }
};
} // namespace

TEST(Skin, SecondRequestComesFromTheCacheInAnyCase) {
  Skin s;
  s.picture("pushbutton/normal.png", "PNG");
  const QImage first = GraphicsLibrary::NamedImage("normal", "pushbutton");
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first.size(), QSize(4, 3));
  EXPECT_EQ(GraphicsLibrary::diskReads(), 1);
  const QImage again = GraphicsLibrary::NamedImage("NORMAL", "PushButton");
  // Equal cache keys mean that both images share the same data. Equal pixels from a second decode
  // would not be enough.
  EXPECT_EQ(again.cacheKey(), first.cacheKey());
  EXPECT_EQ(GraphicsLibrary::diskReads(), 1);
}

TEST(Skin, GroupsNamesAndExtensions) {
  Skin s;
  s.picture("logo.png", "PNG", Qt::blue);
  s.picture("gamut/composite.png", "PNG");
  EXPECT_FALSE(GraphicsLibrary::NamedImage("logo").isNull());
  EXPECT_FALSE(GraphicsLibrary::NamedImage("composite", "gamut").isNull());
  // The separation group reads TIFF files only.
  EXPECT_TRUE(GraphicsLibrary::NamedImage("composite", "separation").isNull());
  // An empty name gives a null image, with or without a group, and raises nothing.
  EXPECT_TRUE(GraphicsLibrary::NamedImage("", "gamut").isNull());
  EXPECT_TRUE(GraphicsLibrary::NamedImage("", "").isNull());
}

TEST(Skin, MissingPictureIsFoundOnceItIsThere) {
  Skin s;
  // The group's folder exists from the start, so the picture file is the only thing that is absent
  // at the first request.
  QDir().mkpath(s.root + "/graphics/checkbox");
  EXPECT_TRUE(GraphicsLibrary::NamedImage("Checkbox", "checkbox").isNull());
  s.picture("checkbox/Checkbox.png", "PNG");
  // No Reset stands between the two requests, so a miss must not be remembered: a cached null
  // image would fail here.
  EXPECT_FALSE(GraphicsLibrary::NamedImage("Checkbox", "checkbox").isNull());
}

TEST(Skin, WithoutResourcesTheFirstRequestRaisesAndLaterOnesGiveNothing) {
  Extensions::setResourceFolderOverride(vdt::test::homeFolder() + "/none");
  // Makes the request below a first one again. Only the first raises; the same request repeated
  // gives a null image.
  GraphicsLibrary::Reset();
  EXPECT_THROW(GraphicsLibrary::NamedImage("a", "b"), vdt::shell::MissingObjectException);
  EXPECT_TRUE(GraphicsLibrary::NamedImage("a", "b").isNull());
  Extensions::setResourceFolderOverride(QString());
  // Ends the state in which the failure has already been raised, so the next test starts afresh.
  GraphicsLibrary::Reset();
}

TEST(Skin, EveryPictureTheProgramAsksForShipsInTheBundle) {
  Extensions::setResourceFolderOverride(VERDANTO_RESOURCES);
  GraphicsLibrary::Reset();
  const QStringList wanted = {
      "application/titlebar", "application/wallpaper", "background/topleft", "background/topcenter",
      "background/topright", "background/bottomleft", "background/bottomfill", "background/bottomedge",
      "background/bottomrightedge", "background/bottomleftcorner", "background/bottomrightcorner",
      "background/Lab_Slice_blend_alpha_b_sw", "checkbox/Checkbox", "checkbox/CheckboxChecked",
      "checkbox/CheckboxHover", "checkbox/CheckboxDisabled", "checkbox/CheckboxDisabledChecked", "device/ZaDavBig",
      "device/ZaDav2Big", "device/ZaDav3Big", "device/QeTarvoBig", "device/QeTarvo2Big", "device/QeSortaBig",
      "device/QeSorta2xlBig", "deviceconnection/connected", "deviceconnection/disconnected",
      "fandeck covers/FandeckGeneric", "gamut/cmyk", "QeTarvo/topleft", "QeTarvo/bottomleft",
      "QeTarvo/bottomright", "QeTarvo/pageplaced", "QeTarvo/measureready", "measurement display/PageShadow",
      "measurement display/PageShadowRight", "measurement display/pass", "measurement display/fail",
      "measurement display/validationstatus", "measurement display/TopLeftGlow",
      "measurement display/TopRightGlow", "measurement display/BottomLeftGlow",
      "measurement display/BottomRightGlow", "measurement display/LeftGlow", "measurement display/RightGlow",
      "measurement display/TopGlow", "measurement display/BottomGlow", "measurement display/ZaDavIcon",
      "measurement display/ZaDav2Icon", "measurement display/ZaDav3Icon", "measurement display/QeTarvoIcon",
      "measurement display/QeSortaIcon", "measurement display/QeCalibration",
      "measurement display/Qe2Calibration", "measurement display/Qe3Calibration", "navigation/lock",
      "popup/PopupLeft", "popup/PopupFill", "popup/PopupHandle", "popup/PopupLeftSel", "popup/PopupFillSel",
      "popup/PopupHandleSel", "pushbutton/normal", "pushbutton/down", "pushbutton/disabled",
      "radio/RadiobuttonOn", "radio/RadiobuttonOff", "separation/composite", "separation/1_separation",
      "targetdisplay/iccprofile", "targetdisplay/verificationcover", "targetdisplay/profilecover",
      "targetdisplay/spot", "verification/VerdantoLogo", "workflow/getinfo"};
  QStringList all = wanted;
  // Adds nine names, such as navigation/Btn_Home_normal.
  for (const char* b : {"Home", "Next", "Back"})
    for (const char* state : {"normal", "down", "disabled"})
      all << QString("navigation/Btn_%1_%2").arg(b, state);
  // Seven buttons with four endings add 28 names. The empty ending stands for the plain picture,
  // as in smallbuttons/add.
  for (const char* b : {"add", "clear", "delete", "export", "import", "left", "right"})
    for (const char* ending : {"", "_hover", "_pressed", "_disabled"})
      all << QString("smallbuttons/%1%2").arg(b, ending);
  // The number is padded with zeros to two digits: 1 gives progress/progress01 and 13 gives
  // progress/progress13.
  for (int i = 1; i <= 13; ++i)
    all << QString("progress/progress%1").arg(i, 2, 10, QLatin1Char('0'));
  for (const QString& item : all) {
    // The text before the slash is the group, the rest the name: "measurement display/pass" asks
    // for "pass" in "measurement display". A missing picture is reported by name and the loop goes
    // on, so one run lists them all.
    const int slash = item.indexOf('/');
    EXPECT_FALSE(GraphicsLibrary::NamedImage(item.mid(slash + 1), item.left(slash)).isNull()) << item.toStdString();
  }
  Extensions::setResourceFolderOverride(QString());
  GraphicsLibrary::Reset();
}

TEST(Skin, TheTrayCopyDecodesByExtension) {
  Skin s;
  s.picture("separation/composite.tif", "PNG");  // any readable file under the TIFF name
  s.picture("gamut/cmyk.png", "PNG");
  // From here the file's extension chooses the decoder. The .tif file holds PNG data and gives a
  // null image, while the real .png still opens.
  GraphicsLibrary::setDecodeByExtension(true);
  EXPECT_TRUE(GraphicsLibrary::NamedImage("composite", "separation").isNull());
  EXPECT_FALSE(GraphicsLibrary::NamedImage("cmyk", "gamut").isNull());
  // The type passed in counts, not the file's own extension: a PNG file opened as "bmp" gives a
  // null image.
  EXPECT_TRUE(GraphicsLibrary::OpenImage(s.root + "/graphics/gamut/cmyk.png", "bmp").isNull());
  // The flag is static and outlives the Skin object, so it is put back here. After the Reset the
  // same .tif file is read by its content and opens.
  GraphicsLibrary::setDecodeByExtension(false);
  GraphicsLibrary::Reset();
  EXPECT_FALSE(GraphicsLibrary::NamedImage("composite", "separation").isNull());
}
