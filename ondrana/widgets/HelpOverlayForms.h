#pragma once
// The close button the help overlays' forms share.

class QPushButton;
class QWidget;

namespace helpoverlay {

// 22 x 22, flat, Arial 10 pt, the close picture and no text.
QPushButton* makeCloseButton(QWidget* parent);

} // namespace helpoverlay
