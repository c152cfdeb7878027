#include "MeasurementModel.h"

MeasurementModel::MeasurementModel(QObject* parent) : QObject(parent) {}

MeasurementModel::~MeasurementModel() = default;
