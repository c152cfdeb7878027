/*
 * Builds the widgets that the stored-calibration pages share and takes the connection page through
 * its states of prompt, connecting and failure. setupUi must run first, because it fills the
 * pointers and the translation context that the other methods use. startConnection goes through
 * showPrompt, which clears away an earlier error, and then leaves the work to the thread; the page
 * that owns the struct hears the result and calls showFailure. The widgets belong to their Qt
 * parents, and the struct only points to them.
 */
#include "displayhardware/HardwarePageParts.h"
#include "display/DisplayControllers.h"
#include "common/Pictures.h"

#include "display/BaseDisplayController.h"
#include "displayhardware/DisplayControllerThreads.h"
#include "engine/VantorSDKWrapper.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace hardwarepage {

// Both markers are filled in one pass, so a name that itself contains "%2" is shown unchanged.
// Name "A" with serial "7" gives "A [ 7 ]".
QString displayText(const DisplayInfo& display) {
  return QStringLiteral("%1 [ %2 ]").arg(display.name, display.serialNumber);
}

QLineEdit* centredReadOnlyEdit(QWidget* parent, const QString& name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setAlignment(Qt::AlignCenter);
  edit->setReadOnly(true);
  return edit;
}

QTextEdit* messageArea(QWidget* parent, const QString& name) {
  auto* text = new QTextEdit(parent);
  text->setObjectName(name);
  text->setReadOnly(true);
  text->setMinimumSize(100, 100);
  text->setStyleSheet(QStringLiteral("background-color: rgb(50,50,50);"));
  text->setFrameShape(QFrame::NoFrame);
  text->setLineWidth(0);
  // Must follow setReadOnly, which sets interaction flags of its own; in the other order selecting
  // by keyboard would be lost.
  text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  return text;
}

// The title is looked up at run time under the given context; without a translation the text
// itself is shown.
QWidget* titleRow(QWidget* parent, const char* context, const char* title) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* icon = new QLabel(row);
  icon->setObjectName(QStringLiteral("lblTitleIcon"));
  icon->setMaximumSize(25, 25);
  icon->setScaledContents(true);
  icon->setPixmap(pictures::pixmap(QStringLiteral(":/Halvern/Save&Load_C_75x75png.png")));
  auto* text = new QLabel(QCoreApplication::translate(context, title), row);
  text->setObjectName(QStringLiteral("lblTitleString"));
  QFont font = text->font();
  font.setPointSize(8);
  font.setBold(false);
  text->setFont(font);
  text->setStyleSheet(QStringLiteral("headline"));
  text->setWordWrap(true);
  text->setMinimumHeight(26);
  text->setMaximumHeight(52);
  layout->addWidget(icon);
  layout->addWidget(text, 1);
  return row;
}

// The stack must still be empty, since showPrompt finds this page by index 0. formContext is kept
// as a pointer for later translations, so the string has to outlive the page, as a literal does.
void ConnectionPage::setupUi(QStackedWidget* parent, const char* formContext, const QString& buttonName) {
  stack = parent;
  context = formContext;
  auto tr = [formContext](const char* text) { return QCoreApplication::translate(formContext, text); };
  page = new QWidget(parent);
  page->setObjectName(QStringLiteral("connectionPage"));
  page->setStyleSheet(QStringLiteral("miniframe"));
  auto* layout = new QVBoxLayout(page);
  lblConnectingToDisplay = new QLabel(tr("<prompt>"), page);
  lblConnectingToDisplay->setObjectName(QStringLiteral("lblConnectingToDisplay"));
  lblConnectingToDisplay->setAlignment(Qt::AlignCenter);
  edSelectedDisplay = new QLineEdit(page);
  edSelectedDisplay->setObjectName(QStringLiteral("edSelectedDisplay"));
  edSelectedDisplay->setAlignment(Qt::AlignCenter);

  connectErrorWidget = new QWidget(page);
  connectErrorWidget->setObjectName(QStringLiteral("connectErrorWidget"));
  auto* errorLayout = new QVBoxLayout(connectErrorWidget);
  lblConnectUsb = new QLabel(connectErrorWidget);
  lblConnectUsb->setObjectName(QStringLiteral("lblConnectUsb"));
  lblConnectUsb->setMinimumSize(40, 40);
  lblConnectUsb->setAlignment(Qt::AlignCenter);
  auto* errorRow = new QHBoxLayout;
  lblConnectErrorIcon = new QLabel(connectErrorWidget);
  lblConnectErrorIcon->setObjectName(QStringLiteral("lblConnectErrorIcon"));
  lblConnectErrorIcon->setPixmap(pictures::pixmap(QStringLiteral(":/Qeg2style/LandingPage/Update-27x27 Kopie.png")));
  lblConnectError = new QLabel(tr("Failed to connect."), connectErrorWidget);
  lblConnectError->setObjectName(QStringLiteral("lblConnectError"));
  lblConnectError->setStyleSheet(QStringLiteral("black_text"));
  errorRow->addStretch();
  errorRow->addWidget(lblConnectErrorIcon);
  errorRow->addWidget(lblConnectError);
  errorRow->addStretch();
  txtErrorHelp = new QTextEdit(connectErrorWidget);
  txtErrorHelp->setObjectName(QStringLiteral("txtErrorHelp"));
  txtErrorHelp->setReadOnly(true);
  txtErrorHelp->setMaximumHeight(60);
  txtErrorHelp->setFrameShape(QFrame::NoFrame);
  txtErrorHelp->setStyleSheet(QStringLiteral("black_text"));
  errorLayout->addWidget(lblConnectUsb, 1);
  errorLayout->addLayout(errorRow);
  errorLayout->addWidget(txtErrorHelp);

  btnConnectRetry = new QPushButton(tr("Connect"), page);
  // The object name matters beyond styling: a form that uses connectSlotsByName binds its
  // on_..._clicked slot through it.
  btnConnectRetry->setObjectName(buttonName);
  btnConnectRetry->setMinimumWidth(140);
  btnConnectRetry->setFlat(true);
  btnConnectRetry->setStyleSheet(QStringLiteral("mac_btn_single"));

  layout->addStretch();
  layout->addWidget(lblConnectingToDisplay);
  layout->addWidget(edSelectedDisplay);
  // While the error block is hidden, the outer stretches centre the rest; once shown, it takes the
  // spare height itself.
  layout->addWidget(connectErrorWidget, 1);
  layout->addWidget(btnConnectRetry, 0, Qt::AlignCenter);
  layout->addStretch();
  stack->addWidget(page);
}

// Also undoes showFailure: the error block goes and "Retry" becomes "Connect" again.
void ConnectionPage::showPrompt(const QString& prompt) {
  connectErrorWidget->hide();
  lblConnectingToDisplay->setText(prompt);
  edSelectedDisplay->clear();
  btnConnectRetry->setText(QCoreApplication::translate(context, "Connect"));
  stack->setCurrentIndex(0);
}

void ConnectionPage::startConnection(ConnectionThread& thread, QWidget* window, const QString& display) {
  showPrompt(QCoreApplication::translate(context, "Connecting to display:"));
  // Set after showPrompt, which empties this field.
  edSelectedDisplay->setText(display);
  // A connection asked for while the last one is still ending would be
  // dropped (a running thread is not started again) and the page would show
  // the earlier attempt's result: let that one end first.
  thread.wait();
  // Changed only after the wait, when no earlier run can still be using the previous controller.
  // The wait returns at once if the thread is not running.
  thread.setController(DisplayControllers::forWindow(window));
  thread.start(QThread::InheritPriority);
}

// The prompt and the display's name stay as they are, so the user still sees which display failed.
// The stack is not switched here.
void ConnectionPage::showFailure(int code) {
  connectErrorWidget->show();
  txtErrorHelp->setHtml(kCentered.arg(BaseDisplayController::connectionMessage(code)));
  btnConnectRetry->setText(QCoreApplication::translate(context, "Retry"));
}

}  // namespace hardwarepage
