#include "update/loader_reports.h"
