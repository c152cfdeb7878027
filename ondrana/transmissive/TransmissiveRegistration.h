#pragma once
// The film workflows' hooks and the scanning-table workflow's page makers,
// registered at program start.

void registerTransmissiveServices();
