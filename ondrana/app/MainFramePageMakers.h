#pragma once
// The makers of the main frame's pages, each under the role the frame gives
// the page: the frame calls them at their place in its construction order
// (PageRegistry). The program's start registers them with its services.

void registerMainFramePages();
