#include "devicelink/discovery.h"
