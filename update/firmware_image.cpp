#include "update/firmware_image.h"
