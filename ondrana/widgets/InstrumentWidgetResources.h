#pragma once
// The pictures of the head-mismatch dialog and the reconnect widgets; the
// static library's resources are registered by hand, once, by each widget
// that shows them.

void registerInstrumentWidgetImages();
