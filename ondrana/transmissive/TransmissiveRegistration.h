#pragma once
// The film workflows' models and pages, registered with the model factory
// and the main frame's page registry at program start.

void registerTransmissiveServices();
