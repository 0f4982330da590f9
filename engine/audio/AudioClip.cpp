/*
 * Holds the encoded bytes of one sound and turns them into SDL_mixer objects on first request: a
 * chunk for effects, a stream for music. Each form is cached and its failure remembered, so bad
 * bytes are tried and logged once per form. While no device is open, a clip not yet decoded yields
 * null without recording a failure, so a later call can still succeed.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::uint8_t> bytes)
    : _name(std::move(name)), _bytes(std::move(bytes)) {}

AudioClip::~AudioClip() {
    // The music goes before its source because it reads through that stream, which was handed over
    // with a free flag of 0 and so is closed by this class.
    if (_music) Mix_FreeMusic(_music);
    if (_musicSource) SDL_RWclose(_musicSource);
    if (_chunk) Mix_FreeChunk(_chunk);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<std::uint8_t> bytes) {
    return std::make_shared<AudioClip>(std::move(name), std::move(bytes));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, const std::vector<float>& samples,
                                                  int sampleRate) {
    std::vector<std::uint8_t> wav;
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        wav.push_back(static_cast<std::uint8_t>(v));
        wav.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts what follows its own field: 36 header bytes plus the samples. 100
    // samples give a dataBytes of 200 and a size of 236.
    put32(36 + dataBytes);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(static_cast<std::uint32_t>(sampleRate));
    // Bytes per second for one channel of 2-byte samples: 44100 gives 88200.
    put32(static_cast<std::uint32_t>(sampleRate * 2));
    put16(2);
    put16(16);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    put32(dataBytes);
    for (float s : samples) {
        // Clamping first keeps the product within 16 bits: 2.0 becomes 32767 and -1.0 becomes
        // -32767, while 0.5 gives 16383.5 and rounds to 16384.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put16(static_cast<std::uint16_t>(v));
    }
    return FromBytes(std::move(name), std::move(wav));
}

Mix_Chunk* AudioClip::Chunk() {
    if (_chunk || _chunkFailed || !AudioDevice::AnyOpen()) return _chunk;
    // The stream is closed here rather than by the mixer: its loaders do not
    // all close it when the bytes turn out not to be a sound.
    SDL_RWops* rw = SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()));
    _chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!_chunk) {
        _chunkFailed = true;
        Log::Error(fmt::format("Audio clip {} could not be decoded.", _name));
    }
    return _chunk;
}

Mix_Music* AudioClip::Music() {
    if (_music || _musicFailed || !AudioDevice::AnyOpen()) return _music;
    // The stream reads from the clip's bytes while it plays; they live as long as the clip.
    _musicSource = SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()));
    _music = _musicSource ? Mix_LoadMUS_RW(_musicSource, 0) : nullptr;
    if (!_music) {
        if (_musicSource) SDL_RWclose(_musicSource);
        _musicSource = nullptr;
        _musicFailed = true;
        Log::Error(fmt::format("Audio clip {} could not be decoded as music.", _name));
    }
    return _music;
}

}  // namespace engine
