#pragma once
// The film chart page's pictures live in a static library: their resource
// file is registered once before the first page is built.
void registerTransmissiveImages();
