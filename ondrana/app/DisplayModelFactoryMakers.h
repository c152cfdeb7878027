#pragma once
// The makers of the display page models, registered with the display model
// factory by the frame's folder, which makes every page it shows: no page
// folder includes the factory.
void registerDisplayModelFactoryMakers();
