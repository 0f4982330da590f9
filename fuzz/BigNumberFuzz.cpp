#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/BigInt.h"
#include "fuzz/FuzzFolder.h"

// An amount as the save file and the configuration store it ("1.5K", "12aa"),
// then the arithmetic the economy does with it. Its text form must read back
// as the same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::BigInt amount(text);
    const std::string shown = amount.ToString();
    FUZZ_CHECK(shown.size() <= static_cast<std::size_t>(game::BigInt::MaxTextLength));
    FUZZ_CHECK(game::BigInt(shown).ToString() == shown);

    game::BigInt sum = amount;
    sum.Add(amount);
    FUZZ_CHECK(sum >= amount);
    game::BigInt scaled = amount;
    scaled.Multiply(1.07f).Multiply(3).Devide(2.5f);
    (void)sum.TrySubstract(amount);
    (void)game::BigInt::Lerp(amount, sum, 0.5f);
    return 0;
}
