#include "devicelink/hid_controller.h"
