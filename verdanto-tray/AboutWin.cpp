/*
 * Builds a fixed-size About dialog from three labels and keeps it to one visible window. The
 * static entry point first searches the application's top-level widgets for a visible dialog to
 * raise, and constructs a new one only when there is none. The dialog deletes itself when closed,
 * so it has to live on the heap and callers must not keep the returned pointer past that.
 */
#include "AboutWin.h"

#include "DefaultLocalization.h"

#include <QApplication>
#include <QLabel>

namespace tray {

namespace {
QLabel* aboutLabel(QWidget* parent, const QString& text, const QRect& geometry, const char* name) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(geometry);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  return label;
}
} // namespace

AboutWin::AboutWin(const Extensions::VersionInfo& version, QWidget* parent) : QDialog(parent) {
  setWindowTitle(DefaultLocalization::klAbout());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(600, 124);
  // Close frees the window; an instance on the stack would be deleted wrongly.
  setAttribute(Qt::WA_DeleteOnClose);
  Label1 = aboutLabel(this, QStringLiteral("Verdanto Tray"), QRect(38, 20, 360, 20), "Label1");
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Label2 = aboutLabel(this, versionLine(version), QRect(38, 46, 360, 20), "Label2");
  Label3 = aboutLabel(this, QStringLiteral("\u00A9 Korvel. All rights reserved."), QRect(38, 73, 274, 20), "Label3");
}

QString AboutWin::versionLine(const Extensions::VersionInfo& version) {
  return QStringLiteral("Version ") + Extensions::printableVersionTray(version) + QLatin1Char('(') +
         QString::number(version.build) + QLatin1Char(')');
}

AboutWin* AboutWin::present(const Extensions::VersionInfo& version) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* open = qobject_cast<AboutWin*>(w); open && open->isVisible()) {
      open->raise();
      open->activateWindow();
      return open;
    }
  auto* window = new AboutWin(version);
  window->show();
  window->raise();
  return window;
}

} // namespace tray
