#include "update/update_sequence.h"
