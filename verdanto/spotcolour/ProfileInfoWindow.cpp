/*
 * Lays out a fixed window of captions, values and colour rows, then fills it from one profile. The
 * constructor first creates every control with a placeholder or empty, and displayProfileInfo
 * afterwards overwrites what the profile can supply. That method ends by calling
 * DisplayColourInfo, which converts the ink amounts stored in the rows to Lab. Whatever cannot be
 * supplied simply keeps its first content.
 */
#include "ProfileInfoWindow.h"

#include "GlobalAccess.h"
#include "KvColorRef.h"
#include "KvTransformRef.h"
#include "Localize.h"
#include "ReviewSwatch.h"
#include "Vantor.h"
#include "blackGenerationPlot.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// Captions are right-aligned so that they end next to their values; values keep the label's
// default alignment. The parent owns the label.
QLabel* infoLabel(QWidget* parent, const QString& text, const QRect& place, bool caption) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(place);
  label->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255); background: transparent;"));
  if (caption)
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setFocusPolicy(Qt::NoFocus);
  return label;
}

}  // namespace

ProfileInfoWindow::ProfileInfoWindow(const KvProfileRefPtr& profile, QWidget* parent) : QWidget(parent, Qt::Window) {
  // Closing destroys the window, so it has to be created with new, and a pointer kept by the
  // caller is dead after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(670, 552);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  setAutoFillBackground(true);
  QPalette back = palette();
  back.setColor(QPalette::Window, GlobalAccess::workflowBackgroundColourDark());
  setPalette(back);

  // Every other control sits on the panel, so positions below are the
  // window's minus the panel's corner (20, 14).
  Rectangle1 = new QWidget(this);
  Rectangle1->setGeometry(20, 14, 630, 518);
  Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
  Rectangle1->setAttribute(Qt::WA_StyledBackground);
  // The selector names the panel, so its background and border do not spread to the labels and
  // other widgets inside it.
  Rectangle1->setStyleSheet(QStringLiteral("#Rectangle1 { background: %1; border: 1px solid black; }")
                                .arg(GlobalAccess::workflowBackgroundColour().name()));
  // Takes window coordinates and returns panel coordinates: at(328, 31, 289, 20) becomes left 308,
  // top 17, with the size unchanged.
  const auto at = [](int left, int top, int width, int height) { return QRect(left - 20, top - 14, width, height); };
  QWidget* p = Rectangle1;

  infoLabel(p, Localize::klProfileDescription(), at(116, 31, 200, 20), true);
  theProfileDescription = infoLabel(p, Localize::klNA(), at(328, 31, 289, 20), false);
  QFont bold = theProfileDescription->font();
  bold.setBold(true);
  theProfileDescription->setFont(bold);
  infoLabel(p, Localize::klFileLocation(), at(116, 52, 200, 20), true);
  theProfileFileName = new QPlainTextEdit(p);
  theProfileFileName->setGeometry(at(328, 57, 289, 70));
  theProfileFileName->setReadOnly(true);
  theProfileFileName->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // A path may have no spaces to break at, so lines may break at any character; with the
  // horizontal scroll bar off, a long path would otherwise be cut.
  theProfileFileName->setWordWrapMode(QTextOption::WrapAnywhere);
  theProfileFileName->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  theProfileFileName->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  theProfileFileName->setStyleSheet(
      QStringLiteral("QPlainTextEdit { color: black; background: rgb(234, 234, 234); border: 1px solid gray; }"));
  infoLabel(p, Localize::klProfileCreator(), at(115, 139, 200, 20), true);
  theProfileCreator = infoLabel(p, Localize::klNA(), at(328, 139, 289, 20), false);
  infoLabel(p, Localize::klDeviceColorSpace(), at(115, 161, 200, 20), true);
  theDeviceColorSpace = infoLabel(p, Localize::klNA(), at(328, 161, 289, 20), false);
  infoLabel(p, Localize::klDeviceConnectionSpace(), at(115, 184, 200, 20), true);
  theDeviceConnectionSpace = infoLabel(p, Localize::klNA(), at(328, 184, 289, 20), false);
  BGSettings = new blackGenerationPlot(p);
  BGSettings->setGeometry(at(46, 233, 270, 270));

  // Amounts are cyan, magenta, yellow and black in per cent, so red is 0, 100, 100, 0. The two
  // tops place text and swatch separately, as they differ by up to two pixels. The order here
  // becomes the order of rows.
  const struct {
    QString caption;
    QVector<double> cmyk;
    int top, swatchTop;
  } table[] = {
      {Localize::klPaper(), {0, 0, 0, 0}, 245, 247},       {Localize::klCyan(), {100, 0, 0, 0}, 276, 277},
      {Localize::klMagenta(), {0, 100, 0, 0}, 307, 308},   {Localize::klYellow(), {0, 0, 100, 0}, 338, 339},
      {Localize::klBlack(), {0, 0, 0, 100}, 369, 370},     {Localize::klRed(), {0, 100, 100, 0}, 400, 401},
      {Localize::klGreen(), {100, 0, 100, 0}, 431, 432},   {Localize::klBlue(), {100, 100, 0, 0}, 463, 463},
  };
  for (const auto& t : table) {
    ColourRow row;
    row.caption = infoLabel(p, t.caption, at(336, t.top, 80, 20), true);
    row.cmyk = t.cmyk;
    row.swatch = new ReviewSwatch(p);
    row.swatch->setGeometry(at(429, t.swatchTop, 41, 18));
    row.swatch->setFocusPolicy(Qt::NoFocus);
    row.value = infoLabel(p, Localize::klNA(), at(486, t.top, 131, 20), false);
    rows << row;
  }

  // The filling comes last because it writes into the controls made above. A null profile is
  // accepted: the window then opens with its placeholders and a title that has nothing after the
  // bar.
  myProfile = profile;
  setWindowTitle(Localize::KLProfileInfo() + QStringLiteral(" | ") + (profile ? profile->GetDescription() : QString()));
  displayProfileInfo();
}

void ProfileInfoWindow::displayProfileInfo() {
  if (!myProfile)
    return;
  theProfileDescription->setText(myProfile->GetDescription());
  const QString location = myProfile->GetLocation();
  // The path is shown only while the file exists; a profile without a location, or whose file has
  // gone, leaves the box empty.
  if (!location.isEmpty() && QFileInfo::exists(location))
    theProfileFileName->setPlainText(QDir::toNativeSeparators(QFileInfo(location).absoluteFilePath()));
  theProfileCreator->setText(myProfile->GetCreator());
  theDeviceColorSpace->setText(Vantor::ColorSpaceToString(myProfile->GetColorSpace()));
  theDeviceConnectionSpace->setText(Vantor::ColorSpaceToString(myProfile->GetConnectionSpace()));
  BGSettings->SetProfile(myProfile);
  DisplayColourInfo();
}

// Needs myProfile to be set, as it is used here without a test; displayProfileInfo returns early
// on null before it gets this far.
void ProfileInfoWindow::DisplayColourInfo() {
  // Only CMYK amounts mean anything to the rows; another profile keeps "NA".
  if (myProfile->GetColorSpace() != Vantor::kvColorSpaceCMYK)
    return;
  const KvProfileRefPtr labProfile = Vantor::getLabProfile();
  // One transform from the profile to Lab serves all the rows; the second list gives one intent
  // for each profile in the chain.
  const KvTransformRef transform(QVector<KvProfileRefPtr>{myProfile, labProfile},
                                 QVector<Vantor::KvRenderingIntent>{3, 3}, false);
  // Taken by reference, though the row itself is not changed: its pointers lead to the widgets
  // that are updated.
  for (ColourRow& row : rows) {
    const KvColorRefPtr lab = transform.DoTransform(std::make_shared<KvColorRef>(row.cmyk, Vantor::kvColorSpaceCMYK));
    // A colour the engine cannot convert keeps its placeholder; the other
    // rows are still worth showing.
    if (!lab)
      continue;
    row.value->setText(Vantor::DoubleArrayToLabString(lab->getCoordinates()));
    row.swatch->SetColour(lab);
  }
}

void ProfileInfoWindow::keyPressEvent(QKeyEvent* event) {
  // Qt reports the Command key as ControlModifier on macOS, so this covers the usual close
  // shortcut there too. Since closing also deletes the window, nothing more is done with it
  // afterwards; other keys go on to the base class.
  if (event->key() == Qt::Key_W && (event->modifiers() & Qt::ControlModifier)) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}
