#pragma once

namespace engine {

// The sound output. Opening may fail (no device, SDL_AUDIODRIVER pointing at
// nothing): that is logged once and everything that plays sound stays silent
// and keeps working.
class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool Open(int frequency = 44100, int channels = 2, int mixChannels = 16);
    void Close();
    bool IsOpen() const { return _open; }
    // True while some AudioDevice of the process holds the mixer open.
    static bool AnyOpen();

private:
    bool _open = false;
    bool _subsystem = false;
    bool _failureLogged = false;
};

}  // namespace engine
