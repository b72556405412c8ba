#include "data/firmware_data.h"
