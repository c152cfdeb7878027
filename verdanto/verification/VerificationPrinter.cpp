/*
 * Builds the output panel at one fixed size and dresses its buttons. The constructor creates every
 * child control at hand-set coordinates, and each button is tied to two methods of the panel: one
 * that gives it colour and caption when it signals Initialization, one that runs its command on
 * Action. The three text fields are the panel's only typed input; the CSV export reads them for
 * the suggested file name and for each set it runs.
 */
#include "VerificationPrinter.h"

#include "GlobalAccess.h"
#include "Localize.h"
#include "kvPushButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>

#include <algorithm>

namespace {

// The rectangles in createControls are set by hand for this size and don't follow a resize. Fields
// and the right-hand button end at 143 + 474 = 467 + 150 = 617, which leaves 29 to the right edge.
constexpr int kPanelWidth = 646;
constexpr int kPanelHeight = 314;

// A white caption on the host's background, one line, not selectable.
QLabel* panelCaption(QWidget* parent, const QString& text, const QRect& frame, bool bold) {
  auto* label = new QLabel(parent);
  label->setText(text);
  label->setGeometry(frame);
  QFont f = label->font();
  f.setBold(bold);
  label->setFont(f);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, QColor(255, 255, 255));
  label->setPalette(p);
  label->setAutoFillBackground(false);
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  label->setWordWrap(false);
  label->setFocusPolicy(Qt::NoFocus);
  return label;
}

// Black on white, single line, no limit.
QLineEdit* panelField(QWidget* parent, const QRect& frame) {
  auto* field = new QLineEdit(parent);
  field->setGeometry(frame);
  field->setMaxLength(32767);
  QPalette p = field->palette();
  p.setColor(QPalette::Text, QColor(0, 0, 0));
  p.setColor(QPalette::Base, QColor(255, 255, 255));
  field->setPalette(p);
  field->setFrame(true);
  field->setFocusPolicy(Qt::StrongFocus);
  return field;
}

kvPushButton* panelButton(QWidget* parent, const QRect& frame) {
  auto* button = new kvPushButton(parent);
  button->setGeometry(frame);
  // Without a focus policy a button is skipped by Tab, and a click on it leaves the cursor in the
  // field being typed in.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// A set-up button whose caption does not fit grows to the left, into the
// column of the captions, keeping its right edge by the Print button; the
// caption is drawn whole in the skin's font.
void widenToCaption(kvPushButton* button) {
  // The leftmost x a button may reach, equal to the x of the captions. No caption shares a row
  // with the widened buttons, so the growth covers nothing.
  constexpr int kCaptionColumn = 20;
  const int right = button->x() + button->width();
  // With x 143 and width 150 the right edge is 293: a caption of 200 moves the button to x 93, one
  // of 300 is held at width 273 and x 20. The current width is the lower bound, so a button never
  // shrinks, and std::clamp needs it to start at x 20 or further right.
  const int width = std::clamp(button->wholeCaptionWidth(), button->width(), right - kCaptionColumn);
  button->setGeometry(right - width, button->y(), width, button->height());
}

} // namespace

VerificationPrinter::VerificationPrinter(QWidget* parent)
    : QWidget(parent), dialogs_(std::make_shared<VerificationQtDialogs>()) {
  resize(kPanelWidth, kPanelHeight);
  // Transparent: the host page's workflow colour shows through.
  setAutoFillBackground(false);
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
  createControls();
}

VerificationPrinter::~VerificationPrinter() = default;

void VerificationPrinter::createControls() {
  // Created in this order; a button hears Initialization before Action.
  auto wire = [this](kvPushButton* button, void (VerificationPrinter::*init)(), void (VerificationPrinter::*action)()) {
    // The member pointers are captured by value because they are parameters of wire, gone once it
    // returns. A call through them is virtual, so an override in a derived panel is the one that
    // runs.
    connect(button, &kvPushButton::Initialization, this, [this, init] { (this->*init)(); });
    connect(button, &kvPushButton::Action, this, [this, action] { (this->*action)(); });
  };
  // Buttons stand in columns at 143, 305 and 467, each 150 wide with 12 between them.
  labelPageSetup_ = panelButton(this, QRect(143, 245, 150, 31));
  wire(labelPageSetup_, &VerificationPrinter::LabelPageSetup_Initialization, &VerificationPrinter::LabelPageSetup_Action);
  printLabel_ = panelButton(this, QRect(305, 245, 150, 31));
  wire(printLabel_, &VerificationPrinter::PrintLabel_Initialization, &VerificationPrinter::PrintLabel_Action);
  printReport_ = panelButton(this, QRect(305, 163, 150, 31));
  wire(printReport_, &VerificationPrinter::PrintReport_Initialization, &VerificationPrinter::PrintReport_Action);
  reportPageSetup_ = panelButton(this, QRect(143, 163, 150, 31));
  wire(reportPageSetup_, &VerificationPrinter::ReportPageSetup_Initialization,
       &VerificationPrinter::ReportPageSetup_Action);
  deviceName_ = panelField(this, QRect(143, 97, 474, 22));
  customerName_ = panelField(this, QRect(143, 42, 474, 22));
  sPrintQCLabel_ = panelCaption(this, Localize::klPrintQCLabel(), QRect(20, 213, 250, 20), true);
  sPrinterInfo_ = panelCaption(this, Localize::klPrinterInformation(), QRect(143, 74, 312, 20), false);
  sCustomer_ = panelCaption(this, Localize::klCustomer(), QRect(20, 44, 114, 20), false);
  sPrintReport_ = panelCaption(this, Localize::klPrintReport(), QRect(20, 14, 250, 20), true);
  sSerialNumber_ = panelCaption(this, Localize::klSerialNumber(), QRect(20, 127, 114, 20), false);
  deviceSerialNumber_ = panelField(this, QRect(143, 125, 474, 22));
  sDevice_ = panelCaption(this, Localize::klDevice(), QRect(20, 98, 114, 20), false);
  exportReport_ = panelButton(this, QRect(467, 163, 150, 31));
  wire(exportReport_, &VerificationPrinter::ExportReport_Initialization, &VerificationPrinter::ExportReport_Action);

  // The table copies the pointers, so it must follow the creation of the last control: an entry
  // still null would be dereferenced in the loop below.
  const struct {
    QWidget* w;
    const char* name;
  } names[] = {{labelPageSetup_, "LabelPageSetup"},     {printLabel_, "PrintLabel"},
               {printReport_, "PrintReport"},           {reportPageSetup_, "ReportPageSetup"},
               {deviceName_, "DeviceName"},             {customerName_, "CustomerName"},
               {sPrintQCLabel_, "S_PrintQCLabel"},      {sPrinterInfo_, "S_PrinterInfo"},
               {sCustomer_, "S_Customer"},              {sPrintReport_, "S_PrintReport"},
               {sSerialNumber_, "S_SerialNumber"},      {deviceSerialNumber_, "DeviceSerialNumber"},
               {sDevice_, "S_Device"},                  {exportReport_, "ExportReport"}};
  for (const auto& n : names)
    n.w->setObjectName(QString::fromLatin1(n.name));

  // Only the three fields take the tab key, top to bottom.
  setTabOrder(customerName_, deviceName_);
  // Starts from the field the call above ended on, which chains the two pairs. Creation order
  // would not do, since the device field is made before the customer field.
  setTabOrder(deviceName_, deviceSerialNumber_);
}

void VerificationPrinter::LabelPageSetup_Initialization() {
  labelPageSetup_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  labelPageSetup_->setCaption(Localize::klQCLabelPageSetup());
  // Goes after setCaption, because the new width is taken from the caption.
  widenToCaption(labelPageSetup_);
}
void VerificationPrinter::PrintLabel_Initialization() {
  printLabel_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  printLabel_->setCaption(Localize::klPrint());
}
void VerificationPrinter::PrintReport_Initialization() {
  printReport_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  printReport_->setCaption(Localize::klPrint());
}
void VerificationPrinter::ReportPageSetup_Initialization() {
  reportPageSetup_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  reportPageSetup_->setCaption(Localize::klReportPageSetup());
  widenToCaption(reportPageSetup_);
}
void VerificationPrinter::ExportReport_Initialization() {
  exportReport_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  exportReport_->setCaption(Localize::klExport() + QStringLiteral(" CSV"));
}

void VerificationPrinter::PreLoadDeviceInfo(Vantor::KvInstrumentLayoutTypes) {
  // A field holding only blanks counts as empty and is filled; any other text stays exactly as
  // typed, outer blanks included.
  if (deviceName_->text().trimmed().isEmpty())
    deviceName_->setText(QPrinterInfo::defaultPrinterName());
}
