#include "app/tour/TourBodyScaling.h"

ENGINE_REGISTER_TYPE(TourBodyScaling);
