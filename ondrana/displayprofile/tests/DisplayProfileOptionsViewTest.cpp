// The display profile options page: the form construction leaves, the show
// and hide of the page in the four display workflows, the complete refresh
// from the options record, and the measured-data message.

#include "displayprofile/DisplayProfileOptionsView.h"

#include "displayprofile/tests/BundledEngine.h"
#include "widgets/ChromaticityWidget.h"
#include "widgets/ConfirmationMessage.h"
#include "display/DeviceDisplayMeasurementBase.h"
#include "app/Customization.h"
#include "displayprofile/tests/DisplayLogLines.h"
#include "core/DisplayMeasurementInfo.h"
#include "displayprofile/DisplayProfileOptionsForm.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "settings/DisplaySelector.h"
#include "display/DisplayUniformityInfo.h"
#include "settings/MessagePresenter.h"
#include "display/MultipleDisplaySelectorWidget.h"
#include "displayprofile/RGBPrimariesWidget.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "core/Patch.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Selects the workflow by its number, 1 to 4 as ControlSetsOfTheFourWorkflowTypes lists them. The
// kind goes into the workflow model first and a workflow of that kind is created after it, so
// tests call this before they build a page or emit a workflow signal.
void useWorkflow(int type) {
  WorkflowModel::setWorkflowType(toWorkflowKind(type), 0);
  // The returned object belongs to the caller and is not needed here. It is deleted at once, and
  // the tests rely only on the state the two calls leave behind.
  delete WorkFlow::createInstance(toWorkflowKind(type));
}

// Fixture for the page tests. The options record is a singleton shared between tests, so each test
// starts from a reset; the page itself is built on first use, which lets a test change the record,
// the settings or the workflow before the constructor reads them.
class OptionsPage : public ::testing::Test {
 protected:
  void SetUp() override {
    useBundledEngine();
    useWorkflow(1);
    options()->reset(WorkflowKind::DisplayProfile);
    // Replaces the message boxes with a list, so that a report neither blocks the test nor needs a
    // click. An entry is the title, a colon and the text, which is why a test that cares only for
    // the text compares the end of the string.
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes << title + ": " + text;
    });
    // Stands in for running the confirmation box: it counts the call, copies the text while the
    // box still exists and answers Ok at once. Without it a test would wait for a user.
    ConfirmationMessage::setRunner([this](ConfirmationMessage& box) {
      ++messagesRun;
      lastMessage = box.text();
      return int(QMessageBox::Ok);
    });
  }
  // The order matters. The page goes first, while the hooks are still in place for whatever its
  // destruction may trigger; the hooks are cleared next, because their lambdas capture this
  // fixture, which is destroyed after the test.
  void TearDown() override {
    view.reset();
    MessagePresenter::setPresenter({});
    ConfirmationMessage::setRunner({});
  }
  static DisplayProfileOptionsInfo* options() { return DisplayProfileOptionsInfo::instance(); }
  // Builds the page on the first call and returns the same one afterwards. After view.reset() the
  // next call builds a new page, so state that the constructor is to see must be set before the
  // first page(), control() or shown().
  DisplayProfileOptionsView& page() {
    if (!view) view = std::make_unique<DisplayProfileOptionsView>(&model);
    return *view;
  }
  template <class T>
  T* control(const char* name) {
    // The search goes through all descendants and needs both the object name and the widget type
    // to match. A miss is recorded as a failure but the null pointer is still returned, since
    // ASSERT macros cannot be used in a function that returns a value; the caller's next access
    // would then crash.
    T* found = page().findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Asks for the widget's own hide state instead of isVisible(), which would also be false when a
  // parent is hidden or the page has not been shown.
  bool shown(const char* name) { return !control<QWidget>(name)->isHidden(); }

  // The declaration order of store, model and view is a lifetime rule. The model holds the address
  // of the store and the page that of the model, and members are destroyed in reverse order, so
  // each user goes before what it uses.
  DisplayMeasurementInfo store;
  DisplayProfileOptionsModel model{options(), &store};
  std::unique_ptr<DisplayProfileOptionsView> view;
  QStringList boxes;
  int messagesRun = 0;
  QString lastMessage;
};

}  // namespace

// Checks the form straight after construction, with no show and no refresh, so the values here
// come from the constructor alone.
TEST_F(OptionsPage, ConstructionNamesThePageAndLeavesTheFormInItsFirstState) {
  DisplayProfileOptionsView& p = page();
  EXPECT_EQ(p.objectName(), "_displayProfileOptionsView");
  EXPECT_EQ(p.windowTitle(), "Form");
  EXPECT_EQ(p.styleSheet(), "setuppage");
  EXPECT_EQ(p.maximumSize(), QSize(4400, 2200));
  // Equal minimum and maximum make the width of this column fixed at 450, while widget_2 is only
  // checked for a lower bound.
  EXPECT_EQ(control<QWidget>("widget")->minimumWidth(), 450);
  EXPECT_EQ(control<QWidget>("widget")->maximumWidth(), 450);
  EXPECT_EQ(control<QWidget>("widget_2")->minimumWidth(), 400);

  // The white point choices are in, the remembered first one selected.
  EXPECT_EQ(control<QComboBox>("whitePointComboBox")->currentText(), "CIE Illuminant D50");
  EXPECT_EQ(control<QStackedWidget>("whitePointStackedWidget")->currentIndex(), 3);
  // These are hide states set explicitly during construction. isVisible() would prove nothing
  // here, because the page is never shown in this test and it would be false for every widget.
  for (const char* hidden : {"whitePointStackedWidget", "luminanceStackedWidget", "deviceStatusForLuminance",
                             "deviceStatusForWhitePoint", "luminanceWarningWidget", "highNitsInfo", "primariesWidget"})
    EXPECT_TRUE(control<QWidget>(hidden)->isHidden()) << hidden;
  EXPECT_FALSE(control<QWidget>("sameAsWhiteWidget")->isEnabled());
  EXPECT_FALSE(control<QWidget>("warmupMessageWidget")->isHidden());
  EXPECT_EQ(control<QStackedWidget>("contrastRatioStackedWidget")->currentIndex(), 0);
  // Compares the page pointer and not an index, so the check survives a reordering of the stack.
  EXPECT_EQ(control<QStackedWidget>("deviceStackedWidget")->currentWidget(), control<QWidget>("shoeSolePage"));

  auto* contrast = control<TobrenStyleSliderWidget>("contrastRatioTss");
  EXPECT_FLOAT_EQ(contrast->lowerLimit(), 10);
  EXPECT_FLOAT_EQ(contrast->upperLimit(), 1000);
  EXPECT_FLOAT_EQ(contrast->data(), 200);
  auto* temperature = control<TobrenStyleSliderWidget>("colorTempSliderTss");
  EXPECT_FLOAT_EQ(temperature->lowerLimit(), 5000);
  EXPECT_FLOAT_EQ(temperature->upperLimit(), 9300);
  auto* gamma = control<TobrenStyleSliderWidget>("gammaTss");
  EXPECT_EQ(gamma->numDecimal(), 2);
  EXPECT_FLOAT_EQ(gamma->upperLimit(), 3);
  EXPECT_NE(gamma->focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(control<QWidget>("luminanceSliderTss")->focusPolicy(), Qt::StrongFocus);
  EXPECT_FLOAT_EQ(control<TobrenStyleSliderWidget>("luminanceSliderTss")->lowerLimit(), 40);
  // The slider takes the whole part of the record's luminance, hence the int conversion of the
  // expected value; LuminanceKindsSelectTheirChoice shows the same cut with 333.9 becoming 333.
  EXPECT_FLOAT_EQ(control<TobrenStyleSliderWidget>("luminanceSliderTss")->data(), int(options()->luminance));

  // The record's D65 white is in the sliders, u', v' converted.
  EXPECT_NEAR(control<TobrenStyleSliderWidget>("xTss")->data(), options()->targetWhitePoint().at(1), 1e-3);
  // For x = 0.3127 and y = 0.329, u' = 4x / (-2x + 12y + 3) = 1.2508 / 6.3226, about 0.198. The
  // tolerance leaves room for the rounding of the sliders.
  EXPECT_NEAR(control<TobrenStyleSliderWidget>("uTss")->data(), 0.198, 1e-3);

  // The contrast choices in code order, "From Printer Profile" included.
  const QStringList contrastItems = {"Native", "Custom...", "ICC PCS Black point (287:1)", "From Printer Profile",
                                     "Custom Black Point", "Measured Black Point"};
  auto* cb = control<QComboBox>("cbContrastRatio");
  // The count must be right before the loop runs, because contrastItems.at(k) may not be called
  // past the end of the list.
  ASSERT_EQ(cb->count(), contrastItems.size());
  for (int k = 0; k < cb->count(); ++k) EXPECT_EQ(cb->itemText(k), contrastItems.at(k));
}

// A native white has no target list: the sliders keep their defaults.
TEST_F(OptionsPage, ANativeWhiteLeavesTheWhiteSlidersAtTheirDefaults) {
  // Set before the first control() call, which builds the page; a later change would not be seen
  // by the constructor.
  options()->whitePointKind = DisplayProfileOptionsInfo::Native;
  // Guards the premise of the test: with fewer than three values in the target there is nothing to
  // fill the x, y or u', v' sliders from.
  ASSERT_TRUE(options()->targetWhitePoint().size() < 3);
  EXPECT_FLOAT_EQ(control<TobrenStyleSliderWidget>("xTss")->data(), 0.32f);  // 50 clamped to the upper limit
  EXPECT_FLOAT_EQ(control<TobrenStyleSliderWidget>("uTss")->data(), 0.6f);
}

TEST_F(OptionsPage, EveryControlCarriesItsHelpKeyAndStyleTag) {
  // Pairs of object name and expected help key. An empty key states that the widget must carry no
  // help of its own, as for the two stacked widgets and the display picker.
  const struct {
    const char* name;
    const char* help;
  } helps[] = {{"presetWidget", "presets"},           {"presetCombobox", "presets"},
               {"primariesWidget", "displayrgbprimaries"}, {"whitePointButton", "whitepoint"},
               {"whitePointComboBox", "whitepoint"},  {"colorTempSliderTss", "whitepoint"},
               {"xTss", "whitepoint"},                {"vTss", "whitepoint"},
               {"label_4", "whitepointsaved"},        {"cbWhitePointMeasurements", "whitepointsaved"},
               {"rmWhiteMeasureButton", "whitepoint"}, {"cbMeasureModes", "whitepointmeasurement"},
               {"luminanceComboBox", "luminance"},    {"luminanceSliderTss", "luminance"},
               {"label", "copyofluminancewhitepoint"}, {"chkSameAsWhite", "copyofluminancewhitepoint"},
               {"cbLumMeasureModes", "luminancemeasurement"}, {"cbLuminanceMeasurements", "luminancesaved"},
               {"rmLumMeasureButton", "luminance"},   {"gammaWidget", "toneresponsecurve"},
               {"gammaComboBox", "toneresponsecurve"}, {"gammaTss", "toneresponsecurve"},
               {"contrastRatioButton", "contrastratio"}, {"cbContrastRatio", "contrastratio"},
               {"contrastRatioTss", "contrastratio"}, {"cbProfileContrastRatio", "contrastratio"},
               {"veilguardButton", "veilguard"},      {"chkFlare", "veilguard"},
               {"ambientLightControlButton", "lumisense"}, {"chkLumisense", "lumisense"},
               {"multiDisplayWidget", ""},            {"whitePointStackedWidget", ""},
               {"luminanceStackedWidget", ""}};
  for (const auto& h : helps) EXPECT_EQ(control<QWidget>(h.name)->whatsThis(), QString(h.help)) << h.name;
  const struct {
    const char* name;
    const char* tag;
  } tags[] = {{"displayProfileOptionsTitleLabel", "headline"}, {"whitePointButton", "expandablebutton"},
              {"luminanceButton_2", "expandablebutton"},      {"line_3", "imageline"},
              {"rmWhiteMeasureButton", "btn_minus"},          {"rmLumMeasureButton", "btn_minus"},
              {"deviceStackedWidget", "miniframe"},           {"devicePage", ""}};
  // The style sheet property holds a short tag here and not a style rule, so it is compared as a
  // whole string; an empty tag means the widget has none.
  for (const auto& t : tags) EXPECT_EQ(control<QWidget>(t.name)->styleSheet(), QString(t.tag)) << t.name;
  auto* button = control<QPushButton>("gammaButton");
  EXPECT_EQ(button->text(), "Gamma");
  EXPECT_TRUE(button->isFlat());
  EXPECT_TRUE(button->isChecked());
  // The size is already fixed before any show or layout pass, so it is the size given at
  // construction.
  EXPECT_EQ(button->size(), QSize(180, 24));
  EXPECT_EQ(control<QLabel>("lblMeasuredBlackPointLuminance")->text(), "");
  EXPECT_EQ(control<QPushButton>("veilguardButton")->text(), QString::fromUtf8("Veilguard\u2122"));
  EXPECT_EQ(control<QCheckBox>("chkWarmupMessage")->text(), "Don't show this again");
}

TEST_F(OptionsPage, AStoredHideWarmupMessageHidesTheRow) {
  const Customization* c = Customization::instance();
  // The value is written under the organisation and application names of Customization before
  // control() builds the page. The row must then be hidden by construction alone, as no show
  // follows.
  QSettings(c->organizationName(), c->applicationName()).setValue("HideWarmupMessage", true);
  EXPECT_TRUE(control<QWidget>("warmupMessageWidget")->isHidden());
}

// What a show leaves visible in each display workflow, with the suite's
// customisation: contrast always, no ambient control, flare or primaries,
// luminance in the display workflows only. The same-as-white row, hidden by
// the control sets of the basic workflows, is shown again by the white point
// refresh that follows them.
TEST_F(OptionsPage, ControlSetsOfTheFourWorkflowTypes) {
  // One row per workflow type: which groups a show leaves visible, the title shown when the
  // settings have no name, and the number of measurement modes.
  const struct {
    int type;
    bool icon, luminance, whitePoint, gamma, contrast;
    const char* title;
    int measureModes;
  } cases[] = {{1, true, true, true, true, true, "", 3},
               {2, true, false, true, true, true, "", 3},
               {3, false, true, true, true, true, "Choose your display's target white point and luminance", 1},
               {4, false, false, true, true, true, "Choose your projector's target white point", 3}};
  for (const auto& k : cases) {
    // The old page is destroyed before the workflow and the record change, so it cannot react to
    // them, and page() below builds a new one for the new type.
    view.reset();
    useWorkflow(k.type);
    options()->reset(toWorkflowKind(k.type));
    // With an empty name the title label shows only what the workflow supplies: nothing for types
    // 1 and 2, an instruction for types 3 and 4.
    options()->name.clear();
    page().show();
    EXPECT_EQ(shown("lblDisplayProfileOptionsIcon"), k.icon) << k.type;
    EXPECT_EQ(shown("luminanceControlsWidget"), k.luminance) << k.type;
    EXPECT_TRUE(shown("sameAsWhiteWidget")) << k.type;
    EXPECT_EQ(shown("whitePointWidget"), k.whitePoint) << k.type;
    EXPECT_EQ(shown("gammaWidget"), k.gamma) << k.type;
    EXPECT_EQ(shown("contrastRatioWidget"), k.contrast) << k.type;
    EXPECT_FALSE(shown("ambientLightControlWidget")) << k.type;
    EXPECT_FALSE(shown("veilguardWidget")) << k.type;
    EXPECT_FALSE(shown("primariesWidget")) << k.type;
    EXPECT_FALSE(shown("presetWidget")) << k.type;
    EXPECT_EQ(control<QLabel>("displayProfileOptionsTitleLabel")->text(), QString(k.title)) << k.type;
    // The mode counts are compared for types 1 and 3 only, three entries against one; the numbers
    // in the rows of types 2 and 4 are not read.
    if (k.type == 1 || k.type == 3) {
      EXPECT_EQ(control<QComboBox>("cbMeasureModes")->count(), k.measureModes) << k.type;
      EXPECT_EQ(control<QComboBox>("cbLumMeasureModes")->count(), k.measureModes) << k.type;
    }
    // Basic display profiling aims at the native contrast.
    if (k.type == 3) EXPECT_EQ(options()->contrastKind, DisplayProfileOptionsInfo::ContrastNative);
  }
}

TEST_F(OptionsPage, TheTitleIsTheOptionsNameOutsideTheBasicWorkflows) {
  options()->name = "Studio";
  page().show();
  EXPECT_EQ(control<QLabel>("displayProfileOptionsTitleLabel")->text(), "Studio");
}

// The tone-curve row by the stored kind: the kind shown, whether the gamma
// slider moves, the gamma shown and stored; with and without BT.1886.
TEST_F(OptionsPage, TheToneCurveRefreshFollowsItsTable) {
  // Builds the page with the record as reset, so the rows below test the refresh and not the
  // constructor.
  page();
  // Kind 0 given 1.8 puts 2.2 in both the slider and the record, whereas kind 1 keeps its 1.8.
  // Kind -1 with 2.4 ends as BT1886 with stored kind 3 and a disabled slider. The unknown kind 6
  // leaves the slider enabled and the 1.5 untouched.
  const struct {
    int kind;
    double value;
    const char* shownName;
    bool enabled;
    double gamma;
    int storedKind;
  } cases[] = {{-1, 2.4, "BT1886", false, 2.4, 3},          {0, 1.8, "Standard (default)", true, 2.2, 0},
               {1, 1.8, "Custom", true, 1.8, 1},            {2, 2.6, "sRGB", false, 2.2, 2},
               {3, 2.4, "BT1886", false, 2.4, 3},           {6, 1.5, "", true, 1.5, 0}};
  for (const auto& k : cases) {
    options()->gammaKind = k.kind;
    options()->gammaValue = k.value;
    // The slot is called by name through the meta-object system. The page lives in the test's own
    // thread, so the call is direct and the widgets are up to date when it returns.
    QMetaObject::invokeMethod(&page(), "onUpdateView");
    auto* box = control<QComboBox>("gammaComboBox");
    // An empty name in the table means that the selected entry is not checked, which applies to
    // kind 6 only.
    if (*k.shownName) EXPECT_EQ(box->currentText(), QString(k.shownName)) << k.kind;
    EXPECT_EQ(control<QWidget>("gammaTss")->isEnabled(), k.enabled) << k.kind;
    EXPECT_EQ(control<QWidget>("gammaLabel")->isEnabled(), k.enabled) << k.kind;
    EXPECT_NEAR(control<TobrenStyleSliderWidget>("gammaTss")->data(), k.gamma, 1e-6) << k.kind;
    // The record is compared more tightly than the slider, whose tolerance is wide enough for a
    // value kept in single precision.
    EXPECT_NEAR(options()->gammaValue, k.gamma, 1e-12) << k.kind;
    // For kind 6 the stored kind is left open; the 0 in its row is not compared.
    if (k.kind != 6) EXPECT_EQ(options()->gammaKind, k.storedKind) << k.kind;
  }
  // Still four entries after six refreshes, some with BT1886 and some without, so refreshing must
  // not append an entry that is already there.
  EXPECT_EQ(control<QComboBox>("gammaComboBox")->count(), 4);
}

TEST_F(OptionsPage, TheContrastRefreshShowsThePageOfTheKind) {
  page().show();
  // A null page name means that the kind has nothing to adjust and the stack must be hidden.
  // Native and the fixed 287:1 choice are such kinds; the other four each open their own page.
  const struct {
    int kind;
    int ratio;
    const char* page;
    const char* selected;
  } cases[] = {{1, 450, "customRatioPage", "Custom..."},
               {4, 400, "customBlackPointPage", "Custom Black Point"},
               {5, 500, "measuredBlackPointPage", "Measured Black Point"},
               {3, 612, "fromPrinterProfilePage", "From Printer Profile"},
               {0, -1, nullptr, "Native"},
               {2, 287, nullptr, "ICC PCS Black point (287:1)"}};
  // Both black levels are set once, before the loop. They are later expected with three decimals,
  // 0.31 as "0.310" and 0.2 as " 0.200" followed by the unit.
  options()->customBlackLuminance = 0.31;
  options()->measuredBlackLuminance = 0.2;
  for (const auto& k : cases) {
    options()->contrastKind = k.kind;
    options()->contrastRatio = k.ratio;
    QMetaObject::invokeMethod(&page(), "onUpdateView");
    auto* stack = control<QStackedWidget>("contrastRatioStackedWidget");
    if (k.page) {
      EXPECT_FALSE(stack->isHidden()) << k.kind;
      EXPECT_EQ(stack->currentWidget()->objectName(), QString(k.page)) << k.kind;
    } else {
      EXPECT_TRUE(stack->isHidden()) << k.kind;
    }
    EXPECT_EQ(control<QComboBox>("cbContrastRatio")->currentText(), QString(k.selected)) << k.kind;
  }
  // The 450 comes from the first row. The later rows stored 400, 500, 612, -1 and 287 without
  // moving this slider, so only the custom ratio kind writes to it in this run.
  EXPECT_FLOAT_EQ(control<TobrenStyleSliderWidget>("contrastRatioTss")->data(), 450);
  EXPECT_EQ(control<QLineEdit>("edCustomBlackPointLum")->text(), "0.310");
  EXPECT_EQ(control<QLabel>("lblMeasuredBlackPointLuminance")->text(), QString::fromUtf8(" 0.200 cd/m\u00B2"));
  // Likewise left over from the printer profile row: the refreshes with -1 and 287 that came after
  // it did not change the label.
  EXPECT_EQ(control<QLabel>("lblExtractedContrastRatio")->text(), "612");

  // A kind the page does not know: an error line, the row as it was.
  options()->contrastKind = 4;
  // Brings the row into a known state, the custom black point page with 0.310, against which the
  // unknown kind is then compared.
  QMetaObject::invokeMethod(&page(), "onUpdateView");
  options()->contrastKind = 6;
  // Changed together with the kind so that a partial refresh would show: had the row been updated,
  // the field would read 5 and not the earlier 0.310.
  options()->customBlackLuminance = 5;
  QMetaObject::invokeMethod(&page(), "onUpdateView");
  EXPECT_TRUE(displayLogHas("Unknown contrast ratio type 6."));
  EXPECT_EQ(control<QStackedWidget>("contrastRatioStackedWidget")->currentWidget()->objectName(),
            "customBlackPointPage");
  EXPECT_EQ(control<QLineEdit>("edCustomBlackPointLum")->text(), "0.310");
}

TEST_F(OptionsPage, ARefreshEnablesBothWorkflowButtonsAndTheSwitchesFollowTheRecord) {
  options()->veilguard = true;
  options()->lumisense = true;
  // page() is evaluated as the spy is made, so signals sent during construction are not counted
  // and the two expected ones belong to the refresh.
  QSignalSpy buttons(&page(), &DisplayProfileOptionsView::sgEnableWorkflowButton);
  QMetaObject::invokeMethod(&page(), "onUpdateView");
  ASSERT_EQ(buttons.size(), 2);
  // The first argument is the number of the button and the second its new state; button 1 is
  // announced before button 2.
  EXPECT_EQ(buttons.at(0).at(0).toInt(), 1);
  EXPECT_EQ(buttons.at(1).at(0).toInt(), 2);
  EXPECT_TRUE(buttons.at(1).at(1).toBool());
  EXPECT_TRUE(control<QCheckBox>("chkFlare")->isChecked());
  EXPECT_TRUE(control<QCheckBox>("chkLumisense")->isChecked());
  EXPECT_FLOAT_EQ(control<TobrenStyleSliderWidget>("luminanceSliderTss")->upperLimit(), 5000);
}

TEST_F(OptionsPage, LuminanceKindsSelectTheirChoice) {
  page().show();
  // A stored 160.7 selects the 160 choice, so the fraction does not prevent a match. 130 has no
  // choice of its own and leaves the box without text. Only the custom kind opens the stack with
  // the slider.
  const struct {
    int kind;
    double luminance;
    const char* selected;
    bool stackShown;
  } cases[] = {{0, 160.7, "160 cd/m\u00B2 (ISO 3664 condition P2)", false},
               {0, 130, "", false},
               {1, 333.9, "Custom...", true},
               {3, 120, "Native", false}};
  for (const auto& k : cases) {
    options()->luminanceKind = k.kind;
    options()->luminance = k.luminance;
    QMetaObject::invokeMethod(&page(), "onUpdateView");
    EXPECT_EQ(control<QComboBox>("luminanceComboBox")->currentText(), QString::fromUtf8(k.selected)) << k.kind;
    EXPECT_EQ(shown("luminanceStackedWidget"), k.stackShown) << k.kind;
  }
  // The value is from the custom row, where 333.9 was cut to 333 and not rounded to 334. The
  // native row after it stored 120 but left the slider alone.
  EXPECT_FLOAT_EQ(control<TobrenStyleSliderWidget>("luminanceSliderTss")->data(), 333);
}

// Each show that finds measurements of types 0 and 1 shows the warning
// 350 ms later; the page keeps one message for all of them.
TEST_F(OptionsPage, MeasuredDataIsAnnouncedOncePerShowByOneMessage) {
  page().show();
  // The condition is never true, so the events run for the full 400 ms, longer than the 350 ms
  // after which a message would appear.
  vdt::test::runEventsUntil([] { return false; }, 400);
  EXPECT_EQ(messagesRun, 0);
  // The message object is created only when it is needed, so a page that never had measured data
  // has none.
  EXPECT_EQ(page().measuredDataConfirmation(), nullptr);
  page().hide();

  // Both types are filled before the model is asked, and the assertion after the loop makes sure
  // that the model sees measurements at all; otherwise the waits below would merely time out.
  for (int type : {0, 1}) {
    KvCT::Patch patch;
    patch.addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(95, 100, 108));
    store.setPatches(type, {patch});
  }
  ASSERT_TRUE(model.hasDisplayMeasurements());
  page().show();
  ASSERT_TRUE(vdt::test::runEventsUntil([this] { return messagesRun == 1; }, 2000));
  EXPECT_EQ(lastMessage, "You currently have measured data.");
  // A QPointer turns null when its object is deleted. It therefore serves twice: to show that the
  // second show uses the same message, and that the message dies with the page.
  QPointer<ConfirmationMessage> first = page().measuredDataConfirmation();
  page().hide();
  page().show();
  ASSERT_TRUE(vdt::test::runEventsUntil([this] { return messagesRun == 2; }, 2000));
  EXPECT_EQ(page().measuredDataConfirmation(), first.data());
  view.reset();
  EXPECT_TRUE(first.isNull());
}

TEST_F(OptionsPage, InvalidatingTakesTheMarksOffTheMeasurementAndProfileSteps) {
  // Attached to a finished page, so that only the marks sent by the slot are counted: the
  // measurement step first, then the profile step, which is switched off.
  QSignalSpy marks(&page(), &DisplayProfileOptionsView::sgWorkflowStepSetGreen);
  QMetaObject::invokeMethod(&page(), "resetDisplayMeasurementInfo");
  ASSERT_EQ(marks.size(), 2);
  EXPECT_EQ(marks.at(0).at(0).value<Step>(), Step::DisplayMeasurement);
  EXPECT_EQ(marks.at(1).at(0).value<Step>(), Step::IccDisplayProfile);
  EXPECT_FALSE(marks.at(1).at(1).toBool());
}

TEST_F(OptionsPage, AMissingDisplayListIsReportedAtEveryShow) {
  // The signal is sent by hand before the page is shown. It must only be remembered: one signal
  // and two shows give two boxes, not three.
  emit control<MultipleDisplaySelectorWidget>("multiDisplayWidget")->noDisplaysFound();
  page().show();
  page().hide();
  page().show();
  ASSERT_EQ(boxes.size(), 2);
  EXPECT_TRUE(boxes.at(0).endsWith("Failed to enumerate the displays correctly. Please re-start the application."));
}

TEST_F(OptionsPage, TheTitleStringSlotOnlyKeepsTheString) {
  page().show();
  const QString before = control<QLabel>("displayProfileOptionsTitleLabel")->text();
  // The label must not change at the moment of the call. The kept string has its effect at a later
  // show, as APlaceholderNameTitlesThePageWithTheWorkflowsName checks.
  QMetaObject::invokeMethod(&page(), "onSetDisplaySettingsTitleString", Q_ARG(QString, "Loaded"));
  EXPECT_EQ(control<QLabel>("displayProfileOptionsTitleLabel")->text(), before);
}

// The page as the user sees it in the display and projector workflows.
TEST_F(OptionsPage, LooksRightInDisplayAndProjectorProfiling) {
  for (int type : {1, 2}) {
    view.reset();
    useWorkflow(type);
    options()->reset(toWorkflowKind(type));
    // Sized before the show, so that the layout and the grabbed picture do not depend on the
    // default window size.
    page().resize(996, 900);
    page().show();
    const QImage image = page().grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The picture is written for a person to look at; the test does not compare it, and the checks
    // below work on the widgets.
    image.save(vdt::test::picturePath(QStringLiteral("display-options-page-type%1.png").arg(type)));
    // The diagram names the targets; the projector's are native.
    const QString luminance = control<QLabel>("lblLuminance")->text();
    const QString white = control<QLabel>("lblWhitePoint")->text();
    // Compares two truth values, so it tests both directions: type 2 must mention Native and type
    // 1 must not.
    EXPECT_EQ(luminance.contains("Native"), type == 2) << luminance.toStdString();
    EXPECT_EQ(white.contains("Native"), type == 2) << white.toStdString();
    // 0.313 is the x of the D65 white, 0.3127, at three decimals.
    if (type == 1) EXPECT_TRUE(white.contains("0.313")) << white.toStdString();
    // "Use luminance from white point measurements:" stands on one line
    // beside its check box.
    auto* sameAsWhite = control<QWidget>("sameAsWhiteWidget")->findChild<QLabel*>(QStringLiteral("label"));
    // The object name "label" says little, so the search starts from the row and not from the
    // page.
    ASSERT_NE(sameAsWhite, nullptr);
    if (sameAsWhite->isVisible()) {
      // A label lower than two line spacings has not wrapped its text.
      EXPECT_LT(sameAsWhite->height(), 2 * sameAsWhite->fontMetrics().lineSpacing()) << sameAsWhite->height();
      const QRect box = control<QCheckBox>("chkSameAsWhite")->geometry();
      // Both rectangles are compared in parent coordinates, so this holds only while the label and
      // the check box share a parent. Their centres may differ by less than 4 pixels.
      EXPECT_LT(std::abs(box.center().y() - sameAsWhite->geometry().center().y()), 4);
    }
  }
}

// The instrument (none set up: 1000 cd/m²) against the last luminance the
// user chose, at the show of the display workflows.
TEST_F(OptionsPage, TheInstrumentWarningComparesTheLastLuminanceWithTheInstrumentLimit) {
  // The limit itself is still allowed: 1000 gives no warning and 1001 does.
  const struct {
    int type;
    int last;
    bool warned;
  } cases[] = {{1, 1200, true}, {1, 1000, false}, {3, 1001, true}, {3, 80, false}};
  for (const auto& k : cases) {
    view.reset();
    useWorkflow(k.type);
    // The value compared is the user's last choice in the workflow settings and not the luminance
    // in the options record. It is set while no page exists, and the show that follows evaluates
    // it.
    WorkflowSettings::instance()->setLastLuminanceValue(k.last);
    page().show();
    EXPECT_EQ(shown("luminanceWarningWidget"), k.warned) << k.type << " " << k.last;
    if (k.warned) {
      EXPECT_EQ(control<QLabel>("luminanceWarningLabel")->text(),
                QString::fromUtf8("The selected device cannot accurately measure more than 1000 cd/m\u00B2."));
      EXPECT_EQ(control<QWidget>("luminanceWarningWidget")->styleSheet(),
                "QLabel { font-weight: bold; color : orange; }");
    }
  }
}

// A workflow change rebuilds the white choices for the new type, refreshes,
// and invalidates the measurements.
TEST_F(OptionsPage, AWorkflowChangeRebuildsTheChoicesAndInvalidates) {
  page().show();
  auto* white = control<QComboBox>("whitePointComboBox");
  EXPECT_NE(white->findText("Measure..."), -1);
  // Attached after the show, so the two marks expected below come from the workflow change and not
  // from showing the page.
  QSignalSpy marks(&page(), &DisplayProfileOptionsView::sgWorkflowStepSetGreen);
  // The workflow is switched before the signal is sent, so that the model and the kind carried by
  // the signal agree when the page rebuilds its lists.
  useWorkflow(2);
  emit model.sgWorkflowChanged(WorkflowKind::ProjectorProfile);
  EXPECT_EQ(white->findText("Measure..."), -1);
  EXPECT_EQ(white->count(), 10);
  // Only the white point list loses "Measure..." for the projector; the luminance list keeps it.
  EXPECT_NE(control<QComboBox>("luminanceComboBox")->findText("Measure..."), -1);
  ASSERT_EQ(marks.size(), 2);
  EXPECT_TRUE(displayLogHas("DisplayProfileOptionsView::onWorkflowChanged ==========="));

  // Without saved measurements or a white reading there is no "Saved..." and
  // no "From Measurement".
  useWorkflow(1);
  emit model.sgUpdateWhitePoints(WorkflowKind::DisplayProfile);
  EXPECT_EQ(white->findText("Saved..."), -1);
  EXPECT_EQ(white->findText("From Measurement"), -1);
  // Gives the model a white reading of 120 at x 0.3127, y 0.329. The lambda is called on the spot
  // to build the value, and the assertion requires the model to accept it.
  ASSERT_TRUE(model.keepWhitePointMeasurement([] {
    KvCT::MeasuredColorValue m(eIlluminationEmissive, nullptr);
    m.addColorValue(new KvCT::YxyColorValue(120, 0.3127, 0.329));
    return m;
  }()));
  // The same signal as before, now with a reading in the model, so the difference in the list is
  // due to the reading alone.
  emit model.sgUpdateWhitePoints(WorkflowKind::DisplayProfile);
  EXPECT_NE(white->findText("From Measurement"), -1);
  emit model.sgUpdateLuminanceComboBox(true);
  EXPECT_NE(control<QComboBox>("luminanceComboBox")->findText("From Measurement"), -1);
}

// The luminance list opens at 120 cd/m² until the user has chosen, then at
// the last choice.
TEST_F(OptionsPage, TheLuminanceListOpensAtTheLastChoice) {
  EXPECT_EQ(control<QComboBox>("luminanceComboBox")->currentText(), QString::fromUtf8("120 cd/m\u00B2"));
  // The opening choice is taken when the page is built, so the old page is dropped before the
  // setting changes and control() builds a new one.
  view.reset();
  WorkflowSettings::instance()->setLastLuminanceTypeSelected(5);
  EXPECT_EQ(control<QComboBox>("luminanceComboBox")->currentText(), "Native");
}

// A display chosen in the picker: the model, the selector and the
// uniformity settings take it, the measurements are invalidated; choosing
// the same display again changes nothing.
TEST_F(OptionsPage, ChoosingADisplayInvalidatesOnlyWhenItChanges) {
  DisplayUniformityInfo uniformity;
  // Passed by address: the page writes the chosen display into this object, and the test reads it
  // back from there.
  page().setUniformitySettings(&uniformity);
  QSignalSpy marks(&page(), &DisplayProfileOptionsView::sgWorkflowStepSetGreen);
  DisplayInfo second;
  second.name = "Second Panel";
  second.displayIndex = 1;
  // The picker's signal is sent directly, so the test needs no second screen attached.
  emit control<MultipleDisplaySelectorWidget>("multiDisplayWidget")->displaySelected(second);
  EXPECT_EQ(options()->displayIndex, 1);
  EXPECT_EQ(DisplaySelector::instance()->selectedIndex(), 1);
  EXPECT_EQ(uniformity.displayIndex, 1);
  EXPECT_EQ(uniformity.displayName, "Second Panel");
  EXPECT_EQ(marks.size(), 2);
  EXPECT_TRUE(displayLogHas("DisplayProfileOptionsView::on_multiDisplayWidget_displaySelected ====="));
  emit control<MultipleDisplaySelectorWidget>("multiDisplayWidget")->displaySelected(second);
  // The count stays at 2; if every selection invalidated the measurements, it would now be 4.
  EXPECT_EQ(marks.size(), 2);
  // Moving the window changes nothing while no screen has been taken.
  QMetaObject::invokeMethod(&page(), "onMoveMainFrame");
  EXPECT_EQ(marks.size(), 2);
}

// A workflow change while the white point is being measured takes the
// instrument page and its status widget away and unlocks the targets.
TEST_F(OptionsPage, AWorkflowChangeEndsAMeasurementInProgress) {
  page().show();
  auto* white = control<QComboBox>("whitePointComboBox");
  const int measure = white->findText("Measure...");
  // A missing entry gives -1, and selecting index -1 would clear the box instead of starting a
  // measurement.
  ASSERT_GE(measure, 0);
  QSignalSpy locks(&page(), &DisplayProfileOptionsView::sgMeasurementInProgress);
  white->setCurrentIndex(measure);
  // Qt sends activated only when a user picks an entry, not on setCurrentIndex, so the test sends
  // it to start the measurement.
  emit white->activated(white->currentText());
  ASSERT_NE(page().findChild<DeviceDisplayMeasurementBase*>(), nullptr);
  ASSERT_FALSE(locks.isEmpty());
  EXPECT_TRUE(locks.last().at(0).toBool());
  EXPECT_FALSE(control<QWidget>("luminanceComboBox")->isEnabled());
  // Held by QPointer because the status widget sits apart from the instrument page and its
  // deletion has to be checked separately.
  QPointer<QWidget> status = page().findChild<DeviceDisplayMeasurementBase*>()->statusControlWidget();
  ASSERT_FALSE(status.isNull());

  // The kind is the one already in use, so the signal alone ends the measurement, whether or not
  // the workflow really differs.
  emit model.sgWorkflowChanged(WorkflowKind::DisplayProfile);
  EXPECT_EQ(page().findChild<DeviceDisplayMeasurementBase*>(), nullptr);
  // No events are processed between the signal and this check, so the status widget must be
  // deleted at once; a deletion left to the event loop would still be pending.
  EXPECT_TRUE(status.isNull());
  EXPECT_FALSE(locks.last().at(0).toBool());
  EXPECT_TRUE(control<QWidget>("luminanceComboBox")->isEnabled());
  EXPECT_TRUE(control<QWidget>("deviceStatusForWhitePoint")->isHidden());
  EXPECT_EQ(control<QStackedWidget>("deviceStackedWidget")->currentWidget(), control<QWidget>("shoeSolePage"));
}

// The white point group by the stored kind, and the luminance that follows
// the white; the same-as-white row is open only for measured whites.
TEST_F(OptionsPage, WhiteKindsSelectTheirChoiceAndOpenTheSameAsWhiteRowForMeasuredWhitesOnly) {
  page().show();
  // The illuminant index counts only for the Illuminant kind, where 0 is D50 and 2 is D65; the
  // other rows carry -1. Only the daylight temperature has a value to adjust and so opens the
  // stack.
  const struct {
    int kind;
    int illuminant;
    const char* selected;
    bool stackShown;
  } cases[] = {{DisplayProfileOptionsInfo::Illuminant, 2, "CIE Illuminant D65", false},
               {DisplayProfileOptionsInfo::Illuminant, 0, "CIE Illuminant D50", false},
               {DisplayProfileOptionsInfo::Native, -1, "Native", false},
               {DisplayProfileOptionsInfo::DaylightTemperature, -1, "Daylight Temperature...", true}};
  options()->colorTemperature = 6500;
  for (const auto& k : cases) {
    options()->whitePointKind = k.kind;
    options()->illuminantIndex = k.illuminant;
    QMetaObject::invokeMethod(&page(), "onUpdateView");
    EXPECT_EQ(control<QComboBox>("whitePointComboBox")->currentText(), QString(k.selected)) << k.kind;
    EXPECT_EQ(shown("whitePointStackedWidget"), k.stackShown) << k.kind;
    EXPECT_FALSE(control<QWidget>("sameAsWhiteWidget")->isEnabled()) << k.kind;
  }
  EXPECT_FLOAT_EQ(control<TobrenStyleSliderWidget>("colorTempSliderTss")->data(), 6500);

  // The white kind is still the daylight temperature of the last row. Here it is the luminance
  // kind that opens the row: the box is checked and the luminance list is locked, since the
  // luminance now follows the white.
  options()->luminanceKind = DisplayProfileOptionsInfo::LuminanceSameAsWhite;
  QMetaObject::invokeMethod(&page(), "onUpdateView");
  EXPECT_TRUE(control<QCheckBox>("chkSameAsWhite")->isChecked());
  EXPECT_FALSE(control<QWidget>("luminanceComboBox")->isEnabled());
  EXPECT_TRUE(control<QWidget>("sameAsWhiteWidget")->isEnabled());
  // The refresh sets the check box and the lists from the record; doing so must not write another
  // luminance kind back into it.
  EXPECT_EQ(options()->luminanceKind, DisplayProfileOptionsInfo::LuminanceSameAsWhite);
}

// The notice of measured data is the page's: a page left before it comes
// (Load Workflow goes on to the Measurement step) shows it over no other.
TEST_F(OptionsPage, TheMeasuredDataNoticeComesOnlyOverThePageItself) {
  for (int type : {0, 1}) {
    KvCT::Patch patch;
    patch.addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(95, 100, 108));
    store.setPatches(type, {patch});
  }
  ASSERT_TRUE(model.hasDisplayMeasurements());
  page().show();
  // Hidden before events are processed again, so the delayed notice started by the show is still
  // outstanding.
  page().hide();
  // Twice the 350 ms delay, so a notice that was not held back would have appeared by now.
  vdt::test::runEventsUntil([] { return false; }, 700);
  EXPECT_EQ(messagesRun, 0) << lastMessage.toStdString();
}

// The records' placeholder of a measurement not yet named is no name of the
// settings: the page is titled with the name the other steps show.
TEST_F(OptionsPage, APlaceholderNameTitlesThePageWithTheWorkflowsName) {
  QMetaObject::invokeMethod(&page(), "onSetDisplaySettingsTitleString", Q_ARG(QString, "Office run"));
  // Built with the same translation context and source text as the placeholder, so the comparison
  // also holds when a translation is loaded.
  options()->name = QCoreApplication::translate("DisplayPatchSetModel", "Default Measurement");
  page().show();
  EXPECT_EQ(control<QLabel>("displayProfileOptionsTitleLabel")->text(), "Office run");
  page().hide();
  // A real name takes precedence over the string kept by the slot, which is still "Office run" at
  // the next show.
  options()->name = "Studio";
  page().show();
  EXPECT_EQ(control<QLabel>("displayProfileOptionsTitleLabel")->text(), "Studio");
}
