#pragma once
// The pictures of the profile views (the chromaticity diagrams and their
// legend reticles) live in this static library; registered once by every
// widget that paints from them.

void registerProfileViewImages();
