// The display options page's groups as the user drives them: white point,
// luminance and contrast, tone curve and switches, settings files, over the
// options model and the process's options record, with the bundled engine.

#include "displayprofile/DisplayProfileOptionsView.h"
#include "ExportedFunctions.h"

#include "displayprofile/tests/BundledEngine.h"
#include "instruments/DeviceCenter.h"
#include "display/DeviceDisplayMeasurementBase.h"
#include "settings/DeviceSettings.h"
#include "instruments/DeviceStatusControlBase.h"
#include "display/DisplayPatchMeasureDelegate.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "display/QeD3DisplayMeasurementBase.h"
#include "VirtualMonitor.h"
#include "widgets/ChromaticityWidget.h"
#include "app/Customization.h"
#include "core/DisplayColorSpace.h"
#include "displayprofile/tests/DisplayLogLines.h"
#include "core/tests/PatchMakers.h"
#include "instruments/DeviceController.h"
#include "core/DisplayMeasurementInfo.h"
#include "displayprofile/DisplayOptionNames.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "settings/MessagePresenter.h"
#include "display/PreCalModels.h"
#include "app/ProgramRegistration.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "workflow/WorkFlow.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"
#include "core/YxyColorValue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Each call opens a new handle on the same per-user store. QSettings objects for one location
// share their values within the process, so what the page wrote can be read here at once.
// Returning it by value needs C++17, since QSettings cannot be copied.
QSettings programStore() {
  const Customization* c = Customization::instance();
  return QSettings(c->organizationName(), c->applicationName());
}

// One option of the page's lists chosen as the user does.
void choose(QComboBox* box, const QString& text) {
  // findText gives -1 when no item matches. The assertion then leaves this helper only: the
  // calling test is marked as failed but runs on with the old selection.
  const int item = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  ASSERT_GE(item, 0) << text.toStdString();
  // setCurrentIndex alone does not send activated, which Qt keeps for the user's own choices. Both
  // overloads are therefore sent by hand, and they go out even when the item was already the
  // current one.
  box->setCurrentIndex(item);
  emit box->activated(item);
  emit box->activated(text);
}

// Reads the texts in list order without moving the selection, so a test can ask whether an entry
// is offered and trigger nothing on the page.
QStringList itemsOf(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i)
    items << box->itemText(i);
  return items;
}

// Fixture with a shown options page over its own model. The options record and the workflow type
// belong to the process and outlive a test, so SetUp puts them back to a known state before the
// page is built.
class OptionsPageSlots : public BundledEngineTest {
 protected:
  void SetUp() override {
    BundledEngineTest::SetUp();
    // The page reads this store when it is built. A HideWarmupMessage left by an earlier test, for
    // instance, would keep the warm-up row hidden from the start.
    programStore().clear();
    // Takes out just the remembered choices that decide how the page opens. With a luminance of
    // 250 left over from another test, the list would not open at its 120 preset.
    QSettings* workflow = WorkflowSettings::instance()->store();
    for (const char* key : {"LastLuminanceTypeSelected", "LastLuminanceValue", "LastLuminanceSourceSelected",
                            "LastPresetSelected", "LastIlluminantSelectionFile", "LastLuminanceSelectionFile"})
      workflow->remove(QLatin1String(key));
    // Some tests switch to projector, printer or basic workflows. The type is set back here,
    // before the page is built, so those switches do not reach the next test.
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
    WorkFlow::createInstance(WorkflowKind::DisplayProfile);
    // Messages are collected as text instead of opening a box that would wait for a click. The
    // handler captures this fixture, so TearDown has to take it out again.
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
      boxes << text;
    });
    // This is the one record shared by the process, not a copy. Without the reset, a test would
    // start with the white point, luminance and contrast of the test before it.
    options = DisplayProfileOptionsInfo::instance();
    options->reset(WorkflowKind::DisplayProfile);
    // The model works on the fixture's record and measurement store through pointers, and the view
    // on the model in the same way. They are built in that order and must be destroyed in the
    // reverse one.
    model = std::make_unique<DisplayProfileOptionsModel>(options, &store);
    view = std::make_unique<DisplayProfileOptionsView>(model.get(), nullptr);
    marks = std::make_unique<QSignalSpy>(view.get(), &DisplayProfileOptionsView::sgWorkflowStepSetGreen);
    view->resize(996, 1221);
    view->show();
    // Drops the marks sent while the page was being shown. Tests that expect no mark at all, or
    // that never clear the spy themselves, count from this point.
    marks->clear();
  }
  // The page goes first, while its model and the message handler still exist. The handlers are
  // then removed because they capture the fixture. The file chooser is set by a derived fixture
  // only, and clearing it here does no harm to the others.
  void TearDown() override {
    view.reset();
    MessagePresenter::setPresenter({});
    WorkflowFileDialog::setChooser({});
  }

  // Looks a control up by object name and type, so a name that exists with another type is also
  // reported. ASSERT cannot be used in a function that returns a value, hence EXPECT: after a miss
  // the caller receives null.
  template <class W>
  W* control(const char* name) const {
    W* w = view->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Steps 19 and 20 lost their marks, in that order, once or more, and no
  // step got one.
  bool measurementsInvalidated() const {
    // No marks at all counts as not invalidated, and so does an odd number, which would be an
    // unfinished pair. The spy keeps collecting, so clear it before the action under test if
    // earlier steps may have sent marks.
    if (marks->isEmpty() || marks->count() % 2 != 0)
      return false;
    // Even positions must be step 19 and odd ones step 20, with false as the second argument. The
    // sequence 19, 20, 19, 20 passes; 20, 19 fails at position 0.
    for (int i = 0; i < marks->count(); ++i)
      if (marks->at(i).at(0).toInt() != 19 + i % 2 || marks->at(i).at(1).toBool())
        return false;
    return true;
  }

  // Points to the process's record and is not owned by the fixture. Tests write to it directly to
  // prepare a state, which sends no signal to the page.
  DisplayProfileOptionsInfo* options = nullptr;
  // Declared before the model and the view, which depend on it. Members are destroyed from the
  // last to the first, so it outlives both.
  DisplayMeasurementInfo store;
  std::unique_ptr<DisplayProfileOptionsModel> model;
  std::unique_ptr<DisplayProfileOptionsView> view;
  std::unique_ptr<QSignalSpy> marks;
  // The texts of the presented messages, oldest first. Tests compare the whole list, so an
  // additional message fails them just as a missing one does.
  QStringList boxes;
};

}  // namespace

// Goes through the four standard whites in one page session, so each choice is also tested as a
// change from the previous one.
TEST_F(OptionsPageSlots, StandardWhitesAreStoredFromD55OnAndDropTheMeasurements) {
  struct Case {
    const char* label;
    int illuminant;
    QVariant stored;
  };
  // D50 has index 0 and is expected to write nothing, which reads back as an invalid QVariant. The
  // other three store their index: 1 for D55, 2 for D65, 3 for D75.
  const Case cases[] = {{"CIE Illuminant D50", 0, QVariant()},
                        {"CIE Illuminant D65", 2, 2},
                        {"CIE Illuminant D75", 3, 3},
                        {"CIE Illuminant D55", 1, 1}};
  for (const Case& c : cases) {
    // With the key gone before each choice, an invalid value afterwards proves that this choice
    // wrote nothing, and a valid one that it was written in this round.
    programStore().remove("White Point Index");
    marks->clear();
    choose(control<QComboBox>("whitePointComboBox"), c.label);
    EXPECT_EQ(options->whitePointKind, DisplayProfileOptionsInfo::Illuminant) << c.label;
    EXPECT_EQ(options->illuminantIndex, c.illuminant) << c.label;
    EXPECT_EQ(programStore().value("White Point Index"), c.stored) << c.label;
    EXPECT_TRUE(measurementsInvalidated()) << c.label;
    EXPECT_FALSE(control<QStackedWidget>("whitePointStackedWidget")->isVisible());
  }
}

// Choosing the entry first gives the kind DaylightTemperature. Moving the slider then turns the
// temperature into chromaticity coordinates, so the record ends up as CustomXy with the
// temperature kept beside it.
TEST_F(OptionsPageSlots, TheTemperatureSliderEndsWithTheDaylightWhiteOfTheWholeKelvin) {
  choose(control<QComboBox>("whitePointComboBox"), "Daylight Temperature...");
  EXPECT_EQ(options->whitePointKind, DisplayProfileOptionsInfo::DaylightTemperature);
  EXPECT_EQ(control<QStackedWidget>("whitePointStackedWidget")->currentWidget()->objectName(), "colorTempPage");
  marks->clear();
  // 6500.7 tells cutting off from rounding: the page must use 6500, where rounding would give 6501
  // and a slightly different white.
  emit control<TobrenStyleSliderWidget>("colorTempSliderTss")->dataChanged(6500.7f);
  const auto daylight = PreCalWhitePointModel::daylightWhitePoint(6500);
  ASSERT_TRUE(daylight);
  EXPECT_EQ(options->colorTemperature, 6500);
  EXPECT_EQ(options->whitePointKind, DisplayProfileOptionsInfo::CustomXy);
  ASSERT_EQ(options->targetWhitePoint().size(), 3);
  // The target white is a list of Y, x and y, so index 0 is the luminance and the chromaticity
  // starts at index 1.
  EXPECT_DOUBLE_EQ(options->targetWhitePoint().at(1), daylight->x());
  EXPECT_DOUBLE_EQ(options->targetWhitePoint().at(2), daylight->y());
  EXPECT_TRUE(measurementsInvalidated());
}

// The sliders are set before the entry is chosen, because the choice itself must take over the
// values they hold, without waiting for a slider move.
TEST_F(OptionsPageSlots, XyAndUvChoicesTakeTheSliders) {
  control<TobrenStyleSliderWidget>("xTss")->setData(0.3f);
  control<TobrenStyleSliderWidget>("yTss")->setData(0.32f);
  control<TobrenStyleSliderWidget>("uTss")->setData(0.2f);
  control<TobrenStyleSliderWidget>("vTss")->setData(0.45f);
  choose(control<QComboBox>("whitePointComboBox"), "xy...");
  EXPECT_EQ(options->whitePointKind, DisplayProfileOptionsInfo::CustomXy);
  // The slider holds a float. 0.3f widened to double is about 0.300000012, so a comparison with
  // the literal 0.3 would fail; the expected value has to take the same way through float.
  EXPECT_DOUBLE_EQ(options->targetWhitePoint().at(1), double(0.3f));
  EXPECT_DOUBLE_EQ(options->targetWhitePoint().at(2), double(0.32f));
  choose(control<QComboBox>("whitePointComboBox"), "u'v'...");
  EXPECT_EQ(options->whitePointKind, DisplayProfileOptionsInfo::CustomUpVp);
  EXPECT_EQ(options->whitePointUpVp(), (QList<double>{double(0.2f), double(0.45f)}));
  EXPECT_EQ(control<QStackedWidget>("whitePointStackedWidget")->currentWidget()->objectName(), "uvPrimePage");
  // A slider move keeps the kind and drops the measurements.
  marks->clear();
  // setData moves the slider and the signal plays the user's drag. Should both lead to an update,
  // the marks come in repeated pairs, which measurementsInvalidated accepts.
  control<TobrenStyleSliderWidget>("uTss")->setData(0.21f);
  emit control<TobrenStyleSliderWidget>("uTss")->dataChanged(0.21f);
  EXPECT_EQ(options->whitePointUpVp().at(0), double(0.21f));
  EXPECT_TRUE(measurementsInvalidated());
}

TEST_F(OptionsPageSlots, TheRefreshShowsAStoredWhiteWithoutChangingIt) {
  // D50's chromaticity lies beyond the x slider's 0.32: shown clamped, kept.
  options->whitePointKind = DisplayProfileOptionsInfo::CustomXy;
  options->whiteYxy = {1.0, 0.3457, 0.3585};
  // The slot is called by name and, in the same thread, runs before the next line. The name is
  // plain text to the compiler, so renaming the slot shows up here as a failed expectation and not
  // as a build error.
  QMetaObject::invokeMethod(view.get(), "onUpdateView");
  EXPECT_EQ(options->whitePointKind, DisplayProfileOptionsInfo::CustomXy);
  EXPECT_EQ(options->targetWhitePoint(), (QList<double>{1.0, 0.3457, 0.3585}));
  EXPECT_EQ(control<QComboBox>("whitePointComboBox")->currentText(), "xy...");
  EXPECT_FLOAT_EQ(control<TobrenStyleSliderWidget>("xTss")->data(), 0.32f);
  // An illuminant outside D50 to D75 is reported and left as it is.
  options->whitePointKind = DisplayProfileOptionsInfo::Illuminant;
  options->illuminantIndex = 7;
  QMetaObject::invokeMethod(view.get(), "onUpdateColorSpaceControls");
  EXPECT_TRUE(displayLogHas("Unknown CIE illuminant."));
  EXPECT_EQ(options->illuminantIndex, 7);
  EXPECT_EQ(options->whitePointKind, DisplayProfileOptionsInfo::Illuminant);
  // Neither refresh may take marks away: showing a stored state is not a change, and dropping the
  // user's measurements for it would lose work.
  EXPECT_TRUE(marks->isEmpty());
}

TEST_F(OptionsPageSlots, TheProductsHiddenPrimariesRowChangesNoColourSpace) {
  // The rest of the test makes sense only for a product that hides the row. With the row shown,
  // its signal would be a real choice.
  ASSERT_FALSE(Customization::instance()->showsRgbPrimaries());
  // -1 stands for having no colour space. The comparison at the end thus also notices one
  // appearing or vanishing, and the null pointer is never followed.
  const int kind = options->displayColorSpace() ? options->displayColorSpace()->kind : -1;
  const QList<double> white = options->targetWhitePoint();
  // The row's signal, as a choice in it would send it.
  QMetaObject::invokeMethod(control<QWidget>("primariesWidget"), "sgUseCustomColorSpace", Q_ARG(bool, true));
  EXPECT_FALSE(Customization::instance()->customColorSpaceInUse());
  EXPECT_EQ(options->displayColorSpace() ? options->displayColorSpace()->kind : -1, kind);
  EXPECT_EQ(options->targetWhitePoint(), white);
}

TEST_F(OptionsPageSlots, SavedWithoutSavedMeasurementsShowsNothingButDropsTheMeasurements) {
  // Listed while a saved measurement was there; gone when it is chosen.
  const QString saved = WorkspaceUtilities::colorimeterAmbientMeasurementsPath() + "room.cxf";
  // Any file in this folder is enough for the list to offer the entry; the content is not a real
  // measurement.
  vdt::test::writeFile(saved, "<cc:CxF/>");
  QMetaObject::invokeMethod(view.get(), "onUpdateWhitePoints", Q_ARG(WorkflowKind, toWorkflowKind(1)));
  ASSERT_TRUE(itemsOf(control<QComboBox>("whitePointComboBox")).contains("Saved..."));
  ASSERT_TRUE(QFile::remove(saved));
  // Refreshes the file names after the removal but leaves the list of whites as it was. The entry
  // is therefore still there to be chosen, now with nothing behind it.
  QMetaObject::invokeMethod(view.get(), "onUpdateAmbientFilenames");
  // Remembers the page of inputs shown before the choice, to prove that an entry with no file
  // switches to no other page.
  const int page = control<QStackedWidget>("whitePointStackedWidget")->currentIndex();
  choose(control<QComboBox>("whitePointComboBox"), "Saved...");
  EXPECT_EQ(control<QStackedWidget>("whitePointStackedWidget")->currentIndex(), page);
  EXPECT_EQ(options->whitePointKind, DisplayProfileOptionsInfo::Illuminant);
  EXPECT_TRUE(measurementsInvalidated());
}

TEST_F(OptionsPageSlots, TheWhiteListFollowsTheWorkflowType) {
  struct Case {
    int type;
    bool measure;
  };
  // Measuring is offered for types 1 and 3 and not for 2 and 4, while the native white is there
  // for the four of them. The order alternates, so the entry has to be added and removed again on
  // the same list.
  for (const Case& c : {Case{1, true}, Case{2, false}, Case{3, true}, Case{4, false}}) {
    WorkflowModel::setWorkflowType(toWorkflowKind(c.type), 0);
    QMetaObject::invokeMethod(view.get(), "onUpdateWhitePoints", Q_ARG(WorkflowKind, toWorkflowKind(c.type)));
    const QStringList items = itemsOf(control<QComboBox>("whitePointComboBox"));
    EXPECT_EQ(items.contains("Measure..."), c.measure) << c.type;
    EXPECT_TRUE(items.contains("Native")) << c.type;
  }
  // A printer workflow has no display white to choose. The list must be emptied, not left with the
  // entries of the type before.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileEasy, 0);
  QMetaObject::invokeMethod(view.get(), "onUpdateWhitePoints", Q_ARG(WorkflowKind, toWorkflowKind(5)));
  EXPECT_EQ(control<QComboBox>("whitePointComboBox")->count(), 0);
}

TEST_F(OptionsPageSlots, TheLuminanceListOpensAtThe120Preset) {
  // Holds because SetUp removed the remembered luminance; with a stored choice the list opens at
  // that one, as the end of this test shows.
  EXPECT_EQ(control<QComboBox>("luminanceComboBox")->currentText(), QStringLiteral("120 cd/m\u00B2"));
  choose(control<QComboBox>("luminanceComboBox"), QStringLiteral("250 cd/m\u00B2"));
  EXPECT_EQ(options->luminanceKind, DisplayProfileOptionsInfo::LuminancePreset);
  EXPECT_EQ(options->luminance, 250.0);
  EXPECT_TRUE(measurementsInvalidated());
  EXPECT_EQ(WorkflowSettings::instance()->lastLuminanceTypeSelected(), 4);
  EXPECT_EQ(WorkflowSettings::instance()->lastLuminanceValue(), 250);
  // The next list opens at the stored choice.
  QMetaObject::invokeMethod(view.get(), "onUpdateLuminanceComboBox", Q_ARG(bool, false));
  EXPECT_EQ(control<QComboBox>("luminanceComboBox")->currentText(), QStringLiteral("250 cd/m\u00B2"));
}

// A contrast with a fixed black needs a known white luminance to be a ratio at all. Whichever of
// the two is chosen second is refused, and its list returns to the entry it showed before.
TEST_F(OptionsPageSlots, NativeLuminanceAndAFixedBlackPointRefuseEachOther) {
  // A fixed black point first: native luminance is refused.
  control<QLineEdit>("edCustomBlackPointLum")->setText("0.5");
  choose(control<QComboBox>("cbContrastRatio"), "Custom Black Point");
  ASSERT_EQ(options->contrastKind, DisplayProfileOptionsInfo::ContrastCustomBlackPoint);
  // The refused choice has already changed the list's text, so the page must actively set it back.
  // The text is kept here to compare with.
  const QString before = control<QComboBox>("luminanceComboBox")->currentText();
  boxes.clear();
  marks->clear();
  choose(control<QComboBox>("luminanceComboBox"), "Native");
  EXPECT_EQ(boxes, QStringList{"To select Native luminance, \nyou cannot have a contrast ratio with a fixed black point."});
  EXPECT_EQ(control<QComboBox>("luminanceComboBox")->currentText(), before);
  EXPECT_EQ(options->luminanceKind, DisplayProfileOptionsInfo::LuminancePreset);
  // A refused choice changes no option, so existing measurements stay valid and must keep their
  // marks.
  EXPECT_EQ(marks->count(), 0);

  // Native luminance first: a fixed black point is refused.
  choose(control<QComboBox>("cbContrastRatio"), "Native");
  // Works only after the contrast has gone back to Native; otherwise this choice would be refused
  // as in the first half.
  choose(control<QComboBox>("luminanceComboBox"), "Native");
  ASSERT_EQ(options->luminanceKind, DisplayProfileOptionsInfo::LuminanceNative);
  boxes.clear();
  // Both entries fix the black, one by a typed value and one by a reading, and are refused with
  // the same text. The list is checked after each, so the second round starts from Native again.
  for (const char* choice : {"Custom Black Point", "Measured Black Point"}) {
    choose(control<QComboBox>("cbContrastRatio"), choice);
    EXPECT_EQ(control<QComboBox>("cbContrastRatio")->currentText(), "Native") << choice;
    EXPECT_EQ(options->contrastKind, DisplayProfileOptionsInfo::ContrastNative) << choice;
  }
  const QString refusal =
      "To select a fixed black point, \nyou must also select a fixed white point (white luminance cannot be Native).";
  EXPECT_EQ(boxes, (QStringList{refusal, refusal}));
}

TEST_F(OptionsPageSlots, BlackLuminanceEntriesOutsideTheRangeOrNoNumberAreRefused) {
  struct Case {
    const char* typed;
    bool taken;
    const char* box;
  };
  // Both ends belong to the range. The text nan does parse as a number, so it gets the range
  // message. Comparisons with NaN are false, so a check written as below 0.3 or above 10 would let
  // it through.
  const Case cases[] = {{"0.3", true, ""},
                        {"10", true, ""},
                        {"0.2999", false, "Black luminance must be between 0.3 and 10."},
                        {"10.5", false, "Black luminance must be between 0.3 and 10."},
                        {"dark", false, "Input is not a valid floating-point number: dark"},
                        {"nan", false, "Black luminance must be between 0.3 and 10."}};
  // A fixed white luminance is the condition for a fixed black point. With Native here, even good
  // entries would be refused, for a different reason.
  options->luminanceKind = DisplayProfileOptionsInfo::LuminancePreset;
  options->luminance = 120;
  QLineEdit* field = control<QLineEdit>("edCustomBlackPointLum");
  for (const Case& c : cases) {
    // Puts the record back for each case. A refused entry must leave exactly this state, and an
    // accepted one must be seen to change it.
    options->contrastKind = DisplayProfileOptionsInfo::ContrastNative;
    options->customBlackLuminance = 0.5;
    options->contrastRatio = -1;
    boxes.clear();
    field->setText(QString::fromLatin1(c.typed));
    emit field->returnPressed();
    emit field->editingFinished();  // Return also ends the editing: one update only
    if (c.taken) {
      EXPECT_TRUE(boxes.isEmpty()) << c.typed;
      EXPECT_EQ(options->contrastKind, DisplayProfileOptionsInfo::ContrastCustomBlackPoint) << c.typed;
      EXPECT_DOUBLE_EQ(options->customBlackLuminance, QString::fromLatin1(c.typed).toDouble()) << c.typed;
    } else {
      // Comparing the whole list means one message for the two signals: ending the edit must not
      // report the same entry again.
      EXPECT_EQ(boxes, QStringList{QString::fromLatin1(c.box)}) << c.typed;
      EXPECT_EQ(options->contrastKind, DisplayProfileOptionsInfo::ContrastNative) << c.typed;
      EXPECT_EQ(options->customBlackLuminance, 0.5) << c.typed;
      // The refused text is replaced by the value still in force, shown with three decimals: 0.5
      // becomes 0.500.
      EXPECT_EQ(field->text(), "0.500") << c.typed;
    }
  }
  // 120 cd/m2 over 0.3 cd/m2.
  field->setText("0.3");
  emit field->editingFinished();
  EXPECT_EQ(options->contrastRatio, 400);
}

TEST_F(OptionsPageSlots, WithoutPrinterProfilesTheContrastStaysAsItWas) {
  // Starts from a ratio that is not the default, so that keeping it can be told apart from a
  // reset.
  choose(control<QComboBox>("cbContrastRatio"), "ICC PCS Black point (287:1)");
  ASSERT_EQ(options->contrastRatio, 287);
  // The test's home has no profile folders.
  ASSERT_TRUE(model->contrastProfiles().isEmpty());
  choose(control<QComboBox>("cbContrastRatio"), "From Printer Profile");
  EXPECT_EQ(control<QComboBox>("cbContrastRatio")->currentText(), "Native");
  EXPECT_EQ(options->contrastKind, DisplayProfileOptionsInfo::ContrastIso287);
  EXPECT_EQ(options->contrastRatio, 287);
}

TEST_F(OptionsPageSlots, TheInstrumentLimitWarnsAboveItsLuminance) {
  QWidget* warning = control<QWidget>("luminanceWarningWidget");
  choose(control<QComboBox>("luminanceComboBox"), "Custom...");
  control<TobrenStyleSliderWidget>("luminanceSliderTss")->setData(1200.f);
  emit control<TobrenStyleSliderWidget>("luminanceSliderTss")->dataChanged(1200.f);
  // isHidden asks about the widget's own state, whereas isVisible would also be false if one of
  // its parents were hidden.
  EXPECT_FALSE(warning->isHidden());
  EXPECT_EQ(control<QLabel>("luminanceWarningLabel")->text(),
            QStringLiteral("The selected device cannot accurately measure more than 1000 cd/m\u00B2."));
  // The warning does not block the choice: 1200 is stored although it exceeds the 1000 the device
  // can measure accurately.
  EXPECT_EQ(WorkflowSettings::instance()->lastLuminanceValue(), 1200);
  // The limit itself is still allowed. At exactly 1000 the warning goes away again, so the check
  // must be above and not at or above.
  control<TobrenStyleSliderWidget>("luminanceSliderTss")->setData(1000.f);
  emit control<TobrenStyleSliderWidget>("luminanceSliderTss")->dataChanged(1000.f);
  EXPECT_TRUE(warning->isHidden());
  EXPECT_EQ(options->luminanceKind, DisplayProfileOptionsInfo::LuminanceCustom);
}

// The slider decides which entry the list shows: 2.2 is the standard curve's value and selects it,
// while another value, here 2.4, selects the custom one.
TEST_F(OptionsPageSlots, TheGammaSliderSwitchesBetweenTheStandardAndACustomCurve) {
  QComboBox* curves = control<QComboBox>("gammaComboBox");
  TobrenStyleSliderWidget* gamma = control<TobrenStyleSliderWidget>("gammaTss");
  choose(curves, "Custom");
  EXPECT_EQ(options->gammaKind, DisplayProfileOptionsInfo::GammaCustom);
  EXPECT_TRUE(gamma->isEnabled());
  gamma->setData(2.2f);
  emit gamma->dataChanged(2.2f);
  EXPECT_EQ(curves->currentText(), "Standard (default)");
  EXPECT_EQ(options->gammaKind, DisplayProfileOptionsInfo::GammaStandard);
  // The record keeps the slider's float widened to double, so it equals double(2.2f) and not the
  // literal 2.2.
  EXPECT_EQ(options->gammaValue, double(2.2f));
  gamma->setData(2.4f);
  emit gamma->dataChanged(2.4f);
  EXPECT_EQ(curves->currentText(), "Custom");
  EXPECT_EQ(options->gammaKind, DisplayProfileOptionsInfo::GammaCustom);
  EXPECT_EQ(options->gammaValue, double(2.4f));
  EXPECT_EQ(programStore().value("DisplayGammaValue").toDouble(), double(2.4f));
}

TEST_F(OptionsPageSlots, SrgbLocksTheGammaAtItsColourSpacesValue) {
  QComboBox* curves = control<QComboBox>("gammaComboBox");
  TobrenStyleSliderWidget* gamma = control<TobrenStyleSliderWidget>("gammaTss");
  choose(curves, "Custom");
  // Moves the gamma away from 2.2 first; otherwise the 2.2 seen under sRGB could be a value left
  // standing.
  gamma->setData(1.8f);
  emit gamma->dataChanged(1.8f);
  choose(curves, "sRGB");
  EXPECT_FALSE(gamma->isEnabled());
  EXPECT_EQ(options->gammaKind, DisplayProfileOptionsInfo::GammaSrgb);
  EXPECT_FLOAT_EQ(gamma->data(), 2.2f);
  choose(curves, "Custom");
  EXPECT_TRUE(gamma->isEnabled());
  // Leaving sRGB unlocks the slider but does not bring back the 1.8 from before. The custom curve
  // continues from the locked value.
  EXPECT_FLOAT_EQ(gamma->data(), 2.2f);
  // BT.1886 is offered with the default instrument's answer and locks too.
  ASSERT_TRUE(Customization::instance()->supportsBt1886());
  choose(curves, "BT1886");
  EXPECT_FALSE(gamma->isEnabled());
}

TEST_F(OptionsPageSlots, TheSwitchesSetTheirOptionAndDropTheMeasurements) {
  struct Case {
    const char* box;
    // A pointer to the record's member lets one loop check each switch against its own option.
    bool DisplayProfileOptionsInfo::*option;
  };
  for (const Case& c : {Case{"chkFlare", &DisplayProfileOptionsInfo::veilguard},
                        Case{"chkLumisense", &DisplayProfileOptionsInfo::lumisense}}) {
    for (bool on : {true, false}) {
      marks->clear();
      // Sending the signal does not tick the box itself, so the option has to follow the signal's
      // argument and not the state of the box.
      emit control<QCheckBox>(c.box)->clicked(on);
      EXPECT_EQ(options->*c.option, on) << c.box;
      EXPECT_TRUE(measurementsInvalidated()) << c.box;
    }
  }
}

TEST_F(OptionsPageSlots, DontShowAgainHidesTheWarmUpRowNowAndAtTheNextStart) {
  ASSERT_TRUE(control<QWidget>("warmupMessageWidget")->isVisible());
  // click toggles the box and sends its signals as a real click would, so the row hides and the
  // setting is stored in one step.
  control<QCheckBox>("chkWarmupMessage")->click();
  EXPECT_FALSE(control<QWidget>("warmupMessageWidget")->isVisible());
  EXPECT_TRUE(programStore().value("HideWarmupMessage").toBool());
  // Stands for the next program start: the new page must find the stored setting by itself. It is
  // built before the old one is destroyed. The spy in marks belonged to the old page and records
  // nothing from here on.
  view = std::make_unique<DisplayProfileOptionsView>(model.get(), nullptr);
  view->show();
  EXPECT_FALSE(control<QWidget>("warmupMessageWidget")->isVisible());
}

namespace {

// The settings page's files: saved through the page's Save, then dropped
// back onto it.
class OptionsPageFiles : public OptionsPageSlots {
 protected:
  void SetUp() override {
    OptionsPageSlots::SetUp();
    // Replaces the file dialog: the request is recorded and the path in answer is returned. The
    // base fixture's TearDown removes it, which matters because it captures this object.
    WorkflowFileDialog::setChooser([this](WorkflowFileDialog::Mode mode, QWidget*, const QString& caption,
                                          const QString& folder, const QString& filter) {
      // The order matters to the tests, which pick out entries by index: 2 is the suggested folder
      // or path and 3 the filter.
      dialogs << QStringList{mode == WorkflowFileDialog::Mode::Open ? "open" : "save", caption, folder, filter};
      return answer;
    });
    // A folder outside the workspace, because files loaded from elsewhere lead to the question
    // whether to copy them.
    outside = vdt::test::makeTempFolder(QStringLiteral("options files"));
  }
  // Answers the next question box (the copy into the workspace) with the
  // button, keeping its text.
  void answerNextQuestion(QMessageBox::StandardButton button) {
    // Must be called before the action that opens the box. The box runs its own event loop, and
    // the queued call is delivered inside it. Called afterwards, it would be too late, as the
    // action does not return until the box is answered.
    QTimer::singleShot(0, [this, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      questions << box->text();
      box->button(button)->click();
    });
  }
  // Drops the URL text onto the page as a file manager does.
  void drop(const QString& urlText) {
    // The event only points to this data. Both live on the stack until the handler has returned.
    QMimeData data;
    data.setUrls({QUrl(urlText)});
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the page's handler: offscreen there is no drag session
    // for the application to deliver the drop through.
    ASSERT_TRUE(view->acceptDrops());
    // event is protected in QWidget but public in QObject. The cast gets past that, and the
    // virtual call still ends in the page's own handler.
    static_cast<QObject*>(view.get())->event(&event);
  }
  QString saveAs(const QString& path) {
    // The answer is valid for this one dialog. It is cleared afterwards, so a later dialog does
    // not receive the same path by accident.
    answer = path;
    QMetaObject::invokeMethod(view.get(), "onSaveButtonPressed", Q_ARG(Step, Step::DisplayProfileOptions));
    answer.clear();
    return path;
  }

  QString outside;
  QString answer;
  QList<QStringList> dialogs;
  QStringList questions;
};

}  // namespace

TEST_F(OptionsPageFiles, SavingNamesThePageAndTheOptionsAndADroppedFileComesBack) {
  QSignalSpy rebuilt(view.get(), &DisplayProfileOptionsView::sgRebuildAssetView);
  const QString title = control<QLabel>("displayProfileOptionsTitleLabel")->text();
  ASSERT_FALSE(title.isEmpty());
  // 160 differs from the page's opening 120 and from the 80 set later, so finding it after the
  // drop proves that it came from the file.
  options->luminance = 160;
  options->luminanceKind = DisplayProfileOptionsInfo::LuminancePreset;
  const QString saved = saveAs(outside + "/with blank.dpxf");
  ASSERT_EQ(dialogs.size(), 1);
  // The suggested path is built from the title the page showed before saving. That is why the
  // title was read first: saving changes it to the new file's name.
  EXPECT_EQ(dialogs.at(0).join('|'), QStringList({"save", "Save file",
                                                  WorkspaceUtilities::displayProfileOptionsPath() + title + ".dpxf",
                                                  "Display settings files (*.dpxf)"})
                                         .join('|'));
  ASSERT_TRUE(QFile::exists(saved));
  EXPECT_EQ(control<QLabel>("displayProfileOptionsTitleLabel")->text(), "with blank");
  EXPECT_EQ(options->name, "with blank");
  EXPECT_EQ(rebuilt.count(), 1);

  options->luminance = 80;
  marks->clear();
  // The file lies outside the workspace, so loading it asks about a copy. The answer must be
  // queued before the drop, or the box would wait for good.
  answerNextQuestion(QMessageBox::No);
  // The URL's escapes are the file's own name.
  drop(QUrl::fromLocalFile(saved).toString());
  EXPECT_EQ(options->luminance, 160.0);
  EXPECT_EQ(questions.size(), 1);
  ASSERT_GE(marks->count(), 1);
  // Loading may send several marks. The last one must set step 16, so that the step is shown as
  // done after the page has taken the file's settings.
  EXPECT_EQ(marks->last().at(0).toInt(), 16);
  EXPECT_TRUE(marks->last().at(1).toBool());
}

TEST_F(OptionsPageFiles, OnlySettingsFilesAndProfilesAreTakenInAnyCase) {
  // Saved with the luminance the page opened with, 120. That is the value expected when the copy
  // in capitals is loaded.
  const QString saved = saveAs(outside + "/office.dpxf");
  const QString capitals = outside + "/OFFICE.DPXF";
  // The copy succeeds only where file names differ by case, since QFile::copy does not overwrite
  // an existing file.
  ASSERT_TRUE(QFile::copy(saved, capitals));
  const QString text = outside + "/office.txt";
  // The same content under another extension: only the extension can be the reason for ignoring
  // it.
  ASSERT_TRUE(QFile::copy(saved, text));
  options->luminance = 80;
  drop(QUrl::fromLocalFile(text).toString());
  EXPECT_EQ(options->luminance, 80.0);
  EXPECT_TRUE(boxes.isEmpty());
  answerNextQuestion(QMessageBox::No);
  drop(QUrl::fromLocalFile(capitals).toString());
  EXPECT_EQ(options->luminance, 120.0);
  EXPECT_EQ(control<QLabel>("displayProfileOptionsTitleLabel")->text(), "OFFICE");
  // Something that is no local file does nothing.
  drop("https://example.org/office.dpxf");
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(OptionsPageFiles, AFileTheEngineCannotReadChangesNothing) {
  const QString bad = outside + "/broken.dpxf";
  // The extension is accepted, so the file gets as far as being read, and it is the reading that
  // fails.
  vdt::test::writeFile(bad, "<cc:CxF>no parameters</cc:CxF>");
  options->luminance = 80;
  const QString title = control<QLabel>("displayProfileOptionsTitleLabel")->text();
  // Not read, so not offered for the workspace: a broken file must not
  // replace settings of the same name there.
  QStringList asked;
  // The answer would be yes. If the page asked, the copy would be made and the file check below
  // would fail too.
  MessagePresenter::setAsker([&asked](QWidget*, const QString&, const QString& text) {
    asked << text;
    return true;
  });
  QMetaObject::invokeMethod(view.get(), "onLoadInDisplayProfileOptionsPage", Q_ARG(QString, bad));
  // The handler refers to a local list and must not remain in place after the test has ended.
  MessagePresenter::setAsker({});
  EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
  EXPECT_FALSE(QFile::exists(WorkspaceUtilities::displayProfileOptionsPath() + "broken.dpxf"));
  EXPECT_EQ(boxes, QStringList{"Cannot load display settings file."});
  EXPECT_EQ(options->luminance, 80.0);
  EXPECT_EQ(control<QLabel>("displayProfileOptionsTitleLabel")->text(), title);
  // A wait cursor set for the loading has to be taken off on the failing path as well, or the
  // whole application would keep it.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(OptionsPageFiles, TheBasicWorkflowOpensNoDialogAndKeepsItsTitle) {
  // Saved while the full workflow is still active, because the basic one will open no dialog to
  // save through.
  const QString saved = saveAs(outside + "/basic.dpxf");
  WorkflowModel::setWorkflowType(WorkflowKind::BasicDisplayProfile, 0);
  dialogs.clear();
  // A usable path is ready, so if a dialog did open it would be recorded and would lead to a real
  // file.
  answer = saved;
  QMetaObject::invokeMethod(view.get(), "onImportButtonPressed", Q_ARG(Step, Step::DisplayProfileOptions));
  QMetaObject::invokeMethod(view.get(), "onSaveButtonPressed", Q_ARG(Step, Step::DisplayProfileOptions));
  EXPECT_TRUE(dialogs.isEmpty());
  options->luminance = 80;
  answerNextQuestion(QMessageBox::No);
  // Only the buttons are without effect in the basic workflow. A dropped file still sets the
  // options: 80 goes back to the 120 in the file.
  QMetaObject::invokeMethod(view.get(), "onDisplayProfileOptionsDropped", Q_ARG(QString, saved));
  EXPECT_EQ(options->luminance, 120.0);
  // The refresh's title of the basic workflow, not the file's name.
  EXPECT_EQ(control<QLabel>("displayProfileOptionsTitleLabel")->text(),
            "Choose your display's target white point and luminance");
}

TEST_F(OptionsPageFiles, TheProjectorWorkflowOffersItsOwnFolder) {
  WorkflowModel::setWorkflowType(WorkflowKind::ProjectorProfile, 0);
  const QString title = control<QLabel>("displayProfileOptionsTitleLabel")->text();
  const QString saved = saveAs(outside + "/beamer.ppxf");
  ASSERT_EQ(dialogs.size(), 1);
  EXPECT_EQ(dialogs.at(0).at(2), WorkspaceUtilities::projectorProfileOptionsPath() + title + ".ppxf");
  EXPECT_EQ(dialogs.at(0).at(3), "Projector settings files (*.ppxf)");
  EXPECT_EQ(control<QLabel>("displayProfileOptionsTitleLabel")->text(), "beamer");
  // This time the answer is yes, and the file must appear in the projector folder of the workspace
  // under its own name.
  answerNextQuestion(QMessageBox::Yes);
  dialogs.clear();
  answer = saved;
  QMetaObject::invokeMethod(view.get(), "onImportButtonPressed", Q_ARG(Step, Step::DisplayProfileOptions));
  ASSERT_EQ(dialogs.size(), 1);
  EXPECT_EQ(dialogs.at(0).join('|'), QStringList({"open", "Select projector settings",
                                                  WorkspaceUtilities::projectorProfileOptionsPath(),
                                                  "Projector settings (*.ppxf )"})
                                         .join('|'));
  EXPECT_EQ(questions, QStringList{"Would you like to copy this file to the " +
                                   Customization::instance()->applicationName() + " Assets?"});
  EXPECT_TRUE(QFile::exists(WorkspaceUtilities::projectorProfileOptionsPath() + "beamer.ppxf"));
  // Other steps' buttons are not this page's.
  dialogs.clear();
  // The signal carries the step it is meant for. With another step the page must stay quiet, or
  // one click would open a dialog for this page too.
  QMetaObject::invokeMethod(view.get(), "onImportButtonPressed", Q_ARG(Step, Step::DisplayProfileSettings));
  EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(OptionsPageFiles, APresetLoadsTheSettingsFileOfItsName) {
  options->luminance = 250;
  options->luminanceKind = DisplayProfileOptionsInfo::LuminancePreset;
  // Saves straight into the workspace folder, where a preset is looked up by its name plus the
  // extension.
  saveAs(WorkspaceUtilities::displayProfileOptionsPath() + "Office.dpxf");
  options->luminance = 80;
  // A file of the workspace is not offered for copying.
  QMetaObject::invokeMethod(view.get(), "on_presetCombobox_activated", Q_ARG(QString, "Office"));
  // No answer was queued for a question. Asking about a copy here would leave the box waiting, so
  // coming this far also shows that none was opened.
  EXPECT_EQ(options->luminance, 250.0);
  EXPECT_EQ(WorkflowSettings::instance()->lastPresetSelected(), "Office");
  EXPECT_TRUE(boxes.isEmpty());
  // No file has this name. The message appears and the 250 loaded before stays in force.
  QMetaObject::invokeMethod(view.get(), "on_presetCombobox_activated", Q_ARG(QString, "Gone"));
  EXPECT_EQ(boxes, QStringList{"Cannot load display settings file."});
  EXPECT_EQ(options->luminance, 250.0);
}

TEST_F(OptionsPageFiles, AMeasuredWhiteOf35ValuesIsNotSaved) {
  options->whitePointKind = DisplayProfileOptionsInfo::MeasuredFile;
  options->whiteYxy = {120.0, 0.3127, 0.329};
  options->measuredWhiteName = outside + "/white.cxf";
  // The reset record starts with no measured values, so the list holds exactly 35, a number the
  // saving does not handle.
  for (int i = 0; i < 35; ++i)
    options->measuredWhiteValues << 0.5;
  const QString title = control<QLabel>("displayProfileOptionsTitleLabel")->text();
  const QString path = saveAs(outside + "/white.dpxf");
  // A refused save leaves nothing behind: no partial file, no new title, and the measured values
  // still in the record.
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(boxes, QStringList{"Unable to save display settings."});
  EXPECT_TRUE(displayLogHas("Unhandled number of cordinates for ambient measurements : 35"));
  EXPECT_EQ(control<QLabel>("displayProfileOptionsTitleLabel")->text(), title);
  EXPECT_EQ(options->measuredWhiteValues.size(), 35);
  EXPECT_EQ(options->whitePointKind, DisplayProfileOptionsInfo::MeasuredFile);
}

namespace {

// The page on the "Ideal" monitor (D65 white of 120 cd/m2, black of
// 0.2 cd/m2), measured through its embedded panels by the noiseless
// simulated colorimeter set onto the monitor's colours.
class OptionsPageInstrument : public OptionsPageSlots {
 protected:
  void SetUp() override {
    // The colorimeter measures with the display's technology key, which the
    // program's start hands the engine wrapper's display list.
    registerProgramServices();
    ::setenv("VDT_VIRTUALMONITOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVirtualMonitor.so", 1);
    vdt::binder::virtualMonitor().reset();
    instrtest::useSimulator("");
    ASSERT_EQ(VmReset(), VM_OK);
    ASSERT_EQ(VmAttach(0, "Ideal"), VM_OK);
    KorvelDevice::DeviceCenter::sharedInstance();
    // Without noise, readings repeat exactly, which is what allows luminances to be compared to
    // within 1e-6.
    instrtest::kvCall(VDT_FN(KvSimulatorSetNoise), 0.0);
    // The arguments are the room light's colour temperature and its illuminance. At 0 lux the room
    // adds nothing to what the monitor shows.
    instrtest::kvCall(VDT_FN(KvSimulatorSetAmbient), 5000.0, 0.0);
    DeviceSettings::instance()->setDefaultDisplayDeviceName(QStringLiteral("QeDisplay"));
    OptionsPageSlots::SetUp();
    // Attached after the page exists, so the page learns of the instrument through events. The
    // pump below delivers them before a test makes its first choice.
    instrtest::attach("Qe Display 3");
    pump();
    setDisplayColor(1.0);
  }
  // The page and its panel are destroyed first, so the detaching finds no panel that would react
  // to it.
  void TearDown() override {
    OptionsPageSlots::TearDown();
    instrtest::detachAndSettle();
  }
  // One level for the three channels, so the patch stays neutral: 1.0 is the monitor's white of
  // 120 cd/m2 and 0.0 its black of 0.2 cd/m2.
  static void setDisplayColor(double level) {
    instrtest::kvCall(VDT_FN(KvSimulatorSetDisplayColor), level, level, level);
  }
  static void pump() { instrtest::pumpWithEvents(); }
  static void runFor(int ms) { instrtest::runSimulatorFor(ms); }
  // Looked up on each call and not stored, because another target replaces the panel and would
  // leave an old pointer dangling. Null when no panel is embedded.
  DeviceDisplayMeasurementBase* panel() const { return view->findChild<DeviceDisplayMeasurementBase*>(); }
  QPushButton* panelButton(const char* name) const { return panel()->findChild<QPushButton*>(QLatin1String(name)); }
  QString panelPage() const {
    return panel()->findChild<QStackedWidget*>("deviceStackedWidget")->currentWidget()->objectName();
  }
  // Measures with the embedded panel and keeps the reading.
  void measureAndKeep() {
    ASSERT_NE(panel(), nullptr);
    // The panel reaches its measurement page through device events. These are delivered first, or
    // the button would still be out of reach.
    pump();
    ASSERT_EQ(panelPage(), "measurementPage");
    ASSERT_TRUE(panelButton("measureButton")->isEnabled());
    panelButton("measureButton")->click();
    // Lets simulated time pass until the reading has arrived. Only an accepted reading can be
    // kept, which is checked before the click.
    runFor(3000);
    ASSERT_TRUE(panel()->isMeasurementAccepted());
    panelButton("keepMeasurementButton")->click();
  }
};

}  // namespace

TEST_F(OptionsPageInstrument, TheColorimeterGivesTheWhiteTheLuminanceAndTheBlackOfTheMonitor) {
  choose(control<QComboBox>("whitePointComboBox"), "Measure...");
  // Nothing changes before a reading is kept.
  EXPECT_EQ(marks->count(), 0);
  EXPECT_EQ(options->whitePointKind, DisplayProfileOptionsInfo::Illuminant);
  ASSERT_NE(panel(), nullptr);
  EXPECT_NE(dynamic_cast<QeD3Ambient*>(panel()), nullptr);
  // The list is locked while a reading is under way, so the white cannot be changed underneath it.
  // Keeping or cancelling unlocks it.
  EXPECT_FALSE(control<QComboBox>("whitePointComboBox")->isEnabled());
  // Another target replaces the embedded panel.
  choose(control<QComboBox>("cbMeasureModes"), "...paper in booth");
  ASSERT_NE(dynamic_cast<QeD3PaperInBooth*>(panel()), nullptr);
  EXPECT_EQ(view->findChildren<DeviceDisplayMeasurementBase*>().size(), 1);
  // Its status widget went with it.
  EXPECT_EQ(view->findChildren<DeviceStatusControlBase*>().size(), 1);
  pump();
  view->grab().save(vdt::test::picturePath(QStringLiteral("display-options-measuring.png")));
  measureAndKeep();
  EXPECT_EQ(options->whitePointKind, DisplayProfileOptionsInfo::Measured);
  ASSERT_EQ(options->whiteYxy.size(), 3);
  // The monitor's D65 white, read within 0.0005, shows that the colour comes from the instrument
  // and not from the illuminant chosen before.
  EXPECT_NEAR(options->whiteYxy.at(1), 0.3127, 5e-4);
  EXPECT_NEAR(options->whiteYxy.at(2), 0.3290, 5e-4);
  EXPECT_TRUE(measurementsInvalidated());
  EXPECT_TRUE(control<QComboBox>("whitePointComboBox")->isEnabled());
  EXPECT_EQ(control<QComboBox>("whitePointComboBox")->currentText(), "From Measurement");
  // The luminance may come from the same reading.
  control<QCheckBox>("chkSameAsWhite")->setChecked(true);
  EXPECT_EQ(options->luminanceKind, DisplayProfileOptionsInfo::LuminanceSameAsWhite);
  // The measured white's own Y becomes the target luminance. The list is locked for as long as the
  // two are tied together.
  EXPECT_NEAR(options->luminance, 120.0, 1e-6);
  EXPECT_FALSE(control<QComboBox>("luminanceComboBox")->isEnabled());
  control<QCheckBox>("chkSameAsWhite")->setChecked(false);
  EXPECT_TRUE(control<QComboBox>("luminanceComboBox")->isEnabled());

  marks->clear();
  choose(control<QComboBox>("luminanceComboBox"), "Measure...");
  choose(control<QComboBox>("cbLumMeasureModes"), "...paper in booth");
  measureAndKeep();
  EXPECT_EQ(options->luminanceKind, DisplayProfileOptionsInfo::LuminanceMeasured);
  EXPECT_EQ(options->luminance, 120.0);
  EXPECT_TRUE(measurementsInvalidated());

  // The black through the black patch on the second display.
  setDisplayColor(0.0);
  choose(control<QComboBox>("cbContrastRatio"), "Measured Black Point");
  // The black is read from the screen itself, so its panel differs from those for paper and
  // ambient light, and it offers no saving.
  ASSERT_NE(dynamic_cast<QeD3SecondDisplay*>(panel()), nullptr);
  EXPECT_FALSE(panelButton("saveButton")->isVisible());
  pump();
  panelButton("whitePatchButton")->click();
  ASSERT_NE(panel()->patchWindow(), nullptr);
  EXPECT_EQ(panel()->patchWindow()->findChild<QLabel*>("label")->styleSheet(), "background-color: rgb(0, 0, 0);");
  // The first click chooses the display's matrix, the second reads.
  panelButton("measureButton")->click();
  runFor(1000);
  measureAndKeep();
  EXPECT_NEAR(options->measuredBlackLuminance, 0.2, 1e-6);
  EXPECT_EQ(options->contrastKind, DisplayProfileOptionsInfo::ContrastMeasuredBlackPoint);
  // Computed from both readings: 120 cd/m2 over 0.2 cd/m2 gives 600.
  EXPECT_EQ(options->contrastRatio, 600);
  EXPECT_EQ(control<QLabel>("lblMeasuredBlackPointLuminance")->text(), QStringLiteral(" 0.200 cd/m\u00B2"));
  view->grab().save(vdt::test::picturePath(QStringLiteral("display-options-measured.png")));
}

TEST_F(OptionsPageInstrument, AWhiteSavedFromThePanelBecomesTheSavedWhite) {
  // Stands in for the box asking for a name: the text is handed back through the reference, and
  // true means it was confirmed.
  MessagePresenter::setTextAsker([](QWidget*, const QString&, const QString&, QString& text) {
    text = QStringLiteral("booth white");
    return true;
  });
  choose(control<QComboBox>("whitePointComboBox"), "Measure...");
  choose(control<QComboBox>("cbMeasureModes"), "...paper in booth");
  ASSERT_NE(panel(), nullptr);
  pump();
  panelButton("measureButton")->click();
  runFor(3000);
  ASSERT_TRUE(panel()->isMeasurementAccepted());
  // Saving takes the reading over just as keeping does, but the record then names a file, so the
  // kind is MeasuredFile and not Measured.
  panelButton("saveButton")->click();
  MessagePresenter::setTextAsker({});
  ASSERT_FALSE(panel()->savedPath().isEmpty());
  EXPECT_EQ(options->whitePointKind, DisplayProfileOptionsInfo::MeasuredFile);
  ASSERT_EQ(options->whiteYxy.size(), 3);
  EXPECT_NEAR(options->whiteYxy.at(1), 0.3127, 5e-4);
  EXPECT_NEAR(options->whiteYxy.at(2), 0.3290, 5e-4);
  EXPECT_EQ(QFileInfo(options->measuredWhiteName).completeBaseName(), "booth white");
  // The saved measurement is offered from now on.
  EXPECT_TRUE(itemsOf(control<QComboBox>("whitePointComboBox")).contains("Saved..."));
  EXPECT_EQ(control<QComboBox>("whitePointComboBox")->currentText(), "Saved...");
  EXPECT_EQ(control<QComboBox>("cbWhitePointMeasurements")->currentText(), "booth white");
  EXPECT_TRUE(control<QComboBox>("whitePointComboBox")->isEnabled());
}

TEST_F(OptionsPageInstrument, TheRoomsLightIsKeptAsTheTargetLuminance) {
  instrtest::kvCall(VDT_FN(KvSimulatorSetAmbient), 5000.0, 1000.0);
  choose(control<QComboBox>("luminanceComboBox"), "Measure...");
  ASSERT_NE(dynamic_cast<QeD3Ambient*>(panel()), nullptr);
  // Ambient light is read through the diffuser. It has to be in place before the reading starts.
  ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetDiffuser), "Qed3", "ambient"));
  measureAndKeep();
  double Y = 0, x = 0, y = 0;
  KvCT::ColorValue* value = nullptr;
  KvCT::YxyColorValue* yxy = nullptr;
  // The conversion is tried only if a value was found, so the pointer is not followed when the
  // measurement holds no Yxy colour.
  ASSERT_TRUE(model->whiteLuminanceMeasurement().colorValue(KvCT::KvCS_Yxy, value) && value->toYxy(yxy));
  EXPECT_NEAR(yxy->Y(), 137.5, 1e-6);
  // The target is whole cd/m2; the room's illuminance comes along.
  EXPECT_EQ(options->luminanceKind, DisplayProfileOptionsInfo::LuminanceMeasured);
  // The reading of 137.5 is cut off to 137; rounding would have given 138.
  EXPECT_EQ(options->luminance, 137.0);
  EXPECT_NEAR(options->ambientLux, 1000.0, 1e-6);
  (void)Y, (void)x, (void)y;
}

TEST_F(OptionsPageInstrument, TheRoomsLightGivesTheWhiteOfItsOwnColour) {
  // The room's light through the diffuser, kept as the target white: its own
  // chromaticity, whatever the room.
  const struct {
    double kelvin, x, y;
  } rooms[] = {{3000, 0.4369, 0.4041}, {6500, 0.3135, 0.3237}};
  QList<QList<double>> kept;
  for (const auto& room : rooms) {
    // The illuminance is the same for both rooms, so a difference in the kept white can come only
    // from the colour temperature.
    instrtest::kvCall(VDT_FN(KvSimulatorSetAmbient), room.kelvin, 500.0);
    choose(control<QComboBox>("whitePointComboBox"), "Measure...");
    ASSERT_NE(dynamic_cast<QeD3Ambient*>(panel()), nullptr);
    ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetDiffuser), "Qed3", "ambient"));
    measureAndKeep();
    EXPECT_EQ(options->whitePointKind, DisplayProfileOptionsInfo::Measured);
    ASSERT_EQ(options->whiteYxy.size(), 3);
    EXPECT_NEAR(options->whiteYxy.at(1), room.x, 0.002) << room.kelvin;
    EXPECT_NEAR(options->whiteYxy.at(2), room.y, 0.002) << room.kelvin;
    kept << options->whiteYxy;
    // The diffuser goes back and the change is delivered, so the next round starts from the same
    // state as the first.
    ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetDiffuser), "Qed3", "display"));
    pump();
  }
  ASSERT_EQ(kept.size(), 2);
  // The two rooms lie about 0.147 apart: 0.1234 in x and 0.0804 in y. A fixed white returned for
  // both would give 0 and fail.
  EXPECT_GT(std::hypot(kept[0][1] - kept[1][1], kept[0][2] - kept[1][2]), 0.1);
}

TEST_F(OptionsPageInstrument, AnAmbientReadingWithoutAColourIsNotKept) {
  choose(control<QComboBox>("whitePointComboBox"), "Measure...");
  auto* ambient = dynamic_cast<QeD3Ambient*>(panel());
  ASSERT_NE(ambient, nullptr);
  ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetDiffuser), "Qed3", "ambient"));
  pump();
  // An illuminance alone, as an instrument without a colour sensor gives it.
  KorvelDevice::Measurement illuminance = patchtest::makeMeasurement("Ambient", {{"LUX", {500.0}}});
  // Calls the panel's receiver directly with a reading that has no XYZ, since the simulated
  // instrument would deliver one with it.
  ambient->deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController::controllerForDevice("Qed3"),
                                                 {illuminance});
  EXPECT_FALSE(ambient->isMeasurementAccepted());
  // The refusal must reach the button as well, otherwise the user could keep a reading that has no
  // colour.
  EXPECT_FALSE(panelButton("keepMeasurementButton")->isEnabled());
  EXPECT_TRUE(displayLogHas("QeD3DisplayMeasurementBase::deviceControllerDidReceiveMeasurement() --> Error XYZ "
                            "measurement were not found or failed to convert to Yxy"));
  EXPECT_EQ(options->whitePointKind, DisplayProfileOptionsInfo::Illuminant);
}

TEST_F(OptionsPageInstrument, AReadingOfExactly10IsKeptByNeitherLuminanceMeasurement) {
  const KvCT::YxyColorValue ten(10.0, 0.3127, 0.329);
  double luminance = 0;
  choose(control<QComboBox>("luminanceComboBox"), "Measure...");
  ASSERT_NE(panel(), nullptr);
  DisplayPatchMeasureDelegate* white = panel()->measureDelegateOf();
  ASSERT_TRUE(white->isLuminanceMeasurement());
  // The white must lie above 10 and the black below it, both strictly. 10.01 and 9.99 show how
  // close to the limit a reading may come.
  EXPECT_FALSE(white->acceptsMeasurement(ten, luminance));
  EXPECT_TRUE(white->acceptsMeasurement(KvCT::YxyColorValue(10.01, 0.3127, 0.329), luminance));
  choose(control<QComboBox>("cbContrastRatio"), "Measured Black Point");
  DisplayPatchMeasureDelegate* black = panel()->measureDelegateOf();
  // Makes sure the lookup now finds the black's panel; asking the white's delegate again would
  // turn the next two checks around.
  ASSERT_NE(black, white);
  EXPECT_FALSE(black->acceptsMeasurement(ten, luminance));
  EXPECT_TRUE(black->acceptsMeasurement(KvCT::YxyColorValue(9.99, 0.3127, 0.329), luminance));
}

TEST_F(OptionsPageInstrument, CancellingRestoresTheWhiteInForceBefore) {
  // D75 is not the white the page opens with, so its return after cancelling shows that the
  // previous choice was restored and not a default.
  choose(control<QComboBox>("whitePointComboBox"), "CIE Illuminant D75");
  choose(control<QComboBox>("whitePointComboBox"), "Measure...");
  ASSERT_NE(panel(), nullptr);
  pump();
  panelButton("cancelMeasurementButton")->click();
  EXPECT_EQ(options->whitePointKind, DisplayProfileOptionsInfo::Illuminant);
  EXPECT_EQ(options->illuminantIndex, 3);
  EXPECT_EQ(control<QComboBox>("whitePointComboBox")->currentText(), "CIE Illuminant D75");
  EXPECT_TRUE(control<QComboBox>("whitePointComboBox")->isEnabled());
}

TEST_F(OptionsPageInstrument, LosingTheInstrumentWhileMeasuringTheWhiteTakesMeasureOffTheLuminanceList) {
  choose(control<QComboBox>("whitePointComboBox"), "Measure...");
  ASSERT_NE(panel(), nullptr);
  ASSERT_TRUE(itemsOf(control<QComboBox>("luminanceComboBox")).contains("Measure..."));
  // Sent by hand, so the instrument itself stays attached. The white's panel reports it, yet the
  // luminance list must follow as well, because both measure with the same device.
  emit panel()->sgDeviceOnline(false);
  EXPECT_FALSE(itemsOf(control<QComboBox>("luminanceComboBox")).contains("Measure..."));
  emit panel()->sgDeviceOnline(true);
  EXPECT_TRUE(itemsOf(control<QComboBox>("luminanceComboBox")).contains("Measure..."));
}
