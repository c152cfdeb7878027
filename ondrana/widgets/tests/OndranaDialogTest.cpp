/*
 * Builds message boxes through three constructor forms and reads back their text, title, icon,
 * modality and buttons. No box is shown, which matters for the button counts: QMessageBox adds an
 * OK button of its own when a box without buttons is shown.
 */
#include "widgets/OndranaDialog.h"

#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(OndranaDialog, InformativeTextJoinsTheDetailOnANewLine) {
  struct Case {
    QString informative, detail, joined;
  };
  // The line break depends on the detail alone: with a detail it is there even after an empty
  // informative text, and without one it is left out.
  const Case cases[] = {{"Try again.", "", "Try again."},
                        {"Try again.", "Code 79", "Try again.\nCode 79"},
                        {"", "Code 79", "\nCode 79"},
                        {"", "", ""}};
  for (const Case& c : cases) {
    OndranaDialog standard(QMessageBox::Critical, QStringLiteral("Title"), QStringLiteral("Text"), nullptr,
                           QMessageBox::Ok, c.informative, c.detail);
    EXPECT_EQ(standard.informativeText(), c.joined);
    OndranaDialog plain(QStringLiteral("Text"), c.informative, nullptr, QMessageBox::Ok, c.detail);
    EXPECT_EQ(plain.informativeText(), c.joined);
  }
}

TEST(OndranaDialog, TheFormsTitlesIconsAndModality) {
  OndranaDialog standard(QMessageBox::Question, QStringLiteral("Own title"), QStringLiteral("Text"));
  EXPECT_EQ(standard.windowTitle(), QStringLiteral("Own title"));
  EXPECT_EQ(standard.icon(), QMessageBox::Question);
  EXPECT_EQ(standard.windowModality(), Qt::WindowModal);

  OndranaDialog plain(QStringLiteral("Text"), QString(), nullptr, QMessageBox::Ok | QMessageBox::Cancel);
  // This form takes no title and falls back to the application's name.
  EXPECT_EQ(plain.windowTitle(), QCoreApplication::applicationName());
  EXPECT_EQ(plain.windowModality(), Qt::WindowModal);
  EXPECT_EQ(plain.iconPixmap().size(), QSize(60, 54));
  EXPECT_EQ(plain.standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
}

TEST(OndranaDialog, OwnButtonsAreAddedOnlyWhenEveryOneHasARole) {
  struct Case {
    int buttons, roles;
    int added;
  };
  // The two lists must be equally long. With 3 buttons and 2 roles, or 1 button and 2 roles, the
  // box takes none of them rather than the pairs that match.
  const Case cases[] = {{2, 2, 2}, {3, 2, 0}, {1, 2, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    QWidget owner;  // frees the buttons the box does not take
    QList<QAbstractButton*> buttons;
    for (int i = 0; i < c.buttons; ++i)
      buttons << new QPushButton(QStringLiteral("B%1").arg(i), &owner);
    QList<QMessageBox::ButtonRole> roles;
    for (int i = 0; i < c.roles; ++i)
      roles << (i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
    // Declared after owner, so the box goes first; buttons it has taken over are deleted with it
    // and leave nothing for owner to free twice.
    OndranaDialog box(QStringLiteral("Text"), QStringLiteral("More"), buttons, roles);
    EXPECT_EQ(box.buttons().size(), c.added) << c.buttons << " " << c.roles;
    EXPECT_EQ(box.iconPixmap().size(), QSize(60, 54));
    if (c.added == 2) {
      EXPECT_EQ(box.buttonRole(buttons[0]), QMessageBox::AcceptRole);
      EXPECT_EQ(box.buttonRole(buttons[1]), QMessageBox::RejectRole);
    }
  }
}
