#include "PICFuseConfigTypes.h"
