#pragma once

namespace game {

struct MainSceneContext;

// The developer panel, the on-screen log and the frame-rate display over the
// main screen, in development builds only (the CMake option
// SKYMERGE_DEBUG_TOOLS, on in debug builds and refused in release ones);
// elsewhere it does nothing and the tools are not even compiled.
void WireDebugTools(MainSceneContext& context);
// Whether this build has them.
bool DebugToolsBuilt();

}  // namespace game
