#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vimek {

// A UUID. Written as its canonical 36-character text with upper-case digits; read in
// either case.
class Uuid {
public:
    Uuid() = default;

    // A fresh random (version 4) UUID from the system's random source.
    static Uuid random();
    // Canonical 8-4-4-4-12 text in any case; anything else gives no value.
    static std::optional<Uuid> parse(std::string_view text);

    std::string string() const;
    bool isNull() const;
    const std::array<std::uint8_t, 16>& bytes() const { return m_bytes; }

    friend auto operator<=>(const Uuid&, const Uuid&) = default;

private:
    std::array<std::uint8_t, 16> m_bytes{};
};

} // namespace vimek

template <>
struct std::hash<vimek::Uuid> {
    std::size_t operator()(const vimek::Uuid& id) const noexcept;
};
