#include "ZaDav2Status.h"

#include "GuardedApplication.h"
#include "KvDeviceCenter.h"
#include "Localize.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>

namespace {
// Never destroyed, so a panel that goes away late in the program's exit still
// finds the list.
QList<ZaDav2Status*>& openPanels() {
  static auto* panels = new QList<ZaDav2Status*>();
  return *panels;
}
const QString kZaDav = QStringLiteral("Za Dav");
const QString kZaDav3 = QStringLiteral("Za Dav 3");
} // namespace

ZaDav2Status::ZaDav2Status(QWidget* parent) : QWidget(parent) {
  // 240 by 20 until the host gives it its width: the longest instruction
  // needs more than 240 pixels for one line, and two lines do not fit in 20.
  resize(240, 20);
  // Transparent, no background of its own, no focus.
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
  setFocusPolicy(Qt::NoFocus);

  theStatus_ = new QLabel(this);
  theStatus_->setObjectName(QStringLiteral("theStatus"));
  theStatus_->setGeometry(0, 0, 240, 20);
  theStatus_->setAlignment(Qt::AlignCenter);
  theStatus_->setWordWrap(true);
  theStatus_->setTextInteractionFlags(Qt::NoTextInteraction);
  theStatus_->setAutoFillBackground(false);
  theStatus_->setAttribute(Qt::WA_TranslucentBackground);
  QPalette palette = theStatus_->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  theStatus_->setPalette(palette);
  QFont font = theStatus_->font();
  font.setBold(false);
  font.setItalic(false);
  font.setUnderline(false);
  theStatus_->setFont(font);
  baseFont_ = font;
}

void ZaDav2Status::fitText() {
  // One line in the panel's box, at the base size when it fits, else as
  // much smaller as it takes: two lines never fit in its height.
  QFont font = baseFont_;
  const QString text = theStatus_->text();
  const QSize room = theStatus_->size();
  const bool inPixels = font.pixelSize() > 0;
  for (int guard = 0; guard < 64; ++guard) {
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height())
      break;
    if (inPixels) {
      if (font.pixelSize() <= 6)
        break;
      font.setPixelSize(font.pixelSize() - 1);
    } else {
      if (font.pointSizeF() <= 5)
        break;
      font.setPointSizeF(font.pointSizeF() - 0.5);
    }
  }
  if (font != theStatus_->font())
    theStatus_->setFont(font);
}

ZaDav2Status::~ZaDav2Status() {
  if (open_) {
    try {
      Event_Close();
    } catch (...) {
      // The framework cannot be reached; the panel still leaves the list and
      // the observer's own destructor drops its map entry.
      openPanels().removeAll(this);
    }
  }
  // The window's filter list forgets a destroyed filter by itself.
}

const QList<ZaDav2Status*>& ZaDav2Status::defaultWindow() { return openPanels(); }

QString ZaDav2Status::statusText(int64_t code) {
  switch (code) {
    case 0:
      return Localize::klSpotMeasurementMode();
    case 1:
      return Localize::klMeasureOnePass();
    case 2:
      return Localize::klMeasurePassOneOfTwo();
    case 3:
      return Localize::klMeasurePassTwoOfTwo();
    default:
      return QString();
  }
}

void ZaDav2Status::SetStatus(int64_t code) { SetText(statusText(code)); }

void ZaDav2Status::SetText(const QString& text) {
  const QList<ZaDav2Status*> panels = openPanels();
  for (ZaDav2Status* panel : panels) {
    if (panel->theStatus_->text() != text) {
      panel->theStatus_->setText(text);
      panel->fitText();
      panel->update();
    }
  }
}

void ZaDav2Status::deviceUpdated(const std::shared_ptr<KvDeviceRef>& device, int64_t) {
  if (device)
    return;
  theStatus_->setText(Localize::klNA());
  fitText();
  theStatus_->update();
}

void ZaDav2Status::Event_Open() {
  if (open_)
    return;
  const auto centre = KvDeviceCenter::sharedCenter();
  centre->registerDeviceObserver(this, kZaDav);
  centre->registerDeviceObserver(this, kZaDav3);
  openPanels().append(this);
  open_ = true;
}

void ZaDav2Status::Event_Close() {
  if (!open_)
    return;
  const auto centre = KvDeviceCenter::sharedCenter();
  centre->unregisterDeviceObserver(this, kZaDav);
  centre->unregisterDeviceObserver(this, kZaDav3);
  for (int i = openPanels().size() - 1; i >= 0; --i)
    if (openPanels().at(i) == this)
      openPanels().removeAt(i);
  open_ = false;
}

void ZaDav2Status::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  theStatus_->setGeometry(rect());
  fitText();
}

void ZaDav2Status::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!open_) {
    vdt::desktop::GuardedApplication::guarded([this] { Event_Open(); }, QStringLiteral("ZaDav2Status Open"));
    QWidget* w = window();
    if (w != this && w != watchedWindow_) {
      if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
      watchedWindow_ = w;
      w->installEventFilter(this);
    }
  }
}

void ZaDav2Status::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (open_)
    vdt::desktop::GuardedApplication::guarded([this] { Event_Close(); }, QStringLiteral("ZaDav2Status Close"));
}

bool ZaDav2Status::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedWindow_ && event->type() == QEvent::Close && open_)
    vdt::desktop::GuardedApplication::guarded([this] { Event_Close(); }, QStringLiteral("ZaDav2Status Close"));
  return QWidget::eventFilter(watched, event);
}
