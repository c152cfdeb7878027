/*
 * Asks whether a load may replace existing readings, through one modal dialog kept for the run.
 * ShowAlert() places the dialog and runs it; a button handler stores the answer in okPressed and
 * hides the window, which ends exec(), and ShowAlert() returns the flag. The check box works apart
 * from the answer: its preference is written at once, so it holds even when the load is then
 * cancelled.
 */
#include "wLoadWithExistingDataWarning.h"

#include "DefaultLocalization.h"
#include "Hooks.h"
#include "Localize.h"
#include "PreferenceFile.h"
#include "Preferences.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace {

// The system's caution icon at the canvas's top left.
class CautionIcon : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this);
    p.drawPixmap(0, 0, icon.pixmap(width(), height()));
  }
};

// Returns a reference to the pointer, so that shared() can fill it and the exit routine can null
// it after the delete.
wLoadWithExistingDataWarning*& sharedWindow() {
  static wLoadWithExistingDataWarning* window = nullptr;
  return window;
}

} // namespace

std::function<void(wLoadWithExistingDataWarning&)> wLoadWithExistingDataWarning::runModal =
    [](wLoadWithExistingDataWarning& window) { window.exec(); };

wLoadWithExistingDataWarning& wLoadWithExistingDataWarning::shared() {
  if (!sharedWindow()) {
    sharedWindow() = new wLoadWithExistingDataWarning();
    // A widget must go while the application object still exists.
    static bool cleanupAdded = false;
    // The routine is registered once, and only when there is an application to run it; Qt calls it
    // while the application object is being destroyed.
    if (!cleanupAdded && QCoreApplication::instance()) {
      cleanupAdded = true;
      qAddPostRoutine([] {
        delete sharedWindow();
        sharedWindow() = nullptr;
      });
    }
  }
  return *sharedWindow();
}

wLoadWithExistingDataWarning::wLoadWithExistingDataWarning() : QDialog(nullptr) {
  // No close, minimise, maximise or full-screen button: only OK and Cancel
  // (Return and Escape) end a showing.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(QString());
  setFixedSize(500, 120);
  setModal(true);

  stMessage = new QLabel(Localize::klLoadingWillReplaceData(), this);
  stMessage->setObjectName(QStringLiteral("stMessage"));
  stMessage->setGeometry(20, 20, 460, 20);
  stMessage->setAlignment(Qt::AlignCenter);
  QPalette black = stMessage->palette();
  black.setColor(QPalette::WindowText, Qt::black);
  stMessage->setPalette(black);
  stMessage->setAttribute(Qt::WA_TranslucentBackground);

  cautionIcon = new CautionIcon(this);
  cautionIcon->setObjectName(QStringLiteral("cautionIcon"));
  cautionIcon->setGeometry(15, 15, 32, 32);
  cautionIcon->setAttribute(Qt::WA_TranslucentBackground);
  cautionIcon->setFocusPolicy(Qt::NoFocus);

  pbOk = new QPushButton(QStringLiteral("OK"), this);
  pbOk->setObjectName(QStringLiteral("pbOk"));
  pbOk->setGeometry(400, 80, 80, 20);
  pbOk->setDefault(true);
  pbOk->setAutoDefault(true);

  pbCancel = new QPushButton(DefaultLocalization::klCancel(), this);
  pbCancel->setObjectName(QStringLiteral("pbCancel"));
  pbCancel->setGeometry(300, 80, 80, 20);
  // Without autoDefault, Cancel does not become the default button when it gets the focus, so
  // Return still means OK.
  pbCancel->setAutoDefault(false);

  cbDontRemindMe = new QCheckBox(Localize::klDontRemindMe(), this);
  cbDontRemindMe->setObjectName(QStringLiteral("cbDontRemindMe"));
  cbDontRemindMe->setGeometry(20, 80, 230, 20);

  setTabOrder(pbOk, pbCancel);
  setTabOrder(pbCancel, cbDontRemindMe);

  connect(pbOk, &QPushButton::clicked, this, &wLoadWithExistingDataWarning::pbOk_Action);
  connect(pbCancel, &QPushButton::clicked, this, &wLoadWithExistingDataWarning::pbCancel_Action);
  // toggled also fires when code changes the box, not just on a click.
  connect(cbDontRemindMe, &QCheckBox::toggled, this, &wLoadWithExistingDataWarning::cbDontRemindMe_Action);
}

wLoadWithExistingDataWarning::~wLoadWithExistingDataWarning() = default;

bool wLoadWithExistingDataWarning::ShowAlert() {
  // Centred over the main window (over whatever is active before it exists).
  QWidget* over = Hooks::mainWindow ? Hooks::mainWindow() : QApplication::activeWindow();
  // Centre is laid on centre: rect() of 500 x 120 has its centre at (249, 59), so over a window
  // whose centre is (499, 399) the dialog moves to (250, 340).
  if (over && over != this)
    move(over->geometry().center() - rect().center());
  // The answer is read from okPressed and not from exec()'s result, because the handlers end the
  // dialog with hide() and set no result code.
  runModal(*this);
  return okPressed;
}

void wLoadWithExistingDataWarning::pbOk_Action() {
  okPressed = true;
  hide();
}

void wLoadWithExistingDataWarning::pbCancel_Action() {
  okPressed = false;
  hide();
}

void wLoadWithExistingDataWarning::cbDontRemindMe_Action() {
  Preferences::user().BooleanValue(QStringLiteral("DontShowImportOverwriteWarning"), cbDontRemindMe->isChecked());
}
