#pragma once
// The module DefaultLocalization: three texts that dialogs across the program
// share, looked up like the message catalogue under "DefaultLocalization.".

#include <QString>

namespace DefaultLocalization {

QString klAbout(const QString& language = QString());
QString klActionCannotBeUndone(const QString& language = QString());
QString klCancel(const QString& language = QString());

} // namespace DefaultLocalization
