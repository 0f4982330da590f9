#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct SDL_RWops;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// A sound in memory (WAV or OGG bytes, as a content bundle holds it). It is
// decoded when first played, so clips load with no audio device at all.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<std::uint8_t> bytes);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<std::uint8_t> bytes);
    // A 16-bit mono WAV made from samples in [-1, 1] (generated sounds).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, const std::vector<float>& samples,
                                                  int sampleRate = 44100);

    const std::string& Name() const { return _name; }
    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }

    // Decoded forms for the mixer; null without a device or for bytes that do
    // not decode (logged once).
    Mix_Chunk* Chunk();
    Mix_Music* Music();

private:
    std::string _name;
    std::vector<std::uint8_t> _bytes;
    Mix_Chunk* _chunk = nullptr;
    Mix_Music* _music = nullptr;
    SDL_RWops* _musicSource = nullptr;  // read by the music stream while it plays
    bool _chunkFailed = false;
    bool _musicFailed = false;
};

}  // namespace engine
