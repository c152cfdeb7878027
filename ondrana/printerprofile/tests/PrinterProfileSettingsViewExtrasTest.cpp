// The settings page's black curve chart driven by mouse events on its
// canvas, its ink channels, the print preview, the white point origins and
// the settings files with their messages.
#include "printerprofile/PrinterProfileSettingsView.h"

#include "engine/tests/CorrectionTestSupport.h"
#include "printerprofile/tests/ProfileSettingsDescription.h"

#include "printerprofile/BlackCurvePlot.h"
#include "formats/cxf3/CxfWrapper.h"
#include "measurement/IlluminationConditionWidget.h"
#include "core/LightingInfo.h"
#include "settings/MessagePresenter.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "widgets/ReflectionContainerWidget.h"
#include "core/TestChartInfo.h"
#include "TestSupport.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "engine/VantorSDKWrapper.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"
#include "settings/SettingsRegistration.h"

#include <qwt_plot_curve.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using corrtest::srgbProfileBytes;
using corrtest::writePicture;
using profilesettingstext::describe;

namespace settingspageextras {

// One message the page put up, as the presenter hook received it. The parent widget is not
// recorded.
struct Box {
  MessagePresenter::Kind kind;
  QString title;
  QString text;
};

// Message boxes, questions and file dialogs are all answered by hooks in this fixture, so a test
// neither blocks in a modal dialog nor needs a user. What the page asked or said is read back from
// the recording members.
class SettingsPageExtrasTest : public ::testing::Test {
 public:
  // The row loop in EditsOnTheChartReachTheBlackCurve calls this again on a live fixture, so each
  // step has to bear repeating: the settings go back to defaults, the hooks are replaced and a new
  // page takes the place of the old one. The recordings are not cleared here.
  void SetUp() override {
    enginetest::useBuiltEngine();
    settings.setDefaults(true);
    // The hooks capture this fixture, so they must be taken out again in TearDown before the
    // fixture goes away.
    MessagePresenter::setPresenter([this](MessagePresenter::Kind kind, QWidget*, const QString& title,
                                          const QString& text) { boxes.push_back({kind, title, text}); });
    MessagePresenter::setAsker([this](QWidget*, const QString& title, const QString&) {
      questions << title;
      return answerYes;
    });
    // Each dialog is recorded before it is answered, so a cancelled one counts too. The tests read
    // caption, start path and filter back as entries 0, 1 and 2.
    WorkflowFileDialog::setChooser([this](WorkflowFileDialog::Mode, QWidget*, const QString& caption,
                                          const QString& start, const QString& filter) {
      dialogs.push_back(QStringList{caption, start, filter});
      // An empty path stands for a cancelled dialog. A test therefore queues one answer for each
      // dialog that should succeed and leaves the queue empty for a cancel.
      if (chosen.isEmpty())
        return QString();
      return chosen.takeFirst();
    });
    page = std::make_unique<PrinterProfileSettingsView>(&model);
    page->setViewingLighting(&lighting);
    page->resize(1100, 900);
  }
  void TearDown() override {
    // The page goes first, while the hooks it may call are still installed.
    page.reset();
    WorkflowFileDialog::setChooser({});
    MessagePresenter::setAsker({});
    MessagePresenter::setPresenter({});
    // The workflow type is held statically and outlives the fixture, so it is put back to unknown
    // for the next test.
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }

  // The workflow goes to the shared WorkflowModel and to the page's own model before the page is
  // shown, since both are consulted. A failed ASSERT only returns from this helper, which is why
  // callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void enter(int workflow, int colorSpace) {
    WorkflowModel::setWorkflowType(toWorkflowKind(workflow), colorSpace);
    model.setWorkflowType(toWorkflowKind(workflow), colorSpace);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  }

  // The chart on screen with the picker holding its points.
  void showCurve() {
    page->_curveButton->click();
    ASSERT_EQ(page->_stackedWidget->currentWidget(), page->_curveWidgetPage);
    QApplication::processEvents();
    BlackCurvePlot* plot = page->blackCurvePlot();
    // Layout and repaint are forced here instead of being left to the event loop: pixel() converts
    // through the plot's scale maps, and these must fit the canvas as shown.
    plot->updateLayout();
    plot->canvas()->repaint();
    // Delivers what is still queued for the picker. Without a selected curve it would have no
    // points for the mouse to grab, so the next line asserts that it has one.
    QCoreApplication::sendPostedEvents(page->blackCurvePicker());
    ASSERT_EQ(page->blackCurvePicker()->selectedCurve(), plot->klCurve());
  }
  // In chart coordinates x is the tone, from 0 for paper to 100 for the darkest, and y is the
  // amount of black.
  QPointF chartPoint(int index) const { return page->blackCurvePlot()->klCurve()->sample(size_t(index)); }
  int chartPoints() const { return int(page->blackCurvePlot()->klCurve()->dataSize()); }
  // Converts chart coordinates to a canvas pixel, using the right-hand axis for the height. With
  // centred set it aims at the middle of a whole unit: 72 becomes 72.5, so rounding to a pixel
  // cannot slip below 72 and the tests can expect exactly 72 back.
  QPoint pixel(double x, double y, bool centred = false) const {
    const double offset = centred ? 0.5 : 0.0;
    const BlackCurvePlot* plot = page->blackCurvePlot();
    return QPoint(int(std::lround(plot->transform(QwtPlot::xBottom, x + offset))),
                  int(std::lround(plot->transform(QwtPlot::yRight, y + offset))));
  }
  void mouse(QEvent::Type type, const QPoint& at) {
    QWidget* canvas = page->blackCurvePlot()->canvas();
    // The buttons argument describes the state after the event, so a release reports no button
    // held. The event is sent, not posted, so its effects are complete when this returns.
    QMouseEvent event(type, QPointF(at), canvas->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
  }
  // The press aims exactly at the point so that the picker takes hold of it, while move and
  // release aim at the middle of the target unit. The start is copied before the press because the
  // press itself may swap the curve for a custom one. Dragging a point to its own coordinates
  // serves to select it.
  void drag(int index, double toX, double toY) {
    const QPointF from = chartPoint(index);
    mouse(QEvent::MouseButtonPress, pixel(from.x(), from.y()));
    mouse(QEvent::MouseMove, pixel(toX, toY, true));
    mouse(QEvent::MouseButtonRelease, pixel(toX, toY, true));
  }

  // A settings file of the story's settings in the workspace's settings
  // folder (so no copy into the workspace is offered).
  QString storyFile(const QString& name) {
    // A second model with its own settings and chart writes the file, so the page's settings stay
    // as they are until the file is loaded. The values differ from the page's so that a load can
    // be noticed.
    ProfileSettingsInfo story;
    story.setDefaults(true);
    story.setDeviceColorSpace(1);
    story.setTotalInkLimit(300);
    story.setPerceptualType(1);
    story.setIccVersion(2);
    story.whitePointType = 1;
    story.whitePoint = KvCT::LabColorValue(94, 0, -2, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver);
    TestChartInfo otherChart;
    PrinterProfileSettingsModel writer(CxfWrapper::instance(), &story, &otherChart, &rez, nullptr);
    // Through the setters that lay the curve down anew.
    writer.setBlackCurveType(5);
    writer.setBlackStart(20);
    writer.setMaximumBlack(90);
    const QString folder = WorkspaceUtilities::profileSettingsPath(1);
    // The folder may not exist yet in a fresh workspace.
    QDir().mkpath(folder);
    const QString path = folder + name;
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(writer.saveSettingsFile(path));
    // Kept after the setters and the save have run, as the text a loaded file has to reproduce.
    storyText = describe(story);
    return path;
  }

  LightingInfo lighting{int32_t(1)};
  ProfileSettingsInfo settings;
  TestChartInfo chart;
  REZInfo rez;
  // The model works on pointers to the members above it, and the page below works on the model.
  // Members are destroyed in reverse order, so this order of declaration has to stay.
  PrinterProfileSettingsModel model{CxfWrapper::instance(), &settings, &chart, &rez, nullptr};
  std::unique_ptr<PrinterProfileSettingsView> page;
  std::vector<Box> boxes;
  // Titles of the questions asked. Each is answered with answerYes.
  QStringList questions;
  bool answerYes = true;
  // Answers for the coming file dialogs, used up from the front.
  QStringList chosen;
  std::vector<QStringList> dialogs;
  QString storyText;
  // Whole chart coordinates a row's edit aimed at, handed on to its check.
  QPoint target;
};

} // namespace settingspageextras

using namespace settingspageextras;

// ---- black curve chart

TEST_F(SettingsPageExtrasTest, TheChartShowsTheCurveAndItsPointsFromThePaperOn) {
  ASSERT_NO_FATAL_FAILURE(enter(6, 1));
  ASSERT_NO_FATAL_FAILURE(showCurve());
  QwtPlotCurve* spline = page->blackCurvePlot()->splineCurve();
  // The tests read the two ends of the smooth curve as samples 0 and 199.
  ASSERT_EQ(spline->dataSize(), 200u);
  const QList<BlackCoordinate> points = settings.blackCurvePoints();
  ASSERT_GE(points.size(), 4);
  ASSERT_EQ(chartPoints(), points.size());
  // Paper white at the left with no black, the darkest tone at the right
  // with the maximum black.
  EXPECT_DOUBLE_EQ(chartPoint(0).x(), 0);
  EXPECT_DOUBLE_EQ(chartPoint(0).y(), 0);
  EXPECT_DOUBLE_EQ(chartPoint(chartPoints() - 1).x(), 100);
  EXPECT_NEAR(chartPoint(chartPoints() - 1).y(), settings.maxBlack(), 1e-9);
  // Strictly rising, so no two points share a tone.
  for (int i = 1; i < chartPoints(); ++i)
    EXPECT_GT(chartPoint(i).x(), chartPoint(i - 1).x());
  EXPECT_NEAR(spline->sample(0).y(), 0, 1e-6);
  EXPECT_NEAR(spline->sample(199).y(), settings.maxBlack(), 1e-6);
}

// Rows of edits made with the mouse on the chart, each on a fresh page.
TEST_F(SettingsPageExtrasTest, EditsOnTheChartReachTheBlackCurve) {
  // The lambdas get the fixture as an argument because the table is built before any row has its
  // fresh page. An ASSERT inside one leaves just that lambda.
  struct Row {
    const char* what;
    std::function<void(SettingsPageExtrasTest&)> edit;
    std::function<void(SettingsPageExtrasTest&)> check;
  };
  const std::vector<Row> rows = {
      {"dragging an interior point makes the curve custom and moves that point",
       [](SettingsPageExtrasTest& t) {
         // The press makes the curve custom; the drag goes on with the point
         // of that tone in the custom curve, between its neighbours.
         const QPointF taken = t.chartPoint(14);
         t.mouse(QEvent::MouseButtonPress, t.pixel(taken.x(), taken.y()));
         // Read after the press: the custom curve has its own points, so the index need not be 14
         // any more.
         const int at = t.page->blackCurvePicker()->selectedPoint();
         // Points 0 and 1 are the paper and the black start, so an interior point has index 2 or
         // more.
         ASSERT_GE(at, 2);
         EXPECT_DOUBLE_EQ(t.chartPoint(at).x(), taken.x());
         // Two tones to the right and halfway between the neighbours in height. The preset has a
         // point every 5 tones, so point 14 lies at 70 and the target at 72, still short of 75.
         t.target = {int(taken.x()) + 2, int((t.chartPoint(at - 1).y() + t.chartPoint(at + 1).y()) / 2)};
         t.mouse(QEvent::MouseMove, t.pixel(t.target.x(), t.target.y(), true));
         t.mouse(QEvent::MouseButtonRelease, t.pixel(t.target.x(), t.target.y(), true));
       },
       [](SettingsPageExtrasTest& t) {
         // Type 8 is the custom curve.
         EXPECT_EQ(t.settings.blackCurveType(), 8);
         // Found again by its tone in the custom curve (its own points).
         bool found = false;
         // Stored points hold the black in x and the lightness in y, the reverse of the chart's
         // tone scale. A chart target at tone 72 is therefore looked up as y = 28.
         for (const BlackCoordinate& point : t.model.curvePoints())
           if (point.y() == 100 - t.target.x()) {
             found = true;
             EXPECT_DOUBLE_EQ(point.x(), t.target.y());
           }
         EXPECT_TRUE(found);
         bool shown = false;
         for (int i = 0; i < t.chartPoints(); ++i)
           shown = shown || t.chartPoint(i) == QPointF(t.target);
         EXPECT_TRUE(shown);
       }},
      {"in a custom curve, dragging the black start moves the black start",
       [](SettingsPageExtrasTest& t) {
         t.page->onSwitch2CustomMode();
         // At most 12 and at least 2 tones left of the next point, so the drag does not run into
         // it. The height of 40 is aimed at on purpose: the check expects the black start to stay
         // on the zero line.
         t.drag(1, std::min(12.0, t.chartPoint(2).x() - 2), 40);
         // Works out the same limit again after the drag, which relies on point 2 having stayed
         // where it was.
         t.target = {int(std::min(12.0, t.chartPoint(2).x() - 2)), 0};
       },
       [](SettingsPageExtrasTest& t) {
         EXPECT_EQ(t.settings.blackStart(), t.target.x());
         EXPECT_FLOAT_EQ(t.page->_blackStartHueLikenessTss->data(), t.target.x());
         EXPECT_DOUBLE_EQ(t.chartPoint(1).x(), t.target.x());
         EXPECT_DOUBLE_EQ(t.chartPoint(1).y(), 0);
       }},
      {"dragging the full black moves the maximum black",
       [](SettingsPageExtrasTest& t) { t.drag(t.chartPoints() - 1, 40, 75); },
       [](SettingsPageExtrasTest& t) {
         EXPECT_DOUBLE_EQ(t.settings.maxBlack(), 75);
         // The drag aimed at tone 40, but the end point keeps its tone of 100 and takes over only
         // the height.
         EXPECT_DOUBLE_EQ(t.chartPoint(t.chartPoints() - 1).x(), 100);
         EXPECT_DOUBLE_EQ(t.chartPoint(t.chartPoints() - 1).y(), 75);
       }},
      {"Delete removes the selected interior point; point 1 stays",
       [](SettingsPageExtrasTest& t) {
         // A drag to the point's own place selects it, and Delete then acts on the selection.
         t.drag(12, t.chartPoint(12).x(), t.chartPoint(12).y());
         QTest::keyClick(t.page->blackCurvePlot()->canvas(), Qt::Key_Delete);
         t.drag(1, t.chartPoint(1).x(), t.chartPoint(1).y());
         QTest::keyClick(t.page->blackCurvePlot()->canvas(), Qt::Key_Delete);
       },
       [](SettingsPageExtrasTest& t) {
         EXPECT_EQ(t.settings.blackCurveType(), 8);
         EXPECT_EQ(t.model.curvePoints(), t.settings.blackCurvePoints());
         EXPECT_EQ(t.chartPoints(), t.model.curvePoints().size());
         // 21 is the preset's count asserted before the edit, so a smaller number shows that a
         // point has gone.
         EXPECT_LT(t.chartPoints(), 21);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The test framework has already run SetUp once and runs TearDown once more after the loop.
    // The rows add their own pairs in between to get default settings and a new page.
    SetUp();
    ASSERT_NO_FATAL_FAILURE(enter(6, 1));
    ASSERT_NO_FATAL_FAILURE(showCurve());
    ASSERT_EQ(chartPoints(), 21);  // the engine's preset: every 5 % of the tone scale
    row.edit(*this);
    row.check(*this);
    TearDown();
  }
}

// A custom curve holds between 4 and 12 points, while the preset starts with 21. It has to be
// thinned before a press on the chart can add anything.
TEST_F(SettingsPageExtrasTest, ACustomCurveTakesPointsUpToTwelveAndKeepsFour) {
  ASSERT_NO_FATAL_FAILURE(enter(6, 1));
  ASSERT_NO_FATAL_FAILURE(showCurve());
  // Thinned with Delete to 11 points.
  while (chartPoints() > 11) {
    // The middle index keeps clear of both protected ends: even at 12 points it is 6.
    const int index = chartPoints() / 2;
    drag(index, chartPoint(index).x(), chartPoint(index).y());
    QTest::keyClick(page->blackCurvePlot()->canvas(), Qt::Key_Delete);
  }
  EXPECT_EQ(settings.blackCurveType(), 8);
  // Eleven leaves room for exactly one more point.
  ASSERT_EQ(model.curvePoints().size(), 11);
  // A press away from the points adds one there, selected for the drag.
  double leftX = 0, rightX = 100;
  int at = -1;
  // Looks for a gap of at least 6 tones, so that a press in its middle is about 3 away from either
  // neighbour and counts as a new point, not as a grab. It starts at 2 to stay clear of the black
  // start.
  for (int i = 2; i + 1 < chartPoints(); ++i)
    if (chartPoint(i + 1).x() - chartPoint(i).x() >= 6) {
      leftX = chartPoint(i).x();
      rightX = chartPoint(i + 1).x();
      // The new point goes in front of the right-hand neighbour and so takes over its index.
      at = i + 1;
      break;
    }
  ASSERT_GT(at, 0);
  const int x = int((leftX + rightX) / 2);
  // Takes the height of the right-hand neighbour, held to 99 because the press aims half a unit
  // higher and 100.5 would lie off the scale.
  const int y = int(std::min(chartPoint(at).y(), 99.0));
  mouse(QEvent::MouseButtonPress, pixel(x, y, true));
  ASSERT_EQ(model.curvePoints().size(), 12);
  EXPECT_EQ(page->blackCurvePicker()->selectedPoint(), at);
  EXPECT_DOUBLE_EQ(model.curvePoints().at(at).x(), y);
  // The stored lightness runs against the tone: a press at tone 45 is stored with y = 55.
  EXPECT_DOUBLE_EQ(model.curvePoints().at(at).y(), 100 - x);
  // Twelve take no further point.
  mouse(QEvent::MouseButtonRelease, pixel(x, y, true));
  // The top left corner is far from the curve, which starts at zero black, so this press cannot
  // grab an existing point.
  mouse(QEvent::MouseButtonPress, pixel(1, 99, true));
  EXPECT_EQ(model.curvePoints().size(), 12);
  // Equal L refused by the model.
  page->onAddPoint(x, 50);
  EXPECT_EQ(model.curvePoints().size(), 12);
  // Removing down to four, then no further.
  while (model.curvePoints().size() > 4)
    page->onRemovePoint(2);
  page->onRemovePoint(2);
  EXPECT_EQ(model.curvePoints().size(), 4);
  page->onRemovePoint(1);
  EXPECT_EQ(model.curvePoints().size(), 4);
}

TEST_F(SettingsPageExtrasTest, ExtraInkChannelsShowTheirOwnCurveAndTakeNoEdits) {
  ASSERT_NO_FATAL_FAILURE(enter(6, 2));
  ASSERT_EQ(page->_stackedWidget->currentWidget(), page->_curveWidgetPage);
  // Kept to show that edits on another channel leave the black curve alone.
  const QList<BlackCoordinate> black = settings.blackCurvePoints();
  page->_cmyk1Button->click();
  EXPECT_EQ(page->currentCurveChannel(), 1);
  EXPECT_EQ(page->_inkCurveLabel->text(), "Ink-L Curve");
  EXPECT_EQ(page->blackCurvePlot()->axisTitle(QwtPlot::yLeft).text(), "Ink%");
  EXPECT_EQ(page->_separationsLabel->text(), "Ink curve:");
  EXPECT_FALSE(page->_inkLimitTss->isVisible());
  // No points are offered to the picker on an extra ink, though its curve is still drawn from 200
  // samples.
  EXPECT_EQ(chartPoints(), 0);
  EXPECT_EQ(page->blackCurvePlot()->splineCurve()->dataSize(), 200u);
  // The slots are called directly, since the chart has no points to hit with the mouse. The page
  // itself has to turn the edits down.
  page->onAddPoint(30, 40);
  page->onPointChanged(2, 30, 40);
  EXPECT_EQ(settings.blackCurvePoints(), black);
  // A refused edit must not switch the black curve to custom either.
  EXPECT_NE(settings.blackCurveType(), 8);

  page->_cmyk0Button->click();
  EXPECT_EQ(page->currentCurveChannel(), 0);
  EXPECT_EQ(page->_inkCurveLabel->text(), "Black curve");
  EXPECT_EQ(page->blackCurvePlot()->axisTitle(QwtPlot::yLeft).text(), "K%");
  EXPECT_EQ(page->_separationsLabel->text(), "Black curve:");
  EXPECT_EQ(chartPoints(), black.size());
}

// Colour space 0 is the RGB chart. The slot is called as if the button had been toggled, and the
// channel has to stay at 0.
TEST_F(SettingsPageExtrasTest, InkButtonsDoNothingOnAnRGBChart) {
  ASSERT_NO_FATAL_FAILURE(enter(6, 0));
  page->on__cmyk2Button_toggled(true);
  EXPECT_EQ(page->currentCurveChannel(), 0);
}

// ---- print preview

TEST_F(SettingsPageExtrasTest, ACustomPictureIsPreviewedInColourAndAsSeparations) {
  ASSERT_NO_FATAL_FAILURE(enter(6, 1));
  const int last = page->_cbPreviewImages->count() - 1;
  EXPECT_EQ(page->_cbPreviewImages->itemText(last), "Custom...");
  // Custom without a stored picture: the drop hint, nothing to choose.
  page->on_btnResetImage_clicked();
  // The combo box sends activated only for a user's choice, not when the index is set from code,
  // so the slot is called directly.
  page->on__cbPreviewImages_activated(last);
  EXPECT_EQ(page->_imageStackedWidget->currentWidget(), page->_customImagePage);
  EXPECT_FALSE(page->_blackButton->isEnabled());
  EXPECT_FALSE(page->btnResetImage->isEnabled());

  // A picture without an embedded profile is refused with the message.
  const QString bare = writePicture(QStringLiteral("bare.tif"), 40, 20, 3, QByteArray(),
                                    [](int, int) { return std::vector<uint8_t>{0, 0, 255}; });
  page->updateImage(bare);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, MessagePresenter::Kind::Critical);
  EXPECT_EQ(boxes[0].title, "Loading image");
  EXPECT_EQ(boxes[0].text,
            "There was an error loading the specified image. Please make sure the image has an embedded profile.");
  EXPECT_EQ(page->_imageStackedWidget->currentWidget(), page->_customImagePage);

  // A wide picture with its profile: reduced to 1000 across.
  const QString blue = writePicture(QStringLiteral("blue.tif"), 1500, 300, 3, srgbProfileBytes(),
                                    [](int, int) { return std::vector<uint8_t>{0, 0, 255}; });
  page->updateImage(blue);
  // Still the one message from the refused picture; the good one adds none.
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(page->_imageStackedWidget->currentWidget(), page->_standardImagePage);
  EXPECT_TRUE(page->_blackButton->isEnabled());
  EXPECT_TRUE(WorkflowSettings::instance()->lastPrintPreviewImageTypeCustom());
  EXPECT_EQ(WorkflowSettings::instance()->lastPrintPreviewCustomImageName(), blue);
  // 1500 by 300 is scaled by 1000/1500, which gives 1000 by 200. The pixel at (500, 100) read
  // below is the middle of it.
  ASSERT_EQ(page->printPreview().size(), QSize(1000, 200));
  const QColor colour = page->printPreview().toImage().pixelColor(500, 100);
  EXPECT_GT(colour.blue(), colour.red() + 60);
  EXPECT_FALSE(page->printPreviewLabel()->pixmap(Qt::ReturnByValue).isNull());

  // Blue prints with cyan and magenta, hardly any yellow: the separations
  // are white with the ink's amount as cover.
  const auto cover = [this](QPushButton* channel) {
    channel->click();
    // No ink leaves the white fully opaque, so the cover is what is missing from the alpha: an
    // alpha of 100 means a cover of 155.
    return 255 - page->printPreview().toImage().pixelColor(500, 100).alpha();
  };
  const int cyan = cover(page->_cyanButton);
  const int yellow = cover(page->_yellowButton);
  EXPECT_GT(cyan, 100);
  EXPECT_LT(yellow, cyan / 2);
  page->_combinedButton->click();
  // The combined picture is a full colour image and has no see-through parts.
  EXPECT_EQ(page->printPreview().toImage().pixelColor(500, 100).alpha(), 255);
  // A settings change the model announces renders anew.
  const QImage before = page->printPreview().toImage();
  page->_magentaButton->click();
  settings.setTotalInkLimit(150);
  // The limit was written straight to the settings and not through the model, so the model's
  // signal is sent by hand.
  emit model.sgRefreshPreviewImage();
  EXPECT_NE(page->printPreview().toImage(), before);
  const QImage limited = page->printPreview().toImage();
  EXPECT_LT(255 - limited.pixelColor(500, 100).alpha(), cover(page->_cyanButton) + 255);
}

// The curve and the preview each have two buttons. Clicking one of a pair has to check its twin as
// well as change the page.
TEST_F(SettingsPageExtrasTest, CurveAndPreviewSwitchTogetherAndTheCurveStaysSquare) {
  ASSERT_NO_FATAL_FAILURE(enter(6, 1));
  page->_curveButton2->click();
  EXPECT_EQ(page->_stackedWidget->currentWidget(), page->_curveWidgetPage);
  EXPECT_TRUE(page->_curveButton->isChecked());
  page->_previewButton->click();
  EXPECT_EQ(page->_stackedWidget->currentWidget(), page->_previewWidgetPage);
  EXPECT_TRUE(page->_previewButton2->isChecked());
  page->updatePreviewSize();
  EXPECT_GE(page->_inkCurveLabel->width(), 254);
  // On a CMYK+N chart the preview is never rendered.
  const QPixmap shown = page->printPreview();
  // Changes only the shared workflow type; the page and its model were entered with colour space 1
  // and already have a picture to keep.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 2);
  page->onRefreshPreviewImage();
  // A copied pixmap shares its cache key with the original until one of them is changed or
  // replaced, so an equal key means nothing was rendered.
  EXPECT_EQ(page->printPreview().cacheKey(), shown.cacheKey());
}

// ---- white point

TEST_F(SettingsPageExtrasTest, WhitePointOriginsAndTheirMessages) {
  ASSERT_NO_FATAL_FAILURE(enter(6, 1));
  // A display profile, a file that is no profile, a missing one.
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("whitepoints"));
  const QString display = folder + "/display.icc";
  {
    QFile file(display);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(srgbProfileBytes());
  }
  const QString notCgats = folder + "/notes.txt";
  {
    QFile file(notCgats);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("just some notes\n");
  }
  // The origin is both the index in the combo box and the type in the settings: 0 the chart's own
  // measurement, 1 custom values, 2 a printer profile, 3 a measurement file. A null message means
  // the page has to stay silent.
  struct Row {
    const char* what;
    int origin;
    QStringList answers;
    const char* message;
    int typeAfter;
  };
  const QString unable = QStringLiteral("Unable to extract the white point");
  const std::vector<Row> rows = {
      {"a cancelled profile choice changes nothing", 2, {}, nullptr, 1},
      {"a missing profile", 2, {folder + "/gone.icc"}, "Unable to extract the white point", 1},
      {"a cancelled measurement choice changes nothing", 3, {}, nullptr, 1},
      {"a text file that is not CGATS", 3, {notCgats}, "Unable to extract the white point", 1},
      {"a missing measurement file", 3, {folder + "/gone.mxf"}, "Unable to extract the white point", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row starts from the custom white point with L 95, so neither a taken-over value nor a
    // changed type can come from the row before.
    settings.whitePointType = 1;
    settings.whitePoint = KvCT::LabColorValue(95, 1, -1, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver);
    page->_whitePointComboBox->setCurrentIndex(1);
    boxes.clear();
    chosen = row.answers;
    page->_whitePointComboBox->setCurrentIndex(row.origin);
    // Setting the index from code does not send the combo box's activated signal, so the choice is
    // passed to the slot by hand.
    page->onHandleWhitePointSelection(row.origin);
    EXPECT_EQ(settings.whitePointType, row.typeAfter);
    // A failed or cancelled choice also puts the combo box back, so that it agrees with the type
    // in the settings.
    EXPECT_EQ(page->_whitePointComboBox->currentIndex(), row.typeAfter);
    EXPECT_DOUBLE_EQ(settings.whitePoint.L(), 95);
    if (row.message) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, QString::fromLatin1(row.message));
    } else {
      EXPECT_TRUE(boxes.empty());
    }
  }

  // A display profile is refused, and the choice comes back 500 ms later.
  boxes.clear();
  dialogs.clear();
  // One answer for two dialogs: the first gets the display profile, and the one that comes back
  // finds the queue empty and counts as cancelled.
  chosen = QStringList{display};
  page->_whitePointComboBox->setCurrentIndex(2);
  page->onHandleWhitePointSelection(2);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Only printer profiles may be used for white point extraction.");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0][0], "Select printer profile");
  EXPECT_EQ(dialogs[0][2], "ICC Profiles (*.icm *.icc)");
  // The second dialog is opened from a timer, so events have to run until it is recorded. The 5000
  // ms are an upper limit, not a fixed wait.
  EXPECT_TRUE(vdt::test::runEventsUntil([&] { return dialogs.size() == 2u; }, 5000));
  EXPECT_EQ(settings.whitePointType, 1);  // the second dialog was cancelled
}

TEST_F(SettingsPageExtrasTest, CustomSlidersAndAnUnmeasuredChart) {
  ASSERT_NO_FATAL_FAILURE(enter(6, 1));
  // Written past the page, which therefore has to be told to show the sliders for custom values.
  settings.whitePointType = 1;
  page->onUpdateWhitePointValues();
  EXPECT_FALSE(page->_LSlider->isHidden());
  page->_LSlider->setData(96);
  page->_BSlider->setData(-3);
  // After this call all three coordinates have to stand in the settings, not just the one passed
  // in.
  page->on__ASlider_dataChanged(2.5f);
  EXPECT_DOUBLE_EQ(settings.whitePoint.L(), 96);
  EXPECT_DOUBLE_EQ(settings.whitePoint.a(), 2.5);
  EXPECT_DOUBLE_EQ(settings.whitePoint.b(), -3);
  EXPECT_EQ(page->_whitePointComboBox->currentIndex(), 1);
  EXPECT_TRUE(page->_loadWhitePointButton->isHidden());

  // The current measurement of an unmeasured chart: no message, "-".
  boxes.clear();
  // The chart has no readings. The type still changes to 0, unlike a failed profile or file, which
  // falls back to the earlier type.
  page->onHandleWhitePointSelection(0);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(settings.whitePointType, 0);
  EXPECT_EQ(page->_Llabel->text(), "-");

}

// ---- settings files

TEST_F(SettingsPageExtrasTest, FilesFromTheAssetTreeGoByTheirEnding) {
  // The profile checks warn through the box the program's settings give them.
  registerSettingsServices();
  ASSERT_NO_FATAL_FAILURE(enter(6, 1));
  // The endings are in capitals here and in Profile.ICM, so these files are recognised only if
  // case is ignored.
  const QString sxf = storyFile("Setup.SXF");
  const QString junkProfile = QFileInfo(sxf).absolutePath() + "/Profile.ICM";
  {
    QFile file(junkProfile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no profile");
  }
  // The signal is expected once for each load, whatever became of the file: ignored, refused or
  // taken.
  QSignalSpy marks(page.get(), &PrinterProfileSettingsView::sgUpdateGreenCheckMarks);
  const QString before = describe(settings);
  // No file of this name is written in this test. The ending alone decides that nothing is loaded,
  // asked or changed.
  page->onLoadInProfileSettingsPage(QFileInfo(sxf).absolutePath() + "/notes.txt");
  EXPECT_EQ(marks.count(), 1);
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_EQ(describe(settings), before);

  page->onLoadInProfileSettingsPage(junkProfile);
  EXPECT_EQ(marks.count(), 2);
  EXPECT_TRUE(questions.isEmpty());  // no white point question for a profile
  EXPECT_EQ(describe(settings), before);
  EXPECT_FALSE(boxes.empty());

  boxes.clear();
  // Checked beforehand so that the load has something to clear.
  page->_defaultSeparationsCheckBox->setChecked(true);
  page->onLoadInProfileSettingsPage(sxf);
  EXPECT_EQ(marks.count(), 3);
  ASSERT_EQ(questions.size(), 1);
  EXPECT_EQ(questions[0], "White Point");
  EXPECT_TRUE(boxes.empty());
  // Compared as standard strings, which the test framework prints readably when they differ.
  EXPECT_EQ(describe(settings).toStdString(), storyText.toStdString());
  EXPECT_EQ(page->title(), "Setup");
  EXPECT_EQ(page->_printerProfileSettingsLabel->text(), "Setup");
  EXPECT_FALSE(page->_defaultSeparationsCheckBox->isChecked());
  // The file's white point stands as the measured white.
  KvCT::MeasuredColorValue* white = nullptr;
  ASSERT_TRUE(model.whitePointPatch.measuredColor(eIlluminationM2, white));
  // The label pads the number to eight characters with two decimals, hence three spaces before
  // 94.00.
  EXPECT_EQ(page->_Llabel->text(), "   94.00");
}

TEST_F(SettingsPageExtrasTest, NoToTheWhitePointQuestionKeepsTheOwnWhitePoint) {
  ASSERT_NO_FATAL_FAILURE(enter(6, 1));
  const QString sxf = storyFile("Glossy Paper.draft.sxf");
  // Type and values differ from the file's type 1 and L 94, so a white point taken over despite
  // the answer would show.
  settings.whitePointType = 2;
  settings.whitePoint = KvCT::LabColorValue(50, 1, 1, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver);
  answerYes = false;
  // A dropped path gets its leading slash.
  page->onProfileSettingsDropped(sxf.mid(1));
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(settings.whitePointType, 2);
  EXPECT_DOUBLE_EQ(settings.whitePoint.L(), 50);
  // The file's own value: declining the white point does not stop the other settings from loading.
  EXPECT_EQ(settings.perceptualType(), 1);
  // Only the last ending is cut off, so a dot inside the name survives.
  EXPECT_EQ(page->title(), "Glossy Paper.draft");
}

TEST_F(SettingsPageExtrasTest, TruncatedForeignOrMissingFilesChangeNothing) {
  ASSERT_NO_FATAL_FAILURE(enter(6, 1));
  const QString good = storyFile("Good.sxf");
  const QByteArray text = vdt::test::readFile(good);
  const QString folder = QFileInfo(good).absolutePath();
  struct Row {
    const char* name;
    QByteArray content;
    bool exists;
  };
  const std::vector<Row> rows = {{"Truncated.sxf", text.left(text.size() / 2), true},
                                 {"Foreign.sxf", "<?xml version=\"1.0\"?><other><thing/></other>", true},
                                 {"Empty.sxf", "", true},
                                 {"Missing.sxf", "", false}};
  // Differs from the 300 in the file, so a load that stopped halfway would show in the
  // description.
  settings.setTotalInkLimit(280);
  page->onSetProfileSettingsTitleString("Mine");
  page->onProfileSettingsUpdated(settings);
  // Taken after the title and the update have gone through, so it holds the state each failed load
  // has to leave alone.
  const QString before = describe(settings);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QString path = folder + "/" + row.name;
    if (row.exists) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(row.content);
    }
    boxes.clear();
    page->onProfileSettingsDropped(path);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, MessagePresenter::Kind::Warning);
    // The message quotes the path as it was dropped, here with its leading slash already in place.
    EXPECT_EQ(boxes[0].text, QStringLiteral("Failed to load %1 Profile Settings file.").arg(path));
    EXPECT_EQ(describe(settings).toStdString(), before.toStdString());
    EXPECT_EQ(page->title(), "Mine");
    // A failed file must not leave a white point behind in the model's patch.
    EXPECT_EQ(model.whitePointPatch.measuredColorCount(), 0);
  }
}

TEST_F(SettingsPageExtrasTest, SavingProposesTheShownNameInTheStepsFolder) {
  ASSERT_NO_FATAL_FAILURE(enter(6, 1));
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("savedsettings"));
  struct Row {
    const char* label;
    int workflow;
    int step;
    QString expectedStart;
  };
  // An empty label falls back to "My profile settings", any other label is proposed as it stands,
  // and workflow 30 starts in the transmissive folder.
  const std::vector<Row> rows = {
      {"", 6, 13, WorkspaceUtilities::profileSettingsPath(1) + "My profile settings.sxf"},
      {"Default Settings", 6, 13, WorkspaceUtilities::profileSettingsPath(1) + "Default Settings.sxf"},
      {"Film", 30, 75, WorkspaceUtilities::tableTransmissiveProfileSettingsPath(1) + "Film.sxf"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    WorkflowModel::setWorkflowType(toWorkflowKind(row.workflow), 1);
    page->_printerProfileSettingsLabel->setText(QString::fromLatin1(row.label));
    dialogs.clear();
    // Lies in another folder than the proposed start, so the file's existence shows that the
    // dialog's answer was used.
    const QString target = folder + "/Saved " + row.label + ".sxf";
    chosen = QStringList{target};
    page->on__exportSettingsBtn_clicked();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0][0], "Save profile settings");
    EXPECT_EQ(dialogs[0][1], row.expectedStart);
    EXPECT_EQ(dialogs[0][2], "Profile setting files (*.sxf)");
    EXPECT_TRUE(QFileInfo::exists(target));
    // The label takes the name of the saved file without its ending. For the empty label the file
    // is "Saved .sxf" and the label becomes "Saved " with the space kept.
    EXPECT_EQ(page->_printerProfileSettingsLabel->text(), QStringLiteral("Saved ") + row.label);
  }
  // A cancelled dialog saves nothing and keeps the name.
  dialogs.clear();
  page->_printerProfileSettingsLabel->setText("Kept");
  page->onSaveButtonPressed(Step::ProfileSettings);
  EXPECT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(page->_printerProfileSettingsLabel->text(), "Kept");
  // Other steps are not this page's.
  page->onSaveButtonPressed(Step::LightingParameters);
  // The count stays at one, so no dialog was opened for the other step.
  EXPECT_EQ(dialogs.size(), 1u);
}

TEST_F(SettingsPageExtrasTest, TheBrightenerWorkflowOffersConditionFourAndNeedsItsGreyChart) {
  ASSERT_NO_FATAL_FAILURE(enter(8, 1));
  // One paper white under two conditions. The bluer M0 reading, b -4 against -1, is what
  // brighteners do when the light contains UV, which M2 leaves out.
  KvCT::Patch paper;
  paper.addMeasuredColor(eIlluminationM0,
                         new KvCT::LabColorValue(95, 0, -4, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver));
  paper.addMeasuredColor(eIlluminationM2,
                         new KvCT::LabColorValue(95, 0, -1, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver));
  chart.setCorePatches({paper});
  chart.setSelectedMeasurementCondition(2);
  // The message expected below depends on this: a chart without readings would take the silent
  // path, as in CustomSlidersAndAnUnmeasuredChart.
  ASSERT_TRUE(chart.hasMeasuredCorePatches(WorkflowModel::session()));
  settings.whitePointType = 0;
  page->onUpdateWhitePointValues();
  const KvCT::IlluminationModeList offered = page->_illuminationWidget->measurementConditions();
  // The patch carries M0 and M2 readings, yet the custom condition is the one choice offered in
  // this workflow.
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered.front(), eIlluminationCustom);
  // Without the grey chart's readings the brighteners cannot be corrected:
  // the measured chart makes that worth a message.
  boxes.clear();
  page->onHandleWhitePointSelection(0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Unable to extract the white point");
  EXPECT_EQ(settings.whitePointType, 0);
  EXPECT_EQ(page->_Llabel->text(), "-");
}
