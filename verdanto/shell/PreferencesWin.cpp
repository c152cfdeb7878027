/*
 * Builds a fixed-size modal dialog in code, fills it from the tray reminder's file and, on OK,
 * hands the three chosen values to the application object. The constructor makes the controls,
 * connects them and opens them one by one, with Event_Open last because it sets values on controls
 * that must already be open. Clicks on the two sentence labels come through eventFilter and toggle
 * the check boxes beside them. OK and Cancel hide the window, which ends the exec in present, and
 * present then has it deleted.
 */
#include "PreferencesWin.h"

#include "App.h"
#include "DefaultLocalization.h"
#include "Errors.h"
#include "GlobalAccess.h"
#include "Hooks.h"
#include "Localize.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "Utilities.h"
#include "kvCheckButton.h"
#include "kvLabel.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

// The border is four filled strips inside the edge, not a pen stroke, so its width is exact: at
// 710 by 360 with a BorderWidth of 1, the bottom strip starts at y = 359 and the right one at x =
// 709. A width of 0 or less leaves the plain fill.
void FilledRectangle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), FillColor);
  if (BorderWidth > 0) {
    p.setPen(Qt::NoPen);
    p.setBrush(BorderColor);
    const int w = width(), h = height(), b = BorderWidth;
    p.drawRect(0, 0, w, b);
    p.drawRect(0, h - b, w, b);
    p.drawRect(0, 0, b, h);
    p.drawRect(w - b, 0, b, h);
  }
}

namespace {
// One line of white text on whatever lies behind; the skin's font is applied
// by the label when it opens.
kvLabel* whiteLabel(const QString& text, QWidget* parent, const QRect& geometry, const char* name) {
  kvLabel* label = kvLabel::white(text, parent, geometry);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QFrame* separator(QWidget* parent, const QRect& geometry, const char* name) {
  auto* line = new QFrame(parent);
  line->setObjectName(QString::fromLatin1(name));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(geometry);
  return line;
}

// Takes the word alone, in any case: "true" and "TRUE" count, while "1", "yes" and empty text give
// false.
bool isTrue(const QString& text) { return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0; }
} // namespace

PreferencesWin::PreferencesWin(QWidget* parent) : QDialog(parent) {
  // Numbered when shown, so the window list keeps the order of opening.
  Utilities::trackWindows();
  // No close, minimise, maximise or full-screen button: OK and Cancel end it.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(710, 360);
  setModal(true);

  // The controls, in the order in which the window makes them.
  Rectangle1 = new FilledRectangle(this);
  Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
  Rectangle1->setGeometry(0, 0, 710, 360);
  // This and the following controls are children of Rectangle1, which covers the dialog from its
  // top left corner, so their coordinates are also those of the dialog.
  S_RemindToProfile = whiteLabel(Localize::klRemindMe(), Rectangle1, QRect(86, 70, 449, 20), "S_RemindToProfile");
  S_StartTrayOnStartup =
      whiteLabel(Localize::klStartTray(), Rectangle1, QRect(86, 196, 594, 20), "S_StartTrayOnStartup");
  PM_WeekSelector = new kvPopupMenu(Rectangle1);
  PM_WeekSelector->setObjectName(QStringLiteral("PM_WeekSelector"));
  PM_WeekSelector->setGeometry(547, 70, 133, 20);
  PM_WeekSelector->setTransparent(true);
  B_OK = new kvPushButton(Rectangle1);
  B_OK->setObjectName(QStringLiteral("B_OK"));
  B_OK->setGeometry(448, 308, 100, 31);
  B_Cancel = new kvPushButton(Rectangle1);
  B_Cancel->setObjectName(QStringLiteral("B_Cancel"));
  B_Cancel->setGeometry(580, 308, 100, 31);
  S_ProfileReminder =
      whiteLabel(Localize::klProfileReminderTitle(), Rectangle1, QRect(34, 32, 134, 20), "S_ProfileReminder");
  S_Tray = whiteLabel(Localize::klTrayTitle(), Rectangle1, QRect(34, 166, 134, 20), "S_Tray");
  CB_RemindMe = new kvCheckButton(Rectangle1);
  CB_RemindMe->setObjectName(QStringLiteral("CB_RemindMe"));
  CB_RemindMe->setGeometry(58, 72, 16, 16);
  CB_StartTray = new kvCheckButton(Rectangle1);
  CB_StartTray->setObjectName(QStringLiteral("CB_StartTray"));
  CB_StartTray->setGeometry(58, 198, 16, 16);
  Separator1 = separator(Rectangle1, QRect(34, 142, 538, 4), "Separator1");
  Separator2 = separator(Rectangle1, QRect(30, 250, 538, 4), "Separator2");

  // The labels' mouse events reach the dialog's eventFilter only through these two calls.
  S_RemindToProfile->installEventFilter(this);
  S_StartTrayOnStartup->installEventFilter(this);
  // Connected before the controls are opened below, so that a signal raised while they open finds
  // its handler.
  connect(B_OK, &kvPushButton::Initialization, this, &PreferencesWin::B_OK_Initialization);
  connect(B_Cancel, &kvPushButton::Initialization, this, &PreferencesWin::B_Cancel_Initialization);
  connect(B_OK, &kvPushButton::Action, this, &PreferencesWin::B_OK_Action);
  connect(B_Cancel, &kvPushButton::Action, this, &PreferencesWin::B_Cancel_Action);

  // Every control opens before the window; the check boxes would otherwise
  // reset what the window's open sets when they are first shown.
  Rectangle1_Open();
  for (kvLabel* label : {S_RemindToProfile, S_StartTrayOnStartup, S_ProfileReminder, S_Tray})
    label->Event_Open();
  PM_WeekSelector->Event_Open();
  // The rows have to be there before Event_Open selects one of them by index.
  PM_WeekSelector_Open();
  B_OK->Event_Open();
  B_Cancel->Event_Open();
  CB_RemindMe->Event_Open();
  CB_StartTray->Event_Open();
  Event_Open();
}

PreferencesWin::~PreferencesWin() = default;

void PreferencesWin::present() {
  // The list holds visible windows only, so a dialog that OK or Cancel has hidden, but which is
  // not deleted yet, is passed over and a new one is made.
  for (QWidget* w : Utilities::openWindows()) {
    if (auto* open = qobject_cast<PreferencesWin*>(w)) {
      open->raise();
      open->activateWindow();
      return;
    }
  }
  auto* window = new PreferencesWin();
  window->setWindowTitle(Localize::klSetupReminderPreferences());
  window->exec();
  window->close();
  // The dialog has no parent to delete it. Deletion is left to the event loop, so that events
  // still on their way do not meet a destroyed object.
  window->deleteLater();
}

void PreferencesWin::registerWithShell() { Hooks::showPreferences = [] { present(); }; }

void PreferencesWin::Rectangle1_Open() {
  Rectangle1->FillColor = GlobalAccess::workflowBackgroundColour();
  Rectangle1->BorderColor = QColor(0, 0, 0);
  Rectangle1->BorderWidth = 1;
  Rectangle1->update();
}

void PreferencesWin::PM_WeekSelector_Open() {
  PM_WeekSelector->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  PM_WeekSelector->addRow(Localize::klWeek());
  PM_WeekSelector->addRow(Localize::kl2Weeks());
  PM_WeekSelector->addRow(Localize::kl3Weeks());
  PM_WeekSelector->addRow(Localize::kl4Weeks());
}

void PreferencesWin::B_OK_Initialization() {
  B_OK->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  B_OK->setCaption(QStringLiteral("OK"));
}

void PreferencesWin::B_Cancel_Initialization() {
  B_Cancel->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  B_Cancel->setCaption(DefaultLocalization::klCancel());
}

// Runs within the constructor, so tray_ is set in every finished object; trayPreferences relies on
// that when it dereferences the pointer.
void PreferencesWin::Event_Open() {
  // The tray reminder's file, read now; the program's own preferences stay
  // the current ones.
  tray_ = std::make_unique<PreferenceFile>(Preferences::userPrefsPath(QStringLiteral("VerdantoTray")));
  CB_StartTray->setValue(isTrue(tray_->StringValue(QStringLiteral("StartTray"))), false);
  CB_RemindMe->setValue(isTrue(tray_->StringValue(QStringLiteral("RemindMe"))), false);
  // The stored number is a row index, not a count of weeks, and B_OK_Action hands the same kind of
  // index back. Reordering the rows in PM_WeekSelector_Open would change the meaning of files
  // already saved.
  PM_WeekSelector->setListIndex(tray_->IntegerValue(QStringLiteral("WeekReminder")));
}

bool PreferencesWin::S_RemindToProfile_MouseDown() { return true; }
void PreferencesWin::S_RemindToProfile_MouseUp() { CB_RemindMe->setValue(!CB_RemindMe->Value()); }
bool PreferencesWin::S_StartTrayOnStartup_MouseDown() { return true; }
void PreferencesWin::S_StartTrayOnStartup_MouseUp() { CB_StartTray->setValue(!CB_StartTray->Value()); }

bool PreferencesWin::eventFilter(QObject* watched, QEvent* event) {
  // The sentence labels toggle their boxes: the press is taken so that the
  // label gets the release, wherever that happens.
  const bool remind = watched == S_RemindToProfile;
  const bool start = watched == S_StartTrayOnStartup;
  const bool press = event->type() == QEvent::MouseButtonPress;
  const bool release = event->type() == QEvent::MouseButtonRelease;
  // The event type is tested before the cast, since only a mouse event may be read as a
  // QMouseEvent. Other buttons and other event types go on to the base class.
  if ((remind || start) && (press || release) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (press)
      return remind ? S_RemindToProfile_MouseDown() : S_StartTrayOnStartup_MouseDown();
    if (remind)
      S_RemindToProfile_MouseUp();
    else
      S_StartTrayOnStartup_MouseUp();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// The window is hidden last: when the application object is missing or the saving raises, it stays
// open with the user's choices still in it.
void PreferencesWin::B_OK_Action() {
  App* app = App::instance();
  if (!app)
    throw vdt::shell::MissingObjectException("no application object");
  const bool start = CB_StartTray->Value();
  const bool remind = CB_RemindMe->Value();
  const qint64 week = PM_WeekSelector->ListIndex();
  app->saveTrayPreferences(start, remind, week);
  hide();
}

void PreferencesWin::B_Cancel_Action() { hide(); }

// QDialog's own handler is not called, because it would reject the dialog on Escape and press a
// default button on Return.
void PreferencesWin::keyPressEvent(QKeyEvent* event) {
  // OK and Cancel are reached by clicking only.
  event->ignore();
}
