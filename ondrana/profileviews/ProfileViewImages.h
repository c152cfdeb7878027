#pragma once
// The pictures of the profile page's view buttons live in this static
// library; registered once by every widget that paints from them.

void registerProfileViewImages();
