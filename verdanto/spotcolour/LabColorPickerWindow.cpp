/*
 * Turns three typed numbers into a Lab colour and shows it while the user types. A text change
 * leads to UpdateColorFromFields, which replaces resultColor and asks the canvas to redraw; the
 * canvas then calls back into paintSample, which reads that same resultColor. The constructor
 * first runs this path by hand, from start colour to fields to result. Closing by OK leaves the
 * result in place, while the other ways out go through reject, which empties it.
 */
#include "LabColorPickerWindow.h"

#include "DefaultLocalization.h"
#include "Extensions.h"
#include "Lab2SRGBTransformer.h"
#include "Localize.h"
#include "SelfValidating.h"
#include "Vantor.h"
#include "kvCanvas.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <stdexcept>

namespace {

// Holds no colour of its own and hands the painting to the window. The window is also its parent
// and so deletes it, which is why a plain pointer is enough.
class LabSampleCanvas : public kvCanvas {
 public:
  LabSampleCanvas(const LabColorPickerWindow* window, QWidget* parent) : kvCanvas(parent), window_(window) {}

 protected:
  void Paint(QPainter& g) override { window_->paintSample(g); }

 private:
  const LabColorPickerWindow* window_;
};

// The parent owns the label, so callers may ignore the returned pointer.
QLabel* labPickerLabel(QWidget* parent, const QString& text, int top) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(113, top, 29, 20);
  return label;
}

SelfValidating* labPickerField(QWidget* parent, int top, double minimum, double maximum, const QString& pattern,
                               const QString& placeholder, const QString& initial) {
  auto* field = new SelfValidating(parent);
  field->setGeometry(154, top, 101, 22);
  field->setPlaceholderText(placeholder);
  field->setup(minimum, maximum, pattern);
  field->setText(initial);
  return field;
}

}  // namespace

LabColorPickerWindow::LabColorPickerWindow(const KvColorRefPtr& start, QWidget* parent) : QDialog(parent) {
  // Checked before any widget is made; UpdateFieldsFromColor reads the start colour without a
  // test.
  if (!start)
    throw std::invalid_argument("LabColorPickerWindow: no start colour");
  setWindowTitle(Localize::klColorPicker());
  setFixedSize(368, 242);
  setWindowModality(Qt::WindowModal);

  colorCanvas = new LabSampleCanvas(this, this);
  colorCanvas->setGeometry(20, 20, 81, 81);
  colorCanvas->setTransparent(true);
  colorCanvas->setFocusPolicy(Qt::NoFocus);

  labPickerLabel(this, QStringLiteral("L*"), 79);
  lField = labPickerField(this, 79, 0, 100, QStringLiteral("##0.00"), QStringLiteral("0 to 100"), QStringLiteral("100"));
  labPickerLabel(this, QStringLiteral("a*"), 113);
  aField = labPickerField(this, 113, -128, 127, QStringLiteral("-##0.00"), QStringLiteral("-128 to 127"),
                          QStringLiteral("0"));
  labPickerLabel(this, QStringLiteral("b*"), 145);
  bField = labPickerField(this, 145, -128, 127, QStringLiteral("-##0.00"), QStringLiteral("-128 to 127"),
                          QStringLiteral("0"));
  setTabOrder(lField, aField);
  setTabOrder(aField, bField);

  cancelButton = new QPushButton(DefaultLocalization::klCancel(), this);
  cancelButton->setGeometry(176, 202, 80, 20);
  // Keeps Cancel from becoming the default button when it has the focus, so Enter there does not
  // confirm through it by accident of focus order.
  cancelButton->setAutoDefault(false);
  okButton = new QPushButton(QStringLiteral("OK"), this);
  okButton->setGeometry(268, 202, 80, 20);
  okButton->setDefault(true);
  connect(okButton, &QPushButton::clicked, this, &LabColorPickerWindow::okButton_Action);
  connect(cancelButton, &QPushButton::clicked, this, &LabColorPickerWindow::cancelButton_Action);

  resultColor = start;
  UpdateFieldsFromColor(start);
  // The result is read back from the text, so it has the precision of the fields: a start L* of
  // 53.238 shown as 53.24 gives a result of 53.24.
  UpdateColorFromFields();
  // Connected only now: the fields follow the start colour first, then every
  // later change rebuilds the result.
  for (SelfValidating* field : {lField, aField, bField})
    connect(field, &SelfValidating::TextChange, this, &LabColorPickerWindow::UpdateColorFromFields);
}

void LabColorPickerWindow::UpdateFieldsFromColor(const KvColorRefPtr& colour) {
  const QVector<double> c = colour->getCoordinates();
  // Missing coordinates count as 0, so a colour with the single value 50 fills the fields with 50,
  // 0 and 0.
  const auto value = [&c](int i) { return i < c.size() ? c[i] : 0.0; };
  lField->setText(Extensions::cleanStringNumber(Extensions::FormatNumber(value(0), QStringLiteral("##0.00"))));
  aField->setText(Extensions::cleanStringNumber(Extensions::FormatNumber(value(1), QStringLiteral("-##0.00"))));
  bField->setText(Extensions::cleanStringNumber(Extensions::FormatNumber(value(2), QStringLiteral("-##0.00"))));
}

void LabColorPickerWindow::UpdateColorFromFields() {
  // No range is applied here; the limits were handed to the fields when they were set up.
  const QVector<double> lab{Extensions::LeadingNumber(lField->text().trimmed()),
                            Extensions::LeadingNumber(aField->text().trimmed()),
                            Extensions::LeadingNumber(bField->text().trimmed())};
  // Replaced before the redraw, because paintSample takes its colour from resultColor.
  resultColor = std::make_shared<KvColorRef>(lab, Vantor::kvColorSpaceLab);
  colorCanvas->redraw();
  okButton->setEnabled(true);
}

void LabColorPickerWindow::paintSample(QPainter& g) const {
  const auto transformer = Vantor::getLab2SRGBTransform();
  // Without a transformer the sample is plain white.
  const QColor screen = transformer ? transformer->doTransform(resultColor) : QColor(255, 255, 255);
  // On the 81 by 81 canvas the box covers pixels 1 to 79, which leaves 0 and 80 clear.
  const QRect box(1, 1, colorCanvas->width() - 2, colorCanvas->height() - 2);
  g.fillRect(box, screen);
  g.setPen(QPen(Qt::black, 1));
  g.setBrush(Qt::NoBrush);
  // A one-wide pen draws an outline one pixel larger than its rectangle, so 78 by 78 is passed to
  // frame the 79 by 79 box exactly.
  g.drawRect(box.adjusted(0, 0, -1, -1));
}

void LabColorPickerWindow::okButton_Action() {
  // Read once more, so the result matches the text as it stands when OK is pressed.
  UpdateColorFromFields();
  accept();
}

void LabColorPickerWindow::cancelButton_Action() {
  reject();
}

void LabColorPickerWindow::reject() {
  // Escape and the close box cancel too.
  resultColor.reset();
  // The base call comes last, so anything told of the closing already finds the result empty.
  QDialog::reject();
}

KvColorRefPtr LabColorPickerWindow::pick(QWidget* parent, const KvColorRefPtr& start) {
  LabColorPickerWindow window(start, parent);
  window.exec();
  // The shared pointer is copied out, so the colour outlives the window on the stack.
  return window.resultColor;
}
