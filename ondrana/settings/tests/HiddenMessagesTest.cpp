/*
 * Follows the "don't show again" answers from the message box that remembers them, through the
 * settings store, to the dialog that restores them. The text of an entry is also its key in the
 * store, so the message box, HiddenMessages and the dialog must agree on it to the letter.
 * Messages hold a button code, with -1 for nothing remembered, and hint flags hold a boolean where
 * false means hidden. The helpers hide all entries, read values back from a copy of the store file
 * and collect the texts that the dialog lists.
 */
#include "widgets/ConfirmationMessage.h"
#include "settings/HiddenMessages.h"
#include "settings/ShowHiddenMsgDialog.h"
#include "TestSupport.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Passed wherever the entries are listed or classified, so that the keys used here match those of
// the dialog.
const char* const kDialogContext = "ShowHiddenMsgDialog";

QStringList allEntries() { return HiddenMessages::restorableMessages(kDialogContext); }

// The store as a later run of the program finds it: parsed again from a copy
// of its file (the process keeps the file it wrote in its cache).
QVariant storedValue(const QString& key) {
  QSettings written = HiddenMessages::openStore();
  // Pending changes must reach the file before it is copied, or the copy would lack them.
  written.sync();
  // A new name for each copy matters twice: QFile::copy does not overwrite, and QSettings could
  // answer from its cache for a file name it has already read.
  static int copies = 0;
  const QString copy = vdt::test::makeTempFolder() + QStringLiteral("/copy-%1.conf").arg(++copies);
  // A failed copy gives an invalid value, which the callers' expectations then report as a missing
  // entry.
  if (!QFile::copy(written.fileName(), copy))
    return QVariant();
  QSettings reread(copy, QSettings::IniFormat);
  return reread.value(key);
}

// Writes the hiding value that suits each kind: false for a hint flag, 0 for a message.
void hideEverything() {
  QSettings store = HiddenMessages::openStore();
  for (const QString& entry : allEntries())
    store.setValue(entry, HiddenMessages::isHintFlag(entry, kDialogContext) ? QVariant(false) : QVariant(0));
}

// Stops at hiddenRowCount() because the table can have more rows than entries, and item() is null
// in the empty ones.
QStringList listedTexts(const ShowHiddenMsgDialog& dialog) {
  QStringList texts;
  for (int row = 0; row < dialog.hiddenRowCount(); ++row)
    texts << dialog.table()->item(row, 1)->text();
  return texts;
}

} // namespace

TEST(HiddenMessages, TheFifteenEntriesInTheirOrder) {
  const QStringList entries = allEntries();
  ASSERT_EQ(entries.size(), 15);
  EXPECT_EQ(entries[0], "You currently have measured data.");
  EXPECT_EQ(entries[2], "To enable M1 measurements using an ZaDav2 device, please visit the internet website "
                        "https://www.korvel.example/qetarvo-automatic-chart-reader/support/d1404 for upgrading your "
                        "device to Tarvo firmware version 1.07 or later.");
  EXPECT_EQ(entries[2], HiddenMessages::m1UpgradeText());
  EXPECT_TRUE(entries[2].contains(QLatin1String(HiddenMessages::kChartReaderSupportAddress)));
  EXPECT_EQ(entries[5], "Measurement successfully completed.\nClick \"Next\" to continue to the next step.");
  EXPECT_EQ(entries[12], "Selecting this target will reset to a blank workflow.");
  EXPECT_EQ(entries[13], "Show Drag Intro");
  EXPECT_EQ(entries[14], "ShowScannerGuiHint");
  // Only the last two entries, 13 and 14, are hint flags. The other thirteen are message texts.
  for (int i = 0; i < entries.size(); ++i)
    EXPECT_EQ(HiddenMessages::isHintFlag(entries[i], kDialogContext), i >= 13) << i;
}

// The keys hold "/", line breaks and quotes; QSettings reads "/" as a group
// separator. Every text must come back from the file under the same key, as
// the message box that remembered it and the restoring step both use it.
TEST(HiddenMessages, EveryTextRoundTripsThroughTheStoreFile) {
  for (const QString& entry : allEntries()) {
    if (HiddenMessages::isHintFlag(entry, kDialogContext))
      continue;
    // Hint flags have no message box, so only messages take this path. hideEverything() then
    // writes 0 over the remembered answers under the same keys.
    ConfirmationMessage box(entry, QString(), nullptr, QMessageBox::Ok);
    box.rememberAnswer(int(QMessageBox::Ok));
  }
  hideEverything();
  for (const QString& entry : allEntries())
    EXPECT_TRUE(storedValue(entry).isValid()) << entry.toStdString();
  // The restoring step finds every one hidden and brings every one back.
  ShowHiddenMsgDialog dialog(nullptr);
  EXPECT_EQ(listedTexts(dialog), allEntries());
  // Calls the slot directly, without a button click, and expects every entry to be restored
  // although no row is ticked.
  dialog.on_ResetButtonBox_clicked();
  for (const QString& entry : allEntries()) {
    if (HiddenMessages::isHintFlag(entry, kDialogContext)) {
      // An INI file keeps no types, so the boolean comes back as the text "true" and is compared
      // as text.
      EXPECT_EQ(storedValue(entry), QVariant(true).toString()) << entry.toStdString();
    } else {
      EXPECT_EQ(storedValue(entry).toInt(), -1) << entry.toStdString();
      // Beyond the stored number, the message box itself must be ready to ask again.
      EXPECT_TRUE(ConfirmationMessage(entry, QString(), nullptr, QMessageBox::Ok).willAsk()) << entry.toStdString();
    }
  }
}

TEST(HiddenMessages, WhatCountsAsHidden) {
  QSettings store = HiddenMessages::openStore();
  const QString message = allEntries()[0];
  const QString flag = allEntries()[13];
  const struct {
    QVariant value;
    bool hidden;
  } messageCases[] = {{QVariant(), false}, {-1, false}, {0, true}, {int(QMessageBox::Yes), true}};
  for (const auto& c : messageCases) {
    // An invalid value in the table stands for a key that is absent, so the key is removed and not
    // written.
    if (c.value.isValid())
      store.setValue(message, c.value);
    else
      store.remove(message);
    EXPECT_EQ(HiddenMessages::isHidden(store, message, kDialogContext), c.hidden) << c.value.toString().toStdString();
  }
  const struct {
    QVariant value;
    // Flags work the other way round from messages: false hides, while true or a missing key
    // shows.
    bool hidden;
  } flagCases[] = {{QVariant(), false}, {true, false}, {false, true}};
  for (const auto& c : flagCases) {
    if (c.value.isValid())
      store.setValue(flag, c.value);
    else
      store.remove(flag);
    EXPECT_EQ(HiddenMessages::isHidden(store, flag, kDialogContext), c.hidden);
  }
}

TEST(ShowHiddenMsgDialog, WithNothingHiddenTheTableHasTwentyEmptyRows) {
  ShowHiddenMsgDialog dialog(nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Restore Don't Show Again Messages");
  EXPECT_EQ(dialog.table()->objectName(), "restoreMsgWidget");
  EXPECT_EQ(dialog.table()->rowCount(), 20);
  EXPECT_EQ(dialog.table()->horizontalHeaderItem(0)->text(), "Select to Show");
  EXPECT_EQ(dialog.table()->horizontalHeaderItem(1)->text(), "Message");
  EXPECT_EQ(dialog.hiddenRowCount(), 0);
  for (int row = 0; row < 20; ++row)
    EXPECT_EQ(dialog.table()->item(row, 1), nullptr);
  dialog.show();
  // Apply with no ticked row still accepts and closes the dialog, and leaves the store without a
  // single key.
  dialog.buttonBox()->button(QDialogButtonBox::Apply)->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(HiddenMessages::openStore().allKeys().isEmpty());
}

TEST(ShowHiddenMsgDialog, ListsTheHiddenEntriesInListOrderAsReadOnlyRows) {
  const QStringList entries = allEntries();
  {
    // The inner block destroys the store object, which writes its changes out before the dialog is
    // made.
    QSettings store = HiddenMessages::openStore();
    store.setValue(entries[3], 0);       // answered "no button": hidden
    store.setValue(entries[1], -1);      // nothing remembered
    store.setValue(entries[14], false);  // hint switched off
    store.setValue(entries[2], int(QMessageBox::Ok));
  }
  ShowHiddenMsgDialog dialog(nullptr);
  // The entries were written in the order 3, 1, 14, 2, but the rows follow the order of the full
  // list. Entry 1 is missing because -1 means that nothing is hidden.
  EXPECT_EQ(listedTexts(dialog), (QStringList{entries[2], entries[3], "ShowScannerGuiHint"}));
  for (int row = 0; row < dialog.hiddenRowCount(); ++row) {
    const QTableWidgetItem* select = dialog.table()->item(row, 0);
    EXPECT_TRUE(select->text().isEmpty());
    EXPECT_EQ(select->checkState(), Qt::Unchecked);
    EXPECT_TRUE(select->flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(dialog.table()->item(row, 1)->flags() & Qt::ItemIsEditable);
  }
}

TEST(ShowHiddenMsgDialog, ShowSelectedWritesTheShowValueOfTickedRowsOnly) {
  const QStringList entries = allEntries();
  hideEverything();
  ShowHiddenMsgDialog dialog(nullptr);
  // With all fifteen hidden, a row number equals the entry's index, and the ticks and checks below
  // rely on that.
  ASSERT_EQ(dialog.hiddenRowCount(), 15);
  dialog.show();
  dialog.table()->item(2, 0)->setCheckState(Qt::Checked);   // the M1 message with its address
  dialog.table()->item(13, 0)->setCheckState(Qt::Checked);  // "Show Drag Intro"
  dialog.buttonBox()->button(QDialogButtonBox::Apply)->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const QSettings store = HiddenMessages::openStore();
  // A ticked message gets -1 and a ticked flag gets true. The unticked entries 14 and 0 keep their
  // hiding values, so a new dialog lists 15 - 2 = 13 rows.
  EXPECT_EQ(store.value(entries[2]).toInt(), -1);
  EXPECT_EQ(store.value(entries[13]).toBool(), true);
  EXPECT_EQ(store.value(entries[14]).toBool(), false);
  EXPECT_EQ(store.value(entries[0]).toInt(), 0);
  ShowHiddenMsgDialog again(nullptr);
  EXPECT_EQ(again.hiddenRowCount(), 13);
}

TEST(ShowHiddenMsgDialog, ShowAllWritesAllFifteenAlsoThoseNeverHidden) {
  {
    QSettings store = HiddenMessages::openStore();
    store.setValue(allEntries()[7], 0);
  }
  ShowHiddenMsgDialog dialog(nullptr);
  dialog.show();
  dialog.buttonBox()->button(QDialogButtonBox::Reset)->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const QSettings store = HiddenMessages::openStore();
  // Only entry 7 had a value before, so the other fourteen keys can only come from the Reset
  // button.
  for (const QString& entry : allEntries()) {
    ASSERT_TRUE(store.contains(entry)) << entry.toStdString();
    EXPECT_EQ(store.value(entry), HiddenMessages::showValue(entry, kDialogContext)) << entry.toStdString();
  }
}

TEST(ShowHiddenMsgDialog, TickingAndClosingWritesNothing) {
  hideEverything();
  ShowHiddenMsgDialog dialog(nullptr);
  dialog.show();
  for (int row = 0; row < dialog.hiddenRowCount(); ++row)
    dialog.table()->item(row, 0)->setCheckState(Qt::Checked);
  // Ticks take effect only through Apply. Close rejects the dialog, and all fifteen entries are
  // still hidden afterwards.
  dialog.buttonBox()->button(QDialogButtonBox::Close)->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  ShowHiddenMsgDialog again(nullptr);
  EXPECT_EQ(again.hiddenRowCount(), 15);
}
