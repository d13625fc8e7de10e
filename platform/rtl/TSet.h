// SPDX-License-Identifier: MIT
#pragma once
// A set of enumeration members stored as bits, member N at bit N.
#include <cstdint>
#include <initializer_list>

namespace Lumento {

// Packs enumeration members into one 32-bit word, so that set operations are plain bit operations
// and work in constant expressions. Each member passes through Bit, which needs enumerator values
// from 0 to 31. Include and Exclude change the set in place and return it for chaining, while the
// operators build a new set.
template<typename E> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> members)
    {
        for (E member : members)
            FBits |= Bit(member);
    }
    // Takes the word as it is, including bits that match no enumerator.
    [[nodiscard]] static constexpr TSet FromBits(std::uint32_t bits)
    {
        TSet set;
        set.FBits = bits;
        return set;
    }
    [[nodiscard]] constexpr std::uint32_t Bits() const { return FBits; }
    [[nodiscard]] constexpr bool Contains(E member) const { return (FBits & Bit(member)) != 0; }
    [[nodiscard]] constexpr bool Empty() const { return FBits == 0; }
    constexpr TSet& Include(E member)
    {
        FBits |= Bit(member);
        return *this;
    }
    constexpr TSet& Exclude(E member)
    {
        FBits &= ~Bit(member);
        return *this;
    }
    friend constexpr bool operator==(TSet, TSet) = default;
    friend constexpr TSet operator|(TSet a, TSet b) { return FromBits(a.FBits | b.FBits); }
    friend constexpr TSet operator&(TSet a, TSet b) { return FromBits(a.FBits & b.FBits); }
    // Members 0, 1 and 2 are 7; taking away member 1, which is 2, leaves 5, members 0 and 2.
    friend constexpr TSet operator-(TSet a, TSet b) { return FromBits(a.FBits & ~b.FBits); }

private:
    static constexpr std::uint32_t Bit(E member)
    {
        // Member 3 gives 8. A shift by 32 or more would be undefined.
        return std::uint32_t { 1 } << static_cast<unsigned>(member);
    }
    std::uint32_t FBits = 0;
};

} // namespace Lumento
