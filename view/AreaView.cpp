#include "AreaView.h"
