#include "simulator/sim_backend.h"
