/*
 * Builds and hands out the one About box. present() creates it when none exists and otherwise
 * brings the open one forward; the QPointer shared with openOne() turns null when the box is
 * destroyed, so no code has to clear it. The constructor lays out fixed labels and fills in the
 * versions, and a mouse release closes the box, which also deletes it.
 */
#include "AboutWin.h"

#include "App.h"
#include "DefaultLocalization.h"
#include "Extensions.h"
#include "KvDeviceCenter.h"
#include "Vantor.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace {
QPointer<AboutWin>& current() {
  static QPointer<AboutWin> window;
  return window;
}
}  // namespace

AboutWin* AboutWin::openOne() { return current(); }

AboutWin* AboutWin::present() {
  if (!current()) {
    // If the constructor throws, new frees the memory and current() stays null, so the next call
    // tries again with a fresh box.
    auto* window = new AboutWin;  // a failure to read a version shows no box
    window->setAttribute(Qt::WA_DeleteOnClose);
    current() = window;
  }
  current()->show();
  current()->raise();
  current()->activateWindow();
  return current();
}

AboutWin::AboutWin() : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                            Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint) {
  setWindowTitle(DefaultLocalization::klAbout());
  setFixedSize(400, 107);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  stName_ = label(QStringLiteral("stName"), QRect(20, 14, 360, 20), true, false, true);
  stVersion_ = label(QStringLiteral("stVersion"), QRect(20, 40, 360, 20), false, false, true);
  stCopyright_ = label(QStringLiteral("stCopyright"), QRect(20, 67, 274, 20), false, false, true);
  kvdVersion_ = label(QStringLiteral("S_KvDversion"), QRect(280, 67, 100, 14), false, true, false);
  vantorVersion_ = label(QStringLiteral("S_VantorVersion"), QRect(280, 81, 100, 14), false, true, false);

  stName_->setText(QStringLiteral("Verdanto"));
  const QString program = App::instance() ? Extensions::printableVersion(App::instance()->version)
                                           : QCoreApplication::applicationVersion();
  stVersion_->setText(QStringLiteral("Version ") + program);
  stCopyright_->setText(QStringLiteral("\u00a9 Korvel. All rights reserved."));
  kvdVersion_->setText(QStringLiteral("KvD v") + KvDeviceCenter::sharedCenter()->GetVersion());
  vantorVersion_->setText(QStringLiteral("Vantor v") + Vantor::Version());
}

QLabel* AboutWin::label(const QString& name, QRect geometry, bool bold, bool small, bool transparent) {
  auto* l = new QLabel(this);
  l->setObjectName(name);
  l->setGeometry(geometry);
  QFont f = l->font();
  f.setBold(bold);
  // A font sized in pixels reports a point size of -1 and then gets 9 points; a 10-point font
  // becomes 8.5.
  if (small)
    f.setPointSizeF(f.pointSizeF() > 0 ? f.pointSizeF() * 0.85 : 9);
  l->setFont(f);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  pal.setColor(QPalette::Window, Qt::white);
  l->setPalette(pal);
  l->setAutoFillBackground(!transparent);
  l->setTextInteractionFlags(Qt::NoTextInteraction);
  // Clicks pass through the label to the window, whose release handler closes the box.
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  return l;
}

void AboutWin::mousePressEvent(QMouseEvent* event) { event->accept(); }

void AboutWin::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  close();
}
