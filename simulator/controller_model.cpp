#include "simulator/controller_model.h"
