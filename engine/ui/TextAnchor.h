#pragma once
#include "engine/core/TextAnchor.h"
