#pragma once
// What the two pages of stored monitor calibrations share: the HTML pieces
// of their message areas, the display text, and the connection page with its
// error block.

#include <QString>

class QLabel;
class QLineEdit;
class ConnectionThread;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class QWidget;
struct DisplayInfo;

namespace hardwarepage {

inline const QString kPageStart = QStringLiteral("<html><head></head><body><br/><table>");
inline const QString kPageEnd = QStringLiteral("</table></body></html>");
inline const QString kRow = QStringLiteral("<tr><td style=\"%1\">%2</td></tr>");
inline const QString kValueRow = QStringLiteral("<tr><td style=\"%1\">%2</td><td>%3</td></tr>");
inline const QString kXyRow = QStringLiteral("<tr><td style=\"%1\">%2</td><td>x=%3, y=%4</td></tr>");
inline const QString kCentered = QStringLiteral("<table><tr><td align=\"center\">%1</td></tr></table>");
inline const QString kPlainStyle =
    QStringLiteral("padding-left:   20px; padding-right:  20px; padding-bottom:  3px; ");
inline const QString kLabelStyle =
    kPlainStyle + QStringLiteral("color:          rgb(255,128,0); font-weight:    bold; ");

// "name [ serial ]".
QString displayText(const DisplayInfo& display);

// Stacked page 0 of both pages: the prompt, the display being connected, the
// error block and the connect button.
struct ConnectionPage {
  QWidget* page = nullptr;
  QLabel* lblConnectingToDisplay = nullptr;
  QLineEdit* edSelectedDisplay = nullptr;
  QWidget* connectErrorWidget = nullptr;
  QLabel* lblConnectUsb = nullptr;
  QLabel* lblConnectErrorIcon = nullptr;
  QLabel* lblConnectError = nullptr;
  QTextEdit* txtErrorHelp = nullptr;
  QPushButton* btnConnectRetry = nullptr;

  // Page 0 of `stack`; the button gets `buttonName`; texts are translated
  // in `context`.
  void setupUi(QStackedWidget* stack, const char* context, const QString& buttonName);
  // Page 0 shown with the prompt and the "Connect" button.
  void showPrompt(const QString& prompt);
  // The prompt "Connecting to display:", the display, and the thread started
  // with the customisation's controller for the chosen display.
  void startConnection(ConnectionThread& thread, QWidget* window, const QString& display);
  // The error block with the customisation's help for the code, centred,
  // and the "Retry" button.
  void showFailure(int code);

  QStackedWidget* stack = nullptr;
  const char* context = "";
};

// A form label, line edit or text edit with the settings the pages share.
QLineEdit* centredReadOnlyEdit(QWidget* parent, const QString& name);
QTextEdit* messageArea(QWidget* parent, const QString& name);
QWidget* titleRow(QWidget* parent, const char* context, const char* title);

}  // namespace hardwarepage
