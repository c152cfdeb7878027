#pragma once
// The messages and hints that the user can hide for good, and bringing them
// back. A message box that offers "do not show again" keeps its answer under
// its own text in the user's settings store (-1: none remembered); the two
// help overlays keep a truth value under their own key (false: hidden).

#include <QStringList>
#include <QVariant>

class QSettings;

namespace HiddenMessages {

// The support page for upgrading the table's firmware. It is part of the
// text (and so of the settings key) of the M1 message: the box that shows
// that message builds its text with m1UpgradeText, so the two stay equal.
inline constexpr const char kChartReaderSupportAddress[] =
    "https://www.korvel.example/qetarvo-automatic-chart-reader/support/d1404";

// The M1 upgrade message, translated in the general context.
QString m1UpgradeText();

// The fifteen restorable entries in their fixed order, each translated: the
// M1 message and the patch-size message in the general context, all others
// in the given one (the class that holds the list).
QStringList restorableMessages(const char* context);

// The user's settings store that the message boxes keep their answers in.
QSettings openStore();

// Whether the entry is one of the two hint flags ("Show Drag Intro",
// "ShowScannerGuiHint", translated in the context).
bool isHintFlag(const QString& key, const char* context);
// Hidden: a message with an answer other than -1, a hint flag that is false.
bool isHidden(const QSettings& store, const QString& key, const char* context);
// What makes the entry show again: true for a hint flag, else -1.
QVariant showValue(const QString& key, const char* context);

// Writes the show value of every entry of the list.
void showAll(QSettings& store, const QStringList& entries, const char* context);

} // namespace HiddenMessages
