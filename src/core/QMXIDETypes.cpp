#include "QMXIDETypes.h"
