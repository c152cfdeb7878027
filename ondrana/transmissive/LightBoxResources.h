#pragma once
// The pictures of the film status rows and the light-box pages; the static
// library's resources are registered by hand, once, by each widget that
// shows them.

void registerLightBoxImages();
