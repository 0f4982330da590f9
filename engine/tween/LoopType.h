#pragma once

namespace engine {

// Restart: every loop plays from the start. Yoyo: odd loops play backwards.
// Incremental: every loop continues from where the last one ended (single tweens;
// a sequence treats it as Restart).
enum class LoopType { Restart, Yoyo, Incremental };

}  // namespace engine
