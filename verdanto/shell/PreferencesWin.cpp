#include "PreferencesWin.h"

#include "App.h"
#include "DefaultLocalization.h"
#include "Errors.h"
#include "Extensions.h"
#include "GlobalAccess.h"
#include "Localize.h"
#include "Utilities.h"
#include "PreferenceFile.h"
#include "Preferences.h"

#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

void ToggleLabel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void ToggleLabel::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  emit MouseUp();
}

void WeekSelector::setListIndex(qint64 index) {
  const qint64 clamped = std::clamp<qint64>(index, -1, count() - 1);
  setCurrentIndex(int(clamped));
}

namespace {
QString colourCss(const QColor& c) { return c.name(QColor::HexRgb); }

// A skin picture's file for a style sheet, or empty when the skin lacks it.
QString skinFile(const QString& group, const QString& name) {
  const QString resources = Extensions::GetResourceFolder();
  const QString file = resources + QStringLiteral("/graphics/") + group + QLatin1Char('/') + name + QStringLiteral(".png");
  return !resources.isEmpty() && QFileInfo(file).isFile() ? file : QString();
}

// The skinned look of the check boxes and buttons, drawn from the skin's
// pictures when they are there.
QString checkBoxStyle() {
  const QString off = skinFile(QStringLiteral("checkbox"), QStringLiteral("Checkbox"));
  const QString on = skinFile(QStringLiteral("checkbox"), QStringLiteral("CheckboxChecked"));
  const QString hover = skinFile(QStringLiteral("checkbox"), QStringLiteral("CheckboxHover"));
  if (off.isEmpty() || on.isEmpty())
    return QString();
  QString css = QStringLiteral("QCheckBox::indicator { width: 16px; height: 16px; }"
                               "QCheckBox::indicator:unchecked { image: url(%1); }"
                               "QCheckBox::indicator:checked { image: url(%2); }")
                    .arg(off, on);
  if (!hover.isEmpty())
    css += QStringLiteral("QCheckBox::indicator:unchecked:hover { image: url(%1); }").arg(hover);
  return css;
}

QString pushButtonStyle(const QColor& background) {
  const QString normal = skinFile(QStringLiteral("pushbutton"), QStringLiteral("normal"));
  const QString down = skinFile(QStringLiteral("pushbutton"), QStringLiteral("down"));
  QString css = QStringLiteral("QPushButton { background: %1; }").arg(colourCss(background));
  if (!normal.isEmpty() && !down.isEmpty())
    css = QStringLiteral("QPushButton { background: %1; border-image: url(%2) 13 13 13 13 stretch; border-width: 6px 13px; "
                         "color: white; }"
                         "QPushButton:pressed { border-image: url(%3) 13 13 13 13 stretch; }")
              .arg(colourCss(background), normal, down);
  return css;
}

// The skin's font, as the skinned labels apply it when they open.
QFont skinFont(QFont font) {
  if (!Preferences::GUI)
    return font;
  const QString family = Preferences::GUI->StringValue(QStringLiteral("uitextfont"));
  const qint64 size = Preferences::GUI->IntegerValue(QStringLiteral("uitextsize"));
  if (!family.isEmpty())
    font.setFamily(family);
  if (size > 0)
    font.setPixelSize(int(size));
  return font;
}

QLabel* whiteLabel(QLabel* label, QWidget* parent, const QRect& geometry, const char* name) {
  label->setParent(parent);
  label->setFont(skinFont(label->font()));
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(geometry);
  label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  label->setFocusPolicy(Qt::NoFocus);
  return label;
}
} // namespace

PreferencesWin::PreferencesWin(QWidget* parent) : QDialog(parent) {
  // Numbered when shown, so the window list keeps the order of opening.
  Utilities::trackWindows();
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(710, 360);
  setModal(true);

  Rectangle1 = new QFrame(this);
  Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
  Rectangle1->setGeometry(0, 0, 710, 360);
  S_RemindToProfile = new ToggleLabel(Localize::klRemindMe());
  whiteLabel(S_RemindToProfile, Rectangle1, QRect(86, 70, 449, 20), "S_RemindToProfile");
  S_StartTrayOnStartup = new ToggleLabel(Localize::klStartTray());
  whiteLabel(S_StartTrayOnStartup, Rectangle1, QRect(86, 196, 594, 20), "S_StartTrayOnStartup");
  PM_WeekSelector = new WeekSelector(Rectangle1);
  PM_WeekSelector->setObjectName(QStringLiteral("PM_WeekSelector"));
  PM_WeekSelector->setGeometry(547, 70, 133, 20);
  PM_WeekSelector->setFocusPolicy(Qt::NoFocus);
  B_OK = new QPushButton(Rectangle1);
  B_OK->setObjectName(QStringLiteral("B_OK"));
  B_OK->setGeometry(448, 308, 100, 31);
  B_OK->setFocusPolicy(Qt::NoFocus);
  B_OK->setAutoDefault(false);
  B_Cancel = new QPushButton(Rectangle1);
  B_Cancel->setObjectName(QStringLiteral("B_Cancel"));
  B_Cancel->setGeometry(580, 308, 100, 31);
  B_Cancel->setFocusPolicy(Qt::NoFocus);
  B_Cancel->setAutoDefault(false);
  S_ProfileReminder = whiteLabel(new QLabel(Localize::klProfileReminderTitle()), Rectangle1, QRect(34, 32, 134, 20),
                                 "S_ProfileReminder");
  S_Tray = whiteLabel(new QLabel(Localize::klTrayTitle()), Rectangle1, QRect(34, 166, 134, 20), "S_Tray");
  CB_RemindMe = new QCheckBox(Rectangle1);
  CB_RemindMe->setObjectName(QStringLiteral("CB_RemindMe"));
  CB_RemindMe->setGeometry(58, 72, 16, 16);
  CB_RemindMe->setFocusPolicy(Qt::NoFocus);
  CB_StartTray = new QCheckBox(Rectangle1);
  CB_StartTray->setObjectName(QStringLiteral("CB_StartTray"));
  CB_StartTray->setGeometry(58, 198, 16, 16);
  CB_StartTray->setFocusPolicy(Qt::NoFocus);
  CB_RemindMe->setStyleSheet(checkBoxStyle());
  CB_StartTray->setStyleSheet(checkBoxStyle());
  Separator1 = new QFrame(Rectangle1);
  Separator1->setObjectName(QStringLiteral("Separator1"));
  Separator1->setFrameShape(QFrame::HLine);
  Separator1->setGeometry(34, 142, 538, 4);
  Separator2 = new QFrame(Rectangle1);
  Separator2->setObjectName(QStringLiteral("Separator2"));
  Separator2->setFrameShape(QFrame::HLine);
  Separator2->setGeometry(30, 250, 538, 4);

  connect(S_RemindToProfile, &ToggleLabel::MouseUp, this, [this] { CB_RemindMe->setChecked(!CB_RemindMe->isChecked()); });
  connect(S_StartTrayOnStartup, &ToggleLabel::MouseUp, this,
          [this] { CB_StartTray->setChecked(!CB_StartTray->isChecked()); });
  connect(B_OK, &QPushButton::clicked, this, &PreferencesWin::B_OK_Action);
  connect(B_Cancel, &QPushButton::clicked, this, &PreferencesWin::B_Cancel_Action);

  // The controls open before the window.
  Rectangle1_Open();
  PM_WeekSelector_Open();
  B_OK_Initialization();
  B_Cancel_Initialization();
  Event_Open();
}

PreferencesWin::~PreferencesWin() = default;

void PreferencesWin::Rectangle1_Open() {
  Rectangle1->setStyleSheet(QStringLiteral("QFrame#Rectangle1 { background: %1; border: 1px solid black; }")
                                .arg(colourCss(GlobalAccess::workflowBackgroundColour())));
  Rectangle1->update();
}

void PreferencesWin::PM_WeekSelector_Open() {
  PM_WeekSelector->setFont(skinFont(PM_WeekSelector->font()));
  PM_WeekSelector->setStyleSheet(QStringLiteral("QComboBox { background: %1; color: white; }")
                                     .arg(colourCss(GlobalAccess::workflowBackgroundColour())));
  PM_WeekSelector->addRow(Localize::klWeek());
  PM_WeekSelector->addRow(Localize::kl2Weeks());
  PM_WeekSelector->addRow(Localize::kl3Weeks());
  PM_WeekSelector->addRow(Localize::kl4Weeks());
}

void PreferencesWin::B_OK_Initialization() {
  B_OK->setStyleSheet(pushButtonStyle(GlobalAccess::workflowBackgroundColour()));
  B_OK->setText(QStringLiteral("OK"));
}

void PreferencesWin::B_Cancel_Initialization() {
  B_Cancel->setStyleSheet(pushButtonStyle(GlobalAccess::workflowBackgroundColour()));
  B_Cancel->setText(DefaultLocalization::klCancel());
}

void PreferencesWin::Event_Open() {
  // The tray reminder's file, read now; the program's own preferences stay
  // the current ones.
  tray_ = std::make_unique<PreferenceFile>(Preferences::userPrefsPath(QStringLiteral("VerdantoTray")));
  CB_StartTray->setChecked(
      tray_->StringValue(QStringLiteral("StartTray")).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
  CB_RemindMe->setChecked(
      tray_->StringValue(QStringLiteral("RemindMe")).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
  PM_WeekSelector->setListIndex(tray_->IntegerValue(QStringLiteral("WeekReminder")));
}

void PreferencesWin::B_OK_Action() {
  App* app = App::instance();
  if (!app)
    throw vdt::shell::MissingObjectException("no application object");
  const bool start = CB_StartTray->isChecked();
  const bool remind = CB_RemindMe->isChecked();
  const qint64 week = PM_WeekSelector->ListIndex();
  app->saveTrayPreferences(start, remind, week, *tray_);
  hide();
}

void PreferencesWin::B_Cancel_Action() { hide(); }

void PreferencesWin::keyPressEvent(QKeyEvent* event) {
  // OK and Cancel are reached by clicking only.
  event->ignore();
}
