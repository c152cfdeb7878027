/*
 * Builds a message box in three forms that differ in icon, title and buttons, while all are
 * window-modal and join their informative text the same way. The picture forms register the widget
 * images before they load the warning picture from the resources.
 */
#include "widgets/OndranaDialog.h"
#include "common/Pictures.h"

#include "core/Product.h"
#include "widgets/WidgetResources.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPixmap>

OndranaDialog::OndranaDialog(QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* parent,
                             QMessageBox::StandardButtons buttons, const QString& informative,
                             const QString& detail, Qt::WindowFlags flags)
    : QMessageBox(icon, title, text, buttons, parent, flags) {
  setWindowModality(Qt::WindowModal);
  setInformativeText(joinedInformative(informative, detail));
}

OndranaDialog::OndranaDialog(const QString& text, const QString& informative, QWidget* parent,
                             QMessageBox::StandardButtons buttons, const QString& detail, Qt::WindowFlags flags)
    : QMessageBox(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, buttons, parent, flags) {
  setWindowModality(Qt::WindowModal);
  setInformativeText(joinedInformative(informative, detail));
  setIconPixmap(QPixmap(warningPicturePath()));
}

// The buttons are created by the caller, and each one added becomes the box's own. With lists of
// unequal length nothing is added and the caller keeps them; Qt then supplies an OK button when
// the box is shown.
OndranaDialog::OndranaDialog(const QString& text, const QString& informative,
                             const QList<QAbstractButton*>& buttons, const QList<QMessageBox::ButtonRole>& roles,
                             QWidget* parent, const QString& detail, Qt::WindowFlags flags)
    : QMessageBox(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::NoButton, parent,
                  flags) {
  setWindowModality(Qt::WindowModal);
  setInformativeText(joinedInformative(informative, detail));
  registerWidgetImages();
  setIconPixmap(pictures::pixmap(QStringLiteral(":/Warning-Icon-60x54.png")));
  if (!buttons.isEmpty() && buttons.size() == roles.size()) {
    for (int i = 0; i < buttons.size(); ++i)
      addButton(buttons[i], roles[i]);
  }
}

QString OndranaDialog::joinedInformative(const QString& informative, const QString& detail) {
  if (detail.isEmpty())
    return informative;
  // Both texts go into one arg call, which substitutes in a single pass, so a "%2" inside the
  // first text stays as it is.
  return QStringLiteral("%1\n%2").arg(informative, detail);
}

// Registers the images itself, so the returned path can be loaded at once.
QString OndranaDialog::warningPicturePath() {
  registerWidgetImages();
  return Product::resourcePrefix() + QStringLiteral("Warning-Icon-60x54.png");
}
