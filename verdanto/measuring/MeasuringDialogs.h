#pragma once
// What the measuring step asks of its user besides the canvas's beep and
// message box (MeasuringAlerts): the clearing confirmation, the warning before
// a load replaces measurements, the open and save dialogs (the save dialog
// confirms replacing an existing file), the Shift key and the CxF3 reader's
// own questions. Tests replace every entry; nothing else in the step blocks.

#include "CxF3Dialogs.h"

#include <QString>

#include <functional>

namespace MeasuringDialogs {

// One open or save dialog: the folder it starts in, its prompt and title, the
// suggested name (save only) and the Qt filter.
struct FileRequest {
  QString folder;
  QString prompt;
  QString title;
  QString suggestedName;
  QString filter;
};

// Utilities::Confirm without a parent window.
extern std::function<bool(const QString& message)> confirm;
// The warning before a load replaces measurements: true to go on.
extern std::function<bool()> loadWarning;
// The chosen file's full path, empty when the user cancels.
extern std::function<QString(const FileRequest& request)> openFile;
extern std::function<QString(const FileRequest& request)> saveFile;
// The answer to measurements that a quit would drop while no file keeps them.
enum class UnkeptAnswer { Save, Leave, Stay };
// Asked over the program's window: the chart's name, and whether the step
// offers Save... (a step without it answers Leave or Stay alone).
extern std::function<UnkeptAnswer(const QString& chart, bool canSave)> askAboutUnkept;
// Whether Shift is held at this moment.
extern std::function<bool()> shiftHeld;
// The dialogs the CxF3 reader asks through.
extern std::function<Utilities::CxF3ImportDialogs&()> readerDialogs;

// Puts every entry back to the desktop's own dialogs.
void restoreDefaults();

} // namespace MeasuringDialogs
