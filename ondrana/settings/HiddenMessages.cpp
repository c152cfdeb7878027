/*
 * Finds out which messages the user has hidden and makes them show again. The translated text of
 * an entry is its settings key: restorableMessages yields the keys, isHidden reads one, and
 * showAll writes the show value for a list of them. Context and language must therefore match
 * those used when the answer was stored, or the lookup misses it.
 */
#include "settings/HiddenMessages.h"

#include "core/Product.h"

#include <QCoreApplication>
#include <QSettings>

namespace HiddenMessages {

namespace {

const char* const kDragIntroKey = "Show Drag Intro";
const char* const kScannerHintKey = "ShowScannerGuiHint";

} // namespace

QSettings openStore() {
  // QSettings cannot be copied; returning the temporary directly works because C++17 constructs it
  // in the caller's object.
  return QSettings(Product::organizationName(), Product::applicationName());
}

QString m1UpgradeText() {
  // The translation is looked up by the whole joined text, address included. Without a matching
  // entry, translate returns this source text.
  const QByteArray source = QByteArrayLiteral(
                                "To enable M1 measurements using an ZaDav2 device, please visit the internet website ") +
                            QByteArray(kChartReaderSupportAddress) +
                            QByteArrayLiteral(" for upgrading your device to Tarvo firmware version 1.07 or later.");
  return QCoreApplication::translate("QObject", source.constData());
}

QStringList restorableMessages(const char* context) {
  const auto tr = [context](const char* text) { return QCoreApplication::translate(context, text); };
  // Editing a source text, even a line break in it, makes a new key, and an answer kept under the
  // old one is no longer found.
  return {
      tr("You currently have measured data."),
      tr("For best results, please be sure the measurement device is resting flat on the display. Then click "
         "\"OK\" to continue."),
      m1UpgradeText(),
      tr("The workflow contains measured data."),
      QCoreApplication::translate(
          "QObject", "Ondrana will adjust the patch size of your test chart to meet the device requirements."),
      tr("Measurement successfully completed.\nClick \"Next\" to continue to the next step."),
      tr("Measurement successfully completed.\nClick \"Save\" to keep your measurement\nfor future use.\nClick "
         "\"Next\" to continue to the next step."),
      tr("Measurement completed with errors.\nVerify all parameters and re-measure if necessary"),
      tr("Profile saved successfully.\nClick \"Ok\" to dismiss this dialog,\nthen click \"Home\" button to "
         "continue."),
      tr("Profile creation has been cancelled."),
      tr("Please note: It is not recommended to use saved measurements to create display profiles."),
      tr("Any changes made to the number of patches will result in your measurements being deleted."),
      tr("Selecting this target will reset to a blank workflow."),
      tr(kDragIntroKey),
      tr(kScannerHintKey),
  };
}

bool isHintFlag(const QString& key, const char* context) {
  return key == QCoreApplication::translate(context, kDragIntroKey) ||
         key == QCoreApplication::translate(context, kScannerHintKey);
}

bool isHidden(const QSettings& store, const QString& key, const char* context) {
  // A flag that was never stored reads as true, so the hint counts as shown.
  if (isHintFlag(key, context))
    return !store.value(key, true).toBool();
  bool ok = false;
  // A missing key gives -1 and a value that is no number clears ok; both count as shown. A stored
  // 0 is an answer and counts as hidden.
  const int answer = store.value(key, -1).toInt(&ok);
  return ok && answer != -1;
}

QVariant showValue(const QString& key, const char* context) {
  return isHintFlag(key, context) ? QVariant(true) : QVariant(-1);
}

void showAll(QSettings& store, const QStringList& entries, const char* context) {
  // Entries that were never hidden are written too, which is harmless since isHidden reads a
  // stored -1 like a missing key.
  for (const QString& entry : entries)
    store.setValue(entry, showValue(entry, context));
}

} // namespace HiddenMessages
