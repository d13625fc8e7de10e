// SPDX-License-Identifier: MIT
#pragma once
#include <vector>

#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/rtl/TStream.h"

namespace Lumento {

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
    void LoadFromFile(const std::string& fileName); // raises EFOpenError
    void SaveToFile(const std::string& fileName) const; // raises EFCreateError
    [[nodiscard]] const std::uint8_t* Memory() const { return FData.data(); }
    [[nodiscard]] std::vector<std::uint8_t>& Bytes() { return FData; }

private:
    std::vector<std::uint8_t> FData;
    std::size_t FPosition = 0;
};

} // namespace Lumento
