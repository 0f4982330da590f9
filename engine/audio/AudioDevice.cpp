/*
 * Opens the process-wide SDL_mixer output and shares it among AudioDevice objects through the
 * counter g_openDevices. The first successful Open sets the mixer up, later ones only raise the
 * count, and the Close that brings it to zero tears the mixer down. Each open object also holds
 * its own reference on SDL's audio subsystem, tracked by _subsystem.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
int g_openDevices = 0;
}

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::AnyOpen() { return g_openDevices > 0; }

bool AudioDevice::Open(int frequency, int channels, int mixChannels) {
    if (_open) return true;
    auto fail = [&](const char* what) {
        if (!_failureLogged) {
            Log::Warning(fmt::format("No sound: {} ({}). The game continues silently.", what, SDL_GetError()));
            _failureLogged = true;
        }
        return false;
    };
    if (!_subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("the audio system could not start");
        _subsystem = true;
    }
    // On this path the frequency, channels and mixChannels arguments have no effect.
    if (g_openDevices > 0) {
        // The mixer is process-wide; a second device shares it.
        ++g_openDevices;
        _open = true;
        return true;
    }
    if (Mix_OpenAudio(frequency, AUDIO_S16SYS, channels, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _subsystem = false;
        return fail("no audio device could be opened");
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(mixChannels);
    ++g_openDevices;
    _open = true;
    return true;
}

void AudioDevice::Close() {
    if (_open) {
        _open = false;
        if (--g_openDevices == 0) {
            Mix_HaltChannel(-1);
            Mix_HaltMusic();
            Mix_CloseAudio();
            Mix_Quit();
        }
    }
    if (_subsystem) {
        // Comes after the mixer is closed, since the mixer plays through this subsystem. Clearing
        // both flags makes a second Close do nothing.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _subsystem = false;
    }
}

}  // namespace engine
