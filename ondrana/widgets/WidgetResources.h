#pragma once
// The pictures of the small widgets live in this static library; its
// resources (and the check mark that the settings library holds) are
// registered by hand, once, by every widget that paints from them.

void registerWidgetImages();
