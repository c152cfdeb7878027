// The compact spectrophotometer's pages, built as a concrete page would.
#include "measurement/BrioViews.h"

#include "instruments/DeviceIdentifiers.h"
#include "measurement/MeasurementModel.h"
#include "widgets/ReflectionContainerWidget.h"
#include "workflow/StringsFactory.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"
#include "measurement/ZaDavCalibration.h"
#include "instruments/ZaDavDeviceStatusControls.h"

#include <QImage>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// These texts are compared with the labels character by character, so a change of wording on the
// page has to be made here too.
const QString kTurnToCalibrate = QStringLiteral("Please turn the device dial into the indicated calibrate position.");
const QString kPressCalibrate =
    QStringLiteral("Press Calibrate button to calibrate. The process may take a few seconds.");
const QString kNotReady = QStringLiteral(
    "Device is calibrated, but not ready to measure. Turn the device dial to the indicated measure position to "
    "proceed.");
const QString kFirstText = QStringLiteral(
    "Please position your device on the white calibration plate and push the measurement button on the device or "
    "the Calibrate button below. This process may take a few seconds.");

// What showDialPosition should show: device picture, target and arrow
// painted at (0, 0).
QImage composed(const QPixmap& device, const QPixmap& target, const QPixmap* arrow) {
  // QImage compares as unequal when the formats differ, so this picture and the one from shown are
  // both brought to the same format.
  QImage image = device.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  painter.drawPixmap(0, 0, target);
  if (arrow)
    painter.drawPixmap(0, 0, *arrow);
  return image;
}

QImage shown(const BrioCalibration& page) {
  return page.pictureLabel()->pixmap()->toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The concrete page the skeleton is made for: the two attribute callbacks.
class ConcreteBrioView : public BrioMeasurementView {
 public:
  using BrioMeasurementView::BrioMeasurementView;
  void deviceControllerAttributesChanged(KorvelDevice::DeviceController*,
                                         const std::map<std::string, std::string>&) override {}
  void deviceControllerDidUpdate(KorvelDevice::DeviceController*) override {}
};

// A container whose content area has a chosen size.
class SizedContainer : public ReflectionContainerWidget {
 public:
  explicit SizedContainer(QSize size) : size_(size) {}
  // Answers with the given size, so showScaled can be tried with exact content areas without a
  // layout or a visible window.
  QSize contentSize() override { return size_; }

 private:
  QSize size_;
};

}  // namespace

TEST(BrioCalibration, StartsWithTheCalibratePictureAndItsForm) {
  BrioCalibration page;
  EXPECT_EQ(page.objectName(), QStringLiteral("BrioCalibrationWidget"));
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Form"));
  EXPECT_STREQ(page.metaObject()->className(), "BrioCalibration");
  BrioCalibrationWidget& ui = page.form();
  EXPECT_EQ(ui.brioCalReflWidget->minimumSize(), QSize(350, 200));
  EXPECT_EQ(ui.brioCalReflWidget->contentWidget(), page.pictureLabel());
  EXPECT_EQ(ui.lblInstructions->text(), kFirstText);
  EXPECT_TRUE(ui.lblInstructions->wordWrap());
  EXPECT_EQ(ui.lblInstructions->styleSheet(), QStringLiteral("gray_text"));
  EXPECT_EQ(page.pictureLabel()->alignment(), Qt::AlignCenter);
  // The page returns pointers to its own pixmaps, so comparing addresses tells which picture is
  // current, even if two pictures had the same pixels. This works only while the accessors return
  // references and not copies.
  EXPECT_EQ(page.devicePicture(), &page.calibratePicture());
  EXPECT_EQ(page.targetPicture(), &page.calibrateTarget());
  // Every picture is there, at least 350 x 200, overlays as large as the
  // device pictures they are painted on.
  for (const QPixmap* p :
       {&page.calibratePicture(), &page.emissivePicture(), &page.ambientPicture(), &page.projectorPicture(),
        &page.calibrateTarget(), &page.emissiveTarget(), &page.ambientTarget(), &page.projectorTarget(),
        &page.arrowCalibrateFromAbove(), &page.arrowCalibrateFromBelow(), &page.arrowEmissiveFromAbove()}) {
    // A null pixmap ends the test here, since its zero size would make the checks that follow say
    // nothing useful.
    ASSERT_FALSE(p->isNull());
    EXPECT_GE(p->width(), 350);
    EXPECT_GE(p->height(), 200);
    EXPECT_EQ(p->size(), page.calibratePicture().size());
  }
}

TEST(BrioCalibration, ShowDialPositionComposesPictureTargetArrowAndText) {
  struct Case {
    // Both numbers use one coding: 0 calibrate, 1 emissive, 2 projector, 3 ambient.
    int deviceMode;
    int dialTarget;
    // Pointers to the accessors let the table name pictures before any page exists; each case
    // calls them on its own page.
    const QPixmap& (BrioCalibration::*device)() const;
    const QPixmap& (BrioCalibration::*target)() const;
    const QPixmap& (BrioCalibration::*arrow)() const;  // null: none
    // Null and empty strings differ here: isNull marks a case whose text must stay as it was.
    QString text;                                       // null: unchanged
  };
  using B = BrioCalibration;
  // Towards calibrate, modes 2 and 3 turn from above and mode 1 from below, with the turning text;
  // mode 0 is already there and gets the press text without an arrow. Towards emissive, modes 0
  // and 3 get an arrow and the not-ready text, while mode 1 has arrived. The projector and ambient
  // targets bring neither arrow nor text, even when the dial is elsewhere, as in the case of mode
  // 2 with target 3.
  const Case cases[] = {
      {0, 0, &B::calibratePicture, &B::calibrateTarget, nullptr, kPressCalibrate},
      {2, 0, &B::projectorPicture, &B::calibrateTarget, &B::arrowCalibrateFromAbove, kTurnToCalibrate},
      {3, 0, &B::ambientPicture, &B::calibrateTarget, &B::arrowCalibrateFromAbove, kTurnToCalibrate},
      {1, 0, &B::emissivePicture, &B::calibrateTarget, &B::arrowCalibrateFromBelow, kTurnToCalibrate},
      {1, 1, &B::emissivePicture, &B::emissiveTarget, nullptr, QString()},
      {0, 1, &B::calibratePicture, &B::emissiveTarget, &B::arrowEmissiveFromAbove, kNotReady},
      {3, 1, &B::ambientPicture, &B::emissiveTarget, &B::arrowEmissiveFromAbove, kNotReady},
      {0, 2, &B::calibratePicture, &B::projectorTarget, nullptr, QString()},
      {2, 3, &B::projectorPicture, &B::ambientTarget, nullptr, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "deviceMode " << c.deviceMode << " dialTarget " << c.dialTarget);
    // A new page for each case, because a page keeps its pictures and text between calls and an
    // earlier case could hide a missing change. The text "before" shows whether the call wrote to
    // the label.
    BrioCalibration page;
    page.form().lblInstructions->setText(QStringLiteral("before"));
    page.showDialPosition(c.deviceMode, c.dialTarget);
    EXPECT_EQ(page.devicePicture(), &(page.*c.device)());
    EXPECT_EQ(page.targetPicture(), &(page.*c.target)());
    EXPECT_EQ(page.form().lblInstructions->text(), c.text.isNull() ? QStringLiteral("before") : c.text);
    // The page offers no accessor for the current arrow, so only this pixel comparison proves that
    // the right one, or none, was painted.
    EXPECT_EQ(shown(page), composed((page.*c.device)(), (page.*c.target)(), c.arrow ? &(page.*c.arrow)() : nullptr));
  }
}

TEST(BrioCalibration, UnknownModeAndTargetKeepWhatIsShownAndAddNoArrow) {
  BrioCalibration page;
  // Sets pictures that differ from those of a new page, so that keeping them can be told apart
  // from falling back to the start state.
  page.showDialPosition(1, 3);  // emissive picture, ambient target
  page.form().lblInstructions->setText(QStringLiteral("kept"));
  page.showDialPosition(9, 7);
  EXPECT_EQ(page.devicePicture(), &page.emissivePicture());
  EXPECT_EQ(page.targetPicture(), &page.ambientTarget());
  EXPECT_EQ(page.form().lblInstructions->text(), QStringLiteral("kept"));
  EXPECT_EQ(shown(page), composed(page.emissivePicture(), page.ambientTarget(), nullptr));
  // An unknown mode towards calibrate turns from below.
  page.showDialPosition(9, 0);
  EXPECT_EQ(page.form().lblInstructions->text(), kTurnToCalibrate);
  EXPECT_EQ(shown(page), composed(page.emissivePicture(), page.calibrateTarget(), &page.arrowCalibrateFromBelow()));
}

TEST(BrioCalibration, ResizeShowsThePlainDevicePictureScaled) {
  BrioCalibration page;
  // Leaves a target and an arrow painted over the emissive picture; the comparison below holds
  // only if the resize replaces that with the bare device picture.
  page.showDialPosition(1, 0);
  page.resize(800, 900);
  page.show();
  // Qt holds back resize events while a widget is hidden, so this second size, set after show,
  // makes sure a resize reaches the visible page.
  page.resize(820, 900);
  QSize target = page.form().brioCalReflWidget->contentSize();
  // The same rule as in showScaled: if either side is too small, both are replaced, not just the
  // short one.
  if (target.width() < 350 || target.height() < 200) target = QSize(350, 200);
  const QImage expected = page.emissivePicture()
                              .scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              .toImage()
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(shown(page), expected);
  EXPECT_GE(page.pictureLabel()->pixmap()->width(), 350);
}

TEST(BrioPictures, ScaledForAtLeast350By200) {
  BrioCalibration page;
  // The area is the box the picture is fitted into, not the resulting size. Content of 300 x 250
  // is tall enough but too narrow, so the box becomes 350 x 200 and the larger height is given up
  // as well. Exactly 350 x 200 is still accepted as it is.
  const struct {
    QSize content;
    QSize area;
  } cases[] = {{{400, 150}, {350, 200}}, {{300, 250}, {350, 200}}, {{349, 199}, {350, 200}},
               {{350, 200}, {350, 200}}, {{640, 480}, {640, 480}}};
  for (const auto& c : cases) {
    SizedContainer container(c.content);
    QLabel label;
    const QPixmap scaled = handheldpages::showScaled(page.calibratePicture(), &container, &label);
    // QSize::scaled works out the fitted size with the picture's proportions, so the expected
    // value holds for any picture size.
    EXPECT_EQ(scaled.size(), page.calibratePicture().size().scaled(c.area, Qt::KeepAspectRatio))
        << c.content.width() << "x" << c.content.height();
  }
}

TEST(BrioInstructions, FormPictureAndText) {
  BrioInstructions page;
  EXPECT_EQ(page.objectName(), QStringLiteral("BrioInstructionWidget"));
  // The name of the nearest class with its own meta-object: the page declares none, so QWidget
  // answers. The measurement view below reports MeasurementViewBase for the same reason.
  EXPECT_STREQ(page.metaObject()->className(), "QWidget");
  BrioInstructionWidget& ui = page.form();
  EXPECT_EQ(ui.brioMeasureReflWidget->minimumSize(), QSize(350, 200));
  EXPECT_EQ(ui.brioMeasureReflWidget->contentWidget(), page.pictureLabel());
  EXPECT_TRUE(ui.secondDisplayInstructionsLabel->text().startsWith(
      QStringLiteral("Please make sure the test chart is dry before starting.\n\nUse the clip")));
  EXPECT_TRUE(ui.secondDisplayInstructionsLabel->text().contains(QStringLiteral("Position the ZaDav over")));
  ASSERT_FALSE(page.picture().isNull());
  EXPECT_GE(page.picture().width(), 350);
  EXPECT_GE(page.picture().height(), 200);
  page.resize(600, 700);
  page.show();
  // Scaled with its aspect kept into at least 350 x 200.
  ASSERT_NE(page.pictureLabel()->pixmap(), nullptr);
  const QSize shownSize = page.pictureLabel()->pixmap()->size();
  // Keeping the aspect makes one side fill the box while the other may fall short, so only one of
  // the two limits has to be met.
  EXPECT_TRUE(shownSize.width() >= 350 || shownSize.height() >= 200) << shownSize.width() << "x" << shownSize.height();
  // A size fitted into itself stays unchanged only if it already has the picture's proportions, so
  // this checks the aspect without knowing the box.
  EXPECT_EQ(shownSize, page.picture().size().scaled(shownSize, Qt::KeepAspectRatio));
}

TEST(BrioMeasurementView, LaysOutTheCommonPageWithoutCalibrationAndNeverRegisters) {
  // The workflow type and the strings are set up before the view is constructed, so its
  // constructor already finds them.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  StringsFactory::instance()->loadStrings();
  TestChartInfo chart;
  MeasurementModel model(nullptr, &chart);
  {
    // The inner block destroys the view before the chart and model it was given, and before the
    // final lookup.
    ConcreteBrioView view(&model);
    EXPECT_STREQ(view.metaObject()->className(), "MeasurementViewBase");
    EXPECT_NE(dynamic_cast<ZaDavDeviceStatusControl*>(view.statusPanel()), nullptr);
    EXPECT_NE(dynamic_cast<BrioInstructions*>(view.instructionsWidget()), nullptr);
    // The page has no calibration widget, so code that handles these views must expect null here.
    EXPECT_EQ(view.calibrationWidget(), nullptr);
    EXPECT_NE(view.scene(), nullptr);
    EXPECT_FALSE(view.supportsDualScan());
    EXPECT_FALSE(view.supportsM3Modes());
    // The callbacks answer with nothing.
    view.deviceControllerStepChanged(nullptr, 4);
    // The null controllers are part of the test: a handler that began to use its controller would
    // fail here.
    view.deviceControllerError(nullptr, 28);
    view.deviceControllerDidBeginMeasurement(nullptr, true);
    view.on_calibrateButton_clicked();
    // Showing and hiding run the page's event handlers, so a controller registered by them would
    // be found by the check that follows.
    view.show();
    view.hide();
  }
  // The instrument is not offered, so no page finds its controller.
  EXPECT_EQ(KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierColorBrio()), nullptr);
}
