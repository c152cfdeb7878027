// The device-link settings page over a current link workflow: the refresh
// rules by the two colour spaces, the profiles' own data and the link type
// (as one table), the channel and solid-ink rules, the slider truncation,
// the curve connection while shown and the settings files.
#include "app/ProgramRegistration.h"
#include "devicelink/LinkProfileSettingsView.h"

#include "engine/tests/EngineTestSupport.h"

#include "devicelink/LinkProfileWorkflow.h"
#include "settings/MessagePresenter.h"
#include "settings/WorkspaceUtilities.h"
#include "TestSupport.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "workflow/WorkFlow.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

namespace {

// Holds a settings page over a current link workflow, with the program's message boxes and file
// dialogs replaced by functions. Texts that would appear in a box are gathered in boxes, so a test
// can also check that nothing was told.
class LinkSettingsPage : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::useBuiltEngine();
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { boxes << text; });
    // Questions are answered with no unless a test sets an asker of its own, so nothing is copied
    // to the assets by default.
    MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return false; });
    registerProgramServices();  // the link workflow stands with its pages
    WorkFlow::createInstance(WorkflowKind::DeviceLinkProfile);
    WorkflowModel::setWorkflowType(WorkflowKind::DeviceLinkProfile, 1);
    link = LinkProfileWorkflow::getInstance();
    link->setRecord(LinkProfileInfo());
    // Made last, since the page works on the workflow that is current.
    page = std::make_unique<LinkProfileSettingsView>();
  }
  void TearDown() override {
    // The page goes before the workflow it uses. The presenter is cleared as well, because it
    // holds a pointer to this fixture.
    page.reset();
    WorkflowFileDialog::setChooser({});
    MessagePresenter::setPresenter({});
    MessagePresenter::setAsker({});
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
  // Sets the colour spaces and the own-data flags straight in the workflow, so that no profile
  // file is needed. In these tests 9 is CMYK, 5 RGB and 14 six colours.
  void sides(int src, int dst, bool ownSrc = true, bool ownDst = true) {
    link->setProfileColorSpace(0, src);
    link->setProfileColorSpace(1, dst);
    link->setHasPrinterParameters(0, ownSrc);
    link->setHasPrinterParameters(1, ownDst);
  }
  // Puts the type in the record behind the page's back. The page reads the record when it is
  // shown, and showing a visible page does nothing, so it is hidden and shown again.
  void chooseType(int type) {
    link->record().blackGenerationType = type;
    page->show();
    page->hide();
    page->show();
  }
  // Changing the index in code does not send activated, which Qt keeps for a choice by the user,
  // so it is sent by hand.
  static void choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  QStringList items(QComboBox* box) const {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
  }
  // Asks whether the widget would be seen inside the page, whatever the state of the page itself.
  bool shown(QWidget* w) const { return w->isVisibleTo(page.get()); }

  QStringList boxes;
  LinkProfileWorkflow* link = nullptr;
  std::unique_ptr<LinkProfileSettingsView> page;
};

} // namespace

// The version list is as wide as its names: none of them is cut.
TEST_F(LinkSettingsPage, TheVersionListShowsItsNamesWhole) {
  sides(9, 9);
  page->resize(1200, 800);
  page->show();
  // Lets the layout settle first: before that the list does not have its final width.
  QCoreApplication::processEvents();
  QComboBox* versions = page->ui.cbVersion;
  ASSERT_GE(versions->count(), 2);
  EXPECT_EQ(versions->itemText(1), QStringLiteral("Version 4 (default)"));
  QStyleOptionComboBox option;
  option.initFrom(versions);
  for (int i = 0; i < versions->count(); ++i) {
    SCOPED_TRACE(versions->itemText(i).toStdString());
    versions->setCurrentIndex(i);
    option.currentText = versions->currentText();
    // The style tells how much of the box is left for text beside the frame and the arrow. That,
    // and not the full width, has to hold the name.
    const QRect text =
        versions->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, versions);
    EXPECT_GE(text.width(), versions->fontMetrics().horizontalAdvance(versions->currentText()));
  }
}

TEST_F(LinkSettingsPage, TheRefreshFollowsTheSidesTheirOwnDataAndTheLinkType) {
  // The first part of a row is the input, the two sides and the stored type; the rest is what the
  // page must then show. The ink limit is in percent, 100 for each ink of the destination: 400 for
  // four, 600 for six.
  struct Case {
    const char* what;
    int src, dst;
    bool ownSrc, ownDst;
    int type;
    QStringList offered;
    bool blackGeneration, customRowsEnabled, inkRow;
    float inkLimit;
    const char* shownType;
  };
  const QStringList cmykAll = {"Color, Use Destination Black Generation (default)", "Color, Use Source Black Generation",
                               "Color, Save Ink", "Color, Custom Black Generation", "Spectral"};
  // An RGB destination loses every choice about black. A destination without its own data loses
  // its black generation and Spectral, and an RGB source loses the source's black generation. A
  // stored type that is no longer offered shows the first entry: type 4 with an RGB destination
  // shows "Color".
  const Case cases[] = {
      {"CMYK custom", 9, 9, true, true, 4, cmykAll, true, true, true, 400, "Color, Custom Black Generation"},
      {"CMYK save ink", 9, 9, true, true, 3, cmykAll, true, false, true, 400, "Color, Save Ink"},
      {"RGB destination", 9, 5, true, true, 4, {"Color", "Spectral"}, false, false, false, 400, "Color"},
      {"RGB destination, external", 9, 5, false, true, 0, {"Color"}, false, false, false, 400, "Color"},
      {"destination without own data", 9, 9, true, false, 1,
       {"Color, Use Source Black Generation", "Color, Save Ink", "Color, Custom Black Generation"}, false, false,
       true, 400, "Color, Use Source Black Generation"},
      {"RGB source", 5, 9, true, true, 2,
       {"Color, Use Destination Black Generation (default)", "Color, Save Ink", "Color, Custom Black Generation",
        "Spectral"},
       false, false, true, 400, "Color, Use Destination Black Generation (default)"},
      {"six colours", 9, 14, true, true, 4, cmykAll, true, true, true, 600, "Color, Custom Black Generation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sides(c.src, c.dst, c.ownSrc, c.ownDst);
    chooseType(c.type);
    EXPECT_EQ(items(page->ui.cbLinkType), c.offered);
    EXPECT_EQ(page->ui.cbLinkType->currentText(), QLatin1String(c.shownType));
    // Only the list falls back to another entry. Since the record is left alone, the user's choice
    // can return when the sides change again.
    EXPECT_EQ(link->record().blackGenerationType, c.type) << "the refresh keeps the stored type";
    EXPECT_EQ(shown(page->ui.LinkTypeBlackGenWidget), c.blackGeneration);
    // The curve's caption and frame only with a curve to show: without one
    // they would stand empty.
    EXPECT_EQ(shown(page->ui.widget_6), c.customRowsEnabled);
    EXPECT_EQ(shown(page->ui._inkCurveLabel), c.customRowsEnabled);
    EXPECT_EQ(shown(page->ui._inkCurveImageLabel), c.customRowsEnabled);
    // These belong to custom black generation and are greyed out without it. The maximum black and
    // the black width, checked below, stay usable in each row.
    for (QWidget* w : {static_cast<QWidget*>(page->ui.cbBlackCurve), static_cast<QWidget*>(page->ui.chkIntelligentBlack),
                       static_cast<QWidget*>(page->ui.sliderBlackStart)})
      EXPECT_EQ(w->isEnabled(), c.customRowsEnabled) << w->objectName().toStdString();
    EXPECT_EQ(shown(page->curvePlot()), c.customRowsEnabled);
    EXPECT_TRUE(page->ui.sliderMaxiumBlack->isEnabled());
    EXPECT_TRUE(page->ui.sliderBlackWidth->isEnabled());
    EXPECT_EQ(shown(page->ui.totalInkCoverageWidget), c.inkRow);
    EXPECT_EQ(page->ui.sliderTotalInkCoverage->upperLimit(), c.inkLimit);
    EXPECT_EQ(page->ui.sliderTotalInkCoverage->lowerLimit(), 140.0f);
  }
}

TEST_F(LinkSettingsPage, AnRgbToRgbLinkHasNoBlackChannel) {
  sides(5, 5);
  // Set beforehand so that the stored value can be seen to go off.
  link->setPreserveColor(3, true);
  page->show();
  EXPECT_FALSE(page->ui.btnBlack->isEnabled());
  // Channel 4 is red: with black out of reach the page moves there by itself.
  EXPECT_EQ(page->currentChannel(), 4);
  EXPECT_TRUE(page->ui.btnRed->isChecked());
  EXPECT_EQ(page->ui.lblPreserveChannel->text(), QStringLiteral("Preserve Red:"));
  EXPECT_TRUE(page->ui._inkCurveLabel->text().isEmpty());
  // Black preservation is stored off for such a link.
  emit page->ui.btnBlack->clicked();
  EXPECT_FALSE(link->preserveColor(3));
  sides(9, 9);
  // The signal brings a visible page up to date without hiding it.
  emit page->sgUpdateView();
  EXPECT_EQ(page->ui._inkCurveLabel->text(), QStringLiteral("Black curve"));
}

TEST_F(LinkSettingsPage, PreserveTextZeroesBlacksRangesAndOtherChannelsOfferTwoMappings) {
  sides(9, 9);
  link->setPreserveColor(3, true);
  link->setPreserveColorLevel(3, 40);
  link->setPreserveColorSpread(3, 30);
  page->show();
  // Made while no profile was known, the page went to red.
  emit page->ui.btnBlack->clicked();
  EXPECT_EQ(page->ui.cbSolidInkMapping->count(), 3);
  EXPECT_EQ(page->ui.sliderToneRange->data(), 40.0f);
  // The third mapping, offered for black but not for cyan, preserves text. It has no use for the
  // two ranges, so they are set to 0 in the workflow as well as on the sliders, and locked.
  choose(page->ui.cbSolidInkMapping, 2);
  EXPECT_EQ(link->preserveColorMapping(3), 2);
  EXPECT_EQ(link->preserveColorLevel(3), 0);
  EXPECT_EQ(link->preserveColorSpread(3), 0);
  EXPECT_EQ(page->ui.sliderToneRange->data(), 0.0f);
  EXPECT_FALSE(page->ui.sliderColorRange->isEnabled());
  EXPECT_FALSE(page->ui.lblColorPercent->isEnabled());
  // Going back unlocks the range but does not bring the earlier 30 back: the value was
  // overwritten, not hidden.
  choose(page->ui.cbSolidInkMapping, 0);
  EXPECT_TRUE(page->ui.sliderColorRange->isEnabled());
  EXPECT_EQ(page->ui.sliderColorRange->data(), 0.0f);

  // Cyan offers two mappings; a stored "Preserve Text" shows the first.
  link->setPreserveColorMapping(0, 2);
  emit page->ui.btnCyan->clicked();
  EXPECT_EQ(page->ui.cbSolidInkMapping->count(), 2);
  EXPECT_EQ(page->ui.cbSolidInkMapping->currentIndex(), 0);
  // The fallback is in the list alone; the workflow still holds 2.
  EXPECT_EQ(link->preserveColorMapping(0), 2);
  EXPECT_TRUE(page->ui.btnCyan->isChecked());
  EXPECT_FALSE(page->ui.btnBlack->isChecked());
}

TEST_F(LinkSettingsPage, SlidersAreTruncatedAndTheTableSizeWarns) {
  sides(9, 9);
  chooseType(4);
  // Pairs a slider with the record field it must write, so one loop can cover all three.
  struct Slide {
    TobrenStyleSliderWidget* slider;
    int LinkProfileInfo::*field;
  };
  for (const Slide& s : {Slide{page->ui.sliderBlackStart, &LinkProfileInfo::blackStart},
                         Slide{page->ui.sliderMaxiumBlack, &LinkProfileInfo::maxBlack},
                         Slide{page->ui.sliderBlackWidth, &LinkProfileInfo::blackWidth}}) {
    s.slider->setData(37.9f);
    emit s.slider->dataChanged(37.9f);
    // The fraction is dropped and not rounded: 37.9 is stored as 37, where rounding would give 38.
    EXPECT_EQ(link->record().*(s.field), 37) << s.slider->objectName().toStdString();
  }
  // The black start stops at 90.
  link->record().blackStart = 95;
  page->hide();
  page->show();
  EXPECT_EQ(page->ui.sliderBlackStart->data(), 90.0f);

  // The harmless size stands between the two that warn, so the label must be seen to go away and
  // to come back.
  for (const auto& [index, warned] : {std::pair{3, true}, std::pair{2, false}, std::pair{4, true}}) {
    choose(page->ui.cbTableSize, index);
    EXPECT_EQ(link->record().linkTableSize, index);
    EXPECT_EQ(shown(page->ui._tableSizeWarningLabel), warned) << index;
  }
  // This time the size comes from the record and not from a choice in the list, and the label must
  // follow all the same.
  link->record().linkTableSize = 1;
  page->hide();
  page->show();
  EXPECT_FALSE(shown(page->ui._tableSizeWarningLabel));
}

TEST_F(LinkSettingsPage, TheCurveIsConnectedOnlyWhileShownAndDrawnThen) {
  sides(9, 9);
  chooseType(4);
  // Several rounds, since the connection has to be made and undone each time the page is shown and
  // hidden.
  for (int i = 0; i < 3; ++i) {
    page->hide();
    EXPECT_FALSE(page->isCurveConnected());
    page->show();
    EXPECT_TRUE(page->isCurveConnected());
  }
  // Showing the page also makes its step the current one.
  EXPECT_EQ(link->currentStep(), Step::DeviceLinkProfileSettings);
  QSignalSpy curves(&link->linkSettingsModel(), &LinkProfileSettingsModel::sgUpdateCurve);
  choose(page->ui.cbBlackCurve, 2);
  EXPECT_EQ(link->record().blackCurve, 2);
  // One choice in the list asks for one curve.
  ASSERT_EQ(curves.count(), 1);
  EXPECT_EQ(curves.at(0).at(0).value<QList<BlackCoordinate>>().size(), 200);
  // The connection counts once: a hidden page draws nothing.
  page->hide();
  link->linkSettingsModel().updateCurve();
  // The spy listens to the model, so it counts the second curve even though the hidden page is not
  // connected.
  EXPECT_EQ(curves.count(), 2);
}

TEST_F(LinkSettingsPage, TheVersionListFollowsTheRecord) {
  sides(9, 9);
  page->show();
  // A new record has version 1, the second entry; "Version 2" is the first and is stored as 0.
  EXPECT_EQ(page->ui.cbVersion->currentIndex(), 1);
  emit page->ui.cbVersion->activated(QStringLiteral("Version 2"));
  EXPECT_EQ(link->record().profileVersion, 0);
  // With -1 no version is chosen, and the list shows none instead of keeping the last one.
  link->record().profileVersion = -1;
  emit page->sgUpdateView();
  EXPECT_EQ(page->ui.cbVersion->currentIndex(), -1);
}

TEST_F(LinkSettingsPage, SettingsFilesAreSavedWithTheirSuffixAndLoadedBackAndFailuresAreToldAndLogged) {
  sides(9, 9);
  page->show();
  // The two settings are off their defaults of 400 and 2, so they prove what was loaded. The step
  // is changed to show that it does not go into the file.
  link->record().totalInkCoverage = 280;
  link->record().linkTableSize = 4;
  link->record().workflowStep = Step::SelectDestinationProfile;
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("link-settings-page"));
  QString answer = folder + QStringLiteral("/heavy");
  // The chooser reads answer when it is called, so each later change of that variable decides what
  // the next dialog returns.
  WorkflowFileDialog::setChooser(
      [&](WorkflowFileDialog::Mode, QWidget*, const QString&, const QString&, const QString&) { return answer; });
  QSignalSpy rebuilt(page.get(), &LinkProfileSettingsView::sgRebuildAssetView);
  // Other steps' buttons are not this page's.
  QMetaObject::invokeMethod(page.get(), "onSaveButtonPressed", Q_ARG(Step, Step::DeviceLinkProfile));
  EXPECT_FALSE(QFileInfo::exists(answer + QStringLiteral(".lsxf")));
  // The slot is called by name. In the same thread it runs at once, so its result can be checked
  // on the next line. The chosen name had no suffix and gets .lsxf.
  QMetaObject::invokeMethod(page.get(), "onSaveButtonPressed", Q_ARG(Step, Step::DeviceLinkProfileSettings));
  const QString saved = answer + QStringLiteral(".lsxf");
  ASSERT_TRUE(QFileInfo::exists(saved));
  ASSERT_EQ(rebuilt.count(), 1);
  EXPECT_EQ(rebuilt.at(0).at(0).value<WorkflowKind>(), WorkflowKind::DeviceLinkProfile);
  const QByteArray text = vdt::test::readFile(saved);
  EXPECT_TRUE(text.contains("TotalInkCoverage"));
  EXPECT_FALSE(text.contains("WorkflowStep")) << "settings only";

  // A new record first, so that 280 and 4 can only come from the file.
  link->setRecord(LinkProfileInfo());
  answer = saved;
  QMetaObject::invokeMethod(page.get(), "onImportButtonPressed", Q_ARG(Step, Step::DeviceLinkProfileSettings));
  EXPECT_EQ(link->record().totalInkCoverage, 280);
  EXPECT_EQ(link->record().linkTableSize, 4);
  // The step is that of the new record and not the one current when the file was saved.
  EXPECT_EQ(link->record().workflowStep, Step::SelectSourceProfile);
  EXPECT_EQ(page->ui.cbTableSize->currentIndex(), 4);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();

  // A cancelled dialog does nothing; an unwritable place and a file that is
  // no settings file are told, logged, and change nothing.
  answer.clear();
  QMetaObject::invokeMethod(page.get(), "onSaveButtonPressed", Q_ARG(Step, Step::DeviceLinkProfileSettings));
  QMetaObject::invokeMethod(page.get(), "onImportButtonPressed", Q_ARG(Step, Step::DeviceLinkProfileSettings));
  EXPECT_TRUE(boxes.isEmpty());
  // No folder can be made under /proc, so saving fails even for a user with full rights.
  answer = QStringLiteral("/proc/no such folder/heavy.lsxf");
  QMetaObject::invokeMethod(page.get(), "onSaveButtonPressed", Q_ARG(Step, Step::DeviceLinkProfileSettings));
  const QString broken = folder + QStringLiteral("/broken.lsxf");
  vdt::test::writeFile(broken, QByteArray("<not a CxF file"));
  page->onProfileSettingsDropped(broken);
  // Exactly two texts, in this order: the cancelled dialogs before them added none.
  EXPECT_EQ(boxes, (QStringList{QStringLiteral("Error saving device link settings file"),
                                QStringLiteral("Error loading device link settings file")}));
  EXPECT_EQ(link->record().totalInkCoverage, 280);
  const QStringList log = enginetest::logLines(QStringLiteral("Verdanto DisplayLinkLogger.txt"));
  EXPECT_EQ(log.filter(QStringLiteral("Error saving device link settings file")).size(), 1);
  EXPECT_EQ(log.filter(QStringLiteral("Error loading device link settings file")).size(), 1);
  EXPECT_EQ(log.filter(QStringLiteral("broken.lsxf")).size(), 1);

  // Only a file that was read is offered for the assets: a broken one could
  // replace good settings of the same name there.
  QStringList asked;
  // From here on the question is answered with yes. A file that was asked about would therefore
  // really be copied, which makes the missing copy of the broken one a true check.
  MessagePresenter::setAsker([&asked](QWidget*, const QString&, const QString& text) {
    asked << text;
    return true;
  });
  const QDir assets(WorkspaceUtilities::deviceLinkProfileSettingsPath());
  page->onProfileSettingsDropped(broken);
  EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
  EXPECT_FALSE(QFileInfo::exists(assets.filePath(QStringLiteral("broken.lsxf"))));
  // The good file is asked about once and then stands in the assets under its own name.
  page->onProfileSettingsDropped(saved);
  EXPECT_EQ(asked.size(), 1);
  EXPECT_TRUE(QFileInfo::exists(assets.filePath(QStringLiteral("heavy.lsxf"))));
}

TEST_F(LinkSettingsPage, AWholeRecordIsTakenOver) {
  sides(9, 9);
  page->show();
  // A dropped record, unlike a settings file, also brings its profile names and colour spaces.
  LinkProfileInfo dropped;
  dropped.blackGenerationType = 3;
  dropped.sourceProfileName = QStringLiteral("/p/a.icc");
  dropped.sourceColorSpace = 9;
  dropped.destinationColorSpace = 9;
  dropped.colorMapping = 2;
  page->onProfileSettingsDropped(dropped);
  EXPECT_EQ(link->record().sourceProfileName, QStringLiteral("/p/a.icc"));
  // The page shows the new type at once, without being hidden and shown again.
  EXPECT_EQ(page->linkType(), 3);
  EXPECT_EQ(page->ui.cbLinkType->currentText(), QStringLiteral("Color, Save Ink"));
  EXPECT_EQ(page->ui.cbColorMapping->currentIndex(), 2);
}
