// The information panel over files of the private workspace and profiles
// written with LittleCMS: pictures, dates, the profile rows and the width.
#include "assets/tests/AssetTestSupport.h"

#include "engine/tests/EngineTestSupport.h"
#include "assets/InfoView.h"
#include "core/Settings.h"
#include "engine/VantorSDKWrapper.h"

#include <QLabel>
#include <QResizeEvent>

using namespace assettest;

namespace {

using W = WorkspaceUtilities;

// The panel is driven through its slot and read back through its labels by object name. The
// catalogue and the current workflow come from the base fixture, whose SetUp has to run first.
class InfoViewTest : public AssetBrowserTest {
 protected:
  void SetUp() override {
    AssetBrowserTest::SetUp();
    enginetest::useBuiltEngine();
    // Must be set before the first click. The panel is a member of this derived fixture and so is
    // destroyed before the members of the base.
    info.assetsModel = &assets;
  }
  // The model lives only for this call, so the panel has to take what it needs from the index
  // before the slot returns.
  void click(const QString& name) {
    QStandardItemModel model;
    model.appendRow(new QStandardItem(name));
    info.onFileSelected(model.index(0, 0));
  }
  QString text(const char* label) { return info.label(label)->text(); }
  // Asks for the hidden flag instead of isVisible, which would be false for each label while the
  // panel itself is not shown.
  bool shown(const char* label) { return !info.label(label)->isHidden(); }
  InfoView info;
};

} // namespace

TEST_F(InfoViewTest, AProfileShowsItsVersionAndColourSpace) {
  // The upper-case ending in Office.ICM checks that a profile is recognised whatever the case of
  // its ending.
  const QString path = enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData, {}, 0, "Office.ICM");
  ProfileMap profiles;
  profiles.insert("office", QFileInfo(path));
  assets.setProfileMap(profiles);
  enter(WorkflowKind::PrinterProfilePro, 1);
  info.show();
  click("Office.ICM");
  EXPECT_EQ(text("_filenameLabel"), "Office.ICM");
  EXPECT_TRUE(shown("_versionLabel"));
  EXPECT_TRUE(shown("_descriptionTitle"));
  EXPECT_EQ(text("_descriptionTitle"), "Description:");
  EXPECT_TRUE(text("_versionLabel").startsWith("ICC Version 0x")) << text("_versionLabel").toStdString();
  EXPECT_EQ(text("_colorSpaceLabel"), VantorSDKWrapper::instance()->colorSpaceNameForCode(colorSpaceForDeviceColorSpace(1)));
  // The expected name above comes from the same wrapper, so two empty strings would compare equal;
  // this line rules that out.
  EXPECT_FALSE(text("_colorSpaceLabel").isEmpty());
  EXPECT_EQ(text("_creationTimeLabel"), VantorSDKWrapper::instance()->profileCreationTime(path).toString(Qt::TextDate));
  EXPECT_EQ(text("_modificationTimeLabel"), QFileInfo(path).lastModified().toString(Qt::TextDate));
  EXPECT_EQ(info.label("_imageLabel")->pixmap(Qt::ReturnByValue).toImage(), QPixmap(":/Profile-icon-16x16.png").toImage());

  // The same panel now gets a test chart. The profile rows must be hidden and also emptied, or
  // texts of the earlier profile would remain in them.
  touch(W::testChartsPath(1) + "chart.txf");
  click("chart.txf");
  EXPECT_FALSE(shown("_versionLabel"));
  EXPECT_FALSE(shown("_colorSpaceTitle"));
  EXPECT_TRUE(text("_versionLabel").isEmpty());
  EXPECT_TRUE(text("_colorSpaceLabel").isEmpty());
  EXPECT_EQ(text("_modificationTimeLabel"), QFileInfo(W::testChartsPath(1) + "chart.txf").lastModified().toString(Qt::TextDate));
  EXPECT_FALSE(text("_creationTimeLabel").isEmpty());
  EXPECT_EQ(info.label("_imageLabel")->pixmap(Qt::ReturnByValue).toImage(), QPixmap(":/Testchart-icon-16x16.png").toImage());
}

// A grey profile is valid but its colour space has no name in the panel, which then shows a fixed
// text instead of an empty row.
TEST_F(InfoViewTest, AGreyProfileHasAnUnknownColourSpace) {
  const QString path = enginetest::writeProfile(cmsSigDisplayClass, cmsSigGrayData, {}, 0, "Grey.icc");
  ProfileMap profiles;
  profiles.insert("grey", QFileInfo(path));
  assets.setProfileMap(profiles);
  click("Grey.icc");
  EXPECT_EQ(text("_colorSpaceLabel"), "-Unknown-");
}

TEST_F(InfoViewTest, DatesComeFromTheFolderOfTheKindAndWorkflow) {
  touch(W::linearizationPatchSetsPath(1) + "lin.pxf");
  enter(WorkflowKind::PrinterProfileLinearization, 1);
  click("lin.pxf");
  EXPECT_FALSE(text("_modificationTimeLabel").isEmpty());
  // The same file name is looked up in the folder of another kind, where it does not exist. The
  // dates from the first click must be cleared, not kept.
  enter(WorkflowKind::PrinterProfilePro, 1);
  click("lin.pxf");
  EXPECT_TRUE(text("_modificationTimeLabel").isEmpty());
  EXPECT_TRUE(text("_creationTimeLabel").isEmpty());
  // An unlisted profile and a name of no kind show no dates.
  click("unlisted.icc");
  EXPECT_TRUE(text("_creationTimeLabel").isEmpty());
  click("notes.txt");
  EXPECT_EQ(text("_filenameLabel"), "notes.txt");
  EXPECT_TRUE(text("_modificationTimeLabel").isEmpty());
}

TEST_F(InfoViewTest, TheFormKeepsThePanelsWidth) {
  QWidget* widget = info.findChild<QWidget*>("widget");
  ASSERT_NE(widget, nullptr);
  info.resize(200, 400);
  // A widget that is not shown gets its resize event late, so the test sends one itself and the
  // panel handles it before the next line.
  QResizeEvent narrower(QSize(200, 400), QSize(363, 569));
  QCoreApplication::sendEvent(&info, &narrower);
  EXPECT_EQ(widget->width(), 200);
  // The form follows the width of the panel but keeps its own height of 171, although the panel is
  // 400 high.
  EXPECT_EQ(widget->height(), 171);
  EXPECT_EQ(text("label_5"), "Created:");
  EXPECT_EQ(text("label_7"), "Modified:");
  EXPECT_EQ(info.label("_filenameLabel")->styleSheet(), "info_label_title");
  EXPECT_EQ(info.label("_creationTimeLabel")->styleSheet(), "info_label");
}
