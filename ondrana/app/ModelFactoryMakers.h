#pragma once
// The makers of the models the model factory makes, each under its model:
// the frame's folder knows every model class, so no page folder includes
// the factory. The program's start registers them with its services.

void registerModelFactoryMakers();
