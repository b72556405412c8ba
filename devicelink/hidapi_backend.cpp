#include "devicelink/hidapi_backend.h"
