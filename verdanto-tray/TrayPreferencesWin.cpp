/*
 * Builds the tray's settings dialog at fixed positions, fills it from the stored preferences and
 * hands the choices back to the application object. The constructor does all the setting up: it
 * creates the controls, connects their signals, opens them and loads the stored values last. From
 * then on the controls alone hold the user's choices until OK passes them on; Cancel merely hides
 * the window. The sentence labels act as part of their check boxes through an event filter.
 */
#include "TrayPreferencesWin.h"

#include "DefaultLocalization.h"
#include "Errors.h"
#include "GuardedApplication.h"
#include "GlobalAccess.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "TrayApp.h"
#include "TrayLocalize.h"
#include "kvCheckButton.h"
#include "kvLabel.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tray {

// Fills the whole widget with the FillColor held at paint time. The field is plain data, so a
// change shows only after a repaint, which Rectangle1_Open asks for with update.
void PreferencesBackground::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), FillColor);
}

namespace {
kvLabel* trayLabel(const QString& text, QWidget* parent, const QRect& geometry, const char* name) {
  kvLabel* label = kvLabel::white(text, parent, geometry);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QFrame* trayLine(QWidget* parent, const QRect& geometry, const char* name) {
  auto* line = new QFrame(parent);
  line->setObjectName(QString::fromLatin1(name));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(geometry);
  return line;
}
} // namespace

PreferencesWin::PreferencesWin(QWidget* parent) : QDialog(parent) {
  // No close, minimise, zoom or full-screen button: OK and Cancel end it.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(710, 360);
  setModal(true);

  // Created first, since Qt stacks later siblings above earlier ones: made after the labels and
  // buttons, this full-size fill would cover them.
  Rectangle1 = new PreferencesBackground(this);
  Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
  Rectangle1->setGeometry(0, 0, 710, 360);
  S_RemindReProfile = trayLabel(Localize::klRemindMe(), this, QRect(86, 70, 449, 20), "S_RemindReProfile");
  S_StartTray = trayLabel(Localize::klStartTray(), this, QRect(86, 196, 594, 20), "S_StartTray");
  weekSelector = new kvPopupMenu(this);
  weekSelector->setObjectName(QStringLiteral("weekSelector"));
  // The right-hand column ends at x = 680: 547 + 133 here, 580 + 100 for Cancel and 86 + 594 for
  // the start label. A wider control has to begin further left to keep the 30-pixel margin of the
  // 710-pixel window.
  weekSelector->setGeometry(547, 70, 133, 20);
  okButton = new kvPushButton(this);
  okButton->setObjectName(QStringLiteral("okButton"));
  okButton->setGeometry(448, 308, 100, 31);
  cancelButton = new kvPushButton(this);
  cancelButton->setObjectName(QStringLiteral("cancelButton"));
  cancelButton->setGeometry(580, 308, 100, 31);
  S_ProfileReminder = trayLabel(Localize::klProfileReminderTitle(), this, QRect(34, 32, 134, 20), "S_ProfileReminder");
  S_Tray = trayLabel(Localize::klTrayTitle(), this, QRect(34, 166, 134, 20), "S_Tray");
  remindMe = new kvCheckButton(this);
  remindMe->setObjectName(QStringLiteral("remindMe"));
  remindMe->setGeometry(58, 72, 16, 16);
  Separator1 = trayLine(this, QRect(34, 142, 538, 4), "Separator1");
  startTray = new kvCheckButton(this);
  startTray->setObjectName(QStringLiteral("startTray"));
  startTray->setGeometry(58, 198, 16, 16);
  Separator2 = trayLine(this, QRect(34, 250, 538, 4), "Separator2");

  S_RemindReProfile->installEventFilter(this);
  S_StartTray->installEventFilter(this);
  // Connected before the Event_Open calls below, so that an Initialization signal sent while a
  // button opens finds its slot.
  connect(okButton, &kvPushButton::Initialization, this, &PreferencesWin::okButton_Initialization);
  connect(cancelButton, &kvPushButton::Initialization, this, &PreferencesWin::cancelButton_Initialization);
  // okButton_Action throws when there is no application object, so it runs guarded rather than
  // letting the exception pass through Qt's signal delivery.
  connect(okButton, &kvPushButton::Action, this, [this] {
    vdt::desktop::GuardedApplication::guarded([this] { okButton_Action(); }, QStringLiteral("preferences OK"));
  });
  connect(cancelButton, &kvPushButton::Action, this, &PreferencesWin::cancelButton_Action);

  // The controls open before the window, so the pop-up holds its rows when
  // the stored index is applied.
  Rectangle1_Open();
  for (kvLabel* label : {S_RemindReProfile, S_StartTray, S_ProfileReminder, S_Tray})
    label->Event_Open();
  weekSelector->Event_Open();
  weekSelector_Open();
  okButton->Event_Open();
  cancelButton->Event_Open();
  remindMe->Event_Open();
  startTray->Event_Open();
  Event_Open();
}

void PreferencesWin::Rectangle1_Open() {
  Rectangle1->FillColor = GlobalAccess::workflowBackgroundColour();
  Rectangle1->update();
}

// The row order gives the stored number its meaning: index 0 is one week and index 3 four weeks,
// the same index that Event_Open selects and okButton_Action saves. Reordering the rows would
// change what existing preferences files mean.
void PreferencesWin::weekSelector_Open() {
  weekSelector->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  weekSelector->addRow(Localize::klWeek());
  weekSelector->addRow(Localize::kl2Weeks());
  weekSelector->addRow(Localize::kl3weeks());
  weekSelector->addRow(Localize::kl4Weeks());
}

void PreferencesWin::okButton_Initialization() {
  okButton->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  okButton->setCaption(QStringLiteral("OK"));
}

void PreferencesWin::cancelButton_Initialization() {
  cancelButton->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  cancelButton->setCaption(DefaultLocalization::klCancel());
}

void PreferencesWin::Event_Open() {
  // What is stored now, the main program's changes included.
  Preferences::Initialize(QStringLiteral("VerdantoTray"));
  PreferenceFile& prefs = Preferences::user();
  // Only the exact text "True" ticks a box; "true" or "1" leaves it clear.
  startTray->setValue(prefs.StringValue(QStringLiteral("StartTray")) == QLatin1String("True"), false);
  remindMe->setValue(prefs.StringValue(QStringLiteral("RemindMe")) == QLatin1String("True"), false);
  weekSelector->setListIndex(App::weekIndex(prefs.StringValue(QStringLiteral("WeekReminder"))));
}

void PreferencesWin::S_RemindReProfile_MouseUp() { remindMe->setValue(!remindMe->Value()); }
void PreferencesWin::S_StartTray_MouseUp() { startTray->setValue(!startTray->Value()); }

bool PreferencesWin::eventFilter(QObject* watched, QEvent* event) {
  // A press on a sentence label claims the mouse, so its release toggles the
  // box wherever it happens.
  const bool remind = watched == S_RemindReProfile;
  const bool start = watched == S_StartTray;
  const bool press = event->type() == QEvent::MouseButtonPress;
  const bool release = event->type() == QEvent::MouseButtonRelease;
  // The type tests stand before the cast, which is valid only for mouse events. A left release on
  // S_StartTray with its box clear ticks it; events of other buttons go on to the base class.
  if ((remind || start) && (press || release) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (press)
      return remind ? S_RemindReProfile_MouseDown() : S_StartTray_MouseDown();
    if (remind)
      S_RemindReProfile_MouseUp();
    else
      S_StartTray_MouseUp();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// The window is hidden last, so if the application object is missing or saving throws, it stays
// open with the choices still in it.
void PreferencesWin::okButton_Action() {
  App* app = App::instance();
  if (!app)
    throw vdt::shell::MissingObjectException("no application object");
  const bool start = startTray->Value();
  const bool remind = remindMe->Value();
  const qint64 week = weekSelector->ListIndex();
  app->savePreferences(start, remind, week);
  hide();
}

void PreferencesWin::cancelButton_Action() { hide(); }

// Bypasses QDialog's own key handling, so Escape does not reject the dialog and Enter presses no
// default button.
void PreferencesWin::keyPressEvent(QKeyEvent* event) { event->ignore(); }

} // namespace tray
