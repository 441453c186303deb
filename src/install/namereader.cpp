#include "install/namereader.h"
