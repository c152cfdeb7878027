/*
 * Tests the preferences dialog with its tray check box, the style sheet editor and the reflection
 * effect. The preferences tests change the box as a user would and read the outcome from
 * QSettings; the dialog loads on showing and stores on OK, so the order of show, change and click
 * matters. The editor tests compare the editor's text with the style sheet of the whole
 * application. The effect is checked by its rectangle first, then by rendering a scene into an
 * image and sampling one column of pixels.
 */
#include "settings/AppPreferencesDialog.h"
#include "settings/QGraphicsReflectionEffect.h"
#include "settings/StyleSheetEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Reads through a new QSettings on each call. A key that was never stored gives an invalid
// QVariant, which tells "nothing stored" apart from a stored false.
QVariant storedTrayChoice() { return QSettings().value(QLatin1String(AppPreferencesDialog::kLaunchTrayAtStartupKey)); }

} // namespace

TEST(AppPreferencesDialog, WithNothingStoredTheBoxIsTicked) {
  AppPreferencesDialog dialog(nullptr);
  EXPECT_EQ(dialog.objectName(), "AppPreferencesForm");
  EXPECT_EQ(dialog.windowTitle(), "Settings");
  EXPECT_EQ(dialog.launchTrayAtStartupCheckBox()->objectName(), "launchTrayAtStartupChkBox");
  EXPECT_EQ(dialog.launchTrayAtStartupCheckBox()->text(), "Start Tray on system startup");
  // Unticked before the dialog is shown, so the tick seen afterwards must come from the loading
  // done on showing.
  dialog.launchTrayAtStartupCheckBox()->setChecked(false);
  dialog.show();
  EXPECT_TRUE(dialog.launchTrayAtStartupCheckBox()->isChecked());
  // The default is displayed without being written to the store.
  EXPECT_FALSE(storedTrayChoice().isValid());
}

TEST(AppPreferencesDialog, OkStoresTheChoiceAndTheNextShowingShowsIt) {
  AppPreferencesDialog dialog(nullptr);
  dialog.show();
  dialog.launchTrayAtStartupCheckBox()->setChecked(false);
  dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(storedTrayChoice(), QVariant(false));
  // A second dialog, so the unticked box can come only from the store and not from the first
  // dialog's widget.
  AppPreferencesDialog again(nullptr);
  again.show();
  EXPECT_FALSE(again.launchTrayAtStartupCheckBox()->isChecked());
}

TEST(AppPreferencesDialog, CancelStoresNothing) {
  // The stored value is the opposite of the change abandoned below, so a write on Cancel would
  // show up as false.
  QSettings().setValue(QLatin1String(AppPreferencesDialog::kLaunchTrayAtStartupKey), true);
  AppPreferencesDialog dialog(nullptr);
  dialog.show();
  dialog.launchTrayAtStartupCheckBox()->setChecked(false);
  dialog.buttonBox()->button(QDialogButtonBox::Cancel)->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(storedTrayChoice(), QVariant(true));
  // Shown again, it shows the stored value, not the abandoned change.
  dialog.show();
  EXPECT_TRUE(dialog.launchTrayAtStartupCheckBox()->isChecked());
  // Closing the window stores nothing either.
  dialog.launchTrayAtStartupCheckBox()->setChecked(false);
  // QDialog treats closing a visible window as a rejection, so this takes the same way out as
  // Cancel.
  dialog.close();
  EXPECT_EQ(storedTrayChoice(), QVariant(true));
}

class StyleSheetEditorTest : public ::testing::Test {
 protected:
  // The style sheet belongs to the application and would otherwise outlive the test and restyle
  // the widgets of later ones.
  void TearDown() override { qApp->setStyleSheet(QString()); }
};

TEST_F(StyleSheetEditorTest, ShowsAndAppliesTheApplicationStyleSheet) {
  qApp->setStyleSheet("QLabel{color: red;}");
  // Built after the sheet is set, because the editor is expected to hold the text without being
  // shown first.
  StyleSheetEditor editor;
  EXPECT_EQ(editor.objectName(), "StyleSheetEditor");
  EXPECT_EQ(editor.windowTitle(), "Style Sheet Editor");
  EXPECT_EQ(editor.textEdit()->toPlainText(), "QLabel{color: red;}");
  EXPECT_TRUE(editor.applyButton()->isEnabled());
  EXPECT_EQ(editor.styleSheetCombo()->count(), 1);
  EXPECT_EQ(editor.styleSheetCombo()->itemText(0), "stylesheet");
  editor.textEdit()->setPlainText("QLabel{color: blue;}");
  editor.applyButton()->click();
  EXPECT_EQ(qApp->styleSheet(), "QLabel{color: blue;}");
  // Applying an empty text removes the sheet.
  editor.textEdit()->clear();
  editor.applyButton()->click();
  EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

TEST_F(StyleSheetEditorTest, ChoosingTheSheetDiscardsEditsNotApplied) {
  qApp->setStyleSheet("QPushButton{margin: 2px;}");
  StyleSheetEditor editor;
  editor.textEdit()->setPlainText("QPushButton{margin: 9px;}");
  // The text form of the signal is what a user's choice emits beside the
  // index form; raised by name, as the deprecated overload cannot be named.
  QMetaObject::invokeMethod(editor.styleSheetCombo(), "activated", Q_ARG(QString, QStringLiteral("stylesheet")));
  // The text is loaded again from the application: the 9px edit is gone and the 2px sheet, which
  // was never replaced, is back.
  EXPECT_EQ(editor.textEdit()->toPlainText(), "QPushButton{margin: 2px;}");
  EXPECT_EQ(qApp->styleSheet(), "QPushButton{margin: 2px;}");
  // Shown first, since a window never shown is not visible anyway and the check after OK would
  // prove nothing.
  editor.show();
  editor.okButton()->click();
  EXPECT_FALSE(editor.isVisible());
}

TEST(QGraphicsReflectionEffect, TheBoundingRectangleIsTwiceAsTall) {
  QGraphicsReflectionEffect effect;
  // The top edge stays at 20 and the height goes from 40 to 80, so the added half lies below the
  // source, from 60 to 100.
  EXPECT_EQ(effect.boundingRectFor(QRectF(10, 20, 100, 40)), QRectF(10, 20, 100, 80));
  EXPECT_EQ(effect.boundingRectFor(QRectF(0, 0, 0, 0)), QRectF(0, 0, 0, 0));
}

// An opaque white source on a transparent ground: the reflection starts at
// 50/255 under the lower edge and has faded out at 30 % of the height.
TEST(QGraphicsReflectionEffect, TheReflectionFadesBelowTheSource) {
  QGraphicsScene scene;
  auto* item = scene.addRect(QRectF(0, 0, 100, 40), Qt::NoPen, Qt::white);
  item->setGraphicsEffect(new QGraphicsReflectionEffect);
  // 40 rows for the source and 40 for the reflection. Source and target rectangles are equal in
  // render(), so image row y is scene row y.
  QImage image(100, 80, QImage::Format_ARGB32);
  // A new QImage has undefined contents, and the alpha checks need a ground of 0.
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, 100, 80), QRectF(0, 0, 100, 80));
  }
  const auto alphaAt = [&image](int y) { return qAlpha(image.pixel(50, y)); };
  EXPECT_EQ(alphaAt(0), 255);
  EXPECT_EQ(alphaAt(39), 255);
  // The source ends at row 39. 30 % of its height of 40 is 12 rows, so the reflection runs from
  // row 40 and is gone at row 52; its first rows hold the starting strength. One step of tolerance
  // allows for rounding.
  EXPECT_NEAR(alphaAt(40), 50, 1);
  EXPECT_NEAR(alphaAt(43), 50, 1);
  EXPECT_EQ(alphaAt(52), 0);
  EXPECT_EQ(alphaAt(70), 0);
  // Between the two the reflection fades.
  EXPECT_GT(alphaAt(46), 0);
  EXPECT_LT(alphaAt(46), 50);
  // Its colour is the source's.
  EXPECT_EQ(qRed(image.pixel(50, 41)), qGreen(image.pixel(50, 41)));
}
