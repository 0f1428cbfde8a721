/*
 * Registers both tour scaling types, as their headers contain no registration.
 */
#include "app/tour/TourAstroSystemParameters.h"
#include "app/tour/TourBodyScaling.h"

ENGINE_REGISTER_TYPE(TourBodyScaling);
ENGINE_REGISTER_TYPE(TourAstroSystemParameters);
