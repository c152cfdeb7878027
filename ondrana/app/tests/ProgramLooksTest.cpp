// The display program's looks as the bundle starts it, with the simulated
// colorimeter attached: every style word a widget carries names a rule of
// the program's style sheet, every style sheet a widget carries parses, and
// every picture a rule, a button or a label asks for exists and loads. The
// widgets walked are all those of the running program once the profiling
// workflow has shown each of its steps and the colorimeter's full-screen
// pages have been made by the program's own page factory. Then the step
// buttons' pictures and words, and the texts of the display steps, which
// show whole, as does the display profile's results page at the size the
// window opens at; and the buttons that carry a word draw as buttons while
// the workflow class's picture buttons stay bare.

#include "app/tests/ProgramRunSupport.h"
#include "ShownWhole.h"

#include "display/BaseDeviceView.h"
#include "display/MultipleDisplaySelectorWidget.h"
#include "uniformity/DisplayUniformityResultsView.h"
#include "settings/DeviceSettings.h"
#include "app/DisplayDeviceFactory.h"
#include "displayprofile/DisplayIccProfileView.h"
#include "settings/DisplaySelector.h"
#include "instruments/DisplayTechnologyInfo.h"
#include "app/Customization.h"
#include "app/LandingsView.h"
#include "settings/MessagePresenter.h"
#include "displayhardware/AdvancedEditorView.h"
#include "patchsets/PatchSetEditorForm.h"
#include "patchsets/PatchSetForm.h"
#include "printerprofile/REZParametersForm.h"
#include "widgets/KvDReconnectWidget.h"
#include "formats/cgats/IDEAllianceOptionsInfo.h"
#include "widgets/IDEAllianceOptionsDialog.h"
#include "widgets/ImagePatchSetModel.h"
#include "widgets/ImagePatchSetView.h"
#include "widgets/KvShrinkWidget.h"
#include "widgets/SpotColorPatchSetModel.h"
#include "widgets/SpotColorPatchSetView.h"
#include "TestPictures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace {

using programrun::currentStep;
using programrun::run;
using programrun::settleUntil;

// The landing page's default display instrument set to the attached
// colorimeter, as the user picks it, and the profiling workflow walked
// through all its steps so that each step's page has been made and shown.
void showEveryProfilingStep(MainFrame& frame) {
  ASSERT_TRUE(settleUntil([] { return gLandingsView && currentStep() == 2; }));
  auto* instruments = gLandingsView->findChild<QComboBox*>(QStringLiteral("cboDefaultDisplayDevice"));
  ASSERT_NE(instruments, nullptr);
  const int colorimeter = instruments->findData(kQeDisplayDeviceName);
  ASSERT_GE(colorimeter, 0);
  instruments->setCurrentIndex(colorimeter);
  auto* profiling = frame.findChild<QAbstractButton*>(QStringLiteral("btnDisplayProfiling"));
  auto* next = frame.findChild<QAbstractButton*>(QStringLiteral("_nextButton"));
  ASSERT_TRUE(profiling && next);
  ASSERT_TRUE(settleUntil([&] { return profiling->isEnabled(); }));
  profiling->click();
  ASSERT_TRUE(settleUntil([] { return currentStep() == 16; }));
  for (int step = 17; step <= 20; ++step) {
    next->click();
    ASSERT_TRUE(settleUntil([step] { return currentStep() == step; })) << step;
  }
}

// The full-screen pages of a run, made by the program's own factory for the
// connected colorimeter.
void makeFullScreenPages(MainFrame& frame) {
  auto* factory = frame.pages().displayDeviceFactory.data();
  ASSERT_NE(factory, nullptr);
  ASSERT_TRUE(settleUntil([&] { return factory->isDefaultDeviceConnected(); }));
  EXPECT_NE(factory->createInstructionPageView(), nullptr);
  EXPECT_NE(factory->createDiffuserInstructionsView(), nullptr);
  EXPECT_NE(factory->createWhitePointView(), nullptr);
  EXPECT_NE(factory->createPreCalBrightnessView(), nullptr);
  EXPECT_NE(factory->createPreCalContrastView(), nullptr);
  EXPECT_NE(factory->createContrastClipTestView(), nullptr);
  EXPECT_NE(factory->createMeasureTestPatchesView(), nullptr);
  EXPECT_NE(factory->createAmbientPageView(), nullptr);
  EXPECT_NE(factory->createFlarePageView(), nullptr);
  factory->clearCurrentPage();
}

// A widget's style sheet that is one style word rather than rules.
bool isStyleWord(const QString& sheet) {
  static const QRegularExpression word(QStringLiteral("^[A-Za-z0-9_-]+$"));
  return word.match(sheet.trimmed()).hasMatch();
}

// The program's style sheet without its comments.
QString programStyleSheet() {
  QString sheet = qApp->styleSheet();
  sheet.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
  return sheet;
}

// Style word -> the type selectors of the rules that select by it ("" for
// a rule without a type, "*" for the universal one).
std::multimap<QString, QString> styleWordRules(const QString& sheet) {
  std::multimap<QString, QString> rules;
  static const QRegularExpression selector(
      QStringLiteral("([A-Za-z_][A-Za-z0-9_]*|\\*)?\\[styleSheet=\"([^\"]*)\"\\]"));
  for (auto it = selector.globalMatch(sheet); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    rules.emplace(match.captured(2), match.captured(1));
  }
  return rules;
}

bool ruleSelects(const std::multimap<QString, QString>& rules, const QWidget& widget, const QString& word) {
  const auto range = rules.equal_range(word);
  for (auto it = range.first; it != range.second; ++it)
    if (it->second.isEmpty() || it->second == QLatin1String("*") || widget.inherits(it->second.toLatin1().constData()))
      return true;
  return false;
}

// The pictures a style sheet asks for, url(...) with or without quotes.
QStringList sheetPictures(const QString& sheet) {
  QStringList pictures;
  static const QRegularExpression url(QStringLiteral("url\\(\\s*[\"']?([^\"')]+)[\"']?\\s*\\)"));
  for (auto it = url.globalMatch(sheet); it.hasNext();)
    pictures << it.next().captured(1).trimmed();
  return pictures;
}

bool pictureLoads(const QString& path) {
  QImageReader reader(path);
  return !reader.read().isNull();
}

// The style sheet parser's complaints while the program runs; other
// messages go on to the handler before.
QStringList cssWarnings;
QtMessageHandler earlierHandler = nullptr;
void collectCssWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && (message.contains(QLatin1String("Could not parse stylesheet")) ||
                                message.startsWith(QLatin1String("QCssParser")))) {
    cssWarnings << message;
    return;
  }
  if (earlierHandler)
    earlierHandler(type, context, message);
}

// Whether Qt's own parser takes a style sheet whole: a widget made to carry
// it and polished.
bool sheetParses(const QString& sheet) {
  const int before = cssWarnings.size();
  QWidget probe;
  probe.setStyleSheet(sheet);
  probe.ensurePolished();
  return cssWarnings.size() == before;
}

// The picture a label was given, or null when it shows none: only the
// pointer form tells a picture that did not load from no picture.
const QPixmap* labelPicture(const QLabel& label) {
  QT_WARNING_PUSH
  QT_WARNING_DISABLE_DEPRECATED
  return label.pixmap();
  QT_WARNING_POP
}

QString describe(const QWidget* widget) {
  QStringList chain;
  for (const QWidget* w = widget; w && chain.size() < 4; w = w->parentWidget())
    chain << QStringLiteral("%1(%2)").arg(QLatin1String(w->metaObject()->className()), w->objectName());
  return chain.join(QLatin1String(" < "));
}

// What the walk over the widgets found wrong, and how much it looked at.
struct LookAudit {
  std::multimap<QString, QString> rules;
  QSet<QString> checkedSheets;
  QStringList faults;
  int words = 0;
  int sheets = 0;
  int pictures = 0;

  // The program's style sheet: it parses and its pictures load.
  void checkProgramSheet(const QString& sheet) {
    rules = styleWordRules(sheet);
    if (!sheetParses(sheet))
      faults << QStringLiteral("the program's style sheet does not parse");
    for (const QString& picture : sheetPictures(sheet)) {
      ++pictures;
      if (!pictureLoads(picture))
        faults << QStringLiteral("style sheet picture %1 does not load").arg(picture);
    }
  }

  void checkWidget(QWidget& widget) {
    // Polishing reads the values of the rules that select the widget.
    widget.ensurePolished();
    const QString sheet = widget.styleSheet().trimmed();
    if (!sheet.isEmpty() && isStyleWord(sheet)) {
      ++words;
      if (!ruleSelects(rules, widget, sheet))
        faults << QStringLiteral("style word \"%1\" of %2 names no rule").arg(sheet, describe(&widget));
    } else if (!sheet.isEmpty() && !checkedSheets.contains(sheet)) {
      checkedSheets.insert(sheet);
      ++sheets;
      if (!sheetParses(sheet))
        faults << QStringLiteral("style sheet of %1 does not parse: %2").arg(describe(&widget), sheet);
      for (const QString& picture : sheetPictures(sheet))
        if (!pictureLoads(picture))
          faults << QStringLiteral("picture %1 of %2 does not load").arg(picture, describe(&widget));
    }
    // The rules select by the style-sheet property alone: a style word put
    // into another property gives the widget none of its look.
    for (const QByteArray& name : widget.dynamicPropertyNames()) {
      const QVariant value = widget.property(name.constData());
      if (value.userType() == QMetaType::QString && rules.count(value.toString()))
        faults << QStringLiteral("style word \"%1\" of %2 is in its property \"%3\", which no rule selects by")
                      .arg(value.toString(), describe(&widget), QString::fromLatin1(name));
    }
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
      if (!button->icon().isNull()) {
        ++pictures;
        if (button->icon().pixmap(button->iconSize()).isNull())
          faults << QStringLiteral("icon of %1 does not load").arg(describe(&widget));
      }
    } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
      if (const QPixmap* picture = labelPicture(*label)) {
        ++pictures;
        if (picture->isNull())
          faults << QStringLiteral("picture of %1 does not load").arg(describe(&widget));
      }
    }
  }
};

} // namespace

TEST(ProgramLooks, EveryStyleWordPictureAndSheetOfTheProgramResolves) {
  LookAudit audit;
  earlierHandler = qInstallMessageHandler(collectCssWarnings);
  EXPECT_EQ(run([&](MainFrame& frame) {
              showEveryProfilingStep(frame);
              makeFullScreenPages(frame);
              const QString programSheet = programStyleSheet();
              ASSERT_FALSE(programSheet.isEmpty());
              audit.checkProgramSheet(programSheet);
              for (QWidget* widget : QApplication::allWidgets())
                audit.checkWidget(*widget);
            }),
            0);
  qInstallMessageHandler(earlierHandler);
  for (const QString& warning : cssWarnings)
    audit.faults << QStringLiteral("style sheet warning: ") + warning;
  audit.faults.removeDuplicates();
  EXPECT_TRUE(audit.faults.isEmpty()) << audit.faults.size() << " faults:\n"
                                      << audit.faults.join(QLatin1Char('\n')).toStdString();
  // The walk reached the program's widgets.
  EXPECT_GT(audit.words, 100);
  EXPECT_GT(audit.sheets, 10);
  EXPECT_GT(audit.pictures, 50);
}

namespace {

// The least width a combo box needs to show `text` whole, by its style.
int comboWidthFor(const QComboBox& box, const QString& text) {
  QStyleOptionComboBox option;
  option.initFrom(&box);
  option.currentText = text;
  const QSize contents(box.fontMetrics().horizontalAdvance(text), box.fontMetrics().height());
  return box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, &box).width();
}

int longestItemWidth(const QComboBox& box) {
  int widest = 0;
  for (int i = 0; i < box.count(); ++i)
    widest = std::max(widest, comboWidthFor(box, box.itemText(i)));
  return widest;
}

// Whether a line edit shows all its text: the text fits the area its style
// leaves inside the frame, less the field's own margin of 2 on each side.
bool showsWholeText(const QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  const QRect area = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
  return edit.fontMetrics().horizontalAdvance(edit.text()) + 4 <= area.width();
}

// Whether a picture button paints a picture: its rendering is not one
// colour.
bool paintsAPicture(QWidget& button) {
  const QImage image = button.grab().toImage();
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      colours.insert(image.pixel(x, y));
  return colours.size() > 8;
}

} // namespace

TEST(ProgramLooks, TheStepButtonsShowPicturesAndTheirWordsTakeTheStep) {
  struct Shown {
    int step;
    QString next, back;
    bool nextPicture, backPicture;
  };
  QList<Shown> seen;
  EXPECT_EQ(run([&](MainFrame& frame) {
              ASSERT_TRUE(settleUntil([] { return gLandingsView && currentStep() == 2; }));
              auto* profiling = frame.findChild<QAbstractButton*>(QStringLiteral("btnDisplayProfiling"));
              auto* next = frame.findChild<QPushButton*>(QStringLiteral("_nextButton"));
              auto* back = frame.findChild<QPushButton*>(QStringLiteral("_backButton"));
              auto* nextWord = frame.findChild<QLabel*>(QStringLiteral("_nextLabel"));
              auto* backWord = frame.findChild<QLabel*>(QStringLiteral("_backLabel"));
              ASSERT_TRUE(profiling && next && back && nextWord && backWord);
              ASSERT_TRUE(settleUntil([&] { return profiling->isEnabled(); }));
              profiling->click();
              ASSERT_TRUE(settleUntil([] { return currentStep() == 16; }));
              const auto note = [&] {
                QCoreApplication::processEvents();
                seen << Shown{currentStep(), nextWord->text(), backWord->text(), paintsAPicture(*next),
                              paintsAPicture(*back)};
              };
              note();
              // Clicking the words walks forward to the last step and back.
              for (int step = 17; step <= 20; ++step) {
                QTest::mouseClick(nextWord, Qt::LeftButton);
                ASSERT_TRUE(settleUntil([step] { return currentStep() == step; })) << step;
                note();
              }
              QTest::mouseClick(backWord, Qt::LeftButton);
              ASSERT_TRUE(settleUntil([] { return currentStep() == 19; }));
              note();
              // A press on the word shows the button pressed until release.
              QTest::mousePress(nextWord, Qt::LeftButton);
              EXPECT_TRUE(next->isDown());
              QTest::mouseRelease(nextWord, Qt::LeftButton);
              EXPECT_FALSE(next->isDown());
              ASSERT_TRUE(settleUntil([] { return currentStep() == 20; }));
              // A disabled button's word is disabled and takes no step.
              back->setEnabled(false);
              EXPECT_FALSE(backWord->isEnabled());
              QTest::mouseClick(backWord, Qt::LeftButton);
              QCoreApplication::processEvents();
              EXPECT_EQ(currentStep(), 20);
              back->setEnabled(true);
              EXPECT_TRUE(backWord->isEnabled());
            }),
            0);
  ASSERT_EQ(seen.size(), 6);
  const QStringList nexts{"Next", "Next", "Next", "Next", "Home", "Next"};
  const QStringList backs{"Home", "Previous", "Previous", "Previous", "Previous", "Previous"};
  for (int i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(seen[i].step);
    EXPECT_EQ(seen[i].next, nexts[i]);
    EXPECT_EQ(seen[i].back, backs[i]);
    EXPECT_TRUE(seen[i].nextPicture);
    EXPECT_TRUE(seen[i].backPicture);
  }
}

TEST(ProgramLooks, TheDisplayStepsShowTheirTextsWhole) {
  EXPECT_EQ(run([&](MainFrame& frame) {
              showEveryProfilingStep(frame);
              auto* back = frame.findChild<QAbstractButton*>(QStringLiteral("_backButton"));
              ASSERT_NE(back, nullptr);

              // The profile page: the proposed file name and every preview
              // picture's name.
              auto* name = frame.findChild<QLineEdit*>(QStringLiteral("profileNameLineEdit"));
              ASSERT_NE(name, nullptr);
              ASSERT_TRUE(name->isVisible());
              EXPECT_TRUE(name->text().endsWith(QLatin1String(".icc"))) << name->text().toStdString();
              EXPECT_TRUE(showsWholeText(*name)) << name->text().toStdString() << " in " << name->width();
              auto* previews = frame.findChild<QComboBox*>(QStringLiteral("cbPreviewImages"));
              ASSERT_NE(previews, nullptr);
              ASSERT_GT(previews->count(), 1);
              // Hidden until a profile is built; no layout may then give it
              // less than its longest name.
              EXPECT_GE(previews->minimumWidth(), longestItemWidth(*previews));

              // The measurement step: the calibration matrix of the display
              // the colorimeter measures.
              back->click();
              ASSERT_TRUE(settleUntil([] { return currentStep() == 19; }));
              auto* matrix = frame.findChild<QLabel*>(QStringLiteral("selectedCalibrationMatrix"));
              ASSERT_NE(matrix, nullptr);
              ASSERT_TRUE(settleUntil([&] { return matrix->isVisible(); }));
              DisplayTechnologyInfo technology;
              technology.setCalibrationMatrix(DisplaySelector::instance()->selectedTechnologyKey());
              EXPECT_FALSE(technology.calibrationMatrixName().isEmpty());
              EXPECT_EQ(matrix->text(), technology.calibrationMatrixName());
              EXPECT_GE(matrix->width(), matrix->fontMetrics().horizontalAdvance(matrix->text()));

              // The settings step: every luminance choice shows whole.
              for (int step = 18; step >= 16; --step) {
                back->click();
                ASSERT_TRUE(settleUntil([step] { return currentStep() == step; }));
              }
              auto* luminance = frame.findChild<QComboBox*>(QStringLiteral("luminanceComboBox"));
              ASSERT_NE(luminance, nullptr);
              ASSERT_TRUE(luminance->isVisible());
              const int iso = luminance->findText(QStringLiteral("(ISO 3664 condition P2)"), Qt::MatchEndsWith);
              ASSERT_GE(iso, 0);
              for (int i = 0; i < luminance->count(); ++i) {
                if (luminance->itemText(i).isEmpty() || luminance->itemText(i) == QLatin1String("-")) continue;
                SCOPED_TRACE(luminance->itemText(i).toStdString());
                luminance->setCurrentIndex(i);
                QCoreApplication::processEvents();
                EXPECT_GE(luminance->width(), comboWidthFor(*luminance, luminance->itemText(i)));
              }
            }),
            0);
}

// The ICC Profile step's results as a built profile leaves them, in the
// window at the size a first start opens it at on a 1920 x 1200 screen (the
// test platform's own screen is smaller than the window's least size):
// every result shows its whole text, Save Profile and Compare profile are
// whole, and the page needs no sideways scrolling.
TEST(ProgramLooks, TheDisplayResultsShowWholeAtTheOpeningSize) {
  EXPECT_EQ(run([&](MainFrame& frame) {
              showEveryProfilingStep(frame);
              auto* view = frame.pages().displayIccProfileView.data();
              ASSERT_NE(view, nullptr);
              ASSERT_TRUE(view->isVisible());
              // Where a finished build leaves the page.
              view->ui.profileViewStackedWidget->setCurrentWidget(view->ui.optionsPage);
              view->ui.compareProfileButton->setEnabled(true);
              view->showResultsView();
              ASSERT_TRUE(settleUntil([&] { return view->ui.resultsPage->isVisible(); }));
              EXPECT_FALSE(view->ui.lblTargetWhitePoint->text().isEmpty());
              const QRect screen(0, 0, 1920, 1200);
              const QSize opened = frame.openingSize(screen);
              EXPECT_LE(opened.width(), screen.width());
              EXPECT_LE(opened.height(), screen.height());
              frame.resize(opened);
              QCoreApplication::processEvents();
              ASSERT_EQ(frame.size(), opened);
              auto* scroll = frame.findChild<QScrollArea*>(QStringLiteral("_scrollArea"));
              ASSERT_NE(scroll, nullptr);
              EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible())
                  << "page " << view->width() << " wide, least " << view->minimumSizeHint().width() << ", view "
                  << scroll->viewport()->width() << ", window " << opened.width() << " x " << opened.height();
              const QStringList faults = vdt::test::cutShortUnder(
                  *view->ui.resultsPage, {view->ui.createProfileButton, view->ui.compareProfileButton});
              EXPECT_TRUE(faults.isEmpty()) << "window " << opened.width() << " x " << opened.height() << ":\n"
                                            << faults.join(QLatin1Char('\n')).toStdString();
            }),
            0);
}

// The display QA reference step: every industry standard target's name shows
// whole in its list, in the page's column, with the program's own font.
TEST(ProgramLooks, TheQAReferenceStepShowsEveryStandardTargetWhole) {
  // The start of a QA over a display without a profile tells so in a box,
  // which is read rather than waited on.
  MessagePresenter::setPresenter([](MessagePresenter::Kind, QWidget*, const QString&, const QString&) {});
  EXPECT_EQ(run([&](MainFrame& frame) {
              ASSERT_TRUE(settleUntil([] { return gLandingsView && currentStep() == 2; }));
              auto* instruments = gLandingsView->findChild<QComboBox*>(QStringLiteral("cboDefaultDisplayDevice"));
              ASSERT_NE(instruments, nullptr);
              const int colorimeter = instruments->findData(kQeDisplayDeviceName);
              ASSERT_GE(colorimeter, 0);
              instruments->setCurrentIndex(colorimeter);
              auto* quality = frame.findChild<QAbstractButton*>(QStringLiteral("btnDisplayQA"));
              ASSERT_NE(quality, nullptr);
              ASSERT_TRUE(settleUntil([&] { return quality->isEnabled(); }));
              quality->click();
              ASSERT_TRUE(settleUntil([] { return currentStep() == 26; }));
              auto* standards = frame.findChild<QComboBox*>(QStringLiteral("_standardComboBox"));
              ASSERT_NE(standards, nullptr);
              ASSERT_TRUE(settleUntil([&] { return standards->isVisible(); }));
              ASSERT_GE(standards->findText(QStringLiteral("Ugra/Fogra Media Wedge CMYK v3")), 0);
              // The field the list's current name is drawn in holds the
              // longest name at the list's own font.
              QStyleOptionComboBox option;
              option.initFrom(standards);
              const QRect field =
                  standards->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                                     standards);
              for (int i = 0; i < standards->count(); ++i) {
                SCOPED_TRACE(standards->itemText(i).toStdString());
                EXPECT_GE(field.width(), standards->fontMetrics().horizontalAdvance(standards->itemText(i)));
              }
              // A window as low as the screen scrolls its page to the list.
              if (auto* area = frame.findChild<QScrollArea*>(QStringLiteral("_scrollArea")))
                area->ensureWidgetVisible(standards);
              EXPECT_EQ(standards->visibleRegion().boundingRect(), standards->rect());
            }),
            0);
  MessagePresenter::setPresenter({});
}

namespace {

// How much of a button's outermost ring of pixels the button draws itself,
// over what lies behind it: the share of the ring's pixels that, put over
// the parent's background just outside the button, differ from it. A
// button with an edge or a background of its own draws its ring but for
// its rounded corners; a bare one draws none of it (its word or picture
// keeps inside).
double ringDrawn(QPushButton& button) {
  QWidget* parent = button.parentWidget();
  const QRect place = button.geometry();
  const QImage around = parent->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint outside = place.top() >= 2 ? QPoint(place.center().x(), place.top() - 2)
                                          : QPoint(place.center().x(), place.bottom() + 2);
  const QColor behind = around.pixelColor(outside);
  QImage own(button.size(), QImage::Format_ARGB32_Premultiplied);
  own.fill(Qt::transparent);
  button.render(&own, QPoint(), QRegion(), QWidget::DrawChildren);
  own = own.convertToFormat(QImage::Format_ARGB32);
  int ring = 0;
  int drawn = 0;
  auto look = [&](int x, int y) {
    ++ring;
    const QColor c = own.pixelColor(x, y);
    const double a = c.alphaF();
    auto over = [a](double mine, double back) { return a * mine + (1.0 - a) * back; };
    const double difference =
        std::max({std::abs(over(c.red(), behind.red()) - behind.red()),
                  std::abs(over(c.green(), behind.green()) - behind.green()),
                  std::abs(over(c.blue(), behind.blue()) - behind.blue())});
    if (difference > 16.0)
      ++drawn;
  };
  const int w = own.width();
  const int h = own.height();
  for (int x = 0; x < w; ++x) {
    look(x, 0);
    look(x, h - 1);
  }
  for (int y = 1; y < h - 1; ++y) {
    look(0, y);
    look(w - 1, y);
  }
  return ring ? double(drawn) / ring : 0.0;
}

// What a flat or bare button shows.
enum class Face { word, picture, heading };

// A form of the program made as its page makes it, with the name and the
// style word of one of its flat or bare buttons.
struct FlatButton {
  const char* what;
  const char* button;
  const char* styleWord;
  // A word drawn as a button, a picture with no word, or a section
  // heading's word.
  Face face;
  std::function<std::unique_ptr<QWidget>()> make;
};

template <typename Form>
std::unique_ptr<QWidget> formOn(const std::function<void(Form&)>& shown = {}) {
  auto page = std::make_unique<QWidget>();
  Form form;
  form.setupUi(page.get());
  if (shown)
    shown(form);
  return page;
}

// A display patch set's page with its model, which it keeps.
template <typename View>
std::unique_ptr<QWidget> patchSetView(BasePatchSetModel* model) {
  auto view = std::make_unique<View>(model);
  model->setParent(view.get());
  return view;
}

// The print report's options box as the analysis page opens it.
std::unique_ptr<QWidget> reportOptions() {
  return std::make_unique<IDEAllianceOptionsDialog>(IDEAllianceOptionsInfo{}, nullptr);
}

} // namespace

// The workflow class is bare for the pictures that carry it; the buttons of
// that class that carry a word instead, and the flat word buttons without a
// class, draw an edge and a background of their own like the program's
// other word buttons, and the section headings draw bare in the rule's bold
// type, in every state a page puts them in, over the window's background as
// the program styles it.
TEST(ProgramLooks, WordButtonsDrawAsButtonsAndTheWorkflowClassPictureButtonsStayBare) {
  // The ink panel carrying Apply and Cancel shows for more than one ink.
  const auto inkPanelShown = [](auto& form) { form._plusNColorWidget->show(); };
  const std::vector<FlatButton> cases = {
      {"REZ parameters", "_generateGreyChartButton", "btn_workflow", Face::word,
       [] { return formOn<Ui_REZParametersForm>(); }},
      {"patch set page", "_applyButton", "btn_workflow", Face::word,
       [&] { return formOn<Ui::patchSetForm>(inkPanelShown); }},
      {"patch set page", "_cancelButton", "btn_workflow", Face::word,
       [&] { return formOn<Ui::patchSetForm>(inkPanelShown); }},
      {"patch set editor", "_applyButton", "btn_workflow", Face::word,
       [&] { return formOn<Ui::PatchSetEditorForm>(inkPanelShown); }},
      {"patch set editor", "_cancelButton", "btn_workflow", Face::word,
       [&] { return formOn<Ui::PatchSetEditorForm>(inkPanelShown); }},
      {"advanced editor", "btnSetDefaultValues", "btn_workflow", Face::word,
       [] { return formOn<AdvancedEditorForm>(); }},
      {"advanced editor", "btnEditingDone", "btn_workflow", Face::word, [] { return formOn<AdvancedEditorForm>(); }},
      {"reconnect notice", "reconnectButton", "btn_workflow", Face::word,
       [] { return std::unique_ptr<QWidget>(new KvDReconnectWidget(nullptr, false)); }},
      {"reset notice", "reconnectButton", "btn_workflow", Face::picture,
       [] { return std::unique_ptr<QWidget>(new KvDReconnectWidget(nullptr, true)); }},
      {"display patch set image", "_loadImgBtn", "", Face::word,
       [] { return patchSetView<ImagePatchSetView>(new ImagePatchSetModel); }},
      {"display patch set image", "_removeImgBtn", "", Face::word,
       [] { return patchSetView<ImagePatchSetView>(new ImagePatchSetModel); }},
      {"display patch set spot", "_loadSpotBtn", "", Face::word,
       [] { return patchSetView<SpotColorPatchSetView>(new SpotColorPatchSetModel(nullptr)); }},
      {"display patch set spot", "_removeSpotBtn", "", Face::word,
       [] { return patchSetView<SpotColorPatchSetView>(new SpotColorPatchSetModel(nullptr)); }},
      {"print report options", "btnCompanyPlus", "", Face::word, [] { return reportOptions(); }},
      {"print report options", "btnCompanyMinus", "", Face::word, [] { return reportOptions(); }},
      {"display picker", "selectDisplayButton", "expandablebutton", Face::heading,
       [] { return formOn<MultipleDisplaySelectorForm>(); }},
      {"uniformity results", "_selectMeasurementButton", "expandablebutton", Face::heading,
       [] { return formOn<DisplayUniformityResultsForm>(); }},
      {"uniformity results", "_advancedSettingsButton", "expandablebutton", Face::heading,
       [] { return formOn<DisplayUniformityResultsForm>(); }},
  };
  EXPECT_EQ(run([&](MainFrame&) {
              ASSERT_TRUE(settleUntil([] { return gLandingsView && currentStep() == 2; }));
              // The landing page of the suite edition, which shows the help
              // row's picture buttons beside the reset one.
              Customization suite;
              LandingsView landing(nullptr, &suite);
              landing.resize(900, 700);
              landing.show();
              ASSERT_TRUE(settleUntil([&] { return landing.isVisible(); }));
              landing.grab().save(vdt::test::picturePath(QStringLiteral("landing-suite-edition.png")));
              int landingPictures = 0;
              for (QPushButton* button : landing.findChildren<QPushButton*>()) {
                if (button->styleSheet() != QLatin1String("btn_workflow") || !button->isVisible())
                  continue;
                SCOPED_TRACE(button->objectName().toStdString());
                ++landingPictures;
                EXPECT_FALSE(button->icon().isNull());
                EXPECT_TRUE(button->text().isEmpty());
                EXPECT_EQ(ringDrawn(*button), 0.0);
              }
              EXPECT_EQ(landingPictures, 4);
              for (const FlatButton& c : cases) {
                SCOPED_TRACE(std::string(c.what) + " " + c.button);
                const std::unique_ptr<QWidget> form = c.make();
                form->show();
                auto* button = form->findChild<QPushButton*>(QLatin1String(c.button));
                ASSERT_NE(button, nullptr);
                ASSERT_TRUE(settleUntil([&] { return button->isVisible() && !button->size().isEmpty(); }));
                ASSERT_EQ(button->styleSheet(), QLatin1String(c.styleWord));
                const bool picture = c.face == Face::picture;
                // A heading may carry its open or closed mark beside the word.
                if (c.face != Face::heading)
                  EXPECT_EQ(button->icon().isNull(), !picture);
                EXPECT_EQ(button->text().trimmed().isEmpty(), picture);
                if (c.face == Face::heading) {
                  EXPECT_TRUE(button->font().bold());
                  EXPECT_EQ(button->font().pixelSize(), 12);
                }
                // The word's glyphs keep inside the edge and the padding; a
                // heading, which draws no edge, within the button from where
                // its padding starts the word.
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = button->text();
                if (button->isFlat())
                  option.features |= QStyleOptionButton::Flat;
                const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
                const QRect ink = button->fontMetrics().tightBoundingRect(button->text());
                EXPECT_GE(contents.height(), ink.height());
                EXPECT_GE(c.face == Face::heading ? button->width() - contents.left() : contents.width(), ink.width());
                const QString shot = QStringLiteral("flat-button-%1-%2.png")
                                         .arg(QString::fromLatin1(c.what).replace(QLatin1Char(' '), QLatin1Char('-')),
                                              QLatin1String(c.button));
                const struct {
                  const char* name;
                  bool down;
                  bool enabled;
                } states[] = {{"up", false, true}, {"pressed", true, true}, {"disabled", false, false}};
                for (const auto& state : states) {
                  SCOPED_TRACE(state.name);
                  button->setDown(state.down);
                  button->setEnabled(state.enabled);
                  QCoreApplication::processEvents();
                  button->parentWidget()->grab().save(
                      vdt::test::picturePath(QStringLiteral("%1-%2").arg(QLatin1String(state.name), shot)));
                  if (c.face == Face::word)
                    EXPECT_GE(ringDrawn(*button), 0.75);
                  else
                    EXPECT_EQ(ringDrawn(*button), 0.0);
                }
              }
            }),
            0);
}

// The print report's options box, with the program's font and style sheet:
// every label shows its whole text, the labels of both sections keep one
// column, and every field keeps its least width inside the box.
TEST(ProgramLooks, ThePrintReportOptionsShowEveryLabelWhole) {
  const struct {
    const char* label;
    const char* text;
  } labels[] = {
      {"lblCompany", "Company Name:"}, {"lblLocation", "Company Location:"}, {"lblClient", "Created For:"},
      {"lblBrand", "Program:"},        {"lblJobID", "Print Process:"},       {"lblSubstrate", "Substrate:"},
      {"lblPrintedOn", "Printed on:"}, {"lblDescription", "Description:"},
  };
  EXPECT_EQ(run([&](MainFrame&) {
              ASSERT_TRUE(settleUntil([] { return gLandingsView && currentStep() == 2; }));
              const std::unique_ptr<QWidget> box = reportOptions();
              box->show();
              ASSERT_TRUE(settleUntil([&] { return box->isVisible(); }));
              QCoreApplication::processEvents();
              box->grab().save(vdt::test::picturePath(QStringLiteral("print-report-options.png")));
              auto* first = box->findChild<QLabel*>(QLatin1String(labels[0].label));
              ASSERT_NE(first, nullptr);
              for (const auto& c : labels) {
                SCOPED_TRACE(c.label);
                auto* label = box->findChild<QLabel*>(QLatin1String(c.label));
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->text(), QLatin1String(c.text));
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
                EXPECT_EQ(label->width(), first->width());
                EXPECT_EQ(label->x(), first->x());
              }
              QList<QWidget*> fields;
              for (QComboBox* field : box->findChildren<QComboBox*>()) fields << field;
              for (QDateEdit* field : box->findChildren<QDateEdit*>()) fields << field;
              for (QLineEdit* field : box->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
                fields << field;
              EXPECT_EQ(fields.size(), 8);
              for (QWidget* field : fields) {
                SCOPED_TRACE(field->objectName().toStdString());
                EXPECT_GE(field->width(), field->minimumWidth());
                EXPECT_TRUE(box->rect().contains(field->geometry()));
              }
            }),
            0);
}
