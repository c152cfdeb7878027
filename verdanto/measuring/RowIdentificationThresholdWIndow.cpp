/*
 * Lets the user edit one positive number and stores it on Save. The constructor builds the
 * controls, connects them and then opens them, which fills the field from the working value in
 * KvDeviceHelper. Each change of the text runs through readThreshold() to switch Save on or off,
 * and Save reads the text once more before it writes the preference and the working value. Cancel
 * closes the dialog without writing either.
 */
#include "RowIdentificationThresholdWIndow.h"

#include "DefaultLocalization.h"
#include "Extensions.h"
#include "GlobalAccess.h"
#include "KvDeviceHelper.h"
#include "Localize.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "PreferencesWin.h"
#include "kvLabel.h"
#include "kvPushButton.h"

#include <QLineEdit>
#include <QLocale>

namespace {

const char* const kThresholdKey = "WrongRowDeThreshold";
const QColor kLabelGrey(230, 230, 230);

// Starts from the white label and overrides only its text colour, on a copy of the palette, so the
// other colours stay as kvLabel set them.
kvLabel* greyLabel(const QString& text, QWidget* parent, const QRect& geometry, const char* name) {
  kvLabel* label = kvLabel::white(text, parent, geometry);
  label->setObjectName(QString::fromLatin1(name));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kLabelGrey);
  label->setPalette(palette);
  return label;
}

kvPushButton* button(QWidget* parent, const QRect& geometry, const char* name) {
  auto* b = new kvPushButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(geometry);
  return b;
}

} // namespace

// present() hands over a window that is already built and filled, so a replacement can set the
// field and call the button handlers without an event loop.
std::function<void(RowIdentificationThresholdWIndow&)> RowIdentificationThresholdWIndow::runModal =
    [](RowIdentificationThresholdWIndow& window) { window.exec(); };

RowIdentificationThresholdWIndow::RowIdentificationThresholdWIndow(QWidget* parent) : QDialog(parent) {
  // Movable and modal, no close box: Save or Cancel end it.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(Localize::klRowIdentificationThreshold());
  setFixedSize(565, 511);
  setModal(true);

  Rectangle1 = new FilledRectangle(this);
  Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
  // Leaves a margin of 20 on each side: 20 + 525 + 20 = 565 wide and 20 + 471 + 20 = 511 high. The
  // controls below are children of this rectangle, so their positions count from its corner:
  // Label1 at (27, 30) lies at (47, 50) in the window.
  Rectangle1->setGeometry(20, 20, 525, 471);
  Label1 = greyLabel(Localize::klDeltaEThreshold(), Rectangle1, QRect(27, 30, 180, 22), "Label1");
  theDeltaEThreshold = new QLineEdit(Rectangle1);
  theDeltaEThreshold->setObjectName(QStringLiteral("theDeltaEThreshold"));
  theDeltaEThreshold->setGeometry(215, 30, 80, 22);
  QPalette field = theDeltaEThreshold->palette();
  field.setColor(QPalette::Base, Qt::white);
  theDeltaEThreshold->setPalette(field);
  DefaultButton = button(Rectangle1, QRect(315, 26, 160, 31), "DefaultButton");
  Label2 = greyLabel(Localize::klWrongRowDeExplanation(), Rectangle1, QRect(27, 75, 470, 299), "Label2");
  Label2->setWordWrap(true);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  cancelButton = button(Rectangle1, QRect(255, 415, 100, 31), "cancelButton");
  Savebutton = button(Rectangle1, QRect(375, 415, 100, 31), "Savebutton");
  // Off until a usable number is in the field. Filling the field at the end of the constructor
  // normally switches it on again through textChanged.
  Savebutton->setEnabled(false);
  setTabOrder(theDeltaEThreshold, DefaultButton);
  theDeltaEThreshold->setFocus();

  // The connections come before the controls are opened below, so signals sent during opening
  // already reach the window.
  connect(DefaultButton, &kvPushButton::Initialization, this,
          &RowIdentificationThresholdWIndow::DefaultButton_Initialization);
  connect(Savebutton, &kvPushButton::Initialization, this,
          &RowIdentificationThresholdWIndow::Savebutton_Initialization);
  connect(cancelButton, &kvPushButton::Initialization, this,
          &RowIdentificationThresholdWIndow::cancelButton_Initialization);
  connect(DefaultButton, &kvPushButton::Action, this, &RowIdentificationThresholdWIndow::DefaultButton_Action);
  connect(Savebutton, &kvPushButton::Action, this, &RowIdentificationThresholdWIndow::Savebutton_Action);
  connect(cancelButton, &kvPushButton::Action, this, &RowIdentificationThresholdWIndow::cancelButton_Action);
  connect(theDeltaEThreshold, &QLineEdit::textChanged, this,
          &RowIdentificationThresholdWIndow::theDeltaEThreshold_TextChange);

  // The controls open before the window, as the toolkit opens them.
  Label1->Event_Open();
  Label2->Event_Open();
  for (kvPushButton* b : {DefaultButton, cancelButton, Savebutton})
    b->Event_Open();
  // Has to follow the textChanged connection: a stored 20 put into the empty field fires the
  // signal and enables Save. Connected later, Save would stay off until the user edited the text.
  theDeltaEThreshold_Open();
  Rectangle1_Open();
}

RowIdentificationThresholdWIndow::~RowIdentificationThresholdWIndow() = default;

void RowIdentificationThresholdWIndow::present() {
  // Lives only for this call. Nothing is read back from it, because Save has already stored the
  // number by the time the dialog ends.
  RowIdentificationThresholdWIndow window;
  runModal(window);
}

// An emptied field reads as 0, which both the text handler and Save refuse, so no separate check
// for missing input is needed.
double RowIdentificationThresholdWIndow::readThreshold(const QString& text) {
  return Extensions::LeadingNumber(text.trimmed());
}

QString RowIdentificationThresholdWIndow::thresholdText(double value) {
  // The shortest text that reads back as the same number: 20 shows as "20",
  // a stored 12.4 as "12.4", and saving it unedited keeps 12.4.
  return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
}

// Colours the whole window as well as the rectangle: the darker shade shows in the margin around
// it.
void RowIdentificationThresholdWIndow::Rectangle1_Open() {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, GlobalAccess::workflowBackgroundColourDark());
  setPalette(palette);
  // Makes Qt paint the window's background from the palette colour set above.
  setAutoFillBackground(true);
  update();
  Rectangle1->FillColor = GlobalAccess::workflowBackgroundColour();
  Rectangle1->BorderColor = QColor(0, 0, 0);
  Rectangle1->BorderWidth = 1;
  Rectangle1->update();
}

void RowIdentificationThresholdWIndow::theDeltaEThreshold_Open() {
  // Shows the value in use now, not the one in the preferences.
  theDeltaEThreshold->setText(thresholdText(KvDeviceHelper::WrongRowDeThreshold));
}

void RowIdentificationThresholdWIndow::theDeltaEThreshold_TextChange() {
  // "12.4" enables Save, while "0", "-3" and an empty field disable it.
  Savebutton->setEnabled(readThreshold(theDeltaEThreshold->text()) > 0);
}

void RowIdentificationThresholdWIndow::DefaultButton_Initialization() {
  DefaultButton->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  DefaultButton->setCaption(Localize::klResetToDefault());
}

void RowIdentificationThresholdWIndow::Savebutton_Initialization() {
  Savebutton->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  Savebutton->setCaption(Localize::klSave());
}

void RowIdentificationThresholdWIndow::cancelButton_Initialization() {
  cancelButton->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  cancelButton->setCaption(DefaultLocalization::klCancel());
}

// Changes only the field; the threshold in use stays as it was until Save. The new text passes
// through textChanged, so Save comes back on if the field held something unusable.
void RowIdentificationThresholdWIndow::DefaultButton_Action() { theDeltaEThreshold->setText(QStringLiteral("20")); }

void RowIdentificationThresholdWIndow::Savebutton_Action() {
  // Read again here because the handler is public and can run without the button's enabled state
  // having been consulted. The negated test also turns away a value that is not a number, and the
  // dialog then stays open.
  const double value = readThreshold(theDeltaEThreshold->text());
  // The row identification relies on a threshold above 0.
  if (!(value > 0))
    return;
  // Both places are written: the preference keeps the number for the user, and the working value
  // makes it count at once. The next dialog opened also fills its field from the latter.
  Preferences::user().DoubleValue(QString::fromLatin1(kThresholdKey), value);
  KvDeviceHelper::WrongRowDeThreshold = value;
  accept();
}

// The edited text is dropped with the window, since nothing is stored before Save.
void RowIdentificationThresholdWIndow::cancelButton_Action() { reject(); }
