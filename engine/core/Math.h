#pragma once
// Convenience umbrella for the small math types.
#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
