#pragma once
// The chromaticity diagrams (xy and u'v') and their legend reticles live in
// this static library; registered once by every widget that paints from
// them.

void registerChromaticityImages();
