/*
 * Builds and runs the dialog that follows the saving of a custom standard. announceSaved chooses
 * between a plain message box and this notice. openNotice() holds the current notice: instance()
 * fills it, and OK or the destructor empties it. ShowModal runs the dialog through the replaceable
 * runModal and deletes it once OK has closed it.
 */
#include "customStandardNotice.h"

#include "AnchoredLayout.h"

#include "GlobalAccess.h"
#include "Localize.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "kvCheckButton.h"
#include "kvPushButton.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QStyle>

namespace {

// Returns the pointer itself by reference, so callers can both test it and change it.
customStandardNotice*& openNotice() {
  static customStandardNotice* notice = nullptr;
  return notice;
}

// The platform's caution icon, drawn from the canvas's origin.
class NoticeCautionCanvas : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this);
    p.drawPixmap(0, 0, icon.pixmap(width(), height()));
  }
};

QLabel* noticeLabel(QWidget* parent, const char* name, const QString& text, const QRect& frame, bool wrap) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(frame);
  label->setWordWrap(wrap);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  // The label paints no background of its own, so the dialog's colour shows behind the white text.
  label->setAttribute(Qt::WA_TranslucentBackground);
  QPalette white = label->palette();
  white.setColor(QPalette::WindowText, QColor(255, 255, 255));
  label->setPalette(white);
  return label;
}

}  // namespace

std::function<void(customStandardNotice&)> customStandardNotice::runModal = [](customStandardNotice& notice) {
  notice.exec();
};

std::function<void(const QString&, QWidget*)> customStandardNotice::plainMessage = [](const QString& message,
                                                                                      QWidget* parent) {
  QMessageBox box(parent);
  box.setWindowTitle(QString());
  box.setText(message);
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
};

customStandardNotice& customStandardNotice::instance() {
  if (!openNotice())
    openNotice() = new customStandardNotice();
  return *openNotice();
}

bool customStandardNotice::isOpen() { return openNotice() != nullptr; }

customStandardNotice::customStandardNotice() : QDialog(nullptr) {
  // A titled window that can be minimised but has no close, zoom or
  // full-screen button: OK is the only way out. A dialog, so that it stands
  // centred over the window it is opened from.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
  setWindowModality(Qt::ApplicationModal);
  setWindowTitle(Localize::klCustomPrintStandardSaved());
  // The size is fixed because every child sits at absolute coordinates.
  setFixedSize(600, 299);
  applyDesignFont(this);
  setAutoFillBackground(true);
  // A starting colour only; Open() replaces it when the notice is first shown.
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(200, 200, 200));
  setPalette(grey);

  StaticText3 = noticeLabel(this, "StaticText3", Localize::klCustomPrintStandardAndTolerancesSaved(),
                            QRect(20, 14, 560, 43), true);
  StaticText5 = noticeLabel(this, "StaticText5", Localize::klCreateCustomStandardDescription(),
                            QRect(20, 63, 560, 48), true);

  Canvas1 = new NoticeCautionCanvas(this);
  Canvas1->setObjectName(QStringLiteral("Canvas1"));
  Canvas1->setGeometry(20, 134, 32, 32);
  Canvas1->setAttribute(Qt::WA_TranslucentBackground);
  Canvas1->setFocusPolicy(Qt::NoFocus);

  StaticText4 = noticeLabel(this, "StaticText4", Localize::klPleaseNote(), QRect(61, 141, 230, 20), false);
  // Starts from the label's own font, so only weight and underline change.
  QFont bold = StaticText4->font();
  bold.setBold(true);
  bold.setUnderline(true);
  StaticText4->setFont(bold);

  StaticText1 = noticeLabel(this, "StaticText1", Localize::klCustomPrintStandardNotice(),
                            QRect(20, 172, 560, 75), true);

  kvPushButton1 = new kvPushButton(this);
  kvPushButton1->setObjectName(QStringLiteral("kvPushButton1"));
  // 452 + 128 is 580, which leaves the same 20 pixels on the right of the 600 wide window as the
  // texts have on the left.
  kvPushButton1->setGeometry(452, 245, 128, 31);
  // Without keyboard focus, Space cannot press the button either.
  kvPushButton1->setFocusPolicy(Qt::NoFocus);

  kvCheckButton1 = new kvCheckButton(this);
  kvCheckButton1->setObjectName(QStringLiteral("kvCheckButton1"));
  kvCheckButton1->setGeometry(20, 259, 17, 17);
  kvCheckButton1->setFocusPolicy(Qt::NoFocus);

  StaticText2 = noticeLabel(this, "StaticText2", Localize::klDontRemindMe(), QRect(49, 259, 342, 20), false);

  connect(kvPushButton1, &kvPushButton::Initialization, this, [this] { kvPushButton1_Initialization(); });
  connect(kvPushButton1, &kvPushButton::Action, this, [this] { kvPushButton1_Action(); });
  // The box raises Action also when it takes its starting value as it opens;
  // only the user's toggles afterwards are choices to store.
  connect(kvCheckButton1, &kvCheckButton::Startup, this, [this] { boxStarted_ = true; });
  connect(kvCheckButton1, &kvCheckButton::Action, this, [this] {
    if (boxStarted_)
      kvCheckButton1_Action();
  });
}

customStandardNotice::~customStandardNotice() {
  // After OK a newer notice may already be registered; destroying the older one must not clear
  // that entry.
  if (openNotice() == this)
    openNotice() = nullptr;
}

void customStandardNotice::showEvent(QShowEvent* event) {
  // A show event can come again, for instance when a minimised window is restored, but Open() must
  // run only once.
  if (!opened_) {
    opened_ = true;
    Open();
  }
  QDialog::showEvent(event);
}

void customStandardNotice::Open() {
  QPalette background = palette();
  // The colour is read when the notice is shown, not when it is constructed.
  background.setColor(QPalette::Window, GlobalAccess::workflowBackgroundColour());
  setPalette(background);
  update();
}

void customStandardNotice::keyPressEvent(QKeyEvent* event) {
  // The notice has no default or cancel button.
  switch (event->key()) {
    // QDialog would turn Escape into reject() and Return or Enter into a click on a default
    // button. Accepting the event here keeps these keys from reaching it.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void customStandardNotice::kvCheckButton1_Action() {
  // Passing a value makes this call a write: ticked stores true, and unticking stores false again.
  Preferences::user().BooleanValue(QStringLiteral("DontShowCustomValidationWarning"), kvCheckButton1->Value());
}

void customStandardNotice::kvPushButton1_Initialization() {
  kvPushButton1->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  kvPushButton1->setCaption(QStringLiteral("OK"));
}

void customStandardNotice::kvPushButton1_Action() {
  // Tells ShowModal that the user is finished with the notice, so it may be deleted.
  closedByOk_ = true;
  // From here the next save makes a fresh notice.
  if (openNotice() == this)
    openNotice() = nullptr;
  // done() ends exec() directly; reject() is overridden to do nothing and could not close the
  // window.
  done(QDialog::Accepted);
}

void customStandardNotice::ShowModal() {
  // runModal can be replaced and may destroy the notice. The guarded pointer then turns null, and
  // closedByOk_ is not read from a dead object. If the run ends without OK, the notice stays
  // registered and instance() returns the same one next time.
  QPointer<customStandardNotice> self(this);
  runModal(*this);
  if (self && self->closedByOk_)
    delete self.data();
}

void customStandardNotice::announceSaved(QWidget* parent) {
  // The parent serves only the plain message; the notice is always created without one.
  if (GlobalAccess::dontShowCustomValidationWarning())
    plainMessage(Localize::klCustomPrintStandardAndTolerancesSaved(), parent);
  else
    instance().ShowModal();
}
