#pragma once
// The makers of the main frame's pages, each under the role the frame gives
// the page: the frame calls them at their place in its construction order
// (PageRegistry). The program's start registers them with its services.

#include "transmissive/Tarvo3TransmissiveWorkflow.h"

class ModelFactory;

void registerMainFramePages();

// What the scanning-table workflow's models are made over and by: the
// factory's chart record, chart generator and makers.
Tarvo3TransmissiveWorkflow::Models tableWorkflowModels(ModelFactory* factory);
