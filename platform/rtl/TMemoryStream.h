// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/rtl/TStream.h"

namespace Lumento {

// The most LoadFromFile reads unless its caller states a smaller limit: a bound for
// endless sources such as /dev/zero.
inline constexpr std::size_t MaxLoadedFileBytes = std::size_t { 1 } << 30;

// A stream held in memory. Clear keeps the buffer's capacity, so a stream reused
// for many pictures allocates once.
class LUMENTO_EXPORT TMemoryStream : public TStream {
public:
    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    [[nodiscard]] std::int64_t Size() const override { return static_cast<std::int64_t>(FData.size()); }

    void Clear();
    // Makes room for a total size of capacity bytes, so that writes up to it do not reallocate.
    void Reserve(std::size_t capacity) { FData.reserve(capacity); }
    // Replaces the contents with the file's bytes. Raises EFOpenError when the file cannot
    // be opened or read, holds more than maxBytes, is a pipe that no program writes to, or
    // does not fit in memory. A pipe with a writer is read until the writer closes it.
    void LoadFromFile(const std::string& fileName, std::size_t maxBytes = MaxLoadedFileBytes);
    void SaveToFile(const std::string& fileName) const; // raises EFCreateError
    [[nodiscard]] const std::uint8_t* Memory() const { return FData.data(); }
    [[nodiscard]] std::vector<std::uint8_t>& Bytes() { return FData; }

private:
    std::vector<std::uint8_t> FData;
    std::size_t FPosition = 0;
};

} // namespace Lumento
