#pragma once
// The pictures of the full-screen display pages' indicator window, its
// quality indicators and device pictures live in this static library; they
// are registered by hand, once, by every class that paints from them.

void registerDisplayFoundationImages();
