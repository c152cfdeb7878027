#pragma once
// The program's window-modal message box. Its informative text may be built
// from two parts ("informative\ndetail"); the forms without a standard icon
// show the program's warning picture and carry the application's name.

#include <QList>
#include <QMessageBox>
#include <QString>

class QAbstractButton;

class OndranaDialog : public QMessageBox {
  Q_OBJECT
 public:
  // A standard icon and the given title.
  OndranaDialog(QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* parent = nullptr,
                QMessageBox::StandardButtons buttons = QMessageBox::NoButton, const QString& informative = QString(),
                const QString& detail = QString(), Qt::WindowFlags flags = Qt::WindowFlags());
  // The warning picture and the application's name as title.
  OndranaDialog(const QString& text, const QString& informative, QWidget* parent = nullptr,
                QMessageBox::StandardButtons buttons = QMessageBox::NoButton, const QString& detail = QString(),
                Qt::WindowFlags flags = Qt::WindowFlags());
  // Own buttons, each added with the role at the same position; lists of
  // different lengths (or empty ones) add no button at all.
  OndranaDialog(const QString& text, const QString& informative, const QList<QAbstractButton*>& buttons,
                const QList<QMessageBox::ButtonRole>& roles, QWidget* parent = nullptr,
                const QString& detail = QString(), Qt::WindowFlags flags = Qt::WindowFlags());

  static QString joinedInformative(const QString& informative, const QString& detail);
  static QString warningPicturePath();
};
