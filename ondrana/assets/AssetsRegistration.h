#pragma once
// Fills the program's extension points with the asset catalogue and the
// asset panels.

void registerAssetServices();
