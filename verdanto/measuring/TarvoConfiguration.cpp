/*
 * Runs the set-up of a Qe Tarvo scanning table as a six-page wizard driven by two kinds of event,
 * button clicks and the table's answers. Clicks send a command or turn a page, and
 * commandResponseReceived picks the next move from the answer's command name, its note and the
 * page now showing. The usual course is Started, calibration, three corner readings through
 * takeCorner, then doMeasure_Action and the MeasurementReady callback. The page panel's value is
 * the one record of progress, and the step labels follow it through markSteps. Answers arrive only
 * after Open has registered the observer and until Event_Close takes it off.
 */
#include "TarvoConfiguration.h"

#include "DefaultLocalization.h"
#include "KvDeviceCenter.h"
#include "KvDeviceHelper.h"
#include "KvMeasurementColorRef.h"
#include "KvMeasurementRef.h"
#include "KvMeasurementSetRef.h"
#include "Localize.h"
#include "MeasurementChart.h"
#include "NavigationBar.h"
#include "RefreshingPanel.h"
#include "TarvoCoordinate.h"
#include "TarvoPicture.h"
#include "kvLabel.h"
#include "kvPushButton.h"
#include "theStep.h"

namespace {

// Registering and unregistering the observer both use this text, so the two calls name the same
// source.
const char* const kTableSource = "Qe Tarvo";
// The page panel's left edge in the wizard; the pages' controls are placed
// in the wizard's coordinates and moved by it.
constexpr int kPanelLeft = 159;
const int kStepTops[TarvoConfiguration::kPageCount] = {25, 57, 93, 129, 166, 195};
const int kInstructionHeights[TarvoConfiguration::kPageCount] = {56, 74, 70, 70, 70, 70};
const char* const kTarvoPictureNames[TarvoConfiguration::kPageCount] = {
    "pageplaced", "pagePlaced", "topleft", "bottomleft", "bottomright", "measureready"};

// Page 5 falls into the default branch, as it does in instructionText, so a page added later needs
// its own case in both or it shows the last page's text.
QString stepText(int page) {
  switch (page) {
    case 0: return Localize::klPlacePage();
    case 1: return Localize::klCalibrate();
    case 2: return Localize::klLocateCorner1();
    case 3: return Localize::klLocateCorner2();
    case 4: return Localize::klLocateCorner3();
    default: return Localize::klMeasurePage();
  }
}

QString instructionText(int page) {
  switch (page) {
    case 0: return Localize::klPositionPageOnTarvo();
    case 1: return Localize::klCalibratingTheTarvo();
    case 2: return Localize::klPositionTopLeft();
    case 3: return Localize::klPositionBottomLeft();
    case 4: return Localize::klPositionBottomRight();
    default: return Localize::klReadyToMeasure();
  }
}

// Only the left edge shifts, because the panel starts at the wizard's top: the instruction's left
// 174 becomes 15 and the picture's 214 becomes 55.
QRect onPage(int left, int top, int width, int height) { return QRect(left - kPanelLeft, top, width, height); }

bool sameName(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

} // namespace

TarvoConfiguration::TarvoConfiguration(QWidget* parent) : kvContainerControl(parent) {
  resize(545, 340);
  for (int i = 0; i < kPageCount; ++i) {
    auto* label = new theStep(i, this);
    label->setText(stepText(i));
    label->setGeometry(7, kStepTops[i], 118, 20);
    theSteps[size_t(i)] = label;
  }
  StartOverButton = makeButton(this, QRect(7, 245, 118, 31), [] { return Localize::klStartOver(); });
  cancellButton = makeButton(this, QRect(7, 286, 118, 31), [] { return DefaultLocalization::klCancel(); });

  QeTarvostep = new RefreshingPanel(this);
  QeTarvostep->setGeometry(kPanelLeft, 0, 384, 340);
  // Pages are added in the order of the Page values, which makes an index serve as panel value,
  // array position and step number alike.
  for (int i = 0; i < kPageCount; ++i) {
    auto* pageWidget = new QWidget(QeTarvostep);
    kvLabel* label = kvLabel::white(instructionText(i), pageWidget, onPage(174, 14, 344, kInstructionHeights[i]));
    // Gives the six labels distinct names: page 0 is StaticText1, page 1 is StaticText6, and pages
    // 2 to 5 keep their own number.
    label->setObjectName(QStringLiteral("StaticText%1").arg(i == 1 ? 6 : (i == 0 ? 1 : i)));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    instructions[size_t(i)] = label;
    auto* picture = new TarvoPicture(QString::fromLatin1(kTarvoPictureNames[i]), pageWidget);
    picture->setGeometry(onPage(214, 93, 265, 190));
    pictures[size_t(i)] = picture;
    QeTarvostep->addWidget(pageWidget);
  }
  const QRect back = onPage(214, 286, 118, 31), forward = onPage(361, 286, 118, 31);
  // Looks a page up by its place in the panel, so the buttons can be made only after the loop
  // above has added all the pages.
  auto pageOf = [this](int i) { return QeTarvostep->widget(i); };
  PagePositioned = makeButton(pageOf(kPlacePage), forward, [] { return Localize::klCalibrate(); });
  // Stays disabled until the table answers the mode command sent by Started.
  PagePositioned->setEnabled(false);
  ReturnToPageSetup1 = makeButton(pageOf(kTopLeft), back, [] { return Localize::klBackup(); });
  ReturnToPageSetup = makeButton(pageOf(kBottomLeft), back, [] { return Localize::klBackup(); });
  ReturnToPositionTopLeft = makeButton(pageOf(kBottomRight), back, [] { return Localize::klBackup(); });
  ReturnToPositionBottomLeft = makeButton(pageOf(kReady), back, [] { return Localize::klBackup(); });
  doMeasure = makeButton(pageOf(kReady), forward, [] { return Localize::klMeasurePage(); });

  connect(PagePositioned, &kvPushButton::Action, this, [this] { PagePositioned_Action(); });
  connect(ReturnToPageSetup1, &kvPushButton::Action, this, [this] { ReturnToPageSetup1_Action(); });
  connect(ReturnToPageSetup, &kvPushButton::Action, this, [this] { ReturnToPageSetup_Action(); });
  connect(ReturnToPositionTopLeft, &kvPushButton::Action, this, [this] { ReturnToPositionTopLeft_Action(); });
  connect(ReturnToPositionBottomLeft, &kvPushButton::Action, this, [this] { ReturnToPositionBottomLeft_Action(); });
  connect(doMeasure, &kvPushButton::Action, this, [this] { doMeasure_Action(); });
  connect(StartOverButton, &kvPushButton::Action, this, [this] { StartOverButton_Action(); });
  connect(cancellButton, &kvPushButton::Action, this, [this] { cancellButton_Action(); });

  // The first page is set before the Change signal is connected, so the labels need the direct
  // markSteps call below to get their first marks.
  QeTarvostep->setValue(kPlacePage);
  connect(QeTarvostep, &RefreshingPanel::Change, this, [this] { markSteps(); });
  markSteps();
}

// Every button made here also goes into buttons_, the list that Open and Event_Close walk; a
// button created elsewhere would miss both events. The Qt parent owns the button, and the list
// only refers to it.
kvPushButton* TarvoConfiguration::makeButton(QWidget* parent, const QRect& place,
                                             const std::function<QString()>& caption) {
  auto* button = new kvPushButton(parent);
  button->setGeometry(place);
  button->captionOnInitialization(caption);
  buttons_.push_back(button);
  return button;
}

void TarvoConfiguration::Open() {
  // The controls open before the wizard's own opening work.
  for (theStep* label : theSteps)
    label->Event_Open();
  for (kvLabel* label : instructions)
    label->Event_Open();
  for (kvPushButton* button : buttons_)
    button->Event_Open();
  for (TarvoPicture* picture : pictures)
    picture->Event_Open();
  // Registration comes last, so an answer finds controls that are already open.
  KvDeviceCenter::sharedCenter()->registerCommandResponseObserver(this, QString::fromLatin1(kTableSource), true);
  registered_ = true;
}

void TarvoConfiguration::Event_Close() {
  // A close before the opening, or a second one, does nothing.
  if (!isOpened() || closed_)
    return;
  closed_ = true;
  for (TarvoPicture* picture : pictures)
    picture->Event_Close();
  for (kvPushButton* button : buttons_)
    button->Event_Close();
  if (registered_) {
    registered_ = false;
    KvDeviceCenter::sharedCenter()->unregisterCommandResponseObserver(this, QString::fromLatin1(kTableSource));
  }
}

// The 2 taken off leaves a margin at the right: a width of 545 gives 545 - 159 - 2 = 384, the same
// as in the constructor. A wizard narrower than 161 gets a panel of width 0 instead of a negative
// one.
void TarvoConfiguration::resizeEvent(QResizeEvent* event) {
  kvContainerControl::resizeEvent(event);
  // The page panel follows the wizard on all four sides.
  QeTarvostep->setGeometry(kPanelLeft, 0, qMax(0, width() - kPanelLeft - 2), height());
}

int TarvoConfiguration::page() const { return QeTarvostep->Value(); }

kvPushButton* TarvoConfiguration::goBackButton(int pageIndex) const {
  switch (pageIndex) {
    case kTopLeft: return ReturnToPageSetup1;
    case kBottomLeft: return ReturnToPageSetup;
    case kBottomRight: return ReturnToPositionTopLeft;
    case kReady: return ReturnToPositionBottomLeft;
    default: return nullptr;
  }
}

void TarvoConfiguration::showPage(int index) { QeTarvostep->setValue(index); }

// On page 3, for example, steps 0 to 3 are reached, step 3 alone is current, and steps 4 and 5 are
// neither.
void TarvoConfiguration::markSteps() {
  const int current = page();
  for (int i = 0; i < kPageCount; ++i) {
    theSteps[size_t(i)]->setReached(i <= current);
    theSteps[size_t(i)]->setCurrent(i == current);
  }
}

// ---- Buttons ----------------------------------------------------------------------------

void TarvoConfiguration::PagePositioned_Action() {
  NavigationBar::SetLocked(true);
  // The calibrating page is shown before the command goes out; in the reverse order, an answer
  // that came at once would have its page overwritten.
  showPage(kCalibrating);
  DoCalibrate();
}

// From the first corner back to placing the chart, past the calibration page.
void TarvoConfiguration::ReturnToPageSetup1_Action() { showPage(kPlacePage); }
// Going back erases no corner; the stored position stands until a new reading on that page
// replaces it.
void TarvoConfiguration::ReturnToPageSetup_Action() { showPage(page() - 1); }
void TarvoConfiguration::ReturnToPositionTopLeft_Action() { showPage(page() - 1); }
void TarvoConfiguration::ReturnToPositionBottomLeft_Action() { showPage(page() - 1); }

void TarvoConfiguration::doMeasure_Action() {
  // The scan runs on the three corners alone: a corner lost since it was
  // taught is taught again before anything is sent.
  const std::shared_ptr<TarvoCoordinate> corners[3] = {
      TarvoCoordinate::TopLeftPosition, TarvoCoordinate::BottomLeftPosition, TarvoCoordinate::BottomRightPosition};
  // The array follows the order of the corner pages, so the first gap names its page: a missing
  // bottom left is k = 1 and shows page 2 + 1 = 3.
  for (int k = 0; k < 3; ++k)
    if (!corners[k]) {
      showPage(kTopLeft + k);
      return;
    }
  NavigationBar::SetLocked(true);
  // The second text must match the note that commandResponseReceived compares, as that alone tells
  // this mode change from the one Started asks for.
  KvDeviceHelper::setTarvoMeasurementMode(QStringLiteral("ScanningReflectance"), QStringLiteral("Measuring"));
}

void TarvoConfiguration::StartOverButton_Action() {
  showPage(kPlacePage);
  Started();
}

void TarvoConfiguration::cancellButton_Action() {
  // Lifts the lock set by PagePositioned_Action or doMeasure_Action before the host hears of the
  // cancelling.
  NavigationBar::SetLocked(false);
  if (cancelSetupCalled)
    cancelSetupCalled();
}

// ---- The table's side ------------------------------------------------------------------

void TarvoConfiguration::Started() {
  showPage(kPlacePage);
  // Disabled before the command is sent, so that the answer's enabling comes last and holds.
  PagePositioned->setEnabled(false);
  KvDeviceHelper::setTarvoMeasurementMode(QStringLiteral("SingleReflectance"), QStringLiteral("Starting"));
}

void TarvoConfiguration::DoCalibrate() {
  const auto table = KvDeviceHelper::getQeTarvo();
  if (!table)
    return;
  table->doCalibrate();
}

void TarvoConfiguration::CalibrationComplete(int64_t code) {
  // Zero means success. After a failure the place page returns with Calibrate still enabled, so
  // the user can try again without starting over.
  if (code != 0) {
    showPage(kPlacePage);
    MeasuringAlerts::showMessage(Localize::klERRORCalibratingQeTarvo());
    return;
  }
  showPage(kTopLeft);
}

void TarvoConfiguration::commandResponseReceived(const std::shared_ptr<KvDeviceCommandResponseRef>& response) {
  // The callback is tested before it is called, because calling an empty std::function throws.
  if (!isActive || !isActive())
    return;
  if (!response || response->handle() == 0)
    return;
  const auto command = response->command();
  if (!command || command->handle() == 0)
    return;
  const auto noteRef = command->argument(QStringLiteral("note"));
  // A missing note or name becomes an empty text, which matches no branch below, so such an answer
  // is passed over.
  const QString note = noteRef ? noteRef->toText() : QString();
  const auto nameRef = command->command();
  const QString name = nameRef ? nameRef->toText() : QString();
  const int64_t code = response->code();

  if (sameName(name, "Calibrate")) {
    CalibrationComplete(code);
  } else if (sameName(name, "SetMode")) {
    if (sameName(note, "Starting")) {
      PagePositioned->setEnabled(true);
    } else if (sameName(note, "Measuring")) {
      // The wizard is back on its first page before the callback runs, so the host finds it there
      // whatever it does next.
      showPage(kPlacePage);
      if (MeasurementReady)
        MeasurementReady();
    }
  } else if (sameName(name, "Measure")) {
    // A reading does not say which corner it belongs to; the page showing decides. One that
    // arrives on page 3 becomes corner 1, and one on pages 0, 1 or 5 is dropped.
    switch (page()) {
      case kTopLeft: takeCorner(response, 0); break;
      case kBottomLeft: takeCorner(response, 1); break;
      case kBottomRight: takeCorner(response, 2); break;
      default: break;
    }
  }
}

void TarvoConfiguration::takeCorner(const std::shared_ptr<KvDeviceCommandResponseRef>& response, int corner) {
  // Both start empty because getThePosition leaves them untouched when it finds nothing, and
  // emptiness is how a failure shows here.
  QString x, y;
  getThePosition(response, x, y);
  // A failed reading carries no position: an empty corner would send the
  // table's head somewhere else, so the user presses the button again here.
  if (x.isEmpty() || y.isEmpty()) {
    MeasuringAlerts::showMessage(Localize::klErrorMeasuring());
    return;
  }
  TarvoCoordinate::make(x, y, corner);
  // Corner 0 leads to page 3, and corner 2 to 2 + 2 + 1 = 5, the ready page.
  showPage(kTopLeft + corner + 1);
  MeasuringAlerts::beep();
}

// The response must not be null, which commandResponseReceived has checked; each further link,
// from command to colour, is tested before use. Only the first measurement of the set is read.
void TarvoConfiguration::getThePosition(const std::shared_ptr<KvDeviceCommandResponseRef>& response, QString& x,
                                        QString& y) {
  if (response->code() != 0)
    return;
  const auto command = response->command();
  const auto nameRef = command ? command->command() : nullptr;
  if (!nameRef || !sameName(nameRef->toText(), "Measure"))
    return;
  const auto set = response->measurementSet();
  if (!set || set->handle() == 0 || set->measurementCount() < 1)
    return;
  const auto measurement = set->measurementAtIndex(0);
  if (!measurement || measurement->handle() == 0)
    return;
  // Colours that are absent or in another space are skipped. The first spectral one ends the
  // search even if it lacks a coordinate, so x and y never come from two different colours.
  for (int64_t i = 0; i < measurement->colorCount(); ++i) {
    const auto colour = measurement->colorAtIndex(i);
    if (!colour || colour->handle() == 0)
      continue;
    const auto space = colour->colorSpace();
    if (!space || !space->equals(QStringLiteral("Spectral")))
      continue;
    const auto xRef = colour->attribute(QStringLiteral("x"));
    const auto yRef = colour->attribute(QStringLiteral("y"));
    // A missing attribute, or one of blanks alone, ends as an empty text, which takeCorner treats
    // as a failed reading.
    x = xRef ? xRef->toText().trimmed() : QString();
    y = yRef ? yRef->toText().trimmed() : QString();
    return;
  }
}
