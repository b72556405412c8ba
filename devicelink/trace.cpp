#include "devicelink/trace.h"
