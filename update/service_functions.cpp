#include "update/service_functions.h"
