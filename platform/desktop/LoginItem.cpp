#include "LoginItem.h"

#include "Folders.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <stdexcept>

namespace vdt::desktop {

QString loginItemPath(const QString& name) {
  static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9._-]+$"));
  if (!safe.match(name).hasMatch() || name.startsWith(QLatin1Char('.')))
    throw std::invalid_argument("invalid login item name: " + name.toStdString());
  return autostartFolder() + QLatin1Char('/') + name + QStringLiteral(".desktop");
}

QString quoteExecArgument(const QString& argument) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=+,@-]+$"));
  if (plain.match(argument).hasMatch())
    return argument;
  // Two rules stack: inside the quotes '"', '`', '$' and '\' take a
  // backslash; then, as Exec is a string value, every backslash is doubled
  // and line breaks and tabs are written as escapes. A reader undoes them in
  // the other order.
  QString quoted;
  for (const QChar c : argument) {
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
      quoted += QStringLiteral("\\\\");
    if (c == QLatin1Char('\\'))
      quoted += QStringLiteral("\\\\");
    else if (c == QLatin1Char('\n'))
      quoted += QStringLiteral("\\n");
    else if (c == QLatin1Char('\t'))
      quoted += QStringLiteral("\\t");
    else if (c == QLatin1Char('\r'))
      quoted += QStringLiteral("\\r");
    else
      quoted += c;
  }
  // A literal percent sign must be doubled in Exec= values.
  return QLatin1Char('"') + quoted.replace(QLatin1Char('%'), QStringLiteral("%%")) + QLatin1Char('"');
}

bool installLoginItem(const LoginItem& item) {
  const QString path = loginItemPath(item.name);
  if (!ensureFolder(autostartFolder()))
    return false;
  QStringList exec{quoteExecArgument(item.program)};
  for (const QString& a : item.arguments)
    exec << quoteExecArgument(a);
  QString text;
  text += QStringLiteral("[Desktop Entry]\nType=Application\n");
  text += QStringLiteral("Name=") + QString(item.displayName).replace(QLatin1Char('\n'), QLatin1Char(' ')) +
          QLatin1Char('\n');
  text += QStringLiteral("Exec=") + exec.join(QLatin1Char(' ')) + QLatin1Char('\n');
  text += QStringLiteral("X-GNOME-Autostart-enabled=true\nTerminal=false\n");
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  const QByteArray bytes = text.toUtf8();
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

bool removeLoginItem(const QString& name) {
  const QString path = loginItemPath(name);
  return !QFile::exists(path) || QFile::remove(path);
}

bool isLoginItemInstalled(const QString& name) { return QFile::exists(loginItemPath(name)); }

} // namespace vdt::desktop
