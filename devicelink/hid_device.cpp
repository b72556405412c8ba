#include "devicelink/hid_device.h"
