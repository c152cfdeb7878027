// The display profile page over its model, offscreen on the virtual panel
// with the bundled engine: the form's choices, result texts, the end of a
// build by workflow kind and status, and the before / after preview with
// the built-in pictures and the user's own.

#include "displayprofile/DisplayIccProfileView.h"

#include "displayprofile/tests/BundledEngine.h"
#include "widgets/ChromaticityWidget.h"
#include "widgets/ConfirmationMessage.h"
#include "engine/tests/CorrectionTestSupport.h"
#include "displayprofile/DisplayIccProfileModel.h"
#include "displayprofile/tests/DisplayLogLines.h"
#include "core/DisplayMeasurementInfo.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "core/DeviceColorValues.h"
#include "core/XYZColorValue.h"
#include "display/DisplayProfileUtil.h"
#include "profileviews/EditProfileList.h"
#include "profileviews/GamutWindow.h"
#include "widgets/KvShrinkWidget.h"
#include "display/LutsErrorView.h"
#include "display/LutsPlot.h"
#include "settings/MessagePresenter.h"
#include "core/ProfilesDirectory.h"
#include "display/tests/VirtualPanelSupport.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"
#include "TestPictures.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <memory>

namespace displayiccprofileviewtest {

// A 16-bit RGB TIFF with an sRGB profile, which the engine refuses.
QString writeSixteenBitPicture(const QString& name) {
  // The picture goes into a temp folder of its own, apart from the pictures the other helper
  // writes.
  const QString path = vdt::test::makeTempFolder(QStringLiteral("pictures16")) + QLatin1Char('/') + name;
  TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
  // A fatal assertion can't be used in a function that returns a value, so a failed open is
  // recorded here and the guard below hands back the path without a file instead of writing
  // through a null handle.
  EXPECT_NE(tif, nullptr);
  if (!tif)
    return path;
  const QByteArray icc = corrtest::srgbProfileBytes();
  // TIFFSetField takes variable arguments, so nothing converts them to the tag's type. Width,
  // length and the profile's byte count are 32-bit and are cast for that reason.
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(8));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(4));
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 16);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_ICCPROFILE, uint32_t(icc.size()), icc.constData());
  // One row is 8 pixels of 3 samples, 24 values or 48 bytes, all the same grey. The loop writes it
  // four times to match the image length set above.
  std::vector<uint16_t> row(8 * 3, 30000);
  for (uint32_t y = 0; y < 4; ++y)
    TIFFWriteScanline(tif, row.data(), y, 0);
  TIFFClose(tif);
  return path;
}

// Drives a real page over a real model, with the blocking parts replaced: message boxes and the
// LUT error view end up as text in boxes, and confirmations are answered at once. Tests change
// options or store directly, then click widgets or emit the model's signals and read the form. The
// page can be rebuilt within a test by makePage while the model stays the same.
class DisplayIccProfilePage : public ::testing::Test {
 protected:
  // The order matters: engine, panel and workflow kind are in place before the model and page are
  // built, and the runners are replaced before anything could open a box and wait for a click.
  void SetUp() override {
    useBundledEngine();
    paneltest::usePanel();
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
    // The presenter holds this fixture's pointer and outlives the test unless it is reset, which
    // TearDown does. Each message is kept as "title: text", the form the tests compare against.
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title,
                                          const QString& text) { boxes << title + ": " + text; });
    // Confirmations are declined by default. A test that needs the wording or another answer sets
    // its own runner.
    ConfirmationMessage::setRunner([](ConfirmationMessage&) { return int(QMessageBox::Cancel); });
    LutsErrorView::setRunner([this](LutsErrorView&) { boxes << QStringLiteral("luts error"); });
    // The screen's profile: an sRGB profile of our own, installed.
    screenProfile = vdt::test::makeTempFolder(QStringLiteral("screen")) + QStringLiteral("/screen-srgb.icc");
    QFile file(screenProfile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(corrtest::srgbProfileBytes());
    // Closing flushes the bytes to disk, so the installation below reads a complete profile.
    file.close();
    QString error;
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
    // panel that lacks this profile.
    ASSERT_TRUE(DisplayProfileUtil::installActivateProfile(screenProfile, 0, error)) << error.toStdString();
    // The settings are one shared instance and would carry a picture choice from one test to the
    // next. Cleared before the page is built, they let it pick its first built-in picture.
    WorkflowSettings* settings = WorkflowSettings::instance();
    settings->setLastLoadedBAImageTypeCustom(false);
    settings->setLastLoadedBAImage(QString());
    settings->setLastLoadedCustomBAImage(QString());
    options.displayName = QStringLiteral("DDC Panel");
    // The model gets the addresses of options and store, not copies made here, so a test can fill
    // either one after the model exists.
    model = std::make_unique<DisplayIccProfileModel>(&options, &store);
    makePage();
  }
  // Takes things down in reverse: the page was given a raw pointer to the model, so it goes first,
  // and the model goes before the options it was given. The empty functions then drop the lambdas
  // that captured this fixture or a test's locals.
  void TearDown() override {
    page.reset();
    model.reset();
    options.releaseDisplayProfileObject();
    MessagePresenter::setPresenter({});
    ConfirmationMessage::setRunner({});
    LutsErrorView::setRunner({});
    WorkflowFileDialog::setChooser({});
  }
  // Replaces the page while keeping the model. The old page is destroyed first, so a signal
  // emitted by the model reaches one page and the signal counts in the tests stay at one. A fatal
  // failure in here returns from makePage alone; the caller carries on.
  void makePage() {
    page.reset();
    page = std::make_unique<DisplayIccProfileView>(model.get());
    page->resize(1200, 800);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    // The result views, as a build leaves them.
    page->ui.profileViewStackedWidget->setCurrentWidget(page->ui.optionsPage);
  }
  // Looks the form up through the current page at each call, so it stays right after makePage. A
  // reference saved across makePage would dangle.
  Ui::IccProfileForm& ui() { return page->ui; }
  // Builds the path with the same folder and separator that the stored setting is expected to
  // have, because the tests compare the two as strings.
  static QString builtIn(const char* name) {
    return WorkspaceUtilities::resourceSubfolderPath() + QDir::separator() + QLatin1String(name);
  }
  // Delivers a drop straight to the page, without a drag or a window system. The event merely
  // points to the mime data on this stack, so the handler has to be done with it before the
  // function returns.
  void drop(const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // QWidget narrows event() to protected while QObject has it public. The cast makes the call
    // legal, and virtual dispatch still reaches the page's own handler.
    static_cast<QObject*>(page.get())->event(&event);
  }
  QWidget* currentView() { return ui().viewStackedWidget->currentWidget(); }

  // Declared before model and page, so even without TearDown these two would be destroyed after
  // the objects that were given their addresses.
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo store;
  std::unique_ptr<DisplayIccProfileModel> model;
  std::unique_ptr<DisplayIccProfileView> page;
  QString screenProfile;
  // Messages in the order they came. Tests that check several steps clear it in between, so that a
  // comparison covers the latest step alone.
  QStringList boxes;
};

}  // namespace displayiccprofileviewtest

using namespace displayiccprofileviewtest;

TEST_F(DisplayIccProfilePage, TheFormHoldsTheBuiltInPicturesAndTheTrayChoices) {
  QStringList items;
  for (int i = 0; i < ui().cbPreviewImages->count(); ++i)
    items << ui().cbPreviewImages->itemText(i);
  // Sorted by name, a separator (an empty item), "Custom..." last.
  EXPECT_EQ(items, QStringList({"Colour Wheel.tif", "Harbour Evening.tif", "Orchard.tif", "", "Custom..."}));
  // The first three entries are the pictures; the separator and "Custom..." after them have no
  // file. QImage reads each one to show that the name leads to a decodable picture.
  for (const QString& name : items.mid(0, 3))
    EXPECT_FALSE(QImage(builtIn(name.toUtf8().constData())).isNull()) << name.toStdString();
  // The first picture was stored as the choice, there being none.
  EXPECT_EQ(WorkflowSettings::instance()->lastLoadedBAImage(), builtIn("Colour Wheel.tif"));
  EXPECT_FALSE(WorkflowSettings::instance()->lastLoadedBAImageTypeCustom());

  QStringList modes;
  for (int i = 0; i < ui().cbAmbientMonitorMode->count(); ++i)
    modes << ui().cbAmbientMonitorMode->itemText(i);
  EXPECT_EQ(modes, QStringList({"Off", "On (automatic)", "On (user notify)"}));
  QList<int> intervals;
  // The interval is kept in the item data, apart from the row: rows 0, 1 and 2 hold 2, 3 and 4.
  for (int i = 0; i < ui().cbMonitorInterval->count(); ++i)
    intervals << ui().cbMonitorInterval->itemData(i, Qt::UserRole).toInt();
  EXPECT_EQ(intervals, QList<int>({2, 3, 4}));
  EXPECT_FALSE(ui().profileVersionButton->isVisible());
  EXPECT_FALSE(ui().profileVersionWidget->isVisible());
  EXPECT_TRUE(ui().customImagePage->acceptDrops());

  // Off leaves the interval nothing to do.
  struct Case {
    const char* mode;
    bool intervalEnabled;
  };
  for (const Case& c : {Case{"Off", false}, Case{"On (automatic)", true}, Case{"On (user notify)", true}}) {
    const int index = ui().cbAmbientMonitorMode->findText(c.mode);
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user. The signal is therefore raised by hand once the index is right.
    ui().cbAmbientMonitorMode->setCurrentIndex(index);
    // The combo box's text signal, which the page's slot is bound to by name.
    ASSERT_TRUE(QMetaObject::invokeMethod(ui().cbAmbientMonitorMode, "activated",
                                          Q_ARG(QString, QString::fromLatin1(c.mode))));
    EXPECT_EQ(ui().checkIntervalWidget->isEnabled(), c.intervalEnabled) << c.mode;
    EXPECT_EQ(model->ambientMonitorModeText(), QString::fromLatin1(c.mode));
    EXPECT_EQ(ui().lblAmbientMode->text(), QString::fromLatin1(c.mode));
  }
  // Here the row and the stored number agree: row 3 gives 3 weeks.
  emit ui().cbProfileReminder->activated(3);
  EXPECT_EQ(model->reminderWeeks(), 3);
  // Row 1 carries the value 3, so this would fail if the row number itself were stored as the
  // interval.
  emit ui().cbMonitorInterval->activated(1);
  EXPECT_EQ(model->monitorInterval(), 3);
  // The suite's customisation shows no tray options.
  EXPECT_FALSE(ui().profileReminderWidget->isVisible());
}

// Reached before the display is measured (Next on Measurement), the page
// says that the measurement comes first, beside its greyed Save Profile.
TEST_F(DisplayIccProfilePage, WithoutMeasurementsThePageSaysToMeasureFirst) {
  // The notice is worked out when the page is shown, so the page is hidden, switched to the view
  // under test and shown again.
  page->hide();
  page->ui.profileViewStackedWidget->setCurrentWidget(page->ui.profileNotGenPage);
  page->show();
  EXPECT_FALSE(ui().createProfileButton->isEnabled());
  EXPECT_TRUE(ui().label_5->isVisible());
  EXPECT_EQ(ui().label_5->text(), "The display has not been measured yet. Measure it on the Measurement step first: "
                                  "the profile is made from those measurements.");
  page->grab().save(vdt::test::picturePath(QStringLiteral("display-icc-not-measured.png")));

  // Measured, the page says how to begin.
  QList<KvCT::Patch> measured;
  // One patch with a target and an emissive reading is enough for the display to count as
  // measured.
  KvCT::Patch white;
  white.addTargetColor(new KvCT::RgbColorValue(std::vector<double>{255, 255, 255}));
  white.addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(114, 120, 130));
  measured << white;
  // The same patch is stored under 0 and 1, so the outcome does not hang on which of the two the
  // page consults.
  store.setPatches(0, measured);
  store.setPatches(1, measured);
  // Filling the store tells the page nothing; the text changes when it is next shown.
  page->hide();
  page->show();
  EXPECT_EQ(ui().label_5->text(), "Click the button below to begin creating your new profile.");
}

TEST_F(DisplayIccProfilePage, TheTargetBlackFollowsTheContrastKind) {
  struct Case {
    int kind;
    QString text;
  };
  // The two luminances differ, so the text reveals which was used: kinds 1 and 4 give the custom
  // 0.25 as "0.250", kind 5 the measured 0.1234 cut to three decimals, "0.123".
  options.customBlackLuminance = 0.25;
  options.measuredBlackLuminance = 0.1234;
  // The superscript two is given by its code point, which keeps the comparison independent of the
  // source file's encoding.
  const QString unit = QStringLiteral(" cd/m") + QChar(0x00B2);
  const Case cases[] = {{0, "Native"},       {1, "0.250" + unit}, {2, "ISO"}, {3, "From profile"},
                        {4, "0.250" + unit}, {5, "0.123" + unit}, {9, ""}};
  for (const Case& c : cases) {
    options.contrastKind = c.kind;
    EXPECT_EQ(DisplayIccProfileView::targetBlackText(options), c.text) << c.kind;
  }
  // Kind 9 is known to no branch: the text comes back empty and the log has a line about it.
  EXPECT_TRUE(displayLogHas("Unknown Contrast Ratio type."));
}

TEST_F(DisplayIccProfilePage, TheResultsShowTheTargetAndTheAchievedWhiteInEitherDiagram) {
  options.whitePointKind = 3;
  options.illuminantIndex = 2;
  // XYZ from the chromaticity x 0.3127, y 0.3290 at Y = 120: X = x·Y/y, about 114.06, and Z = (1 −
  // x − y)·Y/y, about 130.69. The labels below must arrive back at 0.313 and 0.329.
  options.measuredWhite = KvCT::XYZColorValue(0.3127 * 120.0 / 0.3290, 120.0, (1 - 0.3127 - 0.3290) * 120.0 / 0.3290);
  // A black of Y = 0.1 under a white of 120 gives the expected contrast of 120 / 0.1 = 1200.
  options.measuredBlack = KvCT::XYZColorValue(0.095, 0.1, 0.109);
  // The results are computed from options before the view is opened; the labels are filled from
  // them, so a failure here ends the test.
  ASSERT_TRUE(model->computeResults());
  ui().resultsButton->click();
  EXPECT_EQ(currentView(), ui().resultsPage);
  EXPECT_EQ(ui().lblAchievedWhitePoint->text(), QStringLiteral("CCT: 6504K"));
  EXPECT_EQ(ui().lblAchievedLuminance->text(), QStringLiteral("120 cd/m") + QChar(0x00B2));
  EXPECT_EQ(ui().lblAchievedContrastRatio->text(), QStringLiteral("1200:1"));
  EXPECT_EQ(ui().lblAchievedBlackPoint->text(), QStringLiteral("0.100 cd/m") + QChar(0x00B2));
  EXPECT_EQ(ui().lblAchievedWhitexy->text(), QStringLiteral("x: 0.313, y: 0.329"));
  // The u'v' diagram shows the u'v' texts; back to xy.
  page->onChromaticityCoordinatesChanged(true);
  EXPECT_TRUE(ui().lblTargetWhitexy->text().startsWith(QStringLiteral("u': "))) << ui().lblTargetWhitexy->text().toStdString();
  // For the same white, u' = 4x / (−2x + 12y + 3) = 1.2508 / 6.3226 = 0.198 and v' = 9y / 6.3226 =
  // 0.468.
  EXPECT_EQ(ui().lblAchievedWhitexy->text(), QStringLiteral("u': 0.198, v': 0.468"));
  page->onChromaticityCoordinatesChanged(false);
  EXPECT_TRUE(ui().lblTargetWhitexy->text().startsWith(QStringLiteral("x: ")));
  // The product shows no primaries rows, but the contrast rows.
  EXPECT_FALSE(ui().lblRedChroma->isVisible());
  EXPECT_FALSE(ui().label_6->isVisible());
  EXPECT_TRUE(ui().lblContrastRatio->isVisible());
  EXPECT_TRUE(ui().lblAchievedContrastRatio->isVisible());
  // The before and after choice belongs to the picture preview and stays hidden on the results
  // view.
  EXPECT_FALSE(ui().beforeButton->isVisible());
}

TEST_F(DisplayIccProfilePage, TheEndOfABuildShowsTheViewOfTheWorkflowKindOrTheError) {
  struct Case {
    int workflow;
    bool result;
    int status;
    bool success;
    // Pointers to members rather than to widgets: the page is rebuilt for each case, so a widget
    // address taken up here would be stale. They are applied to the current form when checked.
    QWidget* Ui::IccProfileForm::*view;
    QPushButton* Ui::IccProfileForm::*button;
  };
  // The third row has a non-zero status with a true result and still counts as a success. The last
  // row has null members, which are not followed because the failure branch does not use them.
  const Case cases[] = {
      {3, true, 0, true, &Ui::IccProfileForm::baPage, &Ui::IccProfileForm::baButton},
      {1, true, 0, true, &Ui::IccProfileForm::resultsPage, &Ui::IccProfileForm::resultsButton},
      {1, true, 53, true, &Ui::IccProfileForm::resultsPage, &Ui::IccProfileForm::resultsButton},
      {1, false, 0, false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    // The kind is set before the page is made, so the new page starts in the workflow under test:
    // 3 ends on the preview, 1 on the results.
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflow), 0);
    makePage();
    boxes.clear();
    // The spies are made after makePage because they listen to the new page, and they go out of
    // scope before the next round destroys it.
    QSignalSpy green(page.get(), &DisplayIccProfileView::sgWorkflowStepSetGreen);
    QSignalSpy qa(page.get(), &DisplayIccProfileView::sgEnableDisplayQA);
    QSignalSpy rebuild(page.get(), &DisplayIccProfileView::sgRebuildAssetView);
    // Emitting the model's signal runs the page's end-of-build handling with chosen arguments, and
    // no profile has to be built.
    emit model->sgProfileCreationFinish(c.result, QStringLiteral("engine says no"), c.status);
    ASSERT_EQ(green.size(), 1) << c.workflow << c.status;
    EXPECT_EQ(green.first().at(0).value<Step>(), Step::IccDisplayProfile);
    EXPECT_EQ(green.first().at(1).toBool(), c.result);
    ASSERT_EQ(qa.size(), 1);
    // The QA signal comes after a failure too, carrying false, whereas the asset view is asked to
    // rebuild after a success alone.
    EXPECT_EQ(qa.first().at(0).toBool(), c.success);
    EXPECT_EQ(rebuild.size(), c.success ? 1 : 0);
    if (c.success) {
      EXPECT_EQ(currentView(), ui().*c.view) << c.workflow;
      EXPECT_TRUE((ui().*c.button)->isChecked());
      EXPECT_TRUE(ui().afterButton->isChecked());
      // The LUT page is not the current one here, so isVisible() would be false whatever the
      // widget's state. isVisibleTo asks whether it would appear once that page is shown.
      EXPECT_TRUE(ui().lutsWidget->isVisibleTo(ui().lutsPage));
    } else {
      EXPECT_TRUE(boxes.join('\n').contains("engine says no")) << boxes.join('\n').toStdString();
    }
  }
}

// A build the engine refused (no file written) whose failure came without a
// code of its own: the page says so, never that the profile was saved, with
// nothing to compare.
TEST_F(DisplayIccProfilePage, AFailedBuildWithoutACodeIsNeverAnnouncedAsSaved) {
  // Run with and without the engine's text: the first must be passed on to the user, the second
  // needs words of the page's own.
  for (const QString& error : {QStringLiteral("engine says no"), QString()}) {
    makePage();
    boxes.clear();
    QStringList notices;
    // Answers Ok instead of the fixture's Cancel and records the text, so a false success notice
    // would be caught here. It refers to the local notices.
    ConfirmationMessage::setRunner([&](ConfirmationMessage& box) {
      notices << box.text();
      return int(QMessageBox::Ok);
    });
    QSignalSpy qa(page.get(), &DisplayIccProfileView::sgEnableDisplayQA);
    emit model->sgProfileCreationFinish(false, error, 0);
    // The default runner returns before notices goes out of scope, otherwise the next page would
    // be built with a lambda pointing at a dead list.
    ConfirmationMessage::setRunner([](ConfirmationMessage&) { return int(QMessageBox::Cancel); });
    EXPECT_TRUE(notices.filter(QStringLiteral("Profile saved successfully")).isEmpty()) << notices.join('|').toStdString();
    // Exactly one box: the failure is told once, and an empty error does not silence it.
    ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("Error creating profile."))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(error.isEmpty() ? QStringLiteral("no profile was saved") : error))
        << boxes[0].toStdString();
    ASSERT_EQ(qa.size(), 1);
    EXPECT_FALSE(qa.first().at(0).toBool());
    EXPECT_FALSE(ui().compareProfileButton->isEnabled());
  }
}

TEST_F(DisplayIccProfilePage, TheHeadingNamesEachProfileMadeFromTheMeasurements) {
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("made"));
  // Both names go through the same page, so the second round shows that an earlier heading is
  // replaced and does not stick.
  for (const QString name : {QStringLiteral("First profile"), QStringLiteral("Second profile")}) {
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".icc");
    ASSERT_TRUE(QFile::copy(screenProfile, path));
    // The path is set before the signal because the signal carries no path; the page asks the
    // model for it. The heading drops the ".icc" suffix and the name field keeps it.
    model->setProfilePath(path);
    emit model->sgProfileCreationFinish(true, QString(), 0);
    EXPECT_EQ(ui()._titleLabel->text(), name);
    EXPECT_EQ(ui().profileNameLineEdit->text(), name + QStringLiteral(".icc"));
  }
}

TEST_F(DisplayIccProfilePage, AProfileWithoutTheProgramsDataIsNotCompared) {
  const QString srgb = ProfilesDirectory::instance()->srgbProfile();
  ASSERT_TRUE(QFileInfo(srgb).isFile()) << srgb.toStdString();
  // Marker values: a refused profile must leave the options as they were, and these two would show
  // a partial load.
  options.luminance = 95.0;
  options.name = QStringLiteral("Studio");
  EXPECT_FALSE(page->loadProfileData(srgb, false));
  EXPECT_TRUE(boxes.join('\n').endsWith("Cxf Data is not found in the loaded profile.")) << boxes.join('\n').toStdString();
  EXPECT_TRUE(page->gamutList.isEmpty());
  EXPECT_EQ(options.luminance, 95.0);
  EXPECT_EQ(options.name, QStringLiteral("Studio"));
}

// A profile file cut short, added on Compare profile: one box says so, and
// nothing is added.
TEST_F(DisplayIccProfilePage, ACutProfileAddedForComparisonIsToldOnceAsCutShort) {
  const QByteArray whole = corrtest::srgbProfileBytes();
  // Half of more than 400 bytes is still longer than the 128-byte ICC header, whose first field is
  // the profile's size. The cut file can therefore say how long it ought to be.
  ASSERT_GT(whole.size(), 400);
  const QString cut = vdt::test::makeTempFolder(QStringLiteral("compared")) + QStringLiteral("/cut.icc");
  vdt::test::writeFile(cut, whole.left(whole.size() / 2));
  WorkflowFileDialog::setChooser(
      [&cut](WorkflowFileDialog::Mode, QWidget*, const QString&, const QString&, const QString&) { return cut; });
  page->on_compareProfileButton_clicked();
  EditProfileList* list = page->profileList();
  ASSERT_TRUE(list->isVisible());
  // The click on the list's add button leads to the file chooser, which returns the cut file
  // without opening a dialog.
  QTest::mouseClick(list->ui._btnAddGamut, Qt::LeftButton);
  ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
  // Both counts are in the message: the half that was written, by the same integer division as
  // above, and the full size the header declares.
  EXPECT_EQ(boxes[0], QStringLiteral("Add profile error: Cannot load this profile: the file is cut short: it holds "
                                     "%1 of the %2 bytes of its profile.\n\n%3")
                          .arg(whole.size() / 2)
                          .arg(whole.size())
                          .arg(cut));
  EXPECT_TRUE(page->gamutList.isEmpty());
  // The first slot is still free, so the failed profile has not used up a place in the comparison.
  EXPECT_EQ(list->firstFreeSlot(), 0);
  list->hide();
}

TEST_F(DisplayIccProfilePage, ThePreviewShowsABuiltInPictureAndEachStateIsTransformedOnce) {
  ui().baButton->click();
  ASSERT_EQ(currentView(), ui().baPage) << boxes.join('\n').toStdString();
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
  EXPECT_TRUE(ui().baButton->isChecked());
  EXPECT_TRUE(ui().beforeButton->isEnabled());
  EXPECT_FALSE(ui().btnLoadImage->isVisible());
  ASSERT_FALSE(page->previewPixmap().isNull());
  EXPECT_FALSE(page->previewLabel()->pixmap(Qt::ReturnByValue).isNull());
  // Through an sRGB screen the picture keeps its colours: the wheel's
  // middle is white, the grey scale's first step black.
  const QImage shown = page->previewPixmap().toImage();
  EXPECT_EQ(shown.size(), QSize(720, 480));
  // A lower bound instead of exactly 255, since a colour conversion may round white down by a few
  // steps.
  EXPECT_GT(qGray(shown.pixel(216, 216)), 240);

  // No previous profile: "Before" goes through the built-in sRGB, and the
  // display shows it as it was, with no profile (not the linear one a run
  // measures through).
  options.currentProfilePath.clear();
  ui().beforeButton->click();
  EXPECT_FALSE(ui().afterButton->isChecked());
  EXPECT_TRUE(ProfilesDirectory::instance()->defaultDisplayProfile(0).isEmpty());
  EXPECT_FALSE(DisplayProfileUtil::wearsLinearProfile(0));
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
  // A pixmap's cache key stays the same for shared copies and differs for newly made contents.
  // Seeing the same key on returning to a state shows that its picture was kept and not
  // transformed again.
  const qint64 before = page->previewPixmap().cacheKey();
  ui().afterButton->click();
  const qint64 after = page->previewPixmap().cacheKey();
  EXPECT_NE(before, after);
  ui().beforeButton->click();
  EXPECT_EQ(page->previewPixmap().cacheKey(), before);
  ui().afterButton->click();
  EXPECT_EQ(page->previewPixmap().cacheKey(), after);

  // Another built-in picture is stored as the choice.
  const int orchard = ui().cbPreviewImages->findText("Orchard.tif");
  // As with the other combo boxes, changing the index alone emits no activated signal, so the page
  // is told separately.
  ui().cbPreviewImages->setCurrentIndex(orchard);
  emit ui().cbPreviewImages->activated(orchard);
  EXPECT_EQ(WorkflowSettings::instance()->lastLoadedBAImage(), builtIn("Orchard.tif"));
  EXPECT_NE(page->previewPixmap().cacheKey(), after);
  // Leaving the page puts the new profile back and checks "After".
  ui().beforeButton->click();
  page->hide();
  EXPECT_TRUE(ui().afterButton->isChecked());
}

TEST_F(DisplayIccProfilePage, CustomWithoutAPictureShowsTheDropPageAndTakesADroppedTiff) {
  // "Custom..." is the last entry, so its row is the count less one.
  const int custom = ui().cbPreviewImages->count() - 1;
  ui().baButton->click();
  ui().cbPreviewImages->setCurrentIndex(custom);
  emit ui().cbPreviewImages->activated(custom);
  EXPECT_EQ(currentView(), ui().customImagePage);
  EXPECT_FALSE(ui().beforeButton->isEnabled());
  EXPECT_FALSE(ui().afterButton->isEnabled());
  EXPECT_TRUE(ui().btnLoadImage->isVisible());

  // The wrong kind of file: the box, nothing else.
  drop(QStringLiteral("/tmp/photo.jpg"));
  EXPECT_EQ(boxes, QStringList({"Loading image: There was an error loading the specified image. Only tiff images "
                                "are supported."}));
  EXPECT_EQ(currentView(), ui().customImagePage);
  boxes.clear();

  // A picture of our own, named in capitals, through its local path.
  const auto pixel = [](int x, int) { return x < 6 ? std::vector<uint8_t>{200, 40, 40} : std::vector<uint8_t>{90, 90, 90}; };
  const QString photo = corrtest::writePicture("photo.TIFF", 12, 8, 3, corrtest::srgbProfileBytes(), pixel);
  drop(photo);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
  EXPECT_EQ(currentView(), ui().baPage);
  // 12 by 8 is the dropped picture's own size, which tells it apart from the 720 by 480 built-in
  // one shown before.
  EXPECT_EQ(page->previewPixmap().size(), QSize(12, 8));
  EXPECT_TRUE(WorkflowSettings::instance()->lastLoadedBAImageTypeCustom());
  EXPECT_EQ(WorkflowSettings::instance()->lastLoadedCustomBAImage(), photo);
  EXPECT_TRUE(ui().btnRestoreImage->isEnabled());
  EXPECT_TRUE(ui().afterButton->isEnabled());

  // A drop while the preview is shown is ignored.
  const QString other = corrtest::writePicture("other.tif", 4, 4, 3, corrtest::srgbProfileBytes(), pixel);
  drop(other);
  EXPECT_EQ(WorkflowSettings::instance()->lastLoadedCustomBAImage(), photo);

  // Restoring forgets the picture; the next choice is the built-in one again.
  ui().btnRestoreImage->click();
  EXPECT_EQ(currentView(), ui().customImagePage);
  EXPECT_FALSE(WorkflowSettings::instance()->lastLoadedBAImageTypeCustom());
  EXPECT_TRUE(WorkflowSettings::instance()->lastLoadedCustomBAImage().isEmpty());
  // A choice other than the first entry, so the text below can only come from the stored path and
  // not from a fallback to row 0.
  WorkflowSettings::instance()->setLastLoadedBAImage(builtIn("Harbour Evening.tif"));
  page->restorePreviewChoice();
  EXPECT_EQ(ui().cbPreviewImages->currentText(), QStringLiteral("Harbour Evening.tif"));
  // Its file gone, item 0 is chosen.
  WorkflowSettings::instance()->setLastLoadedBAImage(QStringLiteral("/nowhere/Gone.tif"));
  page->restorePreviewChoice();
  EXPECT_EQ(ui().cbPreviewImages->currentIndex(), 0);
  EXPECT_EQ(WorkflowSettings::instance()->lastLoadedBAImage(), builtIn("Colour Wheel.tif"));
}

TEST_F(DisplayIccProfilePage, APictureTheEngineCannotConvertGivesTheImageErrorAndKeepsThePreview) {
  ui().baButton->click();
  ASSERT_EQ(currentView(), ui().baPage);
  // Proof that a preview was on show before the failures; the checks in the loop then find the
  // label still filled.
  const qint64 shown = page->previewPixmap().cacheKey();
  const auto pixel = [](int, int) { return std::vector<uint8_t>{120, 120, 120}; };
  struct Case {
    const char* what;
    QString path;
  };
  // The two files fail for different reasons, one for lack of an embedded profile and one for its
  // depth, yet the user gets the same message.
  const Case cases[] = {
      {"without a profile", corrtest::writePicture("plain.tif", 6, 6, 3, QByteArray(), pixel)},
      {"of 16 bits", writeSixteenBitPicture("deep.tif")},
  };
  const QString imageError = QStringLiteral(
      "Image error: There was an error loading the specified image. Please make sure the image has an embedded "
      "profile and it is an 8-bit image.");
  for (const Case& c : cases) {
    boxes.clear();
    // Stands in for the dialog and checks what the page asks of it: the mode, caption, start
    // folder and filter. It refers to the loop's current case, and each round replaces it.
    WorkflowFileDialog::setChooser([&](WorkflowFileDialog::Mode mode, QWidget*, const QString& caption,
                                       const QString& folder, const QString& filter) {
      EXPECT_EQ(mode, WorkflowFileDialog::Mode::Open);
      EXPECT_EQ(caption, QStringLiteral("Select Image"));
      EXPECT_EQ(folder, QDir::homePath());
      EXPECT_EQ(filter, QStringLiteral("Images (*.tif *.tiff)"));
      return c.path;
    });
    // The button is hidden while a built-in picture is shown, but click() works on a hidden button
    // as long as it is enabled.
    ui().btnLoadImage->click();
    EXPECT_EQ(boxes, QStringList({imageError})) << c.what;
    // A picture that failed to convert must not be remembered as the custom choice, or the next
    // visit would try it again.
    EXPECT_FALSE(WorkflowSettings::instance()->lastLoadedBAImageTypeCustom()) << c.what;
    EXPECT_FALSE(ui().btnRestoreImage->isEnabled());
    // The label keeps what it showed.
    EXPECT_FALSE(page->previewLabel()->pixmap(Qt::ReturnByValue).isNull());
  }
  EXPECT_NE(shown, 0);
  // A cancelled dialog changes nothing.
  boxes.clear();
  // An empty path is how a cancelled dialog is reported.
  WorkflowFileDialog::setChooser([](WorkflowFileDialog::Mode, QWidget*, const QString&, const QString&,
                                    const QString&) { return QString(); });
  ui().btnLoadImage->click();
  EXPECT_TRUE(boxes.isEmpty());
}

// The profiling program finds its built-in profiles under "Profiles" beside
// its executable's folder, while the build writes them to "profiles": in
// the bundle as the build lays it out, each resolves to a profile the
// engine's reader takes.
TEST(DisplayBundleProfiles, TheBuiltInProfilesResolveInTheProgramsBundle) {
  // cleanPath folds "MacOS/.." away by text alone, giving Contents/Resources.
  const QString resources =
      QDir::cleanPath(QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto Display.app/Contents/MacOS/../Resources"));
  // A separate object, so the shared instance used by the page tests keeps its folders. Both
  // folders are passed with a trailing slash.
  ProfilesDirectory folders(resources + QStringLiteral("/Profiles/"), vdt::test::makeTempFolder("data") + "/");
  for (const QString& path : {folders.srgbProfile(), folders.labProfile(), folders.cmykProfile()}) {
    ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    // Little CMS returns null when it cannot open a profile. The check is not fatal, so the handle
    // is closed only if there is one and the remaining profiles are still tried.
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    EXPECT_NE(profile, nullptr) << path.toStdString();
    if (profile)
      cmsCloseProfile(profile);
  }
  // The preview pictures are in the same bundle's resources.
  EXPECT_EQ(QDir(resources + QStringLiteral("/preview-images")).entryList(QDir::Files).size(), 3);
}
