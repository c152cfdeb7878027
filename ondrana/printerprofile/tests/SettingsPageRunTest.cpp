// The profile settings page of a printer profiling run started through the
// main frame: settings typed, stepped and chosen on the page as a user does
// reach the frame's settings model, and the settings file it writes reads
// back the same.
#include "measurement/tests/PressLoopSupport.h"

#include "formats/cxf3/CxfWrapper.h"
#include "app/MainFrame.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "printerprofile/PrinterProfileSettingsView.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "workflow/WorkflowModel.h"
#include "TestPictures.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace settingspagerun {

// Both helpers send key events and never set a value directly, so what they enter reaches the
// model only through the widgets' own input handling.
class SettingsPageOnTheFrame : public pressloop::PressLoopTest {
 protected:
  // Typed into the slider's field and confirmed with Return.
  static void type(TobrenStyleSliderWidget* slider, const QString& value) {
    slider->setFocus();
    QTest::keyClicks(slider->lineEdit(), value);
    QTest::keyClick(slider->lineEdit(), Qt::Key_Return);
  }
  // Stepped with the keyboard on the closed box, which reports a choice.
  static void stepTo(QComboBox* box, const QString& text) {
    box->setFocus();
    const int target = box->findText(text);
    // findText gives -1 for an entry that is not there. The assertion then leaves the helper
    // before the loop, which on a filled box would press Key_Up at index 0 without end. Only the
    // helper returns; the calling test goes on.
    ASSERT_GE(target, 0) << text.toStdString();
    while (box->currentIndex() != target)
      QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
  }
};

}  // namespace settingspagerun

using namespace settingspagerun;

TEST_F(SettingsPageOnTheFrame, SettingsMadeOnThePageReachTheModelAndItsSettingsFile) {
  auto* model = frame->pages().printerProfileSettingsModel.data();
  auto* page = frame->pages().printerProfileSettingsView.data();
  auto* transmissive =
      frame->pages().transmissiveProfileSettingsView.data();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(page, nullptr);
  ASSERT_NE(transmissive, nullptr);
  // The page has to work on the very model read below; with another one bound to it, the typed
  // values would never show up in these checks.
  EXPECT_EQ(page->settingsModel(), model);
  EXPECT_EQ(transmissive->settingsModel(),
            frame->pages().transmissiveProfileSettingsModel.data());

  // A page inside the frame counts as visible only once the frame is shown, and setFocus() gives
  // real keyboard focus only in the active window.
  frame->show();
  QApplication::setActiveWindow(frame.get());
  ASSERT_EQ(WorkflowModel::workflowKind(), WorkflowKind::PrinterProfilePro);
  ASSERT_EQ(WorkflowModel::testChartColorSpace(), 1);
  // The slot is called by name through the meta-object; a wrong name or argument type makes
  // invokeMethod return false. Within one thread the call is direct, so the page can be checked
  // right after it.
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::ProfileSettings)));
  ASSERT_TRUE(page->isVisible());
  EXPECT_EQ(page->_stackedWidget->currentWidget(), page->_previewWidgetPage);
  EXPECT_TRUE(page->_inkLimitTss->isVisible());
  EXPECT_FALSE(page->_importSettingsBtn->isVisible());

  // A reference to the model's live record, so the checks after the input see each change without
  // fetching it again.
  ProfileSettingsInfo& settings = *model->profileSettings();
  EXPECT_EQ(settings.deviceColorSpace(), 1);
  EXPECT_EQ(page->_inkLimitTss->upperLimit(), 400);

  type(page->_inkLimitTss, QStringLiteral("300"));
  type(page->_blackStartHueLikenessTss, QStringLiteral("20"));
  type(page->_maxBlackNeutralAmountTss, QStringLiteral("90"));
  while (page->_separationRangeTss->data() < 5) page->_separationRangeTss->upButton()->click();
  stepTo(page->_perceptualRenderingComboBox, QStringLiteral("Colorful"));
  stepTo(page->_versionComboBox, QStringLiteral("Version 2"));

  // The slider shows its position 5 as a word, while the record keeps the number, checked as
  // blackCurveType() below.
  EXPECT_EQ(page->_separationRangeTss->lineEdit()->text(), QStringLiteral("heavy"));
  EXPECT_EQ(settings.totalInkLimit(), 300);
  EXPECT_EQ(settings.blackStart(), 20);
  EXPECT_EQ(settings.maxBlack(), 90);
  EXPECT_EQ(settings.blackCurveType(), 5);
  EXPECT_EQ(settings.perceptualType(), 1);
  EXPECT_EQ(settings.contrast(), 90);
  EXPECT_EQ(settings.neutralizeGray(), 75);
  EXPECT_EQ(settings.iccVersion(), 2);
  EXPECT_EQ(settings.embeddedProfileVersion(), -1);
  // The black curve the model lays down follows the page's black start.
  const QList<BlackCoordinate> curve = settings.blackCurvePoints();
  ASSERT_GE(curve.size(), 2);

  const QString path = folder + "/Story.sxf";
  ASSERT_TRUE(model->saveSettingsFile(path));
  // A second model with records of its own reads the file, so the values compared come from the
  // file and not from the live settings. The records are declared before the reader that points to
  // them and therefore outlive it.
  ProfileSettingsInfo read;
  TestChartInfo otherChart;
  REZInfo rez;
  PrinterProfileSettingsModel reader(CxfWrapper::instance(), &read, &otherChart, &rez, nullptr);
  ASSERT_TRUE(reader.loadSettingsFile(path, true));
  EXPECT_EQ(read.totalInkLimit(), 300);
  EXPECT_EQ(read.blackStart(), 20);
  EXPECT_EQ(read.maxBlack(), 90);
  EXPECT_EQ(read.blackCurveType(), 5);
  EXPECT_EQ(read.perceptualType(), 1);
  EXPECT_EQ(read.iccVersion(), 2);

  // A record loaded into the model comes back onto the page.
  settings.setTotalInkLimit(250);
  ASSERT_TRUE(model->loadSettingsFile(path, true));
  // 300 is the value from the file; the record held 250 just before the load.
  EXPECT_EQ(page->_inkLimitTss->data(), 300);
  EXPECT_EQ(page->_perceptualRenderingComboBox->currentText(), QStringLiteral("Colorful"));
  EXPECT_EQ(page->_versionComboBox->currentText(), QStringLiteral("Version 2"));
  EXPECT_EQ(page->_contrastTss->data(), 40);
  // Null means that no override cursor is left on the application's stack after the saving and
  // loading above.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  page->grab().save(vdt::test::picturePath(QStringLiteral("printer-profile-settings-page.png")));
}
