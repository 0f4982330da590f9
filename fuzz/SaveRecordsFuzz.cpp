#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/persistence/GameSaveDtoV2.h"
#include "game/persistence/JsonSerializerVelk.h"
#include "fuzz/FuzzFolder.h"

// A save record as text, read the way the game's serializer reads it. A
// record that reads must write, and its text must read back to the same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto record = game::JsonSerializerVelk::Deserialize<game::GameSaveDtoV2>(text);
    if (!record) return 0;
    const auto written = game::JsonSerializerVelk::TrySerialize(*record, -1);
    FUZZ_CHECK(written.has_value());
    const auto reread = game::JsonSerializerVelk::Deserialize<game::GameSaveDtoV2>(*written);
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(game::JsonSerializerVelk::SerializeNoFormatting(*reread) == *written);
    return 0;
}
